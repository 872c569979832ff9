#pragma once
// The program folder and file access. Paths may use "\" or "/" (doubled
// separators are harmless); every part below the program folder is matched
// without regard to letter case: an existing file keeps its own spelling, a new
// one is created with the spelling given. Every file the game rewrites goes
// through a safe replace (write a temporary file, flush it, rename it over the
// old one), so a crash or a full disk never leaves a half-written file.
#include "platform/errors.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {

// The folder of the game data, ending in '/': the executable's own in a
// build, share/helixreach/ when installed (see game_data_folder.h). Tests
// point it at a temporary folder.
const std::string& ProgramFolder();
void SetProgramFolder(const std::string& folder);
// Finds the folder of the running executable (from /proc/self/exe).
std::string ExecutableFolder();

// The player's own folder, ending in '/': profiles and the last-user file,
// per-user files and scenarios live in its subfolders "profiles", "settings"
// and "scenarios", so a career survives a new build and an installation only
// root may write to. Until one is set it is the program's "data/" folder.
// main sets it from the environment (see player_folder.h); a test game sets
// its own.
std::string PlayerFolder();
void SetPlayerFolder(const std::string& folder); // "" = the program's data folder
inline constexpr std::array<const char*, 3> kPlayerSubfolders = {"profiles", "settings", "scenarios"};

// Program folder + relative path, resolved case-blind; the game's rules name
// player files "data\profiles\...", "data\settings\..." and
// "data\scenarios\...", and those are taken from the player folder instead.
std::string ProgramPath(const std::string& relative);
// Resolves an absolute or relative path case-blind below the program folder
// (and separators anywhere).
std::string ResolvePath(const std::string& path);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
bool DeleteFile(const std::string& path); // false when nothing was deleted

struct DirEntry {
    std::string name; // as spelled on disk
    uint64_t size = 0;
    bool directory = false;
};
// Entries of a folder whose names end in suffix (case-blind; empty = all),
// sorted by name without regard to case. A missing folder gives none.
std::vector<DirEntry> ScanDirectory(const std::string& folder, const std::string& suffix = "");

// Whole-file access. ReadFile raises ErrorKind::InOut when the path cannot be
// read as a regular file (missing, a folder, a device or pipe, unreadable);
// with a size limit also when the file is larger, before any of it is read.
std::string ReadFile(const std::string& path, uint64_t maxBytes = UINT64_MAX);

// Who may read a file the game writes: profiles and per-user files hold
// password hashes and careers, so they are the owner's alone.
enum class FileAccess { Shared, OwnerOnly };
// A safe replace whose rename was done but whose folder could not be flushed
// afterwards: the new file is in place, though a power cut could still lose
// it. A set of files written all or nothing undoes this one too.
class FolderNotFlushed : public GameError {
public:
    FolderNotFlushed(const std::string& path, int error);
    const std::string& path() const { return path_; }
    // "its folder could not be flushed after the rename (...)", for a
    // message that tells the file's fate itself.
    const std::string& cause() const { return cause_; }

private:
    std::string path_, cause_;
};

// Safe replace. Raises ErrorKind::InOut when it fails before the rename (the
// old file stays, and the message says so), FolderNotFlushed when only the
// folder's flush after the rename failed.
// The temporary "<path>.tmp<pid>" is always created afresh, never through a
// link.
// A missing folder is created; one that cannot be is reported as such. The
// folder is flushed after the rename, so the new name survives a power cut.
void WriteFileSafely(const std::string& path, const std::string& bytes,
                     FileAccess access = FileAccess::Shared);

// Files written together or not at all (a new career, a creator's files).
// keep() is called before each file of the set is written and holds on to
// what stands there: by a second link to the same file where the file system
// allows one, so that putting it back needs no free space, else by a copy
// made before anything is written. undo() puts every kept file back as it
// was (bytes and rights) and removes the files that were not there; without
// an undo the destructor lets the kept ones go. Kept files are named as
// temporaries ("<name>.keep.tmp<pid>"), so a killed run's are cleaned up.
class AllOrNothing {
public:
    AllOrNothing() = default;
    AllOrNothing(const AllOrNothing&) = delete;
    AllOrNothing& operator=(const AllOrNothing&) = delete;
    ~AllOrNothing();
    // Raises ErrorKind::InOut when what stands there cannot be kept; nothing
    // of this file has been written then.
    void keep(const std::string& path);
    // Raises ErrorKind::InOut naming each file that could not be put back,
    // and where its old bytes are.
    void undo();

private:
    struct Kept {
        std::string path;   // as given
        std::string actual; // as spelled on disk when it existed
        std::string keptas; // "" when nothing stood there
    };
    std::vector<Kept> kept_;
};

// Tests: false makes AllOrNothing keep files by copies, as on a file system
// without links.
void KeepFilesByLinks(bool use);

// Makes every missing part of a folder's path, owner-only (0700) whatever
// the umask: careers and password hashes are nobody else's business. Raises
// ErrorKind::InOut naming the part that is no folder or cannot be made.
void MakeOwnerFolder(const std::string& folder);
// Flushes a folder's entries to disk; false with the errno when that fails
// (a file system that cannot flush folders is no failure).
bool FlushFolder(const std::string& folder, int& error);

// Removes the temporary files ("<name>.tmp<pid>") that a safe replace of a
// process no longer running left in a folder when it was killed mid-write.
// Those of running processes (another instance of the game) are kept; a link
// at such a name is removed whatever its pid, the link and not its target.
void RemoveLeftoverTemporaries(const std::string& folder);
// The pid a safe replace's temporary name "<name>.tmp<pid>" carries; 0 when
// the name is no such temporary.
long TemporaryFilePid(const std::string& name);

// Tests: the n-th file write from now on (1 = the next; a safe replace or
// another write of the game's own files) fails as a full disk would, with
// the given errno; 0 cancels a pending failure.
void InjectWriteFailure(int nth, int error = 28 /* ENOSPC */);

// The steps of every file write, in their order: the file opened, half of it
// written, before its flush, before its rename, after the rename (before the
// folder's flush), after the folder's flush.
enum class WriteStep { Open, Write, Flush, Rename, FolderFlush, Done };
const char* WriteStepName(WriteStep step);
// Tests: called at each step of each write with the file's path. It may end
// the process there (a kill test), or return an errno that the step then
// fails with as the system would have; 0 lets the write go on. An empty
// function removes the hook.
using WriteStepHook = std::function<int(WriteStep step, const std::string& path)>;
void SetWriteStepHook(WriteStepHook hook);
// What the hook says of this step; 0 without a hook.
int AtWriteStep(WriteStep step, const std::string& path);

} // namespace plat
