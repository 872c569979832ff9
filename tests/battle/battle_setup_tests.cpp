// Battle set-up from the hand-over values: targets, formation, radius, start
// values, sound, prestige, pictures, and refusals that leave nothing behind.
#include "battle_fixture.h"

#include "battle/battle_setup.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

using hxbattle::BattleFixture;
using hxbattle::ShipFile;

namespace {
// Types whose files need no substitutions: 0, 1, 2, 3, 5, 7, 8, 9, 10.
void basicTypes(BattleFixture& fx) {
    // Set-up reads these files, so they have to be written before start or handover is called.
    for (int t : {0, 1, 2, 3, 5, 7, 8, 9, 10}) fx.shipType(t);
}
} // namespace

TEST(BattleSetup, TargetsOfBothFleets) {
    BattleFixture fx;
    basicTypes(fx);
    // The third list holds one target per own ship, as a position in the enemy fleet counted from
    // 1. Own ships fill slots 1 to 3 and enemies 4 to 8, so position 4 becomes slot 3 + 4 = 7.
    fx.start({0, 1, 2}, {3, 5, 7, 8, 9}, {1, 4, 2});
    auto& b = fx.f().battle;
    ASSERT_EQ(b.pocetlodi, 8);
    EXPECT_EQ(fx.ship(2).target, 7); // own ship 2 with enemy position 4
    // Enemies are dealt out over the own ships in turn, starting again at 1 once the three are
    // used up.
    const int enemyTargets[] = {1, 2, 3, 1, 2};
    for (int j = 1; j <= 5; ++j) {
        EXPECT_EQ(fx.ship(3 + j).target, enemyTargets[j - 1]) << j;
        EXPECT_EQ(fx.ship(3 + j).side, 2);
    }
    EXPECT_EQ(fx.ship(1).side, 1);
    // Picture indexes count from 0 while ships count from 1, hence 0 for ship 1 and 7 for ship 8.
    EXPECT_EQ(fx.ship(1).shipimage, 0);
    EXPECT_EQ(fx.ship(8).shipimage, 7);
    EXPECT_EQ(fx.f().ImageListShips.count(), 8);
    EXPECT_EQ(fx.f().ImageListWireframes.count(), 1);
    EXPECT_EQ(b.enemiesdestroyed + b.alliesdestroyed + b.enemyescaped + b.playerescaped, 0);
}

TEST(BattleSetup, FormationOfOneAgainstNineAndOfFiveOwnShips) {
    BattleFixture fx;
    basicTypes(fx);
    fx.start({0}, {1, 1, 1, 1, 1, 1, 1, 1, 1});
    auto& b = fx.f().battle;
    // Nine enemies stand in columns of 1, 2, 3 and 3 ships, 400 apart. A pair sits 300 either side
    // of the middle row, a column of three 600 apart, and that row lies 1 below viewcy.
    const int dx[] = {500, 900, 900, 1300, 1300, 1300, 1700, 1700, 1700};
    const int dy[] = {1, -301, 301, -601, 1, 601, -601, 1, 601};
    for (int j = 1; j <= 9; ++j) {
        EXPECT_EQ(fx.ship(1 + j).target, 1);
        EXPECT_DOUBLE_EQ(fx.ship(1 + j).x, b.viewcx + dx[j - 1]) << j;
        EXPECT_DOUBLE_EQ(fx.ship(1 + j).y, b.viewcy + dy[j - 1]) << j;
        // A full turn is 256 units, so 128 faces back towards the own fleet.
        EXPECT_EQ(fx.ship(1 + j).uhel, 128);
    }
    EXPECT_DOUBLE_EQ(fx.ship(1).x, b.viewcx);

    BattleFixture fy;
    basicTypes(fy);
    fy.start({0, 0, 0, 0, 0}, {1});
    EXPECT_DOUBLE_EQ(fy.ship(5).x, fy.f().battle.viewcx - 800);
    EXPECT_DOUBLE_EQ(fy.ship(5).y, fy.f().battle.viewcy);
    EXPECT_EQ(fy.ship(5).uhel, 0);
    EXPECT_EQ(fy.ship(5).smer, 128);
}

TEST(BattleSetup, RadiusFromThePicture) {
    struct Case {
        int w, h;
        const char* shipclass;
        int radius;
    };
    // The last three cases share one picture size, so only the class text can turn 30 into 25. It
    // counts even when Lattice is not the first word. The first case shows the wider picture
    // giving the larger radius.
    for (const Case c :
         {Case{51, 30, "Cutter class FF", 35}, Case{30, 40, "Lattice class BB-CC", 25},
          Case{30, 40, "Tactical Lattice class BB-WS", 25}, Case{30, 40, "Cutter class FF", 30}}) {
        BattleFixture fx;
        fx.shipType(0, ShipFile{}.shipclass(c.shipclass), c.w, c.h);
        fx.shipType(1);
        fx.start({0}, {1});
        EXPECT_EQ(fx.ship(1).radius, c.radius) << c.w << "x" << c.h << " " << c.shipclass;
        EXPECT_EQ(fx.ship(1).shipwidth, c.w);
    }
}

TEST(BattleSetup, StartValuesPowerLevelsRatesAndPrestige) {
    BattleFixture fx;
    fx.shipType(0);
    fx.shipType(1, ShipFile{}.shipclass("SB"));
    fx.shipType(2, ShipFile{}.shipclass("TR"));
    fx.shipType(3, ShipFile{}.shipclass("KT class FF-EX").shields(100.4, 100.4, 100.4, 100.4));
    fx.shipType(5, ShipFile{}.shipclass("Harrow class BB-TS"));
    fx.start({0, 1}, {2, 3, 5});
    struct Case {
        int ship, shields, weapons, engines, prestige;
    };
    // The three power levels add up to 10 in each case. Prestige is normally hull and armour plus
    // the four shields: 3000 + 3200 = 6200. For ship 4 that is 3000 + 401.6, rounded once to 3402;
    // rounding each shield first would give 3400. Ships 3 and 5 get fixed values from their class.
    for (const Case c : {Case{1, 3, 4, 3, 6200}, Case{2, 6, 4, 0, 6200}, Case{3, 7, 0, 3, 40},
                         Case{4, 0, 7, 3, 3402}, Case{5, 3, 4, 3, 4000000}}) {
        const auto& s = fx.ship(c.ship);
        EXPECT_EQ(s.shieldpower, c.shields) << c.ship;
        EXPECT_EQ(s.weaponpower, c.weapons) << c.ship;
        EXPECT_EQ(s.enginepower, c.engines) << c.ship;
        EXPECT_EQ(s.prestige, c.prestige) << c.ship;
        // The rates depend on the slot, not the type: ship 5 gets 1150 here and 30 below.
        EXPECT_EQ(s.pulsechargediv, 900 + 50 * c.ship);
        EXPECT_EQ(s.shieldregenperiod, 40 - 2 * c.ship);
        EXPECT_EQ(s.energyregenperiod, 1000);
        EXPECT_EQ(s.breachcountdown, 310);
        EXPECT_EQ(s.impulsedamage, 1);
        // Tube 12 is the last one, so this also shows that the fill reaches the end of the array.
        EXPECT_EQ(s.launchers[3].tubedamage[12], 1);
        EXPECT_EQ(s.warpcore, 10);
        EXPECT_EQ(s.kourvek[2], 250);
        EXPECT_EQ(s.subsystemname, "Primary hull");
    }
    // A unit is one percent of full strength, so 20 stands for a hull of 2000.
    EXPECT_DOUBLE_EQ(fx.ship(1).hullunit, 20);
    EXPECT_DOUBLE_EQ(fx.ship(1).shieldunit[4], 6);
    EXPECT_EQ(fx.ship(1).shieldstart, 3200);
    EXPECT_NE(fx.ship(2).name, fx.ship(1).name); // one type, two names
}

TEST(BattleSetup, SoundLevelSetsSwitchAndAttenuation) {
    BattleFixture fx;
    basicTypes(fx);
    auto& b = fx.f().battle;
    const int expected[] = {0, 2000, 1500, 1000, 500};
    // Counting down matters: level 1 runs just before level 0 and leaves the 2000 that level 0
    // must keep.
    for (int level = 4; level >= 0; --level) {
        fx.f().front.soundlevel = static_cast<uint8_t>(level);
        fx.start({0}, {1});
        EXPECT_EQ(b.soundon, level != 0 ? 1 : 0);
        // Level 0 keeps the attenuation of the battle before.
        EXPECT_EQ(b.soundattenuation, level == 0 ? 2000 : expected[level]);
        battle::freebattle(fx.f());
    }
}

TEST(BattleSetup, PictureSubstitutes) {
    BattleFixture fx;
    // The order of these two calls matters, since swapping them would leave pictures 20 wide where
    // 70 is expected.
    fx.shipType(6, ShipFile{}, 20, 20);  // writes paragon's pictures too ...
    fx.shipType(5, ShipFile{}, 70, 44);  // ... which type 5 then replaces
    fx.shipType(67, ShipFile{}, 33, 22); // the wireframe type 78 borrows
    fx.shipType(78, ShipFile{}, 90, 50);
    fx.start({6}, {78});
    EXPECT_EQ(fx.f().ImageListShips[0].width(), 70);
    EXPECT_EQ(fx.f().ImageListWireframes[0].width(), 70);
    EXPECT_EQ(fx.f().ImageListShips[1].width(), 90);
    // Only the player's ship has a wireframe in the list, so the enemy adds none.
    EXPECT_EQ(fx.f().ImageListWireframes.count(), 1);
}

TEST(BattleSetup, RefusalsAndFailuresLeaveNothingBuiltAndReturnToTheFrontEnd) {
    struct Case {
        const char* what;
        std::vector<int> own, enemy, targets;
        bool deleteFile;
    };
    const Case cases[] = {
        {"type outside the table", {0}, {81}, {1}, false},
        {"negative type", {-1}, {1}, {1}, false},
        {"no target", {0, 1}, {2}, {1, 0}, false},
        {"target beyond the enemy fleet", {0}, {1, 2}, {3}, false},
        {"missing ship file", {0, 1}, {9}, {1, 1}, true},
    };
    for (const Case& c : cases) {
        BattleFixture fx;
        basicTypes(fx);
        // This has to follow basicTypes, which would otherwise write the file again.
        if (c.deleteFile) std::filesystem::remove(fx.dataPath("ostari/selkie.dat"));
        // Handing over without starting lets the set-up call itself stand inside EXPECT_THROW.
        fx.handover(c.own, c.enemy, c.targets);
        EXPECT_THROW(battle::vytvorlodezacnihru(fx.f()), plat::GameError) << c.what;
        auto& b = fx.f().battle;
        EXPECT_EQ(b.pocetlodi, 0) << c.what;
        EXPECT_FALSE(b.lode[1]) << c.what;
        EXPECT_EQ(fx.f().ImageListShips.count(), 0) << c.what;
        EXPECT_EQ(fx.f().ImageListWireframes.count(), 0) << c.what;
        EXPECT_FALSE(fx.f().Timer.enabled()) << c.what;
        EXPECT_GE(fx.f().front.infolinecount, 2) << c.what;
        // The menu timer is checked only where the menu picture exists, so the test still runs
        // without it.
        if (std::filesystem::exists(fx.game().path("data/menu/ostari/lyrix.bmp"))) {
            EXPECT_TRUE(fx.f().menutimer.enabled()) << c.what;
        }
    }
}
