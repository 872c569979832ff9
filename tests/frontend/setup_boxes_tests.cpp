// Every fixed button of the set-up screen: highlight and action at points
// inside, on each edge of and outside its boxes (all boxes are strict).
#include "setup_fixture.h"

#include "frontend/browser.h"
#include "frontend/scenarios.h"
#include "frontend/settings_stats.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using hxtest::SetupGame;

// Points on an edge count as outside: {1, 128, 374, 392} contains x from 2 to 127 and y from 375
// to 391. The fields take both x values first, then both y values, not two corners.
struct Box {
    int x1, x2, y1, y2;
    bool contains(int x, int y) const { return x1 < x && x < x2 && y1 < y && y < y2; }
};

struct Button {
    // Besides labelling the trace, the name selects special cases in the test: "start" skips the
    // click half and "reset" expects its own sound. Renaming a button means changing those
    // comparisons too.
    const char* name;
    int plainitem, highitem; // ImageListPomObr items
    // The highlight is read two pixels right of and one below this corner. The corner also decides
    // the expected sound, so moving a button can change which sound the test asks for.
    int px, py;              // picture corner
    // Kept apart because some buttons highlight and act over different widths. At x 514 "previous"
    // still highlights but a click does nothing; at x 735 "next" acts without a highlight.
    Box high, click;
    // Prepares the game (before the tick) and tells afterwards whether the
    // button acted.
    std::function<void(SetupGame&)> prepare;
    // Must be false after prepare alone, because every probe outside the click box expects false.
    std::function<bool(SetupGame&)> acted;
};

// Two own ships and one enemy placed, so the tool is not forced back to add.
void withships(SetupGame& t) {
    t.place(3, 1);
    t.place(5, 1);
    t.place(7, 2);
    t.f.front.maptool = 1;
    // Empties the sound log, so that what the test reads later comes from its own tick and not
    // from placing the ships.
    t.sounds();
}

void withscenarios(SetupGame& t) {
    for (const char* n : {"a1", "b1", "c1"})
        t.write(std::string("data/scenarios/") + n + ".dat",
                SetupGame::lines({"0", "0", "0", "0", "0", "0", "0", "#"}));
    frontend::listscenarios(t.f);
    // The middle of the three scenarios leaves room on both sides: "previous" must give 1 and
    // "next" must give 3.
    t.f.front.scenarioindex = 2;
}

std::vector<Button> buttons() {
    // The number is captured by value because the returned function is called long after this call
    // has ended. A tool button counts as having acted when its number is the current tool, which
    // is why "add" prepares tool 3 first: with tool 1 its check would hold without a click.
    auto tool = [](int n) { return [n](SetupGame& t) { return t.f.front.maptool == n; }; };
    return {
        {"add",
         17,
         18,
         1,
         374,
         {1, 128, 374, 392},
         {1, 128, 374, 392},
         [](SetupGame& t) { withships(t), t.f.front.maptool = 3; },
         tool(1)},
        {"target", 19, 20, 1, 394, {1, 128, 394, 412}, {1, 128, 394, 412}, withships, tool(2)},
        {"remove", 21, 22, 1, 414, {1, 128, 414, 432}, {1, 128, 414, 432}, withships, tool(3)},
        {"autotarget", 23, 24, 1, 434, {1, 128, 434, 452}, {1, 128, 434, 452}, withships, tool(4)},
        {"reset",
         25,
         26,
         1,
         454,
         {1, 128, 454, 472},
         {1, 128, 454, 472},
         withships,
         [](SetupGame& t) {
             // The ships placed by the preparation make the zero meaningful; the panel text shows
             // that the reset also wrote its message.
             return t.f.front.shipsplaced == 0 && t.f.front.infolines[1] == "Vložte lodě na mapu";
         }},
        {"exit",
         29,
         30,
         1,
         514,
         {1, 128, 514, 532},
         {1, 128, 514, 532},
         [](SetupGame&) {},
         [](SetupGame& t) { return t.f.front.frontendscreen == 4; }},
        {"effects",
         32,
         33,
         19,
         735,
         {19, 176, 735, 752},
         {19, 176, 735, 752},
         [](SetupGame&) {},
         [](SetupGame& t) { return t.f.front.effectslevel == 3; }},
        {"sounds",
         34,
         35,
         204,
         735,
         {204, 362, 735, 752},
         {204, 362, 735, 752},
         [](SetupGame&) {},
         [](SetupGame& t) { return t.f.front.soundlevel == 2; }},
        {"previous",
         36,
         37,
         390,
         735,
         {390, 515, 735, 752},
         {390, 514, 735, 752},
         withscenarios,
         [](SetupGame& t) { return t.f.front.scenarioindex == 1; }},
        {"next",
         38,
         39,
         600,
         735,
         {600, 716, 735, 752},
         {600, 736, 735, 752},
         withscenarios,
         [](SetupGame& t) { return t.f.front.scenarioindex == 3; }},
        {"save",
         40,
         41,
         747,
         735,
         {747, 872, 735, 752},
         {747, 873, 735, 752},
         [](SetupGame& t) { withships(t), t.f.Edit1.text = "saved"; },
         [](SetupGame& t) { return std::filesystem::exists(t.g.root() / "data/scenarios/saved.dat"); }},
        {"statistics",
         42,
         43,
         747,
         705,
         {747, 872, 705, 722},
         {747, 872, 705, 722},
         [](SetupGame&) {},
         [](SetupGame& t) { return t.f.front.infolines[7] == frontend::kStatsPageMarker; }},
        // Start's action needs a battle; its box is tested with its highlight
        // here and its hand-over in the start tests.
        {"start",
         27,
         28,
         1,
         494,
         {1, 128, 494, 512},
         {1, 128, 494, 512},
         [](SetupGame&) {},
         [](SetupGame&) { return false; }},
    };
}

// Inside, each edge and just outside of a box, at the middle of the other axis.
std::vector<std::pair<int, int>> probes(const Box& b) {
    // For {1, 128, 374, 392} the middle is 64, 383. The probes then take x at 0, 1, 2, 127, 128
    // and 129 on the middle row, and y at 373, 374, 392 and 393 on the middle column. A box needs
    // a width and height of at least 2 for its middle to lie strictly inside.
    const int mx = (b.x1 + b.x2) / 2, my = (b.y1 + b.y2) / 2;
    return {{mx, my},       {b.x1, my},     {b.x2, my},     {mx, b.y1},     {mx, b.y2},    {b.x1 + 1, my},
            {b.x2 - 1, my}, {b.x1 - 1, my}, {b.x2 + 1, my}, {mx, b.y1 - 1}, {mx, b.y2 + 1}};
}

TEST(SetupButtons, HighlightAndClickOnlyStrictlyInsideTheirBoxes) {
    for (const auto& b : buttons()) {
        // Most buttons have equal boxes, so the set drops the repeated probes. Where the boxes
        // differ, each point is still tested against both.
        std::set<std::pair<int, int>> points;
        for (auto p : probes(b.high)) points.insert(p);
        for (auto p : probes(b.click)) points.insert(p);
        for (auto [x, y] : points) {
            SCOPED_TRACE(std::string(b.name) + " at " + std::to_string(x) + "," + std::to_string(y));
            {
                // Hovering and clicking get separate games, so nothing the hover tick changed can
                // carry over into the click.
                SetupGame t;
                b.prepare(t);
                t.hover(x, y);
                const bool high =
                    t.pixel(b.px + 2, b.py + 1) == hxtest::standin(hxtest::kPomObrBase, b.highitem);
                // The add tool is the current tool unless prepared otherwise,
                // and its highlight then shows anyway.
                const bool forced = b.highitem == 18 && t.f.front.maptool == 1;
                EXPECT_EQ(high, b.high.contains(x, y) || forced);
                // Hovering must be silent; the preparation has already emptied the log where it
                // made sounds.
                EXPECT_TRUE(t.sounds().empty());
            }
            // The acted function of "start" returns false whatever happens, so a probe inside its
            // box could not pass the comparison below.
            if (std::string(b.name) == "start") continue;
            SetupGame t;
            b.prepare(t);
            t.click(x, y);
            // Comparing the two truth values checks both directions: a click inside must act, and
            // one on an edge or outside must not.
            EXPECT_EQ(b.acted(t), b.click.contains(x, y));
            if (b.click.contains(x, y)) {
                const auto played = t.sounds();
                // Stops the test here if nothing was played, since front() on an empty vector is
                // undefined.
                ASSERT_FALSE(played.empty());
                // "reset" has to be asked for first: with px 1 and py 454 it would otherwise fall
                // under "beep" like the four tool buttons. "exit" at py 514 and the buttons with
                // another px give "confirm".
                const std::string expected = std::string(b.name) == "reset" ? "back"
                                             : b.py < 460 && b.px == 1      ? "beep"
                                                                            : "confirm";
                EXPECT_EQ(played.front(), expected);
            }
        }
    }
}

TEST(SetupButtons, HeldEscapeHighlightsExitAndLeavesForTheCredits) {
    SetupGame t;
    t.g.backend().setKey(plat::PhysKey::Escape, true);
    // The mouse is far from the exit box and no click is set, so the highlight and the change of
    // screen can only come from the key.
    t.hover(600, 150);
    EXPECT_EQ(t.pixel(3, 515), hxtest::standin(hxtest::kPomObrBase, 30));
    EXPECT_EQ(t.f.front.frontendscreen, 4);
    EXPECT_EQ(t.sounds(), std::vector<std::string>{"confirm"});
}

TEST(SetupButtons, LatchesAreClearedAtTheEndOfTheTickAndKeptWhenItCannotDraw) {
    SetupGame t;
    t.f.front.wheeldelta = 120;
    t.f.front.rightclick = 1;
    // The click below sets the left latch and runs a tick that cannot draw, so both mouse latches
    // must still be set afterwards.
    t.g.backend().setCanDraw(false);
    t.click(600, 150);
    EXPECT_EQ(t.f.front.leftclick, 1);
    EXPECT_EQ(t.f.front.rightclick, 1);
    EXPECT_TRUE(t.f.Edit1.visible);
    t.g.backend().setCanDraw(true);
    // A bare tick, because click() would set the left latch again. This one can draw and must
    // clear what the earlier tick left.
    t.tick();
    EXPECT_EQ(t.f.front.leftclick, 0);
    EXPECT_EQ(t.f.front.rightclick, 0);
    EXPECT_EQ(t.f.front.wheeldelta, 0);
}

} // namespace

namespace {

// The screen's other mouse areas: emblems, strip arrows, thumbnails, the text
// panel's scroll areas. Each acts only strictly inside its box.
struct Area {
    const char* name;
    Box box;
    // Puts the game in a state where acted is still false, so that only the click can make it
    // true.
    std::function<void(SetupGame&)> prepare;
    std::function<bool(SetupGame&)> acted;
};

void groupTexts(SetupGame& t) {
    // All six get a text because the emblem boxes adjoin: x 356, just outside emblem 1, is already
    // inside emblem 2, and that click selects a group as well.
    for (const char* g : {"ostari", "vashren", "tesseri", "qadari", "nullix", "hegemar"})
        t.write(std::string("data/menu/") + g + "/" + g + ".txt", "#\r\n");
}

void longPanel(SetupGame& t) {
    // Scrolled to 9 of 40 lines there is room both ways, and one click moves three lines: up to 6
    // or down to 12.
    t.f.front.infolinecount = 40;
    t.f.front.infoscroll = 9;
}

std::vector<Area> areas() {
    std::vector<Area> a = {
        {"emblem 1",
         {253, 355, 5, 107},
         groupTexts,
         [](SetupGame& t) { return t.f.front.selectedfaction == 1; }},
        {"emblem 6",
         {763, 865, 5, 107},
         groupTexts,
         [](SetupGame& t) { return t.f.front.selectedfaction == 6; }},
        {"right arrow",
         {947, 967, 200, 250},
         [](SetupGame&) {},
         [](SetupGame& t) { return t.f.front.stripscroll == 7; }},
        {"left arrow",
         {152, 172, 200, 250},
         [](SetupGame& t) { t.f.front.stripscroll = 7; },
         [](SetupGame& t) { return t.f.front.stripscroll == 0; }},
        {"thumbnail 1",
         {287, 357, 200, 270},
         [](SetupGame& t) { t.write("data/game/ostari/envoy.txt", "#\r\n"); },
         [](SetupGame& t) { return t.f.front.selectedshiptype == 1; }},
        {"scroll up",
         {600, 2000, 330, 500},
         longPanel,
         [](SetupGame& t) { return t.f.front.infoscroll == 6; }},
        {"scroll down",
         {600, 2000, 500, 630},
         longPanel,
         [](SetupGame& t) { return t.f.front.infoscroll == 12; }},
    };
    return a;
}

TEST(SetupAreas, ClicksActOnlyStrictlyInsideTheirBoxes) {
    for (const auto& area : areas()) {
        auto points = probes(area.box);
        // The scroll areas reach the screen's right edge: no right edge to probe.
        std::erase_if(points, [](auto p) { return p.first >= 1024; });
        for (auto [x, y] : points) {
            SCOPED_TRACE(std::string(area.name) + " at " + std::to_string(x) + "," + std::to_string(y));
            // A new game for each point, since a click that acted would leave its result behind
            // for the next probe.
            SetupGame t;
            area.prepare(t);
            t.click(x, y);
            EXPECT_EQ(area.acted(t), area.box.contains(x, y));
        }
    }
}

} // namespace
