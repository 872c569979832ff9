// Per-user files: the number reader, the check value and the round trips.
#include "app/user_files.h"
#include "platform/errors.h"
#include "support/file_bytes.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>

namespace {

using app::NumberFile;

// Binary mode puts the CR LF pairs and malformed contents on disk byte for byte. The temporary
// stream closes at the end of the statement, so a reader called next sees the whole file; an
// existing file is replaced, not appended to.
void writeRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(NumberFileTest, ReadsNumbersByTheGamesRules) {
    struct Case {
        const char* content;
        // One entry for each call of next() on the same reader, so entries beyond the numbers in
        // the content are reads past its end.
        std::vector<int32_t> expected;
    } cases[] = {
        {"12\r\n34\r\n", {12, 34, 0}},
        {"12\r\n\r\n34\r\n", {12, 34}},          // an inserted empty line is harmless
        {"  -5 rest of line\r\n7\r\n", {-5, 7}}, // the rest of a number's line is skipped
        {"+8\r\n", {8, 0, 0}},                   // end of file reads as 0
        {"", {0}},
        {"99999999999\r\n-99999999999\r\n", {INT32_MAX, INT32_MIN}}, // clamped, never wrapped
        {"1\n2\n", {1, 2}},                                          // bare line feeds
    };
    for (const auto& c : cases) {
        NumberFile in = NumberFile::fromString(c.content);
        for (int32_t v : c.expected) EXPECT_EQ(in.next(), v) << "content: " << c.content;
    }
}

TEST(NumberFileTest, RefusesWhatIsNoDecimalInteger) {
    // "12x" is refused because the letter touches the digits, while "-5 rest of line" above passes
    // thanks to the space after the number.
    for (const char* bad : {"12x\r\n", "-\r\n", "1.5\r\n", "abc\r\n", "0x10\r\n"}) {
        NumberFile in = NumberFile::fromString(bad, "bad.dat");
        try {
            in.next();
            ADD_FAILURE() << "accepted " << bad;
        } catch (const plat::GameError& e) {
            EXPECT_EQ(e.kind(), plat::ErrorKind::InvalidNumber);
            EXPECT_NE(std::string(e.what()).find("bad.dat, line 1"), std::string::npos) << e.what();
        }
    }
}

TEST(NumberFileTest, QuotesAtMost80CharactersOfABadNumber) {
    NumberFile in = NumberFile::fromString("12\r\n" + std::string(1 << 20, '5') + "x\r\n", "bad.dat");
    in.next();
    try {
        in.next();
        ADD_FAILURE();
    } catch (const plat::GameError& e) {
        const std::string m = e.what();
        // Two quotes, 80 digits and three dots take 85 characters, which leaves at most 74 for the
        // rest of the message.
        EXPECT_LT(m.size(), 160u);
        // rfind with position 0 can match at the start alone, so this is a test for a prefix.
        EXPECT_EQ(m.rfind("'" + std::string(80, '5') + "...'", 0), 0u) << m;
        EXPECT_NE(m.find("bad.dat, line 2"), std::string::npos) << m;
    }
}

TEST(CheckValueTest, IsAffineAndWrapsAt32Bits) {
    // The slope comes from the function itself, so the test holds no constants of its own. The
    // subtraction is done in 64 bits because the difference of two int32 values may not fit in 32.
    const int64_t step = static_cast<int64_t>(app::checkvalue(1)) - app::checkvalue(0);
    for (int32_t v : {0, 1, 12000, -12000, 8000000, INT32_MAX, INT32_MIN}) {
        // Unsigned arithmetic wraps modulo 2^32, where signed overflow would be undefined. For
        // INT32_MIN the product is 0 with an even step and 2^31 with an odd one.
        const uint32_t expected = static_cast<uint32_t>(app::checkvalue(0)) +
                                  static_cast<uint32_t>(v) * static_cast<uint32_t>(step);
        EXPECT_EQ(static_cast<uint32_t>(app::checkvalue(v)), expected) << v;
    }
    EXPECT_NE(app::checkvalue(0), 0); // a zero-filled file does not check
}

class UserFilesTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each TEST_F, so each test has its own game. The app functions
    // are given just a user name, and the files they write are looked up below this game's folder.
    hxtest::TestGame game{hxtest::GameOptions{.linkData = false, .loadResources = false}};
    // The part follows the user name directly: "stats.dat" gives pilotstats.dat.
    std::string file(const std::string& part) { return game.path("data/settings/pilot" + part); }
};

TEST_F(UserFilesTest, PrestigeRoundTripAndHandRaisedCareer) {
    app::writePrestigeFile("pilot", 12000);
    EXPECT_EQ(hxtest::filebytes(file("prestige.dat")),
              "12000\r\n" + std::to_string(app::checkvalue(12000)) + "\r\n0\r\n0\r\n");
    auto p = app::readPrestigeFile("pilot");
    EXPECT_EQ(p.prestige.value, 12000);
    EXPECT_EQ(p.prestige.check, app::checkvalue(12000));

    // Line 1 raised by hand, line 2 left alone: the career reads 0.
    writeRaw(file("prestige.dat"), "900000\r\n" + std::to_string(app::checkvalue(12000)) + "\r\n0\r\n0\r\n");
    EXPECT_EQ(app::readPrestigeFile("pilot").prestige.value, 0);

    app::writePrestigeFile("pilot", INT32_MIN);
    EXPECT_EQ(app::readPrestigeFile("pilot").prestige.value, INT32_MIN);
}

TEST_F(UserFilesTest, TempPrestigeChecksOnlyTheBudget) {
    app::writePrestigeTempFile("pilot", 3456, 789);
    auto t = app::readPrestigeTempFile("pilot");
    EXPECT_EQ(t.budget.value, 3456);
    EXPECT_EQ(t.enemyrating, 789);
    EXPECT_EQ(t.enemyratingcheck, app::checkvalue(789));

    app::writePrestigeTempZeros("pilot");
    // A zero budget beside a zero check does not match, since checkvalue(0) is not 0, but a
    // refused budget reads as 0 as well, so the result is the same.
    EXPECT_EQ(hxtest::filebytes(file("prestigetemp.dat")), "0\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(app::readPrestigeTempFile("pilot").budget.value, 0);

    writeRaw(file("prestigetemp.dat"), "500\r\n1\r\n44\r\n2\r\n");
    t = app::readPrestigeTempFile("pilot");
    EXPECT_EQ(t.budget.value, 0);
    EXPECT_EQ(t.enemyrating, 44); // its check is read, never verified

    // Unlike the prestige, settings and stats files, which read as defaults when missing, this one
    // must exist.
    std::filesystem::remove(file("prestigetemp.dat"));
    EXPECT_THROW(app::readPrestigeTempFile("pilot"), plat::GameError);
}

TEST_F(UserFilesTest, MissingFilesReadAsANewCareer) {
    auto p = app::readPrestigeFile("pilot");
    EXPECT_EQ(p.prestige.value, 0);
    auto s = app::readSettingsFile("pilot");
    // A missing file gives levels 1 and 2, whereas a file that ends early gives 0 for the level it
    // lacks, as "2\r\n" shows in the next test.
    EXPECT_EQ(s.soundlevel, 1);
    EXPECT_EQ(s.effectslevel, 2);
    EXPECT_EQ(app::readStatsFile("pilot").statwon, 0);
}

TEST_F(UserFilesTest, SettingsAreClampedOnRead) {
    struct Case {
        const char* content;
        // Sound runs from 0 to 4 and effects from 0 to 3, so 7 and 9 read as 4 and 3.
        int sound, effects;
    } cases[] = {{"3\r\n1\r\n", 3, 1}, {"7\r\n9\r\n", 4, 3}, {"-1\r\n-4\r\n", 0, 0}, {"2\r\n", 2, 0}};
    for (const auto& c : cases) {
        writeRaw(file("settings.dat"), c.content);
        auto s = app::readSettingsFile("pilot");
        EXPECT_EQ(s.soundlevel, c.sound) << c.content;
        EXPECT_EQ(s.effectslevel, c.effects) << c.content;
    }
    app::writeSettingsFile("pilot", 0, 3);
    EXPECT_EQ(hxtest::filebytes(file("settings.dat")), "0\r\n3\r\n");
}

TEST_F(UserFilesTest, StatsRoundTripAndClampedSums) {
    frontend::CareerStats s;
    s.statevasionsum = 250, s.statevasioncount = 3, s.statwon = 2, s.statlosses = 5;
    app::writeStatsFile("pilot", s);
    auto back = app::readStatsFile("pilot");
    EXPECT_EQ(app::statsLines(back), app::statsLines(s));

    std::array<int64_t, 13> lines{};
    // This overload takes 64-bit lines, so a sum above 2147483647 can reach the file; the reader
    // then clamps it.
    lines[0] = int64_t{5000000000};
    app::writeStatsFile("pilot", lines);
    EXPECT_EQ(app::readStatsFile("pilot").statevasionsum, INT32_MAX);

    // An empty line standing in place of a value moves the later ones up.
    writeRaw(file("stats.dat"), "1\r\n2\r\n\r\n4\r\n");
    // The third read skips the empty line and takes the 4; the fourth meets the end of the file
    // and gives 0.
    back = app::readStatsFile("pilot");
    EXPECT_EQ(back.stattorpedosum, 4);
    EXPECT_EQ(back.stattorpedocount, 0);
}

TEST_F(UserFilesTest, DeleteIgnoresMissingFiles) {
    app::writePrestigeFile("pilot", 1);
    app::writeSettingsFile("pilot", 1, 1);
    // No stats or prestigetemp file was written in this test, so the call runs with part of the
    // user's files absent, and an exception would fail it.
    app::deleteUserFiles("pilot");
    EXPECT_FALSE(std::filesystem::exists(file("prestige.dat")));
    EXPECT_FALSE(std::filesystem::exists(file("settings.dat")));
}

} // namespace
