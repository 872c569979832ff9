// Weapons at their edges: torpedo magazines under both fire orders at once,
// the hit angle of a bolt level with its target, and the drawn bolt size.
#include "battle_fixture.h"

#include "battle/pulse_guns.h"
#include "battle/torpedoes.h"
#include "battle/weapon_rules.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

using hxbattle::BattleFixture;

namespace {

class Magazine : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds and panel pictures";
        fx.startPlain();
        auto& p = me();
        p.uhel = 0;
        p.target = 2;
        p.warhead = 2;
        for (int k = 1; k <= 4; ++k) p.launchers[k] = battle::TorpedoLauncher{};
        auto& t = fx.ship(2);
        t.x = p.x + 300;
        t.y = p.y;
        t.speed = 0;
        t.visibility = 255;
    }
    battle::Tlod& me() { return fx.ship(1); }
    // Group k with the given tubes, every slot loaded and reloading in 30 ticks.
    battle::TorpedoLauncher& group(int k, int tubes, int slots) {
        return hxbattle::loadedLauncher(me().launchers[k], tubes, slots);
    }
    int pending() {
        int n = 0;
        for (int k = 1; k <= 4; ++k)
            for (int m = 1; m <= 12; ++m)
                for (int s = 1; s <= 5; ++s) n += me().launchers[k].reloadpending[m][s];
        return n;
    }
    BattleFixture fx;
};

} // namespace

TEST_F(Magazine, BothFireOrdersNeverPromiseMoreRoundsThanTheStockHolds) {
    struct Case {
        const char* what;
        int stock;
        int fired, marked;
    };
    // One tube of two slots fore and one to starboard, both bearing: volley
    // fire takes each tube's upper slot, one-tube fire the fore lower slot,
    // and the starboard lower one by turn: four rounds leave in the tick.
    const Case cases[] = {{"last round", 1, 4, 1}, {"two rounds", 2, 4, 2}, {"plenty", 9, 4, 4}};
    for (const auto& c : cases) {
        group(1, 1, 2);
        group(2, 1, 2);
        me().torpedostock[2] = c.stock;
        me().torpedoesfired = 0;
        me().volleyorder = me().roundrobinorder = 1;
        battle::zamerujcil(fx.f(), me());
        me().inarc[2] = 1; // the starboard group bears too
        me().arcdiffcw[2] = me().arcdiffccw[2] = 0;
        battle::torpedomety(fx.f(), me());
        EXPECT_EQ(me().torpedoesfired, c.fired) << c.what;
        EXPECT_EQ(pending(), c.marked) << c.what;
        EXPECT_EQ(me().torpedostock[2], c.stock - c.marked) << c.what;
        EXPECT_GE(me().torpedostock[2], 0) << c.what;
    }
}

// The hit angle of a pulse bolt (degrees clockwise from +x) follows the bolt's
// side of the target even when it sits level with the target's centre.
TEST_F(Magazine, PulseHitAngleLevelWithTheTargetsCentre) {
    struct Case {
        double dx, dy;
        int angle;
    };
    const Case cases[] = {{-0.3, 0, 182}, {0.3, 0, 2}, {-10, 0, 180}, {0, 0, 90}, {0, -10, 270}, {0, 10, 90}};
    auto& t = fx.ship(2);
    for (const auto& c : cases) {
        t.shield.fill(1000);
        t.hitangle = -1;
        battle::projectilehit(fx.f(), me(), t, t.x + c.dx, t.y + c.dy, 0, 1, false);
        EXPECT_EQ(t.hitangle, c.angle) << c.dx << "," << c.dy;
    }
}

// Bolts of picture 5 are drawn at twice the bank's bolt size at zoom 4 only.
TEST_F(Magazine, PictureFiveBoltsDoubleInSizeAtZoomFour) {
    // Plain effect pictures, each one solid colour.
    auto& list = fx.f().ImageListParticles;
    list.clear();
    for (int i = 0; i <= 6; ++i) {
        plat::Surface pic(16, 16);
        pic.fill(static_cast<uint16_t>(0x1000 + i));
        auto& item = list.add(std::move(pic));
        item.patternWidth = item.patternHeight = 16;
    }
    auto painted = [&](int image, int zoom) {
        auto& b = fx.f().battle;
        b.zoom = static_cast<uint8_t>(zoom);
        auto& bank = me().pulsebanks[1];
        bank = battle::PulseBank{};
        for (int k = 2; k <= 4; ++k) me().pulsebanks[k].installed = 0;
        bank.installed = 1;
        bank.cannons = 1;
        bank.cannonslots[1] = 1;
        bank.boltimage = static_cast<uint8_t>(image);
        bank.inflight[1][1] = 1;
        bank.boltx[1][1] = me().x - 150;
        bank.bolty[1][1] = me().y;
        me().pulsewidth[1] = me().pulseheight[1] = 10;
        me().pulseorder = 0;
        auto& surface = fx.f().Draw.surface();
        surface.fill(0);
        battle::pulznidela(fx.f(), me());
        int n = 0;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x) n += surface.row(y)[x] != 0;
        return n;
    };
    const int five2 = painted(5, 2), five4 = painted(5, 4);
    const int six2 = painted(6, 2), six4 = painted(6, 4);
    EXPECT_GT(five2, 0);
    EXPECT_EQ(five4, 4 * five2); // twice as wide and twice as high
    EXPECT_EQ(six4, six2);
    EXPECT_EQ(six2, five2);
}
