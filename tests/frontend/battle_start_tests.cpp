// Start of a battle: re-targeting, the quote draw, the hand-over, and the way
// back to the set-up screen when a file of the hand-over is missing.
#include "setup_fixture.h"

#include "battle/ship_price.h"
#include "frontend/battle_start.h"
#include "frontend/browser.h"

#include <gtest/gtest.h>

namespace {

using hxtest::SetupGame;
using V = std::vector<int>;

TEST(BattleStart, QuoteDrawWidensOnlyAbove4000000) {
    for (int career : {4000000, 4000001}) {
        SetupGame t(career);
        int low = 99, high = 0;
        for (int i = 0; i < 3000; ++i) {
            const int q = frontend::drawquoteindex(t.f);
            low = std::min(low, q), high = std::max(high, q);
        }
        EXPECT_EQ(low, 1);
        EXPECT_EQ(high, career > 4000000 ? 32 : 27) << career;
        // One draw, or two for the wider table.
        plat::RandomGenerator copy = t.f.rng;
        frontend::drawquoteindex(t.f);
        copy.next(1);
        if (career > 4000000) copy.next(1);
        EXPECT_EQ(copy.seedValue(), t.f.rng.seedValue());
    }
}

hxtest::SetupData realData(std::vector<std::string> leaveout = {}) {
    hxtest::SetupData d;
    d.realdata = true;
    d.leaveout = std::move(leaveout);
    return d;
}

// Two own ships (the first aimed at enemy 2) and two enemies, real prices.
void twoAgainstTwo(SetupGame& t) {
    battle::clearpricecache(t.f);
    for (int i = 0; i < 2; ++i) t.place(21, 1); // transports, the cheapest ships
    for (int i = 0; i < 2; ++i) t.place(21, 2);
    t.f.front.fleettargets[1] = 2;
}

TEST(BattleStart, UntargetedShipMakesStartRetargetEveryShip) {
    if (!hxtest::builtDataPresent()) GTEST_SKIP();
    SetupGame t(12000, "tester", realData());
    twoAgainstTwo(t);
    t.click(60, 500);
    ASSERT_TRUE(t.f.Timer.enabled()) << t.f.front.infolines[2];
    EXPECT_EQ(t.targets(), (V{1, 2}));
    EXPECT_EQ(t.f.front.autotargetrotation, 1);
    EXPECT_FALSE(t.f.menutimer.enabled());
    EXPECT_EQ(t.f.battle.pocetlodi, 4);
    EXPECT_EQ(t.f.battle.quotescreen, 1);
    EXPECT_EQ(t.f.battle.paused, 1);
    EXPECT_EQ(t.f.ImageListPomObr.count(), 0);
    EXPECT_EQ(t.f.ImageListPreviewShips.count(), 0);
    EXPECT_EQ(t.f.ImageListZnaky.count(), 0);
    EXPECT_EQ(t.f.ImageListLoading.count(), 1);
    EXPECT_FALSE(t.f.Edit1.visible);
    EXPECT_FALSE(t.g.backend().cursorVisible());
    const auto temp = app::readPrestigeTempFile("tester");
    EXPECT_EQ(temp.budget.value, 12000 - 80);
    EXPECT_EQ(t.f.front.prestigecheck, app::checkvalue(12000 - 80));
    EXPECT_EQ(t.f.front.enemyratingcheck, app::checkvalue(80));
    EXPECT_EQ(t.f.battle.lode[1]->x, t.f.battle.viewcx);
    EXPECT_EQ(t.f.battle.lode[1]->y, t.f.battle.viewcy);
    EXPECT_EQ(t.f.front.leftclick, 0);
}

TEST(BattleStart, FullyTargetedFleetKeepsItsTargets) {
    if (!hxtest::builtDataPresent()) GTEST_SKIP();
    SetupGame t(12000, "tester", realData());
    twoAgainstTwo(t);
    t.f.front.fleettargets[2] = 2;
    t.click(60, 500);
    ASSERT_TRUE(t.f.Timer.enabled());
    EXPECT_EQ(t.targets(), (V{2, 2}));
    EXPECT_EQ(t.f.front.autotargetrotation, 0);
}

TEST(BattleStart, EmptySideOrClickOffTheButtonStartsNothing) {
    SetupGame t;
    t.place(3, 1);
    t.click(60, 500);
    t.place(3, 2);
    t.click(60, 494);
    t.click(128, 500);
    EXPECT_TRUE(t.f.menutimer.enabled());
    EXPECT_FALSE(t.f.Timer.enabled());
    EXPECT_EQ(t.f.ImageListPomObr.count(), 44);
}

// A missing file on the way back to the set-up screen: the battle's own
// set-up failing (no interface layout), or a later step (no map objects).
TEST(BattleStart, FailedHandOverReturnsToTheSetupScreenUnchanged) {
    if (!hxtest::builtDataPresent()) GTEST_SKIP();
    struct Case {
        const char* missing;
        bool budgetfile; // a user who has played a battle has one; a new login has none
    };
    for (const Case c : {Case{"interface", true}, Case{"mapobjects", true}, Case{"interface", false}}) {
        const char* missing = c.missing;
        SCOPED_TRACE(std::string(missing) + (c.budgetfile ? "" : ", no budget file"));
        SetupGame t(12000, "tester", realData({missing}));
        twoAgainstTwo(t);
        t.f.front.effectslevel = 2;
        // What the last battle left in the budget file must not come back.
        app::writePrestigeTempFile("tester", 777, 0);
        if (!c.budgetfile) std::filesystem::remove(t.g.root() / "data/settings/testerprestigetemp.dat");
        const std::string before = t.read("data/settings/testerprestigetemp.dat");
        t.sounds();
        t.click(60, 500);
        EXPECT_FALSE(t.f.app.terminated());
        EXPECT_TRUE(t.f.menutimer.enabled());
        EXPECT_FALSE(t.f.Timer.enabled());
        EXPECT_EQ(t.f.front.frontendscreen, 3);
        EXPECT_EQ(t.f.battle.pocetlodi, 0);
        EXPECT_EQ(t.f.battle.paused, 0);
        EXPECT_EQ(t.f.front.prestigeavailable, 12000 - 80);
        EXPECT_EQ(t.f.front.fleetcount[1], 2);
        EXPECT_EQ(t.f.front.fleetcount[2], 2);
        EXPECT_EQ(t.f.front.infolines[1], frontend::kBattleNotStarted);
        EXPECT_FALSE(t.f.front.infolines[2].empty());
        EXPECT_EQ(t.read("data/settings/testerprestigetemp.dat"), before);
        EXPECT_EQ(std::filesystem::exists(t.g.root() / "data/settings/testerprestigetemp.dat"), c.budgetfile);
        EXPECT_EQ(t.f.ImageListPomObr.count(), 44);
        EXPECT_EQ(t.f.ImageListNebulae.count(), 0);
        EXPECT_TRUE(t.f.Edit1.visible);
        EXPECT_EQ(t.sounds().back(), "notavailable");
        // And the screen runs on.
        t.hover(5, 5);
        EXPECT_EQ(t.f.front.infolines[1], frontend::kBattleNotStarted);
    }
}

} // namespace
