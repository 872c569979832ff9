// The account tool holds names to the login's own rule: a name the login
// would refuse gets no account line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

// The exit code and standard output of creatorhash NAME, the password line
// read from an empty standard input.
std::pair<int, std::string> run(const std::string& name) {
    int out[2];
    if (::pipe(out) != 0) return {-1, ""};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The null device gives end of file at once, so an accepted name is hashed with an empty
    // password and the tool never waits for input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = HX_CREATORHASH;
    char* argv[] = {program.data(), const_cast<char*>(name.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buf[512];
    // Drains the pipe before waiting for the exit, so long output cannot block the child; end of
    // file comes only once the parent's own write end is closed too.
    for (ssize_t n; spawned == 0 && (n = ::read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    // -1 covers a failed spawn and a death by signal, as no real exit code is negative.
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return {-1, text};
    return {WEXITSTATUS(status), text};
}

} // namespace

TEST(CreatorHash, NamesWithAControlCharacterGetNoAccount) {
    struct Case {
        const char* what;
        std::string name;
        // Literals are split after a hex escape because it would swallow the "b" as another hex
        // digit. In UTF-8 the C1 controls run from C2 80 to C2 9F, so C2 A0 is the first character
        // past them.
        bool account;
    } cases[] = {
        {"C0 tab", "a\tb", false},
        {"DEL",
         "a\x7F"
         "b",
         false},
        {"C1 U+0080",
         "a\xC2\x80"
         "b",
         false},
        {"C1 U+0085",
         "a\xC2\x85"
         "b",
         false},
        {"C1 U+009F",
         "a\xC2\x9F"
         "b",
         false},
        {"U+00A0",
         "a\xC2\xA0"
         "b",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [status, out] = run(c.name);
        EXPECT_EQ(status == 0, c.account) << status;
        // Searching back from position 0 matches only a line that starts with the name and a tab.
        EXPECT_EQ(out.rfind(c.name + "\t", 0) == 0, c.account) << out;
    }
}
