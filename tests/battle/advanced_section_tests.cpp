// The scenario's advanced section: keyword rounds, value lines tested as
// keywords, range refusals, end of file and bad numbers.
#include "battle/scenario_advanced.h"

#include "../support/test_game.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <vector>

namespace {

using battle::Tlod;

class AdvancedSection : public ::testing::Test {
public:
    // Has to be declared before f, which is bound to it during construction.
    hxtest::TestGame game{{.linkData = false, .loadResources = false}};
    TForm1& f = game.f();

    // Four ships: shields 100 each, armour 200, hull 300, target the next.
    void SetUp() override {
        f.battle.pocetlodi = 4;
        for (int i = 1; i <= 4; ++i) {
            f.battle.lode[i] = Tlod::Create(i == 1 ? 0 : 128, 255, 100.0 * i, 50.0 * i);
            Tlod& s = *f.battle.lode[i];
            s.name = "ship " + std::to_string(i);
            for (int q = 1; q <= 4; ++q) s.shield[q] = 100;
            s.armour = 200;
            s.hull = 300;
            // 1 aims at 2, 2 at 3, 3 at 4 and 4 back at 1.
            s.target = static_cast<uint8_t>(i % 4 + 1);
            s.side = i <= 2 ? 1 : 2;
        }
    }

    // A scenario file with a small fleet part, a briefing and the given tail.
    void writeScenario(const std::vector<std::string>& tail, bool withHash = true) {
        // Binary mode keeps the CR LF written below as it is on every platform.
        std::ofstream out(game.path("data/scenarios/test.dat"), std::ios::binary);
        for (const char* l :
             {"4", "2", "2", "3", "1", "7", "2", "29", "41", "100", "0", "50", "0", "A briefing"})
            out << l << "\r\n";
        if (withHash) out << "#\r\n";
        for (const auto& l : tail) out << l << "\r\n";
        f.front.scenarioname = "test.dat";
    }
    Tlod& ship(int i) { return *f.battle.lode[i]; }
};

struct Case {
    const char* name;
    std::vector<std::string> lines; // after the "#"
    std::function<void(AdvancedSection&)> check;
};
// googletest calls this to show the parameter, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class AdvancedSectionCases : public AdvancedSection, public ::testing::WithParamInterface<Case> {};

TEST_P(AdvancedSectionCases, Applies) {
    writeScenario(GetParam().lines);
    battle::applyadvancedsection(f);
    GetParam().check(*this);
}

// Each row is a complete tail and the state it must leave. Percentages refer to the values from
// SetUp(): shields 100, armour 200, hull 300.
const std::vector<Case> kCases = {
    {"EightLineExample",
     {"advanced", "SHIP", "3", "SETHULL", "50", "SETSHIELD", "1", "200", "$"},
     [](AdvancedSection& t) {
         // 50 % of 300. The shield goes to 200 % of 100, so a value may rise above its start, and
         // arc 2 and ship 1 show that nothing else changed.
         EXPECT_EQ(t.ship(3).hull, 150);
         EXPECT_EQ(t.ship(3).shield[1], 200);
         EXPECT_EQ(t.ship(3).shield[2], 100);
         EXPECT_EQ(t.ship(1).hull, 300);
     }},
    {"CapitalAdvancedIsNoSection",
     {"Advanced", "SETHULL", "50", "$"},
     [](AdvancedSection& t) { EXPECT_EQ(t.ship(1).hull, 300); }},
    {"KeywordWithBlankIsNoKeyword",
     {"advanced", "SETHULL ", "50", " SETHULL", "60", "$"},
     [](AdvancedSection& t) { EXPECT_EQ(t.ship(1).hull, 300); }},
    {"HeadingWrapsAndMotionStays",
     {"advanced", "SETUHEL", "300", "SHIP", "2", "SETUHEL", "-1", "$"},
     [](AdvancedSection& t) {
         // Headings wrap at 256: 300 - 256 = 44, and -1 becomes 255. smer keeps the value the ship
         // was created with.
         EXPECT_EQ(t.ship(1).uhel, 44);
         EXPECT_EQ(t.ship(1).smer, 0);
         EXPECT_EQ(t.ship(2).uhel, 255);
         EXPECT_EQ(t.ship(2).smer, 128);
     }},
    {"NameDollarEndsSection",
     {"advanced", "SETNAME", "$", "SETHULL", "10", "$"},
     [](AdvancedSection& t) {
         // The "$" is taken as the name and then ends the section as well, so the SETHULL after it
         // is not applied.
         EXPECT_EQ(t.ship(1).name, "$");
         EXPECT_EQ(t.ship(1).hull, 300);
     }},
    {"NameSetxActsAsSetx",
     {"advanced", "SETNAME", "SETX", "77", "$"},
     [](AdvancedSection& t) {
         // The name line is tested as a keyword too, and as SETX it takes 77 as its value.
         EXPECT_EQ(t.ship(1).name, "SETX");
         EXPECT_EQ(t.ship(1).x, 77);
     }},
    {"ValueEqualToEarlierKeywordIsPassedOver",
     {"advanced", "SETNAME", "SHIP", "3", "SETHULL", "50", "$"},
     [](AdvancedSection& t) {
         // Here the name line "SHIP" does not select a ship: the 3 is passed over and SETHULL
         // still changes ship 1.
         EXPECT_EQ(t.ship(1).name, "SHIP");
         EXPECT_EQ(t.ship(1).hull, 150);
         EXPECT_EQ(t.ship(3).hull, 300);
     }},
    {"HullZeroIsDestroyed",
     {"advanced", "SHIP", "4", "SETHULL", "0", "$"},
     [](AdvancedSection& t) {
         EXPECT_EQ(t.ship(4).hull, 0);
         EXPECT_FALSE(t.ship(4).alive());
     }},
    {"WithoutShipChangesShipOne",
     {"advanced", "SETARMOUR", "150", "SETSPEED", "-3", "SETX", "10", "SETY", "-20", "SETTARGET", "4", "$"},
     [](AdvancedSection& t) {
         // 150 % of 200. Ship 2 keeps its 200, since ship 1 is the one changed until a SHIP line
         // selects another.
         EXPECT_EQ(t.ship(1).armour, 300);
         EXPECT_EQ(t.ship(1).speed, -3);
         EXPECT_EQ(t.ship(1).x, 10);
         EXPECT_EQ(t.ship(1).y, -20);
         EXPECT_EQ(t.ship(1).target, 4);
         EXPECT_EQ(t.ship(2).armour, 200);
     }},
    {"SmallPercentages",
     {"advanced", "SHIP", "2", "SETSHIELD", "1", "1", "SETSHIELD", "2", "3", "SETHULL", "1", "$"},
     [](AdvancedSection& t) {
         // 1 % of 100 is 1, 3 % is 3; 1 % of 300 is 3.
         EXPECT_EQ(t.ship(2).shield[1], 1);
         EXPECT_EQ(t.ship(2).shield[2], 3);
         EXPECT_EQ(t.ship(2).hull, 3);
     }},
    {"LinesAfterDollarAreNotRead",
     {"advanced", "$", "SETHULL", "50"},
     [](AdvancedSection& t) { EXPECT_EQ(t.ship(1).hull, 300); }},
    {"EndOfFileEndsTheSection",
     {"advanced", "SHIP", "2", "SETHULL", "50", "SETARMOUR"},
     [](AdvancedSection& t) {
         // The change made before the end stays, while the last SETARMOUR has no value line and
         // leaves the armour alone.
         EXPECT_EQ(t.ship(2).hull, 150);
         EXPECT_EQ(t.ship(2).armour, 200);
     }},
    {"ShipOutOfRangeIsRefusedAndItsKeywordsPassedOver",
     {"advanced", "SETHULL", "50", "SHIP", "5", "SETHULL", "10", "SHIP", "3", "SETARMOUR", "50", "$"},
     [](AdvancedSection& t) {
         // 50 % of 300. If the SETHULL 10 after the refused SHIP 5 still reached ship 1, the hull
         // would be lower.
         EXPECT_EQ(t.ship(1).hull, 150);
         EXPECT_EQ(t.ship(3).armour, 100);
         EXPECT_EQ(t.ship(4).hull, 300);
         EXPECT_GE(t.f.app.errorCount(), 1);
     }},
    {"ShieldArcAndTargetOutOfRangeAreRefused",
     {"advanced", "SETSHIELD", "5", "50", "SETSHIELD", "0", "50", "SETTARGET", "0", "SETTARGET", "260",
      "SETHULL", "50", "$"},
     [](AdvancedSection& t) {
         for (int q = 1; q <= 4; ++q) EXPECT_EQ(t.ship(1).shield[q], 100);
         // Still the target from SetUp(). 260 cut to a byte would be 4, a valid ship, so this also
         // shows that the range is checked before the value is narrowed.
         EXPECT_EQ(t.ship(1).target, 2);
         EXPECT_EQ(t.ship(1).hull, 150);
         // One error for each refused value: arcs 5 and 0, targets 0 and 260.
         EXPECT_EQ(t.f.app.errorCount(), 4);
     }},
    {"ValuesAtTheLimitsOfTheirFieldsApply",
     {"advanced", "SETX", "1000000", "SETY", "-1000000", "SETSPEED", "-1000", "SETUHEL", "-2147483648",
      "SETHULL", "3333333", "SETSHIELD", "4", "0", "$"},
     [](AdvancedSection& t) {
         EXPECT_EQ(t.ship(1).x, 1000000);
         EXPECT_EQ(t.ship(1).y, -1000000);
         EXPECT_EQ(t.ship(1).speed, -1000);
         // -2147483648 is a multiple of 256, so it wraps to 0.
         EXPECT_EQ(t.ship(1).uhel, 0);
         EXPECT_EQ(t.ship(1).hull, 9999999); // 3333333 % of 300
         EXPECT_EQ(t.ship(1).shield[4], 0);
         EXPECT_EQ(t.f.app.errorCount(), 0);
     }},
    {"ValuesBeyondTheirFieldsAreRefusedOneByOne",
     {"advanced", "SHIP", "2", "SETX", "1000001", "SETY", "99999999999999999999999", "SETSPEED", "1001",
      "SETUHEL", "2147483648", "SETHULL", "3333334", "SETSHIELD", "1", "-1", "SETARMOUR", "50", "$"},
     [](AdvancedSection& t) {
         EXPECT_EQ(t.ship(2).x, 200);
         EXPECT_EQ(t.ship(2).y, 100);
         EXPECT_EQ(t.ship(2).speed, 0);
         EXPECT_EQ(t.ship(2).uhel, 128);
         // 3333334 % of 300 is 10000002, just above the limit of 10000000 that 3333333 % stays
         // under.
         EXPECT_EQ(t.ship(2).hull, 300);
         EXPECT_EQ(t.ship(2).shield[1], 100);
         EXPECT_EQ(t.ship(2).armour, 100); // the keyword after them applies
         // One each for SETX, SETY, SETSPEED, SETUHEL, SETHULL and SETSHIELD.
         EXPECT_EQ(t.f.app.errorCount(), 6);
         const std::string m = t.f.app.lastError();
         EXPECT_EQ(m, "Scenario test.dat, line 31: SETSHIELD refused, -1 % of 100 is outside 0..10000000")
             << m;
     }},
};

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, AdvancedSectionCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvancedSection, HalfPercentRoundsToEven) {
    // Odd shields make 50 % fall exactly on a half. Rounding halves up would give 3 for the first,
    // and cutting off would give 3 for the second, so the pair pins rounding to even.
    ship(2).shield[1] = 5;
    ship(2).shield[2] = 7;
    writeScenario({"advanced", "SHIP", "2", "SETSHIELD", "1", "50", "SETSHIELD", "2", "50", "$"});
    battle::applyadvancedsection(f);
    EXPECT_EQ(ship(2).shield[1], 2); // 2.5
    EXPECT_EQ(ship(2).shield[2], 4); // 3.5
}

TEST_F(AdvancedSection, NoScenarioOrNoHashChangesNothing) {
    writeScenario({"advanced", "SETHULL", "50", "$"}, false);
    // writeScenario() has set the name, so it is cleared afterwards to test the case without a
    // scenario.
    f.front.scenarioname.clear();
    battle::applyadvancedsection(f);
    EXPECT_EQ(ship(1).hull, 300);
    f.front.scenarioname = "test.dat";
    battle::applyadvancedsection(f); // no "#" line: no section
    EXPECT_EQ(ship(1).hull, 300);
}

TEST_F(AdvancedSection, NonIntegerValueRefusesScenarioKeepingEarlierChanges) {
    // A fraction, an empty line, a letter, an exponent and a double sign: none is accepted as an
    // integer.
    for (const char* bad : {"12.5", "", "x", "1e5", "--3"}) {
        SCOPED_TRACE(bad);
        // The previous round left 150 here; without the reset the next 50 % would give 75.
        ship(1).hull = 300;
        writeScenario({"advanced", "SETHULL", "50", "SETX", bad, "SETARMOUR", "50", "$"});
        try {
            battle::applyadvancedsection(f);
            // Not fatal, so the checks after the try block still run.
            ADD_FAILURE() << "no error";
        } catch (const plat::GameError& e) {
            EXPECT_EQ(e.kind(), plat::ErrorKind::InvalidNumber);
            EXPECT_NE(std::string(e.what()).find("test.dat"), std::string::npos) << e.what();
        }
        // SETHULL stands before the bad value and stays applied; SETARMOUR stands after it and is
        // never reached.
        EXPECT_EQ(ship(1).hull, 150);
        EXPECT_EQ(ship(1).armour, 200);
    }
}

TEST_F(AdvancedSection, MissingFileIsAnInputError) {
    // A name that is set but has no file raises an error, whereas an empty name is accepted
    // quietly.
    f.front.scenarioname = "gone.dat";
    try {
        battle::applyadvancedsection(f);
        ADD_FAILURE() << "no error";
    } catch (const plat::GameError& e) {
        EXPECT_EQ(e.kind(), plat::ErrorKind::InOut);
    }
}

} // namespace
