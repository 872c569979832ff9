/*
 * Examines a battle in one pass without changing it and returns what it found as text.
 * battleinvariants makes a fresh InvariantCheck for the form's battle, and its run looks at the
 * shared battle fields first and then at each ship present. The small helpers test a value and
 * pass failures to add, which keeps the first finding of each kind. Each finding is prefixed with
 * who_, so that has to be set before a group of checks begins. Arrays are indexed from 1 here.
 */
#pragma once
// What must hold for a running battle after every tick, whatever the ships
// and the player did: every floating field finite, stocks and energy never
// negative, damage levels within intact..destroyed, ship numbers, states and
// counts within their ranges, and no hull far above its full value.
#include "app/form.h"

#include <cmath>
#include <string>
#include <vector>

namespace hxtest {

// One broken invariant: its kind (the field or rule) and what was found.
struct BrokenInvariant {
    // The key by which repeats are dropped. It holds no ship number, so when two ships break the
    // same rule only the first one is listed.
    std::string kind;
    // The full message: the battle or ship concerned, then the kind, then the value found.
    std::string detail;
};

namespace detail {

// Serves for one run: broken_ is not cleared, and the battle is held by reference, so it must
// outlive the checker.
class InvariantCheck {
public:
    explicit InvariantCheck(const battle::BattleState& b) : b_(b) {}

    std::vector<BrokenInvariant> run() {
        battlewide();
        // The cap of 10 is needed although battlewide checks the count, because a wrong count is
        // reported but not corrected. Empty slots are passed over here, as battlewide has already
        // reported them.
        for (int i = 1; i <= b_.pocetlodi && i <= 10; ++i)
            if (b_.lode[i]) ship(i, *b_.lode[i]);
        return broken_;
    }

private:
    // v within lo..hi; the name (with up to two indices) is made only when not.
    template <class T> void range(const char* what, T v, long long lo, long long hi, int i = 0, int j = 0) {
        // Widening to long long lets one comparison serve all the integer fields and prints a
        // uint8_t as a number, not a character. Both ends are allowed, and an index of 0 means
        // none. A shieldgendamage of 7 in quarter 2 reads "shieldgendamage [2] = 7, outside 0..4".
        const long long x = static_cast<long long>(v);
        if (x >= lo && x <= hi) return;
        std::string where;
        if (i > 0) where += " [" + std::to_string(i) + "]";
        if (j > 0) where += "[" + std::to_string(j) + "]";
        add(what, where + " = " + std::to_string(x) + ", outside " + std::to_string(lo) + ".." +
                      std::to_string(hi));
    }
    void add(const std::string& kind, const std::string& detail) {
        for (const auto& b : broken_)
            if (b.kind == kind) return; // one of each kind is enough
        // Only the detail gets the who_ prefix; kind stays bare so that it can be compared across
        // ships.
        broken_.push_back({kind, who_ + kind + detail});
    }
    // The word "finite" becomes part of the kind, so this finding does not hide another rule
    // broken by the same field.
    void finite(const std::string& what, double v) {
        if (!std::isfinite(v)) add(what + " finite", " is " + std::to_string(v));
    }
    // Every element of an array (of arrays) of doubles; the name is made
    // only for the element that breaks.
    template <class A> void finiteall(const std::string& what, const A& a) {
        std::string where;
        if (!allfinite(a, where)) add(what + " finite", where + " is not finite");
    }
    // Ends the recursion: an element that is a plain double picks this overload instead of the
    // template below.
    static bool allfinite(double v, std::string&) { return std::isfinite(v); }
    // Walks the array by its own bounds and stops at the first bad element. Each level puts its
    // index in front on the way back: for a[2][5] the inner call leaves "[5]" and the outer one
    // makes "[2][5]".
    template <class A> static bool allfinite(const A& a, std::string& where) {
        for (int i = a.low; i <= a.high; ++i)
            if (!allfinite(a[i], where)) {
                where = "[" + std::to_string(i) + "]" + where;
                return false;
            }
        return true;
    }
    void damagelevel(const char* what, uint8_t v, int i = 0, int j = 0) { range(what, v, 0, 4, i, j); }

    void battlewide() {
        who_ = "battle: ";
        range("pocetlodi", b_.pocetlodi, 1, 10);
        // Only 1, 2 and 4 are valid, so a range would wrongly let 3 through. Both fields report
        // under the same kind, so if both are wrong only the first value is listed.
        for (int z : {b_.zoom, b_.meritko})
            if (z != 1 && z != 2 && z != 4) add("zoom", " " + std::to_string(z));
        // Width and height are checked as a pair: 1024x600 is reported although each number is
        // valid in the other mode.
        if (!((b_.screenwidth == 1024 && b_.screenheight == 768) ||
              (b_.screenwidth == 800 && b_.screenheight == 600)))
            add("display mode", " " + std::to_string(b_.screenwidth) + "x" + std::to_string(b_.screenheight));
        range("hudmode", b_.hudmode, 1, 3);
        range("fleetlist", b_.fleetlist, 0, 1);
        range("paused", b_.paused, 0, 1);
        range("quotescreen", b_.quotescreen, 0, 1);
        range("mapobjectcount", b_.mapobjectcount, 0, 5);
        range("enemiesdestroyed", b_.enemiesdestroyed, 0, 1);
        range("alliesdestroyed", b_.alliesdestroyed, 0, 1);
        range("enemyescaped", b_.enemyescaped, 0, 1);
        range("playerescaped", b_.playerescaped, 0, 1);
        range("stasisplayer", b_.stasisplayer, 0, 1);
        range("stasisenemy", b_.stasisenemy, 0, 1);
        range("radarscale", b_.radarscale, 1, 1 << 20);
        finite("worlddx", b_.worlddx);
        finite("worlddy", b_.worlddy);
        for (int i = 1; i <= b_.pocethvezd; ++i) {
            finite("star x", b_.hvezdyx[i]), finite("star y", b_.hvezdyy[i]);
            finite("far star x", b_.hvezdyx2[i]), finite("far star y", b_.hvezdyy2[i]);
        }
        finiteall("mapobjectx", b_.mapobjectx);
        finiteall("mapobjecty", b_.mapobjecty);
        // An empty slot within the count is a finding in itself; reporting it here lets run skip
        // the slot without losing the fault.
        for (int i = 1; i <= b_.pocetlodi && i <= 10; ++i)
            if (!b_.lode[i]) add("ship missing", " " + std::to_string(i));
    }

    // Checks one ship, which the caller has found to be present. The last check takes 100 *
    // hullunit as the full hull: with a hullunit of 2 the full value is 200, so 205 still passes
    // and 206 is reported. A hull that is not a number slips through that comparison and is caught
    // by the finite check near the top.
    void ship(int i, const battle::Tlod& s) {
        who_ = "ship " + std::to_string(i) + " (" + s.shipclass + "): ";
        // The number of ships bounds the target numbers below.
        const int n = b_.pocetlodi;

        // Floating fields.
        for (auto [what, v] : {std::pair{"x", s.x},
                               {"y", s.y},
                               {"speed", s.speed},
                               {"maxspeed", s.maxspeed},
                               {"acceleration", s.acceleration},
                               {"minspeed", s.minspeed},
                               {"nominalspeed", s.nominalspeed},
                               {"armourunit", s.armourunit},
                               {"hullunit", s.hullunit},
                               {"armour", s.armour},
                               {"hull", s.hull},
                               {"energyunit", s.energyunit}})
            finite(what, v);
        finiteall("shieldunit", s.shieldunit);
        finiteall("shield", s.shield);
        finiteall("shieldsaved", s.shieldsaved);
        finiteall("beamcharge", s.beamcharge);
        finiteall("shipdistances", s.shipdistances);
        for (int k = 1; k <= 4; ++k) {
            const auto& l = s.launchers[k];
            // The launcher number goes into the name, and so into the kind, so each launcher can
            // have a finding of its own here. The range checks further down pass the number as an
            // index instead and share one kind among all launchers.
            const std::string lk = "launcher " + std::to_string(k) + " ";
            finite(lk + "speed", l.speed);
            finiteall(lk + "reloadtime", l.reloadtime);
            finiteall(lk + "roundx", l.roundx);
            finiteall(lk + "roundy", l.roundy);
            finiteall(lk + "roundheading", l.roundheading);
            finiteall(lk + "tubedistance", l.tubedistance);
            const auto& p = s.pulsebanks[k];
            const std::string pk = "pulse bank " + std::to_string(k) + " ";
            finite(pk + "speed", p.speed);
            finiteall(pk + "charge", p.charge);
            finiteall(pk + "capacity", p.capacity);
            finiteall(pk + "boltx", p.boltx);
            finiteall(pk + "bolty", p.bolty);
            finiteall(pk + "cannondistance", p.cannondistance);
        }

        // Stocks and energy.
        range("torpedostock[1]", s.torpedostock[1], 0, INT32_MAX);
        range("torpedostock[2]", s.torpedostock[2], 0, INT32_MAX);
        range("energy", s.energy, 0, INT32_MAX);

        // Damage levels.
        damagelevel("impulsedamage", s.impulsedamage);
        damagelevel("tractordamage", s.tractordamage);
        damagelevel("cloakdamage", s.cloakdamage);
        damagelevel("sensors", s.sensors);
        for (int q = 1; q <= 4; ++q) damagelevel("shieldgendamage", s.shieldgendamage[q], q);
        for (int e = 1; e <= 20; ++e) damagelevel("beamstatus", s.beamstatus[e], e);
        for (int k = 1; k <= 4; ++k)
            for (int m = 1; m <= 12; ++m) {
                // The letters k and m in the name are literal text; the real numbers follow it, as
                // in "launchers[k].tubedamage[m] [2][7] = 5".
                damagelevel("launchers[k].tubedamage[m]", s.launchers[k].tubedamage[m], k, m);
                damagelevel("pulsebanks[k].cannondamage[m]", s.pulsebanks[k].cannondamage[m], k, m);
            }

        // Ship numbers, states and counts.
        range("side", s.side, 1, 2);
        range("race", s.race, 1, 6);
        // A target must be the number of a ship in this battle; 0 for no target is not allowed.
        range("target", s.target, 1, n);
        range("subsystem", s.subsystem, 0, 9);
        // The warhead is held to its range only on ships with torpedoes; on others its value is
        // not checked.
        if (s.hastorpedoes) range("warhead", s.warhead, 1, 2);
        range("beamcount", s.beamcount, 0, 20);
        range("aistate", s.aistate, 0, 10);
        range("warpcore", s.warpcore, 0, 10);
        range("shieldpower", s.shieldpower, 0, 10);
        range("weaponpower", s.weaponpower, 0, 10);
        range("enginepower", s.enginepower, 0, 10);
        range("auxpower", s.auxpower, 0, 10);
        range("hitkind", s.hitkind, 0, 4);
        range("hitframe", s.hitframe, 0, 15);
        range("explosionframe", s.explosionframe, 0, 17);
        range("exploding", s.exploding, 0, 1);
        range("cloaked", s.cloaked, 0, 1);
        range("atwarp", s.atwarp, 0, 1);
        range("tractoron", s.tractoron, 0, 1);
        range("corebreach", s.corebreach, 0, 1);
        // The three aim fields may be 0, unlike target; their upper ends match the 20 beams, 4
        // launchers and 12 tubes checked above.
        range("aimemitter", s.aimemitter, 0, 20);
        range("aimlauncher", s.aimlauncher, 0, 4);
        range("aimtube", s.aimtube, 0, 12);
        for (int t = 1; t <= 3; ++t) range("kourvek", s.kourvek[t], 0, 250, t);
        for (int k = 1; k <= 4; ++k) {
            const auto& l = s.launchers[k];
            range("launchers[k].tubes", l.tubes, 0, 12, k);
            range("launchers[k].nexttube", l.nexttube, 0, 12, k);
            for (int m = 1; m <= 12; ++m) {
                range("launchers[k].tubeslots[m]", l.tubeslots[m], 0, 5, k, m);
                // Target and kind are checked only for rounds in flight, so what an unused slot
                // still holds does not matter. range takes just two indices, so the slot number is
                // left out and shown as a dot in the name.
                for (int sl = 1; sl <= 5; ++sl)
                    if (l.inflight[m][sl]) {
                        range("launchers[k].roundtarget[m][.]", l.roundtarget[m][sl], 1, n, k, m);
                        range("launchers[k].roundkind[m][.]", l.roundkind[m][sl], 1, 2, k, m);
                    }
            }
            const auto& p = s.pulsebanks[k];
            range("pulsebanks[k].cannons", p.cannons, 0, 12, k);
            for (int m = 1; m <= 12; ++m) range("pulsebanks[k].cannonslots[m]", p.cannonslots[m], 0, 5, k, m);
        }

        // One hull repair step (5 points) may end a little above full; more
        // than that is a hull that grew.
        if (s.hullunit > 0 && s.hull > 100 * s.hullunit + 5 + 1e-9 * s.hull)
            add("hull above full",
                " " + std::to_string(s.hull) + " against a full " + std::to_string(100 * s.hullunit));
    }

    const battle::BattleState& b_;
    // The prefix for findings, replaced when the checks move on to the next ship.
    std::string who_;
    std::vector<BrokenInvariant> broken_;
};

} // namespace detail

// The broken invariants of the running battle, one of each kind; empty when
// all hold.
inline std::vector<BrokenInvariant> battleinvariants(const TForm1& f) {
    // The checker lives only for this call, so findings from one tick do not suppress those of the
    // next.
    return detail::InvariantCheck(f.battle).run();
}

} // namespace hxtest
