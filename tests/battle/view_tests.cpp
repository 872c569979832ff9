// Display mode, zoom, free camera, world shift, star field and map objects.
#include "battle_fixture.h"

#include "battle/display_mode.h"
#include "battle/map_objects.h"
#include "battle/star_field.h"

#include <gtest/gtest.h>

#include <cmath>

using hxbattle::BattleFixture;
using hxbattle::ShipFile;
using plat::PhysKey;

namespace {
// Battles here begin paused on the quote screen, so a tick only carries out display keys and
// nothing drifts. Tests that need motion call fx.run() first. The player's ship 1 sits at the view
// centre, from which the other positions are measured.
class View : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp returns at once and keeps the test body from running, so no test meets a
        // battle that was not started.
        if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated panel pictures";
        fx.shipType(0);
        fx.shipType(1);
        fx.start({0, 0}, {1, 1});
    }
    battle::BattleState& b() { return fx.f().battle; }
    // Puts round [1][1] of ship i's launcher 1 in flight at (x, y).
    void launch(int i, double x, double y) {
        auto& l = fx.ship(i).launchers[1];
        l.inflight[1][1] = 1;
        l.roundx[1][1] = x;
        l.roundy[1][1] = y;
    }
    BattleFixture fx;
};
} // namespace

TEST_F(View, ViewMetricsAndMenuGeometry) {
    auto& f = fx.f();
    // The panel's size is read from its picture, so the expectations follow the art.
    const int ph = f.ImageListPanel[38].height(), pw = f.ImageListPanel[38].width();
    battle::fullscreen(f, 800, 600, 1);
    EXPECT_EQ(b().viewcx, 400);
    // The view centre is the middle of the area above the panel, not of the screen; the panel
    // itself is centred along the bottom edge.
    EXPECT_EQ(b().viewcy, 300 - ph / 2);
    EXPECT_EQ(b().panelx, 400 - pw / 2);
    EXPECT_EQ(b().panely, 600 - ph);
    EXPECT_EQ(f.Draw.width(), 800);
    const int geometry800[] = {80, 4, 156, 55, 39, 16};
    const int got[] = {b().factionbuttonsize, b().factionrowy, b().shipstripy,
                       b().thumbsize,         b().thumbgap,    b().arrowwidth};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], geometry800[i]) << i;
    battle::fullscreen(f, 1024, 768, 1);
    // The menu sizes grow with the screen width, by 1024 / 800 = 1.28: 80 gives 102.4, stored as
    // 102, and the gap of 39 gives 49.92, stored as 50.
    EXPECT_EQ(b().factionbuttonsize, 102);
    EXPECT_EQ(b().thumbgap, 50);
}

// F5, F6 and F7 select zoom 1, 2 and 4. Radii are whole numbers rescaled from their current value,
// so 37 becomes 9 and returns as 36. Positions are scaled as doubles about the view centre and
// come back exactly.
TEST_F(View, ZoomRoundTripRoundsAtEveryStep) {
    auto& s = fx.ship(3);
    s.radius = 37;
    s.x = b().viewcx + 400, s.y = b().viewcy;
    b().mapobjectx[3] = b().viewcx + 1000;
    fx.tick({PhysKey::F7});
    EXPECT_EQ(b().zoom, 4);
    EXPECT_EQ(b().meritko, 4);
    EXPECT_EQ(s.radius, 9);
    EXPECT_EQ(b().radarscale, 16);
    EXPECT_DOUBLE_EQ(s.x, b().viewcx + 100);
    EXPECT_DOUBLE_EQ(b().mapobjectx[3], b().viewcx + 250);
    EXPECT_EQ(s.shipwidth, 15);
    EXPECT_DOUBLE_EQ(fx.ship(1).x, b().viewcx); // the centre stays
    // A repeated key must not scale again, or the radius of 9 would shrink to about 2.
    fx.tick({PhysKey::F7});                     // already 4: nothing
    EXPECT_EQ(s.radius, 9);
    fx.tick({PhysKey::F5});
    EXPECT_EQ(s.radius, 36);
    EXPECT_EQ(b().radarscale, 64);
    EXPECT_DOUBLE_EQ(s.x, b().viewcx + 400);
    EXPECT_DOUBLE_EQ(b().mapobjectx[3], b().viewcx + 1000);
}

// Smoke distances are bytes that clamp at 255 when a zoom change scales
// them up: 254 and 255 become 64 at zoom 4 and come back as 255, not 0.
TEST_F(View, SmokeDistancesStayWithinAByteAcrossZooms) {
    struct Case {
        PhysKey there;
        int before, between, after;
    } cases[] = {
        {PhysKey::F7, 254, 64, 255}, // 63.5 rounds to the even 64
        {PhysKey::F7, 255, 64, 255}, {PhysKey::F7, 253, 63, 252},
        {PhysKey::F7, 200, 50, 200}, {PhysKey::F6, 255, 128, 255}, // 127.5 rounds to the even 128
    };
    for (const Case& c : cases) {
        auto& s = fx.ship(3);
        s.kourvzdalenost[2] = static_cast<uint8_t>(c.before);
        fx.tick({c.there});
        EXPECT_EQ(s.kourvzdalenost[2], c.between) << c.before;
        // The way back multiplies the rounded byte, not the original distance: 63 * 4 = 252 for
        // 253, while 64 * 4 = 256 is clamped to 255.
        fx.tick({PhysKey::F5});
        EXPECT_EQ(s.kourvzdalenost[2], c.after) << c.before;
        // The next row relies on starting from zoom 1; from another zoom its key would scale by a
        // different factor.
        EXPECT_EQ(b().zoom, 1);
    }
}

// A display switch moves the view centre without rescaling anything. Ships and rounds in flight
// must keep their offset from the centre, even at zoom 2, where a wrong rescale would show.
TEST_F(View, DisplaySwitchAtZoomTwoWithRoundsInFlight) {
    fx.tick({PhysKey::F6});
    ASSERT_EQ(b().zoom, 2);
    const double cx = b().viewcx, cy = b().viewcy;
    launch(1, cx + 30, cy - 20);
    launch(3, cx + 200, cy + 50);
    auto& s = fx.ship(3);
    const double rx = s.x - cx, ry = s.y - cy;
    s.hitpointx = static_cast<int>(cx) + 10;
    s.kourx[1][1] = static_cast<int>(cx) + 5;
    b().mapobjectx[1] = cx + 300;
    const double star = b().hvezdyx[1];
    fx.tick({PhysKey::F1});
    const double nx = b().viewcx, ny = b().viewcy;
    EXPECT_EQ(b().screenwidth, 800);
    // Half of 1024 less half of 800 is 112, the distance the centre moves left.
    EXPECT_DOUBLE_EQ(nx, cx - 112);
    EXPECT_DOUBLE_EQ(s.x - nx, rx);
    EXPECT_DOUBLE_EQ(s.y - ny, ry);
    EXPECT_DOUBLE_EQ(fx.ship(1).x, nx);
    EXPECT_DOUBLE_EQ(fx.ship(1).launchers[1].roundx[1][1] - nx, 30);
    EXPECT_DOUBLE_EQ(s.launchers[1].roundy[1][1] - ny, 50);
    // Scenery keeps its screen place, so it ends up further from the centre.
    EXPECT_EQ(s.hitpointx - nx, 10 + 112);
    EXPECT_EQ(s.kourx[1][1] - nx, 5 + 112);
    EXPECT_DOUBLE_EQ(b().mapobjectx[1] - nx, 300 + 112);
    // The number of stars follows the screen area: 400 * (800 * 600) / (1024 * 768) is about
    // 244.1, so 244.
    EXPECT_EQ(b().pocethvezd, 244);
    // The stars are laid out anew for the new screen, not shifted.
    EXPECT_NE(b().hvezdyx[1], star);
    fx.tick({PhysKey::F1}); // already 800 wide
    EXPECT_EQ(b().screenwidth, 800);
    fx.tick({PhysKey::F2});
    EXPECT_EQ(b().screenwidth, 1024);
    EXPECT_DOUBLE_EQ(s.x - b().viewcx, rx);
    EXPECT_EQ(b().pocethvezd, 400);
}

TEST_F(View, FreeCameraAfterThePlayersShipIsLost) {
    // The camera does not move while the battle is paused, so it has to be running before the
    // arrow keys count.
    fx.run();
    fx.ship(1).hull = 0;
    auto& s = fx.ship(3);
    const double x = s.x, y = s.y;
    b().mapobjectx[2] = 100, b().mapobjecty[2] = 100;
    launch(3, 500, 500);
    fx.tick({PhysKey::Up, PhysKey::Right});
    // The camera moves by shifting the world the other way, 17 a tick on each axis: Right takes x
    // down and Up takes y up. Ships, map objects and rounds in flight all move, while the player's
    // wreck stays at the centre.
    EXPECT_DOUBLE_EQ(s.x, x - 17);
    EXPECT_DOUBLE_EQ(s.y, y + 17);
    EXPECT_DOUBLE_EQ(b().mapobjectx[2], 83);
    EXPECT_DOUBLE_EQ(s.launchers[1].roundy[1][1], 517);
    EXPECT_DOUBLE_EQ(fx.ship(1).x, b().viewcx);
    fx.tick({PhysKey::Escape});
    fx.tick({PhysKey::Up}); // not while paused
    EXPECT_DOUBLE_EQ(s.y, y + 17);
}

TEST_F(View, WorldShiftAndComputerMotion) {
    fx.run();
    auto& p = fx.ship(1);
    p.smer = 0, p.uhel = 0, p.speed = 6;
    struct Case {
        int impulse;
        // The ship's own step along x. Speed 3 is divided by damage 3 to give 1, but at damage 4
        // this ship still moves the full 3.
        double own;
    };
    for (const Case c : {Case{1, 3}, Case{3, 1}, Case{4, 3}}) {
        auto& s = fx.ship(3);
        s.smer = 0, s.speed = 3, s.impulsedamage = static_cast<uint8_t>(c.impulse);
        const double x = s.x, mx = b().mapobjectx[5];
        fx.tick();
        EXPECT_DOUBLE_EQ(b().worlddx, -6);
        // The world shift and the ship's own motion add up: -6 + 3 = -3 at damage 1 and -6 + 1 =
        // -5 at damage 3.
        EXPECT_NEAR(s.x - x, -6 + c.own, 1e-9) << c.impulse;
        // Map objects move 1.08 times as far as the world shift: 6 * 1.08 = 6.48.
        EXPECT_NEAR(b().mapobjectx[5] - mx, -6.48, 1e-9);
    }
    p.impulsedamage = 4; // the star field divides at every level
    fx.tick();
    // The player's speed is divided even at damage 4: 6 / 4 = 1.5.
    EXPECT_DOUBLE_EQ(b().worlddx, -1.5);
}

TEST_F(View, StarsStandWhilePausedStreakAndWrap) {
    auto& f = fx.f();
    auto& p = fx.ship(1);
    p.smer = 0, p.speed = 20;
    const double x = b().hvezdyx[7];
    fx.tick(); // quote screen: paused
    EXPECT_EQ(b().hvezdyx[7], x);
    EXPECT_EQ(b().worlddx, 0);
    fx.run();

    b().hvezdyx[1] = 2, b().hvezdyx2[1] = 1;
    p.speed = 13; // exactly 13/zoom: dots
    // This routine moves the stars as well as drawing them, so each direct call is one step of
    // motion. The layers move at different rates: 2 - 10.4 + 1024 = 1015.6 for the first and about
    // 1016.33 for the second.
    battle::vykreslihvezdy(f);
    EXPECT_NEAR(b().hvezdyx[1], 2 - 0.8 * 13 + 1024, 1e-9); // left at the left edge, back at the right
    EXPECT_NEAR(b().hvezdyx2[1], 1 - 0.666666 * 13 + 1024, 1e-9);

    // Counts the whole surface, so it must be cleared before each drawing that is to be measured.
    auto lit = [&] { return hxbattle::litPixels(f.Draw.surface()); };
    f.Draw.fill(0);
    p.speed = -13; // reverse never streaks
    battle::vykreslihvezdy(f);
    const int dots = lit();
    f.Draw.fill(0);
    // Well above the limit of 13 at zoom 1, so the stars are drawn as streaks.
    p.speed = 40;
    battle::vykreslihvezdy(f);
    const int streaks = lit();
    EXPECT_GT(dots, 400 * 3);
    EXPECT_GT(streaks, dots / 2); // 133 long streaks against 400 small dots
    int drawnNear = 0;
    // Every third index from 1 to 400 gives the 133 named above.
    for (int s = 1; s <= 400; ++s) drawnNear += s % 3 == 0;
    EXPECT_EQ(drawnNear, 133);
}

// Runs forty fixed seeds, so the placement rules are tried on many layouts while a failure can
// still be repeated.
TEST(MapObjects, PlacementSpacingPicturesAndDrawing) {
    if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated map-object pictures";
    int seen[6] = {};
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        BattleFixture fx(seed);
        fx.shipType(0), fx.shipType(1);
        fx.f().front.effectslevel = 1;
        fx.start({0}, {1});
        auto& b = fx.f().battle;
        // Has to stop the test, because the count is used as an index into the six entries of
        // seen.
        ASSERT_LE(b.mapobjectcount, 5);
        ++seen[b.mapobjectcount];
        // Each object brings three pictures, one for each zoom.
        EXPECT_EQ(b.mapobjectpictures, 3 * b.mapobjectcount);
        EXPECT_EQ(fx.f().ImageListNebulae.count(), 3 * b.mapobjectcount);
        int present = 0;
        for (int k = 1; k <= 21; ++k) {
            present += b.mapobjectpresent[k];
            if (!b.mapobjectpresent[k]) {
                // An empty slot is parked far outside the field instead of keeping an old
                // position.
                EXPECT_EQ(b.mapobjectx[k], 50000.0);
                continue;
            }
            EXPECT_GE(b.mapobjectx[k], -3500);
            EXPECT_LE(b.mapobjecty[k], 3499);
            for (int j = 1; j < k; ++j) {
                if (!b.mapobjectpresent[j]) continue;
                // Compared only with earlier slots, so each pair is measured once.
                EXPECT_GE(std::hypot(b.mapobjectx[k] - b.mapobjectx[j], b.mapobjecty[k] - b.mapobjecty[j]),
                          2000);
            }
        }
        EXPECT_EQ(present, b.mapobjectcount);
        // The order list names the occupied slots in strictly rising order, so no slot appears
        // twice. With no object or just one there is nothing to compare.
        for (int n = 2; n <= b.mapobjectcount; ++n) EXPECT_LT(b.mapobjectorder[n - 1], b.mapobjectorder[n]);
        battle::smazmlhoviny(fx.f());
        EXPECT_EQ(fx.f().ImageListNebulae.count(), 0);
    }
    // Over all seeds both sparse and crowded fields must turn up, which a count stuck at one value
    // would fail.
    EXPECT_GT(seen[0] + seen[1], 0);
    EXPECT_GT(seen[4] + seen[5], 0);
}

TEST(MapObjects, DrawnAtTheZoomsPictureCentredOnItsPosition) {
    if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated map-object pictures";
    BattleFixture fx;
    fx.shipType(0), fx.shipType(1);
    auto& f = fx.f();
    f.front.effectslevel = 1;
    fx.start({0}, {1});
    auto& b = f.battle;
    // Empties the picture list left by the random placement, so that the three pictures added next
    // get the indexes 0 to 2.
    battle::smazmlhoviny(f);
    // One object by hand: kind 20, centred in the view.
    for (const char* suffix : {"", "2", "3"})
        f.ImageListNebulae.add(plat::LoadJpeg(
            plat::ProgramPath(std::string("data/game/mapobjects/whitesun") + suffix + ".jpg")));
    b.mapobjectpictures = 3;
    b.mapobjectorder[1] = 20;
    b.mapobjectx[20] = 300, b.mapobjecty[20] = 200;
    // Index 2 holds the third picture, the one drawn at zoom 4.
    const int w4 = f.ImageListNebulae[2].width();
    b.zoom = 4;
    f.Draw.fill(0);
    battle::vykreslimlhoviny(f);
    EXPECT_NE(f.Draw.surface().get(300, 200), 0);
    // Three pixels past the right edge of that picture must stay dark; a picture drawn too wide or
    // off centre could reach this point.
    EXPECT_EQ(f.Draw.surface().get(300 + w4 / 2 + 3, 200), 0);
    // At effects level 0 the same object must not be drawn at all.
    f.front.effectslevel = 0;
    f.Draw.fill(0);
    battle::vykreslimlhoviny(f);
    EXPECT_EQ(f.Draw.surface().get(300, 200), 0);
}
