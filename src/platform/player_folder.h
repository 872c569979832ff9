#pragma once
// The player's own folder (see PlayerFolder in files.h): where the
// environment puts it, making it at the first start, and bringing across the
// player files a build played before this layout kept in its own data folder.
#include <string>

namespace plat {

// $HELIXREACH_HOME when set (a copy of the game run from a stick or for
// tests), else $XDG_DATA_HOME/helixreach/ when that is absolute, else
// $HOME/.local/share/helixreach/. Raises ErrorKind::InOut when none of them
// names an absolute folder.
std::string PlayerFolderFromEnvironment();

// What PreparePlayerFolder did: how many files it copied, and from where.
struct PlayerFolderMove {
    int copied = 0;
    std::string from; // the program's data folder
};

// Makes the player folder and its subfolders (owner only) where missing.
// When the player folder holds no profile yet and the program's data folder
// holds player files, copies them across byte for byte under their own
// names, never over a file already there, and records that the copy was
// made, so it is made once; the old files stay. A copy killed part-way is
// finished or undone by the next call, so the player folder holds all of it
// or none. Raises ErrorKind::InOut naming the folder that cannot be made or
// the file that cannot be copied; a failed copy leaves the player folder as
// it was.
PlayerFolderMove PreparePlayerFolder();

// The line on standard error that tells the player where the copied files
// are now.
std::string CopyAcrossNotice(const PlayerFolderMove& moved, const std::string& playerFolder);

} // namespace plat
