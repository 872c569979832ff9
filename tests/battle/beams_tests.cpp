// Beam emitters: the arc table, starting, drawing, draining into shield,
// armour and hull, and recharging.
#include "duel_fixture.h"

#include "battle/beams.h"
#include "platform/color.h"

using hxbattle::Duel;

namespace {

class Beams : public Duel {
protected:
    void SetUp() override {
        Duel::SetUp();
        auto& s = ship(1);
        s.hasbeams = 1;
        s.beamcount = 3;
        for (int e = 1; e <= 3; ++e) {
            s.beammax[e] = 400;
            s.beamcharge[e] = 400;
            s.beamarc[e] = 25;
            s.beamstatus[e] = 1;
        }
        s.beamorder = 1;
        f().battle.hudmode = 1;
    }
    // Both calls of one tick, as the battle tick makes them.
    void tick() {
        auto& s = ship(1);
        s.beamready = 1;
        s.beampass = 1;
        battle::paprskovezbrane(f(), s);
        s.beampass = 0;
        battle::paprskovezbrane(f(), s);
    }
    int active() {
        int n = 0;
        for (int e = 1; e <= 20; ++e) n += ship(1).beamactive[e];
        return n;
    }
};

// A running battle of the own ship against one enemy 300 pixels dead ahead,
// the own ship built from `own`.
void startFacingEnemy(hxbattle::BattleFixture& fx, const hxbattle::ShipFile& own) {
    fx.shipType(0, own);
    fx.shipType(1);
    fx.start({0}, {1});
    fx.run();
    auto& p = fx.ship(1);
    auto& t = fx.ship(2);
    t.x = fx.f().battle.viewcx + 300;
    t.y = fx.f().battle.viewcy;
    p.uhel = p.smer = 0;
}

} // namespace

TEST(BeamArcs, SectorsOfEveryKindOfCode) {
    struct Case {
        int code;
        const char* sectors; // '1' where the code may start, sectors 0..7
    } cases[] = {
        {1, "11000000"},  {2, "00110000"},  {4, "10000011"},  {8, "10000001"},
        {12, "10000111"}, {17, "11111100"}, {20, "10111111"}, {25, "11111111"},
        {26, "01100110"}, {0, "11111111"},  {27, "11111111"},
    };
    for (const auto& c : cases)
        for (int s = 0; s < 8; ++s)
            EXPECT_EQ(battle::beamarcallows(c.code, s), c.sectors[s] == '1') << c.code;
    // A bearing on a boundary lies in both sectors.
    EXPECT_TRUE(battle::insector(32, 0));
    EXPECT_TRUE(battle::insector(32, 1));
    EXPECT_FALSE(battle::insector(32.01, 0));
    EXPECT_TRUE(battle::insector(255.9, 7));
}

TEST_F(Beams, OneEmitterStartsPerTickInASectorItsArcAllows) {
    tick();
    EXPECT_EQ(active(), 1);
    EXPECT_EQ(ship(1).beamactive[1], 1);
    EXPECT_EQ(f().battle.beamcooldown, 20);
    EXPECT_GE(ship(1).aimemitter, 1);
    EXPECT_LE(ship(1).aimemitter, 20);
    tick();
    EXPECT_EQ(active(), 2); // the next ready emitter in the next tick

    struct Case {
        const char* what;
        int bearing; // absolute direction from ship 1 (heading 0) to ship 2
        int arc;
        double charge;
        uint8_t status;
        bool starts;
    } cases[] = {
        {"ready", 0, 1, 400, 1, true},
        {"charge max - 5", 0, 1, 395, 1, false},
        {"charge just above max - 5", 0, 1, 395.5, 2, true},
        {"not functional", 0, 1, 400, 3, false},
        {"destroyed", 0, 1, 400, 4, false},
        {"behind, fore arc", 128, 1, 400, 1, false},
        {"behind, aft arc", 128, 3, 400, 1, true},
        {"at bearing 96, arc 7 covers 1 and 2", 96, 7, 400, 1, true},
    };
    for (const auto& c : cases) {
        SetUp();
        ship(1).beamcount = 1;
        ship(1).beamarc[1] = static_cast<uint8_t>(c.arc);
        ship(1).beamcharge[1] = c.charge;
        ship(1).beamstatus[1] = c.status;
        f().battle.stasisplayer = 1; // no start made ready by the first call's recharge
        place(300, c.bearing);
        tick();
        EXPECT_EQ(active() == 1, c.starts) << c.what;
    }

    // No order, a cloaked firer, a target out of range: no start, no cooldown.
    for (int variant = 0; variant < 3; ++variant) {
        SetUp();
        if (variant == 0) ship(1).beamorder = 0;
        if (variant == 1) ship(1).visibility = 50;
        if (variant == 2) place(2001, 0);
        tick();
        EXPECT_EQ(active(), 0) << variant;
        EXPECT_EQ(f().battle.beamcooldown, 0) << variant;
    }
    EXPECT_EQ(f().bridge.nextmessage, "We are not in range to fire beam weapons");
    // A cloaked target at that range is not mentioned.
    SetUp();
    place(2001, 0);
    ship(2).visibility = 50;
    tick();
    EXPECT_EQ(f().bridge.nextmessage, "");
}

TEST_F(Beams, DrainGoesThroughShieldArmourAndHull) {
    auto& t = ship(2);
    ship(1).beamcount = 1;
    t.shield[1] = 25;
    tick(); // 10 per call on the facing fore arc
    EXPECT_DOUBLE_EQ(t.shield[1], 15);
    EXPECT_DOUBLE_EQ(t.armour, 1000);
    tick();
    EXPECT_DOUBLE_EQ(t.shield[1], 5);
    tick(); // the call that brings the shield down reaches the armour too
    EXPECT_DOUBLE_EQ(t.shield[1], 0);
    EXPECT_DOUBLE_EQ(t.armour, 990);
    t.armour = 15;
    tick();
    EXPECT_DOUBLE_EQ(t.armour, 5);
    EXPECT_DOUBLE_EQ(t.hull, 2000);
    tick(); // armour to -5, then to 0, and the hull takes the call's 10
    EXPECT_DOUBLE_EQ(t.armour, 0);
    EXPECT_DOUBLE_EQ(t.hull, 1990);
    EXPECT_DOUBLE_EQ(t.shield[2], 1000);
    // The beam stops in the call that ends the target; the hull is 0, not below.
    t.hull = 4;
    tick();
    EXPECT_DOUBLE_EQ(t.hull, 0);
    EXPECT_EQ(ship(1).beamactive[1], 0);
    EXPECT_DOUBLE_EQ(ship(1).beamcharge[1], 80); // from 0, recharged in both calls
}

TEST_F(Beams, VisibilityDecidesWhetherShieldsTakeTheBeam) {
    struct Case {
        const char* what;
        uint8_t visibility;
        const char* shipclass;
        double shield, armour;
        uint8_t visibilityafter;
    } cases[] = {
        {"fully visible", 251, "Cutter class FF", 990, 1000, 251},
        {"at 250 the shields are down", 250, "Cutter class FF", 1000, 990, 250},
        {"fading", 120, "Cutter class FF", 1000, 990, 120},
        {"Falchion at any visibility", 60, "Falchion class BB-WS", 990, 1000, 200},
    };
    for (const auto& c : cases) {
        SetUp();
        ship(1).beamcount = 1;
        ship(2).visibility = c.visibility;
        ship(2).shipclass = c.shipclass;
        tick();
        EXPECT_DOUBLE_EQ(ship(2).shield[1], c.shield) << c.what;
        EXPECT_DOUBLE_EQ(ship(2).armour, c.armour) << c.what;
        EXPECT_EQ(ship(2).visibility, c.visibilityafter) << c.what;
    }
    // Aimed at a subsystem, the hull takes half as much.
    SetUp();
    ship(1).beamcount = 1;
    ship(1).subsystem = 4;
    ship(2).visibility = 100;
    ship(2).armour = 0;
    tick();
    EXPECT_DOUBLE_EQ(ship(2).hull, 1995);
}

TEST_F(Beams, AnOnTopBeamDrainsTwiceAndEndsInHalfTheTime) {
    ship(1).beamcount = 1;
    ship(1).beamontop[1] = 1;
    tick();
    EXPECT_DOUBLE_EQ(ship(2).shield[1], 980);
    int ticks = 1;
    while (ship(1).beamactive[1] == 1 && ticks < 100) tick(), ++ticks;
    EXPECT_EQ(ticks, 21); // 40 calls of 10 leave 0, the 41st goes below
    // Out of range after the start the beam runs on.
    SetUp();
    ship(1).beamcount = 1;
    tick();
    place(5000, 0);
    tick();
    EXPECT_EQ(ship(1).beamactive[1], 1);
}

TEST_F(Beams, RechargeTwiceATickUnlessHeldByStasis) {
    auto& s = ship(1);
    s.beamorder = 0;
    s.beamcharge[1] = 100;
    s.beamcharge[2] = 400;
    s.beamstatus[3] = 3;
    s.beamcharge[3] = 0;
    tick();
    EXPECT_DOUBLE_EQ(s.beamcharge[1], 180); // 400 / 10 in each call
    EXPECT_DOUBLE_EQ(s.beamcharge[2], 400);
    EXPECT_DOUBLE_EQ(s.beamcharge[3], 0);
    f().battle.stasisplayer = 1;
    tick();
    EXPECT_DOUBLE_EQ(s.beamcharge[1], 180);
    s.shipclass = "Harrow class BB-TS";
    tick();
    EXPECT_DOUBLE_EQ(s.beamcharge[1], 260);
    // Without a recharge divisor nothing is gained.
    s.pulsechargediv = 0;
    tick();
    EXPECT_DOUBLE_EQ(s.beamcharge[1], 260);
    // Damage levels above 4 read as destroyed.
    s.beamstatus[1] = 9;
    tick();
    EXPECT_EQ(s.beamstatus[1], 4);
}

TEST_F(Beams, LinesEndOnTheShieldBubbleOrTheHull) {
    ship(1).beamcount = 1;
    f().Draw.fill(0);
    tick();
    const int y = static_cast<int>(ship(1).y);
    const int tx = static_cast<int>(ship(2).x);
    // Race 1: yellow inner line on the red outer one, stopping at radius 30.
    EXPECT_EQ(plat::FromRgb565(f().Draw.surface().get(tx - 100, y)),
              plat::FromRgb565(plat::ToRgb565(0x00FFFF)));
    EXPECT_EQ(plat::FromRgb565(f().Draw.surface().get(tx - 100, y + 1)),
              plat::FromRgb565(plat::ToRgb565(0x0000FF)));
    EXPECT_EQ(lit(tx - 25, y - 2, tx + 25, y + 2), 0);
    dump("beam_shield");
    EXPECT_EQ(f().Draw.canvas().pen.color, 0xFFFFFFu);

    // With the facing shield down the line reaches the centre.
    SetUp();
    ship(1).beamcount = 1;
    ship(2).shield[1] = 0;
    f().Draw.fill(0);
    tick();
    EXPECT_GT(lit(tx - 5, y, tx - 1, y), 0);
    dump("beam_hull");

    // Aimed at the beam emitters it ends on the aimed emitter's mount.
    SetUp();
    ship(1).beamcount = 1;
    ship(1).subsystem = 3;
    ship(2).shield[1] = 0;
    for (int e = 1; e <= 20; ++e) {
        ship(2).beamangle[e] = 64; // with heading 128: straight up
        ship(2).beamradius[e] = 20;
    }
    f().Draw.fill(0);
    tick();
    EXPECT_GT(lit(tx - 6, y - 22, tx - 4, y - 18), 0);
    EXPECT_EQ(lit(tx - 6, y - 2, tx - 4, y + 2), 0);
}

TEST(BeamsInBattle, HeldSpaceFiresTheReadyEmitterThroughTheTick) {
    hxbattle::BattleFixture fx;
    hxbattle::ShipFile own;
    own.set(385, "400").set(386, "25"); // emitter 1: full charge 400, every sector
    startFacingEnemy(fx, own);
    auto& b = fx.f().battle;
    auto& p = fx.ship(1);
    auto& t = fx.ship(2);
    p.beamcharge[1] = 400;
    auto total = [&t] { return t.shield[1] + t.shield[2] + t.shield[3] + t.shield[4] + t.armour + t.hull; };
    const double before = total();
    fx.tick({plat::PhysKey::Space});
    EXPECT_EQ(p.beamactive[1], 1);
    EXPECT_EQ(b.paprskyfrakci[1], 1); // the race's beam counts as firing
    fx.tick();
    if (const char* dir = std::getenv("HX_FRAME_DUMPS"))
        plat::SavePng(fx.f().Draw.surface(), std::string(dir) + "/beam_in_battle.png");
    EXPECT_LT(total(), before);
    EXPECT_EQ(p.beamactive[1], 1); // the beam runs on without the key
}

TEST_F(Beams, ColoursByRaceClassAndZoom) {
    struct Case {
        const char* what;
        int race;
        const char* shipclass;
        const char* name;
        bool shieldup;
        int zoom;
        plat::Color outer, inner;
    } cases[] = {
        {"race 1", 1, "Cutter class FF", "", true, 1, 0x0000FF, 0x00FFFF},
        {"race 2 at zoom 2", 2, "Cutter class FF", "", true, 2, 0x008000, 0x00FFFF},
        {"race 3", 3, "Cutter class FF", "", true, 1, 0x00FF00, 0xFFFFFF},
        {"race 4", 4, "Cutter class FF", "", true, 1, 0x00FFFF, 0xFFFFFF},
        {"race 5", 5, "Cutter class FF", "", false, 1, 0x00FF00, 0xFFFFFF},
        {"race 6 on a shield", 6, "Cutter class FF", "", true, 1, 0xFF8000, 0xFFFFFF},
        {"race 6 on the hull", 6, "Cutter class FF", "", false, 1, 0xFF0000, 0xFFFFFF},
        {"race 1 at zoom 4", 1, "Cutter class FF", "", true, 4, 0, 0x0066FF},
        {"race 2 at zoom 4", 2, "Cutter class FF", "", true, 4, 0, 0x00A872},
        {"race 6 at zoom 4", 6, "Cutter class FF", "", true, 4, 0, 0xFF8000},
        {"Harrow class", 2, "Harrow class BB-TS", "", true, 1, 0xFF00D2, 0xFF00D2},
        {"Aethyr Destroyer", 3, "Cutter class FF", "Aethyr Destroyer", false, 1, 0xFF8000, 0xFF8000},
    };
    auto px = [this](int x, int y) { return plat::FromRgb565(f().Draw.surface().get(x, y)); };
    auto as565 = [](plat::Color c) { return plat::FromRgb565(plat::ToRgb565(c)); };
    for (const auto& c : cases) {
        SetUp();
        auto& s = ship(1);
        s.beamcount = 1;
        s.race = static_cast<uint8_t>(c.race);
        s.shipclass = c.shipclass;
        s.name = c.name;
        f().battle.zoom = static_cast<uint8_t>(c.zoom);
        if (!c.shieldup) ship(2).shield[1] = 0;
        place(200, 0);
        f().Draw.fill(0);
        tick();
        const int x = static_cast<int>(s.x) + 100, y = static_cast<int>(s.y);
        EXPECT_EQ(px(x, y), as565(c.inner)) << c.what;
        // Beside the inner line the outer one shows, except at zoom 4 where it is 1 px too.
        const plat::Color beside = c.zoom == 1 ? as565(c.outer) : 0u;
        if (c.zoom != 2) {
            EXPECT_EQ(px(x, y + 1), beside) << c.what;
        }
    }
}

// An emitter without a full charge is not a beam: it never starts, so a
// ready emitter after it still may, and the target's systems are left alone.
TEST_F(Beams, AnEmitterWithNoFullChargeNeverStarts) {
    auto& s = ship(1);
    auto& t = ship(2);
    s.beamcount = 2;
    s.beammax[1] = 0;
    s.beamcharge[1] = 0;
    t.shield.fill(0);
    t.armour = 0;
    tick();
    EXPECT_EQ(s.beamactive[1], 0);
    EXPECT_EQ(s.beamactive[2], 1);
    s.beamcount = 1;
    s.beamactive[2] = 0;
    t.hull = 2000;
    auto levels = [&t] {
        int sum = t.impulsedamage + t.tractordamage + t.sensors + t.cloakdamage - t.warpcore;
        for (int e = 1; e <= 20; ++e) sum += t.beamstatus[e];
        for (int k = 1; k <= 4; ++k)
            for (int m = 1; m <= 12; ++m)
                sum += t.launchers[k].tubedamage[m] + t.pulsebanks[k].cannondamage[m];
        for (int q = 1; q <= 4; ++q) sum += t.shieldgendamage[q];
        return sum;
    };
    const int before = levels();
    for (int i = 0; i < 20; ++i) tick();
    EXPECT_EQ(s.beamactive[1], 0);
    EXPECT_DOUBLE_EQ(s.beamcharge[1], 0);
    EXPECT_DOUBLE_EQ(t.hull, 2000);
    const int raised = levels() - before;
    EXPECT_EQ(raised, 0) << "no call of the damage model";
}

TEST(BeamsInBattle, SpaceStartsTheChargedEmitterPastOneWithNoFullCharge) {
    hxbattle::BattleFixture fx;
    hxbattle::ShipFile own;
    own.set(384, "2").set(385, "400").set(386, "25").set(390, "400").set(391, "25");
    startFacingEnemy(fx, own);
    auto& p = fx.ship(1);
    p.beammax[1] = 0; // as a hand-edited ship would give it
    p.beamcharge[1] = 0;
    p.beamcharge[2] = 400;
    fx.tick({plat::PhysKey::Space});
    EXPECT_EQ(p.beamactive[1], 0);
    EXPECT_EQ(p.beamactive[2], 1);
}
