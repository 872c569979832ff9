// The tractor beam: engaging, letting go, holding, the Nullix burn and the
// lines drawn.
#include "duel_fixture.h"

#include "battle/tractor.h"

#include <cmath>

using hxbattle::Duel;

namespace {

// Ship 1 holds and ship 2 is the target. Most tests call the beam routine directly, so no other
// part of a battle tick runs between calls, and whatever the tick would do has to be set by hand.
class Tractor : public Duel {
protected:
    // Writes the order flag on each call, set or cleared, so a request from an earlier call cannot
    // linger. Plain call() is therefore one step of the beam without a request.
    void call(bool order = false) {
        ship(1).tractororder = order ? 1 : 0;
        battle::vlecnypaprsek(f(), ship(1));
    }
};

} // namespace

// Each row after the first two spoils or shifts one condition of the ready state, and the pairs on
// either side of a limit (energy 10 and 11, visibility 150 and 151) pin down which side still
// engages.
TEST_F(Tractor, EngagesOnlyWhenEveryConditionHolds) {
    struct Case {
        const char* what;
        void (*dress)(battle::Tlod& s, battle::Tlod& t, TForm1& f);
        bool engages;
    } cases[] = {
        {"all conditions", [](battle::Tlod&, battle::Tlod&, TForm1&) {}, true},
        {"energy 11", [](battle::Tlod& s, battle::Tlod&, TForm1&) { s.energy = 11; }, true},
        {"energy 10", [](battle::Tlod& s, battle::Tlod&, TForm1&) { s.energy = 10; }, false},
        {"target visibility 151", [](battle::Tlod&, battle::Tlod& t, TForm1&) { t.visibility = 151; }, true},
        {"target visibility 150", [](battle::Tlod&, battle::Tlod& t, TForm1&) { t.visibility = 150; }, false},
        {"own visibility 150", [](battle::Tlod& s, battle::Tlod&, TForm1&) { s.visibility = 150; }, false},
        {"at 1000", [](battle::Tlod& s, battle::Tlod& t, TForm1&) { t.x = s.x + 1000; }, true},
        {"beyond 1000", [](battle::Tlod& s, battle::Tlod& t, TForm1&) { t.x = s.x + 1000.5; }, false},
        {"beyond 500 at zoom 2",
         [](battle::Tlod& s, battle::Tlod& t, TForm1& f) {
             // The reach is divided by the zoom: 1000 / 2 = 500, so 501 is just too far here
             // although it would be well within reach at zoom 1.
             t.x = s.x + 501;
             f.battle.zoom = 2;
         },
         false},
        {"dead target", [](battle::Tlod&, battle::Tlod& t, TForm1&) { t.hull = 0; }, false},
        {"Falchion class",
         [](battle::Tlod& s, battle::Tlod&, TForm1&) { s.shipclass = "Falchion class BB-WS"; }, false},
        {"class TU", [](battle::Tlod& s, battle::Tlod&, TForm1&) { s.shipclass = "TU"; }, false},
        {"emitter destroyed", [](battle::Tlod& s, battle::Tlod&, TForm1&) { s.tractordamage = 4; }, false},
        {"emitter not functional", [](battle::Tlod& s, battle::Tlod&, TForm1&) { s.tractordamage = 3; },
         true},
    };
    for (const auto& c : cases) {
        // One fixture object serves all rows, so it is set up again by hand; otherwise a dead
        // target or a spent ship would carry over into the next row.
        SetUp();
        c.dress(ship(1), ship(2), f());
        // Read after dress, because a row may change the energy itself.
        const int energy = ship(1).energy;
        call(true);
        EXPECT_EQ(ship(1).tractoron == 1, c.engages) << c.what;
        // The call that engages already costs one unit, and a refused request costs nothing. In
        // the row with energy 11 this leaves 10, too little to engage, yet the next call must
        // still hold.
        EXPECT_EQ(ship(1).energy, c.engages ? energy - 1 : energy) << c.what;
        if (!c.engages) continue;
        call(false); // no request: the beam holds
        EXPECT_EQ(ship(1).tractoron, 1) << c.what;
    }
}

// A request works as a toggle: it engages a beam that is off and releases one that is on, provided
// there is energy enough for the request to count.
TEST_F(Tractor, ARequestReleasesAndTheBeamLetsGoOnItsOwn) {
    call(true);
    ASSERT_EQ(ship(1).tractoron, 1);
    // A target that is not captured gets its top speed back on release. The speed is set to 0
    // next, so that the 6 can only come from the release.
    EXPECT_EQ(ship(2).captured, 0);
    ship(2).speed = 0; // the tick holds it
    call(true);
    EXPECT_EQ(ship(1).tractoron, 0);
    EXPECT_DOUBLE_EQ(ship(2).speed, 6); // back to its top speed
    call(false);
    EXPECT_EQ(ship(1).tractoron, 0); // not switched on again

    // With energy 8 a request is ignored; the beam drops when energy reaches 5.
    ship(1).energy = 20;
    call(true);
    ship(1).energy = 8;
    // An ignored request still pays for holding: 8 becomes 7.
    call(true);
    EXPECT_EQ(ship(1).tractoron, 1);
    EXPECT_EQ(ship(1).energy, 7);
    // The two calls take 7 to 6 and then 5 with the beam still on. The next call finds 5, drops
    // the beam and charges nothing, so the energy test comes before the charge.
    call(), call();
    EXPECT_EQ(ship(1).energy, 5);
    EXPECT_EQ(ship(1).tractoron, 1);
    call();
    EXPECT_EQ(ship(1).tractoron, 0);
    EXPECT_EQ(ship(1).energy, 5);

    // A holding beam survives visibility 150 but not 149, nor range or damage.
    struct Case {
        const char* what;
        void (*dress)(battle::Tlod& s, battle::Tlod& t);
        bool holds;
    } cases[] = {
        {"target at 150", [](battle::Tlod&, battle::Tlod& t) { t.visibility = 150; }, true},
        {"target at 149", [](battle::Tlod&, battle::Tlod& t) { t.visibility = 149; }, false},
        {"own at 149", [](battle::Tlod& s, battle::Tlod&) { s.visibility = 149; }, false},
        {"out of range", [](battle::Tlod& s, battle::Tlod& t) { t.x = s.x + 1001; }, false},
        {"emitter destroyed", [](battle::Tlod& s, battle::Tlod&) { s.tractordamage = 4; }, false},
        {"target dead", [](battle::Tlod&, battle::Tlod& t) { t.hull = 0; }, false},
    };
    for (const auto& c : cases) {
        SetUp();
        call(true);
        // The beam is engaged in good order first and only then disturbed, so these rows test the
        // rules for holding. They are looser than those for engaging: a target at visibility 150
        // is kept but could not be caught.
        c.dress(ship(1), ship(2));
        call();
        EXPECT_EQ(ship(1).tractoron == 1, c.holds) << c.what;
    }
}

// A target is captured when its engines are at damage 4 or its hull is below 11 percent. Out of
// 2000 points, 219 is 10.95 percent and counts, while 220 is exactly 11 and does not.
TEST_F(Tractor, ACaughtCrippleStaysStoppedAndWarpIsHeldBack) {
    struct Case {
        const char* what;
        uint8_t engines;
        double hull;
        bool captured;
    } cases[] = {
        {"healthy", 1, 2000, false},
        {"engines destroyed", 4, 2000, true},
        {"hull 10.95 %", 1, 219, true},
        {"hull 11 %", 1, 220, false},
    };
    for (const auto& c : cases) {
        SetUp();
        ship(2).impulsedamage = c.engines;
        ship(2).hull = c.hull;
        ship(2).warpcountdown = 30;
        call(true);
        EXPECT_EQ(ship(2).captured == 1, c.captured) << c.what;
        // The beam adds one to a running countdown in the same call that engages it, 30 to 31,
        // which holds back a drive counting down towards its jump.
        EXPECT_EQ(ship(2).warpcountdown, 31) << c.what;
        ship(2).speed = 0;
        // The second request releases the beam. A captured ship stays at 0, the others return to
        // 6.
        call(true);
        EXPECT_DOUBLE_EQ(ship(2).speed, c.captured ? 0 : 6) << c.what;
    }
    // A countdown at 0 is not started by the beam.
    SetUp();
    // Zero means that no jump is under way; adding one here would start a jump nobody ordered.
    call(true);
    EXPECT_EQ(ship(2).warpcountdown, 0);
}

// Race 5 burns 5 points a call from the first layer still above zero. The layer takes the whole
// burn and may go negative; nothing spills into the next one. Shield 3 thus ends at -2 with the
// armour still at 1000.
TEST_F(Tractor, TheNullixBeamBurnsShieldThenArmourThenHull) {
    ship(1).race = 5;
    ship(2).shield[1] = 3; // ship 2 faces ship 1 with its fore arc
    call(true);
    EXPECT_DOUBLE_EQ(ship(2).shield[1], -2);
    EXPECT_DOUBLE_EQ(ship(2).armour, 1000);
    call();
    EXPECT_DOUBLE_EQ(ship(2).armour, 995);
    ship(2).armour = 2;
    // The first call takes the armour from 2 to -3, the second finds it spent and takes the hull
    // from 2000 to 1995.
    call(), call();
    EXPECT_DOUBLE_EQ(ship(2).armour, -3);
    EXPECT_DOUBLE_EQ(ship(2).hull, 1995);
    EXPECT_DOUBLE_EQ(ship(2).shield[2], 1000); // the other arcs are left alone

    // Other races only hold.
    SetUp();
    call(true), call();
    EXPECT_DOUBLE_EQ(ship(2).shield[1], 1000);
}

TEST_F(Tractor, LinesEndNearTheTargetsCentre) {
    struct Case {
        int zoom;
        int radius;
        // In these rows the spread is the smaller of the radius and a limit that shrinks with the
        // zoom: 20 at zoom 2 and 10 at zoom 4, but only 6 for a target of radius 6.
        int spread; // the end points lie within spread / 2 of the centre
        int width;
    } cases[] = {{1, 30, 30, 4}, {2, 30, 20, 2}, {4, 30, 10, 1}, {4, 6, 6, 1}};
    for (const auto& c : cases) {
        SetUp();
        f().battle.zoom = static_cast<uint8_t>(c.zoom);
        ship(2).radius = c.radius;
        place(200, 0);
        f().Draw.fill(0);
        call(true);
        EXPECT_LE(std::abs(ship(1).tractorendx - ship(2).x), c.spread / 2.0 + 0.5) << c.zoom;
        EXPECT_LE(std::abs(ship(1).tractorendy - ship(2).y), c.spread / 2.0 + 0.5) << c.zoom;
        // The pen must be back at width 1 after the beam, or later drawing on the same canvas
        // would inherit the beam's width.
        EXPECT_EQ(f().Draw.canvas().pen.width, 1);
        dump("tractor_zoom" + std::to_string(c.zoom) + "_r" + std::to_string(c.radius));
        // The lines run from the holder to the target, in blue.
        const int mid = static_cast<int>(ship(1).x) + 100, y = static_cast<int>(ship(1).y);
        EXPECT_GT(lit(mid, y - 20, mid, y + 20), 0) << c.zoom;
        // Halfway along, lines that fan out from the holder have reached half their spread. At
        // zoom 1 that allows 30 / 2 + 4 + 2 = 21 lit pixels in the column.
        EXPECT_LE(lit(mid, y - 20, mid, y + 20), c.spread / 2 + c.width + 2) << c.zoom;
    }
}

TEST(TractorInBattle, TheOrderKeyLocksTheBeamAndTheTickHoldsTheTarget) {
    hxbattle::BattleFixture fx;
    fx.startPlain();
    auto& b = fx.f().battle;
    auto& p = fx.ship(1);
    auto& t = fx.ship(2);
    t.x = b.viewcx + 300;
    t.y = b.viewcy;
    p.energy = 100;
    t.speed = 4;
    fx.tick({plat::PhysKey::H});
    ASSERT_EQ(p.tractoron, 1);
    // The hold takes effect in the very tick the key is pressed, with no request set by hand.
    EXPECT_DOUBLE_EQ(t.speed, 0);
    EXPECT_LT(p.energy, 100);
}
