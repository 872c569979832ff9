// Computer ships: dropping out of a spent warp jump, the capture hold, and
// how far off a computer ship's warp-in sound is heard.
#include "ai_fixture.h"

#include "battle/ai_states.h"

#include <gtest/gtest.h>

using hxbattle::AiBattle;
using namespace battle::aistates;

namespace {

using ComputerShipRules = hxbattle::OneComputerShip;

} // namespace

// The limit applies to speed times zoom and is strict: at zoom 4, a speed of 4.9 gives 19.6 and
// ends the jump, while 5 gives exactly 20 and keeps it.
TEST_F(ComputerShipRules, AWarpJumpSlowedBelowTwentyPixelsEnds) {
    struct Case {
        uint8_t zoom;
        double speed;
        bool dropsout;
    } cases[] = {
        {1, 19.9, true}, {1, 20, false}, {2, 9.9, true}, {2, 10, false}, {4, 4.9, true}, {4, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << int(c.zoom) << " speed " << c.speed);
        a.b().zoom = c.zoom;
        s().aistate = halt;
        s().aitimer = 5000;
        // All three flags are raised again for each row, since a row that drops out leaves them at
        // 0.
        s().atwarp = 1;
        s().followatwarp = 1;
        s().holdcourse = 1;
        s().speed = c.speed;
        a.ai(2);
        EXPECT_EQ(s().atwarp, c.dropsout ? 0 : 1);
        EXPECT_EQ(s().followatwarp, c.dropsout ? 0 : 1);
        EXPECT_EQ(s().holdcourse, c.dropsout ? 0 : 1);
    }
}

// The limit itself still holds the ship: 10 stays captured, 10.5 is released.
TEST_F(ComputerShipRules, ACapturedShipStaysHeldUntilItsHullIsAboveTenPercent) {
    struct Case {
        double hull;
        uint8_t capturedafter;
    } cases[] = {{50, 0}, {10.5, 0}, {10, 1}, {6, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hull " << c.hull);
        a.hullpercent(2, c.hull);
        s().captured = 1;
        // A moving start, so that the zero expected of a held ship must come from the call.
        s().speed = 5;
        a.ai(2);
        EXPECT_EQ(s().captured, c.capturedafter);
        // A held wreck does not even drift.
        if (c.capturedafter == 1) {
            EXPECT_EQ(s().speed, 0);
        }
    }
}

// Distance is dx times zoom, and beyond a limit it is replaced by 8000 rather than clamped: 3500
// at zoom 2 is 7000 yet reads 8000, while 6000 passes unchanged.
TEST_F(ComputerShipRules, AComputerWarpInIsHeardFromShipOneCappedAtEightThousand) {
    struct Case {
        uint8_t zoom;
        double dx;
        double hull;
        uint8_t soundon;
        int heard; // the distance term, or -1 when nothing is played
    } cases[] = {
        {1, 5000, 50, 1, 5000}, {1, 6000, 50, 1, 6000}, {1, 7000, 50, 1, 8000}, {2, 2500, 50, 1, 5000},
        {2, 3500, 50, 1, 8000}, {1, 5000, 10, 1, -1},   {1, 5000, 50, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << int(c.zoom) << " at " << c.dx << " hull " << c.hull);
        a.b().zoom = c.zoom;
        a.b().soundon = c.soundon;
        // Clears the previous row's distance; a silent row must leave this -1 in place.
        a.b().sounddistance = -1;
        a.place(2, c.dx, 0);
        a.hullpercent(2, c.hull);
        s().aistate = flee;
        s().aitimer = 5000;
        s().holdcourse = 1;
        s().atwarp = 0;
        s().warpcountdown = 61;
        battle::runstates6to10(a.f(), s(), 2, 0);
        // The countdown moves on in the silent rows too.
        EXPECT_EQ(s().warpcountdown, 60);
        EXPECT_EQ(a.b().sounddistance, c.heard);
    }
}

// The rows fit a blow of 270 per unit of stock against a shield of 1000 and a hull of 2000: stock
// 5 gives 1350, of which the shield takes 1000, the armour 300 and the hull 50.
TEST_F(ComputerShipRules, ARamPassesArmourBelowZeroOnToTheHullEvenWithoutASpill) {
    struct Case {
        int stock;
        double armourbefore, shield, armour, hull;
    } cases[] = {
        {0, -200, 1000, 0, 1800}, // no blow, yet the overdrawn armour reaches the hull
        {2, -200, 460, 0, 1800},
        {5, 300, 0, 0, 1950},
    };
    auto& p = a.ship(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stock " << c.stock << " armour " << c.armourbefore);
        ramShipOne(c.stock, c.armourbefore); // the fore arc takes the blow
        EXPECT_EQ(p.shield[1], c.shield);
        EXPECT_EQ(p.armour, c.armour);
        EXPECT_EQ(p.hull, c.hull);
        // The ramming ship is lost even with stock 0, when the shield is untouched.
        EXPECT_EQ(s().hull, 0);
    }
}
