// The built game run with a command line that it answers without playing:
// help and the version on standard output with exit 0, anything else refused
// with the usage on standard error and exit 2. None of them may open a window
// (the video driver named does not exist, so a window would fail loudly) or
// make a player folder.
#include "platform/command_line.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1; // the exit code, or -1 when it did not exit by itself
    std::string out, err;
    bool playerFolderMade = false;
};

GameRun rungame(const std::vector<std::string>& args) {
    const fs::path dir = fs::temp_directory_path() / ("hx_game_cli_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<std::string> env = {
        "HELIXREACH_HOME=" + (dir / "careers").string(),
        "XDG_DATA_HOME=" + (dir / "xdg").string(),
        "HOME=" + (dir / "home").string(),
        "SDL_VIDEODRIVER=hx-no-such-driver",
        "SDL_AUDIODRIVER=dummy",
    };
    if (const char* asan = std::getenv("ASAN_OPTIONS")) env.push_back(std::string("ASAN_OPTIONS=") + asan);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = HX_GAME_PROGRAM;
    std::vector<std::string> argstore = {program};
    argstore.insert(argstore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argstore) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0) << program;
    GameRun r;
    if (spawned == 0) {
        // A game that started playing instead would never end by itself.
        int status = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        pid_t got = 0;
        while ((got = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (got == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        } else if (WIFEXITED(status)) {
            r.status = WEXITSTATUS(status);
        }
    }
    r.out = hxtest::filebytes(dir / "out"), r.err = hxtest::filebytes(dir / "err");
    r.playerFolderMade = fs::exists(dir / "careers") || fs::exists(dir / "xdg") || fs::exists(dir / "home");
    fs::remove_all(dir);
    return r;
}

TEST(GameCommandLine, HelpAndVersionOnStandardOutput) {
    for (const char* arg : {"--help", "-h"}) {
        SCOPED_TRACE(arg);
        const GameRun r = rungame({arg});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, plat::UsageText());
        EXPECT_EQ(r.err, "");
        EXPECT_FALSE(r.playerFolderMade);
    }
    const GameRun v = rungame({"--window", "--version"});
    EXPECT_EQ(v.status, 0) << v.err;
    EXPECT_EQ(v.out, std::string("Helix Reach : Iron Tide 2 ") + HX_EXPECTED_VERSION + "\n");
    EXPECT_EQ(v.err, "");
    EXPECT_FALSE(v.playerFolderMade);
}

TEST(GameCommandLine, UnknownArgumentsAreRefusedOnStandardError) {
    for (const char* arg : {"--bogus", "-x", "--window=yes", "somefile"}) {
        SCOPED_TRACE(arg);
        const GameRun r = rungame({arg});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "helixreach: unknown argument \"" + std::string(arg) + "\"\n" + plat::UsageText());
        EXPECT_FALSE(r.playerFolderMade);
    }
}

// Without a question to answer the game does start: the display is the first
// thing it needs, and the missing driver shows that it got that far.
TEST(GameCommandLine, PlayingGoesOnToOpenTheWindow) {
    const GameRun r = rungame({"--window"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Cannot start the display"), std::string::npos) << r.err;
    EXPECT_FALSE(r.playerFolderMade);
}

} // namespace
