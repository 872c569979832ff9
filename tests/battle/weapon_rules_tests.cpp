// Weapon rules shared by torpedoes and pulse guns: bearings and arcs, the
// fire gate, the facing shield and the damage split of a projectile hit.
#include "battle_fixture.h"

#include "battle/weapon_rules.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using hxbattle::BattleFixture;
using hxbattle::ShipFile;

namespace {

// Drives the weapon rules by writing the fields of two ships, making one battle call and reading
// back a return value, ship fields or the last sound. Every test starts from its own fixture, with
// ship 1 as the player and ship 2 as the enemy. Within a test the ships are shared, so table rows
// and later steps inherit whatever they do not overwrite. Directions run 256 to a turn with y
// growing downward, so for a ship heading 0, starboard is 64, astern 128 and port 192.
class WeaponRules : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip macro returns from here, so the battle is not started and the test body does
        // not run without the resources.
        if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds and panel pictures";
        fx.startPlain();
    }
    battle::Tlod& me() { return fx.ship(1); }
    battle::Tlod& foe() { return fx.ship(2); }
    // Puts the enemy at (dx, dy) from the player's ship.
    void place(double dx, double dy) {
        // Only the enemy moves and the offset is relative, so the cases hold wherever the player's
        // ship starts; its heading must be set separately.
        foe().x = me().x + dx;
        foe().y = me().y + dy;
    }
    std::string lastsound() {
        // A log without plays is caught first, because back() on an empty container is undefined.
        // Lower case makes the comparison independent of how the sound name is spelled.
        const auto plays = fx.backend().recorder().plays();
        return plays.empty() ? "" : plat::LowerCase(plays.back().name);
    }
    BattleFixture fx;
};

} // namespace

TEST_F(WeaponRules, TargetBearingByDirectionAndWhichLaunchersBear) {
    struct Case {
        double dx, dy;
        int heading;
        int bearing;
        // Expected flags for fore, starboard, aft and port, stored from index 0, while the ship's
        // own array is read from 1 to 4.
        std::array<int, 4> inarc;
    };
    // The flag depends on bearing minus heading: an enemy at bearing 64 bears on launcher 2 at
    // heading 0, but on launcher 1 at heading 64. Headings 225 and 224 are 31 and 32 units off on
    // the other side. Ships on the same spot count as bearing 0.
    const Case cases[] = {
        {100, 0, 0, 0, {1, 0, 0, 0}},
        {0, 100, 0, 64, {0, 1, 0, 0}},
        {-100, 0, 0, 128, {0, 0, 1, 0}},
        {0, -100, 0, 192, {0, 0, 0, 1}},
        {0, 0, 0, 0, {1, 0, 0, 0}},
        {0, 100, 64, 64, {1, 0, 0, 0}},
        // 31 units off still bears; 32 off falls in the gap between two directions.
        {100, 0, 31, 0, {1, 0, 0, 0}},
        {100, 0, 32, 0, {0, 0, 0, 0}},
        {100, 0, 225, 0, {1, 0, 0, 0}},
        {100, 0, 224, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        place(c.dx, c.dy);
        me().uhel = static_cast<uint8_t>(c.heading);
        battle::zamerujcil(fx.f(), me());
        EXPECT_EQ(me().targetbearing, c.bearing) << c.dx << "," << c.dy;
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(me().inarc[k], c.inarc[static_cast<size_t>(k - 1)])
                << c.dx << "," << c.dy << " heading " << c.heading << " k " << k;
        // The two differences run in opposite directions around the circle, so at heading 31 and
        // bearing 0 they are 31 and 225.
        EXPECT_EQ(me().arcdiffcw[1], plat::Wrap256(c.heading - c.bearing));
        EXPECT_EQ(me().arcdiffccw[1], plat::Wrap256(c.bearing - c.heading));
    }
}

TEST_F(WeaponRules, RelativeBearingAndTheShieldArcThatFacesIt) {
    struct Case {
        double dx, dy;
        int heading;
        int arc; // shield arc of the player's ship facing the enemy
    };
    // Shield arcs are numbered fore 1, starboard 2, port 3, aft 4, so 3 and 4 are swapped compared
    // with the launcher directions. With heading 64, an enemy at bearing 128 is 64 units to
    // starboard and faces arc 2.
    const Case cases[] = {{100, 0, 0, 1},  {0, 100, 0, 2},  {-100, 0, 0, 4},
                          {0, -100, 0, 3}, {0, 100, 64, 1}, {-100, 0, 64, 2}};
    for (const auto& c : cases) {
        place(c.dx, c.dy);
        me().uhel = static_cast<uint8_t>(c.heading);
        const double fb = battle::relativebearing(me(), foe());
        EXPECT_GE(fb, 0);
        EXPECT_LT(fb, 256);
        EXPECT_EQ(battle::facingshield(fb), c.arc) << c.dx << "," << c.dy << " heading " << c.heading;
    }
    // The ArcSin measure runs a little past the ArcCos one.
    place(0, 100);
    me().uhel = 0;
    // The expected value is about 64.032 instead of 64, and the tolerance is tight enough to tell
    // them apart.
    EXPECT_NEAR(battle::relativebearing(me(), foe()), 100.0 / 2.453125 * 3.14159265358979 / 2, 1e-6);
    place(0, 0);
    EXPECT_EQ(battle::relativebearing(me(), foe()), 0);
}

TEST_F(WeaponRules, FireGateByVisibilityRevealAndTheClassThatFiresCloaked) {
    struct Case {
        int shooter, target, revealed;
        const char* shooterclass;
        const char* targetclass;
        bool projectiles, beams;
    };
    // Visibility 51 is enough and 50 is not, for shooter and target alike. Revealing opens the
    // gate on a target at 50, and a Falchion target can be fired at even at 10. A Falchion
    // shooting at 45 may launch projectiles but not beams, and a revealed target at 50 does not
    // help it.
    const Case cases[] = {
        {51, 51, 0, "Cutter class FF", "Cutter class FF", true, true},
        {51, 50, 0, "Cutter class FF", "Cutter class FF", false, false},
        {51, 50, 1, "Cutter class FF", "Cutter class FF", true, true},
        {51, 10, 0, "Cutter class FF", battle::kFalchionClass, true, true},
        {50, 255, 0, "Cutter class FF", "Cutter class FF", false, false},
        {45, 255, 0, battle::kFalchionClass, "Cutter class FF", true, false},
        {45, 50, 1, battle::kFalchionClass, "Cutter class FF", false, false},
    };
    for (const auto& c : cases) {
        me().visibility = static_cast<uint8_t>(c.shooter);
        me().shipclass = c.shooterclass;
        foe().visibility = static_cast<uint8_t>(c.target);
        foe().revealed = static_cast<uint8_t>(c.revealed);
        foe().shipclass = c.targetclass;
        EXPECT_EQ(battle::firegate(me(), foe(), true), c.projectiles) << c.shooter << "/" << c.target;
        EXPECT_EQ(battle::firegate(me(), foe(), false), c.beams) << c.shooter << "/" << c.target;
    }
    foe().hull = 0;
    // With both ships fully visible, the hull of 0 is what closes the gate.
    me().visibility = foe().visibility = 255;
    EXPECT_FALSE(battle::firegate(me(), foe(), true)); // a wreck is never fired at
}

TEST_F(WeaponRules, DetectableEnemies) {
    struct Case {
        int side, visibility, revealed;
        const char* shipclass;
        bool detectable;
    };
    // Side 1 is not detectable even when fully visible and revealed. Revealing helps a dim enemy
    // unless it is a Falchion, which must reach 51 by itself; this is stricter than the fire gate,
    // which accepts a Falchion target at 10.
    const Case cases[] = {{2, 51, 0, "Cutter class FF", true},      {2, 50, 0, "Cutter class FF", false},
                          {2, 45, 1, "Cutter class FF", true},      {2, 45, 1, battle::kFalchionClass, false},
                          {2, 51, 0, battle::kFalchionClass, true}, {1, 255, 1, "Cutter class FF", false}};
    for (const auto& c : cases) {
        foe().side = static_cast<uint8_t>(c.side);
        foe().visibility = static_cast<uint8_t>(c.visibility);
        foe().revealed = static_cast<uint8_t>(c.revealed);
        foe().shipclass = c.shipclass;
        EXPECT_EQ(battle::detectable(foe()), c.detectable) << c.side << " " << c.visibility;
    }
}

// With radius 30 the reach is 30 + 25 / 1 = 55 at zoom 1 and 30 + 25 / 2 = 42.5 at zoom 2. A
// projectile exactly at the reach still hits.
TEST_F(WeaponRules, HitTestReachIsTheRadiusPlusTwentyFiveOverZoom) {
    foe().radius = 30;
    fx.f().battle.zoom = 1;
    EXPECT_TRUE(battle::projectilehits(fx.f(), foe().x + 55, foe().y, foe()));
    EXPECT_FALSE(battle::projectilehits(fx.f(), foe().x + 55.6, foe().y, foe()));
    fx.f().battle.zoom = 2;
    EXPECT_TRUE(battle::projectilehits(fx.f(), foe().x + 42.5, foe().y, foe()));
    EXPECT_FALSE(battle::projectilehits(fx.f(), foe().x + 43.6, foe().y, foe()));
    // Even a projectile at the very centre passes through a ship whose hull is 0.
    foe().hull = 0;
    EXPECT_FALSE(battle::projectilehits(fx.f(), foe().x, foe().y, foe()));
}

TEST_F(WeaponRules, DamageSplitOverShieldArmourAndHull) {
    struct Case {
        const char* what;
        int visibility;
        const char* targetclass;
        uint8_t impact; // direction from the target's centre toward the projectile
        int subsystem;
        double shield, armour;
        int arc;
        double shieldafter, armourafter, hulllost;
        int hitkind;
        const char* sound;
    };
    // An unaimed round does 15 points, and what one layer cannot absorb goes to the next: a shield
    // of 10 drops to 0 and the armour loses the other 5. A fading target is struck on the armour
    // although its shield is full. An aimed round takes 10 from the armour instead of 15.
    const Case cases[] = {
        {"shield takes it", 255, "Cutter class FF", 0, 0, 100, 50, 1, 85, 50, 0, 2, "hitshield"},
        {"shield overflows to armour", 255, "Cutter class FF", 0, 0, 10, 50, 1, 0, 45, 0, 3, "hitarmour"},
        // The effect is chosen before the armour takes the blow.
        {"armour overflows to hull", 100, "Cutter class FF", 0, 0, 100, 10, 1, 100, 0, 5, 3, "hitarmour"},
        {"a bare hull shows the explosion", 100, "Cutter class FF", 0, 0, 100, 0, 1, 100, 0, 15, 4,
         "hithull"},
        {"aimed shots strike the armour for two", 100, "Cutter class FF", 0, 3, 100, 50, 1, 100, 40, 0, 3,
         "hitarmour"},
        {"exactly 250 counts as fading", 250, "Cutter class FF", 0, 0, 100, 50, 1, 100, 35, 0, 3,
         "hitarmour"},
        // A Falchion struck shows at 200, so its shield hit shows no effect.
        {"Falchion shields at any visibility", 40, battle::kFalchionClass, 0, 0, 100, 50, 1, 85, 50, 0, 1,
         ""},
        {"from starboard", 255, "Cutter class FF", 64, 0, 100, 50, 2, 85, 50, 0, 2, "hitshield"},
        {"from astern the aft arc", 255, "Cutter class FF", 128, 0, 100, 50, 4, 85, 50, 0, 2, "hitshield"},
        {"from port the port arc", 255, "Cutter class FF", 192, 0, 100, 50, 3, 85, 50, 0, 2, "hitshield"},
        {"31 off the bow is fore", 255, "Cutter class FF", 31, 0, 100, 50, 1, 85, 50, 0, 2, "hitshield"},
        {"the border goes clockwise", 255, "Cutter class FF", 32, 0, 100, 50, 2, 85, 50, 0, 2, "hitshield"},
    };
    fx.f().battle.soundon = 1;
    for (const auto& c : cases) {
        auto& t = foe();
        t.uhel = 0;
        t.visibility = static_cast<uint8_t>(c.visibility);
        t.shipclass = c.targetclass;
        t.shield.fill(100);
        // Only the struck arc gets the case's value; the others stay at 100 so the loop at the end
        // can show that the damage did not spread.
        t.shield[c.arc] = c.shield;
        t.armour = c.armour;
        t.hull = 1000;
        // Set back for each case, so an effect left by the previous row cannot satisfy this one.
        t.hitkind = 1;
        // Aiming is a property of the shooter, so the subsystem is set on the player's ship and
        // not on the target.
        me().subsystem = static_cast<uint8_t>(c.subsystem);
        // The log must be emptied before the hit, or a silent case would report the sound of the
        // row before it.
        fx.backend().recorder().clearLog();
        // The point lies 40 units from the centre along the impact direction, so the position and
        // the direction passed to the hit agree.
        const double px = t.x + 40 * plat::Cos256(c.impact), py = t.y + 40 * plat::Sin256(c.impact);
        battle::projectilehit(fx.f(), me(), t, px, py, c.impact, 5, true);
        EXPECT_DOUBLE_EQ(t.shield[c.arc], c.shieldafter) << c.what;
        EXPECT_DOUBLE_EQ(t.armour, c.armourafter) << c.what;
        EXPECT_DOUBLE_EQ(1000 - t.hull, c.hulllost) << c.what;
        EXPECT_EQ(t.hitkind, c.hitkind) << c.what;
        EXPECT_EQ(t.hitframe, 0) << c.what;
        EXPECT_EQ(lastsound(), c.sound) << c.what;
        for (int q = 1; q <= 4; ++q)
            if (q != c.arc) {
                EXPECT_EQ(t.shield[q], 100) << c.what << " arc " << q;
            }
    }
}

TEST_F(WeaponRules, HitEffectPointSitsOnTheShieldOrTheHull) {
    auto& t = foe();
    t.uhel = 0;
    t.radius = 20;
    t.visibility = 255;
    t.shield.fill(100);
    // From straight below: angle 90 degrees, on the shield bubble at 30.
    battle::projectilehit(fx.f(), me(), t, t.x, t.y + 30, 64, 5, true);
    EXPECT_EQ(t.hitangle, 90);
    EXPECT_EQ(t.hitdistance, 30);
    // Degrees are turned into radians by dividing by 57, so 90 degrees is slightly more than a
    // right angle and the point lies about 0.24 left of the centre before rounding.
    EXPECT_EQ(t.hitpointx, plat::Round(std::cos(90 / 57.0) * 30 + t.x));
    EXPECT_EQ(t.hitpointy, plat::Round(std::sin(90 / 57.0) * 30 + t.y));
    // From up and left with the shield gone: on the hull, half the radius in.
    t.shield.fill(0);
    battle::projectilehit(fx.f(), me(), t, t.x - 30, t.y - 30, 160, 5, true);
    // The arc sine gives 45 degrees after rounding, so the angle is 225, which matches the impact
    // direction 160 of 256. The distance below is 42.43 - 10, rounded to 32.
    EXPECT_EQ(t.hitangle, 180 + plat::Round(std::asin(30 / std::hypot(30.0, 30.0)) * 57));
    EXPECT_EQ(t.hitdistance, std::abs(plat::Round(std::hypot(30.0, 30.0) - 10)));
}

TEST_F(WeaponRules, SpecialTorpedoesStrikeTheHullUnlessTheTargetIsOfTheirClass) {
    auto& t = foe();
    t.uhel = 0;
    me().shipclass = "Lastlight Wanderer";
    t.visibility = 255;
    t.shield.fill(100);
    t.armour = 50;
    t.hull = 1000;
    battle::projectilehit(fx.f(), me(), t, t.x + 40, t.y, 0, 5, true);
    // The full shield is bypassed and the hull takes all 15 points.
    EXPECT_EQ(t.shield[1], 100);
    EXPECT_EQ(t.hull, 985);
    EXPECT_EQ(t.hitkind, 4);
    // Aimed at the warp core it destroys the ship at once.
    me().subsystem = 5;
    // The hull still holds 985 here, so an ordinary 15 points could not bring it to 0.
    battle::projectilehit(fx.f(), me(), t, t.x + 40, t.y, 0, 5, true);
    EXPECT_LE(t.hull, 0);
    // A Harrow target takes it like any round, and on its shield even while
    // fading.
    t.shipclass = battle::kHarrowClass;
    // The previous shot destroyed the ship, so the hull is restored, and the aim at subsystem 5 is
    // cleared below before the next round.
    t.hull = 1000;
    t.visibility = 100;
    me().subsystem = 0;
    battle::projectilehit(fx.f(), me(), t, t.x + 40, t.y, 0, 5, true);
    EXPECT_EQ(t.shield[1], 85);
    // Shield and armour each lose 15 from this one round, 100 to 85 and 50 to 35, and the hull is
    // spared.
    EXPECT_EQ(t.armour, 35);
    EXPECT_EQ(t.hull, 1000);
    // A pulse bolt is never special.
    t.shipclass = "Cutter class FF";
    t.visibility = 255;
    // The shooter still has the special class; the final false marks a pulse, so the shield goes
    // on from 85 to 70.
    battle::projectilehit(fx.f(), me(), t, t.x + 40, t.y, 0, 5, false);
    EXPECT_EQ(t.shield[1], 70);
}

TEST_F(WeaponRules, ShotAndHitStatisticsOfThePlayer) {
    auto& p = me();
    battle::countshot(fx.f(), p, true);
    battle::countshot(fx.f(), p, false);
    battle::counthit(fx.f(), p, foe(), true);
    EXPECT_EQ(p.torpedoesfired, 1);
    EXPECT_EQ(p.pulsesfired, 1);
    EXPECT_EQ(p.torpedohits, 1);
    EXPECT_EQ(p.shotsatplayer, 0);
    // The shot counter receives no target, so the enemy's target field must name ship 1 for its
    // shot to count as fired at the player.
    foe().target = 1;
    battle::countshot(fx.f(), foe(), false);
    battle::counthit(fx.f(), foe(), p, false);
    EXPECT_EQ(p.shotsatplayer, 1);
    EXPECT_EQ(p.hitsonplayer, 1);
    // The enemy's pulse leaves the player's own pulse counters unchanged.
    EXPECT_EQ(p.pulsesfired, 1);
    EXPECT_EQ(p.pulsehits, 0);
}
