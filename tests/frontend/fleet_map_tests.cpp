// Fleet map drawing (target lines, the pending target line, the placing
// preview), scenario costs that would pay prestige out, and the targets kept
// by a battle start that failed.
#include "setup_fixture.h"

#include "battle/ship_price.h"
#include "frontend/browser.h"
#include "frontend/scenarios.h"

#include <gtest/gtest.h>

namespace {

using app::checkvalue;
using hxtest::SetupGame;
using hxtest::standin;
using V = std::vector<int>;
using S = std::vector<std::string>;

bool anypixel(const SetupGame& t, uint16_t colour, int x1, int x2, int y1, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (t.pixel(x, y) == colour) return true;
    return false;
}

TEST(FleetMap, TargetLinesRunUnderTheShipsAndThePendingLineFollowsTheMouse) {
    const uint16_t red = plat::ToRgb565(0x0000FF), yellow = plat::ToRgb565(0x00FFFF);
    SetupGame t;
    t.place(3, 1);
    t.place(7, 2);
    t.f.front.fleettargets[1] = 1;
    t.hover(5, 5);
    // Both ships stand at y 484: the line joins them and lies under their pictures.
    EXPECT_EQ(t.pixel(360, 484), red);
    EXPECT_EQ(t.pixel(234, 484), standin(hxtest::kPreviewBase, 3));
    EXPECT_EQ(t.pixel(490, 484), standin(hxtest::kPreviewBase, 7));

    t.f.front.maptool = 2;
    t.click(234, 484); // own ship 1 waits for a target, its line goes
    t.hover(300, 400);
    EXPECT_FALSE(anypixel(t, red, 258, 466, 484, 484));
    EXPECT_TRUE(anypixel(t, yellow, 258, 300, 400, 470));
    // Outside the map zone the pending line is not drawn.
    t.hover(600, 400);
    EXPECT_FALSE(anypixel(t, yellow, 170, 700, 340, 630));
    EXPECT_EQ(t.f.front.targetsource, 1);
}

TEST(FleetMap, AddPreviewFollowsTheMouseUntilTheMapIsFull) {
    SetupGame t(1000000);
    t.f.front.selectedshiptype = 5;
    for (int x : {300, 420}) {
        t.hover(x, 400);
        EXPECT_EQ(t.pixel(x, 400), standin(hxtest::kPreviewBase, 5)) << x;
    }
    for (int i = 0; i < 9; ++i) t.place(3, 1);
    t.place(3, 2);
    ASSERT_EQ(t.f.front.shipsplaced, 10);
    t.f.front.selectedshiptype = 5;
    t.hover(420, 400);
    EXPECT_NE(t.pixel(420, 400), standin(hxtest::kPreviewBase, 5));
}

// A hand-made file could state a negative own fleet cost with a matching
// check value: loading it would pay that amount out as prestige.
TEST(ScenarioCosts, NegativeOwnFleetCostIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        int cost, check;
    };
    for (const Case& c : {Case{"matching check", -5000, checkvalue(-5000)}, Case{"wrong check", -5000, 1},
                          Case{"smallest", -1, checkvalue(-1)}}) {
        SCOPED_TRACE(c.what);
        SetupGame t;
        t.place(3, 1);
        t.place(7, 2);
        t.write("data/scenarios/mint.dat",
                SetupGame::lines({"2", "1", "1", "3", "1", "7", std::to_string(c.cost),
                                  std::to_string(c.check), "10", std::to_string(checkvalue(10)), "#"}));
        frontend::listscenarios(t.f);
        t.sounds();
        t.click(650, 740); // next
        EXPECT_EQ(t.f.front.prestigeavailable, 12000 - 1030);
        EXPECT_EQ(t.f.front.ownfleetcost, 1030);
        EXPECT_EQ(t.f.front.enemyfleetrating, 1070);
        EXPECT_EQ(t.f.front.fleetcount[1], 1);
        EXPECT_EQ(t.f.front.fleetcount[2], 1);
        EXPECT_EQ(t.f.front.scenarioname, "");
        EXPECT_EQ(t.f.front.infolines[1], frontend::kScenarioRejected);
        EXPECT_EQ(t.sounds(), (S{"confirm", "notavailable"}));
    }
    // A zero cost is a sound file: the fleet comes free.
    SetupGame t;
    t.write("data/scenarios/free.dat",
            SetupGame::lines({"2", "1", "1", "3", "1", "7", "0", std::to_string(checkvalue(0)), "10",
                              std::to_string(checkvalue(10)), "#"}));
    frontend::listscenarios(t.f);
    t.click(650, 740);
    EXPECT_EQ(t.f.front.scenarioname, "free.dat");
    EXPECT_EQ(t.f.front.prestigeavailable, 12000);
}

// The hand-over failing at its first file (the loading picture), inside the
// battle's own set-up (no interface layout) or at its last file (the budget
// file cannot be replaced): back on the set-up screen as before the click.
TEST(StartFailure, EveryFailurePointGivesTheSetupScreenBackAsItWas) {
    if (!hxtest::builtDataPresent()) GTEST_SKIP();
    namespace fs = std::filesystem;
    for (const char* where : {"loading", "interface", "budget file"}) {
        SCOPED_TRACE(where);
        hxtest::SetupData d;
        d.realdata = true;
        if (std::string(where) == "interface") d.leaveout = {"interface"};
        SetupGame t(12000, "tester", d);
        if (std::string(where) == "loading") {
            fs::remove(t.g.root() / "data/loading");
            fs::create_directories(t.g.root() / "data/loading");
        }
        const fs::path temp = t.g.root() / "data/settings/testerprestigetemp.dat";
        if (std::string(where) == "budget file") {
            // A folder in the file's place: it cannot be replaced.
            fs::remove(temp);
            fs::create_directories(temp / "x");
        }
        battle::clearpricecache(t.f);
        for (int i = 0; i < 2; ++i) t.place(21, 1);
        for (int i = 0; i < 2; ++i) t.place(21, 2);
        t.f.front.fleettargets[1] = 2;
        const int budget = t.f.front.prestigeavailable;
        t.click(60, 500);
        EXPECT_TRUE(t.f.menutimer.enabled());
        EXPECT_FALSE(t.f.Timer.enabled());
        EXPECT_EQ(t.f.front.frontendscreen, 3);
        EXPECT_EQ(t.f.battle.pocetlodi, 0);
        EXPECT_EQ(t.f.battle.quotescreen, 0);
        EXPECT_EQ(t.f.front.infolines[1], frontend::kBattleNotStarted);
        EXPECT_EQ(t.targets(), (V{2, 0}));
        EXPECT_EQ(t.f.front.autotargetrotation, 0);
        EXPECT_EQ(t.f.front.prestigeavailable, budget);
        EXPECT_EQ(t.f.front.fleetcount[1] + t.f.front.fleetcount[2], 4);
        EXPECT_EQ(t.f.ImageListPomObr.count(), 44);
        EXPECT_TRUE(t.f.Edit1.visible);
        EXPECT_TRUE(t.g.backend().cursorVisible());
    }
}

// A pending target source names an own slot: a loaded fleet that has the slot
// keeps it waiting, a smaller one drops it.
TEST(FleetMap, PendingTargetSourceOverAScenarioLoad) {
    struct Case {
        V own, targets;
        int source;
    };
    for (const Case& c : {Case{{3, 5}, {0, 0}, 2}, Case{{3}, {0}, 0}}) {
        SetupGame t;
        t.place(3, 1);
        t.place(3, 1);
        t.place(7, 2);
        t.f.front.maptool = 2;
        const auto own2 = t.f.front.fleetpos[1][2];
        t.click(own2.x, own2.y);
        ASSERT_EQ(t.f.front.targetsource, 2);
        S l = {std::to_string(c.own.size() + 1), std::to_string(c.own.size()), "1"};
        for (size_t i = 0; i < c.own.size(); ++i)
            l.push_back(std::to_string(c.own[i])), l.push_back(std::to_string(c.targets[i]));
        for (const std::string& s : {std::string("7"), std::string("0"), std::to_string(checkvalue(0)),
                                     std::string("0"), std::to_string(checkvalue(0)), std::string("#")})
            l.push_back(s);
        t.write("data/scenarios/s.dat", SetupGame::lines(l));
        frontend::listscenarios(t.f);
        t.click(650, 740);
        ASSERT_EQ(t.f.front.scenarioname, "s.dat");
        EXPECT_EQ(t.f.front.targetsource, c.source);
        if (c.source == 0) continue;
        const auto enemy = t.f.front.fleetpos[2][1];
        t.click(enemy.x, enemy.y);
        EXPECT_EQ(t.targets(), (V{0, 1}));
    }
}

} // namespace
