// The battle tick: its modes, the adrift rule, stasis, detection, side
// strength, re-targeting and the looped-sound upkeep.
#include "battle_fixture.h"

#include "app/stored_resources.h"
#include "battle/battle_tick.h"

#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <functional>

using hxbattle::BattleFixture;
using hxbattle::ShipFile;
using plat::PhysKey;

namespace {

class Tick : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds and panel pictures";
        fx.shipType(0);
        fx.shipType(1);
        fx.shipType(2, ShipFile{}.shipclass("SB"));
        fx.shipType(3, ShipFile{}.shipclass("Falchion class BB-WS"));
        fx.shipType(5, ShipFile{}.shipclass("Lattice class BB-CC"));
        fx.shipType(7, ShipFile{}.shipclass("Harrow class BB-TS"));
    }
    void start(const std::vector<int>& own, const std::vector<int>& enemy) {
        fx.start(own, enemy);
        fx.run();
    }
    battle::BattleState& b() { return fx.f().battle; }
    BattleFixture fx;
};

} // namespace

TEST_F(Tick, NothingHappensWhileTheSurfaceCannotDraw) {
    start({0}, {1});
    fx.backend().setCanDraw(false);
    const int polls = fx.backend().pollCount(), presents = fx.backend().presentCount();
    fx.ship(2).speed = 5;
    const double x = fx.ship(2).x;
    fx.tick({PhysKey::Escape});
    EXPECT_EQ(fx.backend().pollCount(), polls);
    EXPECT_EQ(fx.backend().presentCount(), presents);
    EXPECT_EQ(fx.ship(2).x, x);
    EXPECT_EQ(b().paused, 0);
}

TEST_F(Tick, QuoteScreenReturnPauseAndQuit) {
    fx.start({0}, {1});
    fx.ship(1).speed = 4;
    const double x2 = fx.ship(2).x;
    fx.tick();
    fx.tick({PhysKey::Escape}); // ignored on the quote screen
    EXPECT_EQ(b().quotescreen, 1);
    EXPECT_EQ(fx.ship(2).x, x2);
    fx.tick({PhysKey::Q}); // the quote screen is paused too: Q ends the battle
    EXPECT_FALSE(fx.f().Timer.enabled());

    BattleFixture g;
    g.shipType(0), g.shipType(1);
    g.start({0}, {1});
    g.ship(1).speed = 4;
    g.tick({PhysKey::Return});
    EXPECT_EQ(g.f().battle.quotescreen, 0);
    EXPECT_EQ(g.f().battle.paused, 0);
    const double x = g.ship(2).x;
    g.tick({PhysKey::Q}); // running: Q does nothing
    EXPECT_TRUE(g.f().Timer.enabled());
    EXPECT_NE(g.ship(2).x, x); // the world moves by the player's motion
    g.tick({PhysKey::Escape});
    EXPECT_EQ(g.f().battle.paused, 1);
    const double xp = g.ship(2).x;
    g.tick();
    EXPECT_EQ(g.ship(2).x, xp);
    g.tick({PhysKey::Q});
    EXPECT_FALSE(g.f().Timer.enabled());
}

TEST_F(Tick, AdriftRule) {
    struct Case {
        const char* what;
        double hullpercent;
        int impulse;
        bool captured, lattice;
        int turn;
        double speed;
        bool steers;
    };
    const Case cases[] = {
        {"crippled", 9.4, 1, false, false, 2, 2.0, false},
        {"crippled and captured", 9.4, 1, true, false, 2, 0.5, false},
        {"lattice never drifts", 9.4, 1, false, true, 0, 0.5, false},
        {"ten percent exactly", 10.0, 1, false, false, 0, 0.5, false},
        {"engines destroyed", 80, 4, false, false, 2, 2.0, false},
        {"healthy", 80, 1, false, false, 0, 0.5, true},
    };
    for (const Case& c : cases) {
        BattleFixture g;
        g.shipType(0, ShipFile{}.shipclass(c.lattice ? "Lattice class BB-CC" : "Cutter class FF"));
        g.shipType(1);
        g.start({0}, {1});
        g.run();
        auto& p = g.ship(1);
        p.hull = c.hullpercent * p.hullunit;
        p.impulsedamage = static_cast<uint8_t>(c.impulse);
        p.captured = c.captured ? 1 : 0;
        p.uhel = 10;
        p.smer = 50;
        p.speed = 0.5;
        g.tick();
        EXPECT_EQ(p.uhel, 10 + c.turn) << c.what;
        EXPECT_DOUBLE_EQ(p.speed, c.speed) << c.what;
        EXPECT_EQ(p.smer, c.steers ? 10 : 50) << c.what;
    }
}

TEST_F(Tick, StasisFreezesASideButNotTheHarrow) {
    start({0}, {1, 7});
    b().stasisenemy = 1;
    b().stasistime = 5;
    EXPECT_FALSE(battle::acts(fx.f(), fx.ship(2)));
    EXPECT_TRUE(battle::acts(fx.f(), fx.ship(3))); // Harrow class
    EXPECT_TRUE(battle::acts(fx.f(), fx.ship(1)));
    EXPECT_TRUE(battle::frozen(fx.f(), fx.ship(3)));
    b().stasistime = 1;
    fx.tick();
    EXPECT_EQ(b().stasistime, 0);
    EXPECT_EQ(b().stasisenemy, 0);
    EXPECT_TRUE(battle::acts(fx.f(), fx.ship(2)));
}

TEST_F(Tick, DetectionDelaySmokeAndSideStrength) {
    start({0, 0}, {1});
    auto& e = fx.ship(3);
    e.revealed = 0;
    e.detectiondelay = 3;
    fx.tick();
    fx.tick();
    EXPECT_EQ(e.revealed, 0);
    fx.tick();
    EXPECT_EQ(e.revealed, 1);
    EXPECT_EQ(fx.ship(1).revealed, 1); // never cloaked: revealed in the first tick

    auto& p = fx.ship(1);
    p.cloaked = 1, p.revealed = 0, p.detectiondelay = 50;
    fx.tick();
    EXPECT_EQ(p.revealed, 0);
    p.kourvek[2] = 10; // smoking gives the ship away
    fx.tick();
    EXPECT_EQ(p.revealed, 1);

    fx.ship(1).hull = 1000.2, fx.ship(1).armour = 0.2;
    fx.ship(2).hull = 0.2, fx.ship(2).armour = 0.2;
    fx.tick();
    EXPECT_EQ(b().sidestrength[1], 1000); // rounded after each ship, not 1001 for the whole
    EXPECT_EQ(b().sidestrength[2], 3000);
}

TEST_F(Tick, ReTargetingOfThePlayer) {
    start({0, 0}, {1, 1, 1});
    auto& p = fx.ship(1);
    p.target = 4;
    fx.ship(4).hull = 0;
    fx.tick();
    EXPECT_EQ(p.target, 5);
    p.target = 2; // a friend picked by key stays while it lives
    fx.tick();
    EXPECT_EQ(p.target, 2);
    fx.ship(2).hull = -1;
    fx.tick();
    EXPECT_EQ(p.target, 3);
    // The first step passes over an enemy with less than 1 of hull.
    p.target = 3;
    fx.ship(3).hull = 0, fx.ship(4).hull = 0.5;
    fx.tick();
    EXPECT_EQ(p.target, 5);
    fx.ship(4).hull = 0, fx.ship(5).hull = 0;
    p.target = 3;
    p.beamactive[4] = 1;
    fx.tick();
    EXPECT_EQ(b().enemiesdestroyed, 1);
    EXPECT_EQ(p.target, 3); // no re-targeting once the result is reached
    EXPECT_EQ(p.beamactive[4], 1);
}

TEST_F(Tick, ReTargetingOfTheComputer) {
    start({0, 0}, {1, 2, 3});
    auto& ally = fx.ship(2);
    ally.target = 3;
    fx.ship(3).hull = 0;
    fx.tick();
    EXPECT_EQ(ally.target, 4); // next ship of the other side

    // A station moves on whenever its state timer runs out, target alive or not.
    // The enemy side is held so that its computer player leaves the timer alone.
    b().stasisenemy = 1, b().stasistime = 1000;
    auto& station = fx.ship(4);
    station.target = 1;
    station.aitimer = 0;
    fx.tick();
    EXPECT_EQ(station.target, 2);
    station.aitimer = 5;
    fx.tick();
    EXPECT_EQ(station.target, 2);

    // The Falchion class takes the nearest enemy every tick.
    auto& falchion = fx.ship(5);
    falchion.target = 1;
    ally.x = falchion.x - 50, ally.y = falchion.y;
    fx.tick();
    EXPECT_EQ(falchion.target, 2);
}

TEST_F(Tick, AFarCandidateGivesWayToTheNearest) {
    start({0, 0, 0}, {1});
    auto& e = fx.ship(4);
    e.target = 1;
    fx.ship(1).hull = 0; // the player's ship lost: observation goes on
    fx.ship(2).x = e.x + 7000, fx.ship(2).y = e.y;
    fx.ship(3).x = e.x + 2000, fx.ship(3).y = e.y;
    fx.tick();
    EXPECT_EQ(e.target, 3);

    BattleFixture g;
    g.shipType(0), g.shipType(1);
    g.start({0, 0, 0}, {1});
    g.run();
    g.f().battle.zoom = 2;
    auto& z = g.ship(4);
    z.target = 1;
    g.ship(1).hull = 0;
    g.ship(2).x = z.x + 2999, g.ship(2).y = z.y; // within 6000 / 2
    g.ship(3).x = z.x + 100, g.ship(3).y = z.y;
    g.tick();
    EXPECT_EQ(z.target, 2);
}

TEST_F(Tick, TractorAndBeamSoundUpkeep) {
    start({0}, {1});
    b().soundon = 1;
    auto& rec = fx.backend().recorder();
    auto stops = [&](const std::string& name) {
        int n = 0;
        for (const auto& e : rec.log)
            n += e.op == plat::RecordingAudio::Op::Stop && plat::UpperCase(e.name) == plat::UpperCase(name);
        return n;
    };
    rec.clearLog();
    fx.tick();
    EXPECT_EQ(stops("tractor"), 1);
    EXPECT_EQ(stops("arcray"), 1);
    rec.clearLog();
    fx.ship(1).tractoron = 1;
    fx.ship(1).target = 2;
    fx.ship(2).speed = 5;
    fx.ship(2).beamactive[1] = 1; // race 1 fires, with a full charge to spend
    fx.ship(2).beamcharge[1] = fx.ship(2).beammax[1];
    fx.tick();
    EXPECT_EQ(stops("tractor"), 0);
    EXPECT_EQ(stops("arcray"), 0);
    EXPECT_EQ(stops("Hbeam"), 1);
    EXPECT_EQ(b().paprskyfrakci[1], 1);
    EXPECT_DOUBLE_EQ(fx.ship(2).speed, 0);
    rec.clearLog();
    fx.tick({PhysKey::Escape}); // paused: the tractor sound stops
    fx.tick();
    EXPECT_GE(stops("tractor"), 1);
}

// A step that fails in every tick, running or paused, stops that tick's
// frame but never the keys: Escape pauses and Q ends the battle all the same.
TEST_F(Tick, AStepFailingEveryTickNeverKeepsThePlayerFromLeaving) {
    struct Case {
        const char* what;
        std::function<void(BattleFixture&)> spoil;
    };
    const Case cases[] = {
        {"the looped tractor sound gone from the sound list",
         [](BattleFixture& fx) {
             plat::SoundList sounds(&fx.backend().audio());
             plat::SoundData quiet;
             quiet.samples.assign(16, 0);
             for (const char* name : app::kStoredSounds)
                 if (std::string(name) != "tractor") sounds.add(name, quiet, false, 4);
             fx.f().DXWaveList1 = std::move(sounds);
         }},
        {"an enemy's picture index past the picture list",
         [](BattleFixture& fx) { fx.ship(2).shipimage = 9; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleFixture fx;
        fx.shipType(0);
        fx.shipType(1);
        fx.start({0}, {1});
        fx.run();
        c.spoil(fx);
        auto& app = fx.f().app;
        auto tick = [&](std::initializer_list<PhysKey> keys) { app.guarded([&] { fx.tick(keys); }); };
        tick({});
        ASSERT_EQ(app.errorCount(), 1);
        const std::string failure = app.lastError();
        tick({PhysKey::Escape});
        EXPECT_EQ(fx.f().battle.paused, 1);
        tick({});
        tick({PhysKey::Q});
        EXPECT_FALSE(fx.f().Timer.enabled());
        EXPECT_TRUE(fx.f().menutimer.enabled());
        EXPECT_FALSE(fx.f().battle.lode[1]); // the ships are freed
        // Every tick failed, the last one too, and its error is still shown.
        EXPECT_GE(app.errorCount(), 4);
        EXPECT_EQ(app.lastError(), failure);
    }
}
