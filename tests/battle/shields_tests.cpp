// Shield arcs: their pens, drawing, regeneration and energy.
#include "battle_fixture.h"

#include "battle/shields.h"
#include "platform/image_list.h"

#include <cstdlib>

#include <gtest/gtest.h>

using hxbattle::BattleFixture;

namespace {

class Shields : public ::testing::Test {
protected:
    void SetUp() override {
        auto& b = fx.f().battle;
        b.lode[1] = battle::Tlod::Create(0, 255, 300, 300);
        b.pocetlodi = 1;
        auto& s = ship();
        s.radius = 40;
        for (int q = 1; q <= 4; ++q) {
            s.shieldunit[q] = 10;
            s.shield[q] = 1000;
            s.shieldgendamage[q] = 1;
        }
        s.shieldregenperiod = 24;
        s.energyregenperiod = 3;
        s.energymax = 100;
    }
    battle::Tlod& ship() { return *fx.f().battle.lode[1]; }
    int lit(int x0, int y0, int x1, int y1) {
        return hxbattle::litPixels(fx.f().Draw.surface(), x0, y0, x1, y1);
    }
    void draw() {
        fx.f().Draw.fill(0);
        battle::stity(fx.f(), ship());
    }
    BattleFixture fx;
};

} // namespace

TEST(ShieldPen, ColourAndWidthByPercentAndZoom) {
    struct Case {
        double p;
        int zoom;
        plat::Color color;
        int width;
    } cases[] = {
        {100, 1, 0x1AC501, 4}, {90.1, 1, 0x1AC501, 4}, {90, 1, 0x01C55E, 3}, {90, 2, 0x01C55E, 2},
        {55, 4, 0x03BBD6, 1},  {20.5, 1, 0x032ED5, 3}, {20, 1, 0x0000FF, 2}, {10.01, 2, 0x0000FF, 1},
        {10, 1, 0x808080, 1},  {-3, 1, 0x808080, 1},
    };
    for (const auto& c : cases) {
        const auto pen = battle::shieldpen(c.p, c.zoom);
        EXPECT_EQ(pen.color, c.color) << c.p << " at zoom " << c.zoom;
        EXPECT_EQ(pen.width, c.width) << c.p << " at zoom " << c.zoom;
    }
}

TEST_F(Shields, ArcsShowOnlyOnAVisibleShipBelowPanelMode3) {
    // Heading 0: the fore arc lies to the right of the centre, aft to the left.
    draw();
    EXPECT_GT(lit(336, 290, 346, 310), 0); // fore
    EXPECT_GT(lit(254, 290, 264, 310), 0); // aft
    EXPECT_GT(lit(290, 336, 310, 346), 0); // starboard, below
    EXPECT_EQ(lit(328, 328, 328, 328), 0); // the 6-unit gap between fore and starboard
    if (const char* dir = std::getenv("HX_FRAME_DUMPS"))
        plat::SavePng(fx.f().Draw.surface(), std::string(dir) + "/shields.png");
    EXPECT_EQ(fx.f().Draw.canvas().pen.width, 1);

    struct Case {
        const char* what;
        uint8_t visibility;
        const char* shipclass;
        uint8_t hudmode;
        bool drawn;
    } cases[] = {
        {"fully visible", 251, "Cutter class FF", 1, true},
        {"fading", 250, "Cutter class FF", 1, false},
        {"Falchion fading", 101, "Falchion class BB-WS", 2, true},
        {"Falchion cloaked", 100, "Falchion class BB-WS", 1, false},
        {"panel mode 3", 255, "Cutter class FF", 3, false},
    };
    for (const auto& c : cases) {
        ship().visibility = c.visibility;
        ship().shipclass = c.shipclass;
        fx.f().battle.hudmode = c.hudmode;
        draw();
        EXPECT_EQ(lit(0, 0, 600, 600) > 0, c.drawn) << c.what;
    }

    // An arc at 0 % or below is not drawn; the others are.
    fx.f().battle.hudmode = 1;
    ship().visibility = 255;
    ship().shipclass = "Cutter class FF";
    ship().shield[1] = 0;
    draw();
    EXPECT_EQ(lit(336, 290, 346, 310), 0);
    EXPECT_GT(lit(254, 290, 264, 310), 0);
}

TEST_F(Shields, RegenerationStepsInShieldUnits) {
    auto& s = ship();
    s.shield[1] = 500; // 50 %: gains 0.5 % a step
    s.shield[2] = 999; // 99.9 %: rises above 100 %
    s.shield[3] = 400;
    s.shieldgendamage[3] = 3; // generator out of action
    s.shield[4] = 1000;       // full
    s.shieldunit[4] = 0;      // an arc without a unit is left alone
    s.visibility = 0;         // invisible ships regenerate too
    s.shieldregentick = 24;
    battle::stity(fx.f(), s);
    EXPECT_DOUBLE_EQ(s.shield[1], 505);
    EXPECT_DOUBLE_EQ(s.shield[2], 1004);
    EXPECT_DOUBLE_EQ(s.shield[3], 400);
    EXPECT_DOUBLE_EQ(s.shield[4], 1000);
    EXPECT_EQ(s.shieldregentick, 0);

    // With a period of 24 the next step comes 25 calls later.
    for (int i = 0; i < 24; ++i) battle::stity(fx.f(), s);
    EXPECT_DOUBLE_EQ(s.shield[1], 505);
    battle::stity(fx.f(), s);
    EXPECT_DOUBLE_EQ(s.shield[1], 510);
    EXPECT_DOUBLE_EQ(s.shield[2], 1004); // at 100.4 % it stops
}

TEST_F(Shields, EnergyRisesToItsMaximumAndPauseHoldsBoth) {
    auto& s = ship();
    s.energy = 98;
    for (int i = 0; i < 12; ++i) battle::stity(fx.f(), s); // a step every 4 calls
    EXPECT_EQ(s.energy, 100);
    s.energy = 120; // above the maximum is not lowered
    s.energyregentick = 3;
    battle::stity(fx.f(), s);
    EXPECT_EQ(s.energy, 120);

    s.energy = 50;
    s.shield[1] = 500;
    s.energyregentick = 3;
    s.shieldregentick = 24;
    fx.f().battle.paused = 1;
    battle::stity(fx.f(), s);
    EXPECT_EQ(s.energy, 50);
    EXPECT_DOUBLE_EQ(s.shield[1], 500);
    EXPECT_EQ(s.energyregentick, 4); // counters keep counting
    EXPECT_EQ(s.shieldregentick, 25);
}
