// Pulse guns: the lead point, which guns fire, recharge, bolts striking the
// present target, motion at warp and in a stasis field.
#include "battle_fixture.h"

#include "battle/pulse_guns.h"
#include "battle/weapon_rules.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

using hxbattle::BattleFixture;

namespace {

class Pulses : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds and panel pictures";
        fx.startPlain({0}, {1, 1});
        auto& p = me();
        p.uhel = 0;
        p.target = 2;
        p.pulsechargediv = 1000;
        for (int k = 1; k <= 4; ++k) p.pulsebanks[k] = battle::PulseBank{};
        at(2, 0, 300);
        at(3, 0, 1500);
    }
    battle::Tlod& me() { return fx.ship(1); }
    // Ship i at bearing a and distance d, its engines whole.
    void at(int i, int a, double d) {
        fx.placeFromPlayer(i, a, d);
        fx.ship(i).impulsedamage = 1;
    }
    // Bank k with the given guns, each with `slots` charged slots.
    battle::PulseBank& bank(int k, int guns, int slots = 1) {
        auto& b = me().pulsebanks[k];
        b = battle::PulseBank{};
        b.installed = 1;
        b.cannons = static_cast<uint8_t>(guns);
        b.speed = 10;
        b.damage = 5;
        for (int m = 1; m <= guns; ++m) {
            b.cannonslots[m] = static_cast<uint8_t>(slots);
            b.cannondamage[m] = 1;
            for (int s = 1; s <= slots; ++s) {
                b.charged[m][s] = 1;
                b.charge[m][s] = b.capacity[m][s] = 100;
            }
        }
        return b;
    }
    void fire() {
        me().pulseorder = 1;
        battle::zamerujcil(fx.f(), me());
        battle::pulznidela(fx.f(), me());
        me().pulseorder = 0;
    }
    BattleFixture fx;
};

} // namespace

TEST_F(Pulses, BoltsLeadAMovingTarget) {
    struct Case {
        const char* what;
        double speed;
        int warp;
        int ticks; // ticks the lead point runs ahead
    };
    // A target 300 ahead crossing at 5 a tick: bolts at 10 catch it after
    // 35 ticks, at three times the speed (the firing ship at warp) after 11;
    // one crossing at 30 outruns them and is led the full 150 ticks.
    const Case cases[] = {
        {"standing", 0, 0, 0}, {"crossing", 5, 0, 35}, {"at warp", 5, 1, 11}, {"outrunning", 30, 0, 150}};
    for (const auto& c : cases) {
        auto& b = bank(1, 1);
        auto& t = fx.ship(2);
        at(2, 0, 300);
        t.speed = c.speed;
        t.smer = 64;
        me().atwarp = static_cast<uint8_t>(c.warp);
        fire();
        ASSERT_EQ(b.inflight[1][1], 1) << c.what;
        const int expected = battle::arccosbyte(me().x, me().y, t.x, t.y + c.speed * c.ticks);
        EXPECT_EQ(b.boltheading[1][1], expected) << c.what;
    }
    // Manual targeting: along the bank's own direction.
    me().atwarp = 0;
    auto& b = bank(2, 1);
    at(2, 64, 300);
    fx.ship(2).speed = 5;
    me().fixedpulse = 1;
    fire();
    EXPECT_EQ(b.boltheading[1][1], 64);
}

TEST_F(Pulses, EveryChargedGunFiresItsHighestSlotOncePerTick) {
    auto& b = bank(1, 3, 2);
    b.charged[3][1] = b.charged[3][2] = 0;
    b.charge[3][1] = b.charge[3][2] = 0;
    b.cannondamage[2] = 3; // out of action
    fire();
    EXPECT_EQ(b.inflight[1][2], 1);
    EXPECT_EQ(b.inflight[1][1], 0);
    EXPECT_EQ(b.charged[1][1], 1);
    EXPECT_EQ(b.inflight[2][2] + b.inflight[2][1] + b.inflight[3][1] + b.inflight[3][2], 0);
    EXPECT_EQ(me().pulsesfired, 1);
    EXPECT_EQ(fx.f().battle.pulsecooldown, 10);
    // Recharge: capacity / divisor * 2 a tick, none for the broken gun.
    EXPECT_DOUBLE_EQ(b.charge[1][2], 0.2);
    EXPECT_DOUBLE_EQ(b.charge[3][1], 0.2);
    fire();
    EXPECT_EQ(b.inflight[1][1], 1);
    EXPECT_EQ(me().pulsesfired, 2);
}

TEST_F(Pulses, ABoltStrikesWhateverTheShipTargetsNow) {
    auto& b = bank(1, 1);
    fire();
    ASSERT_EQ(b.inflight[1][1], 1);
    // The bolt reaches ship 3 after the target has changed to it.
    b.boltx[1][1] = fx.ship(3).x - 10;
    b.bolty[1][1] = fx.ship(3).y;
    fx.ship(2).x = fx.ship(3).x - 10; // and ship 2 stands on the same spot
    fx.ship(2).y = fx.ship(3).y;
    const double before2 = fx.ship(2).shield[1] + fx.ship(2).armour;
    me().target = 3;
    fx.ship(3).uhel = 0;
    fx.ship(3).shield.fill(100);
    battle::pulznidela(fx.f(), me());
    EXPECT_EQ(b.inflight[1][1], 0);
    EXPECT_EQ(fx.ship(3).shield[4], 100 - 15); // it came from astern
    EXPECT_EQ(fx.ship(2).shield[1] + fx.ship(2).armour, before2);
    EXPECT_EQ(me().pulsehits, 1);
}

TEST_F(Pulses, BoltMotionAtWarpAndInAStasisField) {
    struct Case {
        const char* what;
        int atwarp, follow, hold, stasis;
        const char* shipclass;
        double moved;
    };
    const Case cases[] = {
        {"impulse", 0, 0, 0, 0, "Cutter class FF", 10},
        {"pursuing at warp", 1, 1, 0, 0, "Cutter class FF", 30},
        {"on a warp course", 1, 0, 1, 0, "Cutter class FF", 10},
        {"both", 1, 1, 1, 0, "Cutter class FF", 40},
        {"at warp with neither", 1, 0, 0, 0, "Cutter class FF", 0},
        {"frozen", 0, 0, 0, 1, "Cutter class FF", 0},
        {"frozen, whatever the class", 0, 0, 0, 1, battle::kHarrowClass, 0},
    };
    for (const auto& c : cases) {
        auto& b = bank(1, 1);
        b.charged[1][1] = 0;
        b.charge[1][1] = 0;
        b.inflight[1][1] = 1;
        b.boltheading[1][1] = 128;
        b.boltx[1][1] = me().x;
        b.bolty[1][1] = me().y;
        me().atwarp = static_cast<uint8_t>(c.atwarp);
        me().followatwarp = static_cast<uint8_t>(c.follow);
        me().holdcourse = static_cast<uint8_t>(c.hold);
        me().shipclass = c.shipclass;
        fx.f().battle.stasisplayer = static_cast<uint8_t>(c.stasis);
        battle::pulznidela(fx.f(), me());
        EXPECT_NEAR(me().x - b.boltx[1][1], c.moved, 1e-9) << c.what;
        // Frozen guns do not charge, except a Harrow's.
        const bool charges = c.stasis == 0 || std::string(c.shipclass) == battle::kHarrowClass;
        EXPECT_DOUBLE_EQ(b.charge[1][1], charges ? 0.2 : 0) << c.what;
    }
}

TEST_F(Pulses, OutOfRangeMessageOnlyForThePlayersOrder) {
    bank(1, 1);
    at(2, 0, 2001);
    fire();
    EXPECT_EQ(fx.f().bridge.nextmessage, "We are not in range to fire pulse weapons");
    EXPECT_EQ(me().pulsebanks[1].inflight[1][1], 0);
    fx.f().bridge.nextmessage.clear();
    at(2, 0, 2000);
    fire();
    EXPECT_EQ(fx.f().bridge.nextmessage, "");
    EXPECT_EQ(me().pulsebanks[1].inflight[1][1], 1);
}
