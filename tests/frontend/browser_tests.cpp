// The group and ship browser: emblems, the ship strip with its arrows and
// price marks, ship texts, and the text panel's scrolling.
#include "setup_fixture.h"

#include "app/ship_type_table.h"
#include "frontend/browser.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using hxtest::SetupGame;
using hxtest::standin;
using S = std::vector<std::string>;
using V = std::vector<int>;

S numbered(int n, const std::string& stem = "line ") {
    S l;
    for (int i = 1; i <= n; ++i) l.push_back(stem + std::to_string(i));
    return l;
}

// A group's text lives in a folder and a file of the same name. It must be written before the
// emblem is clicked, because that click reads it and throws when it is missing.
void writeGroupText(SetupGame& t, const std::string& folder, S lines) {
    t.write("data/menu/" + folder + "/" + folder + ".txt", SetupGame::lines(lines));
}
// Emblems stand 102 pixels apart, so index 7 is hit at x 916.
void clickEmblem(SetupGame& t, int i) {
    t.click(202 + 102 * i, 56);
}
void scrollDown(SetupGame& t) {
    t.click(700, 550);
}
void scrollUp(SetupGame& t) {
    t.click(700, 400);
}
// The delta is put straight into the front-end state, and the hover then runs the tick that uses
// it, with the pointer over the text panel.
void wheel(SetupGame& t, int delta) {
    t.f.front.wheeldelta = delta;
    t.hover(700, 450);
}

// The closing "#" counts as a line, hence 26 for 25 lines of text. Each click moves three lines
// and the scroll stays at 9 however often the arrow is clicked.
TEST(TextPanel, GroupTextOf25LinesScrollsDownToLine9) {
    SetupGame t;
    S text = numbered(25);
    text.push_back("#");
    writeGroupText(t, "ostari", text);
    clickEmblem(t, 0);
    EXPECT_EQ(t.f.front.infolinecount, 26);
    V seen = {t.f.front.infoscroll};
    for (int i = 0; i < 5; ++i) scrollDown(t), seen.push_back(t.f.front.infoscroll);
    EXPECT_EQ(seen, (V{0, 3, 6, 9, 9, 9}));
    scrollUp(t);
    EXPECT_EQ(t.f.front.infoscroll, 6);
}

// Without a "#" the reader stops when the panel is full. The last line kept is index 59, and the
// count of 60 is one past it, so code that loops up to the count must not write infolines[60].
TEST(TextPanel, TextWithoutEndLineFillsAll59Lines) {
    SetupGame t;
    writeGroupText(t, "vashren", numbered(70));
    clickEmblem(t, 1);
    EXPECT_EQ(t.f.front.infolinecount, 60);
    EXPECT_EQ(t.f.front.infolines[59], "line 59");
    for (int i = 0; i < 20; ++i) scrollDown(t);
    EXPECT_EQ(t.f.front.infoscroll, 39);
    // Writers that empty "the counted lines" stop at the panel's last line.
    t.click(202 + 102 * 7, 56); // the special group, refused
    EXPECT_EQ(t.f.front.infolines[1], frontend::kSpecialShipsClosed);
    EXPECT_EQ(t.f.front.infolines[59], "");
    EXPECT_EQ(t.f.front.infolinecount, 60);
}

TEST(TextPanel, WheelMovesThreeLinesANotchAndSnapsNearTheTop) {
    struct Case {
        int count, scroll, delta, expected;
    };
    for (const Case& c :
         {Case{26, 9, 120, 6}, Case{26, 0, -120, 3}, Case{26, 0, -360, 7}, Case{26, 3, 40, 0},
          Case{26, 4, 80, 0}, Case{60, 36, -240, 38}, Case{19, 0, -120, 0}, Case{26, 6, 0, 6}}) {
        SetupGame t;
        t.f.front.infolinecount = c.count;
        t.f.front.infoscroll = c.scroll;
        wheel(t, c.delta);
        EXPECT_EQ(t.f.front.infoscroll, c.expected) << c.count << " " << c.scroll << " " << c.delta;
    }
}

TEST(TextPanel, RefusalTextsShowRed) {
    SetupGame t;
    t.f.front.infolines[1] = frontend::kNoMoreStations;
    t.f.front.infolinecount = 1;
    t.hover(5, 5);
    bool red = false;
    // The search covers the start of the first text line, since the exact pixels of the letters
    // depend on the font. Colours are given as blue, green, red, so 0x0000FF is red.
    for (int x = 610; x < 700 && !red; ++x)
        for (int y = 345; y < 360 && !red; ++y) red = t.pixel(x, y) == plat::ToRgb565(0x0000FF);
    EXPECT_TRUE(red);
}

// The strip shows eight thumbnails, 95 pixels apart from x 192. Ten types therefore scroll by at
// most 10 - 8 = 2, and each arrow appears only while there is something left on its side.
TEST(ShipStrip, ArrowsScrollTheLongerGroups) {
    SetupGame t;
    writeGroupText(t, "vashren", {"#"});
    clickEmblem(t, 1); // types 41-50
    EXPECT_EQ(t.f.front.selectedshiptype, 41);
    const uint16_t right = standin(hxtest::kPomObrBase, 1), left = standin(hxtest::kPomObrBase, 0);
    EXPECT_EQ(t.pixel(950, 210), right);
    EXPECT_NE(t.pixel(155, 210), left);
    t.click(955, 210);
    EXPECT_EQ(t.f.front.stripscroll, 2);
    t.tick(); // the arrows drawn before the click acted
    // With a scroll of 2 the first place shows type 41 + 2 = 43 and the eighth shows 50, the last
    // of the group.
    EXPECT_EQ(t.pixel(192 + 2, 202), standin(hxtest::kPreviewBase, 43));
    EXPECT_EQ(t.pixel(192 + 95 * 7 + 2, 202), standin(hxtest::kPreviewBase, 50));
    EXPECT_NE(t.pixel(950, 210), right);
    EXPECT_EQ(t.pixel(155, 210), left);
    // Emblem 0 steps by 7 up to its limit 14.
    writeGroupText(t, "ostari", {"#"});
    clickEmblem(t, 0);
    // The first click gives 7 and not 2 + 7 = 9, so choosing another emblem has put the strip back
    // to its start. The third click stays at the limit.
    V seen;
    for (int i = 0; i < 3; ++i) t.click(955, 210), seen.push_back(t.f.front.stripscroll);
    EXPECT_EQ(seen, (V{7, 14, 14}));
    EXPECT_EQ(t.pixel(192 + 2, 202), standin(hxtest::kPreviewBase, 14));
    t.click(160, 210);
    EXPECT_EQ(t.f.front.stripscroll, 7);
}

// A group that fits is centred instead of starting at x 192. The gaps alternate between 94 and 96
// pixels, so the positions are listed one by one and not worked out from a single step.
TEST(ShipStrip, ThumbnailPositionsForSmallGroups) {
    SetupGame t;
    writeGroupText(t, "nullix", {"#"});
    clickEmblem(t, 4); // seven types, no arrows
    const V xs = {240, 334, 430, 524, 620, 714, 810};
    for (int j = 0; j < 7; ++j) {
        EXPECT_EQ(frontend::thumbnailx(t.f, 6, j), xs[static_cast<size_t>(j)]);
        EXPECT_EQ(t.pixel(xs[static_cast<size_t>(j)] + 1, 230), standin(hxtest::kPreviewBase, 22 + j));
    }
    // The arrow positions are still defined for a group without arrows; only the drawing is left
    // out, as the last check shows.
    EXPECT_EQ(frontend::arrowx(t.f, 0), 152);
    EXPECT_EQ(frontend::arrowx(t.f, 1), 947);
    EXPECT_NE(t.pixel(950, 210), standin(hxtest::kPomObrBase, 1));
}

// The mark needs a price strictly above the budget: type 2 costs exactly 1020 and stays unmarked,
// while type 3 at 1030 gets the dot.
TEST(ShipStrip, RedDotMarksTypesPricedAboveTheBudget) {
    SetupGame t(1020); // types 0, 1, 2 cost 1000, 1010, 1020
    t.hover(5, 5);
    const uint16_t red = plat::ToRgb565(0x0000FF);
    for (int j = 0; j < 8; ++j) {
        const int x = 192 + 95 * j;
        EXPECT_EQ(t.pixel(x + 62, 252) == red, j > 2) << "type " << j;
    }
}

TEST(ShipStrip, ClickedShipShowsItsTextWithThePrice) {
    struct Case {
        S file;
        S panel;
        int count;
    };
    for (const Case& c :
         {Case{{"Lyrix", "Scout", "Fast", "#"}, {"Lyrix", "Scout", "Prestige cost : 1000", "Fast", "#"}, 5},
          Case{{"Lyrix", "#", "unseen"}, {"Lyrix", "#", "Prestige cost : 1000", "unseen", ""}, 2}}) {
        SetupGame t;
        t.write("data/game/" + app::shipTypePath(0) + ".txt", SetupGame::lines(c.file));
        // Starting from the removal tool shows that picking a ship switches back to tool 1, which
        // places ships.
        t.f.front.maptool = 3;
        t.click(192 + 30, 230);
        EXPECT_EQ(t.f.front.selectedshiptype, 0);
        EXPECT_EQ(t.f.front.maptool, 1);
        for (size_t i = 0; i < c.panel.size(); ++i)
            EXPECT_EQ(t.f.front.infolines[static_cast<int>(i) + 1], c.panel[i]);
        EXPECT_EQ(t.f.front.infolinecount, c.count);
        EXPECT_EQ(t.sounds(), S{"beep"});
    }
}

TEST(Emblems, SpecialShipsNeedACareerAbove500000) {
    for (int career : {500000, 500001}) {
        SetupGame t(career);
        // An old text is left in the panel to tell the two outcomes apart: a refusal empties it,
        // while opening the special group, which loads no text, leaves it standing.
        t.f.front.infolinecount = 3;
        t.f.front.infolines[3] = "old";
        t.click(202 + 102 * 7, 56);
        if (career == 500000) {
            EXPECT_EQ(t.f.front.selectedfaction, 0);
            EXPECT_EQ(t.f.front.infolines[1], frontend::kSpecialShipsClosed);
            EXPECT_EQ(t.f.front.infolines[3], "");
            EXPECT_EQ(t.f.front.infolinecount, 3);
            EXPECT_EQ(t.sounds(), S{"notavailable"});
        } else {
            EXPECT_EQ(t.f.front.selectedfaction, 7);
            EXPECT_EQ(t.f.front.selectedshiptype, 65);
            EXPECT_EQ(t.f.front.infolines[3], "old"); // no group text
            EXPECT_EQ(t.sounds(), S{"beep"});
        }
    }
}

// The alpha falls by 10 a tick, from 255 to 255 - 16 * 10 = 95, and stays there. The loop records
// before it ticks, so alpha[0] is the value right after the click's own tick.
TEST(Emblems, DeselectedEmblemFadesTo95In16Ticks) {
    SetupGame t;
    t.hover(5, 5);
    EXPECT_EQ(t.f.front.emblemalpha[0], 255);
    writeGroupText(t, "tesseri", {"#"});
    clickEmblem(t, 2);
    V alpha;
    // Emblem 0 was drawn before the click on emblem 2 deselected it.
    for (int i = 0; i < 18; ++i) alpha.push_back(t.f.front.emblemalpha[0]), t.tick();
    EXPECT_EQ(alpha[0], 255);
    EXPECT_EQ(alpha[1], 245);
    EXPECT_EQ(alpha[15], 105);
    EXPECT_EQ(alpha[16], 95);
    EXPECT_EQ(alpha[17], 95);
    EXPECT_EQ(t.f.front.emblemalpha[2], 255);
}

// The text is read before the selection changes, so a failed read leaves the old group selected.
// No text is written for emblem 3 here, which makes the click throw.
TEST(Emblems, MissingGroupTextStopsTheTickBeforeTheSelection) {
    SetupGame t;
    EXPECT_THROW(clickEmblem(t, 3), plat::GameError);
    EXPECT_EQ(t.f.front.selectedfaction, 0);
    EXPECT_EQ(t.f.front.leftclick, 1); // the latch survives a failed tick
}

} // namespace

namespace {

// Valid UTF-8 passes through unchanged; other text is taken as Windows-1250, where 0xE1 is á and
// 0x9E is ž.
TEST(TextPanel, OldCodePageTextsShowAsTheirLetters) {
    EXPECT_EQ(frontend::panelline("Bitva u Vegy"), "Bitva u Vegy");
    EXPECT_EQ(frontend::panelline("Málo prestiže"), "Málo prestiže"); // already UTF-8
    // The literal is split because a hex escape takes in every hex digit after it: "\x9Ee" would
    // be read as one number, 0x9EE.
    EXPECT_EQ(frontend::panelline("M\xE1lo presti\x9E"
                                  "e"),
              "Málo prestiže");
    EXPECT_EQ(frontend::panelline("\xC8"
                                  "esk\xE9"),
              "České");
}

// The scroll bar's rows at x 978, worked out from its length and place over
// the track y 383..585: the window of 19 lines over the counted lines, the
// bar running to the track's foot while the end is in view. A scroll past the
// count (a shorter text written over a scrolled one) keeps the bar's last
// three rows, as at a scroll equal to the count.
TEST(TextPanel, ScrollBarStaysInsideItsTrack) {
    struct Case {
        int count, scroll, top, bottom; // rows top..bottom - 1
    };
    for (const Case c : {Case{26, 0, 383, 529}, Case{26, 9, 452, 586}, Case{34, 15, 471, 586},
                         Case{60, 39, 513, 576}, Case{19, 0, 383, 586}, Case{1, 0, 383, 586},
                         Case{1, 15, 583, 586}, Case{20, 20, 583, 586}, Case{2, 38, 583, 586}}) {
        SetupGame t;
        t.f.front.infolinecount = c.count;
        t.f.front.infoscroll = c.scroll;
        t.hover(5, 5);
        const uint16_t bar = plat::ToRgb565(0x752080);
        int top = -1, bottom = -1;
        for (int y = 0; y < 768; ++y)
            if (t.pixel(978, y) == bar) {
                if (top < 0) top = y;
                bottom = y + 1;
            }
        EXPECT_EQ(top, c.top) << c.count << " lines scrolled by " << c.scroll;
        EXPECT_EQ(bottom, c.bottom) << c.count << " lines scrolled by " << c.scroll;
    }
}

} // namespace

// A ship file the price reader refuses must not stop the screen: the strip
// marks the ship as out of reach, a click says why, and no tick fails (a
// failing tick would skip every later step of the screen, Start and Exit too).
TEST(ShipStrip, AShipWhosePriceCannotBeReadIsMarkedAndRefused) {
    SetupGame t;
    std::vector<std::string> lines(484, "0");
    lines.push_back("-5000");
    t.write("data/game/" + app::shipTypePath(1) + ".dat", SetupGame::lines(lines));
    // Clearing the cached price to -1 makes the next tick read the file just written; an earlier
    // price for type 1 would hide it.
    t.f.battle.pricecache[1] = -1;
    t.hover(5, 5);
    // The budget of 12000 covers the usual price of type 1, so the dot here comes from the
    // unreadable file. Type 0 beside it stays unmarked.
    EXPECT_EQ(t.pixel(192 + 95 + 62, 252), plat::ToRgb565(0x0000FF));
    EXPECT_NE(t.pixel(192 + 62, 252), plat::ToRgb565(0x0000FF));
    t.click(192 + 95 + 30, 230);
    EXPECT_EQ(t.f.front.selectedshiptype, 0);
    EXPECT_EQ(t.f.front.infolines[1], frontend::kShipUnavailable);
    EXPECT_NE(t.f.front.infolines[2].find(".dat"), std::string::npos) << t.f.front.infolines[2];
    EXPECT_EQ(t.sounds(), S{"notavailable"});
    // The refused file is read once, as a good one is, not on every tick:
    // gone from the disk, the strip still tells the same reason.
    const std::string reason = t.f.front.infolines[2];
    std::filesystem::remove(t.g.root() / ("data/game/" + app::shipTypePath(1) + ".dat"));
    t.click(192 + 95 + 30, 230);
    EXPECT_EQ(t.f.front.infolines[2], reason);
}
