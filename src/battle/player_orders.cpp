// The player's order block and the forced decloak.
#include "battle/player_orders.h"

#include "app/form.h"
#include "app/message_log.h"
#include "app/sounds.h"
#include "battle/player_keys.h"
#include "battle/torpedoes.h"
#include "battle/weapon_rules.h"
#include "platform/numbers.h"

#include <algorithm>

namespace battle {

using plat::PhysKey;

namespace {

// fireorder compares this text with the newest message line to learn whether the warning has been
// given, so what is posted and what is tested must stay one constant.
const char* const kFriendly = "We should not fire on friendly targets, sir!";

bool down(TForm1& f, plat::InputState s) {
    return f.Input.state(s);
}

// A fire order stands while its key is held at counter 0 and the target is
// an enemy; at a friend the first press only warns, and a press while the
// warning is the newest line fires after all.
void fireorder(TForm1& f, Tlod& ship, plat::InputState key, int& counter, uint8_t& order, bool held) {
    // Cleared first, so a released key, a running counter or a stasis field leaves no order
    // standing from the tick before.
    order = 0;
    if (!down(f, key) || counter != 0 || held) return;
    const Tlod* t = targetship(f, ship);
    // Side 2 gets the order at once. The second test looks at the message line and not at the
    // target, so a newer message brings the warning back on the next press at a friend.
    if ((t && t->side == 2) || f.bridge.messagelines[1] == kFriendly) {
        order = 1;
    } else if (t && t->side == 1) {
        app::postmessageline1(f, kFriendly);
        // Keeps the same key press from confirming its own warning on the next tick: the player
        // must let go, which clears the counter, or hold on until it runs out.
        counter = 20;
    }
}

void modes(TForm1& f, Tlod& ship, bool held) {
    auto& b = f.battle;
    if (down(f, plat::isShift) && b.warheadcooldown == 0 && !held) {
        const auto& stock = ship.torpedostock;
        // Each warhead looks at the stock of the other: with warhead 1 loaded, stock[2] = 0 gives
        // the message and stock[2] = 3 makes the change. The two conditions exclude each other, so
        // one press never does both.
        if ((stock[1] < 1 && ship.warhead == 2) || (stock[2] < 1 && ship.warhead == 1))
            app::postmessageline1(f, "No other warheads are available");
        if ((stock[1] > 0 && ship.warhead == 2) || (stock[2] > 0 && ship.warhead == 1)) zmentorpeda(f, ship);
        b.warheadcooldown = 15;
    }
    if (down(f, plat::isS) && b.torpedomodecooldown == 0 && !held) {
        // The message below reads the new value, so the switch has to come first.
        ship.fixedlaunchers = ship.fixedlaunchers == 0 ? 1 : 0;
        app::postmessagealways(f, ship.fixedlaunchers == 0 ? "Torpedoes automatic targeting"
                                                           : "Torpedoes manual targeting");
        b.torpedomodecooldown = 15;
    }
}

void pulsemode(TForm1& f, Tlod& ship, bool held) {
    auto& b = f.battle;
    if (down(f, plat::isA) && b.pulsemodecooldown == 0 && !held) {
        ship.fixedpulse = ship.fixedpulse == 0 ? 1 : 0;
        app::postmessagealways(f,
                               ship.fixedpulse == 0 ? "Pulse automatic targeting" : "Pulse manual targeting");
        b.pulsemodecooldown = 15;
    }
}

void turn(Tlod& ship, int by) {
    // The heading is one byte with 256 steps to the circle, and the cast does the wrapping: 250 +
    // 10 gives 4, and 3 - 5 gives 254. hitangle takes the same step, so the two turn together.
    ship.uhel = static_cast<uint8_t>(ship.uhel + by);
    ship.hitangle += by;
}

void helm(TForm1& f, Tlod& ship, bool held) {
    auto& b = f.battle;
    auto& flash = f.bridge.buttonflash;
    const bool engines = ship.atwarp == 0 && ship.impulsedamage < 4;
    // Steering asks for more than the throttle does: a ship holding its course can still change
    // speed but cannot turn.
    const bool steer = engines && ship.holdcourse == 0 && !held;
    const bool left = down(f, plat::isNumpad4), right = down(f, plat::isNumpad6);
    // The comma keeps the button flash under the same condition as the turn. With both keys held
    // the two turns cancel out.
    if (left && steer) turn(ship, -ship.turnrate), flash[1] = 1;
    if (right && steer) turn(ship, ship.turnrate), flash[2] = 1;
    if (down(f, plat::isNumpad8) && engines && !held) {
        ship.speed += ship.acceleration;
        if (ship.speed > ship.maxspeed) ship.speed = ship.maxspeed;
        flash[3] = 1;
    }
    if (down(f, plat::isNumpad2) && engines && !held) {
        // No floor here; the limits further down stop the speed at what minspeed and the engine
        // power allow.
        ship.speed -= ship.acceleration;
        flash[4] = 1;
    }
    // All stop works even inside a stasis field.
    if (down(f, plat::isNumpad5) && engines) ship.speed = 0;

    // The upper limit is left off at warp and while holding course or following at warp, where the
    // speed may lie above maxspeed.
    if (ship.speed > ship.maxspeed && ship.atwarp == 0 && ship.holdcourse == 0 && ship.followatwarp == 0)
        ship.speed = ship.maxspeed;
    if (ship.speed < ship.minspeed) ship.speed = ship.minspeed;
    // Engine power limits how fast the ship may back up: not at all at 0, 1 / zoom at 1, 2 / zoom
    // at 2, and from 3 on minspeed alone counts. At zoom 2 and power 1, a speed of -1.5 becomes
    // -0.5.
    if (ship.enginepower == 0) ship.speed = std::max(ship.speed, 0.0);
    if (ship.enginepower == 1) ship.speed = std::max(ship.speed, -1.0 / b.zoom);
    if (ship.enginepower == 2) ship.speed = std::max(ship.speed, -2.0 / b.zoom);

    // High-energy turns: on top of a plain turn held with them, or a sharper
    // turn of their own.
    auto hardturn = [&](plat::InputState key, bool plain, int sign, int flashno) {
        if (!down(f, key) || !steer) return;
        if (ship.energy > 2 && ship.turnrate > 0) {
            // With turnrate 3, the plain key and this one together turn the ship by 3 + 3 = 6,
            // this one alone by 5. Either way it costs 1 energy for the tick.
            if (plain)
                turn(ship, sign * ship.turnrate);
            else
                turn(ship, sign * (ship.turnrate + 2));
            flash[flashno] = 1;
            ship.energy -= 1;
        } else {
            app::postmessageline1(f, "Not enough energy for high energy turn");
        }
    };
    hardturn(plat::isNumpad7, left, -1, 5);
    hardturn(plat::isNumpad9, right, 1, 6);
}

void reinforce(TForm1& f, Tlod& ship, bool held) {
    auto& b = f.battle;
    // The order decides which shield a key feeds: Up 1, Right 2, Left 3, Down 4.
    const plat::InputState keys[4] = {plat::isUp, plat::isRight, plat::isLeft, plat::isDown};
    bool any = false;
    for (auto k : keys) any = any || down(f, k);
    // One counter serves all four keys and is counted once a tick, even in a stasis field. The
    // result is not needed, since the loop tests the counter itself.
    keycounter(b.shieldboostcooldown, any);
    for (int q = 1; q <= 4; ++q) {
        if (!down(f, keys[q - 1]) || b.shieldboostcooldown != 0 || held) continue;
        // A refusal leaves the counter at 0, so it repeats every tick.
        if (ship.energy > 49 && ship.shieldgendamage[q] < 3) {
            app::playinterface(f, "beep");
            ship.shield[q] += 500;
            ship.energy -= 50;
            // Also ends the matter for the keys still to come in this loop, so with Up and Right
            // both held shield 1 gets the energy and shield 2 waits.
            b.shieldboostcooldown = 20;
        } else if (ship.energy > 49) {
            app::playunchanged(f, "Notavailable");
            app::postmessageline1(f,
                                  "This shield emitor is not functional and energy could not be transfered.");
        } else {
            app::playunchanged(f, "Notavailable");
            app::postmessageline1(f, "Not enough energy for shield reinforcement");
        }
    }
}

void power(TForm1& f, Tlod& ship, bool held) {
    auto& b = f.battle;
    struct Key {
        PhysKey key;
        int& counter;
        uint8_t& level;
        bool raise;
    };
    // Counters and levels are references, so changes reach the battle and the ship directly. Each
    // raise and lower pair works on one level.
    Key keys[6] = {{PhysKey::Insert, b.weaponsupcooldown, ship.weaponpower, true},
                   {PhysKey::Delete, b.weaponsdowncooldown, ship.weaponpower, false},
                   {PhysKey::Home, b.shieldsupcooldown, ship.shieldpower, true},
                   {PhysKey::End, b.shieldsdowncooldown, ship.shieldpower, false},
                   {PhysKey::PageUp, b.enginesupcooldown, ship.enginepower, true},
                   {PhysKey::PageDown, b.enginesdowncooldown, ship.enginepower, false}};
    bool act[6];
    // All counters are counted before the stasis test, so keys released inside a field are still
    // cleared.
    for (int i = 0; i < 6; ++i) act[i] = keycounter(keys[i].counter, f.Input.direct(keys[i].key));
    if (held) return;
    for (int i = 0; i < 6; ++i) {
        if (!act[i]) continue;
        Key& k = keys[i];
        // Summed afresh for each key, because an earlier one may have changed a level: with a
        // warpcore of 6 fully used, Delete frees a point that Home can take in the same tick.
        const int total = ship.weaponpower + ship.shieldpower + ship.enginepower;
        // A level of 0 must not be lowered, as the byte would wrap to 255. A refused key keeps its
        // counter at 0 and is tried again next tick.
        if (k.raise ? total >= ship.warpcore : k.level == 0) continue;
        k.level = static_cast<uint8_t>(k.level + (k.raise ? 1 : -1));
        app::playunchanged(f, "beep");
        k.counter = 10;
    }
}

void stasisfield(TForm1& f, Tlod& ship, bool held) {
    auto& b = f.battle;
    const bool augury = ship.shipclass == "Augury class BB-TS";
    const bool harrow = ship.shipclass == kHarrowClass;
    const int cost = augury ? 270 : 100;
    // A Harrow may raise the field while a stasis field is up against the player; an Augury may
    // not.
    if (!down(f, plat::isTab) || ship.hull <= 0 || !((augury && !held) || harrow)) return;
    // The energy must exceed the cost, so an Augury with exactly 270 is refused. A field already
    // running is not renewed.
    if (b.stasisenemy != 0 || ship.energy <= cost) return;
    b.stasisenemy = 1;
    b.stasistime = 600;
    ship.energy -= cost;
    app::postmessage(f, "TEMPORAL STASIS FIELD CREATED");
    for (int i = 1; i <= b.pocetlodi; ++i) {
        Tlod& s = *b.lode[i];
        if (s.side != 2) continue;
        s.speed = 0;
        s.tractoron = 0;
    }
}

void cloak(TForm1& f, Tlod& ship) {
    auto& b = f.battle;
    // Tests stasisplayer itself and not the held flag, so the exemption of the Harrow class does
    // not reach the cloak.
    if (!down(f, plat::isTab) || b.stasisplayer != 0 || ship.hascloak != 1 || ship.hull <= 0) return;
    // The cloak sounds are named the other way round; each plays as named.
    if (ship.cloaked == 1 && ship.visibility < 95) {
        ship.cloaked = 0;
        ship.revealed = 1;
        app::playplayercentred(f, "cloakengaged");
    } else if (ship.cloaked == 0 && ship.visibility > 245 && ship.cloakdamage != 3 && ship.cloakdamage != 4) {
        ship.cloaked = 1;
        ship.revealed = 0;
        int best = 0;
        for (int i = 1; i <= b.pocetlodi; ++i) {
            const Tlod& s = *b.lode[i];
            if (s.side != ship.side && s.alive() && s.sensorstrength < 100)
                best = std::max<int>(best, s.sensorstrength);
        }
        // The best sensor below 100 among living ships of other sides sets the delay: 70 gives 30
        // * 30 = 900, and no such ship gives the full 3000. Sensors of 100 or more do not count.
        ship.detectiondelay = (100 - best) * 30;
        app::playplayercentred(f, "cloakdisengaged");
    }
}

} // namespace

void playerorders(TForm1& f, Tlod& ship) {
    auto& b = f.battle;
    const bool held = playerheld(f);

    ship.tractororder = 0;
    if (down(f, plat::isH) && b.tractorcooldown == 0 && ship.atwarp == 0 && !held &&
        ship.shipclass != "Strain 3316 Bioship") {
        ship.tractororder = 1;
        b.tractorcooldown = 10;
    }
    fireorder(f, ship, plat::isC, b.volleycooldown, ship.volleyorder, held);
    fireorder(f, ship, plat::isX, b.salvocooldown, ship.roundrobinorder, held);
    modes(f, ship, held);
    fireorder(f, ship, plat::isV, b.pulsecooldown, ship.pulseorder, held);
    pulsemode(f, ship, held);
    fireorder(f, ship, plat::isSpace, b.beamcooldown, ship.beamorder, held);
    // From here on the steps draw on the same energy in this order. An Augury with 320 that
    // reinforces a shield for 50 is left with 270, too little for the stasis field in the same
    // tick.
    helm(f, ship, held);
    reinforce(f, ship, held);
    power(f, ship, held);
    stasisfield(f, ship, held);
    cloak(f, ship);

    // The bounds keep the byte from wrapping: the lowest result is 46 - 3 = 43, the highest 249 +
    // 3 = 252. From 252 down to 45 takes 69 ticks, and the limit of 95 for decloaking is passed
    // after 53.
    if (ship.cloaked == 1 && ship.visibility > 45)
        ship.visibility = static_cast<uint8_t>(ship.visibility - 3);
    else if (ship.cloaked == 0 && ship.visibility < 250)
        ship.visibility = static_cast<uint8_t>(ship.visibility + 3);
}

void forceddecloak(TForm1& f, Tlod& ship) {
    // Needs neither Tab nor freedom from stasis. It changes the state alone; the ship becomes
    // visible again through the ramp in playerorders.
    if (ship.cloaked == 1 && ship.visibility < 95 && (ship.cloakdamage == 3 || ship.cloakdamage == 4)) {
        ship.cloaked = 0;
        ship.revealed = 1;
        app::playplayercentred(f, "cloakengaged");
    }
}

void lapseorders(TForm1& f, Tlod& ship) {
    // The hull is rounded before the test: 10.6 percent counts as 11 and keeps the orders, 10.4
    // drops them.
    if (plat::Round(ship.hullpercent()) >= 11 && f.battle.paused == 0) return;
    ship.volleyorder = ship.roundrobinorder = ship.pulseorder = ship.beamorder = ship.tractororder = 0;
}

} // namespace battle
