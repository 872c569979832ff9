// The command line read as the game reads it: which argument decides, what
// counts as refused, and what each answer prints where.
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Action = plat::CommandLine::Action;

plat::CommandLine parse(std::vector<const char*> args) {
    // Argument zero is the program name, as main receives it, so the listed arguments begin at
    // index 1. The vector is a copy, so the caller's list is unchanged.
    args.insert(args.begin(), "helixreach");
    return plat::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineParse, EachArgumentInOrder) {
    struct Case {
        std::vector<const char*> args;
        Action action;
        bool windowed;
        std::string refused;
    };
    // Of --window and --fullscreen the later one wins. A window choice read before the deciding
    // argument is kept, as "--window --version" shows.
    const Case cases[] = {
        {{}, Action::Play, false, ""},
        {{"--window"}, Action::Play, true, ""},
        {{"--fullscreen"}, Action::Play, false, ""},
        {{"--window", "--fullscreen"}, Action::Play, false, ""},
        {{"--fullscreen", "--window"}, Action::Play, true, ""},
        {{"--help"}, Action::Help, false, ""},
        {{"-h"}, Action::Help, false, ""},
        {{"--version"}, Action::Version, false, ""},
        {{"--window", "--version"}, Action::Version, true, ""},
        // The first of help, version or a refused argument decides.
        {{"--help", "--bogus"}, Action::Help, false, ""},
        {{"--bogus", "--help"}, Action::Refuse, false, "--bogus"},
        {{"--version", "-h"}, Action::Version, false, ""},
        // Near misses and anything positional are refused, never guessed at.
        {{"--Window"}, Action::Refuse, false, "--Window"},
        {{"--window=1"}, Action::Refuse, false, "--window=1"},
        {{"-w"}, Action::Refuse, false, "-w"},
        {{"--"}, Action::Refuse, false, "--"},
        {{"-"}, Action::Refuse, false, "-"},
        {{""}, Action::Refuse, false, ""},
        {{"scenario.bat"}, Action::Refuse, false, "scenario.bat"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The brackets make an empty argument visible as [], distinct from no arguments at all.
        for (const char* a : c.args) shown += std::string("[") + a + "]";
        SCOPED_TRACE(shown);
        const plat::CommandLine cl = parse(c.args);
        EXPECT_EQ(cl.action, c.action);
        EXPECT_EQ(cl.windowed, c.windowed);
        // For the empty argument the refused text is empty too, just as when nothing is refused;
        // only the action tells the two apart.
        EXPECT_EQ(cl.refused, c.refused);
    }
}

// An empty code means that nothing was answered and the game should go on to play.
struct Answer {
    std::optional<int> code;
    std::string out, err;
};

// Rewinding comes first because the stream stands at its end after writing. Closing also deletes
// the temporary file, so the handle must not be used again.
std::string drain(std::FILE* f) {
    std::rewind(f);
    std::string s;
    // The character is held as an int so that EOF stays distinct from a byte of 0xFF.
    for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
    std::fclose(f);
    return s;
}

Answer answer(std::vector<const char*> args) {
    // Separate temporary files take the place of standard output and standard error, so a text
    // sent to the wrong one shows up.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Answer a;
    a.code = plat::AnswerWithoutPlaying(parse(std::move(args)), out, err);
    a.out = drain(out), a.err = drain(err);
    return a;
}

TEST(CommandLineParse, AnswersPrintWhereTheyBelong) {
    const Answer help = answer({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out, plat::UsageText());
    EXPECT_EQ(answer({"-h"}).out, plat::UsageText());

    const Answer version = answer({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string("Helix Reach : Iron Tide 2 ") + HX_EXPECTED_VERSION + "\n");
    EXPECT_EQ(version.err, "");

    // A refusal returns 2 and writes only to the error stream, naming the argument before the
    // usage text, so standard output stays empty for anything reading it.
    const Answer refused = answer({"--bogus"});
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "helixreach: unknown argument \"--bogus\"\n" + plat::UsageText());

    // Window options alone are not an answer: there is no exit code, which differs from a code of
    // 0.
    EXPECT_FALSE(answer({}).code.has_value());
    EXPECT_FALSE(answer({"--window"}).code.has_value());
}

// The usage names every option, the environment and where careers are kept.
TEST(CommandLineParse, UsageNamesEveryOptionAndTheEnvironment) {
    const std::string u = plat::UsageText();
    for (const char* word : {"--window", "--fullscreen", "-h, --help", "--version", "F11", "HELIXREACH_HOME",
                             "XDG_DATA_HOME", "HOME", "$XDG_DATA_HOME/helixreach/", "~/.local/share/helixreach/",
                             "../share/helixreach/"})
        EXPECT_NE(u.find(word), std::string::npos) << word;
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the usage line.
    EXPECT_EQ(u.rfind("Usage: helixreach", 0), 0u);
}

} // namespace
