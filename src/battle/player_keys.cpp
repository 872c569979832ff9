// The player's keys in battle.
#include "battle/player_keys.h"

#include "app/form.h"
#include "app/message_log.h"
#include "app/sounds.h"
#include "battle/display_mode.h"
#include "battle/player_orders.h"
#include "battle/star_field.h"
#include "battle/weapon_rules.h"
#include "platform/numbers.h"

#include <array>
#include <cmath>

namespace battle {

using plat::InputState;
using plat::PhysKey;

namespace {

// Indexed by subsystem number 0..9, in the same order as kSubsystemMessages. skipsubsystems relies
// on the same numbering (1 launchers, 2 pulse banks, 3 beams, 4 engines, 9 cloak), so a reordering
// has to touch all three.
const std::array<const char*, 10> kSubsystemNames = {
    "Primary hull",  "Torpedo launchers", "Pulse cannons", "Beam weapons", "Engines",
    "Energy source", "Shields",           "Tractor beam",  "Sensors",      "Cloaking device"};
const std::array<const char*, 10> kSubsystemMessages = {
    "Targeting their Primary hull.",     "Targeting their Torpedo launchers.",
    "Targeting their Pulse cannons.",    "Targeting their Beam weapons.",
    "Targeting their Engines.",          "Targeting their Energy source.",
    "Targeting their Shields emitters.", "Targeting their Tractor beam emitter.",
    "Targeting their Sensors pallets.",  "Targeting their Cloaking device."};

const char* const kQuestion = "Sir, are you sure you want to run away from the fight?";
const char* const kEmergency = "Aye aye, sir. Setting course for emergency warp.";

// Steps through ships 2..n and wraps to 2, so that the player's own ship, number 1, is never
// reached from a target in that range. With n = 4: 2, 3, 4, 2.
int nextnumber(int t, int n) {
    return t + 1 > n ? 2 : t + 1;
}

void displaykeys(TForm1& f, Tlod& ship) {
    auto& b = f.battle;
    auto& in = f.Input;
    // The ship is put on the view centre after fullscreen has run, and the stars are then
    // generated anew for the changed mode.
    auto switchmode = [&](int w, int h) {
        fullscreen(f, w, h, 0);
        ship.x = b.viewcx;
        ship.y = b.viewcy;
        generujhvezdy(f);
    };
    if (in.state(plat::isF1) && b.screenwidth == 1024) switchmode(800, 600);
    if (in.state(plat::isF2) && b.screenwidth == 800) switchmode(1024, 768);
    const std::array<std::pair<InputState, uint8_t>, 3> zooms = {
        {{plat::isF5, 1}, {plat::isF6, 2}, {plat::isF7, 4}}};
    // The comparison with the current scale keeps a held key from rescaling the battle again every
    // tick.
    for (const auto& [key, z] : zooms)
        if (in.state(key) && b.meritko != z) {
            zmenmeritko(f, z, 0);
            b.zoom = z;
        }
    if (keycounter(b.hudmodecooldown, in.direct(PhysKey::Ctrl))) {
        // Cycles 1, 2, 3, 1; a mode outside 1..3 is left as it is.
        if (b.hudmode >= 1 && b.hudmode <= 3) b.hudmode = static_cast<uint8_t>(b.hudmode % 3 + 1);
        b.hudmodecooldown = 10;
    }
    if (keycounter(b.fleetlistcooldown, in.direct(PhysKey::Alt))) {
        b.fleetlist = b.fleetlist == 0 ? 1 : 0;
        b.fleetlistcooldown = 10;
    }
    // Digit k targets ship k of either side, every tick while held.
    const std::array<PhysKey, 9> digits = {PhysKey::Digit2, PhysKey::Digit3, PhysKey::Digit4,
                                           PhysKey::Digit5, PhysKey::Digit6, PhysKey::Digit7,
                                           PhysKey::Digit8, PhysKey::Digit9, PhysKey::Digit0};
    // Digit0 stands for ship 10. The ship count is tested before lode[k] is touched, so a digit
    // beyond the last ship does nothing. Unlike T and N, the digits have no counter and work under
    // a stasis field too.
    for (int k = 2; k <= 10; ++k)
        if (in.direct(digits[static_cast<size_t>(k - 2)]) && b.pocetlodi >= k && b.lode[k]->hull > 0) {
            ship.target = static_cast<uint8_t>(k);
            ship.beamactive.fill(0);
        }
}

// The objects are moved against the camera: looking right shifts them left. The diagonal calls
// come on top of the straight ones, so up with right passes (0, 10), (-10, 0) and (-7, 7),
// together (-17, 17).
void freecamera(TForm1& f) {
    auto& in = f.Input;
    const bool up = in.state(plat::isUp), down = in.state(plat::isDown);
    const bool left = in.state(plat::isLeft), right = in.state(plat::isRight);
    if (up) prepoctiobjekty(f, 0, 10);
    if (right) prepoctiobjekty(f, -10, 0);
    if (left) prepoctiobjekty(f, 10, 0);
    if (down) prepoctiobjekty(f, 0, -10);
    if (up && right) prepoctiobjekty(f, -7, 7);
    if (up && left) prepoctiobjekty(f, 7, 7);
    if (down && right) prepoctiobjekty(f, -7, -7);
    if (down && left) prepoctiobjekty(f, 7, -7);
}

// Numpad0: set a warp course, or leave warp.
void warpkey(TForm1& f, Tlod& ship, bool canwarp) {
    auto& b = f.battle;
    // The counter is run before any other test, so that it keeps counting and is cleared on
    // release even while the ship cannot warp.
    if (!keycounter(b.warpcooldown, f.Input.state(plat::isNumpad0))) return;
    if (!canwarp || ship.followatwarp != 0) return;
    b.warpcooldown = 20;
    if (ship.atwarp == 0 && ship.holdcourse == 0) {
        ship.holdcourse = 1;
        ship.warpcourse = ship.uhel;
        ship.warpcountdown = 80;
        app::postmessage(f, "Aye aye, sir. Setting course.");
        ship.leavingwarp = 0;
    }
    // Testing leavingwarp keeps a further press from restarting a countdown that is already
    // running. Numpad1 differs in this.
    if (ship.atwarp == 1 && ship.leavingwarp == 0) {
        ship.leavingwarp = 1;
        ship.warpoutcountdown = 50;
        app::postmessage(f, "Leaving warp.");
    }
}

// Numpad1: pursue a fleeing target into warp, leave warp, or retreat.
void retreatkey(TForm1& f, Tlod& ship, bool canwarp) {
    auto& b = f.battle;
    if (!keycounter(b.retreatcooldown, f.Input.state(plat::isNumpad1))) return;
    Tlod* t = targetship(f, ship);
    if (!canwarp || !t) return;
    // Pursuit and leaving warp come first. Either one re-arms the counter, and the test of that
    // counter further down then ends the call, so the same press cannot also start a retreat.
    if ((t->atwarp == 1 && t->escaped == 0) || ship.atwarp == 1) {
        if (ship.atwarp == 0 && ship.followatwarp == 0 && b.enemiesdestroyed != 1 && t->aistate == 6) {
            b.retreatcooldown = 20;
            ship.followatwarp = 1;
            ship.followcountdown = 70;
            app::postmessage(f, "Setting pursuit course. Maximum warp.");
            ship.leavingwarp = 0;
        }
        // Unlike Numpad0 this does not ask whether warp is already being left:
        // every accepted press starts the countdown anew.
        if (ship.atwarp == 1) {
            b.retreatcooldown = 20;
            ship.leavingwarp = 1;
            ship.warpoutcountdown = 50;
            app::postmessage(f, "Leaving warp.");
        }
    }
    if (b.retreatcooldown != 0 || t->aistate == 6 || b.playerescaped == 1 || b.enemyescaped == 1 ||
        b.enemiesdestroyed == 1)
        return;
    b.retreatcooldown = 20;
    // Worked out afresh at each press that gets this far: the player is the last of the side
    // unless some ship from 2 up on side 1 still has hull.
    ship.lastofside = 1;
    for (int i = 2; i <= b.pocetlodi; ++i)
        if (b.lode[i]->side == 1 && b.lode[i]->hull > 0) ship.lastofside = 0;
    if (ship.lastofside == 0) app::postmessage(f, "It is not a good idea to abandon our allies and leave.");
    const bool harrow = ship.shipclass == kHarrowClass;
    if (ship.race == 2 && !harrow)
        app::postmessage(
            f, "It is not honourable to flee from the fight!! You are not a truly warrior if you can "
               "not accept it!!");
    if (ship.race == 5) app::postmessage(f, "Unacceptable request. Continue assimilation.");
    if (ship.race == 6)
        app::postmessage(f, "Victory is life! We\u00b4ll win this fight, or we\u00b4ll die for the Hegemar!");
    // The refusals above are just messages; this is what really keeps races 2, 5 and 6 from the
    // ordinary retreat. A running course also blocks it, so its countdown is not restarted.
    const bool mayflee = ship.race != 2 && ship.race != 5 && ship.race != 6 && ship.holdcourse == 0;
    const double hp = ship.hullpercent();
    if (ship.lastofside == 1 && ((mayflee && f.bridge.messagelines[1] == kQuestion) ||
                                 (mayflee && hp <= 60) || (ship.race == 2 && harrow))) {
        ship.retreatroll = static_cast<uint8_t>(f.Random(3));
        ship.holdcourse = 1;
        ship.warpcourse = ship.uhel;
        ship.warpcountdown = 160;
        ship.retreating = 1;
        app::postmessage(f, kEmergency);
        ship.leavingwarp = 0;
    }
    // Asked whatever the allies: so a first press above 60 % always asks.
    if ((ship.race == 1 || ship.race == 3 || ship.race == 4) && hp > 60 &&
        f.bridge.messagelines[1] != kEmergency)
        app::postmessage(f, kQuestion);
}

// Steps the aimed-at subsystem on by one, 9 wrapping to 0, then past those the target lacks. The
// result stays within 0..9, which the message table needs.
void subsystemkey(TForm1& f, Tlod& ship, bool held) {
    auto& b = f.battle;
    if (!keycounter(b.subsystemcooldown, f.Input.state(plat::isU))) return;
    Tlod* t = targetship(f, ship);
    if (ship.sensors >= 4 || held || !t) return;
    ship.subsystem = static_cast<uint8_t>(ship.subsystem >= 9 ? 0 : ship.subsystem + 1);
    skipsubsystems(ship, *t);
    ship.subsystemname = subsystemname(ship.subsystem, "Cloaking device");
    app::postmessageline1(f, kSubsystemMessages[ship.subsystem]);
    b.subsystemcooldown = 20;
}

// Picks the next ship with hull left, from either side. With four ships, target 2 and wrecks at 3
// and 4, the search goes 3, 4, 2 and the target stays 2.
void nextshipkey(TForm1& f, Tlod& ship, bool held) {
    auto& b = f.battle;
    if (!keycounter(b.nexttargetcooldown, f.Input.state(plat::isT))) return;
    if (ship.followatwarp != 0 || held) return;
    const int n = b.pocetlodi;
    ship.beamactive.fill(0);
    int t = nextnumber(ship.target, n);
    auto hull = [&](int i) { return b.lode[i]->hull; };
    if (hull(t) < 1) {
        // Bounded: the first tick of a battle may see every ship wrecked by a
        // scenario before the result flags have been set.
        for (int pass = 0; pass < 2 * n; ++pass) {
            t = nextnumber(t, n);
            if (hull(t) < 1) t = nextnumber(t, n);
            // Once all enemies are destroyed the search stops wherever it stands, so a wreck may
            // become the target.
            if (b.enemiesdestroyed == 1 || hull(t) > 0) break;
        }
    }
    ship.target = static_cast<uint8_t>(t);
    // The subsystem chosen on the old target may not exist on the new one.
    skipsubsystems(ship, *b.lode[t]);
    ship.subsystemname = subsystemname(ship.subsystem, "Cloaking");
    b.nexttargetcooldown = 20;
}

// Sorts the distances and then looks up which ship each belongs to by comparing rounded values, as
// the sort does not carry ship numbers along.
void nearestkey(TForm1& f, Tlod& ship, bool held) {
    auto& b = f.battle;
    if (!keycounter(b.nearestcooldown, f.Input.state(plat::isN))) return;
    if (ship.followatwarp != 0 || held) return;
    const int n = b.pocetlodi;
    ship.beamactive.fill(0);
    // Stays indexed by ship number while shipdistances is sorted; entries 2..10 are used.
    std::array<int, 11> rounded{};
    for (int i = 2; i <= n; ++i) {
        rounded[static_cast<size_t>(i)] =
            plat::Round(std::hypot(b.lode[i]->x - ship.x, b.lode[i]->y - ship.y));
        ship.shipdistances[i] = rounded[static_cast<size_t>(i)];
    }
    // Bubble sort of entries 2..n; entry 1 is not touched.
    for (int i = 2; i < n; ++i)
        for (int j = 2; j <= n - i + 1; ++j)
            if (ship.shipdistances[j] > ship.shipdistances[j + 1])
                std::swap(ship.shipdistances[j], ship.shipdistances[j + 1]);
    // With every enemy destroyed a wreck may be chosen, so the target stays
    // on the enemy side.
    const bool anyalive = b.enemiesdestroyed != 1;
    // 0 means nothing found yet. The outer loop goes from near to far and ends at the first
    // distance with a match. With a wreck at 250 and living enemies at 250 and 400, the living one
    // at 250 is taken.
    int chosen = 0;
    for (int k = 2; k <= n && chosen == 0; ++k)
        for (int i = 2; i <= n; ++i)
            if (rounded[static_cast<size_t>(i)] == ship.shipdistances[k] && b.lode[i]->side == 2 &&
                (!anyalive || b.lode[i]->alive()))
                chosen = i; // the highest number at that distance wins
    // The target stays as it was, but the counter is still re-armed, so a held key does not repeat
    // the search every tick.
    if (chosen == 0) {
        b.nearestcooldown = 20;
        return;
    }
    ship.target = static_cast<uint8_t>(chosen);
    skipsubsystems(ship, *b.lode[chosen]);
    ship.subsystemname = subsystemname(ship.subsystem, "Cloaking");
    b.nearestcooldown = 20;
}

// The counters of the order block, counted here too so that a held N
// repeats every 10 ticks while the ship can take orders.
void orderblockcounters(TForm1& f) {
    auto& b = f.battle;
    auto& in = f.Input;
    keycounter(b.salvocooldown, in.state(plat::isX));
    keycounter(b.volleycooldown, in.state(plat::isC));
    keycounter(b.pulsecooldown, in.state(plat::isV));
    keycounter(b.beamcooldown, in.state(plat::isSpace));
    keycounter(b.warheadcooldown, in.state(plat::isShift));
    keycounter(b.pulsemodecooldown, in.state(plat::isA));
    keycounter(b.torpedomodecooldown, in.state(plat::isS));
    // nearestkey sets 20 and this call makes it 19 in the same tick. From then on both calls take
    // one off per tick, so nearestkey finds 0 ten ticks later. Without this second count it would
    // be twenty.
    keycounter(b.nearestcooldown, in.state(plat::isN));
    keycounter(b.tractorcooldown, in.state(plat::isH));
}

// Escape waits for its release, then toggles the pause. The wait keeps the
// window system's events flowing and gives up when the window loses focus or
// is asked to close, so a key stuck down can never hang the program.
void pausekey(TForm1& f) {
    auto& b = f.battle;
    if (b.quotescreen == 1 || !f.Input.state(plat::isEscape)) return;
    while (f.Input.state(plat::isEscape) && f.backend.active() && !f.app.closing()) {
        f.app.sleep(5);
        // The key state changes through this call; without it the loop would not notice the
        // release.
        f.Input.Update();
    }
    b.paused = b.paused == 1 ? 0 : 1;
    // On resuming, the tractor sound is asked for again if any ship, of either side, has its beam
    // on.
    if (b.paused == 0 && b.soundon == 1) {
        bool tractor = false;
        for (int i = 1; i <= b.pocetlodi; ++i) tractor = tractor || b.lode[i]->tractoron == 1;
        if (tractor) app::playunchanged(f, "tractor");
    }
}

} // namespace

// A command that sets 10 when it acts gets false for the next nine held ticks and true on the
// tenth. Release clears the counter, so a fresh press acts at once. A command that does not re-arm
// may act on every held tick.
bool keycounter(int& counter, bool held) {
    if (!held) {
        counter = 0;
        return false;
    }
    if (counter > 0) --counter;
    return counter == 0;
}

// The tests must stay in ascending order, because each may hand on to the next: against an SB
// class target without launchers, banks or beams, subsystem 1 moves through 2, 3 and 4 to 5 in one
// call. A missing cloak leads back to 0, which is never skipped.
void skipsubsystems(Tlod& ship, const Tlod& t) {
    bool launchers = false, banks = false;
    for (int k = 1; k <= 4; ++k) {
        launchers = launchers || t.launchers[k].installed == 1;
        banks = banks || t.pulsebanks[k].installed == 1;
    }
    if (!launchers && ship.subsystem == 1) ship.subsystem = 2;
    if (!banks && ship.subsystem == 2) ship.subsystem = 3;
    if (t.hasbeams == 0 && ship.subsystem == 3) ship.subsystem = 4;
    if ((t.shipclass == "SB" || t.shipclass == "TU") && ship.subsystem == 4) ship.subsystem = 5;
    if (t.hascloak == 0 && ship.subsystem == 9) ship.subsystem = 0;
}

std::string subsystemname(int subsystem, const char* cloakname) {
    // Subsystem 9 is answered before the table, as callers want a longer or a shorter name for it.
    // A number outside 0..9 gives an empty string.
    if (subsystem == 9) return cloakname;
    return subsystem >= 0 && subsystem <= 9 ? kSubsystemNames[static_cast<size_t>(subsystem)] : "";
}

bool playerheld(TForm1& f) {
    return f.battle.stasisplayer == 1 && f.battle.lode[1]->shipclass != kHarrowClass;
}

void ovladanihrace(TForm1& f, Tlod& ship) {
    auto& b = f.battle;
    // Read once here, so that the key handlers up to pausekey work from the same update.
    f.Input.Update();
    displaykeys(f, ship);
    if (ship.hull <= 0 && b.paused == 0) freecamera(f);

    const bool held = playerheld(f);
    // Shared by both warp keys. The limit here is the unrounded hull percentage, while the order
    // block below rounds: at 10.4 % the ship may still warp, but 10.4 rounds to 10 and it takes no
    // other orders.
    const bool canwarp = ship.hullpercent() > 10 && ship.impulsedamage < 4 && ship.shipclass != "SB" &&
                         ship.shipclass != "TU" && !held;
    warpkey(f, ship, canwarp);
    retreatkey(f, ship, canwarp);
    subsystemkey(f, ship, held);
    nextshipkey(f, ship, held);
    nearestkey(f, ship, held);

    if (plat::Round(ship.hullpercent()) >= 11 && b.paused == 0) {
        orderblockcounters(f);
        playerorders(f, ship);
    }
    forceddecloak(f, ship);
    lapseorders(f, ship);
    // Comes last because its wait updates the input again, and because a pause set here then first
    // takes effect in the next tick's call.
    pausekey(f);
}

} // namespace battle
