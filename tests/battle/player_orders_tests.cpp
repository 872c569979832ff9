// The player's orders: fire orders and the friendly-fire warning, helm and
// speed limits, high-energy turns, shield reinforcement, power distribution,
// the stasis field and the cloak.
#include "battle_fixture.h"

#include "battle/player_orders.h"
#include "battle/weapon_rules.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

using hxbattle::BattleFixture;
using plat::PhysKey;

namespace {

// Used both as the expected warning and as the line planted in the log. The rule recognises a
// standing warning by its text, so the two must match exactly.
const char* const kFriendly = "We should not fire on friendly targets, sir!";

class Orders : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds and panel pictures";
    }
    // The values are set after run() so that setting up the battle can't overwrite them. With one
    // own ship the enemies are 2 and 3; with two they move up to 3 and 4.
    void start(const char* shipclass = "Cutter class FF", std::vector<int> own = {0}) {
        fx.shipType(0, hxbattle::ShipFile{}.shipclass(shipclass));
        fx.shipType(1);
        fx.start(own, {1, 1});
        fx.run();
        auto& p = me();
        p.energy = 1000;
        p.uhel = 100;
        p.speed = 0;
    }
    battle::Tlod& me() { return fx.ship(1); }
    // One pass of the order block with the given keys held.
    void orders(std::initializer_list<PhysKey> keys) {
        // Only the order block runs, without movement, drive or reports, so changes in energy and
        // speed come from the orders alone and a posted message stays in nextmessage. Only the
        // keys passed in are let go afterwards; one held through fx.hold stays down from pass to
        // pass.
        for (auto k : keys) fx.hold(k);
        fx.f().Input.Update();
        battle::playerorders(fx.f(), me());
        for (auto k : keys) fx.hold(k, false);
        fx.f().Input.Update();
    }
    // The name of the latest sound, or empty when nothing has played since the log was cleared.
    std::string sound() {
        const auto plays = fx.backend().recorder().plays();
        return plays.empty() ? "" : plays.back().name;
    }
    BattleFixture fx;
};

} // namespace

// This one goes through whole ticks, because the counter is re-armed by the shot and not by the
// order.
TEST_F(Orders, HeldFireKeyOrdersUntilAShotReArmsItsCounter) {
    start();
    auto& p = me();
    p.target = 2;
    for (int k = 1; k <= 4; ++k) p.pulsebanks[k].installed = 0;
    p.launchers[1].loaded[1][1] = 1; // one tube, ready, reloading at once
    std::vector<int> orders;
    for (int t = 1; t <= 12; ++t) {
        // Keep the enemy dead ahead and in range.
        fx.ship(2).x = p.x + plat::Cos256(p.uhel) * 300;
        fx.ship(2).y = p.y + plat::Sin256(p.uhel) * 300;
        fx.hold(PhysKey::C);
        fx.tick();
        orders.push_back(p.volleyorder);
    }
    fx.hold(PhysKey::C, false);
    // The shot of tick 1 sets a wait of 10, so ticks 2 to 10 give no order and tick 11 orders
    // again. Two orders that both fire make at least two torpedoes.
    EXPECT_EQ(orders, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_GE(p.torpedoesfired, 2);
}

// The first press only warns and starts the wait of 20. A press made while the warning is the
// newest log line counts as confirmation and gives the order.
TEST_F(Orders, AFriendlyTargetIsWarnedOfFirstAndFiredOnWhenTheWarningStands) {
    start("Cutter class FF", {0, 0});
    auto& p = me();
    auto& b = fx.f().battle;
    p.target = 2; // an ally
    orders({PhysKey::V});
    EXPECT_EQ(p.pulseorder, 0);
    EXPECT_EQ(fx.f().bridge.nextmessage, kFriendly);
    EXPECT_EQ(b.pulsecooldown, 20);
    // The reports that would move the message into the log don't run here, so the test puts it
    // there itself.
    fx.f().bridge.messagelines[1] = kFriendly;
    // No pass without the key came in between, so the 20 would still be running and hold back the
    // second press.
    b.pulsecooldown = 0;
    orders({PhysKey::V});
    EXPECT_EQ(p.pulseorder, 1);
    orders({});
    EXPECT_EQ(p.pulseorder, 0); // the order lasts only while the key is held
}

// The plain turn is the turn rate, 4. A high-energy turn is one and a half times that, 6, and both
// keys together give twice the rate, 8, not the sum of 10. Holding both still costs only 1 energy.
TEST_F(Orders, TurnsAndHighEnergyTurns) {
    start();
    auto& p = me();
    p.turnrate = 4;
    struct Case {
        std::initializer_list<PhysKey> keys;
        int energy;
        int turn, cost;
        std::array<int, 6> flashes;
    };
    // The flashes are listed from 0 but belong to buttons 1 to 6. In the last case 2 energy is
    // refused although the turn costs 1, so the energy needed is higher than the price; heading,
    // energy and flashes stay as they were.
    const Case cases[] = {
        {{PhysKey::Numpad4}, 1000, -4, 0, {1, 0, 0, 0, 0, 0}},
        {{PhysKey::Numpad6}, 1000, 4, 0, {0, 1, 0, 0, 0, 0}},
        {{PhysKey::Numpad7}, 1000, -6, 1, {0, 0, 0, 0, 1, 0}},
        {{PhysKey::Numpad7, PhysKey::Numpad4}, 1000, -8, 1, {1, 0, 0, 0, 1, 0}},
        {{PhysKey::Numpad9, PhysKey::Numpad6}, 1000, 8, 1, {0, 1, 0, 0, 0, 1}},
        {{PhysKey::Numpad9}, 2, 0, 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // All cases share one ship, so heading, energy, flashes and message are reset each time.
        // From 100 no turn here comes near the ends of the circle.
        p.uhel = 100;
        p.energy = c.energy;
        fx.f().bridge.buttonflash.fill(0);
        fx.f().bridge.nextmessage.clear();
        orders(c.keys);
        EXPECT_EQ(p.uhel, 100 + c.turn);
        EXPECT_EQ(p.energy, c.energy - c.cost);
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(fx.f().bridge.buttonflash[i], c.flashes[static_cast<size_t>(i - 1)]);
        EXPECT_EQ(fx.f().bridge.nextmessage, c.energy == 2 ? "Not enough energy for high energy turn" : "");
    }
}

// Each key press changes the speed by the acceleration of 0.5, and the result is then cut to the
// limits. Numpad5 stops the ship at once, from 4 to 0.
TEST_F(Orders, SpeedLimitsAndTheEnginePowerFloor) {
    start();
    auto& p = me();
    p.maxspeed = 6;
    p.minspeed = -2;
    p.acceleration = 0.5;
    struct Case {
        int zoom, enginepower;
        double speed;
        PhysKey key;
        double after;
    };
    // 5.8 + 0.5 is cut to 6 and -1.8 - 0.5 to -2. With engine power 0, 0.2 - 0.5 stops at 0, and
    // with power 1, -0.8 - 0.5 stops at -1, before minspeed is reached. At zoom 2 the step is
    // still 0.5.
    const Case cases[] = {
        {1, 3, 5.8, PhysKey::Numpad8, 6},  {1, 3, -1.8, PhysKey::Numpad2, -2},
        {1, 0, 0.2, PhysKey::Numpad2, 0},  {1, 1, -0.8, PhysKey::Numpad2, -1},
        {2, 1, 0, PhysKey::Numpad2, -0.5}, {2, 2, -0.5, PhysKey::Numpad2, -1},
        {1, 3, 4, PhysKey::Numpad5, 0},
    };
    for (const auto& c : cases) {
        fx.f().battle.zoom = static_cast<uint8_t>(c.zoom);
        p.enginepower = static_cast<uint8_t>(c.enginepower);
        p.speed = c.speed;
        orders({c.key});
        EXPECT_DOUBLE_EQ(p.speed, c.after) << c.speed << " power " << c.enginepower << " zoom " << c.zoom;
    }
    // Above the top speed on a warp course the limit waits.
    p.speed = 20;
    p.holdcourse = 1;
    orders({});
    EXPECT_EQ(p.speed, 20);
}

TEST_F(Orders, ShieldReinforcementNeedsFiftyEnergyAndAWorkingEmitter) {
    start();
    auto& p = me();
    auto& b = fx.f().battle;
    fx.f().battle.soundon = 1;
    p.shield.fill(100);
    p.energy = 49;
    // A refusal leaves the counter at 0, so a held key is refused, with its sound, on every pass.
    // Clearing the recorder first makes sure the sound belongs to this pass.
    for (int t = 0; t < 2; ++t) {
        fx.backend().recorder().clearLog();
        orders({PhysKey::Up});
        EXPECT_EQ(sound(), "notavailable") << "refused again in every tick";
        EXPECT_EQ(b.shieldboostcooldown, 0);
    }
    EXPECT_EQ(fx.f().bridge.nextmessage, "Not enough energy for shield reinforcement");
    p.energy = 50;
    // Exactly 50 energy is enough. It buys 500 points, taking the arc from 100 to 600, and only
    // this success starts the wait of 20.
    orders({PhysKey::Left});
    EXPECT_EQ(p.shield[3], 600); // Left reinforces the port arc
    EXPECT_EQ(p.energy, 0);
    EXPECT_EQ(b.shieldboostcooldown, 20);
    p.energy = 100;
    // Energy is plentiful now, so the damaged emitter is the only ground for refusal, and neither
    // the shield nor the energy may change.
    p.shieldgendamage[4] = 3;
    fx.hold(PhysKey::Down);
    for (int t = 0; t < 20; ++t) orders({});
    b.shieldboostcooldown = 0;
    orders({PhysKey::Down});
    EXPECT_EQ(p.shield[4], 100);
    EXPECT_EQ(p.energy, 100);
    EXPECT_EQ(fx.f().bridge.nextmessage,
              "This shield emitor is not functional and energy could not be transfered.");
}

// The three shares may not add up to more than the warp core. 2 + 2 + 2 already fills the 6, so
// Insert is ignored without a sound or a wait; once End has freed one unit, PageUp can take it for
// the engines.
TEST_F(Orders, PowerKeysStayWithinTheWarpCore) {
    start();
    auto& p = me();
    auto& b = fx.f().battle;
    fx.f().battle.soundon = 1;
    p.warpcore = 6;
    p.weaponpower = p.shieldpower = p.enginepower = 2;
    fx.backend().recorder().clearLog();
    orders({PhysKey::Insert});
    EXPECT_EQ(p.weaponpower, 2);
    EXPECT_EQ(b.weaponsupcooldown, 0);
    EXPECT_TRUE(fx.backend().recorder().plays().empty());
    orders({PhysKey::End});
    EXPECT_EQ(p.shieldpower, 1);
    EXPECT_EQ(b.shieldsdowncooldown, 10);
    orders({PhysKey::PageUp});
    EXPECT_EQ(p.enginepower, 3);
    // A share at 0 can't be lowered further.
    p.weaponpower = 0;
    orders({PhysKey::Delete});
    EXPECT_EQ(p.weaponpower, 0);
    // Held in a stasis field the counters run but nothing changes.
    b.stasisplayer = 1;
    orders({PhysKey::Home});
    EXPECT_EQ(p.shieldpower, 1);
}

// The field needs more energy than its price: 271 pays 270 and leaves 1, while exactly 270 is
// refused and kept. The Harrow class pays 100. A class without the field loses nothing, however
// much energy it has.
TEST_F(Orders, StasisFieldCostsItsClassItsPriceInEnergy) {
    struct Case {
        const char* shipclass;
        int energy;
        bool created;
        int left;
    };
    const Case cases[] = {{"Augury class BB-TS", 271, true, 1},
                          {"Augury class BB-TS", 270, false, 270},
                          {battle::kHarrowClass, 101, true, 1},
                          {"Cutter class FF", 1000, false, 1000}};
    for (const auto& c : cases) {
        // A field created in one case would still be standing in the next, so each has its own
        // battle.
        BattleFixture g;
        g.shipType(0, hxbattle::ShipFile{}.shipclass(c.shipclass));
        g.shipType(1);
        g.start({0}, {1, 1});
        g.run();
        auto& p = g.ship(1);
        // Tab is also the cloak key, so the cloak is taken away to leave the stasis field as its
        // only use.
        p.hascloak = 0;
        p.energy = c.energy;
        // Speed and tractor beam start switched on, so that the zeros expected below show the
        // field stopping the ship.
        g.ship(2).speed = 3;
        g.ship(2).tractoron = 1;
        g.hold(PhysKey::Tab);
        g.f().Input.Update();
        battle::playerorders(g.f(), p);
        EXPECT_EQ(g.f().battle.stasisenemy, c.created ? 1 : 0) << c.shipclass << " " << c.energy;
        EXPECT_EQ(p.energy, c.left) << c.shipclass;
        if (c.created) {
            EXPECT_EQ(g.f().battle.stasistime, 600);
            EXPECT_EQ(g.ship(2).speed, 0);
            EXPECT_EQ(g.ship(2).tractoron, 0);
            EXPECT_EQ(g.f().bridge.nextmessage, "TEMPORAL STASIS FIELD CREATED");
        }
    }
}

// Visibility moves by 3 a pass: down towards 45 while cloaked, and back up to 252 when not.
TEST_F(Orders, HeldTabCloaksFadesDecloaksAndABrokenCloakGivesWay) {
    start();
    auto& p = me();
    p.hascloak = 1;
    p.visibility = 255;
    fx.ship(2).sensorstrength = 40;
    fx.ship(3).sensorstrength = 120; // above 100: not counted
    orders({PhysKey::Tab});
    EXPECT_EQ(p.cloaked, 1);
    EXPECT_EQ(p.revealed, 0);
    EXPECT_EQ(p.detectiondelay, 60 * 30);
    EXPECT_EQ(p.visibility, 252);
    std::vector<int> seen;
    int ticks = 1;
    // At 3 a pass visibility first drops under 100 on pass 52, at 99. The limit of 200 only keeps
    // a failing cloak rule from looping forever.
    while (p.cloaked == 1 && ticks < 200) {
        orders({PhysKey::Tab});
        ++ticks;
    }
    EXPECT_EQ(p.revealed, 1);
    EXPECT_LT(p.visibility, 100);
    // Fading stops at 45 once the key is let go.
    p.cloaked = 1;
    // From below 100 it takes at most 18 passes to reach 45, so 40 passes prove that the fading
    // stops there.
    for (int t = 0; t < 40; ++t) orders({});
    EXPECT_EQ(p.visibility, 45);
    // A broken device drops the cloak below 95 on its own.
    p.cloakdamage = 3;
    battle::forceddecloak(fx.f(), p);
    EXPECT_EQ(p.cloaked, 0);
    EXPECT_EQ(p.revealed, 1);
    // From 45 the way up takes 69 passes, 45 + 69 * 3 = 252. The remaining passes show that it
    // stays at 252 and doesn't go on to 255.
    for (int t = 0; t < 80; ++t) orders({});
    EXPECT_EQ(p.visibility, 252);
    orders({PhysKey::Tab});
    EXPECT_EQ(p.cloaked, 0); // a broken device cannot cloak
}

TEST_F(Orders, ACrippledShipDropsItsOrders) {
    start();
    auto& p = me();
    p.volleyorder = p.pulseorder = p.beamorder = p.roundrobinorder = p.tractororder = 1;
    p.hull = 0.10 * p.hullunit;
    battle::lapseorders(fx.f(), p);
    // The sum stands for all five flags, none of which may survive.
    EXPECT_EQ(p.volleyorder + p.pulseorder + p.beamorder + p.roundrobinorder + p.tractororder, 0);
}

// Through the tick: a refused reinforcement's "Notavailable" and a power
// key's "beep" sound at the volume the item was left at; a reinforcement's
// own "beep" is at full volume.
TEST_F(Orders, RefusalsAndPowerKeysSoundAtTheItemsLastVolume) {
    start();
    auto& p = me();
    auto& f = fx.f();
    f.battle.soundon = 1;
    f.battle.soundattenuation = 1500;
    // Two odd volumes, different from each other and from the attenuation, so the one heard tells
    // which setting was used.
    f.DXWaveList1.find("Notavailable").setVolume(-777);
    f.DXWaveList1.find("beep").setVolume(-555);
    // Gives the volume of the latest play of that name, ignoring case, and empties the log so the
    // next call sees only newer sounds. The 1 means it wasn't played and matches none of the
    // expected volumes.
    auto volumeof = [&](const std::string& name) {
        int v = 1;
        for (const auto& e : fx.backend().recorder().plays())
            if (plat::LowerCase(e.name) == plat::LowerCase(name)) v = e.volume;
        fx.backend().recorder().clearLog();
        return v;
    };
    // One short of the 50 a reinforcement needs, which brings the refusal sound.
    p.energy = 49;
    fx.backend().recorder().clearLog();
    fx.tick({PhysKey::Up});
    EXPECT_EQ(volumeof("Notavailable"), -777);
    p.warpcore = 10;
    p.weaponpower = p.shieldpower = p.enginepower = 2;
    fx.tick({PhysKey::End});
    EXPECT_EQ(p.shieldpower, 1);
    EXPECT_EQ(volumeof("beep"), -555);
    p.energy = 500;
    // The same sound as the power key's, but the reinforcement sets it to 0, full volume, in place
    // of the -555 left on the item.
    fx.tick({PhysKey::Down});
    EXPECT_EQ(volumeof("beep"), 0);
}
