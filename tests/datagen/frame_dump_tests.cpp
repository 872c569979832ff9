// Looking at the generated pictures: with HX_DUMP_DIR set, writes a frame of
// the set-up screen drawn by the game itself from the generated data, and a
// contact sheet of the interface, menu and effect pictures. Skipped otherwise.
#include "app/user_files.h"
#include "battle/display_mode.h"
#include "frontend/battle_start.h"
#include "frontend/setup_screen.h"
#include "platform/canvas.h"
#include "platform/image_list.h"
#include "platform/text_file.h"
#include "support/generated_setup.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Each of the three tests draws pictures and writes them as PNG files into the folder named by
// HX_DUMP_DIR, and skips before loading anything when that variable is unset. No pixel is compared
// here: the result is meant to be looked at. The set-up and battle tests drive a hxtest::TestGame,
// change fields of its form, let it tick and then dump the frame. The panel test has no game and
// draws on its own surfaces with ImageItem and Canvas. Order matters inside a test, because later
// frames inherit the fields set for earlier ones.
TEST(GeneratedFrames, DumpSetupScreenAndContactSheet) {
    const char* dir = std::getenv("HX_DUMP_DIR");
    if (!dir) GTEST_SKIP() << "set HX_DUMP_DIR to write the frame and the contact sheet";
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "no generated data";
    // The separator is added here, so HX_DUMP_DIR can be given without a trailing slash:
    // "/tmp/shots" leads to "/tmp/shots/setup.png".
    const std::string out = std::string(dir) + "/";

    hxtest::TestGame g;
    TForm1& f = g.f();
    hxtest::enterGeneratedSetup(f, 500);
    // This has to be a reference. The ticks are handed f, so values written to a copy of f.front
    // would not reach the frames.
    auto& s = f.front;
    s.soundlevel = 3;
    s.effectslevel = 2;
    s.mousex = 60;
    s.mousey = 400;
    // The fields above are set first because a dump shows what the ticks before it drew; a change
    // made after the last tick would be absent from the picture.
    for (int i = 0; i < 3; ++i) frontend::setupscreentick(f);
    g.dump(out + "setup.png");

    // The settings buttons lit under the mouse, with their widest values.
    s.effectslevel = 3, s.soundlevel = 4;
    // The x alone picks the button, 100 for effects and 280 for sounds, since both lie on the row
    // at y 743. One tick after each move redraws the screen, giving setup_lit_effects.png and
    // setup_lit_sounds.png.
    for (auto [x, name] : {std::pair{100, "effects"}, std::pair{280, "sounds"}}) {
        s.mousex = x, s.mousey = 743;
        frontend::setupscreentick(f);
        g.dump(out + "setup_lit_" + name + ".png");
    }
    // A full text panel with descenders on its last line, a rank title and
    // the statistics page's rank line.
    for (int k = 1; k <= 19; ++k) s.infolines[k] = "Line " + std::to_string(k) + ": gyp jq Typography";
    // Lines are counted from 1: the loop above fills entries 1 to 19 and leaves entry 0 alone, so
    // the count equals the last index filled. Change both together.
    s.infolinecount = 19;
    s.prestigetotal = 210000; // Commodore
    // The pointer leaves the button row at y 743, otherwise the sounds button would still be lit
    // in the panel frame.
    s.mousex = 600, s.mousey = 100;
    frontend::setupscreentick(f);
    g.dump(out + "setup_panel.png");
    // The file gets the same total as prestigetotal above, and is written before the click so that
    // it is in place when the statistics page opens.
    app::writePrestigeFile("pilot", 210000);
    s.mousex = 800, s.mousey = 713, s.leftclick = 1;          // the statistics button
    for (int i = 0; i < 3; ++i) frontend::setupscreentick(f); // the rank line shows from the third
    g.dump(out + "setup_stats.png");

    // Contact sheet: every picture at its own size, rows left to right.
    const std::string p = hxtest::builtProgramFolder();
    // Entries are paths relative to the program folder, joined to p without a separator. An entry
    // "/" is no file but a row break for the loop below.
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
    // The height is fixed while the loop moves y further down with each row, so a longer list of
    // pictures may need a taller sheet.
    plat::Surface sheet(1700, 1400);
    sheet.fill(plat::Rgb565(48, 0, 48)); // keyed pixels show as the sheet's own colour
    // x and y are the top left corner of the next picture, and rowH is the height of the tallest
    // picture so far in the current row.
    int x = 4, y = 4, rowH = 0;
    for (const auto& file : files) {
        if (file == "/") {
            // The next row starts 6 pixels under the tallest picture of this one. The first row
            // holds bars 170 high, so y goes from 4 to 4 + 170 + 6 = 180. rowH must return to 0,
            // or a tall row would push down the rows after it too.
            x = 4, y += rowH + 6, rowH = 0;
            continue;
        }
        plat::ImageItem item(plat::LoadPicture(p + file));
        // Wraps when the right edge would pass the sheet; an exact fit stays on the row. It comes
        // before the drawing so that the picture lands on the new row and its height counts there.
        // A picture wider than the sheet would still be drawn from x 4.
        if (x + item.width() > sheet.width()) x = 4, y += rowH + 6, rowH = 0;
        item.Draw(sheet, x, y, 0);
        // With widths 112, 800 and 112 the first row is placed at x 4, 122 and 928, which leaves x
        // at 1046.
        x += item.width() + 6;
        rowH = std::max(rowH, item.height());
    }
    plat::SavePng(sheet, out + "contact_sheet.png");
}

// The instrument panel with every element the panel routine draws at its
// fixed offsets, drawn through the game's canvas, to see that each lands on
// its place in the picture.
TEST(GeneratedFrames, DumpPanelWithItsReadouts) {
    const char* dir = std::getenv("HX_DUMP_DIR");
    if (!dir) GTEST_SKIP() << "set HX_DUMP_DIR to write the panel frame";
    const std::string p = hxtest::builtProgramFolder();
    // The size follows from the pieces: 112 + 800 + 112 = 1024 across, and 30 rows of space above
    // a panel 170 high make 200.
    plat::Surface screen(1024, 200);
    plat::ImageItem general(plat::LoadPicture(p + "data/game/interface/general.bmp"));
    plat::ImageItem left(plat::LoadPicture(p + "data/game/interface/leftbar.bmp"));
    plat::ImageItem right(plat::LoadPicture(p + "data/game/interface/rightbar.bmp"));
    // Colour 0 is the key, so drawn keyed these three would leave out their black pixels. They are
    // drawn whole instead, black included.
    general.transparent = left.transparent = right.transparent = false;
    // px equals the width of the left bar, which puts that bar at x 0, the middle piece at 112 and
    // the right bar at 912.
    const int px = 112, py = 30;
    general.Draw(screen, px, py, 0);
    left.Draw(screen, px - left.width(), py, 0);
    right.Draw(screen, px + general.width(), py, 0);
    plat::TextReader layout(p + "data/game/interface/panel.txt");
    int v[8];
    // In panel.txt one line precedes each number and is skipped. The eight numbers form four x, y
    // pairs whose order is fixed, as the code below picks them by index.
    for (int& x : v) {
        layout.skipLine();
        x = layout.readInt();
    }
    plat::Canvas c(&screen);
    // The pairs are offsets from the top left corner of the middle piece, not screen positions,
    // hence px and py are added to each.
    const int cx = px + v[0], cy = py + v[1], hx = px + v[6], hy = py + v[7];
    c.brush.color = 0;
    c.pen.color = 0x808080;
    c.Ellipse(cx - 60, cy - 60, cx + 60, cy + 60);
    c.pen.color = 0xFF0000;
    // The corners are given lower right first; the box is still the 80 by 80 square round cx, cy,
    // inside the circle of radius 60.
    c.Ellipse(cx + 40, cy + 40, cx - 40, cy - 40);
    // Each blip is a block of 2 by 2 pixels. All lie within the inner circle of radius 40: the
    // farthest, at -30, 25, is about 39 from the centre. Only the first entry names the tuple
    // type, the others convert to it.
    for (auto [dx, dy, col] : {std::tuple{0, 0, 0xFFFFFFu}, {20, -10, 0xFF0000u}, {-30, 25, 0x0000FFu}}) {
        c.SetPixel(cx + dx, cy + dy, col), c.SetPixel(cx + dx + 1, cy + dy, col);
        c.SetPixel(cx + dx, cy + dy + 1, col), c.SetPixel(cx + dx + 1, cy + dy + 1, col);
    }
    c.font.name = "default";
    c.font.size = 1;
    c.font.color = 0xFFA000;
    // The readouts are fixed sample texts, not values taken from a game; what the picture shows is
    // whether they fall on their places.
    c.TextOut(px + v[2], py + v[3], "100%");
    c.font.color = 0x00FFFF;
    c.TextOut(px + v[4] + 6, py + v[5], "55%");
    c.font.color = 0xFF8000;
    c.TextOut(hx + 52, hy + 48, "192");
    c.TextOut(hx + 40, hy - 71, "6");
    // Pen and brush get the same colour, so the shapes below have no outline of a different
    // colour.
    c.pen.color = c.brush.color = 0xA800A8;
    c.Rectangle(hx - 20, hy - 4, hx - 5, hy + 5);
    c.Rectangle(hx - 4, hy - 16, hx + 6, hy - 5);
    // The box is 50 by 50 with its centre at hx + 8, hy - 5. From there one end point lies
    // straight to the right and the other straight up, so the two edges of the slice stand at a
    // right angle.
    c.Pie(hx - 17, hy - 30, hx + 33, hy + 20, hx + 33, hy - 5, hx + 8, hy - 80);
    plat::ImageItem bar(plat::LoadPicture(p + "resources/panel/wbar.bmp"));
    plat::ImageItem sbar(plat::LoadPicture(p + "resources/panel/sbar.bmp"));
    plat::ImageItem bbar(plat::LoadPicture(p + "resources/panel/bbar.bmp"));
    // Bars stack upwards from the bottom in steps of 7: the first is at py + 123 and the tenth at
    // py + 60. A bar is 5 high, which leaves 2 pixels between neighbours. The three columns differ
    // in count, so that their tops end at different heights.
    for (int i = 1; i <= 10; ++i) bar.Draw(screen, px + 463, py + 130 - 7 * i, 0);
    for (int i = 1; i <= 6; ++i) sbar.Draw(screen, px + 495, py + 130 - 7 * i, 0);
    for (int i = 1; i <= 4; ++i) bbar.Draw(screen, px + 559, py + 130 - 7 * i, 0);
    c.brush.color = 0;
    c.font.name = "haettenschweiler";
    c.font.color = 0x0000FF;
    c.font.size = 18;
    c.TextOut(px + 470, py + 30, "WARP CORE");
    c.TextOut(px + 472, py + 60, " DAMAGED");
    c.font.size = 20;
    c.TextOut(px + 43, py + 70, "SENSORS");
    c.TextOut(px + 40, py + 100, "DAMAGED");
    plat::ImageItem wire(plat::LoadPicture(p + "data/game/ostari/aurelianw.bmp"));
    wire.Draw(screen, px + 165, py + 32, 0);
    plat::SavePng(screen, std::string(dir) + "/panel.png");

    // Target brackets in the three sizes, placed by the bracket table, round
    // circles of the target's radius, for an enemy and a friendly target.
    plat::Surface view(700, 340);
    plat::Canvas vc(&view);
    // This order is shared with the first four entries of each row in off and of bx and by: index
    // 0 is right top in all of them. Reordering one means reordering the others.
    const char* corners[4] = {"rt", "lt", "lb", "rb"};
    const char* sfx[3] = {"", "2", "3"};
    // The index z selects the radius, the file suffix and the row of off together, so the largest
    // circle gets the pictures without a suffix.
    const int radius[3] = {70, 45, 20};
    // Offsets (from X+ / X- and Y- / Y+) of the eight pictures, per size.
    const int off[3][8][2] = {
        {{-20, -5}, {-12, -5}, {-12, -5}, {-20, -5}, {0, -15}, {0, 10}, {-12, -15}, {-12, 10}},
        {{-10, -2}, {-6, -2}, {-6, -2}, {-10, -2}, {0, -7}, {0, 5}, {-6, -7}, {-6, 5}},
        {{-5, -1}, {-3, -1}, {-3, -1}, {-5, -1}, {0, -3}, {0, 2}, {-3, -3}, {-3, 2}}};
    for (int set = 0; set < 2; ++set)
        for (int z = 0; z < 3; ++z) {
            // Columns are centred at x 90, 310 and 530 and rows at y 90 and 255. The largest
            // circle in the lower row reaches 255 + 70 = 325, inside the height of 340.
            const int x = 90 + z * 220, y = 90 + set * 165, r = radius[z];
            vc.pen.color = 0x606060;
            vc.brush.color = 0x302020;
            // The circle is filled, so it goes first; drawn later it would cover the parts of the
            // brackets that reach inside it.
            vc.Ellipse(x - r, y - r, x + r, y + r);
            const int xp = x + r, xm = x - r, yp = y + r, ym = y - r;
            // Picture k is anchored at bx[k], by[k] on the box round the circle and then shifted
            // by off. For the first circle, k = 0 starts from 160, 20 and the shift of -20, -5
            // puts etargetrt.bmp at 140, 15.
            const int bx[8] = {xp, xm, xm, xp, xp, xp, xm, xm}, by[8] = {ym, ym, yp, yp, yp, ym, yp, ym};
            for (int k = 0; k < 8; ++k) {
                // The first four pictures are corners that differ between the two sets, such as
                // betargetlb2 for set 1, k 2, z 1. The last four are one targetrectangle picture
                // per size, the same for both sets.
                const std::string file = k < 4
                                             ? std::string(set ? "betarget" : "etarget") + corners[k] + sfx[z]
                                             : std::string("targetrectangle") + sfx[z];
                plat::ImageItem item(plat::LoadPicture(p + "resources/panel/" + file + ".bmp"));
                // Corners are drawn keyed and the small rectangles opaque, which agrees with the
                // marks these files carry in panel.lst.
                item.transparent = k < 4;
                item.Draw(view, bx[k] + off[z][k][0], by[k] + off[z][k][1], 0);
            }
        }
    plat::SavePng(view, std::string(dir) + "/brackets.png");
}

// A battle from the generated data: the loading picture, the quote screen and
// a running frame with the instrument panel.
TEST(GeneratedFrames, DumpBattleFrames) {
    const char* dir = std::getenv("HX_DUMP_DIR");
    if (!dir) GTEST_SKIP() << "set HX_DUMP_DIR to write the battle frames";
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "no generated data";
    const std::string out = std::string(dir) + "/";
    hxtest::TestGame g;
    TForm1& f = g.f();
    f.FormCreate();
    g.loginPlayer("pilot", 30000, 3, 3);
    hxtest::handOverFleets(f, {15, 16}, {45, 41}, {1, 2});
    int presents = 0;
    // The loading picture is presented while startbattle is still running, so it cannot be dumped
    // after the call and is caught here. Only the first present is saved; the counter makes later
    // ones pass unsaved.
    g.backend().onPresent = [&](const plat::Surface& frame) {
        if (presents++ == 0) plat::SavePng(frame, out + "loading.png");
    };
    frontend::startbattle(f);
    // The callback holds references to local variables and has done its work once startbattle
    // returns, so it is detached before the game runs on.
    g.backend().onPresent = nullptr;
    g.ticks(2);
    g.dump(out + "quote.png");
    // Return leaves the quote screen, so the quote has to be dumped before it. The 40 ticks after
    // it let the battle run before its frame is taken.
    g.press(plat::PhysKey::Return);
    g.ticks(40);
    g.dump(out + "battle.png");

    // The warp core warnings over the power bars, in both display modes.
    auto& p = *f.battle.lode[1];
    // p refers to the object inside the running battle, so what is written to it here and in the
    // loop shows in the next tick's frame.
    p.weaponpower = 8;
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{800, 600}}) {
        battle::fullscreen(f, w, h, 0);
        // Two values in two modes give four files, from warpcore5_1024.png to warpcore0_800.png;
        // the width in the name keeps the modes from overwriting each other. The tick between the
        // assignment and the dump is what brings the new value into the picture.
        for (const int core : {5, 0}) {
            p.warpcore = static_cast<uint8_t>(core);
            g.ticks(1);
            g.dump(out + "warpcore" + std::to_string(core) + "_" + std::to_string(w) + ".png");
        }
    }
    p.warpcore = 10;
}

} // namespace
