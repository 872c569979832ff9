// The set-up screen's texts, insignia cells, scroll bar, settings cycle and
// the statistics button's failure, checked against what the frame shows.
#include "setup_fixture.h"

#include "frontend/browser.h"
#include "frontend/ranks.h"
#include "frontend/settings_stats.h"
#include "platform/canvas.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

namespace {

using hxtest::SetupGame;
using S = std::vector<std::string>;

struct Look {
    const char* face;
    int size;
    // The lowest byte of a colour is red, as kPanelRed shows. The background goes to the brush,
    // which matters for kVersion, the one look that is not on black.
    plat::Color colour, background;
};
constexpr Look kBar{"haettenschweiler", 15, 0xFFA000, 0};
constexpr Look kPrestige{"haettenschweiler", 16, 0xFFA000, 0};
constexpr Look kSmall{"default", 1, 0xFFA000, 0};
constexpr Look kVersion{"default", 1, 0, 0xFFA851};
constexpr Look kPanel{"default", 1, 0xAA5050, 0};
constexpr Look kPanelRed{"default", 1, 0x0000FF, 0};

// Whether the frame shows exactly this text with its top-left at (x, y): the
// text alone is drawn onto a black frame and the box it covers compared pixel
// for pixel, so a wrong text, face, colour or position shows.
::testing::AssertionResult showsText(const SetupGame& t, int x, int y, const std::string& s, const Look& l) {
    // As large as the screen, so the same coordinates serve both surfaces.
    plat::Surface scratch(1024, 768);
    plat::Canvas c(&scratch);
    c.font.name = l.face;
    c.font.size = l.size;
    c.font.height = 0;
    c.font.color = l.colour;
    c.brush.color = l.background;
    c.TextOut(x, y, s);
    // Measured with the font set above, so the compared box fits this text and face. Pixels
    // outside it are not looked at.
    const int w = c.TextWidth(s), h = c.TextHeight(s);
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            if (scratch.get(xx, yy) != t.pixel(xx, yy))
                return ::testing::AssertionFailure() << "\"" << s << "\" differs at " << xx << "," << yy;
    return ::testing::AssertionSuccess();
}

// The far bounds are exclusive, and the order is both x values, then both y values. An empty range
// counts as blank.
bool blank(const SetupGame& t, int x1, int x2, int y1, int y2) {
    for (int x = x1; x < x2; ++x)
        for (int y = y1; y < y2; ++y)
            if (t.pixel(x, y) != 0) return false;
    return true;
}

TEST(SetupTexts, PrestigeLineRankTitleRatingsAndVersion) {
    struct Case {
        int career;
        const char* user;
        int titlex;
        std::string title;
    };
    // 19999 and 20000 lie on either side of a rank limit, and the title's x changes with them. The
    // last user name has a two-byte UTF-8 letter, which must be put in upper case like the rest.
    for (const Case& c : {Case{19999, "pilot", 150, "Ensign     PILOT"},
                          Case{20000, "pilot", 130, "Lieutenant Jr. Grade     PILOT"},
                          Case{4000000, "\xC3\xA9lan", 130, "Fleet Admiral     \xC3\xA9LAN"}}) {
        SCOPED_TRACE(c.career);
        SetupGame t(c.career, c.user);
        // The ship's price comes off the prestige line but not off the rank: with 20000 the line
        // shows 17000, while the title stays at the rank of 20000. The own fleet rating is the
        // same 3000.
        t.f.battle.pricecache[3] = 3000;
        t.place(3, 1);
        t.f.front.enemyfleetrating = 4321;
        // Draws a new frame with the rating just set, with the mouse away from the buttons.
        t.hover(5, 5);
        EXPECT_TRUE(showsText(t, 238, 664, "  PRESTIGE   " + std::to_string(c.career - 3000), kPrestige));
        EXPECT_TRUE(showsText(t, c.titlex, 700, c.title, kPrestige));
        EXPECT_TRUE(showsText(t, 205, 644, "Fleet rating : 3000", kSmall));
        EXPECT_TRUE(showsText(t, 428, 644, "Fleet rating : 4321", kSmall));
        EXPECT_TRUE(showsText(t, 870, 670, " Verze : 1.2.0 - 13.5.", kVersion));
    }
}

TEST(SetupTexts, SettingLabelsStandWhereTheirLevelPutsThem) {
    const S effects = {"OFF", "MIN", "MED", "MAX"};
    const int effectsx[] = {145, 144, 143, 141};
    const S sounds = {"OFF", "25%", "50%", "75%", "100%"};
    for (int level = 0; level <= 4; ++level) {
        SCOPED_TRACE(level);
        SetupGame t;
        t.f.front.soundlevel = static_cast<uint8_t>(level);
        // There are four effects levels but five sound levels, so the last round pairs sound level
        // 4 with effects level 0 again.
        t.f.front.effectslevel = static_cast<uint8_t>(level % 4);
        t.hover(5, 5);
        EXPECT_TRUE(showsText(t, 329, 732, sounds[static_cast<size_t>(level)], kBar));
        EXPECT_TRUE(showsText(t, effectsx[level % 4], 732, effects[static_cast<size_t>(level % 4)], kBar));
    }
}

TEST(SetupTexts, PanelLinesStandFifteenPixelsApartAndEndLinesAreNotDrawn) {
    SetupGame t;
    auto& s = t.f.front;
    for (int i = 1; i <= 59; ++i) s.infolines[i] = "line " + std::to_string(i);
    s.infolines[5] = "#";
    s.infolinecount = 5;
    s.infoscroll = 3;
    t.hover(5, 5);
    // Lines beyond the count are drawn too; the window shows lines 4..22.
    EXPECT_TRUE(showsText(t, 610, 345, "line 4", kPanel));
    EXPECT_TRUE(blank(t, 610, 700, 360, 375));
    EXPECT_TRUE(showsText(t, 610, 375, "line 6", kPanel));
    EXPECT_TRUE(showsText(t, 610, 615, "line 22", kPanel));
    // A refusal in line 1 turns the whole panel red.
    s.infoscroll = 0;
    s.infolines[1] = frontend::kTooLittleForShip;
    t.hover(5, 5);
    EXPECT_TRUE(showsText(t, 610, 345, frontend::kTooLittleForShip, kPanelRed));
    EXPECT_TRUE(showsText(t, 610, 360, "line 2", kPanelRed));
}

TEST(SetupTexts, ScrollBarLengthAndPlace) {
    struct Case {
        int count, scroll, top, bottom; // bottom exclusive; top 0: no bar
    };
    // Converted because pixel() returns RGB565 values.
    const uint16_t bar = plat::ToRgb565(0x752080);
    // More lines make a shorter bar: 146 pixels for 26 lines, 63 for 60, and the full 383 to 586
    // for 4. With 26 lines scrolled by 9 the bar starts at 452, and 146 more pixels would pass
    // 586, so it ends there.
    for (const Case& c : {Case{26, 0, 383, 529}, Case{26, 9, 452, 586}, Case{34, 3, 401, 513},
                          Case{60, 0, 383, 446}, Case{4, 0, 383, 586}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.count) + " " + std::to_string(c.scroll));
        SetupGame t;
        t.f.front.infolinecount = c.count;
        t.f.front.infoscroll = c.scroll;
        t.hover(5, 5);
        if (c.top == 0) {
            // Without lines the whole height a bar could take must be free of its colour.
            for (int y = 383; y < 586; ++y) EXPECT_NE(t.pixel(979, y), bar) << y;
            continue;
        }
        // The probes sit on both sides of each limit: the rows just above and below the bar must
        // differ, and its last column is 983.
        EXPECT_NE(t.pixel(979, c.top - 1), bar);
        EXPECT_EQ(t.pixel(979, c.top), bar);
        EXPECT_EQ(t.pixel(973, c.top), bar);
        EXPECT_EQ(t.pixel(983, c.bottom - 1), bar);
        EXPECT_NE(t.pixel(984, c.bottom - 1), bar);
        EXPECT_NE(t.pixel(979, c.bottom), bar);
    }
}

// The insignia strips with one colour per cell, so a pixel tells the cell.
void patternedInsignia(SetupGame& t) {
    for (int item : {42, 43}) {
        // A reference, so the fill changes the picture in the list that the screen draws from.
        auto& it = t.f.ImageListPanel[item];
        // Must match the heights the fixture gives the strips: six cells of 26 rows and five of
        // 35.
        const int cells = item == 42 ? 6 : 5;
        for (int p = 0; p < cells; ++p)
            it.picture.fillRect({0, p * it.patternHeight, 30, (p + 1) * it.patternHeight},
                                static_cast<uint16_t>(0x5000 + 0x100 * item + p));
    }
}

TEST(SetupTexts, InsigniaCellAndStatisticsLineOfEveryRank) {
    struct Case {
        int career, item, pattern;
        const char* name;
        int spaces;
        bool trailing;
    };
    // The careers from 20000 up are the lowest of their rank, so a limit moved upwards shows here.
    // Rank seven starts the second strip, where the cells count from 0 again. The spaces are part
    // of the expected line and follow no simple rule from the name's length.
    for (const Case& c :
         {Case{-1, 42, 0, "Ensign", 56, false}, Case{20000, 42, 1, "Lieutenant Jr. Grade", 46, false},
          Case{30000, 42, 2, "Lieutenant", 53, false}, Case{50000, 42, 3, "Lieutenant Commander", 44, false},
          Case{80000, 42, 4, "Commander", 52, false}, Case{130000, 42, 5, "Captain", 55, false},
          Case{210000, 43, 0, "Commodore", 52, true}, Case{500000, 43, 1, "Rear Admiral", 51, false},
          Case{1000000, 43, 2, "Vice Admiral", 51, false}, Case{2000000, 43, 3, "Admiral", 54, true},
          Case{4000000, 43, 4, "Fleet Admiral", 51, false}}) {
        SCOPED_TRACE(c.career);
        SetupGame t(c.career);
        patternedInsignia(t);
        const auto cell = static_cast<uint16_t>(0x5000 + 0x100 * c.item + c.pattern);
        // The taller cells of item 43 start three pixels higher.
        const int top = c.item == 42 ? 701 : 698;
        t.hover(5, 5);
        EXPECT_EQ(t.pixel(20, top), cell);
        // The pixel above must differ, which fixes the top of the cell and not just its colour.
        EXPECT_NE(t.pixel(20, top - 1), cell);
        t.click(800, 710); // the statistics page
        // The click's tick wrote the page; this one draws a frame from it.
        t.hover(5, 5);
        EXPECT_EQ(t.pixel(744, 347), cell);
        EXPECT_NE(t.pixel(744, 346), cell);
        const std::string line =
            std::string(static_cast<size_t>(c.spaces), ' ') + c.name + (c.trailing ? "  " : "");
        EXPECT_EQ(t.f.front.infolines[4], line);
        t.hover(5, 5);
        EXPECT_TRUE(showsText(t, 610, 390, line, kPanel));
    }
}

TEST(SetupSettings, SoundLevelCyclesThroughAllFiveWithItsAttenuation) {
    SetupGame t;
    // Starts at 0 instead of the fixture's 1, so the first click must switch the sound on.
    t.f.front.soundlevel = 0;
    struct Step {
        int level, soundon, attenuation;
    };
    // Level 0 keeps the attenuation of the level before it.
    for (const Step& s : {Step{1, 1, 2000}, Step{2, 1, 1500}, Step{3, 1, 1000}, Step{4, 1, 500},
                          Step{0, 0, 500}, Step{1, 1, 2000}}) {
        t.click(300, 740);
        EXPECT_EQ(t.f.front.soundlevel, s.level);
        // The click itself saves the settings: the new sound level, then the untouched effects
        // level 2.
        EXPECT_EQ(t.read("data/settings/testersettings.dat"),
                  SetupGame::lines({std::to_string(s.level), "2"}));
        t.hover(5, 5);
        EXPECT_EQ(t.f.battle.soundon, s.soundon);
        EXPECT_EQ(t.f.battle.soundattenuation, s.attenuation);
    }
}

TEST(SetupStatistics, MalformedStatsFileStopsAfterTheSoundWithThePageUnwritten) {
    SetupGame t;
    t.f.front.infolines[1] = "kept";
    t.f.front.infolinecount = 1;
    // The third line is not a number, so reading the file fails after the button's sound has been
    // played.
    t.write("data/settings/testerstats.dat", SetupGame::lines({"1", "2", "x3"}));
    EXPECT_THROW(t.click(800, 710), plat::GameError);
    EXPECT_EQ(t.sounds(), S{"confirm"});
    // The old panel must survive whole: its text, its line count and no page marker.
    EXPECT_EQ(t.f.front.infolines[1], "kept");
    EXPECT_NE(t.f.front.infolines[7], frontend::kStatsPageMarker);
    EXPECT_EQ(t.f.front.infolinecount, 1);
}

TEST(SetupStatistics, AClickWhoseActionFailedIsNotActedOnAgain) {
    SetupGame t;
    t.write("data/settings/testerstats.dat", SetupGame::lines({"1", "2", "x3"}));
    t.f.front.frontendscreen = 3;
    t.f.front.mousex = 800, t.f.front.mousey = 710;
    t.f.front.leftclick = 1;
    // Goes through the form's timer handler, not the fixture's tick, because the handler is what
    // must clear the latch while the error passes through it.
    EXPECT_THROW(t.f.menutimerTimer(), plat::GameError);
    EXPECT_EQ(t.f.front.leftclick, 0);
    EXPECT_EQ(t.sounds(), S{"confirm"});
    // With the latch still set, this call would read the broken file and throw again.
    t.f.menutimerTimer(); // the next tick plays and reports nothing more
    EXPECT_TRUE(t.sounds().empty());
}

TEST(SetupEmblems, SelectingAGroupResetsStripAndToolAndOnlyRaceGroupsWriteThePanel) {
    struct Case {
        int emblem, firsttype;
        bool text;
    };
    for (const Case& c :
         {Case{0, 0, true}, Case{3, 29, true}, Case{5, 38, true}, Case{6, 51, false}, Case{7, 65, false}}) {
        SCOPED_TRACE(c.emblem);
        SetupGame t(600000);
        const char* folder = frontend::factionshiprange[static_cast<size_t>(c.emblem)].folder;
        // Written for the groups without a panel text too, so an unchanged panel shows that the
        // file was ignored, not that it was absent.
        t.write(std::string("data/menu/") + folder + "/" + folder + ".txt", SetupGame::lines({"group", "#"}));
        // Ships on both sides keep the tool from falling back to add by itself, so the reset of
        // tool 3 below comes from the emblem.
        t.place(3, 1);
        t.place(5, 2);
        t.f.front.infolines[1] = "kept";
        t.f.front.infolinecount = 1;
        t.f.front.stripscroll = 7;
        t.f.front.maptool = 3;
        t.sounds();
        // The middle of the emblem, which are 102 pixels apart: emblem 3 is clicked at x 508.
        t.click(202 + 102 * c.emblem, 56);
        const auto& s = t.f.front;
        EXPECT_EQ(s.selectedfaction, c.emblem);
        EXPECT_EQ(s.selectedshiptype, c.firsttype);
        EXPECT_EQ(s.stripscroll, 0);
        EXPECT_EQ(s.maptool, 1);
        // Exactly one flag may be set, so the earlier selection must have been cleared.
        for (int k = 0; k <= 7; ++k) EXPECT_EQ(s.factionselected[k], k == c.emblem ? 1 : 0);
        EXPECT_EQ(s.infolines[1], c.text ? "group" : "kept");
        // The count includes the "#" end line, so a text of one line gives 2.
        EXPECT_EQ(s.infolinecount, c.text ? 2 : 1);
        EXPECT_EQ(t.sounds(), S{"beep"});
    }
}

} // namespace
