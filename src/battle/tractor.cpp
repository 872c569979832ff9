// The tractor beam of a ship.
#include "battle/tractor.h"

#include "app/form.h"
#include "app/sounds.h"
#include "battle/weapon_rules.h"
#include "platform/numbers.h"

#include <array>

namespace battle {

namespace {

constexpr std::array<plat::Color, 5> kBlues = {0x300000, 0x600000, 0x900000, 0xB00000, 0xE00000};
constexpr std::array<plat::Color, 5> kGreens = {0x003000, 0x006000, 0x009000, 0x00B000, 0x00E000};

// Lets the held ship go; a captured ship stays stopped.
void release(Tlod& s, Tlod& t) {
    s.tractoron = 0;
    if (t.captured != 1) t.speed = t.maxspeed;
}

int zoomwidth(int zoom) {
    return zoom >= 4 ? 1 : (zoom == 2 ? 2 : 4);
}

// The Nullix beam burns the held ship's facing shield, then its armour, then
// its hull, 5 a tick and without carry-over.
void burn(Tlod& s, Tlod& t) {
    const int q = facingshield(relativebearing(t, s));
    if (t.shield[q] > 0)
        t.shield[q] -= 5;
    else if (t.armour > 0)
        t.armour -= 5;
    else
        t.hull -= 5;
}

void draw(TForm1& f, Tlod& s, const Tlod& t) {
    auto& c = f.Draw.canvas();
    const int zoom = f.battle.zoom;
    const int lines = 20 / zoom;
    const int spread = 40 / zoom;
    // A small target keeps the lines within its own radius.
    const int r = spread > t.radius ? t.radius : spread;
    c.pen.width = zoomwidth(zoom);
    for (int n = 0; n < lines; ++n) {
        s.tractorendx = plat::Round(f.Random(r) + t.x - r / 2.0);
        s.tractorendy = plat::Round(f.Random(r) + t.y - r / 2.0);
        c.pen.color = kBlues[static_cast<size_t>(f.Random(5))];
        if (s.race == 5) c.pen.color = kGreens[static_cast<size_t>(f.Random(5))];
        c.MoveTo(plat::Round(s.x), plat::Round(s.y));
        c.LineTo(s.tractorendx, s.tractorendy);
    }
    c.Release();
    c.pen.width = 1;
}

} // namespace

void vlecnypaprsek(TForm1& f, Tlod& s) {
    Tlod* tp = targetship(f, s);
    if (!tp) {
        s.tractoron = 0;
        return;
    }
    Tlod& t = *tp;
    const double reach = 1000.0 / f.battle.zoom;
    const double d = shipdistance(s, t);

    if (s.tractororder == 1 && t.hull > 0 && t.visibility > 150 && s.visibility > 150 && d <= reach &&
        s.energy > 10 && s.shipclass != kFalchionClass && s.shipclass != "TU" && s.tractordamage != 4) {
        if (s.tractoron == 1) {
            release(s, t);
        } else if (s.energy > 5) {
            s.tractoron = 1;
            if (t.impulsedamage == 4 || t.hullpercent() < 11) t.captured = 1;
            app::playpositional(f, "tractor", app::distancetoplayer(f, s.x, s.y));
        }
    }

    // A beam already holding lets go only below 150; engaging needs 151.
    if (s.tractoron == 1 && (d > reach || s.energy <= 5 || t.hull <= 0 || t.visibility < 150 ||
                             s.visibility < 150 || s.tractordamage == 4))
        release(s, t);

    if (s.tractoron != 1) return;
    s.energy -= 1;
    // Cancels the warp routines' count-down, so the held ship gets no closer
    // to its jump.
    if (t.warpcountdown > 0) ++t.warpcountdown;
    if (s.race == 5) burn(s, t);
    draw(f, s, t);
}

} // namespace battle
