// Bridge reports and the message log's shift, timers and drawing.
#include "bridge_fixture.h"

#include "app/message_log.h"
#include "bridge/reports.h"

#include <gtest/gtest.h>

namespace {

using hxbridge::BridgeFixture;

// Puts ship 2 beside ship 1, so the "Their" reports have a ship to speak of. report() runs one
// pass for ship 1, which both posts and shifts the log. line() returns a reference into the live
// log, so each call sees the text as the latest shift or clear left it.
struct ReportFixture : BridgeFixture {
    ReportFixture() { addship(2, 812, 300); }
    void report() { bridge::hlaseni(f(), ship(1)); }
    const std::string& line(int i) { return f().bridge.messagelines[i]; }
};

TEST(MessageLog, ShiftsTimesOutAndDropsTheOldest) {
    ReportFixture fx;
    auto& f = fx.f();
    // Two posts in one tick: only the later arrives.
    app::postmessage(f, "a");
    app::postmessage(f, "b");
    bridge::shiftmessages(f);
    EXPECT_EQ(fx.line(1), "b");
    // The timer reads 199 after the very shift that brought the line in, and each later shift
    // takes one off.
    EXPECT_EQ(f.bridge.messagetimers[1], 199);
    for (const char* m : {"c", "d", "e"}) {
        app::postmessage(f, m);
        bridge::shiftmessages(f);
    }
    EXPECT_EQ(fx.line(1), "e");
    EXPECT_EQ(fx.line(2), "d");
    EXPECT_EQ(fx.line(3), "c");                // "b" dropped
    EXPECT_EQ(f.bridge.messagetimers[3], 197); // a line keeps its own timer as it moves down

    // A line shows for 199 frames counting its arrival.
    app::clearmessages(f);
    app::postmessage(f, "x");
    int shown = 0;
    // With 199 left after the first shift, the 200th shift brings the timer to 0 and empties the
    // line, so 199 of these 300 passes count. The extra passes show that the timer goes below zero
    // without the text coming back.
    for (int i = 0; i < 300; ++i) {
        bridge::shiftmessages(f);
        if (fx.line(1) == "x") ++shown;
    }
    EXPECT_EQ(shown, 199);
    EXPECT_LT(f.bridge.messagetimers[1], 0); // the timers run on, the line stays empty
    EXPECT_TRUE(fx.line(1).empty());
}

TEST(MessageLog, DrawnInTheColumnOfThePanelMode) {
    for (int mode : {1, 2, 3}) {
        ReportFixture fx;
        fx.f().battle.hudmode = static_cast<uint8_t>(mode);
        app::postmessage(fx.f(), "Hello bridge");
        fx.report();
        const int y = fx.f().battle.panely - 25;
        SCOPED_TRACE(mode);
        EXPECT_EQ(fx.anyPixel(10, y, 60, y + 14, 0xFFFFFF), mode == 1);
        EXPECT_EQ(fx.anyPixel(115, y, 165, y + 14, 0xFFFFFF), mode == 2);
        EXPECT_EQ(fx.line(1), "Hello bridge"); // the log runs in every mode
    }
}

// The report has a memory of its own: it fires on entering the band and is armed again only by a
// value above 60.
TEST(BridgeReports, DamageReportsOnceUntilTheValueLeavesUpward) {
    ReportFixture fx;
    auto& t = fx.ship(2);
    auto armourto = [&](double pct) {
        t.armour = pct * t.armourunit;
        fx.report();
        // Old lines are emptied after each step so that a text still moving down the log is not
        // taken for a new post.
        for (int i = 1; i <= 3; ++i) fx.f().bridge.messagelines[i].clear(); // out of sight
    };
    int posts = 0;
    auto count = [&](double pct) {
        fx.f().bridge.messagelines[1].clear();
        t.armour = pct * t.armourunit;
        fx.report();
        if (fx.line(1) == "Their armour at 50%") ++posts;
        for (int i = 1; i <= 3; ++i) fx.f().bridge.messagelines[i].clear();
    };
    // Starts above the band so that the report is armed. The first 45 posts, and 55 is still
    // inside the band, so the next 45 stays silent and the count remains 1.
    armourto(70);
    count(45);
    count(55);
    count(45);
    EXPECT_EQ(posts, 1);
    count(60); // at the reset level, not above it
    count(45);
    EXPECT_EQ(posts, 1);
    // 61 is above the reset level, so the following 45 posts a second time.
    count(61);
    count(45);
    EXPECT_EQ(posts, 2);
}

// Each case gets a fresh fixture, since a report that has already fired would otherwise silence
// the cases after it.
TEST(BridgeReports, ValueBandsOfEachReport) {
    struct Case {
        bool ownship;
        bool armour;
        double pct;
        const char* text; // nullptr: nothing posted
    };
    // The edges matter here. Their armour is silent at 40 but reported at 59.9, and their hull is
    // silent at exactly 0 and reads as destroyed only below it. Our own hull says nothing yet at
    // 90.
    const Case cases[] = {
        {false, true, 40, nullptr},
        {false, true, 59.9, "Their armour at 50%"},
        {false, false, 89, "Their hull is damaged"},
        {false, false, 50, "Their hull is taking severe damage"},
        {false, false, 29, "They have hull breaches on multiple decks"},
        {false, false, 0, nullptr},
        {false, false, -1, "Target destroyed"},
        {true, true, 41, "Our armour at 50%"},
        {true, false, 75, "Hull damaged, reinforcing structural integrity fields"},
        {true, false, 41, "Hull is taking severe damage, casualties reported, recommending retreat!"},
        {true, false, 5, "Hull breaches on multiple decks, recommending immediate evacuation!!"},
        {true, false, 90, nullptr},
    };
    for (const Case& c : cases) {
        ReportFixture fx;
        auto& s = fx.ship(c.ownship ? 1 : 2);
        (c.armour ? s.armour : s.hull) = c.pct * 10;
        fx.report();
        SCOPED_TRACE(c.pct);
        if (c.text)
            EXPECT_EQ(fx.line(1), c.text);
        else
            EXPECT_TRUE(fx.line(1).empty()) << fx.line(1);
    }
}

TEST(BridgeReports, ExhaustedStockRepostsUntilTheWarheadChanges) {
    ReportFixture fx;
    auto& p = fx.ship(1);
    p.race = 2, p.warhead = 1, p.torpedostock[1] = 0;
    // One launcher with one fitted tube. While that tube has a reload pending, the empty stock is
    // not announced.
    p.launchers[1].installed = 1, p.launchers[1].tubes = 1, p.launchers[1].tubeslots[1] = 1;
    p.launchers[1].reloadpending[1][1] = 1;
    fx.report();
    EXPECT_TRUE(fx.line(1).empty()); // a tube still reloading
    p.launchers[1].reloadpending[1][1] = 0;
    fx.report();
    const std::string ion = "We have exhausted our complement of Ion torpedoes.";
    EXPECT_EQ(fx.line(1), ion);
    fx.report();
    EXPECT_EQ(fx.line(2), ""); // not again while on line 1
    app::postmessage(fx.f(), "Something else");
    fx.report();
    fx.report();
    EXPECT_EQ(fx.line(1), ion); // back on top as soon as it is pushed off line 1
    EXPECT_EQ(fx.line(3), ion);

    // The second kind reports once; the Harrier gets only its own text.
    ReportFixture h;
    auto& q = h.ship(1);
    q.race = 3, q.shipclass = "Harrier class WD-FS", q.warhead = 2, q.torpedostock[2] = 0;
    h.report();
    EXPECT_EQ(h.line(1), "We have exhausted our complement of Vexium torpedoes.");
    // The flag is raised by the post itself and marks this text as already given.
    EXPECT_EQ(h.f().bridge.warheadoutonce, 1);
    app::postmessage(h.f(), "Something else");
    h.report();
    EXPECT_EQ(h.line(1), "Something else");

    ReportFixture r4; // race 4 has no first-kind report
    r4.ship(1).race = 4, r4.ship(1).warhead = 1;
    r4.report();
    EXPECT_TRUE(r4.line(1).empty());
}

// Both refusals can apply in one report, but the log keeps only the latest waiting text, so the
// order of the checks decides which one is seen.
TEST(BridgeReports, TractorRefusalsTheLaterWins) {
    ReportFixture fx;
    auto& p = fx.ship(1);
    fx.ship(2).x = p.x + 1500;
    // At 1500 away the range refusal applies as well, as the second fixture shows with the same
    // distance and its energy left alone. The energy text is posted after it and replaces it.
    p.tractororder = 1, p.energy = 5;
    fx.report();
    EXPECT_EQ(fx.line(1), "Not enough energy for tractor beam");
    ReportFixture g;
    g.ship(2).x = g.ship(1).x + 1500;
    g.ship(1).tractororder = 1;
    g.report();
    EXPECT_EQ(g.line(1), "We are not in range to use tractor beam");
    g.f().battle.zoom = 1;
    g.ship(1).tractordamage = 4;
    g.f().bridge.messagelines[1].clear();
    g.report();
    EXPECT_EQ(g.line(1), "Our tractor beam emitor has been destroyed.");
}

// Each step changes the state left by the one before, so the order of the steps matters.
TEST(BridgeReports, CloakReportsAndTheirFlags) {
    ReportFixture fx;
    auto& p = fx.ship(1);
    auto& t = fx.ship(2);
    p.cloakdamage = 3;
    fx.report();
    EXPECT_EQ(fx.line(1), "Our cloaking device is not functional.");
    EXPECT_EQ(p.cloakmsgshown[1], 1);
    // Emptying the line proves that the flag, and not the text still on display, keeps the report
    // from repeating.
    fx.f().bridge.messagelines[1].clear();
    fx.report();
    EXPECT_TRUE(fx.line(1).empty());
    t.cloaked = 0, t.visibility = 80;
    fx.report();
    EXPECT_EQ(fx.line(1), "Ship decloaking !!");
    t.shipclass = "Falchion class BB-WS";
    fx.f().bridge.messagelines[1].clear();
    fx.report();
    EXPECT_TRUE(fx.line(1).empty());
    // The ship still has the Falchion class set above, so that class does not hold back the
    // cloaking text.
    t.cloaked = 1, t.visibility = 220;
    fx.report();
    EXPECT_EQ(fx.line(1), "They are cloaking, sir. Beginning tachyon scan.");
}

} // namespace
