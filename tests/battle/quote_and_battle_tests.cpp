// The quote screen, a seeded whole battle as a regression of its state, and
// frame dumps of a running battle (written when HX_FRAME_DIR is set).
#include "battle_fixture.h"

#include "battle/battle_tick.h"
#include "battle/quote_screen.h"
#include "platform/font.h"
#include "platform/image_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using hxbattle::BattleFixture;
using hxbattle::ShipFile;
using plat::PhysKey;

TEST(QuoteScreen, LayoutClosesUpUnderShortRows) {
    struct Case {
        const char *line2, *line4;
        int line3, line4y, prompt;
    };
    for (const Case c : {Case{"", "", 90, 110, 130}, Case{"x", "x", 110, 130, 170},
                         Case{"", "x", 90, 110, 150}, Case{"x", "", 110, 130, 150}}) {
        const auto at = battle::quotelayout(c.line2, c.line4);
        EXPECT_EQ(at.line3y, c.line3);
        EXPECT_EQ(at.line4y, c.line4y);
        EXPECT_EQ(at.prompty, c.prompt);
    }
}

TEST(QuoteScreen, EveryRowHasAQuoteAndAnAttributionThatFitTheScreen) {
    plat::Font font;
    font.name = "haettenschweiler", font.size = 15, font.style = plat::fsItalic;
    for (int r = 1; r <= 32; ++r) {
        // Entries 0 and 2 must hold text; 1 and 3 may be empty, which is what lets the layout
        // close up.
        const auto& row = battle::quoterow(r);
        EXPECT_NE(std::string(row[0]), "") << r;
        EXPECT_NE(std::string(row[2]), "") << r;
        // The limit is the narrow 800-pixel screen less the left edge at 60, where the text starts
        // after F1.
        for (const char* line : row)
            EXPECT_LT(plat::FontCache::instance().textWidth(font, line), 800 - 60) << r << ": " << line;
    }
}

TEST(QuoteScreen, DrawsTheFormationTheQuoteAndThePrompt) {
    if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated pictures";
    BattleFixture fx;
    fx.shipType(0), fx.shipType(1);
    fx.start({0}, {1, 1});
    auto& f = fx.f();
    f.battle.quoteindex = 2; // one line of quote, one of attribution
    fx.ship(3).hull = 0;     // a wreck is not drawn
    fx.tick();
    auto& b = f.battle;
    EXPECT_EQ(b.quotelines[1], battle::quoterow(2)[0]);
    const auto& frame = fx.backend().lastFrame();
    // Counts exact matches in a half-open box. The colour is converted first because the frame
    // holds 16-bit pixels.
    auto litrow = [&](int y0, int y1, int x0, int x1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += frame.get(x, y) == plat::ToRgb565(0xFFA000);
        return n;
    };
    EXPECT_GT(litrow(70, 90, 180, 600), 50);   // the quote
    EXPECT_GT(litrow(130, 150, 180, 400), 50); // the prompt closes up to 130
    // A prompt placed for a longer quote would land at 150 or 170, inside this band.
    EXPECT_EQ(litrow(150, 190, 0, 1024), 0);
    // The living enemy is drawn in its hull colour; the wreck beside it is not.
    auto hullpixels = [&](const battle::Tlod& s) { return hxbattle::hullPixels(frame, s, 5); };
    EXPECT_EQ(hullpixels(*b.lode[2]), 100);
    EXPECT_EQ(hullpixels(*b.lode[3]), 0);
    // F1 goes into the same tick, so the left edge must move to 60 even though no new row is
    // loaded.
    b.quoteindex = 40; // outside the table: the lines stay
    fx.tick({PhysKey::F1});
    EXPECT_EQ(b.quotelines[1], battle::quoterow(2)[0]);
    EXPECT_EQ(b.quotex, 60);
}

namespace {

// A seeded battle of three against three with the player moving and a script
// of keys; returns the state after n ticks as text.
std::string scriptedbattle(int n, const char* dumpdir = nullptr) {
    // Each call builds its own fixture from the same seed, so the texts of two runs can be
    // compared.
    BattleFixture fx(1234);
    // The sizes reach the expected text: its radii equal half the first size plus 10, as 64 / 2 +
    // 10 = 42, 80 / 2 + 10 = 50 and 120 / 2 + 10 = 70.
    fx.shipType(0, ShipFile{}, 64, 40, 0x3080C0);
    fx.shipType(1, ShipFile{}.race(2), 80, 48, 0x2030B0);
    fx.shipType(2, ShipFile{}.shipclass("SB"), 120, 120, 0x808080);
    auto& f = fx.f();
    f.front.effectslevel = 1;
    f.front.soundlevel = 2;
    fx.start({0, 0, 0}, {1, 1, 2}, {1, 2, 3});
    auto dump = [&](const char* name) {
        if (dumpdir) fx.backend().dumpPng(std::string(dumpdir) + "/" + name + ".png");
    };
    auto& p = fx.ship(1);
    fx.tick();
    dump("quote_screen");
    fx.tick({PhysKey::Return});
    p.speed = 5;
    // Heading and direction of motion are set together so the ship flies straight ahead; 240 of
    // 256 steps is 22.5 degrees short of a full turn.
    p.uhel = p.smer = 240;
    // Every branch runs exactly one tick, so t is also the tick count; a branch with none or two
    // would shift all later events.
    for (int t = 1; t <= n; ++t) {
        switch (t) {
        case 40:
            fx.tick({PhysKey::F6});
            break;
        case 60:
            fx.tick({PhysKey::T});
            break;
        case 90:
            fx.tick({PhysKey::N});
            break;
        case 120:
            fx.tick({PhysKey::Ctrl});
            break;
        case 150:
            fx.tick({PhysKey::F5});
            break;
        case 170:
            // Set before the tick, so the frame dumped at 170 is already drawn at this speed.
            p.speed = 20;
            fx.tick();
            break;
        // The pause lasts until the second Escape at 190, so the dump at 185 falls inside it.
        // Paused ticks still count toward n.
        case 180:
            p.speed = 5;
            fx.tick({PhysKey::Escape});
            break;
        case 190:
            fx.tick({PhysKey::Escape});
            break;
        case 200:
            // The second enemy becomes a wreck but stays in the ship array, so it still gets its
            // line in the result.
            fx.ship(5).hull = 0;
            fx.tick();
            break;
        default:
            fx.tick();
        }
        if (t == 30) dump("running");
        if (t == 45) dump("zoom2");
        if (t == 170) dump("streaks");
        if (t == 185) dump("paused");
    }
    char buf[4096];
    std::string out;
    auto& b = f.battle;
    for (int i = 1; i <= b.pocetlodi; ++i) {
        // Subtracting the view centre keeps the text free of absolute positions; the player's ship
        // comes out at 0,0.
        const auto& s = *b.lode[i];
        std::snprintf(buf, sizeof buf, "%d:%s %.3f,%.3f t%d u%d r%d\n", i, s.name.c_str(), s.x - b.viewcx,
                      s.y - b.viewcy, s.target, s.uhel, s.radius);
        out += buf;
    }
    // The star pair takes x from one star array and y from the other, so a change in either one
    // shows.
    std::snprintf(buf, sizeof buf, "zoom %d hud %d paused %d strength %d/%d star %.3f,%.3f map %d %.3f\n",
                  b.zoom, b.hudmode, b.paused, b.sidestrength[1], b.sidestrength[2], b.hvezdyx[1],
                  b.hvezdyy2[5], b.mapobjectcount, b.mapobjectx[b.mapobjectorder[1]] - b.viewcx);
    out += buf;
    return out;
}

} // namespace

TEST(WholeBattle, SeededRunIsRepeatableAndKeepsItsState) {
    if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated pictures";
    // Only this run may write frames; without the variable the pointer is null and dump does
    // nothing.
    const std::string a = scriptedbattle(300, std::getenv("HX_FRAME_DIR"));
    EXPECT_EQ(a, scriptedbattle(300));
    // Positions relative to the view centre after 300 ticks of the script.
    const char* golden = "1:Name8 0.000,0.000 t6 u240 r42\n"
                         "2:Name9 -1431.193,577.469 t6 u104 r42\n"
                         "3:Name10 -868.599,612.518 t6 u116 r42\n"
                         "4:Name1 -327.364,7.016 t1 u128 r50\n"
                         "5:Name2 -933.223,-286.148 t2 u204 r50\n"
                         "6:Name3 -1942.864,859.718 t1 u236 r70\n"
                         "zoom 1 hud 2 paused 0 strength 9000/6000 star 1010.162,364.320 map 2 780.227\n";
    // On a mismatch the whole actual text is printed, to be compared line by line with the
    // expected one.
    EXPECT_EQ(a, golden) << a;
}
