#include "platform/player_folder.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdio.h>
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

void makeownerfolder(const std::string& folder) {
    try {
        MakeOwnerFolder(folder);
    } catch (const GameError& e) {
        throw GameError(ErrorKind::InOut, "Cannot make the player folder \"" + folder + "\": " + e.what());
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
    std::string sub, name, bytes;
    FileAccess access;
};

// The copy goes through a staging folder inside the player folder, so that a
// kill at any moment leaves all of it or none: files are written there first,
// then a list of them marks the copy as whole, then each is renamed into
// place. A start that finds the list finishes the renames; one that finds a
// staging folder without it removes that. A record of the finished copy keeps
// it from being made again. Both names start with a dot, which no user name
// can, and stand beside the subfolders, where no listing looks.
constexpr const char* kStaging = ".copy-across";
constexpr const char* kStagedList = ".complete";
constexpr const char* kCopyDone = ".copied-across";

bool present(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

void removetree(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
}

std::string errtext(int err) {
    return std::strerror(err);
}

// Writes one staged file under its exact name, never over another: on a file
// system blind to case, two old names that differ only in case meet here.
void writestaged(const std::string& path, const std::string& bytes, FileAccess access,
                 const std::string& shown) {
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
    if (const int err = AtWriteStep(WriteStep::Open, path))
        throw GameError(ErrorKind::InOut, "\"" + shown + "\" cannot be copied: open (" + errtext(err) + ")");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        const int err = errno;
        throw GameError(ErrorKind::InOut,
                        err == EEXIST ? "\"" + shown + "\" meets another old file of the same name"
                                      : "\"" + shown + "\" cannot be copied: open (" + errtext(err) + ")");
    }
    const auto fail = [&](const std::string& what, int err) {
        ::close(fd);
        throw GameError(ErrorKind::InOut,
                        "\"" + shown + "\" cannot be copied: " + what + " (" + errtext(err) + ")");
    };
    if (::fchmod(fd, mode) != 0) fail("create", errno);
    size_t done = 0;
    const auto writeupto = [&](size_t upto) {
        while (done < upto) {
            const ssize_t n = ::write(fd, bytes.data() + done, upto - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) fail("write", errno);
            done += static_cast<size_t>(n);
        }
    };
    writeupto(bytes.size() / 2);
    if (const int err = AtWriteStep(WriteStep::Write, path)) fail("write", err);
    writeupto(bytes.size());
    if (const int err = AtWriteStep(WriteStep::Flush, path)) fail("flush", err);
    if (::fsync(fd) != 0) fail("flush", errno);
    if (::close(fd) != 0) {
        const int err = errno;
        throw GameError(ErrorKind::InOut, "\"" + shown + "\" cannot be copied: close (" + errtext(err) + ")");
    }
}

void flushfolder(const std::string& folder) {
    int err = 0;
    if (!FlushFolder(folder, err))
        throw GameError(ErrorKind::InOut, "Cannot flush the folder \"" + folder + "\": " + errtext(err));
}

// The staged list: "<subfolder>/<name>" entries, each ended by a NUL (a
// file name may hold any other byte).
std::string stagedlist(const std::vector<Copy>& copies) {
    std::string list;
    for (const Copy& c : copies) list += c.sub + "/" + c.name + '\0';
    return list;
}

std::vector<std::string> readstagedlist(const std::string& path) {
    std::vector<std::string> out;
    const std::string list = ReadFile(path);
    size_t start = 0;
    for (size_t end; (end = list.find('\0', start)) != std::string::npos; start = end + 1)
        out.push_back(list.substr(start, end - start));
    return out;
}

// A rename that never replaces a file already there.
int renamenew(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // A file system without that rename: nothing else writes here at the start.
    if (present(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Moves every staged file into place, then records the copy and removes the
// staging folder. On a failure each file already moved goes again, so the
// player folder holds none of the copy; the message tells what is on disk.
int finishcopy(const std::string& player, const std::string& old) {
    const std::string staging = player + kStaging + "/";
    if (present(player + kCopyDone)) { // killed while cleaning up
        removetree(staging);
        return 0;
    }
    struct Move {
        std::string from, to;
    };
    std::vector<Move> moved;
    const auto takeback = [&](const std::string& why) {
        std::string undone;
        ::unlink((player + kCopyDone).c_str());
        // Back into the staging folder first, so that a kill meanwhile leaves
        // a copy the next start finishes, never a part of one.
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            if (!present(it->to) || ::rename(it->to.c_str(), it->from.c_str()) == 0) continue;
            if (::unlink(it->to.c_str()) != 0)
                undone += "; \"" + it->to + "\" could not be removed again (" + errtext(errno) + ")";
        }
        for (const char* sub : kPlayerSubfolders) {
            int err = 0;
            if (!FlushFolder(player + sub, err))
                undone += "; the folder \"" + player + sub + "\" could not be flushed after that (" +
                          errtext(err) + ")";
        }
        // Without its list the staging folder is no copy any more.
        ::unlink((staging + kStagedList).c_str());
        removetree(staging);
        return GameError(ErrorKind::InOut,
                         "Cannot copy the player files of \"" + old + "\" to \"" + player + "\": " + why +
                             (undone.empty() ? "; nothing was copied, the old files are as they were"
                                             : undone + "; the old files are as they were"));
    };
    std::vector<std::string> entries;
    try {
        entries = readstagedlist(staging + kStagedList);
    } catch (const GameError& e) {
        throw takeback(e.what());
    }
    for (const std::string& entry : entries) {
        const std::string from = staging + entry, to = player + entry;
        if (!present(from)) {
            // Moved by a run killed after it.
            if (!present(to)) throw takeback("\"" + to + "\" is missing from the staged copy");
            moved.push_back({from, to});
            continue;
        }
        int err = AtWriteStep(WriteStep::Rename, to);
        if (err == 0) err = renamenew(from, to);
        if (err == EEXIST) throw takeback("\"" + to + "\" is there already");
        if (err != 0) throw takeback("\"" + to + "\" cannot be put in place (" + errtext(err) + ")");
        moved.push_back({from, to});
        err = AtWriteStep(WriteStep::FolderFlush, to);
        if (err == 0) FlushFolder(fs::path(to).parent_path().string(), err);
        if (err != 0)
            throw takeback("the folder of \"" + to + "\" could not be flushed after its rename (" +
                           errtext(err) + ")");
        AtWriteStep(WriteStep::Done, to);
    }
    try {
        WriteFileSafely(player + kCopyDone, old + "\n", FileAccess::OwnerOnly);
    } catch (const FolderNotFlushed& e) {
        throw takeback("\"" + e.path() + "\": " + e.cause());
    } catch (const GameError& e) {
        throw takeback(e.what());
    }
    removetree(staging);
    return static_cast<int>(entries.size());
}

} // namespace

std::string CopyAcrossNotice(const PlayerFolderMove& moved, const std::string& player) {
    return "Helix Reach: your profiles, settings and scenarios (" + std::to_string(moved.copied) +
           (moved.copied == 1 ? " file" : " files") + ") were copied from " + moved.from + " to " + player +
           ", where they are kept from now on; the old files were left in place.";
}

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
    // A copy a kill cut short: finished when all of it was staged, else
    // dropped (nothing of it is in place yet) and made afresh.
    const std::string staging = player + kStaging + "/";
    if (present(staging)) {
        if (present(staging + kStagedList)) return {finishcopy(player, old), old};
        removetree(staging);
    }
    if (present(player + kCopyDone)) return {};
    // A career already here is never mixed with an older one. Without a
    // profile on either side, only an empty folder takes the old files.
    const std::vector<PlayerFile> here = playerfiles(player);
    if (anyprofile(here)) return {};
    const std::vector<PlayerFile> there = playerfiles(old);
    bool worthit = anyprofile(there);
    for (const PlayerFile& f : there) worthit = worthit || (here.empty() && !f.lastuser());
    if (!worthit) return {};

    // Everything is read before anything is written.
    const auto failed = [&](const std::string& why) {
        removetree(staging);
        return GameError(ErrorKind::InOut, "Cannot copy the player files of \"" + old + "\" to \"" + player +
                                               "\": " + why +
                                               "; nothing was copied, the old files are as they were");
    };
    std::vector<Copy> copies;
    for (const PlayerFile& f : there) {
        // Never over anything already there (a link too), whatever the case
        // of its name.
        if (present(ResolvePath(player + f.sub + "/" + f.name))) continue;
        const std::string from = old + f.sub + "/" + f.name;
        Copy c{f.sub, f.name, {}, FileAccess::Shared};
        try {
            c.bytes = ReadFile(from);
        } catch (const GameError& e) {
            throw failed(e.what());
        }
        struct stat st;
        const bool owneronly = ::lstat(from.c_str(), &st) == 0 && (st.st_mode & 077) == 0;
        // Profiles and per-user files are the owner's alone however they were kept.
        if (owneronly || f.profile() || f.sub == "settings") c.access = FileAccess::OwnerOnly;
        copies.push_back(std::move(c));
    }
    try {
        makeownerfolder(staging);
        for (const char* sub : kPlayerSubfolders) makeownerfolder(staging + sub);
        for (const Copy& c : copies) {
            try {
                writestaged(staging + c.sub + "/" + c.name, c.bytes, c.access, old + c.sub + "/" + c.name);
            } catch (const GameError& e) {
                // Two old names that a file system blind to case takes for one.
                std::string other;
                for (const Copy& d : copies)
                    if (&d != &c && d.sub == c.sub && LowerCase(d.name) == LowerCase(c.name)) other = d.name;
                if (other.empty()) throw;
                throw GameError(ErrorKind::InOut,
                                "the old files \"" + old + c.sub + "/" + other + "\" and \"" + old + c.sub +
                                    "/" + c.name +
                                    "\" differ only in letter case, which the player folder "
                                    "cannot tell apart");
            }
        }
        for (const char* sub : kPlayerSubfolders) flushfolder(staging + sub);
        WriteFileSafely(staging + kStagedList, stagedlist(copies), FileAccess::OwnerOnly);
    } catch (const FolderNotFlushed& e) {
        throw failed("\"" + e.path() + "\": " + e.cause());
    } catch (const GameError& e) {
        throw failed(e.what());
    }
    return {finishcopy(player, old), old};
}

} // namespace plat
