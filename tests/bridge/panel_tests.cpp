// The instrument panel: figures, radar, power bars and helm key flashes.
#include "bridge_fixture.h"

#include "bridge/panel.h"

#include <gtest/gtest.h>

namespace {

using hxbridge::BridgeFixture;

// Colours keep red in the low byte and blue in the high one, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr plat::Color kLightBlue = 0xFFA000, kYellow = 0x00FFFF, kRed = 0x0000FF, kBlue = 0xFF0000,
                      kGrey = 0x808080, kMagenta = 0xA800A8;

// The back buffer holds 16-bit 565 pixels, so a colour read back has lost its low bits. Expected
// colours take the same round trip before an exact comparison.
plat::Color shown(plat::Color c) {
    return plat::FromRgb565(plat::ToRgb565(c));
}

// Leftmost column with a pixel of the colour in the box, or -1.
int leftmost(BridgeFixture& fx, int x1, int y1, int x2, int y2, plat::Color c) {
    // Tests one-pixel columns from the left. anyTint also accepts the blended edges of antialiased
    // text, so the first hit is the edge of the figure.
    for (int x = x1; x < x2; ++x)
        if (fx.anyTint(x, y1, x + 1, y2, c)) return x;
    return -1;
}

TEST(Panel, ArmourFigureColourAndPlace) {
    struct Case {
        double armour;
        plat::Color colour;
    };
    int left100 = -1, left99 = -1;
    // The cases stand on both sides of each colour border: 70 is still light blue and 69 yellow,
    // 26 still yellow and 25 red. A negative figure stays red.
    for (const Case c : {Case{100, kLightBlue}, Case{99, kLightBlue}, Case{70, kLightBlue}, Case{69, kYellow},
                         Case{26, kYellow}, Case{25, kRed}, Case{-5, kRed}}) {
        BridgeFixture fx;
        auto& p = fx.ship(1);
        // Armour is stored in units of one percent; with the fixture's unit of 10, 69 % becomes
        // 690.
        p.armour = c.armour * p.armourunit;
        bridge::panelpictures(fx.f());
        const int x = fx.f().battle.panelx + 20, y = fx.f().battle.panely + 10;
        const int left = leftmost(fx, x, y, x + 60, y + 16, c.colour);
        // A figure drawn in another colour gives -1 here, so this checks the colour as well as the
        // place.
        EXPECT_GE(left, x) << c.armour;
        if (c.armour == 100) left100 = left;
        if (c.armour == 99) left99 = left;
    }
    // The first inked column also depends on the digit, 1 against 9, so the bound allows two
    // pixels less than the full shift.
    EXPECT_GE(left99 - left100, 4); // two-digit figures sit 6 pixels to the right
}

struct Radar : BridgeFixture {
    // Starts without a target. addship gives ship 1 a target again whenever it has none, so a test
    // that adds ships must clear it afterwards.
    Radar() { ship(1).target = 0; }
    int cx() { return f().battle.panelx + f().battle.radarx; }
    int cy() { return f().battle.panely + f().battle.radary; }
};

TEST(Panel, RadarPlacesShipsByTruncatingDivision) {
    Radar fx;
    auto& p = fx.ship(1);
    // At scale 64, -100 / 64 is -1.56: truncation gives -1 where rounding down would give -2.
    fx.addship(1, p.x - 100, p.y);       // dx = -1, not -2
    fx.addship(1, p.x + 3800, p.y + 64); // 59.4 radar pixels: shown at (59, 1)
    fx.addship(1, p.x, p.y + 3840);      // exactly 60: not shown
    auto& hidden = fx.addship(2, p.x, p.y - 640);
    hidden.visibility = 50; // a hidden enemy is not shown
    // The first addship above made ship 2 the target; without this reset the radar would be drawn
    // with a target selected.
    fx.ship(1).target = 0;
    bridge::radar(fx.f());
    const plat::Color blue = shown(kBlue);
    EXPECT_EQ(fx.pixel(fx.cx() - 1, fx.cy()), blue);
    EXPECT_NE(fx.pixel(fx.cx() - 2, fx.cy()), blue);
    EXPECT_EQ(fx.pixel(fx.cx() + 59, fx.cy() + 1), blue);
    EXPECT_FALSE(fx.anyPixel(fx.cx() - 2, fx.cy() + 58, fx.cx() + 3, fx.cy() + 63, blue));
    // The hidden ship would stand 640 / 64 = 10 pixels above the centre, inside this box, and no
    // colour at all may appear there.
    EXPECT_FALSE(fx.anyNonBlack(fx.cx() - 2, fx.cy() - 12, fx.cx() + 3, fx.cy() - 7));
    EXPECT_EQ(fx.pixel(fx.cx() + 1, fx.cy() + 1), shown(0xFFFFFF)); // own ship
}

TEST(Panel, TachyonSweepAndTheHullZeroRing) {
    Radar fx;
    auto& p = fx.ship(1);
    auto& t = fx.addship(2, p.x + 500, p.y);
    p.target = 2;
    t.detectiondelay = 2, t.visibility = 0;
    // Each radar call moves the sweep one step: 57 becomes 58, and the next call wraps it to 0.
    p.radarsweep = 57;
    bridge::radar(fx.f());
    EXPECT_EQ(p.radarsweep, 58);
    bridge::radar(fx.f());
    EXPECT_EQ(p.radarsweep, 0); // restarts after 58
    t.revealed = 1;
    bridge::radar(fx.f());
    // A sweep still running would have gone from 0 to 1.
    EXPECT_EQ(p.radarsweep, 0); // found: the sweep stops where it was

    // The grey ring belongs to a hull of exactly zero; at -1 it is gone. Each pass has its own
    // fixture, so no ring is left over from the one before.
    for (double hull : {0.0, -1.0}) {
        Radar g;
        g.ship(1).hull = hull;
        bridge::radar(g.f());
        EXPECT_EQ(g.anyPixel(g.cx() - 60, g.cy() - 3, g.cx() - 58, g.cy() + 3, kGrey), hull == 0) << hull;
    }
}

TEST(Panel, EnergyBarOneSegmentPerTenPercent) {
    struct Case {
        double percent;
        int segments;
    };
    // The count is percent / 10 rounded with ties to even: 4.5 gives 4 segments but 5.5 gives 6.
    for (const Case c : {Case{45, 4}, Case{55, 6}, Case{44.6, 4}, Case{100, 10}, Case{4, 0}}) {
        BridgeFixture fx;
        fx.fillPanelPictures();
        auto& p = fx.ship(1);
        p.energyunit = 10;
        p.energy = static_cast<int32_t>(c.percent * 10);
        // The cast above can drop a fraction, so the unit is derived from the stored energy.
        // Otherwise 45 and 55 might miss the tie they are meant to test.
        p.energyunit = p.energy / c.percent; // the exact percentage
        p.auxpower = 0;
        bridge::powerbars(fx.f());
        const int x = fx.f().battle.panelx + 559, y = fx.f().battle.panely + 130;
        // Segments stack upwards 7 pixels apart. The eleventh place lies beyond a full bar and
        // must stay empty.
        for (int i = 1; i <= 11; ++i)
            EXPECT_EQ(fx.pictureAt(6, x, y - 7 * i), i <= c.segments) << c.percent << " segment " << i;
    }
}

TEST(Panel, HelmFlashesShowOnceAndWaitOutPanelModeThree) {
    BridgeFixture fx;
    auto& flash = fx.f().bridge.buttonflash;
    const int hx = fx.f().battle.panelx + 300, hy = fx.f().battle.panely + 90;
    flash[1] = 1;
    fx.f().battle.hudmode = 3;
    bridge::vykreslipanel(fx.f(), fx.ship(1));
    // Mode 3 neither draws the flash nor uses up its flag, so the flash is still due when the
    // panel returns.
    EXPECT_EQ(flash[1], 1);
    EXPECT_FALSE(fx.anyPixel(hx - 20, hy - 4, hx - 5, hy + 5, kMagenta));
    fx.f().battle.hudmode = 1;
    bridge::vykreslipanel(fx.f(), fx.ship(1));
    EXPECT_EQ(flash[1], 0);
    EXPECT_EQ(fx.pixel(hx - 12, hy), shown(kMagenta));
}

TEST(Panel, DestroyedPlayerDrawsNoPanelButKeepsTheRates) {
    BridgeFixture fx;
    fx.fillPanelPictures();
    auto& p = fx.ship(1);
    p.hull = -5;
    // Weapon level 10 gives a rate of 500, so 1234 survives only if the rates are not
    // recalculated.
    p.pulsechargediv = 1234, p.weaponpower = 10;
    bridge::panelpictures(fx.f());
    bridge::vykreslipanel(fx.f(), p);
    EXPECT_FALSE(fx.pictureAt(38, fx.f().battle.panelx, fx.f().battle.panely));
    EXPECT_EQ(p.pulsechargediv, 1234);
    p.hull = 500;
    bridge::panelpictures(fx.f());
    bridge::vykreslipanel(fx.f(), p);
    EXPECT_TRUE(fx.pictureAt(38, fx.f().battle.panelx, fx.f().battle.panely));
    // The fixture's pictures are 6 pixels wide, so a bar drawn at -6 ends right where the panel
    // begins.
    EXPECT_TRUE(fx.pictureAt(39, fx.f().battle.panelx - 6, fx.f().battle.panely)); // left bar beside it
    EXPECT_EQ(p.pulsechargediv, 500);
}

// At a breached core the second warning line reads " BREACH" alone: nothing of
// the wider " DAMAGED" it replaces may stand beside it, in either panel mode
// that shows it.
TEST(Panel, WarpCoreBreachLeavesNothingOfTheDamagedLine) {
    for (int hudmode : {1, 2}) {
        BridgeFixture fx;
        auto& f = fx.f();
        f.battle.hudmode = hudmode;
        fx.ship(1).warpcore = 0;
        bridge::vykreslipanel(f, fx.ship(1));

        // The text is measured in the warning's font on the canvas the panel itself uses, so the
        // font has to be put back afterwards.
        auto& c = f.Draw.canvas();
        c.font.name = "haettenschweiler";
        c.font.size = 18;
        c.font.height = 0;
        const int x = f.battle.panelx, y = f.battle.panely + 60, h = c.TextHeight("BREACH");
        // The two texts start at different columns, 475 and 472, so their right ends are compared,
        // not their widths.
        const int breachend = x + 475 + c.TextWidth(" BREACH");
        const int damagedend = x + 472 + c.TextWidth(" DAMAGED");
        bridge::resetpanelfont(f);
        // Without this margin the strip searched below could be empty, and the check for leftovers
        // would pass without looking at anything.
        ASSERT_GT(damagedend, breachend + 2) << "the damaged line is the wider one";
        EXPECT_TRUE(fx.anyTint(x + 475, y, breachend, y + h, kRed)) << hudmode;
        EXPECT_FALSE(fx.anyTint(breachend, y, damagedend + 4, y + h, kRed)) << "panel mode " << hudmode;
        EXPECT_TRUE(fx.anyTint(x + 470, y - 30, x + 560, y - 30 + h, kRed)) << "WARP CORE, mode " << hudmode;
    }
}

} // namespace
