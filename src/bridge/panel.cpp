// The instrument panel: pictures, figures, radar, helm, bars and warnings.
#include "bridge/panel.h"

#include "app/form.h"
#include "battle/weapon_rules.h"
#include "bridge/bridge_view.h"
#include "bridge/markers.h"
#include "bridge/pointer_status.h"
#include "bridge/power_rates.h"
#include "platform/numbers.h"

#include <cmath>
#include <string>

namespace bridge {

namespace {

using battle::Tlod;

using namespace colour;

// Positions in ImageListPanel: the middle panel, then the side bars that stand against its left
// and right edges.
constexpr int kGeneral = 38, kLeftBar = 39, kRightBar = 40;
constexpr int kBarPictures[5] = {3, 4, 5, 6, 7}; // weapons, shields, engines, energy, auxiliary

// Draws a panel picture when the list holds it (a battle without the panel
// files still runs; the picture is simply missing).
void drawpanelpicture(TForm1& f, int index, int x, int y) {
    if (index < f.ImageListPanel.count()) f.ImageListPanel[index].Draw(f.Draw.surface(), x, y, 0);
}
// A missing picture counts as width 0, so the side bars' positions can still be computed without
// it.
int panelpicturewidth(TForm1& f, int index) {
    return index < f.ImageListPanel.count() ? f.ImageListPanel[index].width() : 0;
}

// A figure and its colour: the last of the three tests that holds wins.
void drawfigure(TForm1& f, int figure, int x, int y) {
    auto& c = f.Draw.canvas();
    // For example 20 turns yellow and then red, 26 stays yellow and 70 stays light blue.
    if (figure >= 70) c.font.color = kLightBlue;
    if (figure < 70) c.font.color = kYellow;
    if (figure <= 25) c.font.color = kRed;
    c.TextOut(figure > 99 ? x : x + 6, y, plat::IntToStr(figure) + "%");
}

// Callers end with resetpanelfont, which restores face, size and height but not the red colour, so
// later text has to set its own.
void warningfont(TForm1& f, int size) {
    auto& c = f.Draw.canvas();
    c.brush.color = kBlack;
    c.font.color = kRed;
    c.font.size = size;
    c.font.height = 0;
    c.font.name = "haettenschweiler";
}

// Radar offset of a battle position from the player's ship; the divisor is
// never below 1.
int radaroffset(double d, int scale) {
    // Rounding comes before the division: 99.6 at scale 10 becomes 100 and then 10.
    return plat::Div(plat::Round(d), scale);
}

} // namespace

double armourpercent(const Tlod& s) {
    // The quotient is already a percentage: armour 450 with unit 5 reads as 90.
    return s.armourunit != 0 ? s.armour / s.armourunit : (s.armour > 0 ? 100.0 : 0.0);
}

void resetpanelfont(TForm1& f) {
    auto& c = f.Draw.canvas();
    c.font.name = "default";
    c.Release();
    c.font.size = 1;
    c.font.height = 0;
}

void panelpictures(TForm1& f) {
    const auto& b = f.battle;
    const Tlod& p = player(f);
    if (p.hull > 0) {
        auto& c = f.Draw.canvas();
        if (b.hudmode != 3) {
            drawpanelpicture(f, kGeneral, b.panelx, b.panely);
            // Modes 0 and 1 show the side bars, mode 2 only the middle panel, mode 3 no panel at
            // all.
            if (b.hudmode < 2) {
                drawpanelpicture(f, kLeftBar, b.panelx - panelpicturewidth(f, kLeftBar), b.panely);
                drawpanelpicture(f, kRightBar, b.panelx + panelpicturewidth(f, kGeneral), b.panely);
            }
            c.brush.color = kBlack;
            drawfigure(f, plat::Round(armourpercent(p)), b.panelx + b.armourtextx, b.panely + b.armourtexty);
            drawfigure(f, plat::Round(p.hullpercent()), b.panelx + b.hulltextx, b.panely + b.hulltexty);
        }
        c.Release();
        if (b.hudmode != 3 && f.ImageListWireframes.count() > 0)
            f.ImageListWireframes[0].Draw(f.Draw.surface(), b.panelx + 165, b.panely + 32, 0);
    }
}

void sensorswarning(TForm1& f) {
    const auto& b = f.battle;
    const Tlod& p = player(f);
    // Level 3 is also where radar stops drawing, so the warning and the radar never share the
    // dial.
    if (b.hudmode == 3 || p.sensors < 3 || p.hull <= 0) return;
    auto& c = f.Draw.canvas();
    warningfont(f, 20);
    c.TextOut(b.panelx + 43, b.panely + 70, "SENSORS");
    c.TextOut(b.panelx + 40, b.panely + 100, "DAMAGED");
    // The longer word starts 6 pixels further left on the same line, so it covers the one just
    // drawn.
    if (p.sensors >= 4) c.TextOut(b.panelx + 34, b.panely + 100, "DESTROYED");
    resetpanelfont(f);
}

void radar(TForm1& f) {
    auto& b = f.battle;
    Tlod& p = player(f);
    // A hull of exactly 0 passes here, unlike in the other pieces, and gets the blanked dial
    // below.
    if (b.hudmode == 3 || p.sensors >= 3 || p.hull < 0) return;
    auto& c = f.Draw.canvas();
    const int cx = b.panelx + b.radarx, cy = b.panely + b.radary;
    const int scale = b.radarscale > 0 ? b.radarscale : 1;

    // The tachyon sweep grows while a hidden enemy target is searched for.
    const Tlod* t = playertarget(f);
    // The sweep needs sensors at exactly 1 and advances one pixel per call. Radius 58 is still
    // drawn, then the counter returns to 0. When the search stops, the counter keeps its value and
    // a later search goes on from there.
    if (t && t->detectiondelay > 1 && t->revealed == 0 && t->hull > 0 && t->side == 2 && p.sensors == 1 &&
        p.hull > 0) {
        const int s = p.radarsweep;
        c.pen.color = kBlue;
        c.Ellipse(cx + s, cy + s, cx - s, cy - s);
        p.radarsweep = static_cast<uint8_t>(p.radarsweep + 1);
        if (p.radarsweep > 58) p.radarsweep = 0;
    }
    if (p.hull == 0) {
        c.brush.color = kBlack;
        c.pen.color = kGrey;
        c.Ellipse(cx - 60, cy - 60, cx + 60, cy + 60);
    }
    // A dot is 2 x 2 pixels with (x, y) as its upper left corner.
    auto dot = [&](int x, int y, plat::Color col) {
        c.SetPixel(x + 1, y, col);
        c.SetPixel(x + 1, y + 1, col);
        c.SetPixel(x, y, col);
        c.SetPixel(x, y + 1, col);
    };
    dot(cx, cy, kWhite);

    for (int i = 2; i <= b.pocetlodi; ++i) {
        const Tlod& s = *b.lode[i];
        const double rx = (s.x - p.x) / scale, ry = (s.y - p.y) / scale;
        // The range test uses the unrounded offsets. At scale 100 a ship 3000 across and 4000 down
        // is at 50 and shows; one at 3600 and 4800 is at 60 and is skipped.
        if (std::sqrt(rx * rx + ry * ry) >= 60 || s.hull <= 0) continue;
        const int dx = radaroffset(s.x - p.x, scale), dy = radaroffset(s.y - p.y, scale);
        bool drawn = false;
        if (s.side == 1) {
            dot(cx + dx, cy + dy, kBlue);
            drawn = true;
        } else if (s.side == 2 && battle::detectable(s)) {
            dot(cx + dx, cy + dy, kRed);
            drawn = true;
        }
        if (i == p.target) {
            c.pen.color = s.side == 1 ? kBlue : kRed;
            // The frame depends on the dot, so targeting an undetected enemy does not give its
            // position away.
            if (drawn) c.Rectangle(cx + dx - 1, cy + dy - 1, cx + dx + 3, cy + dy + 3);
        }
    }

    if (f.front.effectslevel != 0) {
        static constexpr plat::Color kKindColours[5] = {kYellow, kRed, kGreen, kBlue, kPurple};
        for (int k = 1; k <= 21; ++k) {
            const double mx = b.mapobjectx[k] - p.x, my = b.mapobjecty[k] - p.y;
            const double rx = mx / scale, ry = my / scale;
            // The limit is 58 rather than 60 because these marks have a radius: a small one at 58
            // reaches 60.
            if (std::sqrt(rx * rx + ry * ry) >= 58) continue;
            // Slots 1 to 5 each have their own colour and a radius of 4; slots 6 to 21 are grey
            // with a radius of 2.
            c.pen.color = k <= 5 ? kKindColours[k - 1] : kGrey;
            if (b.mapobjectpresent[k] != 1) continue;
            const int ox = cx + radaroffset(mx, scale), oy = cy + radaroffset(my, scale);
            const int r = k <= 5 ? 4 : 2;
            c.Ellipse(ox - r, oy - r, ox + r, oy + r);
        }
    }
}

void helmreadout(TForm1& f) {
    const auto& b = f.battle;
    const Tlod& p = player(f);
    if (b.hudmode == 3 || p.hull <= 0) return;
    auto& c = f.Draw.canvas();
    const int hx = b.panelx + b.helmx, hy = b.panely + b.helmy;
    c.font.color = kHelmBlue;
    c.TextOut(hx + 52, hy + 48, plat::IntToStr(p.uhel));
    // An engine damage level of 0 (a broken ship file) reads as intact.
    const int damage = p.impulsedamage > 0 ? p.impulsedamage : 1;
    // Multiplying by zoom undoes the division nastavvykony applies to the engine bonus: with
    // intact engines, a bonus of 4 at zoom 2 adds 2 to the top speed but 4 to this figure.
    c.TextOut(hx + 40, hy - 71,
              p.atwarp == 1 ? std::string("WARP") : plat::IntToStr(plat::Round(p.speed / damage * b.zoom)));
}

void helmflashes(TForm1& f) {
    const auto& b = f.battle;
    if (b.hudmode == 3) return; // kept for when the panel returns
    auto& c = f.Draw.canvas();
    auto& flash = f.bridge.buttonflash;
    const int hx = b.panelx + b.helmx, hy = b.panely + b.helmy;
    c.pen.color = kMagenta;
    c.brush.color = kMagenta;
    if (flash[1] == 1) c.Rectangle(hx - 20, hy - 4, hx - 5, hy + 5);
    if (flash[2] == 1) c.Rectangle(hx + 7, hy - 4, hx + 22, hy + 5);
    if (flash[3] == 1) c.Rectangle(hx - 4, hy - 16, hx + 6, hy - 5);
    if (flash[4] == 1) c.Rectangle(hx - 4, hy + 6, hx + 6, hy + 22);
    // The box is centred on (hx - 5, hy - 5), and the two end points lie straight above and
    // straight left of that, which leaves the upper left quarter. The hard right key mirrors it.
    if (flash[5] == 1) c.Pie(hx - 30, hy - 30, hx + 20, hy + 20, hx - 5, hy - 80, hx - 80, hy - 5);
    if (flash[6] == 1) c.Pie(hx - 17, hy - 30, hx + 33, hy + 20, hx + 33, hy - 5, hx + 8, hy - 80);
    // Clearing here limits each flash to one drawing. There is no hull test, so flags are used up
    // even after the ship has died.
    for (int i = 1; i <= 6; ++i) flash[i] = 0;
}

void powerbars(TForm1& f) {
    const auto& b = f.battle;
    const Tlod& p = player(f);
    if (b.hudmode >= 3 || p.hull <= 0) return;
    auto& c = f.Draw.canvas();
    c.pen.color = kBlue;
    c.font.color = kBlue;
    c.brush.color = kBlack;
    c.Release();
    // Rounded to whole percent first, then to tenths: energy 437 with unit 5 gives 87.4, then 87,
    // then 9 pieces. Without a unit the bar is empty.
    const int energy = p.energyunit != 0 ? plat::Round(plat::Round(p.energy / p.energyunit) / 10.0L) : 0;
    // The auxiliary bar shares the energy bar's column, drawn over its base.
    const int counts[5] = {p.weaponpower, p.shieldpower, p.enginepower, energy, p.auxpower};
    // Counts, columns and kBarPictures share one order. Auxiliary must stay after energy, because
    // both use column 559 and the later one is drawn on top.
    const int columns[5] = {463, 495, 527, 559, 559};
    for (int bar = 0; bar < 5; ++bar)
        for (int i = 1; i <= counts[bar]; ++i)
            drawpanelpicture(f, kBarPictures[bar], b.panelx + columns[bar], b.panely + 130 - 7 * i);
}

void warpcorestatus(TForm1& f) {
    const auto& b = f.battle;
    const Tlod& p = player(f);
    if (b.hudmode == 3 || p.hull <= 0) return;
    auto& c = f.Draw.canvas();
    warningfont(f, 18);
    if (p.warpcore < 10) c.TextOut(b.panelx + 470, b.panely + 30, "WARP CORE");
    // A breach replaces the damage line: drawn over it, the narrower word
    // would leave the last letter of the wider one standing beside it.
    if (p.warpcore == 0)
        c.TextOut(b.panelx + 475, b.panely + 60, " BREACH");
    else if (p.warpcore < 10)
        c.TextOut(b.panelx + 472, b.panely + 60, " DAMAGED");
    resetpanelfont(f);
}

// The pieces fetch lode[1] themselves, and ship serves only the hull test and the weapon markers,
// so it must be that same ship.
void vykreslipanel(TForm1& f, Tlod& ship) {
    const auto& b = f.battle;
    if (b.hudmode != 3) {
        sensorswarning(f);
        radar(f);
        helmreadout(f);
        helmflashes(f);
    }
    if (ship.hull > 0) {
        powerbars(f);
        // Runs in mode 3 too, since the battle needs the rates while the panel is hidden. It
        // follows powerbars, so the auxiliary bar shows auxpower as it stood before this
        // recalculation.
        nastavvykony(f);
        warpcorestatus(f);
        if (b.hudmode != 3) weaponmarkers(f, ship);
    }
    auto& c = f.Draw.canvas();
    c.pen.width = 1;
    c.font.color = kBlack;
    c.Release();
    if (b.hudmode < 3) {
        targetpointer(f);
        alertframe(f);
        targetstatusline(f);
    }
    // Called in every mode and after the player's death, because it also runs the distress blink
    // timers.
    fleetlistrows(f);
    resetpanelfont(f);
    f.Draw.canvas().font.color = kBlack;
}

} // namespace bridge
