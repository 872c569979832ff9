// Damaged game data met by the battle set-up: ship files that end early or
// hold values the ship model cannot take, interface layouts beyond the
// screen, and advanced-section values beyond their fields. Each is refused
// with a message naming the file and line; the set-up screen's fleets stay,
// and a battle that starts runs without an error in any tick.
#include "battle_fixture.h"

#include "battle/battle_setup.h"
#include "battle/ship_model.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

using hxbattle::BattleFixture;
using hxbattle::ShipFile;
namespace fs = std::filesystem;

namespace {

ShipFile cut(int lines) {
    ShipFile f;
    f.lines.resize(static_cast<size_t>(lines) + 1);
    return f;
}

// panel.txt, in the test's own copy of the interface folder, with one line changed.
void panelLayout(BattleFixture& fx, int line, const std::string& value) {
    const fs::path dir = fx.ownInterfaceFolder();
    std::string text;
    std::vector<std::string> lines = {"",  "r",   "82", "r",   "95", "a",   "604", "a",  "58",
                                      "h", "604", "h",  "110", "m",  "690", "m",   "100"};
    lines[static_cast<size_t>(line)] = value;
    for (size_t i = 1; i < lines.size(); ++i) text += lines[i] + "\r\n";
    hxbattle::writeText((dir / "panel.txt").string(), text);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(DamagedGameData, RefusedFilesNameTheFileAndLineAndLeaveTheFleets) {
    struct Case {
        const char* what;
        std::function<void(BattleFixture&)> spoil;
        std::vector<std::string> message; // parts the refusal must hold
    };
    const Case cases[] = {
        // Ship definition file.
        {"ship file ending inside the defences",
         [](BattleFixture& fx) { fx.shipType(1, cut(486)); },
         {"envoy.dat", "ends early at line 487"}},
        {"ship file ending just before the sensor strength",
         [](BattleFixture& fx) { fx.shipType(1, cut(503)); },
         {"envoy.dat", "ends early at line 504"}},
        {"empty ship file",
         [](BattleFixture& fx) { fx.shipType(1, cut(0)); },
         {"envoy.dat", "ends early at line 1"}},
        {"counted emitter of no strength",
         [](BattleFixture& fx) { fx.shipType(1, ShipFile{}.set(390, "0")); },
         {"envoy.dat", "line 390", "beam strength 0"}},
        {"counted emitter of negative strength",
         [](BattleFixture& fx) { fx.shipType(1, ShipFile{}.set(385, "-40")); },
         {"envoy.dat", "line 385", "beam strength -40"}},
        {"negative hull",
         [](BattleFixture& fx) { fx.shipType(1, ShipFile{}.set(489, "-1")); },
         {"envoy.dat", "line 489", "hull -1"}},
        {"shield beyond the model",
         [](BattleFixture& fx) { fx.shipType(1, ShipFile{}.set(485, "1e12")); },
         {"envoy.dat", "line 485", "shield 1e+12"}},
        // Interface layout.
        {"radar centre far below the screen",
         [](BattleFixture& fx) { panelLayout(fx, 4, "2147483647"); },
         {"panel.txt", "line 4", "radar centre y 2147483647 is outside the screen"}},
        {"helm left of the screen",
         [](BattleFixture& fx) { panelLayout(fx, 14, "-5"); },
         {"panel.txt", "line 14", "helm x -5 is outside the screen"}},
        {"armour text at the screen's width",
         [](BattleFixture& fx) { panelLayout(fx, 6, "1024"); },
         {"panel.txt", "line 6", "armour text x 1024"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleFixture fx;
        for (int t : {0, 1, 2}) fx.shipType(t);
        c.spoil(fx);
        fx.handover({0, 2}, {1});
        const auto layout = std::make_tuple(fx.f().battle.radarx, fx.f().battle.radary, fx.f().battle.helmx);
        std::string message;
        try {
            battle::vytvorlodezacnihru(fx.f());
        } catch (const plat::GameError& e) {
            message = e.what();
        }
        for (const auto& part : c.message) EXPECT_TRUE(contains(message, part)) << message;
        EXPECT_FALSE(contains(message, "Integer overflow")) << message;
        const auto& f = fx.f();
        EXPECT_EQ(f.battle.pocetlodi, 0);
        EXPECT_EQ(f.ImageListShips.count(), 0);
        EXPECT_FALSE(f.Timer.enabled());
        EXPECT_EQ(f.front.infolines[1], "The battle could not be started.");
        // The fleets stay as they were, and a refused layout takes no value.
        EXPECT_EQ(f.front.fleetcount[1], 2);
        EXPECT_EQ(f.front.fleetcount[2], 1);
        EXPECT_EQ(f.front.fleettypes[1][2], 2);
        EXPECT_EQ(f.front.fleettargets[1], 1);
        if (c.message[0] == "panel.txt") {
            EXPECT_EQ(std::make_tuple(f.battle.radarx, f.battle.radary, f.battle.helmx), layout);
        }
    }
}

TEST(DamagedGameData, AShipFileLackingOnlyItsNameLinesStillLoads) {
    struct Case {
        int lines;
        const char* shipclass;
    };
    for (const Case c : {Case{504, ""}, Case{505, "Cutter class FF"}, Case{508, "Cutter class FF"}}) {
        SCOPED_TRACE(c.lines);
        BattleFixture fx;
        fx.shipType(0);
        fx.shipType(1, cut(c.lines));
        fx.start({0}, {1});
        const auto& s = fx.ship(2);
        EXPECT_EQ(s.shipclass, c.shipclass);
        EXPECT_DOUBLE_EQ(s.hull, 2000);
        EXPECT_EQ(s.sensorstrength, 80);
        EXPECT_TRUE(s.alive());
    }
}

// Values that fit no field of the ship: each keyword is refused on its own,
// the field keeps its set-up value, the rest of the section applies, and the
// battle runs without an error.
TEST(DamagedGameData, AdvancedValuesBeyondTheirFieldsAreRefusedAndTheBattleRuns) {
    if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds and panel pictures";
    struct Case {
        const char* keyword;
        std::vector<std::string> values; // the value lines after the keyword
        std::function<bool(const battle::Tlod&)> unchanged;
    };
    // Ship 2 is the enemy: heading 128, at (+500, +1), speed 0, target 1,
    // shields 1000, 800, 800, 600, armour 1000, hull 2000.
    const Case cases[] = {
        {"SETSPEED", {"2147483647"}, [](const battle::Tlod& s) { return s.speed < 10; }},
        {"SETSPEED", {"-1001"}, [](const battle::Tlod& s) { return s.speed > -10; }},
        {"SETX", {"2147483647"}, [](const battle::Tlod& s) { return s.x < 10000; }},
        {"SETY", {"-2147483648"}, [](const battle::Tlod& s) { return s.y > -10000; }},
        {"SETUHEL", {"99999999999"}, [](const battle::Tlod& s) { return s.uhel == 128; }},
        {"SETTARGET", {"99999999999"}, [](const battle::Tlod& s) { return s.target == 1; }},
        {"SETHULL", {"2147483647"}, [](const battle::Tlod& s) { return s.hull == 2000; }},
        {"SETHULL", {"-50"}, [](const battle::Tlod& s) { return s.hull == 2000; }},
        {"SETARMOUR", {"1000001"}, [](const battle::Tlod& s) { return s.armour == 1000; }},
        {"SETSHIELD", {"2", "99999999"}, [](const battle::Tlod& s) { return s.shield[2] == 800; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + c.values.back());
        BattleFixture fx;
        fx.shipType(0);
        fx.shipType(1);
        // Lines 1-12 fleet part and briefing, 13 "advanced", 14 "SHIP", 15 "2",
        // 16 the keyword, then its values.
        std::string text = "2\r\n1\r\n1\r\n0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\nA briefing\r\n#\r\n";
        text += std::string("advanced\r\nSHIP\r\n2\r\n") + c.keyword + "\r\n";
        for (const auto& v : c.values) text += v + "\r\n";
        text += "SETNAME\r\nAfter\r\n$\r\n";
        hxbattle::writeText(fx.game().path("data/scenarios/test.dat"), text);
        fx.f().front.scenarioname = "test.dat";
        auto& app = fx.f().app;

        try {
            fx.start({0}, {1});
        } catch (const plat::GameError& e) {
            ADD_FAILURE() << "the whole scenario was refused: " << e.what();
            continue;
        }
        const std::string message = app.lastError();
        const std::string line = "line " + std::to_string(16 + static_cast<int>(c.values.size()));
        EXPECT_TRUE(contains(message, "test.dat")) << message;
        EXPECT_TRUE(contains(message, line)) << message;
        EXPECT_TRUE(contains(message, std::string(c.keyword) + " refused")) << message;
        EXPECT_EQ(app.errorCount(), 1);
        EXPECT_TRUE(c.unchanged(fx.ship(2)));
        EXPECT_EQ(fx.ship(2).name, "After"); // the rest of the section applies

        fx.run();
        for (int i = 0; i < 40; ++i) app.guarded([&] { fx.tick(); });
        EXPECT_EQ(app.errorCount(), 1) << app.lastError();
    }
}
