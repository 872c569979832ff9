// The first start's copy of an older build's player files, stopped at every
// step of every file it writes: killed there (in a child process, as a
// player's kill would), or failing there as a full or broken disk would.
// Whatever happened, the start after it must leave the whole career in the
// player folder, byte for byte, and the old files must never change.
#include "app/form.h"
#include "frontend/game_wiring.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/headless_backend.h"
#include "platform/player_folder.h"
#include "support/file_bytes.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Tree = std::map<std::string, std::string>;

// Every entry below a folder with its content ("folder" for a folder).
Tree tree(const fs::path& root) {
    Tree out;
    if (!fs::exists(root)) return out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
        out[it->path().lexically_relative(root).string()] =
            it->is_regular_file() ? hxtest::filebytes(it->path()) : "folder";
    return out;
}

// The player files of a player folder: the files of its three subfolders.
Tree playerfiles(const fs::path& root) {
    Tree out;
    for (const char* sub : {"profiles", "settings", "scenarios"})
        for (const auto& [rel, bytes] : tree(root / sub))
            if (bytes != "folder") out[std::string(sub) + "/" + rel] = bytes;
    return out;
}

// Two careers, the last-user file and three scenarios: 14 files, profiles
// sorted among the others so that a copy stopped part-way can hold any mix.
const Tree& oldfiles() {
    static const Tree files = {
        {"profiles/alice.dat", "alice\r\n\r\n"},
        {"profiles/bob.dat", "bob\r\n$argon2id$v=19$m=8,t=1,p=1$c2FsdA$aGFzaA\r\n"},
        {"profiles/last.dt", "bob\r\n1\r\n"},
        {"settings/aliceprestige.dat", "64000\r\n506921729\r\n0\r\n0\r\n"},
        {"settings/aliceprestigetemp.dat", "0\r\n0\r\n0\r\n0\r\n"},
        {"settings/alicesettings.dat", "2\r\n3\r\n"},
        {"settings/alicestats.dat", std::string(13 * 3, '\n')},
        {"settings/bobprestige.dat", "250000\r\n1980129729\r\n0\r\n0\r\n"},
        {"settings/bobprestigetemp.dat", "4000\r\n31780729\r\n0\r\n104729\r\n"},
        {"settings/bobsettings.dat", "3\r\n1\r\n"},
        {"settings/bobstats.dat", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n"},
        {"scenarios/b1.dat", "2\r\n1\r\n1\r\n3\r\n1\r\n29\r\n0\r\n104729\r\n0\r\n104729\r\n#\r\n"},
        {"scenarios/b2.dat", "2\r\n1\r\n1\r\n4\r\n1\r\n30\r\n0\r\n104729\r\n0\r\n104729\r\n#\r\n"},
        {"scenarios/empty.dat", ""},
    };
    return files;
}

class CopyAcrossStopped : public ::testing::Test {
public:
    void SetUp() override {
        if (!hxtest::builtDataPresent()) GTEST_SKIP() << "generated data missing";
        player = game.root() / "home/helixreach";
    }
    void TearDown() override { plat::SetWriteStepHook({}); }

    // The old build's folder as it was left, and an empty player folder.
    void plant() {
        fs::remove_all(game.root() / "home");
        for (const char* sub : {"profiles", "settings", "scenarios"})
            fs::remove_all(game.root() / "data" / sub);
        for (const auto& [rel, bytes] : oldfiles()) {
            fs::create_directories((game.root() / "data" / rel).parent_path());
            std::ofstream(game.root() / "data" / rel, std::ios::binary) << bytes;
        }
        plat::SetPlayerFolder(player.string());
    }

    // A start as a player makes it, on a game of its own; "" when it came
    // up, else why it stopped.
    std::string normalstart() {
        plat::HeadlessBackend be;
        TForm1 f{be};
        frontend::wiregame(f);
        ::testing::internal::CaptureStderr();
        f.FormCreate();
        ::testing::internal::GetCapturedStderr();
        if (f.app.terminated()) return "the start stopped: " + f.app.lastError();
        if (f.UserEdit.text != "bob") return "the last user is \"" + f.UserEdit.text + "\"";
        return {};
    }

    // What is wrong after a start: the career must be there whole, the old
    // files as they were, and nothing else but hidden entries of the player
    // folder's own (none of them a folder left over).
    std::string checkwhole(const Tree& oldbefore) {
        std::string why;
        const Tree now = playerfiles(player);
        for (const auto& [rel, bytes] : oldfiles()) {
            const auto it = now.find(rel);
            if (it == now.end())
                why += " " + rel + " missing;";
            else if (it->second != bytes)
                why += " " + rel + " differs;";
        }
        for (const auto& [rel, bytes] : now)
            if (!oldfiles().count(rel)) why += " " + rel + " is no old file;";
        for (const auto& e : fs::directory_iterator(player)) {
            const std::string name = e.path().filename().string();
            const bool subfolder = name == "profiles" || name == "settings" || name == "scenarios";
            if (!subfolder && (name[0] != '.' || e.is_directory()))
                why += " " + name + " left in the player folder;";
        }
        if (tree(game.root() / "data") != oldbefore) why += " the old files changed;";
        return why;
    }

    hxtest::TestGame game;
    fs::path player;
};

struct Step {
    plat::WriteStep step;
    std::string path;
};

// Kills the copy at its n-th write step, in a child process. The steps of
// the run, one per line, come back through a pipe; true when the child was
// killed there, false when the copy ended before its n-th step.
bool killat(int n, Step& where) {
    int pipefd[2];
    if (::pipe(pipefd) != 0) return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipefd[0]);
        int count = 0;
        plat::SetWriteStepHook([&](plat::WriteStep step, const std::string& path) {
            if (++count == n) {
                const std::string line = std::to_string(static_cast<int>(step)) + " " + path + "\n";
                if (::write(pipefd[1], line.data(), line.size()) < 0) ::_exit(4);
                ::raise(SIGKILL);
            }
            return 0;
        });
        try {
            plat::PreparePlayerFolder();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(pipefd[1]);
    std::string line;
    char buf[4096];
    for (ssize_t got; (got = ::read(pipefd[0], buf, sizeof buf)) > 0;)
        line.append(buf, static_cast<size_t>(got));
    ::close(pipefd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) return false;
    where.step = static_cast<plat::WriteStep>(std::stoi(line));
    where.path = line.substr(line.find(' ') + 1);
    if (!where.path.empty() && where.path.back() == '\n') where.path.pop_back();
    return true;
}

TEST_F(CopyAcrossStopped, AKillAtAnyStepLeavesTheWholeCareerAfterTheNextStart) {
    std::vector<std::string> failures;
    std::map<std::string, std::set<plat::WriteStep>> killed; // old file name: steps killed at
    int kills = 0;
    for (int n = 1;; ++n) {
        plant();
        const Tree oldbefore = tree(game.root() / "data");
        Step where;
        if (!killat(n, where)) break;
        ++kills;
        killed[fs::path(where.path).filename().string()].insert(where.step);
        const std::string at = "kill " + std::to_string(n) + " (" + plat::WriteStepName(where.step) + ", " +
                               where.path.substr(player.string().size()) + "):";
        if (tree(game.root() / "data") != oldbefore)
            failures.push_back(at + " the old files changed by the kill");
        std::string why = normalstart();
        if (why.empty()) why = checkwhole(oldbefore);
        if (!why.empty()) failures.push_back(at + " after the next start " + why);
        ASSERT_LT(n, 2000) << "the copy never ends";
    }
    // Every old file was killed at each of its six steps.
    for (const auto& [rel, bytes] : oldfiles()) {
        const std::string name = fs::path(rel).filename().string();
        EXPECT_EQ(killed[name].size(), 6u) << name;
    }
    std::string shown;
    for (size_t i = 0; i < failures.size() && i < 12; ++i) shown += "\n  " + failures[i];
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << kills << " kills:" << shown;
}

TEST_F(CopyAcrossStopped, AFaultAtAnyStepCopiesNothingAndTheNextStartCopiesAll) {
    std::vector<std::string> failures;
    int rows = 0;
    // A broken disk fails one step; a full one every step from there on,
    // the undo's own included.
    for (const int error : {EIO, ENOSPC}) {
        const bool lasting = error == ENOSPC;
        for (int n = 1;; ++n) {
            plant();
            const Tree oldbefore = tree(game.root() / "data");
            int count = 0;
            Step where{plat::WriteStep::Done, ""};
            bool injected = false;
            plat::SetWriteStepHook([&](plat::WriteStep step, const std::string& path) {
                ++count;
                if (injected && lasting) return error;
                // After the folder's flush nothing is left to fail.
                if (count != n || step == plat::WriteStep::Done) return 0;
                where = {step, path};
                injected = true;
                return error;
            });
            std::string thrown;
            try {
                plat::PreparePlayerFolder();
            } catch (const plat::GameError& e) {
                thrown = e.what();
            }
            plat::SetWriteStepHook({});
            if (count < n) break;
            if (!injected) continue;
            ++rows;
            const std::string at = std::string(std::strerror(error)) + " " + plat::WriteStepName(where.step) +
                                   " of " + where.path.substr(player.string().size()) + ":";
            if (thrown.empty()) failures.push_back(at + " no error");
            if (!playerfiles(player).empty()) failures.push_back(at + " files left copied");
            if (tree(game.root() / "data") != oldbefore) failures.push_back(at + " the old files changed");
            std::string why = normalstart();
            if (why.empty()) why = checkwhole(oldbefore);
            if (!why.empty()) failures.push_back(at + " after the next start " + why);
            ASSERT_LT(n, 2000) << "the copy never ends";
        }
    }
    EXPECT_GE(rows, 14 * 5 * 2);
    std::string shown;
    for (size_t i = 0; i < failures.size() && i < 12; ++i) shown += "\n  " + failures[i];
    EXPECT_TRUE(failures.empty()) << failures.size() << " faults of " << rows << " rows:" << shown;
}

} // namespace
