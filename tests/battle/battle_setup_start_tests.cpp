// Battle set-up and its helpers at the edges: failures of every file the
// set-up reads, the opening cloak, start values a scenario must not disturb,
// the smoke emitters' first points, the nearest-enemy search, and the price
// reader's line counting.
#include "battle_fixture.h"

#include "app/message_log.h"
#include "battle/battle_setup.h"
#include "battle/nearest_target.h"
#include "battle/quote_screen.h"
#include "battle/ship_file.h"
#include "battle/ship_model.h"
#include "battle/ship_price.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using battle::Tlod;
using hxbattle::BattleFixture;
using hxbattle::ShipFile;
namespace fs = std::filesystem;

namespace {

void basicTypes(BattleFixture& fx) {
    for (int t : {0, 1, 2, 3}) fx.shipType(t);
}

// Changes panel.txt in a copy of the interface folder of the test's own.
void ownInterfaceFolder(BattleFixture& fx, const std::string& panel) {
    hxbattle::writeText((fx.ownInterfaceFolder() / "panel.txt").string(), panel);
}

void writeScenario(BattleFixture& fx, const std::vector<std::string>& tail) {
    std::string text = "2\r\n1\r\n1\r\n0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\nA briefing\r\n#\r\n";
    for (const auto& l : tail) text += l + "\r\n";
    hxbattle::writeText(fx.game().path("data/scenarios/test.dat"), text);
    fx.f().front.scenarioname = "test.dat";
}

} // namespace

TEST(SetupFailure, EveryFileTheSetupReadsFailsCleanly) {
    struct Case {
        const char* what;
        std::function<void(BattleFixture&)> spoil;
    };
    const Case cases[] = {
        {"missing battle picture", [](BattleFixture& fx) { fs::remove(fx.dataPath("ostari/envoy.bmp")); }},
        {"missing wireframe of ship 1",
         [](BattleFixture& fx) { fs::remove(fx.dataPath("ostari/lyrixw.bmp")); }},
        {"undecodable picture",
         [](BattleFixture& fx) { hxbattle::writeText(fx.dataPath("ostari/envoy.bmp"), "not a picture"); }},
        {"malformed number in a ship file",
         [](BattleFixture& fx) { fx.shipType(1, ShipFile{}.set(489, "2000x")); }},
        {"count outside the ship model",
         [](BattleFixture& fx) { fx.shipType(1, ShipFile{}.set(384, "21")); }},
        {"malformed panel.txt", [](BattleFixture& fx) { ownInterfaceFolder(fx, "r\r\nten\r\n"); }},
        {"missing panel.txt",
         [](BattleFixture& fx) {
             ownInterfaceFolder(fx, "");
             fs::remove(fx.game().path("data/game/interface/panel.txt"));
         }},
        {"missing scenario", [](BattleFixture& fx) { fx.f().front.scenarioname = "gone.dat"; }},
        {"malformed scenario value",
         [](BattleFixture& fx) {
             writeScenario(fx, {"advanced", "SHIP", "1", "SETHULL", "half", "$"});
         }},
    };
    for (const Case& c : cases) {
        BattleFixture fx;
        basicTypes(fx);
        c.spoil(fx);
        fx.handover({0, 2}, {1});
        EXPECT_THROW(battle::vytvorlodezacnihru(fx.f()), plat::GameError) << c.what;
        const auto& b = fx.f().battle;
        EXPECT_EQ(b.pocetlodi, 0) << c.what;
        for (int i = 1; i <= 10; ++i) EXPECT_FALSE(b.lode[i]) << c.what << " ship " << i;
        EXPECT_EQ(fx.f().ImageListShips.count(), 0) << c.what;
        EXPECT_EQ(fx.f().ImageListWireframes.count(), 0) << c.what;
        EXPECT_FALSE(fx.f().Timer.enabled()) << c.what;
        EXPECT_EQ(fx.f().front.infolines[1], "The battle could not be started.") << c.what;
        // The fleets stay as the player composed them.
        EXPECT_EQ(fx.f().front.fleetcount[1], 2) << c.what;
        EXPECT_EQ(fx.f().front.fleetcount[2], 1) << c.what;
        EXPECT_EQ(fx.f().front.fleettypes[1][2], 2) << c.what;
        EXPECT_EQ(fx.f().front.fleettargets[2], 1) << c.what;
        if (fs::exists(fx.game().path("data/menu/ostari/lyrix.bmp"))) {
            EXPECT_TRUE(fx.f().menutimer.enabled()) << c.what;
        }
    }
}

TEST(SetupStart, OnlyAPlayerOfTheCloakedClassStartsCloaked) {
    BattleFixture fx;
    fx.shipType(0, ShipFile{}.shipclass("Falchion class BB-WS"));
    fx.shipType(1, ShipFile{}.shipclass("Falchion class BB-WS"));
    fx.start({0, 1}, {1});
    EXPECT_EQ(fx.ship(1).cloaked, 1);
    EXPECT_EQ(fx.ship(1).revealed, 0);
    EXPECT_EQ(fx.ship(1).visibility, 255); // it fades by the cloak rule, not at once
    for (int i : {2, 3}) {
        EXPECT_EQ(fx.ship(i).cloaked, 0) << i;
        EXPECT_EQ(fx.ship(i).visibility, 255) << i;
    }
}

TEST(SetupStart, UnitsAndShieldStartComeBeforeTheScenarioAndPrestigeAfterIt) {
    BattleFixture fx;
    basicTypes(fx);
    writeScenario(fx, {"advanced", "SHIP", "1", "SETHULL", "50", "SHIP", "2", "SETHULL", "0", "$"});
    fx.start({0}, {1});
    const Tlod& p = fx.ship(1);
    EXPECT_DOUBLE_EQ(p.hull, 1000);
    EXPECT_DOUBLE_EQ(p.hullunit, 20);
    EXPECT_DOUBLE_EQ(p.hullpercent(), 50);
    EXPECT_EQ(p.shieldstart, 3200);
    EXPECT_EQ(p.prestige, 3200 + 1000 + 1000); // shields, armour and the halved hull
    EXPECT_FALSE(fx.ship(2).alive());          // hull exactly 0 is a wreck from the start
    EXPECT_EQ(fx.ship(2).prestige, 3200 + 1000);
}

TEST(SetupStart, MessageLogAndStatisticsStartEmpty) {
    BattleFixture fx;
    basicTypes(fx);
    auto& f = fx.f();
    f.bridge.messagelines[2] = "old line";
    f.bridge.nextmessage = "old post";
    fx.start({0}, {1});
    Tlod& p = fx.ship(1);
    EXPECT_TRUE(f.bridge.nextmessage.empty());
    for (int l = 1; l <= 3; ++l) EXPECT_TRUE(f.bridge.messagelines[l].empty()) << l;
    EXPECT_EQ(p.shotsatplayer + p.hitsonplayer + p.torpedoesfired + p.torpedohits + p.pulsesfired +
                  p.pulsehits + p.missioncompleted + p.missionfailed + p.missionnotcompleted + p.shipskilled +
                  p.shipslost,
              0);
    EXPECT_EQ(f.battle.zoom, 1);
    EXPECT_EQ(f.battle.radarscale, 64);
}

TEST(SetupStart, SmokeEmittersStartOnTheHullOfEachShipAsPlaced) {
    BattleFixture fx;
    // Emitter 1 30 px straight ahead, emitter 2 20 px off the starboard side.
    ShipFile file;
    file.set(495, "1").set(496, "30").set(497, "0").set(498, "2").set(499, "20").set(500, "64");
    fx.shipType(0, file);
    fx.shipType(1, file);
    fx.start({0, 0}, {1});
    struct Case {
        int ship, emitter, dx, dy;
    };
    // Own ship 2 faces 0 at (-400, -300); the enemy faces 128 at (+500, +1).
    for (const Case c : {Case{2, 1, -400 + 30, -300}, Case{2, 2, -400, -300 + 20}, Case{3, 1, 500 - 30, 1},
                         Case{3, 2, 500, 1 - 20}}) {
        const Tlod& s = fx.ship(c.ship);
        for (int j : {1, 16}) {
            EXPECT_EQ(s.kourx[c.emitter][j], plat::Round(fx.f().battle.viewcx + c.dx))
                << c.ship << "/" << c.emitter;
            EXPECT_EQ(s.koury[c.emitter][j], plat::Round(fx.f().battle.viewcy + c.dy))
                << c.ship << "/" << c.emitter;
        }
        EXPECT_EQ(s.kourvek[c.emitter], 250);
    }
}

// Ships placed by hand: side, position, hull.
class NearestEnemy : public ::testing::Test {
protected:
    BattleFixture fx;
    void place(std::initializer_list<std::tuple<int, double, double, double>> ships) {
        auto& b = fx.f().battle;
        int i = 0;
        for (auto [side, x, y, hull] : ships) {
            b.lode[++i] = Tlod::Create(0, 255, x, y);
            b.lode[i]->side = static_cast<uint8_t>(side);
            b.lode[i]->hull = hull;
        }
        b.pocetlodi = i;
    }
    int search(int ship, int target) {
        Tlod& s = *fx.f().battle.lode[ship];
        s.target = static_cast<uint8_t>(target);
        battle::najdinejblizsicil(fx.f(), s);
        return s.target;
    }
};

TEST_F(NearestEnemy, PicksTheNearestLivingEnemyByRoundedDistance) {
    // Ship 1 at the origin; enemies 3 and 4 both at a rounded 300, enemy 5
    // nearer but a wreck, ally 2 nearest of all.
    place({{1, 0, 0, 100}, {1, 50, 0, 100}, {2, 300.2, 0, 100}, {2, 0, 299.8, 100}, {2, 100, 0, 0}});
    struct Case {
        int from, target, expected;
    };
    for (const Case c : {
             Case{1, 5, 4}, // the tie goes to the later ship, the wreck is passed over
             Case{1, 3, 3}, // a living enemy target stays: the nearest other ship is an ally
             Case{1, 2, 4}, // an allied target is replaced
         })
        EXPECT_EQ(search(c.from, c.target), c.expected) << c.from << " from target " << c.target;
}

TEST_F(NearestEnemy, AWreckTiedWithTheOnlyLivingEnemyStillEnds) {
    // The wreck 3 lies at the same rounded distance as the living enemy 2 and
    // later in ship order, so it wins every pass of the search.
    place({{1, 0, 0, 100}, {2, 400, 0, 100}, {2, 0, 400, 0}});
    EXPECT_EQ(search(1, 3), 2);
}

TEST(ShipPriceLines, ThePriceCountsLinesWhereTheShipReaderCountsValues) {
    BattleFixture fx;
    // Line 100 left empty: the ship reader takes every later value one line
    // early, the price still reads lines 485-490.
    ShipFile missing;
    missing.set(100, "");
    fx.shipType(0, missing);
    EXPECT_EQ(battle::nactiprestige(fx.f(), 0), 6200);

    // A price value read as a ship file value would be, into a 64-bit real:
    // a tie that only the wider reading would break stays a tie.
    ShipFile tie;
    tie.shields(0, 0, 0, 0).set(489, "2.50000000000000001").set(490, "0");
    fx.shipType(1, tie);
    EXPECT_EQ(battle::nactiprestige(fx.f(), 1), 2);
}

TEST(QuoteScreenKeys, ZoomWorksBehindTheQuoteAndReturnStartsTheBattle) {
    if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated pictures";
    BattleFixture fx;
    fx.shipType(0), fx.shipType(1);
    fx.start({0}, {1});
    auto& b = fx.f().battle;
    b.quoteindex = 2;
    auto hullpixels = [&] { return hxbattle::hullPixels(fx.backend().lastFrame(), fx.ship(2), 40); };
    fx.tick();
    EXPECT_GT(hullpixels(), 1000); // 58 x 38 inside its border, less the bow stripe
    fx.tick({plat::PhysKey::F7});
    EXPECT_EQ(b.zoom, 4);
    EXPECT_EQ(b.quotescreen, 1);
    EXPECT_EQ(b.paused, 1);
    EXPECT_DOUBLE_EQ(fx.ship(2).x, b.viewcx + 125);
    fx.tick();
    const int small = hullpixels();
    EXPECT_GT(small, 40);
    EXPECT_LT(small, 150);
    EXPECT_EQ(b.quotelines[1], battle::quoterow(2)[0]);
    fx.tick({plat::PhysKey::Return});
    EXPECT_EQ(b.quotescreen, 0);
    EXPECT_EQ(b.paused, 0);
}

TEST(ShipReaderValues, ByteFieldsKeepTheLowBitsAndSignsAreRead) {
    struct Case {
        int line;
        const char* text;
        std::function<int(const Tlod&)> field;
        int expected;
    };
    const Case cases[] = {
        {2, "300", [](const Tlod& s) { return s.turnrate; }, 44},
        {17, "-1", [](const Tlod& s) { return s.pulsebanks[1].cannonangle[1]; }, 255},
        {10, "+260", [](const Tlod& s) { return s.pulsebanks[1].damage; }, 4},
        {185, "\t 75\tlife", [](const Tlod& s) { return s.torpedolife; }, 75},
        {504, "356", [](const Tlod& s) { return s.sensorstrength; }, 100},
        {191, "2", [](const Tlod& s) { return s.launchers[1].installed; }, 0},
    };
    for (const Case& c : cases) {
        BattleFixture fx;
        fx.shipType(0, ShipFile{}.set(c.line, c.text));
        fx.f().battle.shipcounter = 1;
        Tlod s;
        battle::nactilod(fx.f(), s, "ostari\\lyrix");
        EXPECT_EQ(c.field(s), c.expected) << "line " << c.line << " '" << c.text << "'";
    }
}
