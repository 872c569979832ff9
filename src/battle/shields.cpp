// Shield arcs and energy of a ship.
#include "battle/shields.h"

#include "app/form.h"
#include "battle/weapon_rules.h"
#include "platform/numbers.h"

#include <array>

namespace battle {

namespace {

// Centre of arc q (fore, starboard, port, aft) relative to the heading.
constexpr std::array<int, 4> kArcCentre = {0, 64, 192, 128};
// Half the span of an arc: 29 units each side leaves 6-unit gaps between arcs.
constexpr int kHalfSpan = 29;

struct PenRow {
    double above;
    plat::Color color;
    std::array<int, 3> width; // zoom 1, 2, 4
};

constexpr std::array<PenRow, 9> kPens = {{
    {90, 0x1AC501, {4, 2, 1}},
    {80, 0x01C55E, {3, 2, 1}},
    {70, 0x00C686, {3, 2, 1}},
    {60, 0x01D8CD, {3, 2, 1}},
    {50, 0x03BBD6, {3, 2, 1}},
    {40, 0x0392D6, {3, 2, 1}},
    {30, 0x0457D5, {3, 2, 1}},
    {20, 0x032ED5, {3, 2, 1}},
    {10, 0x0000FF, {2, 1, 1}},
}};

int zoomcolumn(int zoom) {
    return zoom >= 4 ? 2 : (zoom == 2 ? 1 : 0);
}

// The point 100 px out from (cx, cy) along direction a.
void endpoint(int cx, int cy, int a, int& px, int& py) {
    px = plat::Round(cx + plat::Cos256(a) * 100.0);
    py = plat::Round(cy + plat::Sin256(a) * 100.0);
}

// Arc runs counter-clockwise on screen, i.e. from the larger direction down
// to the smaller one.
void drawspan(plat::Canvas& c, int cx, int cy, int r, int from, int to) {
    int x3, y3, x4, y4;
    endpoint(cx, cy, plat::Wrap256(to), x3, y3);
    endpoint(cx, cy, plat::Wrap256(from), x4, y4);
    c.Arc(cx - r, cy - r, cx + r, cy + r, x3, y3, x4, y4);
}

bool shieldsvisible(const Tlod& s) {
    return s.visibility > 250 || (s.shipclass == kFalchionClass && s.visibility > 100);
}

} // namespace

ShieldPen shieldpen(double p, int zoom) {
    const int col = zoomcolumn(zoom);
    for (const auto& row : kPens)
        if (p > row.above) return {row.color, row.width[static_cast<size_t>(col)]};
    return {0x808080, 1};
}

void stity(TForm1& f, Tlod& s) {
    auto& b = f.battle;
    auto& c = f.Draw.canvas();
    const int cx = plat::Round(s.x), cy = plat::Round(s.y);
    for (int q = 1; q <= 4; ++q) {
        if (s.shieldunit[q] <= 0) continue;
        const double p = s.shield[q] / s.shieldunit[q];
        const ShieldPen pen = shieldpen(p, b.zoom);
        c.pen.color = pen.color;
        c.pen.width = pen.width;
        if (b.hudmode < 3 && p > 0 && shieldsvisible(s)) {
            const int centre = s.uhel + kArcCentre[static_cast<size_t>(q - 1)];
            if (q == 1) {
                drawspan(c, cx, cy, s.radius, centre - kHalfSpan, centre);
                drawspan(c, cx, cy, s.radius, centre, centre + kHalfSpan);
            } else {
                drawspan(c, cx, cy, s.radius, centre - kHalfSpan, centre + kHalfSpan);
            }
        }
    }

    if (s.shieldregentick >= s.shieldregenperiod && b.paused != 1) {
        for (int q = 1; q <= 4; ++q) {
            if (s.shieldunit[q] <= 0) continue;
            // Steps of 5 shield units, not percent: an arc just short of full
            // may end above 100 %.
            if (s.shield[q] / s.shieldunit[q] < 100 && s.shieldgendamage[q] < 3) s.shield[q] += 5;
        }
        s.shieldregentick = 0;
    } else {
        ++s.shieldregentick;
    }

    if (s.energyregentick >= s.energyregenperiod && b.paused != 1) {
        if (s.energy < s.energymax) ++s.energy;
        s.energyregentick = 0;
    } else {
        ++s.energyregentick;
    }

    c.Release();
    c.pen.width = 1;
}

} // namespace battle
