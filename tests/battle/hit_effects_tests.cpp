// Hit effects, damage smoke and ship deaths, drawn with effect pictures of
// one colour each so a frame shows which picture went where and how large.
#include "battle_fixture.h"

#include "battle/hit_effects.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using hxbattle::BattleFixture;
using hxbattle::ShipFile;

namespace {

constexpr int kCell = 8;

uint16_t colourof(int item) {
    return static_cast<uint16_t>(0x1000 + item * 0x41);
}

struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    int count = 0;
    int width() const { return count ? right - left + 1 : 0; }
    int height() const { return count ? bottom - top + 1 : 0; }
};

class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds";
        fx.shipType(0);
        fx.shipType(1, ShipFile{}.race(5));
        fx.start({0}, {1, 1});
        fx.run();
        // Effect pictures 0..48, 17 patterns each, every one its own colour.
        auto& list = fx.f().ImageListParticles;
        list.clear();
        for (int i = 0; i <= 48; ++i) {
            plat::Surface pic(kCell * 17, kCell);
            pic.fill(colourof(i));
            auto& item = list.add(std::move(pic));
            item.patternWidth = kCell;
            item.patternHeight = kCell;
        }
        for (int i = 1; i <= 3; ++i) {
            auto& s = fx.ship(i);
            s.x = 200.0 * i;
            s.y = 300;
            s.speed = 0;
            s.uhel = 0;
        }
        fx.f().battle.soundon = 1;
        fx.f().battle.soundattenuation = 1000;
        clear();
    }
    void clear() { fx.f().Draw.surface().fill(0); }
    // Where a picture's colour shows on the back buffer.
    Box find(int item) {
        Box b;
        const auto& s = fx.f().Draw.surface();
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (s.get(x, y) == colourof(item)) {
                    b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
                    ++b.count;
                }
        return b;
    }
    int drawn() { return hxbattle::litPixels(fx.f().Draw.surface()); }
    battle::Tlod& ship(int i) { return fx.ship(i); }
    BattleFixture fx;
};

} // namespace

// The picture follows race and kind, the square its kind and the zoom, the
// centre the point of impact.
TEST_F(Effects, HitPictureBySizeRaceAndKind) {
    struct Case {
        int race, kind, zoom, item, side;
    };
    const Case cases[] = {
        {1, 2, 1, 9, 32},  {4, 2, 1, 9, 32},  {6, 2, 2, 9, 16},  {3, 2, 1, 10, 32}, {5, 2, 4, 10, 8},
        {2, 2, 1, 11, 32}, {7, 2, 1, -1, 0},  {1, 3, 1, 14, 64}, {2, 3, 4, 18, 16}, {5, 3, 1, 18, 64},
        {6, 4, 1, 15, 64}, {3, 4, 2, 16, 32}, {0, 4, 1, 15, 64},
    };
    auto& s = ship(2);
    for (const Case& c : cases) {
        fx.f().battle.zoom = static_cast<uint8_t>(c.zoom);
        s.race = static_cast<uint8_t>(c.race);
        s.hitkind = static_cast<uint8_t>(c.kind);
        s.hitframe = 3;
        s.hitangle = 0;
        s.hitdistance = 40;
        clear();
        battle::hiteffects(fx.f());
        EXPECT_EQ(s.hitpointx, 440);
        EXPECT_EQ(s.hitpointy, 300);
        if (c.item < 0) {
            EXPECT_EQ(drawn(), 0) << c.race;
            continue;
        }
        const Box b = find(c.item);
        EXPECT_EQ(b.width(), c.side) << c.race << " " << c.kind;
        EXPECT_EQ(b.height(), c.side) << c.race << " " << c.kind;
        EXPECT_EQ(b.left, 440 - c.side / 2) << c.race << " " << c.kind;
        EXPECT_EQ(b.count, drawn()) << "only the one picture";
    }
}

TEST_F(Effects, HitAnimatesSixteenFramesEvenOnAWreck) {
    auto& s = ship(3);
    s.hitkind = battle::kHitShield;
    s.hitframe = 0;
    s.hitangle = 90;
    s.hitdistance = 20;
    s.hull = 0; // destroyed by the hit
    for (int tick = 1; tick <= 16; ++tick) {
        EXPECT_EQ(s.hitkind, battle::kHitShield) << tick;
        battle::hiteffects(fx.f());
    }
    EXPECT_EQ(s.hitkind, battle::kHitNone);
    EXPECT_EQ(s.hitframe, 0);
    EXPECT_EQ(s.hitpointx, plat::Round(600 + std::cos(90 / 57.0) * 20));
    EXPECT_EQ(s.hitpointy, 320);
    const int before = s.hitframe;
    battle::hiteffects(fx.f());
    EXPECT_EQ(s.hitframe, before); // nothing runs without an effect
}

// The newest puff sits one tick of the ship's motion behind its emitter;
// older ones drift back a quarter of that and move against the player.
TEST_F(Effects, SmokeTrailFollowsBothMotions) {
    auto& s = ship(2);
    auto& p = ship(1);
    fx.f().front.effectslevel = 0;
    s.kouruhel[1] = 128; // the stern
    s.kourvzdalenost[1] = 10;
    s.kourvek[1] = 250;
    battle::damagesmoke(fx.f()); // points rest on the hull
    for (int j = 1; j <= 16; ++j) EXPECT_EQ(s.kourx[1][j], 390);
    s.speed = 4;
    p.uhel = 64;
    p.speed = 2;
    s.kourvek[1] = 0;
    battle::damagesmoke(fx.f());
    EXPECT_EQ(s.kourvek[1], 1);
    EXPECT_EQ(s.kourx[1][1], 386);
    EXPECT_EQ(s.koury[1][1], 300);
    for (int j = 2; j <= 16; ++j) {
        EXPECT_EQ(s.kourx[1][j], 389) << j;
        EXPECT_EQ(s.koury[1][j], 298) << j;
    }
    battle::damagesmoke(fx.f());
    EXPECT_EQ(s.kourx[1][2], 385);
    EXPECT_EQ(s.kourx[1][3], 388);
    // Smoke stops by itself at 200 and on a wreck the points return to the hull.
    s.kourvek[1] = 198;
    battle::damagesmoke(fx.f());
    battle::damagesmoke(fx.f());
    EXPECT_EQ(s.kourvek[1], 200);
    s.kourvek[2] = 10;
    s.kourvzdalenost[2] = 0;
    s.hull = 0;
    battle::damagesmoke(fx.f());
    EXPECT_EQ(s.kourvek[2], 10);
    for (int j = 1; j <= 16; ++j) EXPECT_EQ(s.kourx[2][j], 400);
}

// Level 2 picks a picture by hull size and colour; below radius 10 nothing
// shows; levels 0 and 1 move the trail without drawing it.
TEST_F(Effects, SmokePicturesBySizeAndKind) {
    struct Case {
        int level, radius, kind, item, offset;
    };
    const Case cases[] = {{2, 50, 2, 22, 16}, {2, 49, 1, 32, 13}, {2, 44, 3, 42, 11}, {2, 35, 2, 25, 8},
                          {2, 30, 1, 35, 7},  {2, 29, 3, 45, 5},  {2, 20, 2, 28, 4},  {2, 15, 1, 38, 3},
                          {2, 10, 3, 48, 2},  {2, 9, 2, -1, 0},   {2, 50, 4, -1, 0},  {1, 50, 2, -1, 0},
                          {0, 50, 2, -1, 0}};
    auto& s = ship(2);
    fx.f().battle.zoom = 4; // no jitter
    for (const Case& c : cases) {
        fx.f().front.effectslevel = static_cast<uint8_t>(c.level);
        s.radius = c.radius;
        s.kourdruh[1] = static_cast<uint8_t>(c.kind);
        s.kourvzdalenost[1] = 0;
        s.kourvek[1] = 250;
        battle::damagesmoke(fx.f());
        s.kourvek[1] = 5;
        clear();
        battle::damagesmoke(fx.f());
        if (c.item < 0) {
            EXPECT_EQ(drawn(), 0) << c.radius << " " << c.kind << " " << c.level;
            continue;
        }
        const Box b = find(c.item);
        EXPECT_EQ(b.left, 400 - c.offset) << c.radius;
        EXPECT_EQ(b.top, 300 - c.offset) << c.radius;
        EXPECT_EQ(b.width(), kCell) << c.radius;
        EXPECT_EQ(b.count, drawn()) << c.radius;
    }
}

TEST_F(Effects, TranslucentSmokeScalesWithSmallHulls) {
    struct Case {
        int radius, zoom, side;
    };
    auto& s = ship(2);
    fx.f().front.effectslevel = 3;
    for (const Case c : {Case{9, 1, 7}, Case{40, 2, 16}, Case{80, 1, 32}}) {
        fx.f().battle.zoom = static_cast<uint8_t>(c.zoom);
        s.radius = c.radius;
        s.kourdruh[1] = 1;
        s.kourvzdalenost[1] = 0;
        s.kourvek[1] = 250;
        battle::damagesmoke(fx.f());
        s.kourvek[1] = 5;
        clear();
        battle::damagesmoke(fx.f());
        // Blended and turned at random: measure what was touched.
        Box b;
        const auto& surf = fx.f().Draw.surface();
        for (int y = 0; y < surf.height(); ++y)
            for (int x = 0; x < surf.width(); ++x)
                if (surf.get(x, y) != 0) {
                    b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
                    ++b.count;
                }
        EXPECT_GE(b.width(), c.side - 1) << c.radius;
        EXPECT_LE(b.width(), c.side * 3 / 2 + 2) << c.radius;
        EXPECT_LE(std::abs((b.left + b.right) / 2 - 400), 2) << c.radius;
    }
}

// Two ships die in one tick: both count, both explode, the later message is
// pending; wrecks slow by half a pixel a tick; the explosion lasts 17 ticks.
TEST_F(Effects, DeathsCountExplodeAndSound) {
    auto& a = ship(2);
    auto& b = ship(3);
    a.hull = -5;
    b.hull = 0;
    a.speed = 3;
    b.speed = 0.3;
    a.radius = 20;
    b.radius = 20;
    b.race = 1;
    ship(1).shipskilled = 0;
    auto& rec = fx.backend().recorder();
    rec.clearLog();
    clear();
    battle::shipdeaths(fx.f());
    EXPECT_EQ(ship(1).shipskilled, 2);
    EXPECT_EQ(ship(1).shipslost, 0);
    EXPECT_EQ(a.hull, 0);
    EXPECT_EQ(a.kourvek[1], 250);
    EXPECT_EQ(fx.f().bridge.nextmessage, b.name + " destroyed");
    // Race 5 burns green, race 1 not; squares of three radii.
    EXPECT_EQ(find(17).width(), 60);
    EXPECT_EQ(find(7).width(), 60);
    const auto plays = rec.plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].name, "exploze");
    // 200 and 400 pixels from the player, divided by three.
    EXPECT_EQ(plays[0].volume, -1000 - 67);
    EXPECT_EQ(plays[1].volume, -1000 - 133);
    for (int tick = 2; tick <= 17; ++tick) {
        EXPECT_EQ(a.exploding, 1) << tick;
        battle::shipdeaths(fx.f());
    }
    EXPECT_EQ(a.exploding, 0);
    EXPECT_EQ(a.speed, 0);
    EXPECT_DOUBLE_EQ(b.speed, -0.2);
    EXPECT_EQ(ship(1).shipskilled, 2);
    EXPECT_EQ(rec.plays().size(), 2u);
}

TEST_F(Effects, PlayerDeathCountsAsLossAndSilenceStillCounts) {
    fx.f().battle.soundon = 0;
    auto& rec = fx.backend().recorder();
    rec.clearLog();
    auto& p = ship(1);
    p.hull = 0;
    p.radius = 10;
    p.x = fx.f().battle.viewcx;
    p.y = fx.f().battle.viewcy;
    clear();
    battle::shipdeaths(fx.f());
    EXPECT_EQ(p.shipslost, 1);
    EXPECT_TRUE(rec.plays().empty());
    const Box box = find(7);
    EXPECT_EQ(box.width(), 30);
    EXPECT_LE(std::abs((box.left + box.right) / 2 - fx.f().battle.viewcx), 1);
    // Far away the explosion is capped.
    fx.f().battle.soundon = 1;
    auto& s = ship(2);
    s.x = p.x + 30000;
    s.hull = 0;
    battle::shipdeaths(fx.f());
    ASSERT_EQ(rec.plays().size(), 1u);
    EXPECT_EQ(rec.plays()[0].volume, -1000 - 6000);
}

TEST_F(Effects, SmokeStartsOnlyFromEffectsLevelTwoAndNotAtWarp) {
    struct Case {
        int level, firingatwarp;
        bool starts;
    };
    auto& t = ship(2);
    for (const Case c : {Case{1, 0, false}, Case{2, 0, true}, Case{3, 0, true}, Case{3, 1, false}}) {
        fx.f().front.effectslevel = static_cast<uint8_t>(c.level);
        t.kourvek.fill(250);
        battle::Tlod firing = ship(1);
        firing.atwarp = static_cast<uint8_t>(c.firingatwarp);
        battle::startsmoke(fx.f(), t, firing);
        int started = 0;
        for (int e = 1; e <= 3; ++e)
            if (t.kourvek[e] < 80) ++started;
        EXPECT_EQ(started, c.starts ? 1 : 0) << c.level << " " << c.firingatwarp;
    }
}

// In the tick a death is counted once, after the result flags of that tick.
TEST_F(Effects, ADeathInTheTickIsCountedOnce) {
    auto& e = ship(3);
    e.hull = 0;
    ship(1).shipskilled = 0;
    fx.tick();
    EXPECT_EQ(ship(1).shipskilled, 1);
    EXPECT_EQ(e.explosionframe, 1);
    EXPECT_EQ(fx.f().battle.enemiesdestroyed, 0);
    ship(2).hull = -1;
    fx.tick();
    fx.tick();
    EXPECT_EQ(ship(1).shipskilled, 2);
    EXPECT_EQ(e.explosionframe, 3);
    EXPECT_EQ(ship(2).explosionframe, 2);
    EXPECT_EQ(fx.f().battle.enemiesdestroyed, 1);
}

#include "app/user_files.h"
#include "frontend/battle_start.h"
#include "platform/image_list.h"

#include <cstdlib>

// With HX_DUMP_DIR set, a battle from the generated data with a shield flash,
// hull particles, a small explosion, smoke trails and a ship exploding, to look at.
TEST(EffectFrames, DumpHitsSmokeAndExplosion) {
    const char* dir = std::getenv("HX_DUMP_DIR");
    if (!dir) GTEST_SKIP() << "set HX_DUMP_DIR to write the effect frames";
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "no generated data";
    const std::string out = std::string(dir) + "/";
    hxtest::TestGame g;
    TForm1& f = g.f();
    f.FormCreate();
    g.loginPlayer("pilot", 30000, 3, 2);
    hxtest::handOverFleets(f, {15}, {45, 41, 57});
    frontend::startbattle(f);
    g.ticks(1);
    g.press(plat::PhysKey::Return);
    auto& b = f.battle;
    for (int level : {2, 3}) {
        f.front.effectslevel = static_cast<uint8_t>(level);
        for (int i = 2; i <= 4; ++i) {
            auto& e = *b.lode[i];
            e.x = b.viewcx - 250 + 160 * (i - 2);
            e.y = b.viewcy - 120;
            e.uhel = static_cast<uint8_t>(64 * i);
            e.speed = 2;
            e.hitkind = static_cast<uint8_t>(i);
            e.hitframe = 0;
            e.hitangle = 45;
            e.hitdistance = e.radius / 2;
            e.kourvek[1] = 0, e.kourvek[2] = 40;
            e.hull = e.hullunit * 50;
        }
        b.lode[1]->kourvek[3] = 0;
        g.ticks(6);
        g.dump(out + "effects" + std::to_string(level) + ".png");
        b.lode[3]->hull = 0;
        g.ticks(6);
        g.dump(out + "explosion" + std::to_string(level) + ".png");
        b.lode[3]->hull = b.lode[3]->hullunit * 50;
        b.lode[3]->exploding = 1, b.lode[3]->deathuncounted = 1, b.lode[3]->explosionframe = 0;
    }
}
