// Safe replaces under SIGKILL: a writer process replaces a profile, a
// per-user file, the last-user file and a scenario over and over and is
// killed at random moments. After every kill each file must be whole, the old
// or the new version byte for byte; after the next program start no
// temporary file of a killed writer may be left.
#include "stress/safe_writer_files.h"
#include "support/file_bytes.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <random>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 240;

// Temporaries a safe replace leaves when it dies: <name>.tmp<digits>.
std::vector<std::string> temporaries(const fs::path& root) {
    static const std::regex tmp(R"(.*\.tmp[0-9]+)");
    std::vector<std::string> out;
    for (const char* d : {"data/profiles", "data/settings", "data/scenarios"})
        for (const auto& e : fs::directory_iterator(root / d))
            if (std::regex_match(e.path().filename().string(), tmp))
                out.push_back(std::string(d) + "/" + e.path().filename().string());
    return out;
}

// Which version each file holds: 0, 1, or -1 when it is neither.
std::vector<int> versions(const fs::path& root) {
    std::vector<int> v;
    for (const auto& file : hxtest::writtenfiles()) {
        const std::string now = hxtest::filebytes(root / file.path);
        v.push_back(now == file.versions[0] ? 0 : now == file.versions[1] ? 1 : -1);
    }
    return v;
}

// Starts the writer on the program folder and waits until its first round
// of replaces is done; returns its pid, and in `roundus` how long the start
// and that round took.
pid_t startwriter(const fs::path& root, long& roundus) {
    const auto started = std::chrono::steady_clock::now();
    int out[2];
    if (::pipe(out) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(HX_SAFE_WRITER, HX_SAFE_WRITER, root.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    pollfd p{out[0], POLLIN, 0};
    char c = 0;
    const bool ready = pid > 0 && ::poll(&p, 1, 20000) == 1 && ::read(out[0], &c, 1) == 1;
    ::close(out[0]);
    roundus = static_cast<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
            .count());
    if (!ready && pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

TEST(SafeReplaceSigkill, EveryFileWholeAfterEachKillAndNoTemporaryAfterNextStart) {
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "generated data missing";
    hxtest::TestGame g;
    const fs::path root = g.root();
    for (const auto& file : hxtest::writtenfiles())
        plat::WriteFileSafely(g.path(file.path), file.versions[0]);

    std::mt19937 r(20240615);
    std::vector<int> seen[2] = {std::vector<int>(4, 0), std::vector<int>(4, 0)};
    for (int kill = 1; kill <= kKills; ++kill) {
        long roundus = 0;
        const pid_t pid = startwriter(root, roundus);
        ASSERT_GT(pid, 0) << "the writer did not start (" << HX_SAFE_WRITER << ")";
        // Up to about two more rounds, however fast this disk flushes, so the
        // kill lands anywhere in the round, last file included.
        const long span = std::max(3000L, 2 * roundus);
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<long>(0, span)(r)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0) << std::strerror(errno);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "kill " << kill << ": the writer ended by itself, status " << status;
        const auto v = versions(root);
        for (size_t i = 0; i < v.size(); ++i) {
            ASSERT_NE(v[i], -1) << "kill " << kill << ": " << hxtest::writtenfiles()[i].path
                                << " is neither version:\n"
                                << hxtest::filebytes(root / hxtest::writtenfiles()[i].path);
            ++seen[v[i]][i];
        }
    }
    // The kills landed in the middle of the work: both versions were found
    // standing, and some writes were cut off before their rename.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(seen[0][i] > 0 && seen[1][i] > 0)
            << hxtest::writtenfiles()[i].path << ": old " << seen[0][i] << ", new " << seen[1][i];
    const auto left = temporaries(root);
    EXPECT_FALSE(left.empty()) << "no kill landed inside a write";

    // The next start: the program as a player starts it, on the same folder.
    TForm1& f = g.f();
    f.FormCreate();
    EXPECT_EQ(f.front.frontendscreen, 1);
    EXPECT_TRUE(f.menutimer.enabled());
    EXPECT_EQ(f.UserEdit.text, "kilo");
    for (int v : versions(root)) EXPECT_NE(v, -1);
    const auto after = temporaries(root);
    std::string names;
    for (size_t i = 0; i < after.size() && i < 8; ++i) names += "\n  " + after[i];
    EXPECT_TRUE(after.empty()) << after.size() << " of " << left.size()
                               << " temporaries of killed writers left after the next start:" << names;
}

} // namespace
