// The quit of a battle: the result page, the statistics file and the two
// prestige files before and after, on a temporary data folder.
#include "battle/battle_end.h"

#include "../support/test_game.h"
#include "app/user_files.h"
#include "platform/files.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

namespace {

using app::checkvalue;
using battle::Tlod;

// Builds the text of a record file: one decimal number per line, each ended by CR LF, the last one
// included. Tests compare it with whole files byte for byte, so a change of line ending or of the
// number of lines shows up as a failure.
std::string lines(std::initializer_list<int64_t> values) {
    std::string s;
    for (int64_t v : values) s += std::to_string(v) + "\r\n";
    return s;
}

// Every test starts from the same known history and reads the files back after recordbattle, so
// the expected figures are the SetUp figures plus one battle. Tests that need another history
// overwrite a file with put before that call.
class BattleQuit : public ::testing::Test {
public:
    hxtest::TestGame game{{.linkData = false, .loadResources = false}};
    // Bound to the form inside game, so game has to stay declared before it.
    TForm1& f = game.f();
    const std::string user = "Tester";

    // A paused battle of the player's ship against two enemies; the career
    // files hold a known history.
    void SetUp() override {
        f.UserEdit.text = user;
        f.front.sessionuser = user;
        f.battle.pocetlodi = 3;
        f.battle.paused = 1;
        // Ships are numbered from 1 and the player's is ship 1. All three begin alive with a
        // prestige value of 1000, so a test makes a result by setting a hull to 0 and giving that
        // ship another value.
        for (int i = 1; i <= 3; ++i) {
            f.battle.lode[i] = Tlod::Create(0, 255, 0, 0);
            Tlod& s = *f.battle.lode[i];
            s.side = i == 1 ? 1 : 2;
            s.hull = 100;
            s.armour = 50, s.armourunit = 1; // 50 %
            for (int q = 1; q <= 4; ++q) s.shield[q] = 100;
            s.prestige = 1000;
        }
        Tlod& p = player();
        // The four shields of 100 add up to the 400 at the start, which makes a shield use of 0 %.
        // Three hits out of 10 shots make an evasion of 70 %.
        p.shieldstart = 400;
        p.shotsatplayer = 10, p.hitsonplayer = 3;
        f.front.prestigeavailable = 1000;
        f.front.enemyfleetrating = 7777;
        put("stats.dat", lines({150, 2, 0, 0, 90, 1, 40, 1, 1, 0, 0, 4, 1}));
        // The career figure is followed by its check value. The budget file below holds two such
        // pairs, the budget and then the enemy fleet's rating.
        put("prestige.dat", lines({50000, checkvalue(50000), 0, 0}));
        put("prestigetemp.dat", lines({1000, checkvalue(1000), 7777, checkvalue(7777)}));
    }

    Tlod& player() { return *f.battle.lode[1]; }
    std::string file(const std::string& part) const { return game.path("data/settings/" + user + part); }
    void put(const std::string& part, const std::string& content) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the battle is recorded. Binary mode keeps the CR LF pairs as they are.
        std::ofstream(file(part), std::ios::binary) << content;
    }
    std::string get(const std::string& part) const {
        std::ifstream in(file(part), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // A won battle: both enemies destroyed, 120000 prestige between them.
    void win() {
        f.battle.lode[2]->hull = 0, f.battle.lode[2]->prestige = 100000;
        f.battle.lode[3]->hull = 0, f.battle.lode[3]->prestige = 20000;
        f.battle.enemiesdestroyed = 1;
        player().missioncompleted = 1;
        player().shipskilled = 2;
    }
};

TEST_F(BattleQuit, WithoutResultOnlyStatisticsChange) {
    const std::string prestige = get("prestige.dat"), temp = get("prestigetemp.dat");
    player().shipslost = 1;
    battle::recordbattle(f);

    EXPECT_EQ(get("prestige.dat"), prestige);
    EXPECT_EQ(get("prestigetemp.dat"), temp);
    // Evasion 70 % and shield use 0 % are added; no torpedo or pulse battle.
    EXPECT_EQ(get("stats.dat"), lines({220, 3, 0, 0, 90, 1, 40, 2, 1, 0, 0, 4, 2}));
    EXPECT_EQ(f.front.prestigeavailable, 1000);
    EXPECT_EQ(f.front.careerstats.statevasionsum, 150); // sums in memory stay as read
    EXPECT_EQ(f.front.careerstats.statlosses, 2);       // counts take the battle
    EXPECT_EQ(f.app.errorCount(), 0);

    const std::vector<std::string> page = {"Uspesnost uhybnych manevru : ",
                                           "70%",
                                           "",
                                           "Uspesnost strelby torpedy : ",
                                           "",
                                           "",
                                           "Uspesnost strelby pulznimi zbranemi : ",
                                           "",
                                           "",
                                           "Uspesnost vyuziti stitu : ",
                                           "0%",
                                           "",
                                           "",
                                           "Celkova uspesnost uhybnych manevru : ",
                                           "75%",
                                           "",
                                           "Celkova uspesnost strelby torpedy : ",
                                           "",
                                           "",
                                           "Celkova uspesnost strelby pulznimi zbranemi : ",
                                           "90%",
                                           "",
                                           "Celkova uspesnost vyuziti stitu : ",
                                           "40%",
                                           ""};
    // The lines on the form are numbered from 1, the vector from 0.
    for (int i = 1; i <= 25; ++i)
        EXPECT_EQ(f.front.infolines[i], page[static_cast<size_t>(i - 1)]) << "line " << i;
    EXPECT_EQ(f.front.infolinecount, 25);
}

TEST_F(BattleQuit, ResultRaisesBudgetAndCareerOnce) {
    win();
    battle::recordbattle(f);
    // The budget goes from 1000 to 31000 and the career from 50000 to 80000. The fleet rating in
    // the second pair is written back unchanged.
    EXPECT_EQ(get("prestigetemp.dat"), lines({31000, checkvalue(31000), 7777, checkvalue(7777)}));
    EXPECT_EQ(get("prestige.dat"), lines({80000, checkvalue(80000), 0, 0}));
    EXPECT_EQ(get("stats.dat"), lines({220, 3, 0, 0, 90, 1, 40, 2, 2, 0, 0, 6, 1}));
    EXPECT_EQ(f.front.prestigetotal, 80000);
    // In memory this field ends with the career figure, while the budget of 31000 is only in the
    // temporary file. Code that needs the budget after a recorded result has to read it from
    // there.
    EXPECT_EQ(f.front.prestigeavailable, 80000);
    EXPECT_EQ(f.front.prestigecheck, checkvalue(80000));

    // A second Q of the same battle counts nothing again.
    const std::string stats = get("stats.dat"), prestige = get("prestige.dat"),
                      temp = get("prestigetemp.dat");
    battle::recordbattle(f);
    EXPECT_EQ(get("stats.dat"), stats);
    EXPECT_EQ(get("prestige.dat"), prestige);
    EXPECT_EQ(get("prestigetemp.dat"), temp);
    EXPECT_EQ(f.front.prestigetotal, 80000);
}

TEST_F(BattleQuit, LostBattleLowersBothFigures) {
    f.battle.alliesdestroyed = 1;
    // A quarter of the lost ship's 8000 is taken off: 1000 - 2000 = -1000 and 50000 - 2000 =
    // 48000. The budget may go below zero and still gets a matching check value. The two living
    // enemies add nothing.
    player().hull = 0, player().prestige = 8000;
    player().missionfailed = 1;
    battle::recordbattle(f);
    EXPECT_EQ(get("prestigetemp.dat"), lines({-1000, checkvalue(-1000), 7777, checkvalue(7777)}));
    EXPECT_EQ(get("prestige.dat"), lines({48000, checkvalue(48000), 0, 0}));
}

TEST_F(BattleQuit, WrongCheckValueRestartsCareerFromZero) {
    // The check value belongs to another figure, so the 90000 is dropped and the career becomes 0
    // + 30000.
    put("prestige.dat", lines({90000, checkvalue(50000), 0, 0}));
    win();
    battle::recordbattle(f);
    EXPECT_EQ(get("prestige.dat"), lines({30000, checkvalue(30000), 0, 0}));
    EXPECT_EQ(f.app.errorCount(), 0); // a mismatch is no error
}

// One unreadable record file and what both records must hold after a won battle.
struct BadFile {
    const char* name;
    const char* part;
    const char* content; // nullptr: the file is missing
    const char* stats;   // the statistics file afterwards
    int64_t career;      // the career afterwards
};
// GoogleTest finds this by the argument's type and prints the case's name instead of the raw bytes
// of the struct, so it must stay in the same namespace as the struct.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

class BattleQuitBadFiles : public BattleQuit, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BattleQuitBadFiles, CountAsZerosWithNotice) {
    const BadFile& c = GetParam();
    if (c.content)
        put(c.part, c.content);
    else
        std::filesystem::remove(file(c.part));
    // The battle is won in every case, so a file that was replaced by zeros still shows this
    // battle's own figures, and the file that was not touched shows its history plus the battle.
    win();
    battle::recordbattle(f);
    EXPECT_GE(f.app.errorCount(), 1);
    EXPECT_EQ(get("stats.dat"), c.stats);
    EXPECT_EQ(get("prestige.dat"), lines({c.career, checkvalue(static_cast<int32_t>(c.career)), 0, 0}));
    EXPECT_EQ(get("prestigetemp.dat"), lines({31000, checkvalue(31000), 7777, checkvalue(7777)}));
    // A damaged file is kept beside the new one.
    if (c.content) {
        std::ifstream in(file(c.part) + ".bak", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        EXPECT_EQ(ss.str(), c.content);
        // The copy holds a career as the file did: the owner's alone.
        const auto perms = std::filesystem::status(file(c.part) + ".bak").permissions();
        EXPECT_EQ(perms & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

// The won battle added to zeros: evasion 70 in one battle, shield use 0 in one battle, one win and
// two ships destroyed. The table keeps pointers into these two strings, so they must live as long
// as the tests run.
const std::string kBattleOnly = lines({70, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 2, 0});
const std::string kHistoryPlusBattle = lines({220, 3, 0, 0, 90, 1, 40, 2, 2, 0, 0, 6, 1});

INSTANTIATE_TEST_SUITE_P(
    Table, BattleQuitBadFiles,
    ::testing::Values(
        BadFile{"MissingStatistics", "stats.dat", nullptr, kBattleOnly.c_str(), 80000},
        BadFile{"DamagedStatistics", "stats.dat", "150\r\n2\r\nx7\r\n", kBattleOnly.c_str(), 80000},
        BadFile{"MissingPrestige", "prestige.dat", nullptr, kHistoryPlusBattle.c_str(), 30000},
        BadFile{"DamagedPrestige", "prestige.dat", "50000\r\n12ab\r\n", kHistoryPlusBattle.c_str(), 30000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleQuit, FailedWriteIsReportedAndNothingCountsTwice) {
    // A folder where the statistics file should be: it can be neither read
    // nor replaced.
    std::filesystem::remove(file("stats.dat"));
    std::filesystem::create_directory(file("stats.dat"));
    win();
    battle::recordbattle(f);
    // One notice for the failed read and one for the failed write. The prestige files are still
    // written, and the second call below must add nothing although the statistics never reached
    // the disk.
    EXPECT_GE(f.app.errorCount(), 2);
    EXPECT_EQ(get("prestige.dat"), lines({80000, checkvalue(80000), 0, 0}));
    EXPECT_EQ(get("prestigetemp.dat"), lines({31000, checkvalue(31000), 7777, checkvalue(7777)}));
    battle::recordbattle(f);
    EXPECT_EQ(get("prestige.dat"), lines({80000, checkvalue(80000), 0, 0}));
    EXPECT_EQ(f.front.prestigetotal, 80000);
}

// A record whose rename was done but whose folder could not be flushed is
// on disk: the player is told so, never that it could not be written.
TEST_F(BattleQuit, AFileInPlaceWhoseFolderWasNotFlushedIsNotReportedAsUnwritten) {
    // A non-zero return makes that step fail with this error code; zero lets it go on. Only the
    // folder flush of the statistics file fails, so the other files are written normally.
    plat::SetWriteStepHook([&](plat::WriteStep step, const std::string& path) {
        return step == plat::WriteStep::FolderFlush && path == file("stats.dat") ? EIO : 0;
    });
    battle::recordbattle(f);
    // The hook captures this test's variables by reference and has to be removed before they go
    // out of scope. It is done ahead of the ASSERT, which may leave the test early.
    plat::SetWriteStepHook({});
    ASSERT_EQ(f.app.errorCount(), 1);
    EXPECT_EQ(f.app.lastError().find("could not be written"), std::string::npos) << f.app.lastError();
    EXPECT_NE(f.app.lastError().find("in place"), std::string::npos) << f.app.lastError();
    EXPECT_NE(get("stats.dat"), lines({150, 2, 0, 0, 90, 1, 40, 1, 1, 0, 0, 4, 1})) << "the new record is in place";
}

TEST_F(BattleQuit, FilesFollowTheSessionUserNotTheBoxText) {
    f.UserEdit.text = "Someone";
    win();
    battle::recordbattle(f);
    EXPECT_TRUE(std::filesystem::exists(game.path("data/settings/Testerstats.dat")));
    EXPECT_FALSE(std::filesystem::exists(game.path("data/settings/Someonestats.dat")));
}

TEST_F(BattleQuit, UnusableUserNameWritesNoFile) {
    // Joined to the settings folder, this name would lead one level up, to data/escapestats.dat
    // and data/escapeprestige.dat, which is where the test looks.
    f.front.sessionuser = "../escape";
    win();
    battle::recordbattle(f);
    EXPECT_GE(f.app.errorCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(game.path("data/escapeprestige.dat")));
    EXPECT_FALSE(std::filesystem::exists(game.path("data/escapestats.dat")));
    EXPECT_EQ(f.front.infolinecount, 25); // the page still shows
}

// The counters of one battle and the page lines and shield statistics they must give. An empty
// text means that the line stays blank.
struct Figures {
    const char* name;
    int32_t shots, hits, torpedoes, torpedohits, pulses, pulsehits;
    double armour, armourunit, shields; // shields: each of the four at the end
    int32_t shieldstart;
    const char *evasion, *torpedo, *pulse, *shield; // page lines 2, 5, 8, 11
    int64_t shieldsum, shieldcount;                 // statistics lines 7 and 8
};
void PrintTo(const Figures& c, std::ostream* os) {
    *os << c.name;
}

class BattleQuitFigures : public BattleQuit, public ::testing::WithParamInterface<Figures> {};

TEST_P(BattleQuitFigures, PageAndStatistics) {
    const Figures& c = GetParam();
    Tlod& p = player();
    p.shotsatplayer = c.shots, p.hitsonplayer = c.hits;
    p.torpedoesfired = c.torpedoes, p.torpedohits = c.torpedohits;
    p.pulsesfired = c.pulses, p.pulsehits = c.pulsehits;
    p.armour = c.armour, p.armourunit = c.armourunit;
    for (int q = 1; q <= 4; ++q) p.shield[q] = c.shields;
    p.shieldstart = c.shieldstart;
    // With a history of zeros, the sums and counts read back are those of this battle alone.
    put("stats.dat", lines({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    battle::recordbattle(f);
    EXPECT_EQ(f.front.infolines[2], c.evasion);
    EXPECT_EQ(f.front.infolines[5], c.torpedo);
    EXPECT_EQ(f.front.infolines[8], c.pulse);
    EXPECT_EQ(f.front.infolines[11], c.shield);
    EXPECT_EQ(p.shieldend, plat::Round(4.0L * c.shields));
    frontend::CareerStats s = app::readStatsFile(user);
    EXPECT_EQ(s.statshieldsum, c.shieldsum);
    EXPECT_EQ(s.statshieldcount, c.shieldcount);
    // A battle counts for a figure only if something was fired, so a battle without torpedoes does
    // not lower the torpedo average.
    EXPECT_EQ(s.stattorpedocount, c.torpedoes != 0 ? 1 : 0);
    EXPECT_EQ(s.statpulsecount, c.pulses != 0 ? 1 : 0);
    EXPECT_EQ(s.statevasioncount, c.shots != 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BattleQuitFigures,
    ::testing::Values(
        // 1 of 8 is 12.5 %, rounded to 12; 3 of 8 is 37.5 %, rounded to 38.
        Figures{"HalvesRoundToEven", 8, 1, 8, 1, 8, 3, 10, 1, 50, 400, "88%", "12%", "38%", "50%", 50, 1},
        Figures{"NothingFiredLeavesLinesEmpty", 0, 0, 0, 0, 0, 0, 10, 1, 100, 400, "", "", "", "0%", 0, 1},
        Figures{"ArmourAbove98IsFullShieldUse", 0, 0, 0, 0, 0, 0, 99, 1, 0, 400, "", "", "", "100%", 100, 1},
        Figures{"Armour98ExactlyUsesShields", 0, 0, 0, 0, 0, 0, 98, 1, 25, 400, "", "", "", "75%", 75, 1},
        Figures{"ArmourWithoutUnitCountsAsZero", 0, 0, 0, 0, 0, 0, 0, 0, 25, 400, "", "", "", "75%", 75, 1},
        Figures{"NoShieldsAtStartCountNoShieldUse", 0, 0, 0, 0, 0, 0, 10, 1, 0, 0, "", "", "", "", 0, 0},
        Figures{"NoShieldsButIntactArmourShowsFull", 0, 0, 0, 0, 0, 0, 100, 1, 0, 0, "", "", "", "100%", 0,
                0}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the whole way out of a battle: the record is written, the timer stops, the loading
// pictures are dropped and the display returns to a width of 1024. The mark that stops a second
// recording is cleared here and not by recordbattle, which is why repeated calls of that function
// count once.
TEST_F(BattleQuit, QuitLeavesTheBattleForTheSetUpScreen) {
    f.front.frontendscreen = 3;
    f.battle.screenwidth = 800, f.battle.screenheight = 600;
    f.Draw.setMode(800, 600);
    f.Timer.setEnabled(true);
    f.ImageListLoading.add(plat::Surface(4, 4));
    win();
    battle::quitbattle(f);
    EXPECT_FALSE(f.Timer.enabled());
    EXPECT_EQ(f.ImageListLoading.count(), 0);
    EXPECT_EQ(f.Draw.width(), 1024);
    EXPECT_EQ(f.battle.battlerecorded, 0); // the next battle is recorded again
    EXPECT_EQ(get("prestige.dat"), lines({80000, checkvalue(80000), 0, 0}));
    EXPECT_EQ(f.front.infolines[1], "Uspesnost uhybnych manevru : ");
}

} // namespace
