// Target brackets and ship numbers.
#include "bridge_fixture.h"

#include "bridge/brackets.h"

#include <gtest/gtest.h>

namespace {

using hxbridge::BridgeFixture;

// Draws the target markers into a test frame and looks for known pictures or tinted pixels at
// places computed from the ship's position and radius. Each bracket case builds a new fixture, so
// nothing drawn for one row can be found by the next. The ship number test keeps one fixture and
// therefore checks the empty frame before it turns the fleet list on.
TEST(TargetBrackets, SizeByRadius) {
    struct Case {
        int radius;
        int rt;       // picture of the right-top corner
        int dx, dy;   // its place from (X+, Y-)
        int tick, tx; // the first side tick and its place from (X+, Y+)
        int ty;
    };
    // The picture set changes above radius 60 and again at 30; 31 and 60 are the two ends of the
    // middle band and share their values.
    const Case cases[] = {{61, 12, -20, -5, 8, 0, -15},
                          {60, 16, -10, -2, 9, 0, -7},
                          {31, 16, -10, -2, 9, 0, -7},
                          {30, 20, -5, -1, 10, 0, -3}};
    for (const Case& c : cases) {
        BridgeFixture fx;
        fx.fillPanelPictures();
        auto& t = fx.addship(2, 700.4, 300.6);
        t.radius = c.radius;
        bridge::zamerovaciukazatel(fx.f());
        // The centre is rounded to (700, 301) before the radius is applied. For radius 61 the
        // corner is at (761 - 20, 240 - 5) = (741, 235) and the tick at (761, 347).
        const int xp = static_cast<int>(700 + c.radius), ym = 301 - c.radius, yp = 301 + c.radius;
        EXPECT_TRUE(fx.pictureAt(c.rt, xp + c.dx, ym + c.dy)) << c.radius;
        EXPECT_TRUE(fx.pictureAt(c.tick, xp + c.tx, yp + c.ty)) << c.radius;
    }
}

TEST(TargetBrackets, WhichTargetsAreFramed) {
    struct Case {
        int side, visibility, revealed;
        const char* shipclass;
        double hull;
        int corner; // -1: no brackets
    };
    // Enemies follow the limit of 51, with revealing as the exception that does not help a
    // Falchion. A ship of side 1 is framed even at visibility 0, with a different corner picture,
    // and a negative hull removes the frame.
    const Case cases[] = {
        {2, 50, 0, "Cutter class FF", 100, -1},      {2, 51, 0, "Cutter class FF", 100, 20},
        {2, 50, 1, "Cutter class FF", 100, 20},      {2, 50, 1, "Falchion class BB-WS", 100, -1},
        {2, 60, 1, "Falchion class BB-WS", 100, 20}, {1, 0, 0, "Cutter class FF", 100, 32},
        {2, 255, 0, "Cutter class FF", -1, -1},
    };
    for (const Case& c : cases) {
        BridgeFixture fx;
        fx.fillPanelPictures();
        auto& t = fx.addship(c.side, 700, 300);
        t.visibility = static_cast<uint8_t>(c.visibility), t.revealed = static_cast<uint8_t>(c.revealed);
        t.shipclass = c.shipclass, t.hull = c.hull;
        bridge::zamerovaciukazatel(fx.f());
        // The offsets fit a ship of radius 20, whose corner is at (715, 279). Rows without
        // brackets look for the enemy corner.
        const bool framed = fx.pictureAt(c.corner < 0 ? 20 : c.corner, 700 + 20 - 5, 300 - 20 - 1);
        EXPECT_EQ(framed, c.corner >= 0) << c.side << " " << c.visibility << " " << c.shipclass;
        if (c.corner < 0) {
            // A missing corner alone would not rule out other marks, so the whole area around the
            // ship must be black.
            EXPECT_FALSE(fx.anyNonBlack(600, 200, 800, 400));
        }
    }
}

TEST(ShipNumbers, ShownWithTheFleetListBesideVisibleShips) {
    BridgeFixture fx;
    auto& b = fx.f().battle;
    b.zoom = 2;
    fx.addship(2, 400, 200);
    fx.addship(2, 700, 500).visibility = 40; // hidden: no number
    b.fleetlist = 0;
    bridge::zamerovaciukazatel(fx.f());
    EXPECT_FALSE(fx.anyTint(420, 220, 450, 240, 0xFFFFFF));
    b.fleetlist = 1;
    bridge::zamerovaciukazatel(fx.f());
    // For the ship at (400, 200) with radius 20 the number starts at (426, 222.5).
    EXPECT_TRUE(fx.anyTint(426, 222, 446, 240, 0xFFFFFF)); // at (x + r + 6, y + r + 2.5) at zoom 2
    EXPECT_FALSE(fx.anyTint(726, 522, 746, 540, 0xFFFFFF));
    EXPECT_FALSE(
        fx.anyTint(fx.ship(1).x + 20, fx.ship(1).y + 20, fx.ship(1).x + 40, fx.ship(1).y + 40, 0xFFFFFF));
}

} // namespace
