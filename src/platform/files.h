#pragma once
// The program folder and file access. Paths may use "\" or "/" (doubled
// separators are harmless); every part below the program folder is matched
// without regard to letter case: an existing file keeps its own spelling, a new
// one is created with the spelling given. Every file the game rewrites goes
// through a safe replace (write a temporary file, flush it, rename it over the
// old one), so a crash or a full disk never leaves a half-written file.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// The folder of the executable, ending in '/'. Tests point it at a temporary
// folder.
const std::string& ProgramFolder();
void SetProgramFolder(const std::string& folder);
// Finds the folder of the running executable (from /proc/self/exe).
std::string ExecutableFolder();

// Program folder + relative path, resolved case-blind.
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

// Whole-file access. ReadFile raises ErrorKind::InOut when the file cannot be read.
std::string ReadFile(const std::string& path);
// Safe replace; raises ErrorKind::InOut (the old file stays) when it fails.
void WriteFileSafely(const std::string& path, const std::string& bytes);

} // namespace plat
