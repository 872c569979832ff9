// The battle over the generated data folder: every ship file reads, every
// price is known, and a battle of real ship types runs (frame dumps when
// HX_FRAME_DIR is set).
#include "support/test_game.h"

#include "app/ship_type_table.h"
#include "app/stored_resources.h"
#include "battle/battle_setup.h"
#include "battle/display_mode.h"
#include "battle/map_objects.h"
#include "battle/ship_file.h"
#include "battle/ship_model.h"
#include "battle/ship_price.h"
#include "frontend/program_start.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {
// Both tests ask this first and skip when it is false, so a tree without generated data gives
// skips, not failures. One ship file is probed here for the whole set.
bool shipsGenerated() {
    return std::filesystem::exists(hxtest::builtProgramFolder() + "data/game/special/carrier.dat") &&
           hxtest::builtDataPresent();
}
} // namespace

TEST(GeneratedData, EveryShipFileReadsAndHasAPrice) {
    if (!shipsGenerated()) GTEST_SKIP() << "the ship files are not generated";
    hxtest::TestGame game;
    auto& f = game.f();
    for (int t = 0; t < app::kShipTypeCount; ++t) {
        battle::Tlod s;
        f.battle.shipcounter = 1;
        ASSERT_NO_THROW(battle::nactilod(f, s, app::shipTypePath(t))) << t;
        EXPECT_GT(s.hull, 0) << t;
        EXPECT_FALSE(s.shipclass.empty()) << t;
        EXPECT_FALSE(s.name.empty()) << t;
        EXPECT_GT(battle::nactiprestige(f, t), 0) << t;
        // The picture path comes with backslashes and no extension. Off Windows a backslash is an
        // ordinary character in a file name, so each one is turned into a slash before the lookup.
        EXPECT_TRUE(std::filesystem::exists(game.path("data/game/" +
                                                      [&] {
                                                          std::string p = app::shipPicturePath(t) + ".bmp";
                                                          for (char& c : p)
                                                              if (c == '\\') c = '/';
                                                          return p;
                                                      }())))
            << t;
    }
}

TEST(GeneratedData, ABattleOfRealShipsRuns) {
    if (!shipsGenerated()) GTEST_SKIP() << "the ship files are not generated";
    hxtest::GameOptions o;
    o.seed = 77;
    hxtest::TestGame game(o);
    auto& f = game.f();
    f.FormCreate();
    // Seeded again after FormCreate, so random numbers drawn during creation cannot shift the
    // battle.
    f.rng.seed(77);
    auto& s = f.front;
    s.effectslevel = 3;
    s.soundlevel = 3;
    const int own[] = {5, 15, 7}, enemy[] = {42, 45, 46, 50};
    // Side 1 has three ships and side 2 has four; shipsplaced is their sum and matches the count
    // checked at the end.
    s.fleetcount[1] = 3, s.fleetcount[2] = 4, s.shipsplaced = 7;
    // The fleet slots count from 1, hence i + 1: slot 1 gets type 5 and target 1, slot 3 gets type
    // 7 and target 3.
    for (int i = 0; i < 3; ++i)
        s.fleettypes[1][i + 1] = own[i], s.fleettargets[i + 1] = static_cast<uint8_t>(i + 1);
    for (int i = 0; i < 4; ++i) s.fleettypes[2][i + 1] = enemy[i];
    f.menutimer.setEnabled(false);
    battle::vytvorlodezacnihru(f);
    auto& b = f.battle;
    // The battle begins paused on a quote, with a fixed index so that the dumped frame is
    // repeatable.
    b.quotescreen = 1, b.paused = 1, b.quoteindex = 7;
    battle::nactimlhoviny(f);
    f.Timer.setEnabled(true);
    battle::fullscreen(f, b.screenwidth, b.screenheight, 1);
    b.lode[1]->x = b.viewcx, b.lode[1]->y = b.viewcy;
    const char* dir = std::getenv("HX_FRAME_DIR");
    // Calling the timer handler directly makes the run a count of ticks, independent of real time.
    auto tick = [&] { f.TimerTimer(); };
    tick();
    if (dir) game.dump(std::string(dir) + "/real_quote.png");
    // Return is held for exactly one tick to leave the quote, then released before the long run.
    game.backend().setKey(plat::PhysKey::Return, true);
    tick();
    game.backend().setKey(plat::PhysKey::Return, false);
    b.lode[1]->speed = 4;
    for (int t = 0; t < 120; ++t) tick();
    if (dir) game.dump(std::string(dir) + "/real_running.png");
    EXPECT_EQ(f.app.errorCount(), 0) << f.app.lastError();
    // All 3 + 4 ships must still be counted. This and the next two checks hold for this seed and
    // 120 ticks; a longer run may destroy ships.
    EXPECT_EQ(b.pocetlodi, 7);
    EXPECT_EQ(b.enemiesdestroyed, 0);
    EXPECT_GT(b.sidestrength[2], 0);
}
