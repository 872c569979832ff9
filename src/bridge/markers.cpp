// Weapon readiness markers on the player's wireframe.
#include "bridge/markers.h"

#include "app/form.h"
#include "battle/beams.h"
#include "battle/display_mode.h"
#include "battle/weapon_rules.h"
#include "bridge/bridge_view.h"
#include "bridge/marker_geometry_table.h"

#include <cmath>

namespace bridge {

namespace {

using battle::Tlod;

using namespace colour;

// The markers show a ship's weapon readiness as coloured shapes over its wireframe. weaponmarkers
// works out the aim at the target once, then walks beam emitters, torpedo slots and pulse gun
// slots; for each it sets the canvas pen through readinesspen and calls the matching vykresli
// routine. Those routines look the shapes up by class or name in the geometry tables and move them
// to the screen with panelplace. The pen is shared canvas state, so it has to be set before each
// draw call and stays as the last marker left it.
void setpen(TForm1& f, plat::Color colour, int width) {
    auto& c = f.Draw.canvas();
    c.pen.color = colour;
    c.pen.width = width;
}

// Pen by readiness p (percent); the yellow band ends at `yellowtop` (95 for
// beams, 99 for torpedoes and pulse guns). Then the damage level overrides.
void readinesspen(TForm1& f, double p, double yellowtop, bool engageable, int damage) {
    // Band tops are inclusive: 30 is still grey and 60 still red. At 97 percent a beam is already
    // green, while a torpedo or pulse gun stays yellow until it passes 99.
    if (p <= 30)
        setpen(f, kGrey, 1);
    else if (p <= 60)
        setpen(f, kRed, 1);
    else if (p <= yellowtop)
        setpen(f, kYellow, 2);
    else
        setpen(f, engageable ? kBrightGreen : kGreen, 3);
    // These run last so that damage replaces both the colour and the width chosen above, however
    // far the weapon has recharged.
    if (damage == 3) setpen(f, kRed, 3);
    if (damage == 4) setpen(f, kBlack, 3);
}

// A readiness without a defined whole (a zero reload time, capacity or
// maximum in a broken ship file) shows as not ready.
double percent(double value, double whole) {
    // The result is not clamped: 60 of 50 gives 120, which falls in the top band like a full
    // charge.
    return whole != 0 ? value / whole * 100 : 0;
}

// The defaults mean nothing to aim at, and inrange then refuses any range.
struct Aim {
    bool target = false; // a living, visible target
    double bearing = 0;
    double distance = 0;
};

// Bearing and distance are filled in even for a dead or hidden target; only the target flag tells
// whether they may count, and inrange tests it.
Aim aimat(TForm1& f, const Tlod& ship) {
    Aim a;
    const auto& b = f.battle;
    if (ship.target < 1 || ship.target > b.pocetlodi) return a;
    const Tlod& t = *b.lode[ship.target];
    a.bearing = markerbearing(f, ship, &a.distance);
    a.target = t.visibility > 50 && t.hull > 0;
    return a;
}

bool inrange(TForm1& f, const Aim& a, double range) {
    // Weapon ranges are given at zoom 1 and shrink with it: at zoom 2 a range of 2000 reaches 1000
    // units of battle distance. The limit itself is in range.
    return a.target && a.distance <= range / f.battle.zoom;
}

// Beam sectors are closed on both ends, so a bearing on a boundary lies in
// both neighbours.
bool beamengages(const Tlod& ship, int e, double b) {
    // Eight sectors of 32 cover the circle. A bearing of 64 is tested against sectors 1 and 2, and
    // one allowed sector is enough.
    if (ship.beamstatus[e] == 3 || ship.beamstatus[e] == 4) return false;
    for (int s = 0; s < 8; ++s)
        if (b >= 32.0 * s && b <= 32.0 * s + 32 && battle::beamarcallows(ship.beamarc[e], s)) return true;
    return false;
}

// Shared by torpedo and pulse markers, which differ only in the table and the shape that draw
// makes from the two screen corners.
template <class Draw>
void boxmarker(TForm1& f, const MarkerTable<BoxMarkerRow>& table, const Tlod& ship, int k, int t, int s,
               Draw draw) {
    const PanelPlace place = panelplace(f);
    forEachBoxMarker(table, ship.shipclass, ship.name, k, t, [&](const BoxMarkerRow& r) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // Slots count from 1, so even the first is shifted by one step: x0 10 and dx 6 put slot 1
        // at 16 and slot 2 at 22.
        const int bx = r.x0 + r.dx * s, by = r.y0 + r.dy * s;
        markerToScreen(r.frame, bx, by, place, x1, y1);
        markerToScreen(r.frame, bx + r.w, by + r.h, place, x2, y2);
        draw(x1, y1, x2, y2);
    });
}

} // namespace

PanelPlace panelplace(TForm1& f) {
    const auto& b = f.battle;
    // Where fullscreen puts the panel picture on the 800 x 600 screen.
    const int x800 = 400 - battle::panelwidth(f) / 2, y800 = 600 - battle::panelheight(f);
    return {b.panelx, b.panely, b.panelx - x800, b.panely - y800};
}

double markerbearing(TForm1& f, const Tlod& ship, double* distance) {
    const auto& b = f.battle;
    // The number is checked before it indexes lode. The distance is zeroed as well, so the caller
    // never reads an unset value.
    if (ship.target < 1 || ship.target > b.pocetlodi) {
        if (distance) *distance = 0;
        return 0;
    }
    const Tlod& t = *b.lode[ship.target];
    if (distance) *distance = std::hypot(t.x - ship.x, t.y - ship.y);
    return battle::relativebearing(ship, t);
}

bool inlauncherarc(int k, double b) {
    switch (k) {
    case 1:
        // Arc 1 spans the wrap at 0, hence the "or": both 250 and 10 lie in it, while 32 and 224
        // lie in no arc.
        return b < 32 || b > 224;
    case 2:
        return b > 32 && b < 96;
    case 3:
        return b > 96 && b < 160;
    case 4:
        return b > 160 && b < 224;
    default:
        return false;
    }
}

void weaponmarkers(TForm1& f, Tlod& ship) {
    const Aim aim = aimat(f, ship);

    // The loop stops at 20, the highest emitter number the marker rows use, even if the ship's
    // count is larger.
    for (int e = 1; e <= ship.beamcount && e <= 20; ++e) {
        const double p = percent(ship.beamcharge[e], ship.beammax[e]);
        const bool engage = inrange(f, aim, 2000) && beamengages(ship, e, aim.bearing);
        readinesspen(f, p, 95, engage, ship.beamstatus[e]);
        vykreslipaprsek(f, ship, e);
    }

    const int w = ship.warhead;
    for (int k = 1; k <= 4; ++k) {
        const auto& l = ship.launchers[k];
        if (l.installed != 1 || l.tubes == 0) continue;
        // Range and arc are decided once for the whole launcher; charge differs by slot and damage
        // by tube.
        const bool engage = inrange(f, aim, 4000) && inlauncherarc(k, aim.bearing);
        for (int t = 1; t <= l.tubes && t <= 12; ++t)
            for (int s = 1; s <= l.tubeslots[t] && s <= 5; ++s) {
                // The warhead number picks the reload time to measure against. Any value but 1 or
                // 2 counts as 0 percent, so it never indexes reloadtime.
                const double p = w >= 1 && w <= 2 ? percent(l.reloadtick[t][s], l.reloadtime[w][t][s]) : 0;
                readinesspen(f, p, 99, engage, l.tubedamage[t]);
                vykreslitorpedomety(f, ship, k, t, s);
            }
    }

    for (int k = 1; k <= 4; ++k) {
        const auto& bank = ship.pulsebanks[k];
        if (bank.installed != 1 || bank.cannons == 0) continue;
        const bool engage = inrange(f, aim, 2000) && inlauncherarc(k, aim.bearing);
        for (int t = 1; t <= bank.cannons && t <= 12; ++t)
            for (int s = 1; s <= bank.cannonslots[t] && s <= 5; ++s) {
                readinesspen(f, percent(bank.charge[t][s], bank.capacity[t][s]), 99, engage,
                             bank.cannondamage[t]);
                vykreslipulznidela(f, ship, k, t, s);
            }
    }
}

void vykreslipaprsek(TForm1& f, const Tlod& ship, int e) {
    auto& c = f.Draw.canvas();
    const PanelPlace place = panelplace(f);
    forEachBeamMarker(ship.shipclass, ship.name, e, [&](const BeamMarkerRow& r) {
        int pt[12] = {};
        // Number of coordinate pairs the shape uses in v; only these are moved to the screen.
        const int pairs = r.kind == BeamMarkerKind::Polyline    ? r.count
                          : r.kind == BeamMarkerKind::DoubleArc ? 6
                          : r.kind == BeamMarkerKind::Arc       ? 4
                                                                : 2;
        // The cap of 6 keeps a polyline's count from running past the 12 values of v.
        for (int i = 0; i < pairs && i < 6; ++i)
            markerToScreen(r.frame, r.v[2 * i], r.v[2 * i + 1], place, pt[2 * i], pt[2 * i + 1]);
        switch (r.kind) {
        case BeamMarkerKind::Line:
            c.MoveTo(pt[0], pt[1]);
            c.LineTo(pt[2], pt[3]);
            break;
        case BeamMarkerKind::Polyline:
            c.MoveTo(pt[0], pt[1]);
            for (int i = 1; i < pairs && i < 6; ++i) c.LineTo(pt[2 * i], pt[2 * i + 1]);
            break;
        case BeamMarkerKind::Arc:
            c.Arc(pt[0], pt[1], pt[2], pt[3], pt[4], pt[5], pt[6], pt[7]);
            break;
        case BeamMarkerKind::DoubleArc:
            c.Arc(pt[0], pt[1], pt[2], pt[3], pt[4], pt[5], pt[6], pt[7]);
            // Both arcs lie on the same box; the second takes its ends from pairs 4 and 5.
            c.Arc(pt[0], pt[1], pt[2], pt[3], pt[8], pt[9], pt[10], pt[11]);
            break;
        case BeamMarkerKind::Ellipse:
            c.Ellipse(pt[0], pt[1], pt[2], pt[3]);
            break;
        }
    });
}

void vykreslitorpedomety(TForm1& f, const Tlod& ship, int k, int t, int s) {
    auto& c = f.Draw.canvas();
    boxmarker(f, znackytorpedometu, ship, k, t, s,
              [&](int x1, int y1, int x2, int y2) { c.Ellipse(x1, y1, x2, y2); });
}

void vykreslipulznidela(TForm1& f, const Tlod& ship, int k, int t, int s) {
    auto& c = f.Draw.canvas();
    boxmarker(f, znackypulznichdel, ship, k, t, s,
              [&](int x1, int y1, int x2, int y2) { c.Rectangle(x1, y1, x2, y2); });
}

} // namespace bridge
