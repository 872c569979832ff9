// The bridge display in a running battle with the generated ship designs.
#include "support/test_game.h"

#include "app/form.h"
#include "app/pictures.h"
#include "battle/battle_setup.h"
#include "battle/display_mode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

// A battle of the given own and enemy ship types, past its quote screen.
void startbattle(TForm1& f, int own, int enemy) {
    hxtest::handOverFleets(f, {own}, {enemy});
    for (const char* stem : {"general", "leftbar", "rightbar", "paused"})
        app::nactizesoub(f, std::string("data\\game\\interface\\") + stem, 7);
    for (int i = 38; i <= 41; ++i) f.ImageListPanel[i].transparent = false;
    battle::fullscreen(f, 1024, 768, 1);
    battle::vytvorlodezacnihru(f);
    auto& b = f.battle;
    f.Timer.setEnabled(true);
    battle::fullscreen(f, b.screenwidth, b.screenheight, 1);
    b.lode[1]->x = b.viewcx, b.lode[1]->y = b.viewcy;
    b.lode[2]->x = b.viewcx + 600, b.lode[2]->y = b.viewcy; // dead ahead, in range
    b.quotescreen = 0, b.paused = 0;
}

TEST(BridgeInBattle, PanelAndMarkersOnTheWireframe) {
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "generated data missing";
    hxtest::TestGame game;
    auto& f = game.f();
    startbattle(f, 3, 16); // a Bulwark against a Cutlass
    auto& p = *f.battle.lode[1];
    ASSERT_EQ(p.shipclass, "Bulwark class CL-WS");
    for (int i = 0; i < 40; ++i) f.TimerTimer();
    if (const char* dir = std::getenv("HX_FRAME_DIR")) game.dump(std::string(dir) + "/bridge_panel.png");

    // Emitter 2's marker is a line at P + (369, 80..94) in one of the marker colours.
    const std::set<uint16_t> colours = {plat::ToRgb565(0x808080), plat::ToRgb565(0x0000FF),
                                        plat::ToRgb565(0x00FFFF), plat::ToRgb565(0x008000),
                                        plat::ToRgb565(0x00EF00), plat::ToRgb565(0x000000)};
    const auto& b = f.battle;
    EXPECT_TRUE(colours.count(f.Draw.surface().get(b.panelx + 369, b.panely + 87)));
    // The rates follow the power levels.
    EXPECT_GT(p.pulsechargediv, 0);
    EXPECT_LE(p.auxpower, 10);
    // The status line names the target.
    EXPECT_NE(f.Draw.surface().get(80, 5), 0);
}

TEST(BridgeInBattle, PanelModesAndTheSmallScreen) {
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "generated data missing";
    hxtest::TestGame game;
    auto& f = game.f();
    startbattle(f, 17, 16); // a Meridian, whose markers sit at screen positions
    auto& b = f.battle;
    b.fleetlist = 1;
    const char* dir = std::getenv("HX_FRAME_DIR");
    for (int mode : {2, 3}) {
        b.hudmode = static_cast<uint8_t>(mode);
        for (int i = 0; i < 5; ++i) f.TimerTimer();
        if (dir) game.dump(std::string(dir) + "/bridge_mode" + std::to_string(mode) + ".png");
        // The fleet list shows in every mode, the status line above it only below mode 3.
        EXPECT_EQ(f.Draw.surface().get(500, 16) == plat::ToRgb565(0xA800A8), mode < 3) << mode;
        bool orange = false; // "PLAYER" in the first row
        for (int x = 10; x < 60; ++x)
            for (int y = 40; y < 54; ++y) {
                const plat::Color c = plat::FromRgb565(f.Draw.surface().get(x, y));
                const int r = c & 0xFF, g = (c >> 8) & 0xFF, bl = (c >> 16) & 0xFF;
                orange = orange || (r > 150 && g > 50 && g < 170 && bl < 110);
            }
        EXPECT_TRUE(orange) << mode;
    }
    b.hudmode = 1;
    battle::fullscreen(f, 800, 600, 0);
    for (int i = 0; i < 5; ++i) f.TimerTimer();
    if (dir) game.dump(std::string(dir) + "/bridge_800.png");
    EXPECT_EQ(b.screenwidth, 800);
}

// How many pixels of the box are mostly red (the warnings' text).
int reddish(TForm1& f, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) {
            const plat::Color c = plat::FromRgb565(f.Draw.surface().get(x, y));
            if ((c & 0xFF) > 180 && ((c >> 8) & 0xFF) < 60 && ((c >> 16) & 0xFF) < 60) ++n;
        }
    return n;
}

TEST(BridgeInBattle, WarningsOfADamagedShip) {
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "generated data missing";
    hxtest::TestGame game;
    auto& f = game.f();
    startbattle(f, 3, 16);
    auto& b = f.battle;
    auto& p = *b.lode[1];
    f.TimerTimer();
    const int px = b.panelx, py = b.panely;
    const int radar = reddish(f, px + 30, py + 70, px + 130, py + 130); // the enemy's dot
    EXPECT_LT(radar, 20);
    EXPECT_EQ(reddish(f, px + 470, py + 30, px + 560, py + 90), 0);
    p.sensors = 4, p.warpcore = 0, p.hull = 0.08 * p.hullunit * 100;
    f.TimerTimer();
    if (const char* dir = std::getenv("HX_FRAME_DIR")) game.dump(std::string(dir) + "/bridge_damaged.png");
    EXPECT_GT(reddish(f, px + 30, py + 70, px + 130, py + 130),
              100); // SENSORS DESTROYED instead of the radar
    EXPECT_GT(reddish(f, px + 470, py + 30, px + 560, py + 90), 100); // WARP CORE BREACH
}

} // namespace

// Through the tick: a core damaged to 5 under levels 4/3/3 leaves no
// auxiliary power and the slowest energy regeneration.
TEST(BridgeInBattle, ADamagedCoreGivesNoAuxiliaryPower) {
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "generated data missing";
    hxtest::TestGame game;
    auto& f = game.f();
    startbattle(f, 3, 16);
    auto& p = *f.battle.lode[1];
    p.warpcore = 5;
    p.weaponpower = 4, p.shieldpower = 3, p.enginepower = 3;
    f.TimerTimer();
    EXPECT_EQ(p.auxpower, 0);
    EXPECT_EQ(p.energyregenperiod, 180);
}
