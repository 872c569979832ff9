// Torpedo launchers: volley and one-tube fire, reloads from stock, launch
// headings, homing, expiry and the change of warhead kind.
#include "battle_fixture.h"

#include "app/user_files.h"
#include "battle/torpedoes.h"
#include "battle/weapon_rules.h"
#include "frontend/battle_start.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using hxbattle::BattleFixture;

namespace {

class Torpedoes : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds and panel pictures";
        fx.startPlain({0}, {1, 1});
        auto& p = me();
        p.uhel = 0;
        p.target = 2;
        p.warhead = 1;
        p.torpedostock[1] = p.torpedostock[2] = 10;
        p.torpedolife = 200;
        for (int k = 1; k <= 4; ++k) p.launchers[k] = battle::TorpedoLauncher{};
        at(2, 0, 300);
        at(3, 0, 3000);
    }
    battle::Tlod& me() { return fx.ship(1); }
    void at(int i, int a, double d) { fx.placeFromPlayer(i, a, d); }
    // Group k with the given tubes of one loaded slot each.
    battle::TorpedoLauncher& group(int k, int tubes, int slots = 1, double reload = 30) {
        return hxbattle::loadedLauncher(me().launchers[k], tubes, slots, reload);
    }
    void fire(bool volley) {
        me().volleyorder = volley ? 1 : 0;
        me().roundrobinorder = volley ? 0 : 1;
        battle::zamerujcil(fx.f(), me());
        battle::torpedomety(fx.f(), me());
    }
    int inflight(const battle::TorpedoLauncher& l) {
        int n = 0;
        for (int m = 1; m <= 12; ++m)
            for (int s = 1; s <= 5; ++s) n += l.inflight[m][s];
        return n;
    }
    BattleFixture fx;
};

} // namespace

TEST_F(Torpedoes, VolleyFiresEveryReadyTubeAndMarksReloadsWhileStockLasts) {
    auto& l = group(1, 4);
    me().torpedostock[1] = 2;
    fire(true);
    EXPECT_EQ(inflight(l), 4);
    EXPECT_EQ(me().torpedoesfired, 4);
    EXPECT_EQ(fx.f().battle.volleycooldown, 10);
    for (int m = 1; m <= 4; ++m) {
        EXPECT_EQ(l.loaded[m][1], 0) << m;
        EXPECT_EQ(l.reloadpending[m][1], m <= 2 ? 1 : 0) << m;
        EXPECT_EQ(l.reloadtick[m][1], m <= 2 ? 1 : 0) << m;
    }
    EXPECT_EQ(me().torpedostock[1], 0); // both marked slots drew their round this tick
}

TEST_F(Torpedoes, OneTubeFireCyclesThroughTheReadyTubes) {
    auto& l = group(1, 3);
    l.loaded[2][1] = 0;
    l.reloadtick[2][1] = 0; // emptied without stock: stays empty
    std::vector<int> fired;
    for (int t = 0; t < 3; ++t) {
        const int before = inflight(l);
        fire(false);
        fired.push_back(inflight(l) > before ? l.nexttube : 0);
    }
    EXPECT_EQ(fired, (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(fx.f().battle.salvocooldown, 10);
    // A tube whose slots both hold rounds fires the higher slot first.
    auto& g = group(1, 1, 2);
    g.nexttube = 0;
    fire(false);
    EXPECT_EQ(g.inflight[1][2], 1);
    EXPECT_EQ(g.inflight[1][1], 0);
}

TEST_F(Torpedoes, LaunchHeadingNearTheArcEdgeLeansTowardTheGroupsDirection) {
    struct Case {
        int bearing;
        int fixed;
        int heading;
    };
    const Case cases[] = {{25, 0, 4}, {231, 0, 252}, {10, 0, 10}, {21, 0, 21}, {22, 0, 1}, {25, 1, 0}};
    for (const auto& c : cases) {
        auto& l = group(1, 1);
        at(2, c.bearing, 300);
        // A cloaked, unrevealed target: the round flies straight after launch.
        fx.ship(2).cloaked = 1;
        fx.ship(2).revealed = 0;
        me().fixedlaunchers = static_cast<uint8_t>(c.fixed);
        fire(true);
        ASSERT_EQ(l.inflight[1][1], 1) << c.bearing;
        EXPECT_EQ(l.roundheading[1][1], c.heading) << c.bearing << " fixed " << c.fixed;
    }
}

TEST_F(Torpedoes, NoLaunchOutsideTheArcOrRangeOrAtAHiddenTarget) {
    struct Case {
        const char* what;
        int bearing;
        double distance;
        int visibility, revealed;
        int launched;
    };
    const Case cases[] = {{"in arc", 31, 300, 255, 0, 1},   {"outside the arc", 32, 300, 255, 0, 0},
                          {"at range", 0, 4000, 255, 0, 1}, {"beyond range", 0, 4001, 255, 0, 0},
                          {"faded", 0, 300, 50, 0, 0},      {"revealed", 0, 300, 50, 1, 1}};
    for (const auto& c : cases) {
        auto& l = group(1, 1);
        at(2, c.bearing, c.distance);
        fx.ship(2).visibility = static_cast<uint8_t>(c.visibility);
        fx.ship(2).revealed = static_cast<uint8_t>(c.revealed);
        fire(true);
        EXPECT_EQ(inflight(l), c.launched) << c.what;
    }
}

TEST_F(Torpedoes, RoundsHomeTheShorterWayAndOnlyOnASeenTarget) {
    struct Case {
        const char* what;
        int heading;
        int bearing;
        int cloaked, revealed;
        int after;
    };
    const Case cases[] = {
        {"clockwise across zero", 255, 10, 0, 0, 0},
        {"counter-clockwise", 20, 10, 0, 0, 19},

        {"cloaked and hidden flies straight", 255, 10, 1, 0, 255},
        {"cloaked but revealed", 255, 10, 1, 1, 0},
    };
    for (const auto& c : cases) {
        auto& l = group(1, 1);
        l.loaded[1][1] = 0;
        l.inflight[1][1] = 1;
        l.roundtarget[1][1] = 2;
        l.roundx[1][1] = me().x;
        l.roundy[1][1] = me().y;
        l.roundheading[1][1] = c.heading;
        at(2, c.bearing, 500);
        fx.ship(2).cloaked = static_cast<uint8_t>(c.cloaked);
        fx.ship(2).revealed = static_cast<uint8_t>(c.revealed);
        me().volleyorder = me().roundrobinorder = 0;
        battle::torpedomety(fx.f(), me());
        EXPECT_EQ(l.roundheading[1][1], c.after) << c.what;
        EXPECT_NEAR(l.roundx[1][1] - me().x, 10 * plat::Cos256(c.after), 1e-9) << c.what;
    }
    // Past the target's distance from the firing ship a round flies straight.
    auto& l = me().launchers[1];
    fx.ship(2).cloaked = 0;
    l.roundx[1][1] = me().x + 600;
    l.roundheading[1][1] = 100;
    battle::torpedomety(fx.f(), me());
    EXPECT_EQ(l.roundheading[1][1], 100);
}

TEST_F(Torpedoes, ARoundExpiresAfterItsLifeTimesZoomYetHitsInItsLastTick) {
    for (int zoom : {1, 2}) {
        fx.f().battle.zoom = static_cast<uint8_t>(zoom);
        auto& l = group(1, 1);
        me().torpedolife = 5;
        at(2, 0, 1500); // in range at both zooms, never reached
        fire(true);
        int ticks = 1;
        me().volleyorder = 0;
        while (l.inflight[1][1] == 1 && ticks < 50) {
            battle::torpedomety(fx.f(), me());
            ++ticks;
        }
        EXPECT_EQ(ticks, 5 * zoom) << zoom;
    }
    fx.f().battle.zoom = 1;
    auto& l = me().launchers[1];
    auto& t = fx.ship(2);
    at(2, 0, 300);
    t.shield.fill(100);
    t.uhel = 0;
    l.inflight[1][1] = 1;
    l.flighttime[1][1] = 4;
    l.roundtarget[1][1] = 2;
    l.roundkind[1][1] = 2;
    l.roundx[1][1] = t.x - 20;
    l.roundy[1][1] = t.y;
    battle::torpedomety(fx.f(), me());
    EXPECT_EQ(l.inflight[1][1], 0);
    EXPECT_EQ(me().torpedohits, 1);
    EXPECT_EQ(t.shield[4] + t.shield[3] + t.shield[2] + t.shield[1], 400 - 15);
}

TEST_F(Torpedoes, HeldByStasisRoundsStandAndTubesWait) {
    auto& l = group(1, 1, 1, 30);
    fire(true);
    const double x = l.roundx[1][1];
    const int tick = l.reloadtick[1][1];
    fx.f().battle.stasisplayer = 1;
    battle::torpedomety(fx.f(), me());
    EXPECT_EQ(l.roundx[1][1], x);
    EXPECT_EQ(l.reloadtick[1][1], tick);
    EXPECT_EQ(l.spin, 12); // turned in the launch tick only
    me().shipclass = battle::kHarrowClass;
    battle::torpedomety(fx.f(), me());
    EXPECT_GT(l.roundx[1][1], x);
    EXPECT_EQ(l.spin, 12); // a Harrow's rounds move but do not spin in the field
}

TEST_F(Torpedoes, WarheadChangeReturnsRoundsAndReloadsEveryTube) {
    auto& l = group(1, 2, 1, 30);
    l.loaded[1][1] = l.loaded[2][1] = 0;
    l.reloadtick[1][1] = 5, l.reloadtick[2][1] = 9;
    l.reloadpending[1][1] = l.reloadpending[2][1] = 1;
    me().torpedostock[1] = 10;
    me().torpedostock[2] = 1;
    battle::zmentorpeda(fx.f(), me());
    EXPECT_EQ(me().warhead, 2);
    EXPECT_EQ(me().torpedostock[1], 12);
    EXPECT_EQ(fx.f().bridge.nextmessage, "Loading Photon warheads");
    for (int m = 1; m <= 2; ++m) {
        EXPECT_EQ(l.reloadtick[m][1], 0);
        EXPECT_EQ(l.loaded[m][1], 0);
        EXPECT_EQ(l.reloadpending[m][1], m == 1 ? 1 : 0) << m; // one round of the new kind
    }
    // Back to the special kind by race.
    struct Case {
        int race;
        const char* shipclass;
        const char* message;
    };
    const Case cases[] = {{1, "Cutter class FF", "Loading Quantum warheads"},
                          {1, "Lastlight Wanderer", "Loading Omnipolar torpedoes"},
                          {2, battle::kHarrowClass, "Loading Ion warheads"},
                          {3, "Cutter class FF", "Loading Plasma warheads"},
                          {4, "Cutter class FF", ""},
                          {6, "Cutter class FF", "Loading Polaron warheads"}};
    for (const auto& c : cases) {
        me().warhead = 2;
        me().race = static_cast<uint8_t>(c.race);
        me().shipclass = c.shipclass;
        fx.f().bridge.nextmessage.clear();
        fx.f().bridge.warheadoutonce = 1;
        battle::zmentorpeda(fx.f(), me());
        EXPECT_EQ(me().warhead, 1) << c.message;
        EXPECT_EQ(fx.f().bridge.nextmessage, c.message);
        EXPECT_EQ(fx.f().bridge.warheadoutonce, 0);
    }
    // Without a special round left the kind stays, yet every tube empties.
    auto& g = group(1, 1, 1, 30);
    me().warhead = 2;
    me().torpedostock[1] = 0;
    me().torpedostock[2] = 1;
    fx.f().bridge.nextmessage.clear();
    battle::zmentorpeda(fx.f(), me());
    EXPECT_EQ(me().warhead, 2);
    EXPECT_EQ(fx.f().bridge.nextmessage, "");
    EXPECT_EQ(g.loaded[1][1], 0);
    EXPECT_EQ(me().torpedostock[2], 1 + 1); // the loaded round went back
}

// With HX_DUMP_DIR set, a battle from the generated data with torpedo rounds
// and pulse bolts in flight toward an enemy ahead, to look at.
TEST(WeaponFrames, DumpRoundsAndBoltsInFlight) {
    const char* dir = std::getenv("HX_DUMP_DIR");
    if (!dir) GTEST_SKIP() << "set HX_DUMP_DIR to write the weapon frames";
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "no generated data";
    hxtest::TestGame g;
    TForm1& f = g.f();
    f.FormCreate();
    g.loginPlayer("pilot", 30000, 3, 2);
    hxtest::handOverFleets(f, {3}, {45}); // a ship with launchers and pulse guns
    frontend::startbattle(f);
    g.ticks(1);
    g.press(plat::PhysKey::Return);
    auto& b = f.battle;
    auto& p = *b.lode[1];
    auto& e = *b.lode[2];
    p.speed = 0;
    e.x = p.x + plat::Cos256(p.uhel) * 450;
    e.y = p.y + plat::Sin256(p.uhel) * 450;
    e.speed = 0;
    g.backend().setKey(plat::PhysKey::C, true);
    g.backend().setKey(plat::PhysKey::V, true);
    for (int t = 0; t < 34; ++t) {
        e.x = p.x + plat::Cos256(p.uhel) * 450;
        e.y = p.y + plat::Sin256(p.uhel) * 450;
        g.ticks(1);
        if (t == 5) g.dump(std::string(dir) + "/weapons_inflight.png");
    }
    g.dump(std::string(dir) + "/weapons_hits.png");
    EXPECT_GT(p.torpedoesfired, 0);
    EXPECT_GT(p.pulsesfired, 0);
    EXPECT_GT(p.torpedohits + p.pulsehits, 0);
}

// A slot reloads only while its warhead's stock has a round: a ship held in a
// stasis field with its volley order standing empties one tube's three slots
// in three ticks, each marked while the single round was still in stock; once
// free, the first slot takes that round and the other two stay empty.
TEST_F(Torpedoes, StockNeverGoesBelowZeroAfterAVolleyHeldByStasis) {
    auto& l = group(1, 1, 3, 5);
    me().torpedostock[1] = 1;
    fx.f().battle.stasisplayer = 1;
    for (int t = 0; t < 3; ++t) fire(true);
    EXPECT_EQ(inflight(l), 3);
    EXPECT_EQ(me().torpedostock[1], 1);
    fx.f().battle.stasisplayer = 0;
    me().volleyorder = 0;
    for (int t = 0; t < 10; ++t) {
        battle::torpedomety(fx.f(), me());
        EXPECT_GE(me().torpedostock[1], 0) << "tick " << t;
    }
    EXPECT_EQ(me().torpedostock[1], 0);
    EXPECT_EQ(l.loaded[1][3] + l.loaded[1][2] + l.loaded[1][1], 1);
    EXPECT_EQ(l.loaded[1][3], 1); // the highest slot reloads first
    EXPECT_EQ(l.reloadpending[1][2] + l.reloadpending[1][1], 0);
}

// Through the tick: an enemy frozen by the player's stasis field keeps its
// volley order, as its computer player stands still.
TEST(TorpedoesInBattle, AFrozenVolleyLoadsNoMoreSlotsThanTheStockHeld) {
    if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds and panel pictures";
    BattleFixture fx;
    fx.startPlain();
    auto& b = fx.f().battle;
    auto& e = fx.ship(2);
    fx.placeFromPlayer(2, 0, 300);
    e.uhel = 128; // facing the player's ship
    e.target = 1;
    for (int k = 1; k <= 4; ++k) e.launchers[k] = battle::TorpedoLauncher{};
    auto& l = hxbattle::loadedLauncher(e.launchers[1], 1, 3, 5);
    const int kind = e.warhead == 1 ? 1 : 2;
    e.torpedostock[kind] = 1;
    e.torpedostock[3 - kind] = 0;
    e.volleyorder = 1;
    e.aitick = 0;
    b.stasisenemy = 1;
    b.stasistime = 4;
    for (int t = 0; t < 14; ++t) {
        fx.tick();
        EXPECT_GE(e.torpedostock[kind], 0) << "tick " << t;
    }
    EXPECT_EQ(b.stasisenemy, 0);
    EXPECT_EQ(e.torpedostock[kind], 0);
    EXPECT_EQ(l.loaded[1][1] + l.loaded[1][2] + l.loaded[1][3], 1);
}
