// Fleet editing on the set-up map: buying and placing, the station limit,
// targets, removal with target remapping, autotarget, reset.
#include "setup_fixture.h"

#include "app/ship_type_table.h"
#include "frontend/browser.h"
#include "frontend/fleet_edit.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using hxtest::SetupGame;
using V = std::vector<int>;

// Writes the tool number straight into the front-end state, so no tool button is clicked and no
// sound of one gets into the log. The tests below use 2 for targeting, 3 for removing and 4 for
// autotarget.
void useTool(SetupGame& t, int tool) {
    t.f.front.maptool = tool;
}
// Looks the ship's place up at the moment of the click, because a column is laid out anew when its
// ship count changes. Sides and slots count from 1: side 1 is the own fleet, side 2 the enemy.
void clickShip(SetupGame& t, int side, int slot) {
    const auto p = t.f.front.fleetpos[side][slot];
    t.click(p.x, p.y);
}

// With two own ships and three enemies, click n gives own ship i the target (i + n - 2) mod 3 + 1.
// On the third click ship 1 gets 3 and ship 2 wraps round to 1; the fourth click repeats the
// first.
TEST(FleetEdit, AutotargetRotatesThroughTheEnemyFleet) {
    SetupGame t;
    for (int i = 0; i < 2; ++i) t.place(3, 1);
    for (int i = 0; i < 3; ++i) t.place(7, 2);
    // Reading the sounds also empties the log, so the beeps of the five purchases do not count
    // among the confirms expected below.
    t.sounds();
    std::vector<V> seen;
    for (int i = 0; i < 5; ++i) {
        useTool(t, 4);
        t.click(300, 400);
        seen.push_back(t.targets());
    }
    EXPECT_EQ(seen, (std::vector<V>{{1, 2}, {2, 3}, {3, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(t.sounds(), std::vector<std::string>(5, "confirm"));
}

// With no enemy on the map there is nothing to rotate through: the own ship keeps target 0, which
// means no target, and the click makes no sound.
TEST(FleetEdit, AutotargetWithoutEnemiesIsSilent) {
    SetupGame t;
    t.place(3, 1);
    t.sounds();
    useTool(t, 4);
    t.click(300, 400);
    EXPECT_EQ(t.targets(), V{0});
    EXPECT_TRUE(t.sounds().empty());
}

TEST(FleetEdit, RemovingShipsKeepsEveryTargetOnItsEnemy) {
    // before and after list the targets by own slot. Removing an own ship moves the later ones up
    // together with their targets: {3, 1, 2, 1} without slot 2 is {3, 2, 1}. Removing enemy k
    // turns targets of k into 0 and lowers the higher ones by one: {2, 3, 1} without enemy 2 is
    // {0, 2, 1}.
    struct Case {
        int removeside, removeslot;
        V before, after;
    };
    for (const Case& c : {Case{1, 2, {3, 1, 2, 1}, {3, 2, 1}}, Case{2, 2, {2, 3, 1}, {0, 2, 1}},
                          Case{2, 3, {3, 3, 1}, {0, 0, 1}}, Case{2, 1, {1, 2, 3}, {0, 1, 2}}}) {
        SetupGame t(100000);
        for (size_t i = 0; i < c.before.size(); ++i) t.place(3, 1);
        for (int i = 0; i < 3; ++i) t.place(7, 2);
        for (size_t i = 0; i < c.before.size(); ++i)
            t.f.front.fleettargets[static_cast<int>(i) + 1] = static_cast<uint8_t>(c.before[i]);
        // Counted before the removal, so that it still names the slot which was last at that time.
        const int own = t.f.front.fleetcount[1];
        useTool(t, 3);
        clickShip(t, c.removeside, c.removeslot);
        EXPECT_EQ(t.targets(), c.after);
        // When an own ship goes, the slot freed at the end must hold 0, or the next ship bought
        // would inherit an old target. When an enemy goes, that slot is still occupied and carries
        // the last expected target.
        EXPECT_EQ(t.f.front.fleettargets[own], c.removeside == 1 ? 0 : c.after.back());
        EXPECT_EQ(t.f.front.shipsplaced, own + 3 - 1);
    }
}

// The own zone runs from x 171 to 341, the enemy's from 342 to 499, and both from y 345 to 623,
// borders included. The table probes the last point inside and the first one outside; at 341 and
// 342 the side changes with no gap between.
TEST(FleetEdit, MapZoneAndSideBoundaries) {
    struct Case {
        int x, y;
        int own, enemy;
    };
    for (const Case& c :
         {Case{341, 400, 1, 0}, Case{342, 400, 0, 1}, Case{171, 400, 1, 0}, Case{170, 400, 0, 0},
          Case{499, 400, 0, 1}, Case{500, 400, 0, 0}, Case{300, 344, 0, 0}, Case{300, 345, 1, 0},
          Case{300, 623, 1, 0}, Case{300, 624, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        SetupGame t;
        t.f.front.selectedshiptype = 3;
        t.click(c.x, c.y);
        EXPECT_EQ(t.f.front.fleetcount[1], c.own);
        EXPECT_EQ(t.f.front.fleetcount[2], c.enemy);
    }
}

// A price equal to the whole budget is still accepted: 1030 - 1030 leaves 0. The next own ship is
// refused with two lines, the reason and the price. An enemy ship is placed in spite of the empty
// budget and adds its price to the enemy rating instead.
TEST(FleetEdit, BuyingOwnShipsWithPrestigeAndEnemyShipsForFree) {
    SetupGame t(1030); // type 3 costs exactly 1030
    t.place(3, 1);
    EXPECT_EQ(t.f.front.fleetcount[1], 1);
    EXPECT_EQ(t.f.front.prestigeavailable, 0);
    EXPECT_EQ(t.f.front.ownfleetcost, 1030);
    EXPECT_EQ(t.sounds(), std::vector<std::string>{"beep"});
    t.place(3, 1);
    EXPECT_EQ(t.f.front.fleetcount[1], 1);
    EXPECT_EQ(t.f.front.infolines[1], frontend::kTooLittleForShip);
    EXPECT_EQ(t.f.front.infolines[2], "Požadovaná prestiž : 1030");
    EXPECT_EQ(t.f.front.infolinecount, 2);
    EXPECT_EQ(t.sounds(), std::vector<std::string>{"notavailable"});
    t.place(3, 2);
    EXPECT_EQ(t.f.front.fleetcount[2], 1);
    EXPECT_EQ(t.f.front.enemyfleetrating, 1030);
    EXPECT_EQ(t.f.front.shipsplaced, 2);
}

// Two limits meet here: nine ships on a side and ten on the map. The tenth own ship is refused by
// the first, so one enemy still fits; the second enemy is refused by the total although its side
// holds one ship. The budget is large enough that price plays no part.
TEST(FleetEdit, FullSidesAndFullMapTakeNoMoreShips) {
    SetupGame t(1000000);
    for (int i = 0; i < 10; ++i) t.place(3, 1);
    EXPECT_EQ(t.f.front.fleetcount[1], 9);
    t.place(3, 2);
    EXPECT_EQ(t.f.front.shipsplaced, 10);
    t.sounds();
    t.place(3, 2);
    EXPECT_EQ(t.f.front.fleetcount[2], 1);
    EXPECT_TRUE(t.sounds().empty());
}

// Types 4, 19 and 60 are stations, and both sides share the one place. The own station blocks type
// 19 on the enemy side; once it is removed, with its price refunded in full, type 60 is accepted
// there.
TEST(FleetEdit, OneStationOnTheMapOnEitherSide) {
    SetupGame t(100000);
    t.place(4, 1);
    EXPECT_EQ(t.f.front.baseonmap, 1);
    t.place(19, 2);
    EXPECT_EQ(t.f.front.fleetcount[2], 0);
    EXPECT_EQ(t.f.front.infolines[1], frontend::kNoMoreStations);
    t.place(3, 2);
    t.sounds();
    useTool(t, 3);
    clickShip(t, 1, 1);
    EXPECT_EQ(t.f.front.baseonmap, 0);
    EXPECT_EQ(t.f.front.prestigeavailable, 100000);
    t.place(60, 2);
    EXPECT_EQ(t.f.front.fleetcount[2], 2);
    EXPECT_EQ(t.f.front.baseonmap, 1);
}

TEST(FleetEdit, TargetToolSetsSourceThenEnemy) {
    SetupGame t;
    t.place(3, 1);
    t.place(3, 1);
    t.place(7, 2);
    t.place(7, 2);
    // A target given beforehand shows that choosing ship 1 as the source clears its old target at
    // once, before any enemy is clicked.
    t.f.front.fleettargets[1] = 2;
    useTool(t, 2);
    clickShip(t, 1, 1);
    EXPECT_EQ(t.f.front.targetsource, 1);
    EXPECT_EQ(t.targets(), (V{0, 0}));
    // A click on another own ship moves the pending source to it. Ship 1 gets nothing back and
    // stays without a target.
    clickShip(t, 1, 2);
    EXPECT_EQ(t.f.front.targetsource, 2);
    clickShip(t, 2, 2);
    EXPECT_EQ(t.targets(), (V{0, 2}));
    EXPECT_EQ(t.f.front.targetsource, 0);
    clickShip(t, 2, 1); // no pending source
    EXPECT_EQ(t.targets(), (V{0, 2}));
}

TEST(FleetEdit, HitBoxEdgesAreOutside) {
    SetupGame t;
    t.place(3, 1);
    t.place(7, 2);
    const auto p = t.f.front.fleetpos[1][1];
    // The coordinates below are written out for a ship at 234,484. If the layout moved, they would
    // test nothing, so the test stops here.
    ASSERT_EQ(p.x, 234);
    ASSERT_EQ(p.y, 484);
    useTool(t, 2);
    // These points lie exactly 23 pixels beside and 16 above or below the centre, and all of them
    // miss. One pixel further in on both axes, at 212,469, the click hits.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{211, 484}, {257, 484}, {234, 468}, {234, 500}}) {
        t.click(x, y);
        EXPECT_EQ(t.f.front.targetsource, 0) << x << "," << y;
    }
    t.click(212, 469);
    EXPECT_EQ(t.f.front.targetsource, 1);
}

// The refund is the smaller of the ship's price and the recorded fleet cost. The purchase leaves
// 5000 - 1030 = 3970, and the removal returns 400 and not 1030, so the budget ends at 4370 and the
// cost at 0.
TEST(FleetEdit, RemovedShipNeverRefundsMoreThanTheFleetCost) {
    SetupGame t(5000);
    t.place(3, 1);
    t.place(7, 2);
    // As a hand-made scenario could leave it: a cost below the ship's price.
    t.f.front.ownfleetcost = 400;
    useTool(t, 3);
    clickShip(t, 1, 1);
    EXPECT_EQ(t.f.front.prestigeavailable, 5000 - 1030 + 400);
    EXPECT_EQ(t.f.front.ownfleetcost, 0);
    // Removing the last enemy never leaves a negative rating.
    t.f.front.enemyfleetrating = 100;
    clickShip(t, 2, 1);
    EXPECT_EQ(t.f.front.enemyfleetrating, 0);
}

// The pending source is a slot number and does not move with its ship, unlike the targets. After
// slot 1 is removed it still says 2, now another ship; it falls to 0 when slot 2 itself is
// removed.
TEST(FleetEdit, PendingTargetSourceFollowsItsSlotAndIsDroppedWithIt) {
    SetupGame t;
    for (int i = 0; i < 3; ++i) t.place(3, 1);
    t.place(7, 2);
    useTool(t, 2);
    clickShip(t, 1, 2);
    useTool(t, 3);
    clickShip(t, 1, 1); // slot 2 now holds the former third ship
    EXPECT_EQ(t.f.front.targetsource, 2);
    clickShip(t, 1, 2);
    EXPECT_EQ(t.f.front.fleetcount[1], 1);
    EXPECT_EQ(t.f.front.targetsource, 0);
}

TEST(FleetEdit, RightClickCyclesTheTools) {
    SetupGame t;
    t.place(3, 1);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        // The position stays over one button for all four clicks, yet the tool changes from click
        // to click: a right click steps on from the current tool and does not pick the one under
        // the mouse.
        t.f.front.mousex = 5, t.f.front.mousey = 400; // over the target button
        t.rightclick();
        seen.push_back(t.f.front.maptool);
    }
    EXPECT_EQ(seen, (V{2, 3, 4, 1}));
}

TEST(FleetEdit, ResetRestoresTheCareerPrestigeAndEmptiesTheMap) {
    SetupGame t(20000);
    t.place(3, 1);
    t.place(7, 2);
    t.f.front.scenarioname = "x.dat";
    // The planted total must not survive: both figures have to return to the 20000 the career
    // began with, whatever the purchase and this value left behind.
    t.f.front.prestigetotal = 99999; // whatever a battle left in memory
    t.click(50, 460);
    EXPECT_EQ(t.f.front.prestigeavailable, 20000);
    EXPECT_EQ(t.f.front.prestigetotal, 20000);
    EXPECT_EQ(t.f.front.shipsplaced, 0);
    EXPECT_EQ(t.f.front.fleetcount[1] + t.f.front.fleetcount[2], 0);
    EXPECT_EQ(t.f.front.enemyfleetrating, 0);
    EXPECT_EQ(t.f.front.ownfleetcost, 0);
    EXPECT_EQ(t.f.front.scenarioname, "");
    EXPECT_EQ(t.f.front.infolines[1], "Vložte lodě na mapu");
    EXPECT_EQ(t.f.front.infolinecount, 1);
}

// A price line the price reader refuses: nothing is bought or placed on
// either side, and the budget, rating and loaded scenario stay as they were.
TEST(FleetEdit, ARefusedPriceLineBuysNothing) {
    // line is the line of the ship file to spoil and value its new text. An empty value means the
    // file ends just before that line; for 488 it keeps 487 lines.
    struct Case {
        int line;
        const char* value;
        const char* message;
    };
    for (const Case c :
         {Case{487, "-5000", "line 487: price value -5000 outside 0..10000000"},
          Case{489, "-0.5", "line 489: price value -0.5"}, Case{485, "1e10", "line 485: price value 1e+10"},
          Case{488, "", "ends early at line 488"}}) {
        SCOPED_TRACE(c.line);
        SetupGame t(12000);
        // Shields, hull and armour of 100 each: 600, a negative line pays out.
        std::vector<std::string> lines(484, "0");
        for (int l = 485; l <= 490; ++l) lines.push_back(l == c.line ? c.value : "100");
        if (std::string(c.value).empty()) lines.resize(static_cast<size_t>(c.line - 1));
        t.write("data/game/" + app::shipTypePath(3) + ".dat", SetupGame::lines(lines));
        // Drops the remembered price of type 3, so that it has to be read from the file just
        // written. The name and rating set next are not their defaults, so a reset would show as a
        // change.
        t.f.battle.pricecache[3] = -1;
        t.f.front.scenarioname = "kept.dat";
        t.f.front.enemyfleetrating = 777;
        const std::string career = t.read("data/settings/testerprestige.dat");
        for (int side : {1, 2}) {
            t.f.app.guarded([&] { t.place(3, side); });
            EXPECT_NE(t.f.app.lastError().find(c.message), std::string::npos) << t.f.app.lastError();
            EXPECT_NE(t.f.app.lastError().find(".dat"), std::string::npos) << t.f.app.lastError();
        }
        EXPECT_EQ(t.f.front.prestigeavailable, 12000);
        EXPECT_EQ(t.f.front.prestigetotal, 12000);
        EXPECT_EQ(t.f.front.ownfleetcost, 0);
        EXPECT_EQ(t.f.front.enemyfleetrating, 777);
        EXPECT_EQ(t.f.front.shipsplaced, 0);
        EXPECT_EQ(t.f.front.scenarioname, "kept.dat");
        EXPECT_EQ(t.read("data/settings/testerprestige.dat"), career);
    }
}

// Figures a hand-made scenario can bring to their limits stop there.
TEST(FleetEdit, BudgetCostAndRatingsStopAtTheirLimits) {
    SetupGame t(5000);
    auto& s = t.f.front;
    // Adding 1030 here would pass the largest 32-bit value, so the sum has to stop at INT32_MAX.
    // The same limit is tried below on the fleet cost and the refund, and INT32_MIN on the removal
    // of an enemy.
    s.enemyfleetrating = INT32_MAX - 10;
    t.place(3, 2); // 1030
    EXPECT_EQ(s.enemyfleetrating, INT32_MAX);
    t.place(3, 2);
    s.enemyfleetrating = INT32_MIN + 10;
    useTool(t, 3);
    clickShip(t, 2, 1); // not the only enemy: no floor at 0
    EXPECT_EQ(s.enemyfleetrating, INT32_MIN);

    s.ownfleetcost = INT32_MAX - 10;
    t.place(3, 1);
    EXPECT_EQ(s.ownfleetcost, INT32_MAX);
    EXPECT_EQ(s.prestigeavailable, 5000 - 1030);
    s.prestigeavailable = INT32_MAX - 10;
    useTool(t, 3);
    clickShip(t, 1, 1);
    EXPECT_EQ(s.prestigeavailable, INT32_MAX);
    EXPECT_EQ(s.ownfleetcost, INT32_MAX - 1030);
}

// One more ship shifts the whole column, so all positions are compared after each purchase.
// Neighbours stand 34 and 36 pixels apart in turn: three ships are at 450, 486 and 520.
TEST(FleetEdit, LayoutColumnsAtTheStandardGeometry) {
    SetupGame t(100000);
    const std::vector<V> expected = {{484},
                                     {468, 502},
                                     {450, 486, 520},
                                     {432, 468, 502, 538},
                                     {414, 450, 484, 520, 554},
                                     {398, 432, 468, 502, 538, 572},
                                     {380, 416, 450, 486, 520, 556, 590},
                                     {362, 398, 432, 468, 502, 538, 572, 608},
                                     {344, 380, 414, 450, 484, 520, 554, 590, 624}};
    for (int n = 1; n <= 9; ++n) {
        t.place(3, 1);
        V ys;
        for (int j = 1; j <= n; ++j) ys.push_back(t.f.front.fleetpos[1][j].y);
        EXPECT_EQ(ys, expected[static_cast<size_t>(n - 1)]);
    }
    t.place(3, 2);
    EXPECT_EQ(t.f.front.fleetpos[2][1].x, 490);
}

// The second-station refusal after the player has scrolled the statistics
// page down: its one line must be what the panel shows, in red, and the scroll
// bar must stay inside its track.
TEST(FleetEdit, SecondStationRefusalIsShownWhereverThePanelWasScrolled) {
    SetupGame t(100000);
    t.write("data/game/" + app::shipTypePath(4) + ".txt", SetupGame::lines({"Station", "A station", "#"}));
    t.click(572 + 30, 230); // the station's thumbnail in the strip
    ASSERT_EQ(t.f.front.selectedshiptype, 4);
    t.click(250, 400);
    ASSERT_EQ(t.f.front.baseonmap, 1);
    t.click(800, 712); // statistics page
    for (int i = 0; i < 6; ++i) t.click(700, 550);
    // Proves that the page really is scrolled before the refusal; from 0 the later check of
    // infoscroll would show nothing.
    ASSERT_EQ(t.f.front.infoscroll, 15);
    t.sounds();

    t.click(420, 400); // a second station, on the enemy side
    EXPECT_EQ(t.sounds(), std::vector<std::string>{"notavailable"});
    EXPECT_EQ(t.f.front.fleetcount[2], 0);
    EXPECT_EQ(t.f.front.infolines[1], frontend::kNoMoreStations);
    EXPECT_EQ(t.f.front.infolinecount, 1);
    EXPECT_EQ(t.f.front.infoscroll, 0);
    t.hover(5, 5);
    const uint16_t bar = plat::ToRgb565(0x752080);
    int redpixels = 0, barbelowtrack = 0;
    for (int y = 345; y < 360; ++y)
        for (int x = 610; x < 900; ++x) {
            // Antialiasing blends the letters with what lies behind them, so an exact colour would
            // miss many pixels. Strong red with little green and blue counts as text, and more
            // than 20 such pixels as a visible line.
            const plat::Color c = plat::FromRgb565(t.pixel(x, y)); // $BBGGRR, text drawn antialiased
            redpixels += (c & 0xFF) > 100 && (c >> 8 & 0xFF) < 40 && (c >> 16 & 0xFF) < 40;
        }
    for (int y = 586; y < 768; ++y) barbelowtrack += t.pixel(978, y) == bar;
    EXPECT_GT(redpixels, 20) << "the refusal is not in view";
    EXPECT_EQ(barbelowtrack, 0);
}

} // namespace
