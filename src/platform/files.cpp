/*
 * Turns path names into disk paths and reads, replaces and restores whole files on POSIX. Paths
 * pass through normalise and then ResolvePath, which looks each part up case-blind; ProgramPath
 * first sends the player subfolders to the player folder. WriteFileSafely writes a temporary
 * beside the target, flushes it, renames it over the target and flushes the folder, calling
 * AtWriteStep between these stages so that tests can make one fail. AllOrNothing relies on that
 * rename: the old file survives under a second name until undo() moves it back or the destructor
 * drops it. The folders, the link setting and the test hooks are process-wide state held in
 * function-local statics.
 */
#include "platform/files.h"

#include "platform/errors.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace plat {

namespace {

// A function-local static is built on first use, so the folder can be asked for even while other
// static objects are still being initialised.
std::string& programFolderStore() {
    static std::string folder = "./";
    return folder;
}

// Backslashes become slashes before the doubling check, so mixed runs collapse too: "data\/x"
// gives "data/x". ResolvePath depends on this, as its split then never yields an empty part.
std::string normalise(const std::string& path) {
    std::string r;
    r.reserve(path.size());
    for (char c : path) {
        if (c == '\\') c = '/';
        if (c == '/' && !r.empty() && r.back() == '/') continue;
        r += c;
    }
    return r;
}

// lstat looks at the name itself, so a link whose target is gone still counts as existing.
bool exists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

// The entry of dir whose name equals name without regard to case; the
// alphabetically first one when several do, so the choice is stable.
std::string caseBlindEntry(const std::string& dir, const std::string& name) {
    // A folder that cannot be opened sets ec and gives an empty range, so the result is "", which
    // ResolvePath takes as no match.
    std::error_code ec;
    const std::string want = LowerCase(name);
    std::string found;
    for (const auto& e : fs::directory_iterator(dir.empty() ? "." : dir, ec)) {
        const std::string n = e.path().filename().string();
        if (LowerCase(n) == want && (found.empty() || n < found)) found = n;
    }
    return found;
}

} // namespace

const std::string& ProgramFolder() { return programFolderStore(); }

// The stored folder must end in '/' because callers append names to it directly. An empty folder
// becomes the current directory, so f.back() is never called on an empty string.
void SetProgramFolder(const std::string& folder) {
    std::string f = normalise(folder);
    if (f.empty()) f = "./";
    if (f.back() != '/') f += '/';
    programFolderStore() = f;
}

std::string ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "./";
    return exe.parent_path().string() + "/";
}

// Suppose "data" exists with no entry like "Foo": "Data/Foo/x.txt" finds "data" for the first
// part, nothing for the second, and returns "data/Foo/x.txt". A path that exists exactly as
// spelled is returned at once, so an exact match beats a case-blind one.
std::string ResolvePath(const std::string& path) {
    const std::string p = normalise(path);
    if (p.empty() || exists(p)) return p;
    // Walk the parts, keeping every existing one as spelled on disk.
    std::string out = p[0] == '/' ? "/" : "";
    size_t i = out.size();
    // Once one part is absent nothing can exist below it, so the remaining parts are copied as
    // given without searching the disk.
    bool missing = false;
    while (i < p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        const std::string part = p.substr(i, j - i);
        std::string next = out + part;
        // "." and ".." are never searched for, since a directory listing leaves them out and the
        // search would wrongly mark the rest as missing.
        if (!missing && !exists(next) && part != "." && part != "..") {
            const std::string hit = caseBlindEntry(out.empty() ? "." : out, part);
            if (hit.empty()) missing = true;
            else next = out + hit;
        }
        out = next;
        if (j < p.size()) out += '/';
        i = j + 1;
    }
    return out;
}

namespace {
std::string& playerFolderStore() {
    static std::string folder;
    return folder;
}
} // namespace

// Returned by value because the default is put together on each call; until a player folder is
// set, it follows later changes of the program folder.
std::string PlayerFolder() {
    const std::string& f = playerFolderStore();
    return f.empty() ? ProgramFolder() + "data/" : f;
}

// Unlike the program folder, an empty value is stored as it is, since PlayerFolder() reads it as
// "use the default".
void SetPlayerFolder(const std::string& folder) {
    std::string f = normalise(folder);
    if (!f.empty() && f.back() != '/') f += '/';
    playerFolderStore() = f;
}

// For "Data\Profiles\x.dat" the normalised text matches the 13 characters of "data/profiles", and
// the rest, "/x.dat", is appended to the player folder plus "profiles". The entries of
// kPlayerSubfolders must be lower case, because only the path is lowered before the comparison.
std::string ProgramPath(const std::string& relative) {
    const std::string r = normalise(relative);
    for (const char* sub : kPlayerSubfolders) {
        const std::string head = std::string("data/") + sub;
        // The match has to end at a separator or at the end of the path, so "data/profiles2/x"
        // stays in the program folder.
        if (r.size() >= head.size() && LowerCase(r.substr(0, head.size())) == head &&
            (r.size() == head.size() || r[head.size()] == '/'))
            return ResolvePath(PlayerFolder() + sub + r.substr(head.size()));
    }
    return ResolvePath(ProgramFolder() + relative);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(ResolvePath(path), ec);
}

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(ResolvePath(path), ec);
}

// The check follows links but the removal does not: for a link to a regular file the link goes and
// its target stays. A folder gives false.
bool DeleteFile(const std::string& path) {
    const std::string p = ResolvePath(path);
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return false;
    return fs::remove(p, ec);
}

std::vector<DirEntry> ScanDirectory(const std::string& folder, const std::string& suffix) {
    std::vector<DirEntry> r;
    std::error_code ec;
    const std::string want = LowerCase(suffix);
    for (const auto& e : fs::directory_iterator(ResolvePath(folder), ec)) {
        DirEntry d;
        d.name = e.path().filename().string();
        if (!want.empty()) {
            const std::string low = LowerCase(d.name);
            // The length test comes first because the subtraction would wrap for a name shorter
            // than the suffix. For "readme.TXT" and ".txt" the comparison starts at 10 - 4 = 6.
            if (low.size() < want.size() || low.compare(low.size() - want.size(), want.size(), want) != 0)
                continue;
        }
        std::error_code ec2;
        d.directory = e.is_directory(ec2);
        d.size = d.directory ? 0 : e.file_size(ec2);
        r.push_back(std::move(d));
    }
    // Names differing only in case fall back to their exact spelling, so the order does not depend
    // on how the directory lists them: "A.txt" comes before "a.txt".
    std::sort(r.begin(), r.end(), [](const DirEntry& a, const DirEntry& b) {
        const std::string la = LowerCase(a.name), lb = LowerCase(b.name);
        return la != lb ? la < lb : a.name < b.name;
    });
    return r;
}

namespace {

// Number of files still to reach their Write step before one fails; 0 means no failure is pending.
int& injectedFailureCountdown() {
    static int n = 0;
    return n;
}
int& injectedFailureErrno() {
    static int e = ENOSPC;
    return e;
}

WriteStepHook& writeStepHook() {
    static WriteStepHook hook;
    return hook;
}

// Opens a path for reading only when it is a regular file: a pipe or device
// would block or never end, a folder has no content.
int openregular(const std::string& path, const std::string& shown, struct stat& st) {
    const std::string p = ResolvePath(path);
    // O_NONBLOCK lets the open of a pipe without a writer return at once, so that fstat can then
    // reject it.
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        throw GameError(ErrorKind::InOut, "Cannot open file \"" + shown + "\": " + std::strerror(err));
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        throw GameError(ErrorKind::InOut, "Cannot open file \"" + shown + "\": " +
                                              (folder ? "it is a folder" : "it is not a regular file"));
    }
    return fd;
}

// Takes over the descriptor and closes it both at the end of the file and on a read error, so the
// caller must not close it again.
std::string readall(int fd, const std::string& shown) {
    std::string data;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            const int err = errno;
            ::close(fd);
            throw GameError(ErrorKind::InOut, "Cannot read file \"" + shown + "\": " + std::strerror(err));
        }
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

// Device and inode together identify a file, so two hard links to it compare equal. undo() uses
// this to see whether a kept file was ever replaced.
bool samefile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Signal 0 delivers nothing and only tests whether the process exists; EPERM means it does but
// belongs to another user. Zero and negative pids would address process groups, so they are
// answered before the call, with true so that the file is kept.
bool processrunning(long pid) {
    if (pid <= 0) return true; // not a process of ours to judge
    if (pid == ::getpid()) return true;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

std::string ReadFile(const std::string& path, uint64_t maxBytes) {
    // Builds the error without throwing it, so that the first use can close the descriptor before
    // it throws.
    const auto toolarge = [&] {
        return GameError(ErrorKind::InOut, "Cannot read file \"" + path + "\": it is larger than " +
                                               std::to_string(maxBytes) + " bytes");
    };
    struct stat st;
    const int fd = openregular(path, path, st);
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        throw toolarge();
    }
    std::string data = readall(fd, path);
    // It may have grown since the size was taken.
    if (data.size() > maxBytes) throw toolarge();
    return data;
}

// The order is what protects the old file: up to the rename only the temporary is touched, and its
// data is flushed before it takes the target's name. Failures before or at the rename go through
// fail(); after it the new file is already in place, so only FolderNotFlushed is raised.
void WriteFileSafely(const std::string& path, const std::string& bytes, FileAccess access) {
    const std::string p = ResolvePath(path);
    const fs::path target(p);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        try {
            MakeOwnerFolder(folder.string());
        } catch (const GameError& e) {
            throw GameError(ErrorKind::InOut, "Cannot write file \"" + path + "\": the folder \"" +
                                                  folder.string() + "\" cannot be created (" + e.what() +
                                                  ")");
        }
    }
    // Placed beside the target because rename cannot cross file systems. The pid keeps two running
    // instances apart and lets RemoveLeftoverTemporaries tell whose file it is.
    const std::string tmp = p + ".tmp" + std::to_string(::getpid());
    bool created = false; // only a temporary of this write is ever removed
    const bool replacing = exists(p);
    // Never returns. The error number is passed in because close and unlink may change errno, and
    // an open descriptor must be closed before the call.
    auto fail = [&](const std::string& what, int err) {
        if (created) ::unlink(tmp.c_str());
        throw GameError(ErrorKind::InOut, "Cannot write file \"" + path + "\": " + what + " (" +
                                              std::strerror(err) + "); " +
                                              (replacing ? "the old file is unchanged" : "no file was made"));
    };
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
    // The temporary is always a new file of this write: a link planted at its
    // name would have the save written through it and then renamed over the
    // file. A leftover there (an earlier run of the same pid, or a link) is
    // removed, the name itself and never what it points to; a second clash
    // means someone else is at work on the name.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    if (const int err = AtWriteStep(WriteStep::Open, p))
        fail("the temporary file \"" + tmp + "\" cannot be created", err);
    int fd = ::open(tmp.c_str(), flags, mode);
    if (fd < 0 && errno == EEXIST) {
        if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) {
            const int err = errno;
            fail("the leftover temporary file \"" + tmp + "\" cannot be removed", err);
        }
        fd = ::open(tmp.c_str(), flags, mode);
    }
    if (fd < 0) {
        const int err = errno;
        fail("the temporary file \"" + tmp + "\" cannot be created", err);
    }
    created = true;
    // Set on the open file, never by name, so that the umask cannot change
    // the rights.
    if (::fchmod(fd, mode) != 0) {
        const int err = errno;
        ::close(fd);
        fail("create", err);
    }
    // The Write step is to fire once per file, at the halfway point. With 5 bytes half is 2: 2
    // bytes are written, the step fires, then the other 3 follow. With 1 byte half is 0, so it
    // fires before anything is written.
    size_t done = 0;
    const size_t half = bytes.size() / 2;
    bool halfway = false;
    while (done < bytes.size()) {
        if (!halfway && done >= half) {
            halfway = true;
            if (const int err = AtWriteStep(WriteStep::Write, p)) {
                ::close(fd);
                fail("write", err);
            }
        }
        // The first half is its own chunk so that a write cannot run past the halfway point. A
        // short write only advances done, and the loop asks for the remainder.
        const size_t chunk = (halfway ? bytes.size() : half) - done;
        const ssize_t n = ::write(fd, bytes.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            fail("write", err);
        }
        done += static_cast<size_t>(n);
    }
    // Reached only for empty content, where the loop never ran; the step still has to fire so that
    // the file is counted by InjectWriteFailure.
    if (!halfway)
        if (const int err = AtWriteStep(WriteStep::Write, p)) {
            ::close(fd);
            fail("write", err);
        }
    if (const int err = AtWriteStep(WriteStep::Flush, p)) {
        ::close(fd);
        fail("flush", err);
    }
    // Without this flush the rename could reach the disk before the data, leaving the name on an
    // incomplete file after a power cut.
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        fail("flush", err);
    }
    if (::close(fd) != 0) fail("close", errno);
    if (const int err = AtWriteStep(WriteStep::Rename, p)) fail("replace", err);
    if (::rename(tmp.c_str(), p.c_str()) != 0) fail("replace", errno);
    // The rename lives in the folder: flush it too. File systems that cannot
    // flush a folder say so with EINVAL; that is no failure of this write.
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        // An injected error takes the place of the real flush and is then judged like one, so an
        // injected EINVAL is passed over as well.
        const int injected = AtWriteStep(WriteStep::FolderFlush, p);
        const int r = injected ? -1 : ::fsync(dfd);
        const int err = injected ? injected : errno;
        ::close(dfd);
        if (r != 0 && err != EINVAL && err != EROFS) throw FolderNotFlushed(path, err);
    }
    // The result is ignored because nothing is left that could fail.
    AtWriteStep(WriteStep::Done, p);
}

// Being a GameError, this is also caught by a handler for that type; code that treats it
// differently must catch it first, as keep() does.
FolderNotFlushed::FolderNotFlushed(const std::string& path, int error)
    : GameError(ErrorKind::InOut, "The file \"" + path +
                                      "\" was written, but its folder could not be flushed (" +
                                      std::strerror(error) +
                                      "): the new file is in place, though a power cut could still lose it"),
      path_(path),
      cause_(std::string("its folder could not be flushed after the rename (") + std::strerror(error) + ")") {
}

// Builds the path part by part and creates what is absent. Folders that already exist keep their
// rights; only those made here are set to 0700.
void MakeOwnerFolder(const std::string& folder) {
    const bool rooted = !folder.empty() && folder[0] == '/';
    std::string sofar = rooted ? "/" : "";
    for (const fs::path& part : fs::path(folder).lexically_normal()) {
        const std::string name = part.string();
        // Skips the root, which sofar already holds, and the empty last part that a trailing slash
        // produces.
        if (name.empty() || name == "/") continue;
        sofar += (sofar.empty() || sofar.back() == '/' ? "" : "/") + name;
        struct stat st;
        if (::stat(sofar.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) continue;
            throw GameError(ErrorKind::InOut, "\"" + sofar + "\" is not a folder");
        }
        if (::mkdir(sofar.c_str(), 0700) != 0) {
            const int err = errno;
            // Another process may have made the folder between the stat and the mkdir; that counts
            // as success.
            if (err == EEXIST && ::stat(sofar.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
            throw GameError(ErrorKind::InOut, "\"" + sofar + "\": " + std::strerror(err));
        }
        // A umask that takes the owner's own rights away is not followed.
        ::chmod(sofar.c_str(), 0700);
    }
}

bool FlushFolder(const std::string& folder, int& error) {
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) {
        error = errno;
        return false;
    }
    const int r = ::fsync(dfd);
    error = r == 0 ? 0 : errno;
    ::close(dfd);
    // A file system that cannot flush folders is no failure.
    if (error == EINVAL || error == EROFS) error = 0;
    return error == 0;
}

namespace {
bool& linkstokeep() {
    static bool use = true;
    return use;
}
} // namespace

void KeepFilesByLinks(bool use) {
    linkstokeep() = use;
}

// A second link is enough because WriteFileSafely renames a new file over the name and leaves the
// old one's bytes alone. A writer that changed the file in place would change the kept bytes too.
void AllOrNothing::keep(const std::string& path) {
    for (const Kept& k : kept_)
        if (k.path == path) return; // what stood there before the set is kept already
    Kept k{path, ResolvePath(path), {}};
    struct stat st;
    if (::lstat(k.actual.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        k.keptas = k.actual + ".keep.tmp" + std::to_string(::getpid());
        ::unlink(k.keptas.c_str()); // a leftover of an earlier run of this pid
        if (!linkstokeep() || ::link(k.actual.c_str(), k.keptas.c_str()) != 0) {
            // No links here (a stick's file system): a copy, with the rights
            // the file had.
            try {
                // This copy passes through the write steps like any other file, so a pending
                // injected failure can fall on it.
                WriteFileSafely(k.keptas, ReadFile(k.actual),
                                (st.st_mode & 077) == 0 ? FileAccess::OwnerOnly : FileAccess::Shared);
            } catch (const FolderNotFlushed&) {
                // Kept all the same: it need only outlast this set of writes.
            } catch (const GameError& e) {
                throw GameError(ErrorKind::InOut,
                                "Cannot keep the file \"" + path + "\" before it is rewritten: " + e.what());
            }
            // Put back, it must have the rights it had.
            ::chmod(k.keptas.c_str(), st.st_mode & 07777);
        }
    }
    // Recorded only once keeping has succeeded, so after a throw undo() will not touch a file that
    // was never kept.
    kept_.push_back(std::move(k));
}

// Goes through the files in reverse and carries on after a failure, so that one stubborn file does
// not stop the others from being restored. The problems are gathered in failed and raised together
// at the end.
void AllOrNothing::undo() {
    std::string failed;
    std::vector<std::string> folders;
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
        // A file that was absent at keep() is resolved again, to find it under the spelling it has
        // now.
        const std::string now = it->keptas.empty() ? ResolvePath(it->path) : it->actual;
        const std::string folder = fs::path(now).parent_path().string();
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
        if (it->keptas.empty()) {
            struct stat st;
            // A file that was never written is not there to remove, and that is no failure.
            if (::lstat(now.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(now.c_str()) != 0)
                failed += "; \"" + now + "\" could not be removed (" + std::strerror(errno) + ")";
        } else if (samefile(it->keptas, it->actual)) {
            // Never replaced: renaming a link onto its own file would leave both names.
            ::unlink(it->keptas.c_str());
        } else if (::rename(it->keptas.c_str(), it->actual.c_str()) != 0) {
            failed += "; \"" + it->actual + "\" could not be put back (" + std::strerror(errno) +
                      "), its old bytes are in \"" + it->keptas + "\"";
        }
    }
    // Cleared before the throw below, since the destructor would otherwise delete the kept copies
    // that the message names as holding the old bytes.
    kept_.clear();
    for (const std::string& folder : folders) {
        int err = 0;
        if (!FlushFolder(folder, err))
            failed += "; the folder \"" + folder + "\" could not be flushed after putting its files back (" +
                      std::strerror(err) + ")";
    }
    if (!failed.empty()) throw GameError(ErrorKind::InOut, "Not every file could be put back" + failed);
}

// Without an undo this is what accepts the new files: the second names go and the old contents
// with them. After undo() the list is empty and nothing happens.
AllOrNothing::~AllOrNothing() {
    for (const Kept& k : kept_)
        if (!k.keptas.empty()) ::unlink(k.keptas.c_str());
}

// The last ".tmp" counts: "a.dat.keep.tmp123" gives 123 and "a.tmp1.tmp22" gives 22. A bare
// ".tmp5" gives 0, as no name stands before it.
long TemporaryFilePid(const std::string& name) {
    const size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0) return 0;
    const std::string digits = name.substr(at + 4);
    // Checked before the conversion because stol throws on text without digits or on a value out
    // of range.
    if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stol(digits);
}

void RemoveLeftoverTemporaries(const std::string& folder) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(ResolvePath(folder), ec)) {
        const long pid = TemporaryFilePid(e.path().filename().string());
        if (pid == 0) continue;
        // A safe replace never makes a link, so one at a temporary's name is
        // no running write's: the link goes (never what it points to).
        std::error_code ec2;
        const bool link = e.is_symlink(ec2);
        // is_regular_file follows links, so links are sorted out first. Folders with such a name
        // stay, and so do this process's own temporaries, since processrunning is true for its own
        // pid.
        if (!link && (!e.is_regular_file(ec2) || processrunning(pid))) continue;
        ::unlink(e.path().c_str());
    }
}

void InjectWriteFailure(int nth, int error) {
    // A negative count is treated like 0 and cancels a pending failure.
    injectedFailureCountdown() = nth > 0 ? nth : 0;
    injectedFailureErrno() = error;
}

const char* WriteStepName(WriteStep step) {
    switch (step) {
    case WriteStep::Open:
        return "open";
    case WriteStep::Write:
        return "half written";
    case WriteStep::Flush:
        return "before the flush";
    case WriteStep::Rename:
        return "before the rename";
    case WriteStep::FolderFlush:
        return "after the rename";
    case WriteStep::Done:
        return "after the folder flush";
    }
    return "?";
}

void SetWriteStepHook(WriteStepHook hook) {
    writeStepHook() = std::move(hook);
}

// With a count of 2, the first file's Write step lowers it to 1 and the second's to 0, which
// returns the error; the test for a count above 0 then keeps it from firing again. The injected
// failure comes before the hook, which is not called for that step.
int AtWriteStep(WriteStep step, const std::string& path) {
    // The injected full disk meets the n-th file written, whoever writes it.
    if (step == WriteStep::Write && injectedFailureCountdown() > 0 && --injectedFailureCountdown() == 0)
        return injectedFailureErrno();
    return writeStepHook() ? writeStepHook()(step, path) : 0;
}

} // namespace plat
