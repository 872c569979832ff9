// Subsystem damage of hull hits, self-repair and the warp core breach.
#include "battle_fixture.h"

#include "battle/damage.h"

#include <gtest/gtest.h>

#include <cmath>

using hxbattle::BattleFixture;
using hxbattle::ShipFile;

namespace {

// Totals of every damage level of a ship, by hit category 1..9.
std::array<int, 10> levels(const battle::Tlod& s) {
    std::array<int, 10> t{};
    for (int k = 1; k <= 4; ++k)
        for (int m = 1; m <= 12; ++m) {
            t[1] += s.launchers[k].tubedamage[m];
            t[2] += s.pulsebanks[k].cannondamage[m];
        }
    for (int e = 1; e <= 20; ++e) t[3] += s.beamstatus[e];
    t[4] = s.impulsedamage;
    t[5] = 10 - s.warpcore;
    for (int q = 1; q <= 4; ++q) t[6] += s.shieldgendamage[q];
    t[7] = s.tractordamage;
    t[8] = s.sensors;
    t[9] = s.cloakdamage;
    return t;
}

class Damage : public ::testing::Test {
protected:
    void SetUp() override {
        fx.shipType(0);
        fx.shipType(1, ShipFile{}.race(5));
        fx.start({0}, {1});
        fx.run();
    }
    battle::Tlod& ship(int i) { return fx.ship(i); }
    // The generator's next draws without using them.
    plat::RandomGenerator peek() { return fx.f().rng; }
    BattleFixture fx;
};

} // namespace

// Each hit treats exactly one category (unaimed: a random one; aimed: the
// aimed one) by the number of hits the hull loss gives, and nothing else.
TEST_F(Damage, OneHitTreatsOneCategoryByHullLoss) {
    struct Case {
        double hullpercent;
        int severity; // Round((100 - hull%) / 10), half to even
    };
    const Case cases[] = {{100, 0}, {95, 0}, {85, 2}, {40, 6}, {0, 10}};
    battle::Tlod attacker = ship(1);
    for (const Case& c : cases)
        for (int aimed = 0; aimed <= 9; ++aimed) {
            attacker.subsystem = static_cast<uint8_t>(aimed);
            for (int hit = 0; hit < 40; ++hit) {
                battle::Tlod& t = ship(2);
                t.hull = c.hullpercent * t.hullunit;
                // Fresh levels: only a mount hit four times meets its cap.
                for (int k = 1; k <= 4; ++k) {
                    t.launchers[k].tubedamage.fill(1);
                    t.pulsebanks[k].cannondamage.fill(1);
                }
                t.beamstatus.fill(1);
                t.impulsedamage = t.tractordamage = t.sensors = t.cloakdamage = 1;
                t.shieldgendamage.fill(1);
                t.warpcore = 10;
                auto r = peek();
                const int category = aimed ? aimed : r.next(9) + 1;
                int expected = 0;
                if (category <= 3) {
                    const int base = aimed ? (category == 3 ? 2 : 4) : (category == 3 ? 1 : 2);
                    // Each hit raises the drawn mount by one, up to destroyed:
                    // from intact a mount takes at most three.
                    std::array<std::array<int, 21>, 5> hits{};
                    for (int n = 0; n < c.severity + base; ++n) {
                        const int k = category == 3 ? 0 : r.next(4) + 1;
                        const int m = r.next(category == 3 ? 20 : 12) + 1;
                        if (++hits[static_cast<size_t>(k)][static_cast<size_t>(m)] <= 3) ++expected;
                    }
                } else {
                    expected = r.next(aimed ? 5 : 15 - c.severity) == 4 ? 1 : 0;
                }
                const auto before = levels(t);
                battle::poskozsystemy(fx.f(), attacker, 2);
                const auto after = levels(t);
                for (int k = 1; k <= 9; ++k)
                    EXPECT_EQ(after[static_cast<size_t>(k)] - before[static_cast<size_t>(k)],
                              k == category ? expected : 0)
                        << "hull " << c.hullpercent << " aimed " << aimed << " category " << k;
            }
        }
}

TEST_F(Damage, HitsAreCappedAndNeverWrap) {
    battle::Tlod attacker = ship(1);
    battle::Tlod& t = ship(2);
    t.hull = 0.5 * t.hullunit;
    for (int s = 1; s <= 9; ++s) {
        attacker.subsystem = static_cast<uint8_t>(s);
        for (int i = 0; i < 400; ++i) battle::poskozsystemy(fx.f(), attacker, 2);
    }
    EXPECT_EQ(t.impulsedamage, 4);
    EXPECT_EQ(t.tractordamage, 4);
    EXPECT_EQ(t.sensors, 4);
    EXPECT_EQ(t.cloakdamage, 4);
    for (int q = 1; q <= 4; ++q) EXPECT_EQ(t.shieldgendamage[q], 4);
    EXPECT_EQ(t.warpcore, 0);
    EXPECT_EQ(t.corebreach, 1);
    EXPECT_EQ(t.sensorstrength, 0);
    // Tubes, cannons and emitters stop at destroyed too, fitted or not.
    for (int e = 1; e <= 20; ++e) EXPECT_EQ(t.beamstatus[e], 4) << e;
    for (int k = 1; k <= 4; ++k)
        for (int m = 1; m <= 12; ++m) {
            EXPECT_EQ(t.launchers[k].tubedamage[m], 4) << k << " " << m;
            EXPECT_EQ(t.pulsebanks[k].cannondamage[m], 4) << k << " " << m;
        }
}

TEST_F(Damage, ADeepWreckStillTakesHitsSafely) {
    battle::Tlod attacker = ship(1);
    battle::Tlod& t = ship(2);
    for (double h : {-45.0, -200.0, -1e7}) {
        t.hull = h * t.hullunit;
        for (int s = 0; s <= 9; ++s) {
            attacker.subsystem = static_cast<uint8_t>(s);
            for (int i = 0; i < 20; ++i) EXPECT_NO_THROW(battle::poskozsystemy(fx.f(), attacker, 2));
        }
    }
    EXPECT_NO_THROW(battle::poskozsystemy(fx.f(), attacker, 0));
    EXPECT_NO_THROW(battle::poskozsystemy(fx.f(), attacker, 11));
}

// Every core unit lost takes a power level, weapons first; the tenth breaches.
TEST_F(Damage, WarpCoreUnitsTakePowerAndTheLastBreaches) {
    battle::Tlod attacker = ship(1);
    attacker.subsystem = 5;
    battle::Tlod& t = ship(2);
    t.weaponpower = 2, t.shieldpower = 1, t.enginepower = 1, t.auxpower = 1;
    struct Step {
        int core, weapons, shields, engines, aux, breach;
    };
    const Step steps[] = {{9, 1, 1, 1, 1, 0}, {8, 0, 1, 1, 1, 0}, {7, 0, 0, 1, 1, 0}, {6, 0, 0, 0, 1, 0},
                          {5, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0},
                          {1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}};
    for (const Step& s : steps) {
        int guard = 0;
        const int core = t.warpcore;
        while (t.warpcore == core && ++guard < 1000) battle::poskozsystemy(fx.f(), attacker, 2);
        EXPECT_EQ(t.warpcore, s.core);
        EXPECT_EQ(t.weaponpower, s.weapons) << s.core;
        EXPECT_EQ(t.shieldpower, s.shields) << s.core;
        EXPECT_EQ(t.enginepower, s.engines) << s.core;
        EXPECT_EQ(t.auxpower, s.aux) << s.core;
        EXPECT_EQ(t.corebreach, s.breach) << s.core;
    }
}

// A failing generator takes its arc down; repaired to damaged the arc
// returns with the value it had at the failure.
TEST_F(Damage, ShieldArcFallsWithItsGeneratorAndReturns) {
    battle::Tlod attacker = ship(1);
    attacker.subsystem = 6;
    battle::Tlod& t = ship(2);
    t.shieldgendamage.fill(2);
    for (int q = 1; q <= 4; ++q) t.shield[q] = 100.0 * q;
    int failed = 0;
    for (int guard = 0; guard < 1000 && failed == 0; ++guard) {
        battle::poskozsystemy(fx.f(), attacker, 2);
        for (int q = 1; q <= 4; ++q)
            if (t.shieldgendamage[q] == 3) failed = q;
    }
    ASSERT_NE(failed, 0);
    EXPECT_EQ(t.shield[failed], 0);
    EXPECT_EQ(t.shieldsaved[failed], 100.0 * failed);
    t.shieldgendamage.fill(1);
    t.shieldgendamage[failed] = 3;
    t.shieldgenrepairtick[failed] = 0;
    const int P = battle::repairperiod(t);
    for (int i = 0; i < P; ++i) battle::opravysystemu(fx.f(), t);
    EXPECT_EQ(t.shieldgendamage[failed], 3);
    EXPECT_EQ(t.shield[failed], 0);
    battle::opravysystemu(fx.f(), t);
    EXPECT_EQ(t.shieldgendamage[failed], 2);
    EXPECT_EQ(t.shield[failed], 100.0 * failed);
}

// Not functional to intact takes two repair periods plus two ticks: 402 for
// race 5, 1202 for every other race; destroyed stays destroyed.
TEST_F(Damage, RepairTimesByRace) {
    for (int i = 1; i <= 2; ++i) {
        battle::Tlod& s = ship(i);
        const int P = s.race == 5 ? 200 : 600;
        ASSERT_EQ(battle::repairperiod(s), P);
        s.beamstatus[7] = 3;
        s.impulsedamage = 3;
        s.tractordamage = 2;
        s.launchers[4].tubedamage[12] = 3;
        s.pulsebanks[2].cannondamage[5] = 3;
        s.sensors = 3;
        s.sensorstrength = 0;
        s.savedsensorstrength = 77;
        s.beamstatus[8] = 4;
        for (int tick = 1; tick <= 2 * (P + 1); ++tick) {
            battle::opravysystemu(fx.f(), s);
            const int want = tick < P + 1 ? 3 : tick < 2 * (P + 1) ? 2 : 1;
            if (tick == P || tick == P + 1 || tick == 2 * P + 1 || tick == 2 * P + 2) {
                EXPECT_EQ(s.beamstatus[7], want) << "race " << int(s.race) << " tick " << tick;
                EXPECT_EQ(s.impulsedamage, want) << tick;
                EXPECT_EQ(s.launchers[4].tubedamage[12], want) << tick;
                EXPECT_EQ(s.pulsebanks[2].cannondamage[5], want) << tick;
                EXPECT_EQ(s.sensors, want) << tick;
                EXPECT_EQ(s.sensorstrength, want == 1 ? 77 : 0) << tick;
            }
        }
        EXPECT_EQ(s.tractordamage, 1);
        EXPECT_EQ(s.beamstatus[8], 4);
    }
}

TEST_F(Damage, WarpCoreRecoversFromTwoButNotFromOne) {
    battle::Tlod& s = ship(2); // race 5: a unit every 201 ticks
    s.warpcore = 8;
    s.weaponpower = 10, s.shieldpower = 9;
    for (int i = 0; i < 201; ++i) battle::opravysystemu(fx.f(), s);
    EXPECT_EQ(s.warpcore, 9);
    EXPECT_EQ(s.shieldpower, 10); // weapons were full
    for (int i = 0; i < 201; ++i) battle::opravysystemu(fx.f(), s);
    EXPECT_EQ(s.warpcore, 10);
    EXPECT_EQ(s.enginepower, 4);
    s.warpcore = 1;
    for (int i = 0; i < 1000; ++i) battle::opravysystemu(fx.f(), s);
    EXPECT_EQ(s.warpcore, 1);
}

TEST_F(Damage, HullRepairsFivePointsEveryHundredAndOneTicks) {
    battle::Tlod& s = ship(1);
    s.hull = s.hullunit * 100 - 7; // 1993 of 2000
    s.hullrepairtick = 0;
    for (int i = 0; i < 100; ++i) battle::opravysystemu(fx.f(), s);
    EXPECT_EQ(s.hull, 1993);
    battle::opravysystemu(fx.f(), s);
    EXPECT_EQ(s.hull, 1998);
    for (int i = 0; i < 101; ++i) battle::opravysystemu(fx.f(), s);
    EXPECT_EQ(s.hull, 2003); // may end a little above full
    for (int i = 0; i < 101; ++i) battle::opravysystemu(fx.f(), s);
    EXPECT_EQ(s.hull, 2003);
}

TEST_F(Damage, BlindSensorsFixThePulseGuns) {
    battle::Tlod& s = ship(2);
    s.fixedpulse = 0;
    s.sensors = 3;
    battle::opravysystemu(fx.f(), s);
    EXPECT_EQ(s.fixedpulse, 0);
    s.sensors = 4;
    battle::opravysystemu(fx.f(), s);
    EXPECT_EQ(s.fixedpulse, 1);
}

// The cloak repaired to damaged may be reported broken again; only the
// player hears that it works.
TEST_F(Damage, CloakRepairResetsItsReport) {
    for (int i = 1; i <= 2; ++i) {
        battle::Tlod& s = ship(i);
        fx.f().bridge.nextmessage.clear();
        s.cloakdamage = 3;
        s.cloakmsgshown[1] = 1;
        const int P = battle::repairperiod(s);
        for (int t = 0; t <= P; ++t) battle::opravysystemu(fx.f(), s);
        EXPECT_EQ(s.cloakdamage, 2);
        EXPECT_EQ(s.cloakmsgshown[1], 0);
        EXPECT_EQ(fx.f().bridge.nextmessage, i == 1 ? "Cloakig device is functional again." : "");
    }
}

// The countdown speaks every 30 ticks on the player's ship only, and at 0
// the ship is gone, 310 calls after the core failed.
TEST_F(Damage, BreachCountsDownAndDestroys) {
    const std::pair<int, const char*> spoken[] = {{300, "WARNING! WARP CORE BREACH IN 10 SECONDS!!"},
                                                  {270, "WARP CORE BREACH IN 9 SECONDS!!"},
                                                  {150, "WARNING! WARP CORE BREACH IN 5 SECONDS!!"},
                                                  {30, "WARP CORE BREACH IN 1 SECONDS!!"},
                                                  {0, "WARP CORE BREACH!!"}};
    for (int i = 1; i <= 2; ++i) {
        battle::Tlod& s = ship(i);
        s.warpcore = 0;
        s.corebreach = 1;
        auto& log = fx.f().bridge;
        for (int call = 1; call <= 310; ++call) {
            log.nextmessage.clear();
            battle::opravysystemu(fx.f(), s);
            ASSERT_EQ(s.breachcountdown, 310 - call);
            EXPECT_EQ(s.alive(), call < 310) << call;
            for (const auto& [at, text] : spoken) {
                if (at == s.breachcountdown) {
                    EXPECT_EQ(log.nextmessage, i == 1 ? text : "") << at;
                }
            }
            if (s.breachcountdown % 30 != 0) {
                EXPECT_EQ(log.nextmessage, "") << s.breachcountdown;
            }
        }
        // Repairs never stop a breach.
        EXPECT_EQ(s.corebreach, 1);
    }
    // The newest line already carrying the text holds the post back.
    battle::Tlod& p = ship(1);
    p.hull = p.hullunit * 100;
    p.breachcountdown = 301;
    fx.f().bridge.messagelines[1] = "WARNING! WARP CORE BREACH IN 10 SECONDS!!";
    fx.f().bridge.nextmessage.clear();
    battle::opravysystemu(fx.f(), p);
    EXPECT_EQ(fx.f().bridge.nextmessage, "");
}

// In the tick, a frozen computer ship's repairs and breach stand still.
TEST_F(Damage, StasisHoldsRepairsOfFrozenShips) {
    battle::Tlod& s = ship(2);
    s.corebreach = 1;
    s.impulsedamage = 2;
    fx.f().battle.stasisenemy = 1;
    fx.f().battle.stasistime = 50;
    for (int i = 0; i < 10; ++i) fx.tick();
    EXPECT_EQ(s.breachcountdown, 310);
    EXPECT_EQ(s.impulserepairtick, 0);
    fx.f().battle.stasistime = 1;
    fx.tick();
    fx.tick();
    EXPECT_EQ(s.breachcountdown, 308);
    EXPECT_EQ(s.impulserepairtick, 2);
}

// Through the tick: an enemy's aimed pulse fire keeps hitting the player's
// destroyed tubes; at the end of every tick, when the readiness markers are
// drawn, each still reads destroyed (4).
TEST(DamageInBattle, DestroyedTubesStayDestroyedUnderFurtherHits) {
    if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds and pictures";
    BattleFixture fx;
    fx.startPlain();
    auto& p = fx.ship(1);
    auto& e = fx.ship(2);
    p.speed = 0;
    for (int k = 1; k <= 4; ++k) p.launchers[k].tubedamage.fill(4);
    fx.placeFromPlayer(2, 0, 150);
    e.uhel = 128;
    e.subsystem = 1; // aims at the tubes
    e.aistate = 5;
    e.aitimer = 10000;
    int hits = 0;
    for (int t = 0; t < 120; ++t) {
        p.shield.fill(0);
        p.armour = 0;
        p.hull = 2000;
        e.subsystem = 1;
        const int before = p.hitsonplayer;
        fx.tick();
        hits += p.hitsonplayer - before;
        for (int k = 1; k <= 4; ++k)
            for (int m = 1; m <= 12; ++m) ASSERT_EQ(p.launchers[k].tubedamage[m], 4) << "tick " << t;
    }
    EXPECT_GT(hits, 0);
}
