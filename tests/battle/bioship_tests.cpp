// The bioship's discharge: its start window, the bolt's strike and its
// charge.
#include "duel_fixture.h"

#include "battle/bioship.h"

using hxbattle::Duel;

namespace {

class Discharge : public Duel {
protected:
    void SetUp() override {
        Duel::SetUp();
        for (int i = 1; i <= 2; ++i) {
            auto& s = ship(i);
            s.shipclass = "Strain 3316 Bioship";
            s.beammax[1] = 8000;
            s.beamcharge[1] = 8000;
            s.beamradius[1] = 10;
            s.beamorder = 1;
        }
        ship(2).beamorder = 0;
    }
    void call(int i = 1) { battle::vybojbiolode(f(), ship(i)); }
};

} // namespace

TEST_F(Discharge, StartsAboveNinetyFivePercentWithTheTargetInTheForwardWindow) {
    struct Case {
        const char* what;
        int bearing;
        double charge;
        bool starts;
    } cases[] = {
        {"dead ahead", 0, 8000, true},        {"charge 95 %", 0, 7600, false},
        {"charge 95.1 %", 0, 7608, true},     {"31 to starboard", 31, 8000, true},
        {"32 to starboard", 32, 8000, false}, {"25 to port", 231, 8000, true},
        {"26 to port", 230, 8000, false},
    };
    for (const auto& c : cases) {
        SetUp();
        ship(1).beamcharge[1] = c.charge;
        place(300, c.bearing);
        call();
        EXPECT_EQ(ship(1).dischargeon == 1, c.starts) << c.what;
        EXPECT_EQ(f().battle.beamcooldown, c.charge > 7600 ? 20 : 0) << c.what;
        EXPECT_EQ(ship(1).aistate, 0) << c.what; // the player's ship has no computer state
    }

    // A computer bioship switches to its discharge run even when the target
    // lies outside the window.
    SetUp();
    ship(2).beamorder = 1;
    ship(2).uhel = 64; // ship 1 lies to its starboard side
    call(2);
    EXPECT_EQ(ship(2).dischargeon, 0);
    EXPECT_EQ(ship(2).aistate, 10);
    EXPECT_EQ(ship(2).aitimer, 150);

    // No order, or a target that cannot be seen: nothing.
    SetUp();
    ship(2).visibility = 40;
    call();
    EXPECT_EQ(ship(1).dischargeon, 0);
    EXPECT_EQ(f().battle.beamcooldown, 0);
}

TEST_F(Discharge, StrikesShieldThenArmourThenHullWhenTheTargetIsInItsPath) {
    auto& t = ship(2);
    t.shield[1] = 100;
    t.visibility = 60; // visibility plays no part
    f().Draw.fill(0);
    call();
    dump("discharge");
    EXPECT_DOUBLE_EQ(t.shield[1], -300);
    EXPECT_DOUBLE_EQ(t.armour, 1000);
    call();
    EXPECT_DOUBLE_EQ(t.armour, 600);
    t.armour = 0;
    call();
    EXPECT_DOUBLE_EQ(t.hull, 1600);
    EXPECT_EQ(ship(1).dischargeon, 1);
    t.hull = 150;
    call();
    EXPECT_DOUBLE_EQ(t.hull, 0);
    EXPECT_EQ(ship(1).dischargeon, 0);
    EXPECT_EQ(f().Draw.canvas().pen.width, 1);

    // A target off the bolt's path is untouched while the bolt runs on.
    SetUp();
    place(300, 64);
    ship(1).uhel = 0;
    ship(1).beamorder = 0;
    ship(1).dischargeon = 1; // a running bolt looks at neither order nor bearing
    for (int i = 0; i < 5; ++i) call();
    EXPECT_DOUBLE_EQ(ship(2).shield[3], 1000);
    EXPECT_DOUBLE_EQ(ship(2).shield[1], 1000);
    EXPECT_DOUBLE_EQ(ship(2).armour, 1000);
}

TEST_F(Discharge, RunsOnItsChargeAndRechargesSlowly) {
    auto& s = ship(1);
    place(300, 64); // out of the path: nothing ends the run early
    s.dischargeon = 1;
    s.beamorder = 0;
    int ticks = 0;
    while (s.dischargeon == 1 && ticks < 200) call(), ++ticks;
    EXPECT_EQ(ticks, 80);                  // 100 a tick from 8000 until below 10
    EXPECT_DOUBLE_EQ(s.beamcharge[1], 16); // the ending call recharges too
    call();
    EXPECT_DOUBLE_EQ(s.beamcharge[1], 32);
    s.beamcharge[1] = 8000;
    call();
    EXPECT_DOUBLE_EQ(s.beamcharge[1], 8000); // full stays full

    // A bioship without a full charge value never starts and never divides by it.
    SetUp();
    ship(1).beammax[1] = 0;
    ship(1).beamcharge[1] = 0;
    call();
    EXPECT_EQ(ship(1).dischargeon, 0);
    EXPECT_DOUBLE_EQ(ship(1).beamcharge[1], 0);
}

// The run ends with the strike that leaves the hull at 0 or below; a hull
// left above 0 keeps it going.
TEST_F(Discharge, AStrikeThatLeavesTheHullAtZeroOrBelowEndsTheRun) {
    struct Case {
        double hull, after;
        bool runs;
    } cases[] = {{150, 0, false}, {400, 0, false}, {401, 1, true}};
    for (const auto& c : cases) {
        SetUp();
        auto& t = ship(2);
        t.shield.fill(0);
        t.armour = 0;
        t.hull = c.hull;
        call();
        EXPECT_DOUBLE_EQ(t.hull, c.after) << c.hull;
        EXPECT_EQ(ship(1).dischargeon == 1, c.runs) << c.hull;
    }
}

// Through the tick: the bolt that destroys the player's target does not run
// on into the enemy behind it once the player's ship has turned to that one.
TEST(DischargeInBattle, EndsWithTheTargetItDestroys) {
    if (!hxbattle::BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds and pictures";
    hxbattle::BattleFixture fx;
    fx.shipType(0, hxbattle::ShipFile{}.shipclass("Strain 3316 Bioship"));
    fx.shipType(1);
    fx.start({0}, {1, 1});
    fx.run();
    auto& p = fx.ship(1);
    p.uhel = p.smer = 0;
    p.speed = 0;
    p.beammax[1] = 8000;
    p.beamcharge[1] = 8000;
    p.beamradius[1] = 10;
    p.target = 2;
    fx.placeFromPlayer(2, 0, 200);
    fx.placeFromPlayer(3, 0, 400);
    for (int i : {2, 3}) {
        auto& e = fx.ship(i);
        e.shield.fill(0);
        e.armour = 0;
        e.radius = 40;
        e.aistate = 5; // halted, so both stay in the bolt's path
        e.aitimer = 10000;
    }
    fx.ship(2).hull = 400;
    const double hull3 = fx.ship(3).hull;
    fx.tick({plat::PhysKey::Space});
    EXPECT_DOUBLE_EQ(fx.ship(2).hull, 0);
    EXPECT_EQ(p.dischargeon, 0);
    for (int i = 0; i < 5; ++i) fx.tick();
    EXPECT_DOUBLE_EQ(fx.ship(3).hull, hull3);
}
