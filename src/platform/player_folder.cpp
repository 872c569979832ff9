#include "platform/player_folder.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace plat {

namespace {

std::string variable(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool absolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

// Every missing part of the path is made owner-only: careers and password
// hashes are nobody else's business.
void makeownerfolder(const std::string& folder) {
    fs::path sofar;
    for (const fs::path& part : fs::path(folder).lexically_normal()) {
        if (part.empty()) continue;
        sofar /= part;
        struct stat st;
        if (::stat(sofar.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) continue;
            throw GameError(ErrorKind::InOut, "Cannot make the player folder \"" + folder + "\": \"" +
                                                  sofar.string() + "\" is not a folder");
        }
        if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) {
            const int err = errno;
            throw GameError(ErrorKind::InOut, "Cannot make the player folder \"" + folder + "\": \"" +
                                                  sofar.string() + "\": " + std::strerror(err));
        }
    }
}

struct PlayerFile {
    std::string sub;  // one of kPlayerSubfolders
    std::string name; // as spelled on disk
    bool profile() const { return sub == "profiles" && LowerCase(name).ends_with(".dat"); }
    bool lastuser() const { return sub == "profiles" && LowerCase(name) == "last.dt"; }
};

// The player files of a folder laid out as the player folder is.
std::vector<PlayerFile> playerfiles(const std::string& folder) {
    std::vector<PlayerFile> out;
    for (const char* sub : kPlayerSubfolders)
        for (const DirEntry& e : ScanDirectory(folder + sub))
            // A safe replace that never finished is no player file.
            if (!e.directory && TemporaryFilePid(e.name) == 0) out.push_back({sub, e.name});
    return out;
}

bool anyprofile(const std::vector<PlayerFile>& files) {
    for (const PlayerFile& f : files)
        if (f.profile()) return true;
    return false;
}

struct Copy {
    std::string from, to, bytes;
    FileAccess access;
};

} // namespace

std::string PlayerFolderFromEnvironment() {
    if (const std::string own = variable("HELIXREACH_HOME"); !own.empty()) {
        std::error_code ec;
        const fs::path full = fs::absolute(own, ec);
        if (ec)
            throw GameError(ErrorKind::InOut, "Cannot find the folder HELIXREACH_HOME names (\"" + own +
                                                  "\"): " + ec.message());
        return full.lexically_normal().string() + "/";
    }
    // A relative XDG_DATA_HOME is no folder of the player's: ignored, as the
    // desktop's own programs do.
    if (const std::string xdg = variable("XDG_DATA_HOME"); absolute(xdg)) return xdg + "/helixreach/";
    const char* home = std::getenv("HOME");
    if (home && absolute(home)) return std::string(home) + "/.local/share/helixreach/";
    throw GameError(ErrorKind::InOut,
                    std::string("Cannot find a folder for the player's files: HOME is ") +
                        (home ? "\"" + std::string(home) + "\", not an absolute folder" : "not set") +
                        "; set HOME, or HELIXREACH_HOME to the folder to keep them in");
}

PlayerFolderMove PreparePlayerFolder() {
    const std::string player = PlayerFolder();
    makeownerfolder(player);
    for (const char* sub : kPlayerSubfolders) makeownerfolder(player + sub);

    const std::string old = ProgramFolder() + "data/";
    std::error_code ec;
    if (fs::equivalent(old, player, ec)) return {};
    // A career already here is never mixed with an older one. Without a
    // profile on either side, only an empty folder takes the old files, so
    // the copy is done (and told) once.
    const std::vector<PlayerFile> here = playerfiles(player);
    if (anyprofile(here)) return {};
    const std::vector<PlayerFile> there = playerfiles(old);
    bool worthit = anyprofile(there);
    for (const PlayerFile& f : there) worthit = worthit || (here.empty() && !f.lastuser());
    if (!worthit) return {};

    // Everything is read before anything is written, and what was written
    // goes again when a write fails: the player folder gets all or nothing.
    const auto failed = [&](const std::string& why) {
        return GameError(ErrorKind::InOut, "Cannot copy the player files of \"" + old + "\" to \"" + player +
                                               "\": " + why +
                                               "; nothing was copied, the old files are as they were");
    };
    std::vector<Copy> copies;
    for (const PlayerFile& f : there) {
        Copy c{old + f.sub + "/" + f.name, player + f.sub + "/" + f.name, {}, FileAccess::Shared};
        if (FileExists(c.to) || DirectoryExists(c.to)) continue;
        try {
            c.bytes = ReadFile(c.from);
        } catch (const GameError& e) {
            throw failed(e.what());
        }
        struct stat st;
        const bool owneronly = ::stat(ResolvePath(c.from).c_str(), &st) == 0 && (st.st_mode & 077) == 0;
        // Profiles and per-user files are the owner's alone however they were kept.
        if (owneronly || f.profile() || f.sub == "settings") c.access = FileAccess::OwnerOnly;
        copies.push_back(std::move(c));
    }
    std::vector<std::string> written;
    for (const Copy& c : copies) {
        try {
            WriteFileSafely(c.to, c.bytes, c.access);
        } catch (const GameError& e) {
            for (auto it = written.rbegin(); it != written.rend(); ++it) DeleteFile(*it);
            throw failed(e.what());
        }
        written.push_back(c.to);
    }
    return {static_cast<int>(written.size()), old};
}

} // namespace plat
