// Target brackets and ship numbers over the battle view.
#include "bridge/brackets.h"

#include "app/form.h"
#include "battle/weapon_rules.h"
#include "platform/numbers.h"

namespace bridge {

namespace {

using battle::Tlod;

// Offsets of the eight pictures (four corners RT, LT, LB, RB, then four side
// ticks) from the bracket points, by size: large, middle, small. Each entry
// is (use X+ rather than X-, dx, use Y+ rather than Y-, dy).
struct Place {
    bool xplus;
    int dx;
    bool yplus;
    int dy;
};
constexpr Place kPlaces[3][8] = {
    {{true, -20, false, -5},
     {false, -12, false, -5},
     {false, -12, true, -5},
     {true, -20, true, -5},
     {true, 0, true, -15},
     {true, 0, false, 10},
     {false, -12, true, -15},
     {false, -12, false, 10}},
    {{true, -10, false, -2},
     {false, -6, false, -2},
     {false, -6, true, -2},
     {true, -10, true, -2},
     {true, 0, true, -7},
     {true, 0, false, 5},
     {false, -6, true, -7},
     {false, -6, false, 5}},
    {{true, -5, false, -1},
     {false, -3, false, -1},
     {false, -3, true, -1},
     {true, -5, true, -1},
     {true, 0, true, -3},
     {true, 0, false, 2},
     {false, -3, true, -3},
     {false, -3, false, 2}},
};
// First corner picture of each set and size, and the side tick of each size.
constexpr int kEnemyCorners[3] = {12, 16, 20};
constexpr int kFriendlyCorners[3] = {24, 28, 32};
constexpr int kTicks[3] = {8, 9, 10};

void drawpicture(TForm1& f, int index, int x, int y) {
    if (index < f.ImageListPanel.count()) f.ImageListPanel[index].Draw(f.Draw.surface(), x, y, 0);
}

void brackets(TForm1& f) {
    const auto& b = f.battle;
    const int n = b.lode[1]->target;
    if (n < 1 || n > b.pocetlodi) return;
    const Tlod& t = *b.lode[n];
    if (t.hull <= 0) return;
    const int* corners = nullptr;
    if (t.side == 2 && battle::detectable(t)) corners = kEnemyCorners;
    if (t.side == 1) corners = kFriendlyCorners;
    if (!corners) return;
    const int r = t.radius;
    // The middle set covers 31..60; the tests are written as the game has them.
    const int size = r > 60 ? 0 : (r > 30 && r < 61) ? 1 : 2;
    const int xp = plat::Round(t.x + r), xm = plat::Round(t.x - r);
    const int yp = plat::Round(t.y + r), ym = plat::Round(t.y - r);
    for (int i = 0; i < 8; ++i) {
        const Place& pl = kPlaces[size][i];
        const int picture = i < 4 ? corners[size] + i : kTicks[size];
        drawpicture(f, picture, (pl.xplus ? xp : xm) + pl.dx, (pl.yplus ? yp : ym) + pl.dy);
    }
}

} // namespace

void zamerovaciukazatel(TForm1& f) {
    const auto& b = f.battle;
    brackets(f);
    auto& c = f.Draw.canvas();
    c.brush.color = 0x000000;
    c.font.color = 0xFFFFFF;
    if (b.fleetlist == 1) {
        for (int i = 2; i <= b.pocetlodi; ++i) {
            const Tlod& s = *b.lode[i];
            if (s.hull <= 0 || !(s.side == 1 || (s.side == 2 && battle::detectable(s)))) continue;
            c.TextOut(plat::Round(s.x + s.radius + 12.0 / b.zoom), plat::Round(s.y + s.radius + 5.0 / b.zoom),
                      plat::IntToStr(i));
        }
    }
    c.Release();
}

} // namespace bridge
