// Shared weapon rules: bearings, arcs, fire gate, hit test and damage split.
#include "battle/weapon_rules.h"

#include "app/form.h"
#include "app/message_log.h"
#include "app/sounds.h"
#include "battle/damage.h"
#include "battle/hit_effects.h"
#include "platform/numbers.h"

#include <cmath>
#include <numbers>

namespace battle {

namespace {

// Radians to the 1/256-turn unit of the ArcCos measure.
constexpr double kArcCosUnit = 40.74366543;
// Radians to the unit of the ArcSin measure; a little above 128/pi on purpose,
// so the two measures can differ by a fraction of a unit.
constexpr double kArcSinUnit = 100.0 / 2.453125;

bool falchion(const Tlod& t) {
    return t.shipclass == kFalchionClass;
}
bool harrow(const Tlod& t) {
    return t.shipclass == kHarrowClass;
}

// Direction q of t (1 fore, 2 starboard, 3 aft, 4 port) that faces an impact
// from direction i. An impact exactly between two directions goes to the one
// clockwise of the border.
int facingdirection(const Tlod& t, uint8_t i) {
    for (int q = 1; q <= 4; ++q) {
        const int dir = plat::Wrap256(t.uhel + 64 * (q - 1));
        if (plat::Wrap256(i - dir) < 32 || plat::Wrap256(dir - i) <= 32) return q;
    }
    return 1;
}

// Number of ship t in lode (0 when it is none of them).
int shipnumber(TForm1& f, const Tlod& t) {
    for (int i = 1; i <= f.battle.pocetlodi; ++i)
        if (f.battle.lode[i].get() == &t) return i;
    return 0;
}

// The damage model's subsystem hit, then smoke from a random emitter.
void breach(TForm1& f, const Tlod& s, Tlod& t) {
    if (const int n = shipnumber(f, t); n != 0) poskozsystemy(f, s, n);
    startsmoke(f, t, s);
}

} // namespace

double arccosbearing(double fx, double fy, double tx, double ty) {
    const double dx = tx - fx, dy = ty - fy;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d <= 0) return 0;
    const double a = static_cast<double>(plat::ArcCos(dx / d));
    if (dy / d > 0) return kArcCosUnit * a;
    return (std::numbers::pi - a) * kArcCosUnit + 128;
}

uint8_t arccosbyte(double fx, double fy, double tx, double ty) {
    return static_cast<uint8_t>(plat::Wrap256(plat::Round(arccosbearing(fx, fy, tx, ty))));
}

double arcsinbearing(double fx, double fy, double tx, double ty) {
    const double dx = tx - fx, dy = ty - fy;
    const double d = std::sqrt(dx * dx + dy * dy);
    double r = 0;
    if (d > 0) {
        const double u = static_cast<double>(plat::ArcSin(std::fabs(dy) / d)) * kArcSinUnit;
        if (dx >= 0 && dy >= 0)
            r = u;
        else if (dx < 0 && dy >= 0)
            r = 128 - u;
        else if (dx < 0)
            r = 128 + u;
        else
            r = 256 - u;
    }
    return r;
}

double relativebearing(const Tlod& a, const Tlod& b) {
    double r = arcsinbearing(a.x, a.y, b.x, b.y) - a.uhel;
    if (r < 0) r += 256;
    return r;
}

int facingshield(double fb) {
    if (fb >= 32 && fb < 96) return 2;
    if (fb >= 96 && fb < 160) return 4;
    if (fb >= 160 && fb < 224) return 3;
    return 1;
}

Tlod* targetship(TForm1& f, const Tlod& s) {
    const int t = s.target;
    return t >= 1 && t <= f.battle.pocetlodi ? f.battle.lode[t].get() : nullptr;
}

double shipdistance(const Tlod& a, const Tlod& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

void zamerujcil(TForm1& f, Tlod& ship) {
    ship.inarc.fill(0);
    ship.arcdiffcw.fill(0);
    ship.arcdiffccw.fill(0);
    const Tlod* t = targetship(f, ship);
    ship.targetbearing = t ? arccosbyte(ship.x, ship.y, t->x, t->y) : 0;
    const int b = ship.targetbearing;
    for (int k = 1; k <= 4; ++k) {
        const int dir = plat::Wrap256(ship.uhel + 64 * (k - 1));
        ship.arcdiffcw[k] = static_cast<uint8_t>(plat::Wrap256(dir - b));
        ship.arcdiffccw[k] = static_cast<uint8_t>(plat::Wrap256(b - dir));
        ship.inarc[k] = ship.arcdiffcw[k] < 32 || ship.arcdiffccw[k] < 32 ? 1 : 0;
    }
    f.Draw.canvas().Release();
}

bool isplayership(TForm1& f, const Tlod& s) {
    return f.battle.pocetlodi >= 1 && f.battle.lode[1].get() == &s;
}

bool firegate(const Tlod& s, const Tlod& t, bool cloakedfalchion) {
    if (!t.alive()) return false;
    const bool sees = s.visibility >= 51;
    return (t.visibility >= 51 && sees) || (t.revealed == 1 && sees) || (falchion(t) && sees) ||
           (cloakedfalchion && t.visibility >= 51 && falchion(s));
}

bool detectable(const Tlod& t) {
    return t.side == 2 && (t.visibility > 50 || (t.revealed == 1 && !falchion(t)));
}

void outofrange(TForm1& f, const Tlod& s, const Tlod& t, bool order, double range, const std::string& text) {
    if (!order || !t.alive() || shipdistance(s, t) <= range) return;
    if (isplayership(f, t) || !isplayership(f, s)) return;
    if (!firegate(s, t, false)) return;
    app::postmessage(f, text);
}

bool projectilehits(TForm1& f, double px, double py, const Tlod& t) {
    const double d = std::hypot(px - t.x, py - t.y);
    return plat::Round(d) <= 25.0 / f.battle.zoom + t.radius && t.hull > 0;
}

bool specialtorpedo(const Tlod& s) {
    return s.shipclass == "Lastlight Wanderer" || harrow(s);
}

void countshot(TForm1& f, const Tlod& s, bool torpedo) {
    Tlod& p = *f.battle.lode[1];
    if (s.target == 1) ++p.shotsatplayer;
    if (&s == &p) ++(torpedo ? p.torpedoesfired : p.pulsesfired);
}

void counthit(TForm1& f, const Tlod& s, const Tlod& t, bool torpedo) {
    Tlod& p = *f.battle.lode[1];
    if (&t == &p) ++p.hitsonplayer;
    if (&s == &p) ++(torpedo ? p.torpedohits : p.pulsehits);
}

void projectilehit(TForm1& f, Tlod& s, Tlod& t, double px, double py, uint8_t impact, double p,
                   bool torpedo) {
    if (falchion(t)) t.visibility = 200;
    const int v = t.visibility;
    const int q = facingdirection(t, impact);
    const int arc = q == 3 ? 4 : q == 4 ? 3 : q;
    // A special round strikes the hull itself, except on a ship of the class
    // that fires them, which takes it like any other.
    const bool special = torpedo && specialtorpedo(s) && !harrow(t);
    // Visibility exactly 250 counts with the fading ships: the shields take
    // hits (and are drawn) only above it, so no projectile ever goes nowhere.
    const bool shieldsup = v > 250;
    const bool direct = !shieldsup && !falchion(t);

    if (((shieldsup || falchion(t)) && !special) || (torpedo && harrow(t))) t.shield[arc] -= 3 * p;
    if (special) {
        t.hull -= 3 * p;
        if (s.subsystem == 5) t.hull = 0;
    }

    // Hit effect: what shows and what is heard follows where the blow landed.
    // A bolt level with the target's centre is taken a hair above it (the
    // upward offset made 0.01), so the angle below never divides by zero.
    const double dx = px - t.x;
    double up = t.y - py;
    if (!torpedo && up == 0) up = 0.01;
    double d = std::sqrt(dx * dx + up * up);
    if (!torpedo && d == 0) d = 0.01;
    t.hitframe = 0;
    if (t.shield[arc] > 0 && shieldsup) t.hitkind = 2;
    if (t.shield[arc] <= 0 || direct) t.hitkind = 3;
    if ((t.armour <= 0 && (t.shield[arc] <= 0 || direct)) || special) t.hitkind = 4;
    if (f.battle.soundon == 1) {
        const double heard = app::distancetoplayer(f, t.x, t.y);
        if (t.hitkind == 2) app::playpositional(f, "hitShield", heard);
        if (t.hitkind == 3) app::playpositional(f, "HitArmour", heard);
        if (t.hitkind == 4) app::playpositional(f, "HitHull", heard);
    }
    if (t.shield[arc] > 0 && shieldsup) t.hitdistance = plat::Round(d);
    if (t.shield[arc] <= 0 || special) t.hitdistance = std::abs(plat::Round(d - t.radius / 2.0));
    if (d != 0) {
        int a = plat::Round(static_cast<double>(plat::ArcSin(up / d)) * 57);
        // The quadrant follows the projectile's true position.
        if (px >= t.x && py >= t.y)
            a = std::abs(a);
        else if (px < t.x)
            a += 180;
        else
            a = 360 - a;
        t.hitangle = a;
    }
    t.hitpointx = plat::Round(std::cos(t.hitangle / 57.0) * d + t.x);
    t.hitpointy = plat::Round(std::sin(t.hitangle / 57.0) * d + t.y);

    if (t.shield[arc] < 0) {
        t.armour += t.shield[arc];
        t.shield[arc] = 0;
    }
    if (direct) t.armour -= s.subsystem != 0 ? 2 * p : 3 * p;
    if (t.armour < 0) {
        t.hull += t.armour;
        t.armour = 0;
        breach(f, s, t);
    }
    if (special) {
        breach(f, s, t);
    }
}

} // namespace battle
