// The manoeuvre states: turning rules, the strongest shield arc, warp jumps of
// flight, pursuit and intercept, escape, wrecks at warp and the ram.
#include "ai_fixture.h"

#include "battle/ai_states.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

using hxbattle::AiBattle;
using namespace battle::aistates;

namespace {

using AiStates = hxbattle::OneComputerShip;

} // namespace

TEST_F(AiStates, TurnRulesLeaveDeadAheadAndDeadAsternAlone) {
    struct Case {
        double b;
        int toward, away;
    } cases[] = {
        {0, 0, 0},    {4, 0, -4},   {4.5, 4, -4},   {123.9, 4, -4}, {124, 4, 0},   {128, 0, 0},
        {131, -4, 0}, {133, -4, 4}, {251.9, -4, 4}, {252, 0, 4},    {255.9, 0, 4}, {256.1, 0, 0},
    };
    for (const auto& c : cases) {
        s().turnrate = 4;
        s().uhel = 100;
        s().hitangle = 10;
        battle::turntoward(s(), c.b);
        EXPECT_EQ(s().uhel - 100, c.toward) << "toward " << c.b;
        EXPECT_EQ(s().hitangle - 10, c.toward) << "hit effect turns with the hull";
        s().uhel = 100;
        battle::turnaway(s(), c.b);
        EXPECT_EQ(s().uhel - 100, c.away) << "away " << c.b;
    }
}

TEST_F(AiStates, PresentShieldTurnsTheStrongestArcTowardTheTarget) {
    struct Case {
        double fore, starboard, port, aft, b;
        int turn;
    } cases[] = {
        {500, 500, 500, 500, 50, 4},                                // equal arcs: the fore arc leads
        {100, 200, 300, 400, 50, -4},                               // aft: turn away
        {100, 200, 300, 300, 50, -4},                               // aft before port on a tie
        {100, 200, 300, 100, 100, -4},                              // port wants b at 192
        {100, 200, 300, 100, 30, 4},   {100, 200, 300, 100, 64, 0}, // inside its dead band
        {100, 300, 200, 100, 100, 4},                               // starboard wants b at 64
        {100, 300, 200, 100, 200, -4}, {100, 300, 200, 100, 190, 0},
    };
    for (const auto& c : cases) {
        s().turnrate = 4;
        s().uhel = 100;
        s().aistate = presentshield;
        const double v[] = {c.fore, c.starboard, c.port, c.aft};
        for (int q = 1; q <= 4; ++q) s().shield[q] = v[q - 1];
        battle::runstates1to5(a.f(), s(), 2, c.b);
        EXPECT_EQ(s().uhel - 100, c.turn)
            << c.fore << "/" << c.starboard << "/" << c.port << "/" << c.aft << " b " << c.b;
        EXPECT_EQ(s().speed, s().maxspeed);
    }
}

TEST_F(AiStates, ApproachInTheTargetsForwardSectorPresentsShieldsAtOnce) {
    // Ship 1 heads east toward ship 2.
    a.ship(1).uhel = 0;
    a.ship(1).speed = 3;
    s().turnrate = 4;
    s().uhel = 100;
    s().aistate = approach;
    for (int q = 1; q <= 4; ++q) s().shield[q] = 100;
    battle::runstates1to5(a.f(), s(), 2, 50);
    EXPECT_EQ(s().aistate, presentshield);
    EXPECT_EQ(s().aitimer, 100);
    EXPECT_EQ(s().uhel, 108); // both blocks turned it
    // A target that stands still leaves the approach alone.
    a.ship(1).speed = 0;
    s().aistate = approach;
    battle::runstates1to5(a.f(), s(), 2, 50);
    EXPECT_EQ(s().aistate, approach);
}

TEST_F(AiStates, AttackRunHoldsItsHeadingNearTheTarget) {
    for (double dx : {900.0, 1100.0}) {
        a.place(2, dx, 0);
        s().turnrate = 4;
        s().uhel = 100;
        s().aistate = attackrun;
        battle::runstates1to5(a.f(), s(), 2, 50);
        EXPECT_EQ(s().uhel, dx > 1000 ? 104 : 100) << dx;
    }
}

TEST_F(AiStates, FleeCountsDownJumpsAndEscapes) {
    s().aistate = flee;
    s().holdcourse = 1;
    s().warpcountdown = 21;
    s().speed = 3;
    s().uhel = 10;
    s().turnrate = 0;
    std::vector<double> speeds;
    for (int k = 0; k < 21; ++k) {
        battle::runstates6to10(a.f(), s(), 2, 50);
        speeds.push_back(s().speed);
    }
    EXPECT_EQ(speeds[0], 3);   // 20: no ramp yet
    EXPECT_EQ(speeds[1], 4);   // 19..2 add a pixel a tick
    EXPECT_EQ(speeds[19], 80); // 1: the jump
    EXPECT_EQ(s().atwarp, 1);
    EXPECT_EQ(s().warpcourse, 10);
    EXPECT_EQ(a.f().bridge.nextmessage, "They have entered warp, course 10");
    a.place(2, 50001, 0);
    battle::runstates6to10(a.f(), s(), 2, 50);
    EXPECT_EQ(s().aistate, halt);
    EXPECT_EQ(s().escaped, 1);
    EXPECT_EQ(s().atwarp, 0);
    EXPECT_EQ(a.b().enemyescaped, 1);
    EXPECT_EQ(a.f().bridge.nextmessage, "We have lost them.");
}

TEST_F(AiStates, WreckAtWarpSpinsAndSlowsOnlyWhenFleeing) {
    struct Case {
        int state;
        bool spins;
    } cases[] = {{flee, true}, {pursuewarp, false}, {intercept, false}};
    for (const auto& c : cases) {
        a.place(2, 300, 0);
        a.hullpercent(2, 10);
        a.ship(1).atwarp = 1;
        s().aistate = c.state;
        s().atwarp = 1;
        s().followatwarp = c.state == flee ? 0 : 1;
        s().holdcourse = c.state == flee ? 1 : 0;
        s().warpcountdown = s().followcountdown = 0;
        s().speed = 50;
        s().uhel = 64;
        s().turnrate = 0;
        s().interceptx = 90000;
        s().warpcourse = 64;
        battle::runstates6to10(a.f(), s(), 2, 0);
        SCOPED_TRACE(c.state);
        EXPECT_EQ(s().uhel, c.spins ? 66 : 64);
        if (c.spins) {
            EXPECT_EQ(s().speed, 49);
        }
    }
    // A fleeing wreck that stops drops out and presents its shields.
    s().aistate = flee;
    s().atwarp = 1;
    s().speed = 0.5;
    battle::runstates6to10(a.f(), s(), 2, 0);
    EXPECT_EQ(s().speed, 0);
    EXPECT_EQ(s().atwarp, 0);
    EXPECT_EQ(s().holdcourse, 0);
    EXPECT_EQ(s().aistate, presentshield);
    EXPECT_EQ(s().aitimer, 300);
}

TEST_F(AiStates, PursuitEndsWhenTheTargetLeavesWarpFirst) {
    auto& p = a.ship(1);
    p.atwarp = 1;
    s().aistate = pursuewarp;
    s().followatwarp = 1;
    s().followcountdown = 70;
    s().warpcourse = s().uhel;
    battle::runstates6to10(a.f(), s(), 2, 0);
    EXPECT_EQ(s().aistate, pursuewarp);
    EXPECT_EQ(s().followcountdown, 69);
    p.atwarp = 0;
    battle::runstates6to10(a.f(), s(), 2, 0);
    EXPECT_EQ(s().aistate, presentshield);
    EXPECT_EQ(s().aitimer, 150);
    EXPECT_EQ(s().atwarp, 0);
    EXPECT_EQ(s().followatwarp, 0);
    EXPECT_EQ(s().speed, s().maxspeed);
}

TEST_F(AiStates, PursuitOfShipOneReportsAndTurnsIntoAnInterceptWhenPassed) {
    a.ship(1).atwarp = 1;
    a.place(2, 2000, 0);
    s().aistate = pursuewarp;
    s().followatwarp = 1;
    s().followcountdown = 2;
    s().warpcourse = s().uhel;
    battle::runstates6to10(a.f(), s(), 2, 0);
    EXPECT_EQ(s().atwarp, 1);
    EXPECT_EQ(s().speed, 100.0 / a.b().zoom);
    EXPECT_EQ(a.f().bridge.nextmessage, "They are following us");
    // Close to the target it takes the target's own speed.
    a.place(2, 900, 0);
    a.ship(1).speed = 6;
    a.ship(1).impulsedamage = 2;
    battle::runstates6to10(a.f(), s(), 2, 0);
    EXPECT_EQ(s().speed, 3);
    // Ship 1 now lies astern (b = 128): the pursuer gives up and intercepts.
    s().uhel = 0;
    s().warpcourse = 0;
    battle::runstates6to10(a.f(), s(), 2, 128);
    EXPECT_EQ(s().aistate, intercept);
    EXPECT_EQ(s().warpcourse, 128);
    EXPECT_EQ(s().followcountdown, 69); // the intercept block ran in the same tick
    EXPECT_EQ(s().atwarp, 0);
}

TEST_F(AiStates, InterceptSteersTheLongWayAndArrives) {
    auto& p = a.ship(1);
    s().aistate = intercept;
    s().followatwarp = 1;
    s().followcountdown = 50;
    s().uhel = 250;
    s().warpcourse = 5;
    battle::runstates6to10(a.f(), s(), 2, 0);
    EXPECT_EQ(s().uhel, 246); // down through 128, not across 0
    // At warp with the target at warp: only the recorded point or the target itself end the jump.
    p.atwarp = 1;
    s().atwarp = 1;
    s().followcountdown = 0;
    a.place(2, 2000, 0);
    s().interceptx = plat::Round(s().x) + 1000;
    s().intercepty = plat::Round(s().y);
    battle::runstates6to10(a.f(), s(), 2, 0);
    EXPECT_EQ(s().atwarp, 1);
    s().interceptx = plat::Round(s().x) + 400;
    battle::runstates6to10(a.f(), s(), 2, 0);
    EXPECT_EQ(s().atwarp, 0);
    EXPECT_EQ(s().aistate, presentshield);
    EXPECT_EQ(s().aitimer, 100);
    // Beyond 30000 of the target the jump is given up.
    s().aistate = intercept;
    s().atwarp = 1;
    s().followatwarp = 1;
    a.place(2, 31000, 0);
    s().interceptx = 0;
    battle::runstates6to10(a.f(), s(), 2, 0);
    EXPECT_EQ(s().atwarp, 0);
    EXPECT_EQ(s().aitimer, 150);
}

TEST_F(AiStates, RamContactSpillsFromShieldToArmourToHullAndDestroysTheRammer) {
    struct Case {
        int stock;
        double shield, armour, hull;
    } cases[] = {
        {0, 1000, 1000, 2000}, // no special torpedoes: no damage
        {2, 460, 1000, 2000},  // 540 on the fore arc
        {5, 0, 650, 2000},
        {10, 0, 0, 1300},
    };
    auto& p = a.ship(1);
    for (const auto& c : cases) {
        ramShipOne(c.stock, 1000); // its fore arc takes the blow
        EXPECT_EQ(p.shield[1], c.shield) << c.stock;
        EXPECT_EQ(p.armour, c.armour) << c.stock;
        EXPECT_EQ(p.hull, c.hull) << c.stock;
        EXPECT_EQ(s().hull, 0);
    }
}

TEST_F(AiStates, HaltStopsAndBioshipRunFliesAtNominalSpeed) {
    s().aistate = halt;
    s().speed = 5;
    battle::runstates1to5(a.f(), s(), 2, 0);
    EXPECT_EQ(s().speed, 0);
    s().aistate = bioshiprun;
    s().nominalspeed = 6;
    battle::runstates6to10(a.f(), s(), 2, 0);
    EXPECT_EQ(s().speed, 6);
}
