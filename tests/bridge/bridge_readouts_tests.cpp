// The bridge display's less travelled rules: which shield letter of the target
// is shown inverted, the distress blink of the fleet list, map objects on the
// radar and the two conditional posting forms of the message log.
#include "bridge_fixture.h"

#include "app/message_log.h"
#include "bridge/panel.h"
#include "bridge/pointer_status.h"
#include "bridge/reports.h"

#include <gtest/gtest.h>

namespace {

using hxbridge::BridgeFixture;

constexpr plat::Color kGreen = 0x008000, kRed = 0x0000FF, kGrey = 0x808080, kWhite = 0xFFFFFF,
                      kHelmBlue = 0xFF8000;

int countPixels(BridgeFixture& fx, int x1, int y1, int x2, int y2, plat::Color c) {
    int n = 0;
    for (int x = x1; x < x2; ++x)
        for (int y = y1; y < y2; ++y)
            if (fx.anyPixel(x, y, x + 1, y + 1, c)) ++n;
    return n;
}

TEST(StatusLineReadout, TheArcFacingThePlayerIsDrawnInverted) {
    // The target stands level to the right of the player; its heading decides
    // which of its arcs faces back at the player. Letters: F 430, S 450,
    // P 470, A 490; on an exact border no letter is inverted.
    struct Case {
        int heading;
        int invertedx; // -1: none
    };
    for (const Case c : {Case{128, 430}, Case{64, 450}, Case{0, 490}, Case{192, 470}, Case{96, -1}}) {
        BridgeFixture fx;
        auto& p = fx.ship(1);
        auto& t = fx.addship(2, p.x + 500, p.y);
        t.uhel = static_cast<uint8_t>(c.heading);
        bridge::targetstatusline(fx.f());
        SCOPED_TRACE(c.heading);
        for (int x : {430, 450, 470, 490}) {
            // An inverted letter stands on a filled box of its band colour; a
            // plain letter is only its strokes.
            const bool filled = countPixels(fx, x, 0, x + 8, 14, kGreen) >= 30;
            EXPECT_EQ(filled, x == c.invertedx) << x;
        }
    }
}

TEST(FleetListBlink, DistressBlinkAlternatesEveryTwentyTicks) {
    // The timer is counted down before the row is drawn; the colour follows
    // Round(timer / 20) mod 2 with ties to even.
    struct Case {
        int timerdrawn;
        plat::Color colour;
    };
    for (const Case c : {Case{10, kWhite}, Case{20, kHelmBlue}, Case{30, kWhite}, Case{50, kWhite},
                         Case{70, kWhite}, Case{69, kHelmBlue}, Case{0, kHelmBlue}}) {
        BridgeFixture fx;
        fx.f().battle.fleetlist = 1;
        auto& p = fx.ship(1);
        p.distresstimer = static_cast<decltype(p.distresstimer)>(c.timerdrawn + (c.timerdrawn > 0 ? 1 : 0));
        bridge::fleetlistrows(fx.f());
        EXPECT_EQ(p.distresstimer, c.timerdrawn);
        const plat::Color other = c.colour == kWhite ? kHelmBlue : kWhite;
        EXPECT_TRUE(fx.anyTint(80, 40, 160, 54, c.colour)) << c.timerdrawn;
        EXPECT_FALSE(fx.anyTint(80, 40, 160, 54, other)) << c.timerdrawn;
    }
}

TEST(RadarMapObjects, MapObjectsShownBelowFiftyEightRadarPixels) {
    struct Case {
        int kind;
        double offset; // battle pixels to the right of the player, scale 64
        int radius;    // -1: not shown
        plat::Color colour;
    };
    for (const Case c : {Case{2, 57 * 64, 4, kRed}, Case{2, 58 * 64, -1, kRed}, Case{7, 30 * 64, 2, kGrey},
                         Case{7, -30 * 64, 2, kGrey}}) {
        BridgeFixture fx;
        auto& b = fx.f().battle;
        fx.f().front.effectslevel = 1;
        fx.ship(1).target = 0;
        for (int k = 1; k <= 21; ++k) b.mapobjectx[k] = b.mapobjecty[k] = 50000, b.mapobjectpresent[k] = 0;
        b.mapobjectx[c.kind] = fx.ship(1).x + c.offset, b.mapobjecty[c.kind] = fx.ship(1).y;
        b.mapobjectpresent[c.kind] = 1;
        bridge::radar(fx.f());
        const int ox = b.panelx + b.radarx + static_cast<int>(c.offset) / 64, oy = b.panely + b.radary;
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.offset);
        if (c.radius < 0) {
            EXPECT_FALSE(fx.anyPixel(ox - 6, oy - 6, ox + 7, oy + 7, c.colour));
        } else {
            // The outline touches the top of its box and stays inside it.
            EXPECT_TRUE(fx.anyPixel(ox - 1, oy - c.radius, ox + 2, oy - c.radius + 1, c.colour));
            EXPECT_FALSE(fx.anyPixel(ox - 1, oy - c.radius - 1, ox + 2, oy - c.radius, c.colour));
        }
    }
}

TEST(MessageLogForms, LineOneFormPostsWhatTheFullFormRefuses) {
    struct Case {
        int onLine; // where the text already stands
        bool full, line1;
    };
    for (const Case c : {Case{1, false, false}, Case{2, false, true}, Case{3, false, true}}) {
        BridgeFixture fx;
        auto& log = fx.f().bridge;
        log.messagelines[c.onLine] = "Again";
        EXPECT_EQ(app::postmessage(fx.f(), "Again"), c.full) << c.onLine;
        EXPECT_TRUE(log.nextmessage.empty() != c.full) << c.onLine;
        EXPECT_EQ(app::postmessageline1(fx.f(), "Again"), c.line1) << c.onLine;
        bridge::shiftmessages(fx.f());
        int shown = 0;
        for (int i = 1; i <= 3; ++i) shown += log.messagelines[i] == "Again";
        EXPECT_EQ(shown, c.line1 && c.onLine < 3 ? 2 : 1) << c.onLine; // from line 3 the old copy drops
    }
}

} // namespace

namespace {

TEST(HelmFlashes, HardTurnsLightTheirUpperQuarter) {
    // Flag 5 fills the upper-left quarter about H + (-5, -5), flag 6 the
    // upper-right quarter about H + (8, -5); the quarters below stay dark.
    struct Case {
        int flag, cx;
        int litdx; // -1 left of the centre, +1 right
    };
    for (const Case c : {Case{5, -5, -1}, Case{6, 8, +1}}) {
        BridgeFixture fx;
        const int hx = fx.f().battle.panelx + fx.f().battle.helmx,
                  hy = fx.f().battle.panely + fx.f().battle.helmy;
        fx.f().bridge.buttonflash[c.flag] = 1;
        bridge::helmflashes(fx.f());
        const int x = hx + c.cx, y = hy - 5;
        SCOPED_TRACE(c.flag);
        EXPECT_TRUE(fx.anyPixel(x + 12 * c.litdx, y - 12, x + 12 * c.litdx + 1, y - 11, 0xA800A8));
        EXPECT_FALSE(fx.anyPixel(x - 12 * c.litdx, y - 12, x - 12 * c.litdx + 1, y - 11, 0xA800A8));
        EXPECT_FALSE(fx.anyPixel(x + 12 * c.litdx, y + 12, x + 12 * c.litdx + 1, y + 13, 0xA800A8));
        EXPECT_EQ(fx.f().bridge.buttonflash[c.flag], 0);
    }
}

} // namespace
