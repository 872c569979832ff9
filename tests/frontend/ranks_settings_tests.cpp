// Ranks and prestige figures, the settings buttons and the statistics page.
#include "setup_fixture.h"

#include "frontend/browser.h"
#include "frontend/ranks.h"
#include "frontend/settings_stats.h"

#include <gtest/gtest.h>

namespace {

using hxtest::SetupGame;
using hxtest::standin;
using S = std::vector<std::string>;

// Whether text of the given colour stands anywhere in the box.
bool textIn(SetupGame& t, plat::Color colour, int x1, int x2, int y1, int y2) {
    // The box is half-open, so column x2 and row y2 are not looked at. The colour is reduced to
    // RGB565 before the comparison because the frame holds 16-bit pixels; two colours that differ
    // just in the dropped low bits count as the same.
    for (int x = x1; x < x2; ++x)
        for (int y = y1; y < y2; ++y)
            if (t.pixel(x, y) == plat::ToRgb565(colour)) return true;
    return false;
}

TEST(Ranks, BoundariesInsigniaAndTitlePlace) {
    struct Case {
        int total;
        const char* name;
        int item, pattern;
    };
    // The totals come in pairs around a threshold: 19999 is still Ensign and 20000 is the next
    // rank, likewise 209999/210000 and 3999999/4000000. A negative total falls to the lowest rank.
    // At 210000 the insignia moves from item 42 to item 43 and its pattern starts again at 0, so
    // item and pattern must be checked together.
    for (const Case& c : {Case{-5, "Ensign", 42, 0}, Case{19999, "Ensign", 42, 0},
                          Case{20000, "Lieutenant Jr. Grade", 42, 1}, Case{209999, "Captain", 42, 5},
                          Case{210000, "Commodore", 43, 0}, Case{500000, "Rear Admiral", 43, 1},
                          Case{3999999, "Admiral", 43, 3}, Case{4000000, "Fleet Admiral", 43, 4}}) {
        SCOPED_TRACE(c.total);
        const auto& r = frontend::rankof(c.total);
        EXPECT_STREQ(r.name, c.name);
        EXPECT_EQ(r.item, c.item);
        EXPECT_EQ(r.pattern, c.pattern);
        EXPECT_EQ(frontend::ranktitle(c.total), std::string(c.name) + "     ");
        SetupGame t(c.total);
        // The hover runs a tick, and that tick draws the panel whose pixels are read below.
        t.hover(5, 5);
        // The probe point depends on the item, since the two insignia sheets are placed at
        // different heights: y 702 for item 42, y 699 for item 43.
        EXPECT_EQ(t.pixel(21, c.item == 42 ? 702 : 699), standin(hxtest::kPanelBase, c.item));
        // Ensign's title starts at x 150, every other at 130.
        EXPECT_EQ(textIn(t, 0xFFA000, 130, 148, 700, 725), c.total >= 20000);
    }
}

TEST(Ranks, StatisticsLinesArePaddedPerRank) {
    // The padding belongs to each rank and does not fill up to a common width: these four lines
    // are 62, 63, 63 and 64 characters long. Trailing blanks count too, so a change to the padding
    // rule shows up here.
    EXPECT_EQ(frontend::rankstatsline(0), std::string(56, ' ') + "Ensign");
    EXPECT_EQ(frontend::rankstatsline(210000), std::string(52, ' ') + "Commodore  ");
    EXPECT_EQ(frontend::rankstatsline(2000000), std::string(54, ' ') + "Admiral  ");
    EXPECT_EQ(frontend::rankstatsline(4000000), std::string(51, ' ') + "Fleet Admiral");
}

TEST(Ranks, BuyingShipsMovesPointsFromThePrestigeLineToTheFleetRating) {
    SetupGame t(12000);
    // The price is set before the ship is placed, because placing charges what the cache holds at
    // that moment: 12000 - 3000 leaves 9000. The total stays at 12000, so the difference of the
    // two fields is what the fleet has cost.
    t.f.battle.pricecache[3] = 3000;
    t.place(3, 1);
    EXPECT_EQ(t.f.front.prestigeavailable, 9000);
    EXPECT_EQ(t.f.front.prestigetotal - t.f.front.prestigeavailable, 3000);
}

TEST(Settings, EffectsButtonCyclesAndStoresTheLevel) {
    SetupGame t;
    // The cycle starts from level 2, so four clicks give 3, 0, 1, 2 and come back to the start.
    // The order of the entries matters, as one game is clicked through all of them.
    const std::vector<std::pair<int, S>> expected = {
        {3,
         {"Na mapě budou přítomny objekty (planety, mlhoviny atd.)", "To může zpomalit dobu načítání bitvy.",
          "Složité kouřové efekty jsou zapnuty.", "Rychlost hry může být v některých chvílích snížena."}},
        {0, {"Všechny efekty jsou vypnuty.", "", "", ""}},
        {1,
         {"Na mapě budou přítomny objekty (planety, mlhoviny atd.)", "To může zpomalit dobu načítání bitvy.",
          "", ""}},
        {2,
         {"Na mapě budou přítomny objekty (planety, mlhoviny atd.)", "To může zpomalit dobu načítání bitvy.",
          "Jednoduché kouřové efekty jsou zapnuty.", "Plynulost hry by neměla být ovlivněna."}},
    };
    for (const auto& [level, lines] : expected) {
        t.click(100, 740);
        EXPECT_EQ(t.f.front.effectslevel, level);
        // The sound level is the first line of the file and the effects level the second; each
        // click must rewrite the file and leave the sound level at 1.
        EXPECT_EQ(t.read("data/settings/testersettings.dat"), SetupGame::lines({"1", std::to_string(level)}));
        // Panel lines count from 1, the expected texts from 0. All four lines are compared even
        // when blank, which proves that texts of the previous level are cleared.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(t.f.front.infolines[i + 1], lines[static_cast<size_t>(i)]);
        EXPECT_EQ(t.f.front.infolinecount, 4);
    }
}

TEST(Settings, SoundsButtonIsHeardOnlyUnderTheSwitchBeforeTheClick) {
    SetupGame t;
    t.f.front.soundlevel = 4;
    t.click(300, 740);
    // Level 4 wraps to 0. The click is still heard because sound was on when it came; the click
    // from 0 to 1 is silent for the same reason.
    EXPECT_EQ(t.f.front.soundlevel, 0);
    EXPECT_EQ(t.sounds(), S{"confirm"});
    t.click(300, 740);
    EXPECT_EQ(t.f.front.soundlevel, 1);
    // Reading the sounds also empties the log, so this sees the second click alone.
    EXPECT_TRUE(t.sounds().empty());
    EXPECT_EQ(t.read("data/settings/testersettings.dat"), SetupGame::lines({"1", "2"}));
    t.tick();
    EXPECT_EQ(t.f.battle.soundon, 1);
    EXPECT_EQ(t.f.battle.soundattenuation, 2000);
}

TEST(Statistics, AveragesRoundHalfToEvenAndEmptyCountsShowNothing) {
    struct Case {
        int sum, count;
        const char* text;
    };
    // Halves go to the even neighbour: 125 / 2 = 62.5 gives 62, while 135 / 2 = 67.5 gives 68. A
    // count of 0 yields an empty text whatever the sum, so nothing is divided by it.
    for (const Case& c : {Case{150, 2, "75%"}, Case{200, 2, "100%"}, Case{125, 2, "62%"}, Case{135, 2, "68%"},
                          Case{0, 0, ""}, Case{7, 0, ""}})
        EXPECT_EQ(frontend::averagetext(c.sum, c.count), c.text) << c.sum << "/" << c.count;
}

TEST(Statistics, PageShowsTheCareerAndTheRankBesideIt) {
    SetupGame t(250000);
    t.write("data/settings/testerstats.dat",
            SetupGame::lines({"150", "2", "125", "2", "135", "2", "0", "0", "4", "5", "6", "7", "8"}));
    t.click(800, 710);
    const auto& l = t.f.front.infolines;
    EXPECT_EQ(l[6], "Prestige : 250000");
    EXPECT_EQ(l[7], frontend::kStatsPageMarker);
    EXPECT_EQ(l[8], "75%");
    EXPECT_EQ(l[11], "62%");
    EXPECT_EQ(l[14], "68%");
    EXPECT_EQ(l[17], "");
    EXPECT_EQ(l[20], "4");
    EXPECT_EQ(l[23], "5");
    EXPECT_EQ(l[26], "6");
    EXPECT_EQ(l[29], "7");
    EXPECT_EQ(l[32], "8");
    EXPECT_EQ(t.f.front.infolinecount, 34);
    EXPECT_EQ(l[4], ""); // written by the next tick
    t.hover(5, 5);
    EXPECT_EQ(l[4], frontend::rankstatsline(250000));
    EXPECT_EQ(t.pixel(745, 348), standin(hxtest::kPanelBase, 43));
    // Scrolled down: no insignia, the line stays.
    t.click(700, 550);
    t.hover(5, 5);
    EXPECT_NE(t.pixel(745, 348), standin(hxtest::kPanelBase, 43));
    EXPECT_EQ(l[4], frontend::rankstatsline(250000));
}

TEST(Statistics, WrongCheckValueShowsACareerOfZero) {
    SetupGame t(250000);
    // The second line is the check value of the first, and 1 does not belong to 900000. The career
    // then becomes 0 in memory as well, replacing the 250000 the game started with.
    t.write("data/settings/testerprestige.dat", SetupGame::lines({"900000", "1", "0", "0"}));
    t.click(800, 710);
    EXPECT_EQ(t.f.front.infolines[6], "Prestige : 0");
    EXPECT_EQ(t.f.front.prestigetotal, 0);
    t.hover(5, 5);
    EXPECT_EQ(t.f.front.infolines[4], frontend::rankstatsline(0));
}

// Reset and the statistics page without a prestige file: the career known
// in memory stands, and the player is told, never a silent career of 0.
TEST(Statistics, MissingPrestigeFileKeepsTheCareerAndSaysSo) {
    struct Case {
        const char* what;
        int x, y;
    };
    for (const Case c : {Case{"statistics", 800, 710}, Case{"reset", 50, 460}}) {
        SCOPED_TRACE(c.what);
        SetupGame t(250000);
        // A ship on the screen brings the available prestige below 250000, so the reset case can
        // show that the full amount comes back.
        t.place(3, 1);
        std::filesystem::remove(t.g.root() / "data/settings/testerprestige.dat");
        t.click(c.x, c.y);
        EXPECT_EQ(t.f.front.prestigetotal, 250000);
        EXPECT_NE(t.f.app.lastError().find("testerprestige.dat"), std::string::npos) << t.f.app.lastError();
        EXPECT_NE(t.f.Draw.message().find("No prestige file"), std::string::npos) << t.f.Draw.message();
        // Neither button may write a new file in place of the lost one.
        EXPECT_FALSE(std::filesystem::exists(t.g.root() / "data/settings/testerprestige.dat"));
        if (std::string(c.what) == "reset") {
            // Reset still does its work from memory: the ship is gone, the whole career is
            // available again, and the check value is renewed to match it.
            EXPECT_EQ(t.f.front.prestigeavailable, 250000);
            EXPECT_EQ(t.f.front.prestigecheck, app::checkvalue(250000));
            EXPECT_EQ(t.f.front.shipsplaced, 0);
        } else {
            EXPECT_EQ(t.f.front.infolines[6], "Prestige : 250000");
        }
    }
}

} // namespace
