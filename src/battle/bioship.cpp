// The bioship's discharge.
#include "battle/bioship.h"

#include "app/form.h"
#include "battle/damage.h"
#include "battle/weapon_rules.h"
#include "platform/numbers.h"

#include <cmath>

namespace battle {

namespace {

constexpr double kStrike = 400;
// The bolt is drawn out to this square around the screen origin.
constexpr int kEdge = 3000;

int boltwidth(int zoom) {
    return zoom >= 4 ? 1 : (zoom == 2 ? 2 : 3);
}

// Draws the zig-zag bolt along the heading; true when it ran into the
// target's radius.
bool drawbolt(TForm1& f, Tlod& s, const Tlod& t) {
    auto& c = f.Draw.canvas();
    c.pen.color = 0x00FFFF;
    c.pen.width = boltwidth(f.battle.zoom);
    const int a1 = plat::Wrap256(s.beamangle[1] + s.uhel);
    c.MoveTo(plat::Round(plat::Cos256(a1) * s.beamradius[1] + s.x),
             plat::Round(plat::Sin256(a1) * s.beamradius[1] + s.y));
    double length = 0;
    int w = 20;
    // Every step lengthens the bolt by 9.5 px on average, so it leaves the
    // square long before the guard.
    for (int guard = 0; guard < 1000000; ++guard) {
        length += f.Random(20);
        const int a = plat::Wrap256(f.Random(w) - plat::Round(w / 2.0) + s.uhel);
        const int px = plat::Round(plat::Cos256(a) * length + s.x);
        const int py = plat::Round(plat::Sin256(a) * length + s.y);
        c.LineTo(px, py);
        if (w > 5) --w;
        if (px < -kEdge || px > kEdge || py < -kEdge || py > kEdge) return false;
        if (std::hypot(px - t.x, py - t.y) < t.radius) return true;
    }
    return false;
}

// Shield first, then armour, then hull; nothing carries over.
void strike(TForm1& f, Tlod& s, Tlod& t) {
    const int q = facingshield(relativebearing(t, s));
    if (t.shield[q] > 0) {
        t.shield[q] -= kStrike;
    } else if (t.armour > 0) {
        t.armour -= kStrike;
    } else {
        t.hull -= kStrike;
        poskozsystemy(f, s, s.target);
    }
}

} // namespace

void vybojbiolode(TForm1& f, Tlod& s) {
    auto& b = f.battle;
    Tlod* tp = targetship(f, s);
    if (tp && s.beammax[1] > 0) {
        Tlod& t = *tp;
        if (s.beamorder == 1 && t.hull > 0 && shipdistance(s, t) <= 2000.0 / b.zoom &&
            firegate(s, t, false) && s.beamcharge[1] / s.beammax[1] * 100 > 95) {
            b.beamcooldown = 20;
            const double rb = relativebearing(s, t);
            if (rb < 32 || rb > 230) s.dischargeon = 1;
            // The computer's bioship turns to bring its target into the window.
            if (!isplayership(f, s)) {
                s.aistate = 10;
                s.aitimer = 150;
            }
        }

        if (s.dischargeon == 1) {
            s.beamcharge[1] -= s.beammax[1] / 80.0;
            if (s.beamcharge[1] < 10) s.dischargeon = 0; // this call still strikes
            if (drawbolt(f, s, t)) strike(f, s, t);
            // A strike that leaves the hull at 0 has destroyed the target.
            if (t.hull <= 0) {
                t.hull = 0;
                s.dischargeon = 0;
            }
        }
    } else {
        s.dischargeon = 0;
    }

    if (s.dischargeon == 0 && s.beamcharge[1] < s.beammax[1]) s.beamcharge[1] += s.beammax[1] / 500.0;
    auto& c = f.Draw.canvas();
    c.pen.width = 1;
    c.Release();
}

} // namespace battle
