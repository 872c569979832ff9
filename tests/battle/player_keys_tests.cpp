// The player's keys: counters, targeting, subsystems, warp and retreat orders,
// digit keys and pause.
#include "battle_fixture.h"

#include "battle/player_keys.h"

#include <gtest/gtest.h>

using hxbattle::BattleFixture;
using hxbattle::ShipFile;
using plat::PhysKey;

namespace {

// The retreat test compares these with the log line by exact text, so a change in wording, spacing
// or punctuation in the rules fails it.
const char* const kQuestion = "Sir, are you sure you want to run away from the fight?";
const char* const kEmergency = "Aye aye, sir. Setting course for emergency warp.";
const char* const kAllies = "It is not a good idea to abandon our allies and leave.";

class Keys : public ::testing::Test {
protected:
    // GTEST_SKIP in SetUp also keeps the test body from running, so the tests below may use the
    // fixture without checking for the resources again.
    void SetUp() override {
        if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds and panel pictures";
    }
    // Ships are numbered from 1, own ships first, and the lists hold ship types: the defaults give
    // the player as ship 1 and two enemies as ships 2 and 3. Only type 0 takes the race and class.
    // The run() at the end takes the battle past the quote screen.
    void start(int race = 1, const char* shipclass = "Cutter class FF", std::vector<int> own = {0},
               std::vector<int> enemy = {1, 1}) {
        fx.shipType(0, ShipFile{}.race(race).shipclass(shipclass));
        fx.shipType(1);
        fx.start(own, enemy);
        fx.run();
    }
    // What the message log would show after the reports ran.
    void shiftlog() {
        auto& l = fx.f().bridge;
        if (l.nextmessage.empty()) return;
        l.messagelines[3] = l.messagelines[2], l.messagelines[2] = l.messagelines[1];
        l.messagelines[1] = l.nextmessage;
        l.nextmessage.clear();
    }
    battle::BattleState& b() { return fx.f().battle; }
    BattleFixture fx;
};

} // namespace

// The counter belongs to the caller. A call with the key down counts it down and reports true once
// it has run out, and the caller then sets the wait before the next action.
TEST(KeyCounter, ActsAtOnceThenEveryReArm) {
    int c = 0;
    std::vector<int> acted;
    for (int t = 1; t <= 25; ++t)
        if (battle::keycounter(c, true)) {
            acted.push_back(t);
            // With 10 set on call 1, calls 2 to 10 only count down and call 11 acts again.
            c = 10;
        }
    EXPECT_EQ(acted, (std::vector<int>{1, 11, 21}));
    // The last re-arm was on call 21, so the counter is still running here. One call with the key
    // up clears it outright instead of taking off a single step.
    EXPECT_FALSE(battle::keycounter(c, false));
    EXPECT_EQ(c, 0);
    EXPECT_TRUE(battle::keycounter(c, true)); // a new press acts at once
}

// The list index is one less than the tick: the mode goes from 1 to 2 on tick 1, to 3 on tick 11,
// and wraps to 1 on tick 21.
TEST_F(Keys, CtrlCyclesThePanelModeEveryTenTicksWhileHeld) {
    start();
    b().hudmode = 1;
    fx.hold(PhysKey::Ctrl);
    std::vector<int> modes;
    for (int t = 1; t <= 21; ++t) {
        fx.tick();
        modes.push_back(b().hudmode);
    }
    fx.hold(PhysKey::Ctrl, false);
    EXPECT_EQ(modes[0], 2);
    EXPECT_EQ(modes[9], 2);
    EXPECT_EQ(modes[10], 3);
    EXPECT_EQ(modes[20], 1);
    fx.tick({PhysKey::Alt});
    EXPECT_EQ(b().fleetlist, 1);
}

// The wait after N is 20 counts. A crippled ship counts once a tick and acts on ticks 1 and 21; a
// ship that takes orders has it counted a second time by the order block, so 20 counts last only
// 10 ticks.
TEST_F(Keys, HeldNRepeatsTwiceAsOftenWhileTheShipTakesOrders) {
    for (const bool crippled : {false, true}) {
        // A new battle for each pass, so the second one doesn't inherit a running counter or a
        // changed target.
        BattleFixture g;
        g.shipType(0), g.shipType(1);
        g.start({0, 0}, {1});
        g.run();
        auto& p = g.ship(1);
        if (crippled) p.hull = 10.4 * p.hullunit; // rounds to 10: no order block
        g.hold(PhysKey::N);
        std::vector<int> acted;
        for (int t = 1; t <= 25; ++t) {
            // Set back before every tick, since a target left at 3 would be recorded as an action
            // on each later tick too.
            p.target = 2; // an ally: N moves it to the enemy when it acts
            g.tick();
            if (p.target == 3) acted.push_back(t);
        }
        EXPECT_EQ(acted, crippled ? std::vector<int>({1, 21}) : std::vector<int>({1, 11, 21})) << crippled;
    }
}

// The order block shows itself through the counter: from 5, one count leaves 4, and a second count
// by the order block leaves 3.
TEST_F(Keys, OrderBlockRunsFromARoundedElevenPercent) {
    start();
    auto& p = fx.ship(1);
    struct Case {
        double hullpercent;
        int after;
    };
    // 10.5 belongs with 10.4 because halves round to the even number, giving 10; 10.6 rounds to 11
    // and lets the block run.
    for (const Case c : {Case{10.4, 4}, Case{10.5, 4}, Case{10.6, 3}}) {
        p.hull = c.hullpercent * p.hullunit;
        // 5 is high enough that even two counts don't run it out, so N doesn't act and re-arm it.
        b().nearestcooldown = 5;
        fx.tick({PhysKey::N});
        EXPECT_EQ(b().nearestcooldown, c.after) << c.hullpercent;
    }
    // The warp check takes the unrounded value: 10.4 passes here, although it rounds to 10 and
    // closes the order block.
    p.hull = 10.4 * p.hullunit; // warp keys need only more than 10 %
    fx.tick({PhysKey::Numpad0});
    EXPECT_EQ(p.holdcourse, 1);
    EXPECT_EQ(p.warpcountdown, 79); // counted down once by the drive in the same tick
    EXPECT_EQ(fx.f().bridge.messagelines[1], "Aye aye, sir. Setting course.");
}

// U steps the subsystem number upward, passes over what the target doesn't have and wraps to 0,
// the primary hull. Each case sets the starting number directly, so the cases don't depend on each
// other's result.
TEST_F(Keys, SubsystemCycleSkipsWhatTheTargetLacks) {
    start();
    auto& p = fx.ship(1);
    auto& t = fx.ship(2);
    p.target = 2;
    struct Case {
        const char* what;
        int from;
        bool launchers, banks, beams, cloak;
        const char* shipclass;
        int to;
    };
    // In the unarmed case 1, 2 and 3 are passed over for want of launchers, banks and beams, so 0
    // goes to 4, the engines. Stations and turrets pass over 4 and go from 3 to 5.
    const Case cases[] = {
        {"station skips the engines", 3, true, true, true, true, "SB", 5},
        {"turret skips the engines", 3, true, true, false, true, "TU", 5},
        {"no cloak wraps to the hull", 8, true, true, true, false, "Cutter class FF", 0},
        {"unarmed goes to the engines", 0, false, false, false, true, "Cutter class FF", 4},
        {"cloak kept", 8, true, true, true, true, "Cutter class FF", 9},
    };
    for (const Case& c : cases) {
        // One launcher and one bank, in different slots, are enough for the target to count as
        // having them.
        for (int k = 1; k <= 4; ++k) {
            t.launchers[k].installed = c.launchers && k == 1;
            t.pulsebanks[k].installed = c.banks && k == 2;
        }
        t.hasbeams = c.beams, t.hascloak = c.cloak, t.shipclass = c.shipclass;
        p.subsystem = static_cast<uint8_t>(c.from);
        fx.tick({PhysKey::U});
        // A tick without U clears its counter; otherwise the next case's press would fall into the
        // repeat wait.
        fx.tick(); // release
        EXPECT_EQ(p.subsystem, c.to) << c.what;
    }
    EXPECT_EQ(p.subsystemname, "Cloaking device");
    EXPECT_EQ(fx.f().bridge.messagelines[1], "Targeting their Cloaking device.");
    // T keeps the chosen subsystem when the new target has it. Ship 3 gets a cloak, so 9 stays;
    // ship 2 loses its own below, so going back to it falls to the hull.
    fx.ship(3).hascloak = 1;
    fx.tick({PhysKey::T});
    EXPECT_EQ(p.target, 3);
    EXPECT_EQ(p.subsystem, 9);
    EXPECT_EQ(p.subsystemname, "Cloaking"); // the name T and N give it
    fx.tick();
    t.hascloak = 0;
    fx.tick({PhysKey::T});
    EXPECT_EQ(p.target, 2);
    EXPECT_EQ(p.subsystem, 0);
    EXPECT_EQ(p.subsystemname, "Primary hull");
    p.sensors = 4;
    // Ship 2 still has its launchers, banks and beams from the last case, so an accepted U would
    // have moved off 0.
    p.subsystem = 0;
    fx.tick();
    fx.tick({PhysKey::U});
    EXPECT_EQ(p.subsystem, 0); // no sensors, no subsystem targeting
}

TEST_F(Keys, NextShipAndNearestEnemy) {
    // Ships 1 and 2 are own ships, 3 to 5 enemies. T goes up by number from 3, and after 5 it
    // starts again at 2, so the player never targets itself.
    start(1, "Cutter class FF", {0, 0}, {1, 1, 1});
    auto& p = fx.ship(1);
    p.target = 3;
    fx.ship(4).hull = 0;
    fx.tick({PhysKey::T});
    EXPECT_EQ(p.target, 5); // skips the wreck
    fx.tick();
    fx.tick({PhysKey::T});
    EXPECT_EQ(p.target, 2); // wraps to 2, friends included
    fx.tick();
    // Nearest: ships 3 and 5 at the same rounded distance, the higher wins;
    // the nearer wreck is passed over.
    const double cx = p.x, cy = p.y;
    // 300.2 and 299.8 both round to 300.
    fx.ship(3).x = cx + 300.2, fx.ship(3).y = cy;
    fx.ship(5).x = cx, fx.ship(5).y = cy - 299.8;
    fx.ship(4).x = cx + 10, fx.ship(4).y = cy;
    // The ally is nearer than either living enemy, yet N passes it over; its distance of 5 is
    // still recorded in shipdistances.
    fx.ship(2).x = cx - 5, fx.ship(2).y = cy;
    p.beamactive[3] = 1;
    fx.tick({PhysKey::N});
    EXPECT_EQ(p.target, 5);
    EXPECT_EQ(p.beamactive[3], 0);
    EXPECT_DOUBLE_EQ(p.shipdistances[2], 5);
}

TEST_F(Keys, DigitKeysTargetLivingShipsByNumber) {
    start(1, "Cutter class FF", {0}, {1, 1});
    auto& p = fx.ship(1);
    p.target = 2;
    fx.tick({PhysKey::Digit3});
    EXPECT_EQ(p.target, 3);
    // These name the player's own ship, a number beyond the three ships in this battle, and no
    // ship at all. None of them may disturb the target.
    for (auto k : {PhysKey::Digit1, PhysKey::Digit4, PhysKey::Digit0}) {
        fx.tick({k});
        EXPECT_EQ(p.target, 3);
    }
    fx.ship(2).hull = 0;
    fx.tick({PhysKey::Digit2});
    EXPECT_EQ(p.target, 3);
}

// The hull decides whether the question comes first: it is asked at 80 percent and left out at 60
// and below. A living ally then turns the answer into a refusal. Races 2, 5 and 6 are refused at
// once, except that the last case's ship class lets race 2 go without being asked.
TEST_F(Keys, RetreatDialogue) {
    struct Case {
        const char* what;
        int race;
        const char* shipclass;
        bool ally;
        double hullpercent;
        const char* first;  // posted by the first press
        // Empty means that one press settles the matter and no second one is made.
        const char* second; // posted by the second press, the first shown
        bool retreats;
    };
    const char* const honour = "It is not honourable to flee from the fight!! You are not a truly warrior if "
                               "you can not accept it!!";
    const Case cases[] = {
        {"lone, healthy", 1, "Cutter class FF", false, 80, kQuestion, kEmergency, true},
        {"lone, damaged", 3, "Cutter class FF", false, 60, kEmergency, "", true},
        {"with allies, healthy", 4, "Cutter class FF", true, 80, kQuestion, kAllies, false},
        {"with allies, damaged", 1, "Cutter class FF", true, 50, kAllies, "", false},
        {"honour", 2, "Cutter class FF", false, 50, honour, "", false},
        {"collective", 5, "Cutter class FF", false, 50, "Unacceptable request. Continue assimilation.", "",
         false},
        {"hymn", 6, "Cutter class FF", false, 90,
         "Victory is life! We\u00b4ll win this fight, or we\u00b4ll die for the Hegemar!", "", false},
        {"the one who may", 2, "Harrow class BB-TS", false, 90, kEmergency, "", true},
    };
    for (const Case& c : cases) {
        // Retreat state, counters and log lines would carry over between cases, so each gets its
        // own battle.
        BattleFixture g;
        g.shipType(0, ShipFile{}.race(c.race).shipclass(c.shipclass));
        g.shipType(1);
        g.start(c.ally ? std::vector<int>{0, 0} : std::vector<int>{0}, {1});
        g.run();
        auto& p = g.ship(1);
        p.hull = c.hullpercent * p.hullunit;
        auto& log = g.f().bridge;
        log.messageonce.fill(1); // keep the hull reports quiet
        g.tick({PhysKey::Numpad1});
        EXPECT_EQ(log.messagelines[1], c.first) << c.what; // the log shows it
        if (*c.second) {
            // Lets the key go, so that the next tick is a new press made while the question still
            // stands in the log.
            g.tick();
            g.tick({PhysKey::Numpad1});
            EXPECT_EQ(log.messagelines[1], c.second) << c.what;
        }
        EXPECT_EQ(p.retreating, c.retreats ? 1 : 0) << c.what;
        if (c.retreats) {
            EXPECT_EQ(p.warpcountdown, 159) << c.what; // the drive counts in the same tick
            EXPECT_EQ(p.holdcourse, 1) << c.what;
        }
    }
}

// Only a target already at warp can be followed; one still counting down to it gets neither
// pursuit nor a message.
TEST_F(Keys, WarpKeysAgainstAFleeingTarget) {
    start();
    auto& p = fx.ship(1);
    auto& t = fx.ship(2);
    p.target = 2;
    t.aistate = 6; // fleeing but not yet at warp: nothing
    t.aitimer = 10000, t.holdcourse = 1, t.warpcountdown = 160;
    fx.tick({PhysKey::Numpad1});
    EXPECT_EQ(p.followatwarp, 0);
    EXPECT_TRUE(fx.f().bridge.nextmessage.empty());
    fx.tick();
    // Set by hand while the target's countdown of 160 has barely begun, which shows that pursuit
    // depends on atwarp and not on the countdown.
    t.atwarp = 1;
    fx.tick({PhysKey::Numpad1});
    EXPECT_EQ(p.followatwarp, 1);
    EXPECT_EQ(p.followcountdown, 69); // counted down once by the drive in the same tick
    EXPECT_EQ(fx.f().bridge.messagelines[1], "Setting pursuit course. Maximum warp.");
    fx.tick();
    fx.tick({PhysKey::Numpad0}); // not while following
    EXPECT_EQ(p.holdcourse, 0);
}

TEST_F(Keys, NumpadZeroOnTheQuoteScreenSetsTheCourse) {
    fx.shipType(0), fx.shipType(1);
    // Without fx.run() the battle is still on the quote screen. The order is taken there and
    // doesn't close the screen.
    fx.start({0}, {1});
    fx.tick({PhysKey::Numpad0});
    EXPECT_EQ(fx.ship(1).holdcourse, 1);
    EXPECT_EQ(b().quotescreen, 1);
}

// The tick that sees Escape toggles the pause and then waits inside itself for the key to come up,
// so anything that ends the wait must be scheduled on the backend's clock before the tick starts.
TEST_F(Keys, EscapePausesOncePerPressAndNeverHangs) {
    start();
    // Held for 400 ms inside one tick: one toggle.
    fx.hold(PhysKey::Escape);
    fx.backend().at(fx.backend().nowMs() + 400, [&] { fx.hold(PhysKey::Escape, false); });
    fx.tick();
    EXPECT_EQ(b().paused, 1);
    // Pause stays on in a tick without the key, so the release doesn't count as a second toggle.
    fx.tick();
    EXPECT_EQ(b().paused, 1);
    // A key stuck down: losing the focus ends the wait.
    fx.hold(PhysKey::Escape);
    // The key is never released during this tick; only the lost focus lets it return. The press
    // itself still counts and takes paused from 1 back to 0.
    fx.backend().at(fx.backend().nowMs() + 1000, [&] { fx.backend().setActive(false); });
    fx.tick();
    EXPECT_EQ(b().paused, 0);
    fx.hold(PhysKey::Escape, false);
}
