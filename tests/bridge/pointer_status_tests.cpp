// Target pointer, alert frame, target status line and fleet list.
#include "bridge_fixture.h"

#include "bridge/pointer_status.h"

#include <gtest/gtest.h>

namespace {

using hxbridge::BridgeFixture;

constexpr plat::Color kBlack = 0, kRed = 0x0000FF, kYellow = 0x00FFFF, kGrey = 0x808080, kGreen = 0x008000,
                      kOrange = 0x4080FF, kHelmBlue = 0xFF8000, kDarkRed = 0x0000A8;

TEST(StatusColours, FigureAndShieldBands) {
    struct Figure {
        int figure;
        plat::Color colour;
    };
    // Orange starts at 70 and yellow at 26; from 25 down, negative figures included, it is red.
    for (const Figure c : {Figure{100, kOrange}, Figure{70, kOrange}, Figure{69, kYellow},
                           Figure{26, kYellow}, Figure{25, kRed}, Figure{-3, kRed}})
        EXPECT_EQ(bridge::figurecolour(c.figure), c.colour) << c.figure;

    struct Arc {
        double strength, unit;
        plat::Color colour;
    };
    // The band follows strength / unit: 0.5 is grey, 10 and 39.9 are red, 40 is yellow and 80 is
    // green. No strength gives black, and so does a unit of 0, which must not be divided by.
    for (const Arc c :
         {Arc{0, 10, kBlack}, Arc{-5, 10, kBlack}, Arc{5, 10, kGrey}, Arc{100, 10, kRed}, Arc{399, 10, kRed},
          Arc{400, 10, kYellow}, Arc{800, 10, kGreen}, Arc{800, 0, kBlack}}) {
        battle::Tlod s;
        s.shield[2] = c.strength, s.shieldunit[2] = c.unit;
        EXPECT_EQ(bridge::shieldarccolour(s, 2), c.colour) << c.strength << "/" << c.unit;
    }
}

TEST(TargetPointer, FadesInBeyondThreeHundredPixels) {
    struct Case {
        double d;
        bool drawn, opaque;
    };
    // At 300 nothing is drawn, at 301 the picture is blended so its colour differs from the pure
    // one, and at 600 it is opaque.
    for (const Case c : {Case{300, false, false}, Case{301, true, false}, Case{600, true, true}}) {
        BridgeFixture fx;
        fx.fillPanelPictures();
        auto& p = fx.ship(1);
        fx.addship(2, p.x + c.d, p.y);
        bridge::targetpointer(fx.f());
        // The player stands at the view centre (512, 300) and the pointer 200 pixels from it
        // towards the target, here at (712, 300). Pictures have a single colour, so it does not
        // matter which of their pixels lands there.
        const uint16_t at = fx.f().Draw.surface().get(static_cast<int>(p.x) + 200, static_cast<int>(p.y));
        EXPECT_EQ(at != 0, c.drawn) << c.d;
        EXPECT_EQ(at == BridgeFixture::panelColour(11), c.opaque) << c.d;
    }
    // The pointer turns with the target's direction from the view centre, not
    // with the player's heading.
    {
        BridgeFixture fx;
        fx.fillPanelPictures();
        auto& p = fx.ship(1);
        // If the heading turned the pointer, it would leave the point read below.
        p.uhel = 100;
        fx.addship(2, p.x + 600, p.y);
        bridge::targetpointer(fx.f());
        EXPECT_EQ(fx.f().Draw.surface().get(static_cast<int>(p.x) + 200, static_cast<int>(p.y)),
                  BridgeFixture::panelColour(11));
    }
    // A friendly target gets the second pointer even with damaged sensors.
    BridgeFixture fx;
    fx.fillPanelPictures();
    auto& p = fx.ship(1);
    p.sensors = 2;
    // Set before ship 2 exists; addship leaves a target that is not 0 alone.
    fx.ship(1).target = 2;
    fx.addship(1, p.x, p.y + 600); // straight below: points down
    bridge::targetpointer(fx.f());
    EXPECT_EQ(fx.f().Draw.surface().get(static_cast<int>(p.x), static_cast<int>(p.y) + 200),
              BridgeFixture::panelColour(36));
}

TEST(AlertFrame, RedWhileEnemiesRemainGreenAfter) {
    BridgeFixture fx;
    fx.addship(2, 900, 300);
    const int y = fx.f().battle.panely;
    bridge::alertframe(fx.f());
    EXPECT_EQ(fx.pixel(2, 200), plat::FromRgb565(plat::ToRgb565(kDarkRed)));
    EXPECT_TRUE(fx.anyTint(500, y - 13, 560, y, kRed)); // " RED ALERT "
    fx.f().battle.enemiesdestroyed = 1;
    bridge::alertframe(fx.f());
    // Column 1021 mirrors column 2 on a screen 1024 wide, so the two checks together cover both
    // sides of the frame.
    EXPECT_EQ(fx.pixel(1021, 200), plat::FromRgb565(plat::ToRgb565(0x00A800)));
    // Removes the frames drawn above, which would otherwise still be found.
    fx.clear();
    fx.f().battle.hudmode = 2; // only in panel mode 1
    bridge::alertframe(fx.f());
    EXPECT_FALSE(fx.anyNonBlack(0, 10, 5, 200));
}

TEST(StatusLine, SubsystemOnlyOnTheWideScreenAndTheFacingArcInverted) {
    for (int width : {800, 1024}) {
        BridgeFixture fx;
        // Only the battle's width changes; the surface stays 1024 wide. The text missing at 800 is
        // thus left out, not cut off at the edge.
        fx.f().battle.screenwidth = width;
        auto& p = fx.ship(1);
        p.subsystemname = "Engines";
        auto& t = fx.addship(2, p.x - 500, p.y); // the player lies dead ahead of T
        t.uhel = 0;
        bridge::targetstatusline(fx.f());
        EXPECT_EQ(fx.anyTint(770, 0, 1000, 14, kHelmBlue), width != 800) << width;
        // "F" is drawn green on black, then black on green.
        EXPECT_TRUE(fx.anyPixel(430, 0, 445, 14, kGreen)) << width;
        // The plain "S" has no pixel of the exact green, while the filled box behind an inverted
        // letter does.
        EXPECT_FALSE(fx.anyPixel(450, 0, 465, 14, kGreen)) << width;
    }
}

TEST(FleetList, RowsOfLivingShipsAndDistressBlink) {
    BridgeFixture fx;
    auto& b = fx.f().battle;
    b.fleetlist = 1;
    // A destroyed ship takes no row, so ship 3 moves up into the second one. Ship 3 is on the
    // other side and is listed all the same.
    fx.addship(1, 100, 100).hull = -1; // ship 2 destroyed
    fx.addship(2, 900, 300);
    auto& p = fx.ship(1);
    bridge::fleetlistrows(fx.f());
    EXPECT_TRUE(fx.anyTint(10, 40, 60, 54, kOrange));  // PLAYER
    EXPECT_TRUE(fx.anyTint(10, 60, 60, 74, kOrange));  // SHIP 3
    EXPECT_FALSE(fx.anyTint(10, 80, 60, 94, kOrange)); // no third row
    EXPECT_EQ(p.distresstimer, 0);

    // With a unit of 10 this is a hull of 50 out of 1000. The first drawing at this level starts
    // the timer at 400, and the next one counts it down to 399.
    p.hull = 0.05 * p.hullunit * 100; // 5 %
    bridge::fleetlistrows(fx.f());
    EXPECT_EQ(p.distresstimer, 400);
    bridge::fleetlistrows(fx.f());
    EXPECT_EQ(p.distresstimer, 399);
    b.fleetlist = 0; // the countdown pauses while the list is hidden
    bridge::fleetlistrows(fx.f());
    EXPECT_EQ(p.distresstimer, 399);
}

} // namespace
