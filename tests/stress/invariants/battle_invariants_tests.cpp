// The soak's invariant check: silent on a battle as set up, and naming the
// field when one value of one ship is put out of its range.
#include "stress/battle_invariants.h"
#include "support/test_game.h"

#include "battle/battle_setup.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using battle::Tlod;

// One row of the table: change breaks a single rule on the ship or the form, and kind must equal
// the reported text exactly. Some kinds carry the real index, as torpedostock[2], while others
// keep the letters, as launchers[k].tubedamage[m] for launcher 2, tube 12.
struct Case {
    const char* kind; // the kind reported, "" for none
    std::function<void(TForm1&, Tlod&)> change;
};

TEST(BattleInvariants, NameTheFieldOutOfRange) {
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "generated data missing";
    hxtest::TestGame g;
    TForm1& f = g.f();
    f.FormCreate();
    auto& s = f.front;
    // Sides and fleet slots count from 1 here, and shipsplaced is the sum of both fleets, 2 + 2 =
    // 4.
    s.fleetcount[1] = 2, s.fleetcount[2] = 2, s.shipsplaced = 4;
    s.fleettypes[1][1] = 17, s.fleettypes[1][2] = 5, s.fleettargets[1] = 1, s.fleettargets[2] = 2;
    s.fleettypes[2][1] = 45, s.fleettypes[2][2] = 42;
    battle::vytvorlodezacnihru(f);
    ASSERT_EQ(f.battle.pocetlodi, 4);
    // The untouched battle must report nothing, or its own breaks would be counted in every case
    // below.
    ASSERT_TRUE(hxtest::battleinvariants(f).empty()) << hxtest::battleinvariants(f)[0].detail;

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"hull finite", [&](TForm1&, Tlod& t) { t.hull = nan; }},
        {"x finite", [&](TForm1&, Tlod& t) { t.x = inf; }},
        {"launcher 1 roundx finite", [&](TForm1&, Tlod& t) { t.launchers[1].roundx[3][2] = nan; }},
        {"pulse bank 4 charge finite", [&](TForm1&, Tlod& t) { t.pulsebanks[4].charge[12][5] = -inf; }},
        {"torpedostock[2]", [](TForm1&, Tlod& t) { t.torpedostock[2] = -1; }},
        {"energy", [](TForm1&, Tlod& t) { t.energy = -1; }},
        {"beamstatus", [](TForm1&, Tlod& t) { t.beamstatus[20] = 5; }},
        {"launchers[k].tubedamage[m]", [](TForm1&, Tlod& t) { t.launchers[2].tubedamage[12] = 255; }},
        {"pulsebanks[k].cannondamage[m]", [](TForm1&, Tlod& t) { t.pulsebanks[3].cannondamage[1] = 5; }},
        {"impulsedamage", [](TForm1&, Tlod& t) { t.impulsedamage = 5; }},
        {"", [](TForm1&, Tlod& t) { t.shieldgendamage[1] = 4; }}, // destroyed is a level
        {"target", [](TForm1&, Tlod& t) { t.target = 5; }},
        {"side", [](TForm1&, Tlod& t) { t.side = 0; }},
        {"subsystem", [](TForm1&, Tlod& t) { t.subsystem = 10; }},
        {"auxpower", [](TForm1&, Tlod& t) { t.auxpower = 250; }},
        {"launchers[k].roundtarget[m][.]",
         [](TForm1&, Tlod& t) {
             // The target is set to 0 on a round marked in flight and given a kind, so that the
             // target is the one thing reported.
             t.launchers[1].inflight[1][1] = 1;
             t.launchers[1].roundkind[1][1] = 1;
             t.launchers[1].roundtarget[1][1] = 0;
         }},
        // One repair step of five points may end above full; more may not.
        {"", [](TForm1&, Tlod& t) { t.hull = 100 * t.hullunit + 5; }},
        {"hull above full", [](TForm1&, Tlod& t) { t.hull = 100 * t.hullunit + 6; }},
        {"zoom", [](TForm1& f, Tlod&) { f.battle.zoom = 3; }},
        {"hudmode", [](TForm1& f, Tlod&) { f.battle.hudmode = 0; }},
    };
    for (const Case& c : cases) {
        // Ship 3 exists because the battle was checked to hold four; that count also puts target 5
        // just out of range.
        Tlod& t = *f.battle.lode[3];
        const Tlod saved = t;
        // These two belong to the battle, not the ship, so the copy of the ship doesn't cover
        // them. A case that changes another battle field needs it saved and restored here too.
        const auto zoom = f.battle.zoom, hud = f.battle.hudmode;
        c.change(f, t);
        const auto broken = hxtest::battleinvariants(f);
        if (*c.kind == 0) {
            EXPECT_TRUE(broken.empty()) << broken[0].detail;
        } else {
            // Exactly one report is wanted: none would make broken[0] invalid, and two would mean
            // one bad value trips a second check.
            ASSERT_EQ(broken.size(), 1u) << c.kind;
            EXPECT_EQ(broken[0].kind, c.kind) << broken[0].detail;
        }
        // Without this, a NaN hull from the first case would still be reported in the second.
        t = saved;
        f.battle.zoom = zoom, f.battle.hudmode = hud;
    }
}

} // namespace
