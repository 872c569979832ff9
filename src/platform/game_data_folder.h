#pragma once
// Where the game's own data (the "data" and "resources" folders and the
// creator accounts) is found: beside the executable, as in the build tree,
// else in "../share/helixreach/" next to the executable's folder, as an
// installation lays it out. Both are found from where the executable stands,
// so an installed tree moved to another prefix still plays.
#include <string>
#include <vector>

namespace plat {

// The places searched, in order, each ending in '/', for an executable in
// exeFolder (ending in '/').
std::vector<std::string> GameDataPlaces(const std::string& exeFolder);
// Whether a folder holds the game data.
bool HoldsGameData(const std::string& folder);
// The first place that holds the data; "" when none does.
std::string FindGameData(const std::string& exeFolder);
// What to tell the player when no place holds the data: names every place.
std::string MissingGameDataMessage(const std::string& exeFolder);

} // namespace plat
