// Torpedo launchers: launch, reload, homing flight, hits and drawing.
#include "battle/torpedoes.h"

#include "app/form.h"
#include "app/message_log.h"
#include "app/sounds.h"
#include "battle/battle_tick.h"
#include "battle/weapon_rules.h"
#include "platform/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace battle {

namespace {

// Warhead kind in force; a ship file naming no valid kind fires standard
// rounds rather than reading outside the stock.
int loadedkind(const Tlod& s) {
    return s.warhead == 1 ? 1 : 2;
}

// Launches slot (m, s) of group k.
void launch(TForm1& f, Tlod& ship, int k, int m, int s) {
    TorpedoLauncher& l = ship.launchers[k];
    const int mount = ship.uhel + l.tubeangle[m];
    l.roundx[m][s] = ship.x + plat::Cos256(mount) * l.tubedistance[m];
    l.roundy[m][s] = ship.y + plat::Sin256(mount) * l.tubedistance[m];
    l.inflight[m][s] = 1;
    l.launchedatwarp[m][s] = ship.atwarp == 1 ? 1 : 0;
    l.roundtarget[m][s] = ship.target;
    l.roundkind[m][s] = static_cast<uint8_t>(loadedkind(ship));
    countshot(f, ship, true);
    app::playpositional(f, "photonsnd", app::distancetoplayer(f, ship.x, ship.y));
    int h;
    const int tb = ship.targetbearing;
    if (ship.fixedlaunchers == 1)
        h = ship.uhel + 64 * (k - 1);
    else if (ship.arcdiffcw[k] >= 22 && ship.arcdiffccw[k] >= 22)
        // Near the edge of the arc the round leaves part-way toward the
        // group's own direction and turns in on the way.
        h = ship.arcdiffcw[k] >= 33 ? tb - 21 : tb + 21;
    else
        h = tb;
    l.flighttime[m][s] = 0;
    l.roundheading[m][s] = plat::Wrap256(h);
    l.reloadtick[m][s] = 0;
    l.loaded[m][s] = 0;
}

int highestloaded(const TorpedoLauncher& l, int m) {
    if (outofaction(l.tubedamage[m])) return 0;
    for (int s = std::min<int>(l.tubeslots[m], 5); s >= 1; --s)
        if (l.loaded[m][s] == 1) return s;
    return 0;
}

// One turn step toward bearing b, the shorter way round.
int turnstep(double h, double b) {
    if (h == b) return 0;
    if (h < b) return (256 - b + h) >= (b - h) ? 1 : -1;
    return (256 - h + b) >= (h - b) ? -1 : 1;
}

// Steps 8 to 10 for one slot: flight, homing, hit, move and drawing.
void flyround(TForm1& f, Tlod& ship, int k, int m, int s, bool held) {
    auto& b = f.battle;
    TorpedoLauncher& l = ship.launchers[k];
    if (l.inflight[m][s] != 1) return;
    if (!held) {
        ++l.flighttime[m][s];
        // An expiring round still homes, hits and moves in this last tick.
        if (ship.torpedolife * b.zoom <= l.flighttime[m][s]) l.inflight[m][s] = 0;
        const int rt = l.roundtarget[m][s];
        Tlod* target = rt >= 1 && rt <= b.pocetlodi ? b.lode[rt].get() : nullptr;
        const double rx = l.roundx[m][s], ry = l.roundy[m][s];
        const double bearing = target ? arccosbearing(rx, ry, target->x, target->y) : 0;
        const double h = l.roundheading[m][s];
        // Homing follows what the firing ship sees of its present target.
        if (const Tlod* ct = targetship(f, ship)) {
            const bool steer = (ct->cloaked == 0 && ct->visibility > 95 &&
                                shipdistance(ship, *ct) > std::hypot(rx - ship.x, ry - ship.y)) ||
                               (ct->cloaked == 1 && ct->revealed == 1);
            if (steer) l.roundheading[m][s] = plat::Wrap256(plat::Round(h) + turnstep(h, bearing));
        }
        if (target && projectilehits(f, rx, ry, *target)) {
            l.inflight[m][s] = 0;
            counthit(f, ship, *target, true);
            const uint8_t impact = static_cast<uint8_t>(plat::Wrap256(plat::Round(bearing) + 128));
            const int kind = l.roundkind[m][s] == 1 ? 1 : 2;
            projectilehit(f, ship, *target, rx, ry, impact, l.damage[kind], true);
        }
        const int heading = plat::Round(l.roundheading[m][s]);
        double pace = 1;
        // Rounds launched at warp: the fore group's outrun the ship, the aft
        // group's keep pace, the side groups' are left to the world shift.
        if (l.launchedatwarp[m][s] == 1) pace = k == 1 ? 4 : k == 3 ? 1 : 0;
        l.roundx[m][s] += plat::Cos256(heading) * l.speed * pace;
        l.roundy[m][s] += plat::Sin256(heading) * l.speed * pace;
    }
    const int kind = l.roundkind[m][s] == 1 ? 1 : 2;
    const int image = ship.torpedoimage[kind];
    if (image >= 0 && image < f.ImageListParticles.count())
        f.ImageListParticles[image].DrawRotate(f.Draw.surface(), plat::Round(l.roundx[m][s]),
                                               plat::Round(l.roundy[m][s]), ship.torpedowidth[k],
                                               ship.torpedoheight[k], 0, 0.5, 0.5, l.spin);
}

} // namespace

void torpedomety(TForm1& f, Tlod& ship) {
    auto& b = f.battle;
    const int kind = loadedkind(ship);
    Tlod* t = targetship(f, ship);
    const bool stasis = frozen(f, ship);
    const bool held = !acts(f, ship);
    const double range = 4000.0 / b.zoom;
    // Rounds of the magazine not yet promised to an emptied slot this tick.
    int volleycount = ship.torpedostock[kind];
    for (int k = 1; k <= 4; ++k) {
        TorpedoLauncher& l = ship.launchers[k];
        for (int m = 1; m <= 12; ++m)
            if (l.tubedamage[m] > 4) l.tubedamage[m] = 4;
        const int tubes = std::min<int>(l.tubes, 12);
        if (l.installed == 1 && t) {
            const bool bears = ship.inarc[k] == 1;
            if (ship.volleyorder == 1)
                outofrange(f, ship, *t, bears, range, "We are not in range to fire torpedoes");
            if (ship.roundrobinorder == 1)
                outofrange(f, ship, *t, bears, range, "We are not in range to fire torpedoes");
            const bool gate = bears && firegate(ship, *t, true) && shipdistance(ship, *t) <= range;
            if (ship.volleyorder == 1 && gate) {
                for (int m = 1; m <= tubes; ++m) {
                    const int s = highestloaded(l, m);
                    if (s == 0) continue;
                    launch(f, ship, k, m, s);
                    l.reloadpending[m][s] = volleycount > 0 ? 1 : 0;
                    if (volleycount > 0) --volleycount;
                    b.volleycooldown = 10;
                }
            }
            if (ship.roundrobinorder == 1 && gate) {
                std::array<int, 13> candidate{};
                for (int m = 1; m <= tubes; ++m) candidate[static_cast<size_t>(m)] = highestloaded(l, m);
                bool found = false;
                for (int step = 0; step < 13 && !found; ++step) {
                    l.nexttube = static_cast<uint8_t>(l.nexttube + 1 > tubes ? 1 : l.nexttube + 1);
                    found = l.nexttube <= 12 && candidate[l.nexttube] > 0;
                }
                if (found) {
                    const int m = l.nexttube, s = candidate[static_cast<size_t>(m)];
                    launch(f, ship, k, m, s);
                    // With both fire keys held the volley may already have
                    // promised the last rounds of the magazine this tick; a
                    // tube marked beyond them would reload from an empty
                    // magazine and leave the stock below zero.
                    const bool spare = ship.torpedostock[kind] >= 1 && volleycount >= 1;
                    l.reloadpending[m][s] = spare ? 1 : 0;
                    if (spare) --volleycount;
                    b.salvocooldown = 10;
                }
            }
        }
        for (int m = 1; m <= tubes; ++m) {
            if (!stasis) l.spin = static_cast<uint8_t>(l.spin + 12);
            for (int s = std::min<int>(l.tubeslots[m], 5); s >= 1; --s) {
                const double reload = l.reloadtime[kind][m][s];
                if (l.reloadtick[m][s] < reload && l.reloadpending[m][s] == 1 &&
                    !outofaction(l.tubedamage[m]) && !held) {
                    // A slot marked while its round was still in stock may find
                    // the magazine empty by now (slots emptied tick after tick
                    // while held, each promised the same last round): it stays
                    // empty like any slot emptied without stock.
                    if (l.reloadtick[m][s] == 0 && ship.torpedostock[kind] < 1) {
                        l.reloadpending[m][s] = 0;
                    } else {
                        ++l.reloadtick[m][s];
                        if (l.reloadtick[m][s] == 1) --ship.torpedostock[kind];
                    }
                }
                if (l.reloadtick[m][s] >= reload && l.loaded[m][s] == 0) l.loaded[m][s] = 1;
                flyround(f, ship, k, m, s, held);
            }
        }
    }
}

void zmentorpeda(TForm1& f, Tlod& ship) {
    const int old = loadedkind(ship);
    auto post = [&](const char* text) { app::postmessageline1(f, text); };
    if (ship.warhead == 1) {
        ship.warhead = 2;
        post(ship.shipclass == "Harrier class WD-FS" ? "Loading Vexium warheads" : "Loading Photon warheads");
    } else if (ship.torpedostock[1] > 0) {
        ship.warhead = 1;
        const bool wanderer = ship.shipclass == "Lastlight Wanderer";
        const bool harrow = ship.shipclass == kHarrowClass;
        if (ship.race == 1 && !wanderer && !harrow) post("Loading Quantum warheads");
        if (wanderer) post("Loading Omnipolar torpedoes");
        if (harrow) post("Loading Aeonic torpedoes");
        if (ship.race == 2) post("Loading Ion warheads");
        if (ship.race == 3) post("Loading Plasma warheads");
        if (ship.race == 5) post("Loading Gravitic warheads");
        if (ship.race == 6) post("Loading Polaron warheads");
        f.bridge.warheadoutonce = 0;
    }
    const int now = loadedkind(ship);
    int count = ship.torpedostock[now];
    for (int k = 1; k <= 4; ++k) {
        TorpedoLauncher& l = ship.launchers[k];
        if (l.installed != 1) continue;
        for (int m = 1; m <= std::min<int>(l.tubes, 12); ++m)
            for (int s = 1; s <= std::min<int>(l.tubeslots[m], 5); ++s) {
                // Every round taken from stock for this slot goes back to its magazine.
                if (l.reloadtick[m][s] > 0) ++ship.torpedostock[old];
                l.reloadtick[m][s] = 0;
                l.loaded[m][s] = 0;
                l.reloadpending[m][s] = count > 0 ? 1 : 0;
                if (count > 0) --count;
            }
    }
}

} // namespace battle
