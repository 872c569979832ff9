// The computer player's decisions: fire orders, stasis field, ramming,
// warp decisions, distress calls, shield score, cloak detection, re-arming,
// power and the player's escape.
#include "ai_fixture.h"

#include "battle/ai_states.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using hxbattle::AiBattle;
using namespace battle::aistates;

namespace {

// Shared gate for the tests below. It holds no battle of its own: each test builds its own
// AiBattle or BattleFixture, and the tables build a fresh one per case, so no timer, order or
// random draw leaks from one case to the next.
class ComputerPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP leaves SetUp at once, and gtest then does not run the test body, so no battle
        // is built without the generated files.
        if (!hxbattle::BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds and pictures";
    }
};

// Ship 2, uncloaked 3000 pixels off ship 1, whose next decision (due when
// its timer reaches `aitimer`) raises the cloak; ship 1 has the given sensors.
battle::Tlod& aboutToCloak(AiBattle& a, int aitimer, int sensors) {
    // The returned reference points into the battle held by `a`, so `a` has to outlive it.
    auto& s = a.oneEnemy(3000);
    s.hascloak = 1;
    s.visibility = 255;
    s.aitimer = aitimer;
    s.cloakroll = 1;
    a.ship(1).sensorstrength = static_cast<uint8_t>(sensors);
    return s;
}

} // namespace

// Each case is one decision on a fresh battle. The counter goes up before it is judged: 14 becomes
// 15 and gives orders, 15 becomes 16 and clears them, 29 wraps to 0. Healthy, damaged and frozen
// ships differ in the orders, while the counter advances in every case.
TEST_F(ComputerPlayer, FireOrdersComeOnTheFifteenthOfEveryThirtyTicks) {
    struct Case {
        double hull;
        uint8_t stasis, before, tick, after, tickafter;
    } cases[] = {
        {50, 0, 0, 14, 1, 15}, // the order tick
        {50, 0, 1, 15, 0, 16}, // every other tick clears the orders
        {50, 0, 1, 29, 0, 0},  // the counter runs back to 0
        {10, 0, 1, 14, 1, 15}, // at exactly 10 % the old orders stand
        {10, 0, 0, 14, 0, 15}, // ... and none are given anew
        {9.4, 0, 1, 3, 0, 4},  // below 10 % the guns fall silent
        {50, 1, 0, 14, 0, 15}, // a frozen side gives no orders
    };
    for (const auto& c : cases) {
        AiBattle a;
        a.oneEnemy();
        a.hullpercent(2, c.hull);
        a.b().stasisenemy = c.stasis;
        a.b().stasistime = c.stasis ? 100 : 0;
        auto& s = a.ship(2);
        // All three orders start from the same value. That is what separates the two cases at
        // exactly 10 %: starting from 1 they stay 1, starting from 0 they stay 0, so the call
        // leaves them untouched instead of giving or clearing them.
        s.volleyorder = s.pulseorder = s.beamorder = c.before;
        s.aitick = c.tick;
        a.ai(2);
        // The tick is a uint8_t, which a stream would print as a character, hence the cast to int.
        SCOPED_TRACE(testing::Message() << "hull " << c.hull << " tick " << int(c.tick));
        EXPECT_EQ(s.volleyorder, c.after);
        EXPECT_EQ(s.pulseorder, c.after);
        EXPECT_EQ(s.beamorder, c.after);
        EXPECT_EQ(s.aitick, c.tickafter);
    }
}

// Both classes need more than 270 energy, but they pay different prices: from 271 the Augury class
// keeps 1 (a cost of 270) and the Harrow class keeps 101 (a cost of 170). At 270 neither raises
// the field and nothing is spent.
TEST_F(ComputerPlayer, StasisFieldCostsEnergyAndFreezesTheOtherSideOnce) {
    struct Case {
        const char* cls;
        int energy;
        uint8_t alreadyfrozen;
        int energyafter;
        bool raised;
    } cases[] = {
        {"Augury class BB-TS", 271, 0, 1, true},    {"Harrow class BB-TS", 271, 0, 101, true},
        {"Augury class BB-TS", 270, 0, 270, false}, {"Harrow class BB-TS", 270, 0, 270, false},
        {"Augury class BB-TS", 500, 1, 500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls + std::string(" ") + std::to_string(c.energy));
        AiBattle a({{c.cls, 2}});
        a.start({0}, {1});
        a.place(2, 300, 0);
        // Speed and tractor beam start nonzero so that the zeros expected below show the field
        // stopping the ship and dropping its beam.
        a.ship(1).speed = 3;
        a.ship(1).tractoron = 1;
        a.b().stasisplayer = c.alreadyfrozen;
        a.b().stasistime = c.alreadyfrozen ? 50 : 0;
        a.ship(2).energy = c.energy;
        const bool harrow = std::string(c.cls).starts_with("Harrow");
        // The predicate asks for a run of draws that raises the field. For the Augury class the
        // first draw out of 100 must be 50. The Harrow class needs 50 from a second draw, out of
        // 500, so the first one still has to be taken, or the two would be matched in the wrong
        // order.
        a.armdraws([&](plat::RandomGenerator& g) {
            const int r = g.next(100);
            return (harrow ? g.next(500) : r) == 50;
        });
        a.ai(2);
        EXPECT_EQ(a.ship(2).energy, c.energyafter);
        // With the other side already frozen the flag is 1 before and after, so it cannot show
        // whether a second field went up. The unspent 500 energy and the missing message do.
        if (!c.raised) {
            EXPECT_EQ(a.b().stasisplayer, c.alreadyfrozen);
            EXPECT_NE(a.f().bridge.nextmessage, "TEMPORAL STASIS FIELD DETECTED!!");
            continue;
        }
        EXPECT_EQ(a.b().stasisplayer, 1);
        EXPECT_EQ(a.b().stasisenemy, 0);
        EXPECT_EQ(a.b().stasistime, 600);
        EXPECT_EQ(a.ship(1).speed, 0);
        EXPECT_EQ(a.ship(1).tractoron, 0);
        EXPECT_EQ(a.f().bridge.nextmessage, "TEMPORAL STASIS FIELD DETECTED!!");
    }
}

// The two rounds differ in nothing but the target's `revealed` flag: hull at 30 %, distance and
// the armed draw are the same, so the flag alone decides between ramming and not.
TEST_F(ComputerPlayer, SkirmisherRamsOnlyARevealedTarget) {
    for (uint8_t revealed : {0, 1}) {
        AiBattle a({{"Skirmisher class DD-ES", 6}});
        a.start({0}, {1});
        a.place(2, 300, 0);
        a.hullpercent(2, 30);
        a.ship(1).revealed = revealed;
        // The roll runs from 1 to 1000, so a raw draw of 49 gives the 50 that is wanted. The same
        // roll is armed wherever a test wants a ram or a flight.
        a.armdraws([](plat::RandomGenerator& g) { return g.next(1000) + 1 == 50; });
        a.ai(2);
        if (revealed) {
            EXPECT_EQ(a.ship(2).aistate, ram);
            EXPECT_EQ(a.ship(2).aitimer, 9999);
            EXPECT_EQ(a.f().bridge.nextmessage, "THEY ARE ON COLLISION COURSE!!");
        } else {
            EXPECT_NE(a.ship(2).aistate, ram);
        }
    }
}

// Everything that leads to a ram in the test above is present (hull at 30 %, a revealed target, a
// roll of 50), and so is what leads to pursuit: a target at warp with a retreat roll of 2. The
// `enemyescaped` flag is what must hold both back.
TEST_F(ComputerPlayer, NoRamFollowOrFlightAfterAnEnemyEscaped) {
    AiBattle a({{"Skirmisher class DD-ES", 6}});
    a.start({0}, {1});
    a.place(2, 300, 0);
    a.hullpercent(2, 30);
    a.ship(1).revealed = 1;
    a.ship(1).atwarp = 1;
    a.ship(1).retreatroll = 2;
    a.b().enemyescaped = 1;
    a.armdraws([](plat::RandomGenerator& g) { return g.next(1000) + 1 == 50; });
    a.ai(2);
    EXPECT_NE(a.ship(2).aistate, ram);
    EXPECT_NE(a.ship(2).aistate, pursuewarp);
    EXPECT_EQ(a.ship(2).followatwarp, 0);
}

TEST_F(ComputerPlayer, LastShipOfAWeakerSideFleesOnItsRoll) {
    AiBattle a;
    a.oneEnemy();
    a.hullpercent(2, 30);
    // Side 2, the fleeing ship's own, stands at 900 against 3000, which makes it the weaker side;
    // together with the hull at 30 % and the roll of 50 this leads to the flight.
    a.b().sidestrength[1] = 3000;
    a.b().sidestrength[2] = 900;
    a.armdraws([](plat::RandomGenerator& g) { return g.next(1000) + 1 == 50; });
    a.ai(2);
    auto& s = a.ship(2);
    // The ship keeps the roll it drew, so this shows that the armed draw reached the flee decision
    // and was not used up by another roll before it.
    EXPECT_EQ(s.fleeroll, 50);
    EXPECT_EQ(s.aistate, flee);
    EXPECT_EQ(s.holdcourse, 1);
    EXPECT_EQ(s.warpcountdown, 159); // the flee block counts the first tick at once
    EXPECT_EQ(a.f().bridge.nextmessage, "THEY ARE WARMING UP THEIR WARP ENGINES!!");
}

// Of the three retreat rolls, 0 and 1 leave the ship where it is and 2 sends it after the target.
// The follower takes over the target's heading, 77, as its warp course and waits on a countdown
// before it jumps.
TEST_F(ComputerPlayer, FollowsATargetIntoWarpOnlyWhenAllowed) {
    struct Case {
        int retreatroll;
        bool follows;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    for (const auto& c : cases) {
        AiBattle a;
        a.oneEnemy();
        auto& p = a.ship(1);
        p.atwarp = 1;
        p.uhel = 77;
        p.retreatroll = static_cast<uint8_t>(c.retreatroll);
        // This makes side 2 far stronger than in the flee test, so that a flight of the weaker
        // side does not get in the way of the pursuit being tested.
        a.b().sidestrength[2] = 100000;
        a.ai(2);
        SCOPED_TRACE(c.retreatroll);
        EXPECT_EQ(a.ship(2).aistate == pursuewarp, c.follows);
        if (c.follows) {
            EXPECT_EQ(a.ship(2).warpcourse, 77);
            EXPECT_EQ(a.ship(2).followatwarp, 1);
            EXPECT_EQ(a.ship(2).followcountdown, 69);
        }
    }
}

TEST_F(ComputerPlayer, DistantTargetIsInterceptedAtWarp) {
    AiBattle a;
    auto& s = a.oneEnemy(8000); // the target lies due west
    // Angles divide the circle into 256 steps and 0 points away from ship 1 here, so the expected
    // warp course of 128 is half a turn, due west. The course is set toward the target although
    // the ship's own heading is still 0.
    s.uhel = 0;
    a.ai(2);
    EXPECT_EQ(s.aistate, intercept);
    EXPECT_EQ(s.followatwarp, 1);
    EXPECT_EQ(s.followcountdown, 69);
    EXPECT_EQ(s.warpcourse, 128);
    // The intercept point is the target's position at the moment of the decision, rounded to whole
    // pixels, which is why the expected values go through the same plat::Round.
    EXPECT_EQ(s.interceptx, plat::Round(a.ship(1).x));
    EXPECT_EQ(s.intercepty, plat::Round(a.ship(1).y));
    // Beyond 40000 the ship does not jump.
    AiBattle far;
    far.start({0}, {0});
    far.place(2, 41000, 0);
    far.ai(2);
    EXPECT_NE(far.ship(2).aistate, intercept);
}

// Ships 1 and 2 are on the player's side and ship 3 is the enemy. The light call and the serious
// one have separate flags, `distresssent[1]` and `[2]`, so having made the first at 70 % hull does
// not stop the second at 15 %.
TEST_F(ComputerPlayer, DistressCallsAreMadeOnceAndRetriedWhileShown) {
    AiBattle a;
    a.start({0, 0}, {0});
    auto& s = a.ship(2);
    a.place(2, 0, 300);
    a.hullpercent(2, 70);
    const std::string call = "This is " + s.name + ". We could use some assistance.";
    // The same text is still on a message line, so the first decision must hold the call back. Its
    // flag and timer stay 0, which lets the next decision try again once the line has been
    // cleared.
    a.f().bridge.messagelines[2] = call;
    a.ai(2);
    EXPECT_EQ(s.distresssent[1], 0);
    EXPECT_EQ(s.distresstimer, 0);
    a.f().bridge.messagelines[2].clear();
    a.ai(2);
    EXPECT_EQ(s.distresssent[1], 1);
    EXPECT_EQ(s.distresstimer, 200);
    EXPECT_EQ(a.f().bridge.nextmessage, call);
    // Clearing the pending message is what makes silence visible: a repeated call would fill it
    // again, while a leftover text would look like one.
    a.f().bridge.nextmessage.clear();
    a.ai(2);
    EXPECT_EQ(a.f().bridge.nextmessage, "");
    a.hullpercent(2, 15);
    a.ai(2);
    EXPECT_EQ(s.distresssent[2], 1);
    EXPECT_EQ(s.distresstimer, 400);
    EXPECT_EQ(a.f().bridge.nextmessage,
              "THIS IS " + s.name +
                  ". WE HAVE SUSTAINED SERIOUS DAMAGE AND REQUESTING IMMEDIATE ASSISTANCE!");
    // Enemies call nobody.
    a.ship(3).hull = a.ship(3).hullunit * 15;
    // Ship 3 is now at 15 % as well, low enough for ship 2 to have called, so its side is what
    // keeps it quiet.
    a.f().bridge.nextmessage.clear();
    a.ai(3);
    EXPECT_EQ(a.ship(3).distresssent[1], 0);
}

// The scores fit a deduction from 20: four arcs at 60 % cost 1 each and leave 16, four at 5 % cost
// 4 each and leave 4, three at 3.9 % cost 12 and leave 8. The arc facing the target weighs far
// more: at 3.9 % it alone brings the score to 2, where a plain deduction of 4 would leave 16.
TEST_F(ComputerPlayer, ShieldScoreCountsWeakArcsAndTheFacingArc) {
    struct Case {
        double fore, starboard, port, aft; // percent
        int score;
    } cases[] = {
        {100, 100, 100, 100, 20}, {60, 60, 60, 60, 16},
        {5, 5, 5, 5, 4},          {3.9, 100, 100, 100, 2}, // the arc facing the target
        {100, 3.9, 3.9, 3.9, 8},
    };
    for (const auto& c : cases) {
        AiBattle a;
        auto& s = a.oneEnemy();
        s.uhel = 128; // fore arc toward ship 1
        const double p[] = {c.fore, c.starboard, c.port, c.aft};
        // Shield arcs are numbered from 1 and the local array from 0. A shield unit is one percent
        // of the arc's full strength, so percent times unit gives the stored value.
        for (int q = 1; q <= 4; ++q) s.shield[q] = p[q - 1] * s.shieldunit[q];
        a.ai(2);
        EXPECT_EQ(s.shieldscore, c.score) << c.fore << " " << c.starboard;
    }
}

// The delays fit 30 ticks for each point the best counted sensors lack to 100: 80 gives 600, 55
// gives 1350 and 0 gives 3000. Sensors at 100 would give 0 by that rule but are treated as none,
// hence 3000. The three table values go to ships 1, 2 and 3; ship 4 is the one that hides.
TEST_F(ComputerPlayer, DetectionDelayComesFromTheBestSensorsBelowAHundred) {
    struct Case {
        int sensors1, sensors3, sensors4;
        bool deadthree;
        int delay;
    } cases[] = {
        {80, 60, 80, false, 600},     // the best of the other side
        {80, 90, 70, true, 600},      // a dead ship's sensors do not count
        {100, 100, 100, false, 3000}, // perfect sensors: as good as none, and the search ends
        {0, 0, 0, false, 3000},       // broken sensors
        {100, 55, 100, false, 1350},
    };
    for (const auto& c : cases) {
        AiBattle a;
        a.start({0, 0, 0}, {0});
        a.ship(1).sensorstrength = static_cast<uint8_t>(c.sensors1);
        a.ship(2).sensorstrength = static_cast<uint8_t>(c.sensors3);
        a.ship(3).sensorstrength = static_cast<uint8_t>(c.sensors4);
        if (c.deadthree) a.ship(2).hull = 0;
        // If its own side did count, these 95 would shorten the delay to 150, which no case
        // expects.
        a.ship(4).sensorstrength = 95; // its own side never counts
        battle::setdetectiondelay(a.f(), a.ship(4));
        EXPECT_EQ(a.ship(4).detectiondelay, c.delay) << c.sensors1 << " " << c.sensors3;
    }
}

// Raising the cloak and the first fading step fall into the same decision: visibility goes from
// 255 to 251. The 60 further calls take 4 each, 251 - 240 = 11. The cloak time starts at 100 or
// more and loses 1 a call, so it cannot run out during the loop and end the cloak before the smoke
// does.
TEST_F(ComputerPlayer, CloaksOnItsRollAndDecloaksWhenSmoking) {
    AiBattle a;
    auto& s = aboutToCloak(a, 50, 70);
    a.ai(2);
    EXPECT_EQ(s.cloaked, 1);
    EXPECT_EQ(s.revealed, 0);
    EXPECT_EQ(s.detectiondelay, 900);
    EXPECT_GE(s.cloaktime, 100);
    EXPECT_LT(s.cloaktime, 900);
    EXPECT_EQ(s.visibility, 251);
    for (int k = 0; k < 60; ++k) a.ai(2);
    EXPECT_EQ(s.visibility, 11);
    EXPECT_EQ(s.cloaked, 1);
    s.kourvek[2] = 10; // smoke gives the ship away
    a.ai(2);
    EXPECT_EQ(s.cloaked, 0);
    EXPECT_EQ(s.revealed, 1);
}

// In the first case the slot is at reload tick 7 with warhead 1, so its round has already left the
// stock; switching to warhead 2 returns it, 20 to 21. In the second no reload is under way,
// nothing is returned, and the stock stays at 20 because marking the slot as pending takes no
// round yet. With both stocks empty nothing is marked.
TEST_F(ComputerPlayer, EmptyTubesSwitchTheWarheadAndReload) {
    struct Case {
        int warhead, stock1, stock2, reloadtick;
        int newwarhead, stock1after, pending;
    } cases[] = {
        {1, 20, 5, 7, 2, 21, 1}, // a counting slot gives its round back
        {1, 20, 0, 0, 1, 20, 1}, // no other kind: reload the same kind
        {2, 0, 0, 0, 2, 0, 0},   // nothing left at all
    };
    for (const auto& c : cases) {
        AiBattle a;
        auto& s = a.oneEnemy();
        s.warhead = static_cast<uint8_t>(c.warhead);
        s.torpedostock[1] = c.stock1;
        s.torpedostock[2] = c.stock2;
        auto& l = s.launchers[1];
        // The cases rest on launcher 1 being fitted. An assertion stops the test here, since the
        // expectations below would mean nothing on a ship without it.
        ASSERT_EQ(l.installed, 1);
        l.reloadpending[1][1] = 0;
        l.reloadtick[1][1] = c.reloadtick;
        l.loaded[1][1] = 1;
        a.ai(2);
        EXPECT_EQ(s.warhead, c.newwarhead);
        EXPECT_EQ(s.torpedostock[1], c.stock1after);
        EXPECT_EQ(l.reloadpending[1][1], c.pending);
        EXPECT_EQ(l.reloadtick[1][1], 0);
        EXPECT_EQ(l.loaded[1][1], 0);
    }
}

// Apart from the long approach, where the engines get the full 255, the shares add up to 10: 7 + 0
// + 3 while nobody aims at the ship, 4 + 3 + 3 once somebody does. Being targeted moves 3 from the
// guns to the shields and leaves the engines alone.
TEST_F(ComputerPlayer, PowerFollowsTheDistanceAndWhetherTheShipIsTargeted) {
    struct Case {
        double dx;
        bool targeted;
        int weapons, shields, engines;
    } cases[] = {
        {5000, false, 0, 0, 255}, // far: all to the engines
        {3000, false, 7, 0, 3},   // nobody aims at it: all to the guns
        {800, true, 4, 3, 3},
    };
    for (const auto& c : cases) {
        AiBattle a;
        a.start({0}, {0, 0});
        a.place(2, c.dx, 0);
        // A second enemy gives ship 1 something else to aim at in the cases where ship 2 must not
        // be its target.
        a.place(3, 200, 200);
        a.ship(2).warpcore = 255;
        a.ship(1).target = static_cast<uint8_t>(c.targeted ? 2 : 3);
        a.ai(2);
        EXPECT_EQ(a.ship(2).targeted, c.targeted ? 1 : 0);
        EXPECT_EQ(a.ship(2).weaponpower, c.weapons) << c.dx;
        EXPECT_EQ(a.ship(2).shieldpower, c.shields) << c.dx;
        EXPECT_EQ(a.ship(2).enginepower, c.engines) << c.dx;
    }
}

// A ship at 10 % hull gets its state anew in every decision: the timer reads 299 after each call
// instead of counting on to 298 and 297. The heading turns by 2 a call, and the drift speed is
// divided by the battle's zoom.
TEST_F(ComputerPlayer, CrippledShipPresentsShieldsAndDrifts) {
    AiBattle a;
    auto& s = a.oneEnemy();
    a.hullpercent(2, 10);
    s.uhel = 100;
    s.smer = 50;
    for (int k = 1; k <= 3; ++k) {
        a.ai(2);
        EXPECT_EQ(s.aistate, presentshield);
        EXPECT_EQ(s.aitimer, 299);
        EXPECT_EQ(s.uhel, 100 + 2 * k);
        EXPECT_DOUBLE_EQ(s.speed, 2.0 / a.b().zoom);
    }
    // After the third call the heading is 106 but the course is 104, the heading as it stood
    // before that call's turn. The course therefore trails the heading by one step.
    EXPECT_EQ(s.smer, 104); // at 10 % the course still follows the heading
}

// One decision by the enemy settles the escape: it gives up its own pursuit, halts on a long
// timer, and marks both the player's ship and the battle as escaped. At 45000 pixels it is also
// beyond the 40000 limit for an intercepting jump.
TEST_F(ComputerPlayer, RetreatingPlayerFarFromAnEnemyHasEscaped) {
    AiBattle a;
    a.oneEnemy(45000);
    a.ship(1).retreating = 1;
    a.ship(2).followatwarp = 1;
    a.ai(2);
    EXPECT_EQ(a.ship(2).aistate, halt);
    EXPECT_EQ(a.ship(2).aitimer, 10000);
    EXPECT_EQ(a.ship(2).followatwarp, 0);
    EXPECT_EQ(a.ship(1).escaped, 1);
    EXPECT_EQ(a.b().playerescaped, 1);
    EXPECT_EQ(a.f().bridge.nextmessage, "They are not following us.");
}

TEST_F(ComputerPlayer, WarmingUpTargetDrawsEveryComputerShip) {
    AiBattle a;
    a.oneEnemy(600);
    // `holdcourse` is what a ship sets when it starts to warm up for a flight, as the flee test
    // shows, so setting it by hand presents ship 1 as about to leave.
    a.ship(1).holdcourse = 1;
    a.ship(2).aistate = breakaway;
    a.ship(2).aitimer = 20;
    a.ai(2);
    EXPECT_EQ(a.ship(2).aistate, approach);
    // The 20 ticks left of the old state are dropped. The new state starts at 150 and the same
    // call already counts one off.
    EXPECT_EQ(a.ship(2).aitimer, 149);
}

TEST_F(ComputerPlayer, MixedFleetsFightLongBattlesWithinBounds) {
    // Every special class on both sides: cloakers, rammers, stasis ships, a
    // station, the Falchion and the Lattice; the battle runs in Debug builds
    // with checked array bounds and checked rounding.
    const std::vector<std::pair<std::string, int>> classes = {
        {"Cutter class FF", 1},
        {"Skirmisher class DD-ES", 6},
        {"Augury class BB-TS", 2},
        {"Harrow class BB-TS", 2},
        {"SB", 3},
        {"Falchion class BB-WS", 4},
        {"Lattice class BB-CC", 5},
        {"Lastlight Wanderer", 1},
    };
    for (uint32_t seed : {3u, 11u}) {
        hxbattle::BattleFixture fx(seed);
        fx.shipType(0);
        // Type 0 is the player's, so class t goes into slot t + 1. The odd entries, 1, 3, 5 and 7,
        // get the cloak: the Skirmisher, the Harrow, the Falchion and the Wanderer.
        for (size_t t = 0; t < classes.size(); ++t) {
            auto file = hxbattle::ShipFile{}.shipclass(classes[t].first).race(classes[t].second);
            file.set(494, t % 2 == 1 ? "1" : "0"); // every other class can cloak
            fx.shipType(static_cast<int>(t + 1), file);
        }
        fx.start({0, 1, 2, 3, 4}, {5, 6, 7, 8, 2});
        fx.run();
        std::set<int> states;
        for (int k = 0; k < 1500; ++k) {
            // The seed and tick in the message are enough to replay a failing battle, since the
            // seed is the one thing that differs between the two runs.
            ASSERT_NO_THROW(fx.tick()) << "seed " << seed << " tick " << k;
            auto& b = fx.f().battle;
            // Ship 1 belongs to the player and gets no computer state, so the check starts at 2.
            // Destroyed ships are passed over, as their last state no longer says anything about a
            // decision.
            for (int i = 2; i <= b.pocetlodi; ++i) {
                const auto& s = fx.ship(i);
                if (!s.alive()) continue;
                ASSERT_GE(s.aistate, 1) << i;
                ASSERT_LE(s.aistate, 10) << i;
                ASSERT_GE(s.shieldscore, 2);
                ASSERT_LE(s.shieldscore, 20);
                states.insert(s.aistate);
            }
        }
        // The range checks alone would also pass if every ship stayed in one state for the whole
        // battle. Asking for three different states shows that decisions were really being made.
        EXPECT_GE(states.size(), 3u) << "seed " << seed;
    }
}

// This runs whole ticks instead of single decisions, so turning, flying and the order counter have
// to work together: the ship must come around by half a turn before it can close in.
TEST_F(ComputerPlayer, ThroughTheTickAnEnemyTurnsClosesAndOrdersFire) {
    AiBattle a;
    a.oneEnemy(3000);
    a.ship(2).uhel = a.ship(2).smer = 0; // facing away from ship 1
    a.ship(1).speed = 0;
    auto distance = [&] { return std::hypot(a.ship(2).x - a.ship(1).x, a.ship(2).y - a.ship(1).y); };
    const double start = distance();
    int orders = 0;
    for (int k = 0; k < 120; ++k) {
        a.fx.tick();
        // An order stands for one tick and is cleared by the next, so adding up the flag counts
        // orders: 120 ticks at one in 30 give 4.
        orders += a.ship(2).volleyorder;
    }
    EXPECT_LT(distance(), start - 100);
    // Adding 256 before the remainder keeps a negative difference in range: a ship 2 steps past
    // the target gives -2 + 256 = 254. A good heading therefore shows up at either end of the
    // scale, which is why both below 8 and above 248 are accepted.
    const int b = plat::Round(battle::fullbearing(a.ship(2), a.ship(1)) - a.ship(2).uhel + 256) % 256;
    EXPECT_TRUE(b < 8 || b > 248) << "heading toward ship 1, bearing " << b;
    EXPECT_EQ(orders, 4); // once every 30 ticks
}

// A choice stands if the target has that part and otherwise moves down the chain. From 1, a
// missing launcher leads to 2, and with no banks or beams either to 4, or to 5 on a station. From
// 3 without beams it also ends at 4. Subsystem 9 is outside the chain: without a cloak it falls to
// 0.
TEST_F(ComputerPlayer, AimedSubsystemFallsAlongTheChainToWhatTheTargetHas) {
    struct Case {
        int chosen;
        bool launchers, banks, beams, station, cloak;
        int aimed;
    } cases[] = {
        {1, true, true, true, false, false, 1},    {1, false, true, true, false, false, 2},
        {1, false, false, false, false, false, 4}, {1, false, false, false, true, false, 5},
        {3, true, true, false, false, false, 4},   {9, true, true, true, false, false, 0},
        {9, true, true, true, false, true, 9},     {6, false, false, false, true, false, 6},
    };
    for (const auto& c : cases) {
        AiBattle a({{"Cutter class FF", 1}, {"SB", 1}});
        a.start({c.station ? 2 : 1}, {0});
        a.place(2, 300, 0);
        auto& t = a.ship(1);
        // All four mounts are written, not just the first, so that "no launchers" is true whatever
        // the ship type brings along. One fitted mount is enough to count as having them.
        for (int k = 1; k <= 4; ++k) {
            t.launchers[k].installed = c.launchers && k == 1;
            t.pulsebanks[k].installed = c.banks && k == 1;
        }
        t.hasbeams = c.beams;
        t.hascloak = c.cloak;
        a.ship(2).subsystem = static_cast<uint8_t>(c.chosen);
        // With time left on the timer the call chooses no new state. A new state can pick a
        // subsystem of its own, which would overwrite the chosen one under test.
        a.ship(2).aitimer = 50;
        a.ai(2);
        EXPECT_EQ(a.ship(2).subsystem, c.aimed) << "chosen " << c.chosen;
    }
}

// A timer of 0 forces a new state. The second and third cases have the same fore arc at 9 % and
// differ in the target's hull: at 100 % the ship presents its shields, at 10 % it attacks, so a
// nearly finished target outweighs its own weak shield.
TEST_F(ComputerPlayer, NewStateFavoursShieldsWhenWeakAndAttacksAWreck) {
    struct Case {
        const char* cls;
        double fore, targethull;
        int state;     // 0: either 3 or 4
        int subsystem; // -1: any
    } cases[] = {
        {"Cutter class FF", 100, 100, 0, -1},
        {"Cutter class FF", 9, 100, presentshield, -1}, // a weak fore arc
        {"Cutter class FF", 9, 10, attackrun, -1},      // a target near its end
        {"Lastlight Wanderer", 100, 100, 0, 5},         // always the warp core
        {"Harrow class BB-TS", 100, 100, 0, 5},
    };
    for (const auto& c : cases) {
        AiBattle a({{c.cls, 2}});
        a.start({0}, {1});
        a.place(2, 300, 0);
        auto& s = a.ship(2);
        s.shield[1] = c.fore * s.shieldunit[1];
        a.hullpercent(1, c.targethull);
        s.aitimer = 0;
        a.ai(2);
        SCOPED_TRACE(c.cls);
        // The 0 is a marker of this table and not a state. With a strong fore arc and a healthy
        // target the choice is left to chance, so either outcome is accepted.
        if (c.state == 0) {
            EXPECT_TRUE(s.aistate == presentshield || s.aistate == attackrun) << s.aistate;
        } else {
            EXPECT_EQ(s.aistate, c.state);
        }
        // The range is 300 values wide, from 150 to 449 ticks, less the one this call has already
        // counted.
        EXPECT_GE(s.aitimer, 149);
        EXPECT_LE(s.aitimer, 448);
        if (c.subsystem >= 0) {
            EXPECT_EQ(s.subsystem, c.subsystem);
        }
        EXPECT_LT(s.cloakroll, s.shieldscore);
    }
}

// Reinforcing adds 500 to the weak arc for 50 energy. The price alone is not the threshold: with
// 100 energy the ship could pay and still does not. In the last case the arc is reinforced as
// well, but silently, because the message is meant for the player's own target.
TEST_F(ComputerPlayer, WeakArcsAreReinforcedOnEveryHundredthTick) {
    struct Case {
        int timer, energy, gendamage;
        bool playerstarget, reinforced;
    } cases[] = {
        {101, 500, 1, true, true},                              // the timer stands at 100 after the count
        {102, 500, 1, true, false}, {101, 100, 1, true, false}, // too little energy
        {101, 500, 3, true, false},                             // generator out of order
        {101, 500, 1, false, true},
    };
    for (const auto& c : cases) {
        AiBattle a;
        auto& s = a.oneEnemy();
        s.shield[2] = 0.04 * s.shieldunit[2];
        const double before = s.shield[2];
        s.energy = c.energy;
        s.shieldgendamage[2] = static_cast<uint8_t>(c.gendamage);
        s.aitimer = c.timer;
        a.ship(1).target = c.playerstarget ? 2 : 0;
        a.ai(2);
        SCOPED_TRACE(c.timer);
        EXPECT_EQ(s.shield[2], before + (c.reinforced ? 500 : 0));
        EXPECT_EQ(s.energy, c.energy - (c.reinforced ? 50 : 0));
        EXPECT_EQ(a.f().bridge.nextmessage == "They are reinforcing their shields",
                  c.reinforced && c.playerstarget);
    }
}

// Ship 2 stands to the east of ship 1, so heading 128 has the target ahead and heading 0 has it
// astern. At 60 pixels that decides between breaking away and carrying on, while at 1200 the ship
// approaches even with the target behind it.
TEST_F(ComputerPlayer, CloseAheadBreaksAwayFarApproaches) {
    struct Case {
        double dx;
        uint8_t heading;
        int state;
    } cases[] = {
        {60, 128, breakaway}, // within twice the radii, target ahead
        {60, 0, attackrun},   // target astern: the state stands
        {1200, 0, approach},  // far: approach
    };
    for (const auto& c : cases) {
        AiBattle a;
        auto& s = a.oneEnemy(c.dx);
        s.uhel = c.heading;
        s.aistate = attackrun;
        s.aitimer = 50;
        a.ai(2);
        EXPECT_EQ(s.aistate, c.state) << c.dx;
        // A halted ship is left alone by both rules.
        s.uhel = c.heading;
        // The heading is set again above because the first decision may have turned the ship; the
        // halted ship must face the same situation as the attacking one did.
        s.aistate = halt;
        a.ai(2);
        EXPECT_EQ(s.aistate, halt) << c.dx;
    }
}

// The timer tells whether a rule stepped in. A state that stands is counted down, 50 to 49, while
// a rule that picks the state writes its own time: 5 for breaking away, 50 for closing in. The
// cloak loses 1 a call, except that a detection delay of 0 cuts it from 500 straight to 60.
TEST_F(ComputerPlayer, CloakedShipKeepsItsDistanceUntilItsCloakRunsOut) {
    struct Case {
        double dx;
        int cloaktime, delay;
        int state, timer, cloaktimeafter;
    } cases[] = {
        {1500, 100, 50, breakaway, 5, 99}, // close: keep away while the cloak lasts
        {1500, 40, 50, attackrun, 49, 39}, // close, cloak fading: the state stands
        {1500, 20, 50, approach, 50, 19},  // about to decloak: close in
        {2500, 100, 50, approach, 50, 99}, // far: close in
        {2500, 500, 0, approach, 50, 60},  // detected at once: the cloak is cut short
    };
    for (const auto& c : cases) {
        AiBattle a;
        auto& s = a.oneEnemy(c.dx);
        s.hascloak = 1;
        s.cloaked = 1;
        s.visibility = 200;
        s.cloaktime = c.cloaktime;
        s.detectiondelay = c.delay;
        s.aistate = attackrun;
        s.aitimer = 50;
        a.ai(2);
        EXPECT_EQ(s.aistate, c.state) << c.dx << " " << c.cloaktime;
        EXPECT_EQ(s.aitimer, c.timer) << c.dx << " " << c.cloaktime;
        EXPECT_EQ(s.cloaktime, c.cloaktimeafter) << c.dx << " " << c.cloaktime;
        EXPECT_EQ(s.visibility, 196);
    }
}

// The timer is judged after the count, so 401 stands at 400 and gives the order, and 402 does not.
// A target at rest is not worth one. When the state ends, 1 to 0, a beam that is on gets an order
// too, and that order is what releases it.
TEST_F(ComputerPlayer, TractorIsOrderedEveryFourHundredTicksAndReleasedWhenTheStateEnds) {
    struct Case {
        int timer;
        double targetspeed;
        uint8_t tractoron, order;
    } cases[] = {
        {401, 3, 0, 1}, {401, 0, 0, 0}, {402, 3, 0, 0}, {1, 0, 1, 1}, {2, 0, 1, 0},
    };
    for (const auto& c : cases) {
        AiBattle a;
        auto& s = a.oneEnemy();
        a.ship(1).speed = c.targetspeed;
        s.aistate = attackrun;
        s.aitimer = c.timer;
        s.tractoron = c.tractoron;
        // The order starts at 1, so each expected 0 shows the decision clearing a standing order
        // and not merely failing to give one.
        s.tractororder = 1;
        a.ai(2);
        EXPECT_EQ(s.tractororder, c.order) << c.timer;
    }
}

// Through the tick: a cloak raised while every ship of the other side has
// perfect sensors holds for the full 3000-tick delay.
TEST_F(ComputerPlayer, ACloakAgainstPerfectSensorsIsNotSeenAtOnce) {
    AiBattle a;
    auto& s = aboutToCloak(a, 500, 100);
    a.fx.tick();
    ASSERT_EQ(s.cloaked, 1);
    EXPECT_EQ(s.detectiondelay, 3000); // the tick counts it down from the next tick on
    // Had perfect sensors led to a delay of 0, the cloak would be cut short within these ticks.
    // With 3000 to count down, 60 more ticks leave it far from being seen.
    for (int i = 0; i < 60; ++i) a.fx.tick();
    EXPECT_EQ(s.revealed, 0);
    EXPECT_EQ(s.cloaked, 1);
}

// A crippled ship gives no tractor orders: one left standing from before is
// cleared, so the beam is not switched on and off every tick.
TEST_F(ComputerPlayer, ACrippledShipDropsAStandingTractorOrder) {
    AiBattle a;
    auto& s = a.oneEnemy();
    a.hullpercent(2, 8);
    // A standing order matters because it works as a switch: with the beam off it turns it on,
    // with the beam on it releases it.
    s.tractororder = 1;
    a.ai(2);
    EXPECT_EQ(s.tractororder, 0);
}

// Through the tick: the beam a ship had ordered as it was crippled engages
// once and then holds, and its looping sound starts once.
TEST_F(ComputerPlayer, ACrippledShipsTractorBeamHoldsThroughTheTick) {
    AiBattle a;
    a.oneEnemy();
    // Sound has to be on for the play to reach the recorder, and the log is cleared below so that
    // sounds from the start of the battle do not count.
    a.f().battle.soundon = 1;
    auto& s = a.ship(2);
    a.hullpercent(2, 8);
    s.energy = 1000;
    s.target = 1;
    s.tractororder = 1;
    a.ship(1).speed = 0;
    a.fx.backend().recorder().clearLog();
    int switches = 0;
    uint8_t before = s.tractoron;
    for (int i = 0; i < 10; ++i) {
        a.fx.tick();
        // This counts changes in either direction. One change with the beam on at the end means it
        // engaged and held; a beam flickering each tick would give up to 10.
        switches += s.tractoron != before;
        before = s.tractoron;
    }
    EXPECT_EQ(s.tractoron, 1);
    EXPECT_EQ(switches, 1);
    int plays = 0;
    // The name is compared in lower case, so its spelling in the sound call does not matter. A
    // second play would mean that the loop was restarted while the beam held.
    for (const auto& e : a.fx.backend().recorder().plays()) plays += plat::LowerCase(e.name) == "tractor";
    EXPECT_EQ(plays, 1);
}

// Only the ship the player aims at reports its reinforcement; another ship
// standing at that ship's x does not.
TEST_F(ComputerPlayer, OnlyThePlayersTargetReportsItsReinforcement) {
    for (bool playerstarget : {true, false}) {
        AiBattle a;
        a.start({0}, {0, 0});
        a.place(2, 300, 0);
        a.place(3, 300, 400); // the same x as ship 2
        // In both rounds ship 2 has the same weak arc, 500 energy and a timer that reaches 100,
        // which is what reinforcement needs. The player's aim is the one difference, so a check by
        // x position would report in the second round too.
        a.ship(1).target = playerstarget ? 2 : 3;
        auto& s = a.ship(2);
        s.shield[2] = 0.04 * s.shieldunit[2];
        s.energy = 500;
        s.aitimer = 101;
        a.ai(2);
        EXPECT_EQ(a.f().bridge.nextmessage == "They are reinforcing their shields", playerstarget)
            << (playerstarget ? "the player's target" : "a ship at the target's x");
    }
}
