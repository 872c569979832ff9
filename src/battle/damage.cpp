// Subsystem damage of a hull hit, self-repair and the warp core breach.
#include "battle/damage.h"

#include "app/form.h"
#include "app/message_log.h"
#include "battle/ship_model.h"
#include "battle/weapon_rules.h"
#include "platform/numbers.h"

#include <algorithm>
#include <array>

namespace battle {

namespace {

constexpr int kDestroyed = 4;
constexpr int kNotFunctional = 3;

// Raises a level by one up to destroyed.
void raisecapped(uint8_t& level) {
    if (level < kDestroyed) ++level;
}

// Tubes, cannons and emitters stop at destroyed as well: a hit landing after
// the ship's own weapons ran would otherwise show a destroyed mount as
// something else on the readiness markers until the next tick.
void raiseweapon(uint8_t& level) {
    raisecapped(level);
}

void tubehits(TForm1& f, Tlod& t, int count) {
    for (int i = 0; i < count; ++i) {
        const int k = f.Random(4) + 1;
        const int m = f.Random(12) + 1;
        raiseweapon(t.launchers[k].tubedamage[m]);
    }
}

void cannonhits(TForm1& f, Tlod& t, int count) {
    for (int i = 0; i < count; ++i) {
        const int k = f.Random(4) + 1;
        const int m = f.Random(12) + 1;
        raiseweapon(t.pulsebanks[k].cannondamage[m]);
    }
}

void emitterhits(TForm1& f, Tlod& t, int count) {
    for (int i = 0; i < count; ++i) raiseweapon(t.beamstatus[f.Random(20) + 1]);
}

void warpcorehit(Tlod& t) {
    if (t.warpcore > 0) --t.warpcore;
    if (t.warpcore == 0) t.corebreach = 1;
    // Power follows the core: weapons give way first, auxiliary last.
    if (t.weaponpower > 0)
        --t.weaponpower;
    else if (t.shieldpower > 0)
        --t.shieldpower;
    else if (t.enginepower > 0)
        --t.enginepower;
    else if (t.auxpower > 0)
        --t.auxpower;
}

void shieldgeneratorhit(TForm1& f, Tlod& t) {
    const int q = f.Random(4) + 1;
    const uint8_t before = t.shieldgendamage[q];
    raisecapped(t.shieldgendamage[q]);
    // The arc keeps its value for the day the generator works again.
    if (t.shieldgendamage[q] == kNotFunctional && before != kNotFunctional) {
        t.shieldsaved[q] = t.shield[q];
        t.shield[q] = 0;
    }
}

void sensorhit(Tlod& t) {
    raisecapped(t.sensors);
    if (t.sensors != 1) t.sensorstrength = 0;
}

// Categories 4..9: the single-level subsystems.
void singlehit(TForm1& f, Tlod& t, int category) {
    switch (category) {
    case 4:
        raisecapped(t.impulsedamage);
        break;
    case 5:
        warpcorehit(t);
        break;
    case 6:
        shieldgeneratorhit(f, t);
        break;
    case 7:
        raisecapped(t.tractordamage);
        break;
    case 8:
        sensorhit(t);
        break;
    case 9:
        raisecapped(t.cloakdamage);
        break;
    default:
        break;
    }
}

// One repair step of a level 2 or 3 subsystem; true when the level fell.
bool repairstep(uint8_t& level, int32_t& counter, int period) {
    if (level != 2 && level != 3) return false;
    ++counter;
    if (counter <= period) return false;
    counter = 0;
    --level;
    return true;
}

struct BreachMessage {
    int countdown;
    const char* text;
};
const std::array<BreachMessage, 11> kBreachMessages = {{
    {300, "WARNING! WARP CORE BREACH IN 10 SECONDS!!"},
    {270, "WARP CORE BREACH IN 9 SECONDS!!"},
    {240, "WARP CORE BREACH IN 8 SECONDS!!"},
    {210, "WARP CORE BREACH IN 7 SECONDS!!"},
    {180, "WARP CORE BREACH IN 6 SECONDS!!"},
    {150, "WARNING! WARP CORE BREACH IN 5 SECONDS!!"},
    {120, "WARP CORE BREACH IN 4 SECONDS!!"},
    {90, "WARP CORE BREACH IN 3 SECONDS!!"},
    {60, "WARP CORE BREACH IN 2 SECONDS!!"},
    {30, "WARP CORE BREACH IN 1 SECONDS!!"},
    {0, "WARP CORE BREACH!!"},
}};

void breach(TForm1& f, Tlod& s) {
    if (s.corebreach != 1) return;
    --s.breachcountdown;
    if (isplayership(f, s))
        for (const auto& m : kBreachMessages)
            if (m.countdown == s.breachcountdown) app::postmessageline1(f, m.text);
    if (s.breachcountdown <= 0) s.hull = 0;
}

void hullrepair(Tlod& s) {
    // A hull the breach has just destroyed stays destroyed: five points of
    // repair in the same tick would bring the wreck back for a tick.
    if (!s.alive()) return;
    if (s.hullrepairtick < s.hullrepairperiod) {
        ++s.hullrepairtick;
        return;
    }
    // Five hull points, not five percent: the hull may end a little above full.
    if (s.hullpercent() < 100) s.hull += 5;
    s.hullrepairtick = 0;
}

void raisepower(Tlod& s) {
    if (s.weaponpower < 10)
        ++s.weaponpower;
    else if (s.shieldpower < 10)
        ++s.shieldpower;
    else if (s.enginepower < 10)
        ++s.enginepower;
    else if (s.auxpower < 10)
        ++s.auxpower;
}

} // namespace

int repairperiod(const Tlod& s) {
    return s.race == 5 ? 200 : 600;
}

void poskozsystemy(TForm1& f, const Tlod& attacker, int t) {
    auto& b = f.battle;
    if (t < 1 || t > b.pocetlodi || !b.lode[t]) return;
    Tlod& target = *b.lode[t];
    // Severity grows by one per ten percent of hull lost. The clamp only
    // keeps an absurd hull from overflowing the rounding.
    const long double severity = std::clamp((100.0L - target.hullpercent()) / 10.0L, -1000.0L, 1000.0L);
    const int L = plat::Round(severity);
    // A hull driven below -45 % leaves no valid draw; such a ship is
    // destroyed anyway, so its single-subsystem hits simply miss.
    auto lucky = [&](int n) { return f.Random(std::max(n, 1)) == 4; };

    const int s = attacker.subsystem;
    if (s >= 1 && s <= 9) {
        switch (s) {
        case 1:
            tubehits(f, target, L + 4);
            break;
        case 2:
            cannonhits(f, target, L + 4);
            break;
        case 3:
            emitterhits(f, target, L + 2);
            break;
        default:
            if (f.Random(5) == 4) singlehit(f, target, s);
            break;
        }
        return;
    }
    const int c = f.Random(9) + 1;
    switch (c) {
    case 1:
        tubehits(f, target, L + 2);
        break;
    case 2:
        cannonhits(f, target, L + 2);
        break;
    case 3:
        emitterhits(f, target, L + 1);
        break;
    default:
        if (lucky(15 - L)) singlehit(f, target, c);
        break;
    }
}

void opravysystemu(TForm1& f, Tlod& s) {
    const int P = repairperiod(s);
    breach(f, s);
    if (s.sensors == 4) s.fixedpulse = 1; // blind guns fire straight ahead
    hullrepair(s);

    for (int k = 1; k <= 4; ++k)
        for (int m = 1; m <= 12; ++m)
            repairstep(s.launchers[k].tubedamage[m], s.launchers[k].repairtick[m], P);
    for (int k = 1; k <= 4; ++k)
        for (int m = 1; m <= 12; ++m)
            repairstep(s.pulsebanks[k].cannondamage[m], s.pulsebanks[k].repairtick[m], P);
    for (int e = 1; e <= 20; ++e) repairstep(s.beamstatus[e], s.beamrepairtick[e], P);
    repairstep(s.impulsedamage, s.impulserepairtick, P);

    // The core counts upward: outputs 2..9 regain a unit per period, and
    // each unit gives back a power level. Output 1 waits for the next hit.
    if (s.warpcore >= 2 && s.warpcore <= 9) {
        ++s.corerepairtick;
        if (s.corerepairtick > P) {
            s.corerepairtick = 0;
            ++s.warpcore;
            raisepower(s);
        }
    }

    for (int q = 1; q <= 4; ++q)
        if (repairstep(s.shieldgendamage[q], s.shieldgenrepairtick[q], P) && s.shieldgendamage[q] == 2)
            s.shield[q] = s.shieldsaved[q];
    repairstep(s.tractordamage, s.tractorrepairtick, P);
    if (repairstep(s.sensors, s.sensorrepairtick, P) && s.sensors == 1)
        s.sensorstrength = s.savedsensorstrength;
    if (repairstep(s.cloakdamage, s.cloakrepairtick, P) && s.cloakdamage == 2) {
        s.cloakmsgshown[1] = 0;
        if (isplayership(f, s)) app::postmessage(f, "Cloakig device is functional again.");
    }
}

} // namespace battle
