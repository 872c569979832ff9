// Rules of the battle tick and the player's keys on a plain two-fleet battle:
// re-targeting of wrecks and stations, the far-candidate steps, the detection
// delay after victory, the two ways out of warp, panel modes outside the
// cycle, streaked stars and the pause picture's place.
#include "battle_fixture.h"

#include "battle/star_field.h"

#include "platform/numbers.h"

#include <gtest/gtest.h>

using hxbattle::BattleFixture;
using hxbattle::ShipFile;
using plat::PhysKey;

namespace {

class TickAndKeyRules : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds and panel pictures";
    }
    // A running battle with every ship standing still.
    static void prepare(BattleFixture& g, const std::vector<int>& own, const std::vector<int>& enemy) {
        g.shipType(0);
        g.shipType(1);
        g.shipType(2, ShipFile{}.shipclass("SB"));
        g.shipType(3, ShipFile{}.shipclass("Falchion class BB-WS"));
        g.start(own, enemy);
        g.run();
        for (int i = 1; i <= g.f().battle.pocetlodi; ++i) g.ship(i).speed = 0;
    }
};

} // namespace

TEST_F(TickAndKeyRules, FalchionTakesTheNearestEvenAsAWreck) {
    for (const bool wreck : {false, true}) {
        BattleFixture g;
        prepare(g, {0, 0}, {3, 1});
        auto& falchion = g.ship(3);
        falchion.target = 1;
        g.ship(1).x = falchion.x - 900, g.ship(1).y = falchion.y;
        g.ship(2).x = falchion.x - 300, g.ship(2).y = falchion.y;
        if (wreck) falchion.hull = 0;
        g.tick();
        EXPECT_EQ(falchion.target, 2) << wreck;
    }
}

TEST_F(TickAndKeyRules, StationStepsPastFarCandidates) {
    // Ships 1-3 are the player's side, ship 4 the station; distances from it.
    struct Case {
        const char* what;
        int target;
        double d1, d2, d3;
        int to;
    };
    const Case cases[] = {
        {"next is near", 1, 500, 1000, 1200, 2},
        {"next is far: one more step", 1, 500, 7000, 1200, 3},
        {"both far: the nearest", 1, 3000, 7000, 6500, 1},
        {"itself skipped, then far: the nearest", 3, 7000, 2000, 1000, 3},
    };
    for (const Case& c : cases) {
        BattleFixture g;
        prepare(g, {0, 0, 0}, {2});
        auto& station = g.ship(4);
        station.target = static_cast<uint8_t>(c.target);
        station.aitimer = 0;
        // Held, so that its computer player does not choose a new state first.
        g.f().battle.stasisenemy = 1, g.f().battle.stasistime = 1000;
        const double d[] = {c.d1, c.d2, c.d3};
        for (int i = 1; i <= 3; ++i) g.ship(i).x = station.x + d[i - 1], g.ship(i).y = station.y;
        g.tick();
        EXPECT_EQ(station.target, c.to) << c.what;
    }
}

TEST_F(TickAndKeyRules, DetectionDelayStopsOnceTheEnemyIsGone) {
    for (const bool victory : {false, true}) {
        BattleFixture g;
        prepare(g, {0}, {1});
        if (victory) {
            g.ship(2).hull = 0;
            g.tick(); // the flag is set at the end of this tick
            ASSERT_EQ(g.f().battle.enemiesdestroyed, 1);
        }
        auto& p = g.ship(1);
        p.revealed = 0, p.detectiondelay = 1;
        g.tick();
        EXPECT_EQ(p.revealed, victory ? 0 : 1) << victory;
        EXPECT_EQ(p.detectiondelay, victory ? 1 : 0) << victory;
    }
}

TEST_F(TickAndKeyRules, LeavingWarpByEitherKey) {
    // Numpad1 restarts the countdown on every accepted press; Numpad0 only
    // when warp is not already being left.
    struct Case {
        PhysKey key;
        int leaving;
        int countdown;
    };
    // The drive counts the countdown down once in the same tick.
    const Case cases[] = {{PhysKey::Numpad0, 0, 49},
                          {PhysKey::Numpad0, 1, 9},
                          {PhysKey::Numpad1, 0, 49},
                          {PhysKey::Numpad1, 1, 49}};
    for (const Case& c : cases) {
        BattleFixture g;
        prepare(g, {0}, {1});
        auto& p = g.ship(1);
        p.target = 2;
        p.atwarp = 1;
        p.speed = 80; // at warp speed, so the ship does not drop out in the tick
        p.leavingwarp = static_cast<uint8_t>(c.leaving);
        p.warpoutcountdown = 10;
        g.tick({c.key});
        EXPECT_EQ(p.leavingwarp, 1);
        EXPECT_EQ(p.warpoutcountdown, c.countdown) << static_cast<int>(c.key) << " " << c.leaving;
        EXPECT_EQ(g.f().bridge.messagelines[1], c.countdown == 49 ? "Leaving warp." : "");
        EXPECT_EQ(p.retreating, 0);
    }
}

TEST_F(TickAndKeyRules, PanelModeOutsideTheCycleIsLeftAlone) {
    BattleFixture g;
    prepare(g, {0}, {1});
    auto& b = g.f().battle;
    b.hudmode = 0;
    g.tick({PhysKey::Ctrl});
    EXPECT_EQ(b.hudmode, 0);
    EXPECT_EQ(b.hudmodecooldown, 10);
    b.hudmode = 3;
    g.tick();
    g.tick({PhysKey::Ctrl});
    EXPECT_EQ(b.hudmode, 1);
}

TEST_F(TickAndKeyRules, OnlyEveryThirdNearStarStreaks) {
    BattleFixture g;
    prepare(g, {0}, {1});
    auto& f = g.f();
    auto& b = f.battle;
    auto& p = g.ship(1);
    p.smer = 0, p.impulsedamage = 1;
    b.pocethvezd = 6;
    auto place = [&] {
        for (int s = 1; s <= 6; ++s) {
            b.hvezdyx[s] = 500, b.hvezdyy[s] = 100 + 40 * s;
            b.hvezdyx2[s] = 900, b.hvezdyy2[s] = 700;
            b.hvezdybarva[s] = 4;
        }
    };
    struct Case {
        double speed;
        bool streaks;
    };
    for (const Case c : {Case{13, false}, Case{40, true}, Case{-40, false}}) {
        place();
        p.speed = c.speed;
        f.Draw.fill(0);
        battle::vykreslihvezdy(f);
        for (int s = 1; s <= 6; ++s) {
            const int x = plat::Round(b.hvezdyx[s]), y = plat::Round(b.hvezdyy[s]);
            // A streak runs back along the motion, half the speed long.
            const int probe = c.streaks ? x - 10 : x;
            const bool drawn = !c.streaks || s % 3 == 0;
            EXPECT_EQ(f.Draw.surface().get(probe, y) != 0, drawn) << c.speed << " star " << s;
            if (c.streaks) {
                EXPECT_EQ(f.Draw.surface().get(x, y) != 0, drawn) << "star " << s;
            }
        }
        EXPECT_DOUBLE_EQ(b.worlddx, -c.speed);
    }
}

TEST_F(TickAndKeyRules, PausePictureSitsLeftOfTheMiddleAtBothWidths) {
    BattleFixture g;
    prepare(g, {0}, {1});
    auto& f = g.f();
    ASSERT_GT(f.ImageListPanel.count(), 41);
    const plat::Surface& pic = f.ImageListPanel[41].picture;
    for (const bool narrow : {false, true}) {
        if (narrow) g.tick({PhysKey::F1});
        for (int i = 1; i <= f.battle.pocetlodi; ++i) g.ship(i).x = -5000; // out of the picture's way
        g.tick({PhysKey::Escape});
        ASSERT_EQ(f.battle.paused, 1);
        const int left = (narrow ? 400 : 512) - 168;
        int mismatches = 0;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x)
                mismatches += f.Draw.surface().get(left + x, 350 + y) != pic.get(x, y);
        EXPECT_EQ(mismatches, 0) << narrow;
        g.tick({PhysKey::Escape});
        ASSERT_EQ(f.battle.paused, 0);
    }
}
