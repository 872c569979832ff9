// The warp drive: steering, the jump and its countdown, leaving warp,
// following a target, drop-outs and the crippled ship at warp.
#include "battle_fixture.h"

#include "battle/warp.h"

#include <gtest/gtest.h>

#include <cmath>

using hxbattle::BattleFixture;

namespace {

class Warp : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds";
        fx.startPlain();
        fx.f().battle.soundon = 1;
        fx.f().battle.soundattenuation = 1000;
        p().maxspeed = 6;
        p().speed = 6;
        p().turnrate = 3;
        p().target = 2;
    }
    battle::Tlod& p() { return fx.ship(1); }
    battle::Tlod& t() { return fx.ship(2); }
    void drive(int n = 1) {
        for (int i = 0; i < n; ++i) battle::ridwarp(fx.f(), p());
    }
    std::vector<std::string> sounds() {
        std::vector<std::string> v;
        for (const auto& e : fx.backend().recorder().plays()) v.push_back(e.name);
        fx.backend().recorder().clearLog();
        return v;
    }
    BattleFixture fx;
};

} // namespace

TEST(WarpSteering, ShortestWayAndPlainNumbers) {
    struct Case {
        int h, c, s, shortest, plain;
    };
    const Case cases[] = {
        {200, 200, 3, 200, 200}, // on course
        {203, 200, 3, 200, 200}, // within a step: snaps
        {210, 200, 3, 207, 207}, {190, 200, 3, 193, 193},
        {10, 250, 4, 6, 14},                          // across 0: the short way back, the plain way up
        {250, 10, 4, 254, 246},  {254, 1, 3, 1, 251}, // plain: down through 128, the long way
        {0, 128, 3, 0, 3},                            // exactly opposite: no shortest turn
        {128, 0, 3, 128, 125},
    };
    for (const Case& c : cases) {
        const auto h = static_cast<uint8_t>(c.h), course = static_cast<uint8_t>(c.c),
                   step = static_cast<uint8_t>(c.s);
        EXPECT_EQ(battle::steershortest(h, course, step), c.shortest) << c.h << " -> " << c.c;
        EXPECT_EQ(battle::steerplain(h, course, step), c.plain) << c.h << " -> " << c.c;
    }
}

// Plain steering counts in signed numbers before it stores the heading, so a
// heading within one step of its course settles on it instead of wrapping
// round into a full turn.
TEST(WarpSteering, PlainSteeringSettlesWithinOneStep) {
    struct Case {
        int h, c, s, plain;
    };
    const Case cases[] = {
        {2, 1, 3, 1},       {254, 255, 3, 255}, {1, 0, 3, 0},     {0, 1, 4, 1},
        {255, 254, 4, 254}, {3, 0, 3, 0},       {254, 1, 3, 251}, // the long way round stays
        {1, 255, 4, 5},                                           // from below: up, the long way
    };
    for (const Case& c : cases)
        EXPECT_EQ(battle::steerplain(static_cast<uint8_t>(c.h), static_cast<uint8_t>(c.c),
                                     static_cast<uint8_t>(c.s)),
                  c.plain)
            << c.h << " -> " << c.c << " step " << c.s;
}

// The jump: "warpin" at 60, eighteen one-pixel steps, warp speed at 1; the
// heading is held against the helm throughout.
TEST_F(Warp, JumpRampsAndHoldsItsCourse) {
    for (int zoom : {1, 2}) {
        fx.f().battle.zoom = static_cast<uint8_t>(zoom);
        p().atwarp = 0;
        p().speed = 6;
        p().uhel = 200;
        p().holdcourse = 1;
        p().warpcourse = 200;
        p().warpcountdown = battle::kWarpJumpCountdown;
        sounds();
        for (int tick = 1; tick <= 79; ++tick) {
            p().uhel = 203; // the helm turns, the drive turns back
            drive();
            EXPECT_EQ(p().uhel, 200);
            if (tick == 20) {
                EXPECT_TRUE(sounds().empty());
            }
            if (tick == 21) {
                EXPECT_EQ(sounds(), std::vector<std::string>{"warpin"}); // stood at 60
            }
            if (tick == 60) {
                EXPECT_EQ(p().speed, 6);
            }
            if (tick == 78) {
                EXPECT_EQ(p().speed, 6 + 18);
                EXPECT_EQ(p().atwarp, 0);
            }
        }
        EXPECT_EQ(p().atwarp, 1);
        EXPECT_DOUBLE_EQ(p().speed, 80.0 / zoom);
        EXPECT_TRUE(sounds().empty());
        drive(5);
        EXPECT_EQ(p().atwarp, 1);
        EXPECT_EQ(p().holdcourse, 1);
    }
}

TEST_F(Warp, LeavingTakesFiftyTicks) {
    for (int zoom : {1, 4}) {
        fx.f().battle.zoom = static_cast<uint8_t>(zoom);
        p().atwarp = 1;
        p().holdcourse = 1;
        p().speed = 80.0 / zoom;
        p().leavingwarp = 1;
        p().warpoutcountdown = battle::kWarpOutCountdown;
        sounds();
        drive(20);
        EXPECT_TRUE(sounds().empty());
        drive(1); // stood at 30
        EXPECT_EQ(sounds(), std::vector<std::string>{"warpout"});
        drive(27); // stands at 2
        EXPECT_EQ(p().warpoutcountdown, 2);
        EXPECT_DOUBLE_EQ(p().speed, 24.0 / zoom);
        EXPECT_EQ(p().atwarp, 1);
        drive();
        EXPECT_EQ(p().atwarp, 0);
        EXPECT_EQ(p().holdcourse, 0);
        EXPECT_DOUBLE_EQ(p().speed, 6);
    }
}

TEST_F(Warp, FollowingSteersMatchesAndDropsOutWithItsTarget) {
    t().warpcourse = 40;
    t().atwarp = 1;
    p().uhel = 30;
    p().followatwarp = 1;
    p().followcountdown = battle::kWarpFollowCountdown;
    t().x = p().x + 5000;
    t().speed = 0;
    sounds();
    drive(10);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(p().uhel, 40);
    drive(1); // stood at 60
    EXPECT_EQ(sounds(), std::vector<std::string>{"warpin"});
    drive(57);
    EXPECT_EQ(p().atwarp, 0);
    drive(1);
    EXPECT_EQ(p().atwarp, 1);
    EXPECT_DOUBLE_EQ(p().speed, 100.0);
    // Close by, the follower takes the target's effective speed.
    t().x = p().x + 500;
    t().y = p().y;
    t().speed = 90;
    t().impulsedamage = 2;
    drive();
    EXPECT_DOUBLE_EQ(p().speed, 45);
    // Far behind it only speeds up.
    t().x = p().x + 5000;
    drive();
    EXPECT_DOUBLE_EQ(p().speed, 45);
    t().impulsedamage = 1;
    drive();
    EXPECT_DOUBLE_EQ(p().speed, 90);
    // Exactly opposite courses: no turn.
    t().warpcourse = static_cast<uint8_t>(p().uhel + 128);
    const uint8_t heading = p().uhel;
    drive();
    EXPECT_EQ(p().uhel, heading);
    t().atwarp = 0;
    drive();
    EXPECT_EQ(p().atwarp, 0);
    EXPECT_EQ(p().followatwarp, 0);
    EXPECT_DOUBLE_EQ(p().speed, 6);
}

TEST_F(Warp, SlowAtWarpDropsOutAndRetreatEnds) {
    p().atwarp = 1;
    p().holdcourse = 1;
    p().retreating = 1;
    p().speed = 9.9; // below 20 / 2
    fx.f().battle.zoom = 2;
    drive();
    EXPECT_EQ(p().atwarp, 0);
    EXPECT_EQ(p().holdcourse, 0);
    EXPECT_DOUBLE_EQ(p().speed, 6);
    EXPECT_EQ(p().retreating, 1); // cleared on the next tick that holds neither
    drive();
    EXPECT_EQ(p().retreating, 0);
}

// Below 9.5 % of hull, or without engines, the ship spins and slows at warp.
TEST_F(Warp, CrippledShipSpinsAndSlows) {
    struct Case {
        double hullpercent;
        int engines;
        bool crippled;
    };
    for (const Case c : {Case{9.4, 1, true}, Case{9.6, 1, false}, Case{80, 4, true}}) {
        p().hull = c.hullpercent * p().hullunit;
        p().impulsedamage = static_cast<uint8_t>(c.engines);
        p().atwarp = 1;
        p().holdcourse = 0;
        p().uhel = 10;
        p().speed = 40;
        drive();
        EXPECT_EQ(p().uhel, c.crippled ? 12 : 10) << c.hullpercent;
        EXPECT_DOUBLE_EQ(p().speed, c.crippled ? 39 : 40) << c.hullpercent;
    }
    // Slowed below 20 the ship leaves warp at its own top speed.
    p().speed = 19.5;
    drive();
    EXPECT_EQ(p().atwarp, 0);
    EXPECT_DOUBLE_EQ(p().speed, 6);
}

TEST_F(Warp, ComputerJumpSoundHeardFromAfar) {
    struct Case {
        double distance;
        int zoom, term;
    };
    for (const Case c :
         {Case{1000, 1, 1000}, Case{3000, 2, 6000}, Case{3001, 2, 8000}, Case{7000, 1, 8000}}) {
        fx.f().battle.zoom = static_cast<uint8_t>(c.zoom);
        t().x = p().x + c.distance;
        t().y = p().y;
        EXPECT_EQ(battle::computerwarpsoundterm(fx.f(), t()), c.term) << c.distance;
        fx.backend().recorder().clearLog();
        battle::playcomputerwarpin(fx.f(), t());
        const auto plays = fx.backend().recorder().plays();
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].volume, -1000 - c.term);
    }
    fx.f().battle.soundon = 0;
    fx.backend().recorder().clearLog();
    battle::playcomputerwarpin(fx.f(), t());
    EXPECT_TRUE(fx.backend().recorder().plays().empty());
}

TEST(WarpCountdown, RampAndJumpTick) {
    int32_t countdown = 21;
    double speed = 0;
    int jumps = 0;
    for (int i = 0; i < 25; ++i) jumps += battle::warpcountdownstep(countdown, speed) ? 1 : 0;
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(countdown, 0);
    EXPECT_EQ(speed, 19); // at 19 down to 1
}

// Through the battle tick: Numpad0 orders the jump, 79 ticks later the
// player's ship is at warp and the world streams past; Numpad0 again leaves.
TEST_F(Warp, JumpThroughTheTick) {
    p().speed = 0;
    t().x = p().x + 3000;
    fx.tick({plat::PhysKey::Numpad0});
    EXPECT_EQ(p().holdcourse, 1);
    for (int i = 0; i < 78; ++i) fx.tick();
    EXPECT_EQ(p().atwarp, 1);
    EXPECT_DOUBLE_EQ(p().speed, 80);
    fx.tick();
    EXPECT_EQ(p().atwarp, 1);
    const auto& b = fx.f().battle;
    EXPECT_NEAR(std::hypot(b.worlddx, b.worlddy), 80, 1e-6) << "the world moves by the player's warp speed";
    for (int i = 0; i < 25; ++i) fx.tick();
    fx.tick({plat::PhysKey::Numpad0});
    EXPECT_EQ(p().leavingwarp, 1);
    for (int i = 0; i < 49; ++i) fx.tick();
    EXPECT_EQ(p().atwarp, 0);
    EXPECT_LE(p().speed, p().maxspeed);
}

// Through the tick: the player's held course and a computer ship's intercept
// course each settle on a course one step away instead of turning full circle.
TEST_F(Warp, HeldCoursesSettleThroughTheTick) {
    p().speed = 0;
    p().uhel = 254;
    p().holdcourse = 1;
    p().warpcourse = 255;
    p().warpcountdown = battle::kWarpJumpCountdown;
    fx.placeFromPlayer(2, 0, 8000);
    auto& c = t();
    c.target = 1;
    c.uhel = 1;
    c.warpcourse = 0;
    c.aistate = 8; // intercept, steering by 4 a tick
    c.aitimer = 10000;
    c.followatwarp = 1;
    c.followcountdown = battle::kWarpFollowCountdown;
    c.interceptx = static_cast<int32_t>(p().x);
    c.intercepty = static_cast<int32_t>(p().y);
    for (int i = 0; i < 4; ++i) {
        fx.tick();
        EXPECT_EQ(p().uhel, 255) << "tick " << i;
        EXPECT_EQ(c.uhel, 0) << "tick " << i;
    }
}

// Warp that ends any other way than by leaving it cancels a warp-out under
// way, so the ship keeps its top speed instead of slowing on into reverse.
// (A wreck at warp drops out below 20/zoom before it could coast to a stop.)
TEST_F(Warp, OtherEndsOfWarpCancelALeavingUnderWay) {
    enum End { Slow, TargetDropsOut };
    for (End end : {Slow, TargetDropsOut}) {
        p().hull = 80 * p().hullunit;
        p().impulsedamage = 1;
        p().atwarp = 1;
        p().holdcourse = end == TargetDropsOut ? 0 : 1;
        p().followatwarp = end == TargetDropsOut ? 1 : 0;
        t().atwarp = end == TargetDropsOut ? 0 : 1;
        p().leavingwarp = 1;
        p().warpoutcountdown = 25;
        p().speed = end == Slow ? 21 : 40;
        drive();
        SCOPED_TRACE(static_cast<int>(end));
        EXPECT_EQ(p().atwarp, 0);
        EXPECT_EQ(p().warpoutcountdown, 0);
        EXPECT_EQ(p().leavingwarp, 0);
        const double after = p().speed;
        drive(30);
        EXPECT_DOUBLE_EQ(p().speed, after);
    }
}

// Through the tick: the order to leave warp is given at just above the
// drop-out speed; the drop-out that follows ends the leaving too.
TEST_F(Warp, ADropOutWhileLeavingKeepsTheTopSpeedThroughTheTick) {
    t().x = p().x + 3000;
    p().atwarp = 1;
    p().holdcourse = 1;
    p().warpcourse = p().uhel;
    p().speed = 23;
    fx.tick({plat::PhysKey::Numpad0});
    ASSERT_EQ(p().leavingwarp, 1);
    for (int i = 0; i < 60 && p().atwarp == 1; ++i) fx.tick();
    ASSERT_EQ(p().atwarp, 0);
    EXPECT_EQ(p().leavingwarp, 0);
    for (int i = 0; i < 40; ++i) {
        fx.tick();
        EXPECT_DOUBLE_EQ(p().speed, p().maxspeed) << "tick " << i;
    }
}
