// A whole battle end through the tick: set-up with a scenario's advanced
// section, a result, the pause and Q, and the return to the set-up screen.
#include "battle_fixture.h"

#include "app/user_files.h"
#include "battle/battle_end.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

using hxbattle::BattleFixture;

namespace {

class BattleEndFlow : public ::testing::Test {
public:
    BattleFixture fx;
    TForm1& f = fx.f();

    void SetUp() override {
        fx.shipType(0);
        fx.shipType(1);
        f.UserEdit.text = "Pilot";
        f.front.sessionuser = "Pilot";
        f.front.frontendscreen = 3;
        f.front.prestigeavailable = 2000;
        f.front.enemyfleetrating = 500;
        app::writePrestigeFile("Pilot", 40000);
        app::writePrestigeTempFile("Pilot", 2000, 500);
        app::writeSettingsFile("Pilot", 0, 0);
        app::writeStatsFile("Pilot", frontend::CareerStats{});
    }
    std::string read(const std::string& part) {
        std::ifstream in(fx.game().path("data/settings/Pilot" + part), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void scenario(const std::string& section) {
        hxbattle::writeText(fx.game().path("data/scenarios/duel.dat"),
                            "2\r\n1\r\n1\r\n0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n#\r\n" + section);
        f.front.scenarioname = "duel.dat";
    }
    // Escape (released a moment later) pauses; Q held in a paused tick quits.
    void quit() {
        const uint64_t now = fx.backend().nowMs();
        fx.backend().at(now + 50, [this] { fx.backend().setKey(plat::PhysKey::Escape, false); });
        fx.hold(plat::PhysKey::Escape);
        fx.tick();
        ASSERT_EQ(f.battle.paused, 1);
        fx.tick({plat::PhysKey::Q});
    }
};

TEST_F(BattleEndFlow, AdvancedSectionChangesCountInThePrestigeValue) {
    scenario("advanced\r\nSETSHIELD\r\n1\r\n50\r\nSHIP\r\n2\r\nSETHULL\r\n50\r\nSETARMOUR\r\n10\r\n"
             "SETNAME\r\nDrifter\r\n$\r\n");
    fx.start({0}, {1});
    // The player's shield statistics keep the shields of the ship file.
    EXPECT_EQ(fx.ship(1).shield[1], 500);
    EXPECT_EQ(fx.ship(1).shieldstart, 3200);
    const battle::Tlod& s = fx.ship(2);
    EXPECT_EQ(s.hull, 1000);
    EXPECT_EQ(s.hull / s.hullunit, 50); // the unit is taken before the section
    EXPECT_EQ(s.name, "Drifter");
    // Shields 3200, armour 100, hull 1000.
    EXPECT_EQ(s.prestige, 4300);
    EXPECT_EQ(fx.ship(1).prestige, 5700); // its fore shield halved
}

TEST_F(BattleEndFlow, WonBattleLeftWithQ) {
    fx.start({0}, {1});
    fx.run();
    fx.ship(2).hull = 0; // destroyed: its prestige value 6200 is won
    fx.tick();
    ASSERT_EQ(f.battle.enemiesdestroyed, 1);
    if (const char* dir = std::getenv("HX_BANNER_DUMPS")) fx.game().dump(std::string(dir) + "/won_tick.png");
    EXPECT_EQ(fx.ship(1).missioncompleted, 1);
    EXPECT_EQ(f.battle.battlegain, 6200);
    quit();

    EXPECT_FALSE(f.Timer.enabled());
    EXPECT_EQ(f.front.infolinecount, 25);
    EXPECT_EQ(f.front.infolines[10], "Uspesnost vyuziti stitu : ");
    EXPECT_EQ(read("prestige.dat"), "41550\r\n" + std::to_string(app::checkvalue(41550)) + "\r\n0\r\n0\r\n");
    EXPECT_EQ(app::readPrestigeTempFile("Pilot").budget.value, 3550);
    EXPECT_EQ(app::readStatsFile("Pilot").statwon, 1);
    // Back on the set-up screen (when the generated menu pictures are all
    // there to enter it): the budget is read back from the file.
    if (BattleFixture::resources()) {
        ASSERT_TRUE(f.menutimer.enabled()) << f.app.lastError();
        EXPECT_EQ(f.front.frontendscreen, 3);
        EXPECT_EQ(f.front.prestigeavailable, 3550);
        EXPECT_EQ(f.front.infolines[1], "Uspesnost uhybnych manevru : ");
    }
}

TEST_F(BattleEndFlow, UnfinishedBattleLeftWithQKeepsPrestige) {
    fx.start({0}, {1});
    fx.run();
    fx.tick();
    const std::string prestige = read("prestige.dat"), temp = read("prestigetemp.dat");
    f.front.prestigeavailable = 1; // the budget comes back from the file, not from memory
    quit();
    EXPECT_FALSE(f.Timer.enabled());
    EXPECT_EQ(read("prestige.dat"), prestige);
    EXPECT_EQ(read("prestigetemp.dat"), temp);
    EXPECT_EQ(f.front.infolinecount, 25);
    // Counted as a battle for the shield use (the ship had shields at start).
    EXPECT_EQ(app::readStatsFile("Pilot").statshieldcount, 1);
    if (BattleFixture::resources()) {
        ASSERT_TRUE(f.menutimer.enabled()) << f.app.lastError();
        EXPECT_EQ(f.front.prestigeavailable, 2000);
    }
}

TEST_F(BattleEndFlow, QWhileRunningDoesNothing) {
    fx.start({0}, {1});
    fx.run();
    fx.tick({plat::PhysKey::Q});
    EXPECT_TRUE(f.Timer.enabled());
    EXPECT_EQ(f.front.infolinecount, 0);
}

} // namespace
