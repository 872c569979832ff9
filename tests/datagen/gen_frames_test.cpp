// Looking at the generated pictures: with HX_DUMP_DIR set, writes a frame of
// the set-up screen drawn by the game itself from the generated data, and a
// contact sheet of the interface, menu and effect pictures. Skipped otherwise.
#include "frontend/battle_start.h"
#include "frontend/setup_screen.h"
#include "frontend/user_files.h"
#include "platform/image_list.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Builds the state of the set-up screen directly, lets the game draw it, then lays the loaded
// pictures out in rows on one large sheet.
TEST(GeneratedFrames, DumpSetupScreenAndContactSheet) {
    const char* dir = std::getenv("HX_DUMP_DIR");
    // Both conditions are tested before anything is built. The folder name may be null until this
    // line has passed, and it is turned into a string just below.
    if (!dir) GTEST_SKIP() << "set HX_DUMP_DIR to write the frame and the contact sheet";
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "no generated data";
    const std::string out = std::string(dir) + "/";

    hxtest::TestGame g;
    TForm1& f = g.f();
    // A failed start is reported and then tolerated, so the picture can be made even when only
    // part of the data has been generated.
    try {
        f.FormCreate();
    } catch (const std::exception& e) {
        // Ship thumbnails come from the ship step; stand-ins below when absent.
        std::printf("front-end entry stopped: %s\n", e.what());
    }
    // The screen may ask for any type from 0 to 80, so the list is filled up to 81 entries. The
    // surface is moved into the list, which is why a new one is made on every pass.
    while (f.ImageListPreviewShips.count() < 81) {
        plat::Surface s(70, 50);
        s.fill(plat::Rgb565(60, 60, 80));
        f.ImageListPreviewShips.add(std::move(s));
    }
    // Prices rise by 500 a type, for example 1000 + 500 * 15 = 8500 for type 15, so neighbouring
    // types can be told apart on the screen.
    for (int t = 0; t <= 80; ++t) f.battle.pricecache[t] = 1000 + 500 * t;
    f.UserEdit.text = "pilot";
    // These files belong to the name set in the edit box just above. Keep the two names equal, and
    // write the files before the ticks that follow.
    frontend::writePrestigeFile("pilot", 30000);
    frontend::writeSettingsFile("pilot", 1, 2);
    frontend::writeStatsFile("pilot", frontend::CareerStats{});
    auto& s = f.front;
    s.frontendscreen = 3;
    s.prestigetotal = 30000;
    s.prestigeavailable = 30000;
    // The check value is computed from the same amount as the two prestige fields, so a change to
    // one needs a change to all three.
    s.prestigecheck = frontend::checkvalue(30000);
    s.soundlevel = 3;
    s.effectslevel = 2;
    s.mousex = 60;
    s.mousey = 400;
    for (int i = 0; i < 3; ++i) frontend::setupscreentick(f);
    g.dump(out + "setup.png");

    // Contact sheet: every picture at its own size, rows left to right.
    const std::string p = hxtest::builtProgramFolder();
    // Order matters in this list: pictures run from left to right, and "/" ends a row. Each long
    // strip has a row to itself.
    const std::vector<std::string> files = {"data/game/interface/leftbar.bmp",
                                            "data/game/interface/general.bmp",
                                            "data/game/interface/rightbar.bmp",
                                            "/",
                                            "data/game/interface/paused.bmp",
                                            "data/menu/ixos/pecky1.bmp",
                                            "data/menu/ixos/pecky2.bmp",
                                            "data/menu/znak1.bmp",
                                            "data/menu/znak2.bmp",
                                            "data/menu/znak3.bmp",
                                            "data/menu/znak4.bmp",
                                            "data/menu/znak5.bmp",
                                            "data/menu/znak6.bmp",
                                            "data/menu/znak7.bmp",
                                            "data/menu/znak8.bmp",
                                            "/",
                                            "data/menu/ixos/add.bmp",
                                            "data/menu/ixos/add2.bmp",
                                            "data/menu/ixos/start.bmp",
                                            "data/menu/ixos/start2.bmp",
                                            "data/menu/ixos/effects.bmp",
                                            "data/menu/ixos/effects2.bmp",
                                            "data/menu/ixos/sounds.bmp",
                                            "data/menu/ixos/next2.bmp",
                                            "data/menu/ixos/s1.bmp",
                                            "data/menu/ixos/s2.bmp",
                                            "/",
                                            "data/game/effects/explosion.bmp",
                                            "/",
                                            "data/game/effects/explosiongreen.bmp",
                                            "/",
                                            "data/game/effects/shieldhit.bmp",
                                            "data/game/effects/shieldhitg.bmp",
                                            "/",
                                            "data/game/effects/particles.bmp",
                                            "data/game/effects/smallexplosion.bmp",
                                            "/",
                                            "data/game/effects/smoke.bmp",
                                            "data/game/effects/greensmoke.bmp",
                                            "/",
                                            "data/game/effects/quantum.bmp",
                                            "data/game/effects/photon.bmp",
                                            "data/game/effects/plasma.bmp",
                                            "data/game/effects/ion.bmp",
                                            "data/game/effects/polaron.bmp",
                                            "data/game/effects/omnipolar.bmp",
                                            "data/game/effects/aeonic.bmp",
                                            "data/game/effects/pulsep.bmp",
                                            "data/game/effects/pulsed.bmp",
                                            "data/game/effects/glow.bmp",
                                            "resources/panel/pointer.bmp",
                                            "resources/panel/pointer2.bmp",
                                            "resources/panel/etargetrt.bmp",
                                            "resources/panel/betargetlb.bmp",
                                            "resources/panel/wbar.bmp",
                                            "resources/panel/sbar.bmp",
                                            "/",
                                            "resources/panel/hrit2.bmp",
                                            "resources/panel/pavian.bmp",
                                            "resources/panel/loading.bmp"};
    plat::Surface sheet(1700, 1400);
    sheet.fill(plat::Rgb565(48, 0, 48)); // keyed pixels show as the sheet's own colour
    int x = 4, y = 4, rowH = 0;
    for (const auto& file : files) {
        if (file == "/") {
            // Moves below the tallest picture of the finished row and starts measuring the next
            // row from zero.
            x = 4, y += rowH + 6, rowH = 0;
            continue;
        }
        plat::ImageItem item(plat::LoadPicture(p + file));
        // The same step as an explicit break, taken when the next picture would not fit. A strip
        // of 1615 pixels fits from x 4, where it ends at 1619, but not after another picture of
        // 100.
        if (x + item.width() > sheet.width()) x = 4, y += rowH + 6, rowH = 0;
        item.Draw(sheet, x, y, 0);
        x += item.width() + 6;
        // Taken after the wrap, so the height counts for the row in which the picture was really
        // drawn.
        rowH = std::max(rowH, item.height());
    }
    plat::SavePng(sheet, out + "contact_sheet.png");
}

// A battle from the generated data: the loading picture, the quote screen and
// a running frame with the instrument panel.
TEST(GeneratedFrames, DumpBattleFrames) {
    // Here the player and both fleets are written straight into the front end's fields, and the
    // battle is started from them without going through the set-up screen.
    const char* dir = std::getenv("HX_DUMP_DIR");
    if (!dir) GTEST_SKIP() << "set HX_DUMP_DIR to write the battle frames";
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "no generated data";
    const std::string out = std::string(dir) + "/";
    hxtest::TestGame g;
    TForm1& f = g.f();
    f.FormCreate();
    f.UserEdit.text = "pilot";
    // Four files are written for the player before the start, the last one with the amount 30000
    // and a 0 beside it. The sound and effects levels in the settings file match the fields set
    // below.
    frontend::writePrestigeFile("pilot", 30000);
    frontend::writeSettingsFile("pilot", 3, 3);
    frontend::writeStatsFile("pilot", frontend::CareerStats{});
    frontend::writePrestigeTempFile("pilot", 30000, 0);
    auto& s = f.front;
    s.frontendscreen = 3;
    s.soundlevel = 3;
    s.effectslevel = 3;
    // The check value must belong to the total, so both are set from 30000 together.
    s.prestigetotal = s.prestigeavailable = 30000;
    s.prestigecheck = frontend::checkvalue(30000);
    // The fleets are counted from index 1. Two ships on each side make the 4 placed ships, and the
    // three numbers have to agree.
    s.fleetcount[1] = 2, s.fleetcount[2] = 2, s.shipsplaced = 4;
    // The first index is the side and the second the place in its fleet. Both start at 1, and
    // exactly as many places are filled as the counts above say.
    s.fleettypes[1][1] = 15, s.fleettypes[1][2] = 16, s.fleettypes[2][1] = 45, s.fleettypes[2][2] = 41;
    s.fleettargets[1] = 1, s.fleettargets[2] = 2;
    int presents = 0;
    // Catches the loading picture, which is presented inside the start call and is gone by the
    // time that call returns. The counter lets only the first frame through.
    g.backend().onPresent = [&](const plat::Surface& frame) {
        if (presents++ == 0) plat::SavePng(frame, out + "loading.png");
    };
    frontend::startbattle(f);
    // Removed before the ticks, because later frames are saved by the dumps and the callback holds
    // references to locals of this test.
    g.backend().onPresent = nullptr;
    g.ticks(2);
    g.dump(out + "quote.png");
    // The key is held over exactly one tick so that the game sees it go down, and is released
    // before the next ones so that they do not see it held.
    g.backend().setKey(plat::PhysKey::Return, true);
    g.ticks(1);
    g.backend().setKey(plat::PhysKey::Return, false);
    // 40 ticks after the quote the battle is running, and the last frame shows it.
    g.ticks(40);
    g.dump(out + "battle.png");
}

} // namespace
