#include "support/file_bytes.h"
// The creator-account tool run as a program. Its standard output is appended
// to the creators file, so help and mistakes must leave it empty, fail, and
// never ask for (or read) a password.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1; // the exit code, or -1 when it did not exit
    std::string out, err;
    off_t stdinRead = 0; // bytes the tool took from its standard input
};

// Runs creatorhash with one argument, a password line waiting on its
// standard input. The input file is shared with the tool, so its offset
// afterwards tells whether the tool read it.
ToolRun creatorhash(const std::string& arg) {
    const fs::path dir = fs::temp_directory_path() / ("hx_creatorhash_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "in") << "Secret pass\n";
    ToolRun r;
    const int in = ::open((dir / "in").c_str(), O_RDONLY);
    EXPECT_GE(in, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (dir / "out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (dir / "err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string program = HX_CREATORHASH;
    char* argv[] = {program.data(), const_cast<char*>(arg.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0) << program;
    int status = 0;
    if (spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        r.status = WEXITSTATUS(status);
    r.stdinRead = ::lseek(in, 0, SEEK_CUR);
    ::close(in);
    r.out = hxtest::filebytes(dir / "out"), r.err = hxtest::filebytes(dir / "err");
    fs::remove_all(dir);
    return r;
}

} // namespace

TEST(CreatorHash, HelpAndOptionsPrintUsageOnlyToStandardError) {
    for (const char* arg : {"--help", "-h", "-x", "-bob", "--"}) {
        SCOPED_TRACE(arg);
        const ToolRun r = creatorhash(arg);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.status, -1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: helixreach-creatorhash NAME"), std::string::npos) << r.err;
        EXPECT_EQ(r.stdinRead, 0) << "the password was read";
    }
}

// The same run with a name: the password is read and the line printed.
TEST(CreatorHash, NameGetsItsAccountLine) {
    const ToolRun r = creatorhash("bob-7");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("bob-7\t", 0), 0u) << r.out;
    EXPECT_GT(r.stdinRead, 0);
    EXPECT_NE(r.err.find("lower case"), std::string::npos) << r.err; // "Secret" was typed with a capital
}
