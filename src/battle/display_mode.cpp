// Display mode, view metrics, zoom, free camera and world shift.
#include "battle/display_mode.h"

#include "app/form.h"
#include "platform/numbers.h"

#include <algorithm>

namespace battle {

namespace {
// The panel picture of the battle's instrument panel.
constexpr int kPanelPicture = 38;

// An index outside the list gives null, so a picture that is not loaded counts as size 0 in the
// callers.
const plat::ImageItem* item(plat::ImageList& list, int index) {
    return index >= 0 && index < list.count() ? &list[index] : nullptr;
}
} // namespace

int panelheight(TForm1& f) {
    const auto* p = item(f.ImageListPanel, kPanelPicture);
    return p ? p->height() : 0;
}

int panelwidth(TForm1& f) {
    const auto* p = item(f.ImageListPanel, kPanelPicture);
    return p ? p->width() : 0;
}

void fullscreen(TForm1& f, int w, int h, uint8_t init) {
    auto& b = f.battle;
    b.screenwidth = w;
    b.screenheight = h;
    f.Draw.setMode(w, h);
    if (init == 1) {
        // A tenth of the width: 102 at 1024 pixels, 80 at 800. It follows the width by itself, so
        // the 800-pixel block below leaves it out.
        b.factionbuttonsize = plat::Round(b.screenwidth / 10.0L);
        b.factionrowy = 5;
        b.shipstripy = 200;
        b.thumbsize = 70;
        b.thumbgap = 50;
        b.arrowwidth = 20;
        // 0.78125 is 800 / 1024. The base values fit the wide mode and shrink here: 200 becomes
        // 156 and 70 becomes 55.
        if (w == 800) {
            b.factionrowy = plat::Round(b.factionrowy * 0.78125L);
            b.shipstripy = plat::Round(b.shipstripy * 0.78125L);
            b.thumbsize = plat::Round(b.thumbsize * 0.78125L);
            b.thumbgap = plat::Round(b.thumbgap * 0.78125L);
            b.arrowwidth = static_cast<uint8_t>(plat::Round(b.arrowwidth * 0.78125L));
        }
    }
    // The view centre lies midway between the top of the screen and the top of the panel. It has
    // to be set before panelx, which is measured from it.
    b.viewcx = w / 2;
    b.viewcy = h / 2 - panelheight(f) / 2;
    if (init == 0) {
        // (112, 84) is the step between the two view centres.
        const int d = w == 800 ? -1 : 1;
        // From 1024x768 to 800x600 the centre goes from 512 to 400 across and up by 384 - 300 =
        // 84; half the panel height is in both centres and cancels out.
        const double mx = 112.0 * d, my = 84.0 * d;
        for (int i = 1; i <= b.pocetlodi; ++i)
            foreachprojectile(*b.lode[i], [&](double& x, double& y) { x += mx, y += my; });
        // Ship 1 is left out: displaykeys puts it on the new view centre after this call.
        for (int i = 2; i <= b.pocetlodi; ++i) {
            b.lode[i]->x += mx;
            b.lode[i]->y += my;
        }
    }
    b.panelx = b.viewcx - panelwidth(f) / 2;
    b.panely = h - panelheight(f);
}

void zmenmeritko(TForm1& f, uint8_t next, uint8_t keepmap) {
    auto& b = f.battle;
    // The factor is relative to the zoom last applied, so 1 to 4 gives 0.25 and 4 to 2 gives 2.
    // next must not be 0.
    const double k = static_cast<double>(b.meritko) / next;
    const double cx = b.viewcx, cy = b.viewcy;
    // A point at the view centre stays in place: with cx 512 and k 0.5, an x of 712 becomes 612.
    auto scale = [&](double& x, double& y) {
        x = (x - cx) * k + cx;
        y = (y - cy) * k + cy;
    };
    b.radarscale = plat::Round(b.radarscale * static_cast<long double>(k));
    for (int i = 1; i <= b.pocetlodi; ++i) {
        Tlod& s = *b.lode[i];
        const auto& pic = f.ImageListShips[s.shipimage];
        // Sizes come from the full-size picture divided by next, not from the old size times k, so
        // they do not depend on the zoom before.
        s.shipwidth = pic.width() / next;
        s.shipheight = pic.height() / next;
        s.maxspeed *= k;
        s.nominalspeed *= k;
        s.speed *= k;
        s.minspeed *= k;
        s.radius = plat::Round(s.radius * static_cast<long double>(k));
        s.torpedolife = plat::Round(s.torpedolife * static_cast<long double>(k));
        for (int q = 1; q <= 4; ++q) {
            // A ship without torpedoes may name no valid round picture.
            const auto* round = (s.warhead == 1 || s.warhead == 2)
                                    ? item(f.ImageListParticles, s.torpedoimage[s.warhead])
                                    : nullptr;
            s.torpedoheight[q] = round ? round->height() / next : 0;
            s.torpedowidth[q] = round ? round->width() / next : 0;
            const auto* bolt = item(f.ImageListParticles, s.pulsebanks[q].boltimage);
            s.pulseheight[q] = bolt ? bolt->height() / next : 0;
            s.pulsewidth[q] = bolt ? bolt->width() / next : 0;
        }
        for (int q = 1; q <= 4; ++q) {
            auto& l = s.launchers[q];
            l.speed *= k;
            for (int m = 1; m <= l.tubes; ++m) {
                // Tube distances are lengths and take only the factor; rounds are positions and go
                // through scale, and only while in flight.
                l.tubedistance[m] *= k;
                for (int t = 1; t <= l.tubeslots[m]; ++t)
                    if (l.inflight[m][t] == 1) scale(l.roundx[m][t], l.roundy[m][t]);
            }
            auto& p = s.pulsebanks[q];
            p.speed *= k;
            for (int m = 1; m <= p.cannons; ++m) {
                p.cannondistance[m] *= k;
                for (int t = 1; t <= p.cannonslots[m]; ++t)
                    if (p.inflight[m][t] == 1) scale(p.boltx[m][t], p.bolty[m][t]);
            }
        }
        for (auto& r : s.beamradius) r = plat::Round(r * static_cast<long double>(k));
    }
    if (keepmap == 0)
        for (int m = 1; m <= 21; ++m) scale(b.mapobjectx[m], b.mapobjecty[m]);
    for (int i = 1; i <= b.pocetlodi; ++i) {
        Tlod& s = *b.lode[i];
        scale(s.x, s.y);
        // A byte: clamped, as a wrapped distance would jump the smoke to the centre.
        for (auto& d : s.kourvzdalenost)
            d = static_cast<uint8_t>(std::clamp(plat::Round(d * static_cast<long double>(k)), 0, 255));
        s.hitdistance = plat::Round(s.hitdistance * static_cast<long double>(k));
        // Intercept and smoke points are positions, so the centre is taken off first and added
        // back; hitdistance is a length and needs only the factor.
        s.interceptx = plat::Round((s.interceptx - cx) * k + cx);
        s.intercepty = plat::Round((s.intercepty - cy) * k + cy);
        for (int t = 1; t <= 3; ++t)
            for (int j = 1; j <= 16; ++j) {
                s.kourx[t][j] = plat::Round((s.kourx[t][j] - cx) * k + cx);
                s.koury[t][j] = plat::Round((s.koury[t][j] - cy) * k + cy);
            }
    }
    // Stored as the zoom now applied; the next call's factor starts from it. b.zoom is not written
    // here but by displaykeys.
    b.meritko = next;
}

void prepoctiobjekty(TForm1& f, int dx, int dy) {
    auto& b = f.battle;
    for (int i = 1; i <= b.pocetlodi; ++i)
        foreachprojectile(*b.lode[i], [&](double& x, double& y) { x += dx, y += dy; });
    for (int m = 1; m <= 21; ++m) {
        b.mapobjectx[m] += dx;
        b.mapobjecty[m] += dy;
    }
    // The player's ship stays put, while its projectiles have moved in the loop over all ships
    // above.
    for (int i = 2; i <= b.pocetlodi; ++i) {
        Tlod& s = *b.lode[i];
        s.x += dx;
        s.y += dy;
        s.hitpointx = plat::Round(static_cast<long double>(s.hitpointx) + dx);
        s.hitpointy = plat::Round(static_cast<long double>(s.hitpointy) + dy);
        for (int t = 1; t <= 3; ++t)
            for (int j = 1; j <= 16; ++j) {
                s.kourx[t][j] += dx;
                s.koury[t][j] += dy;
            }
    }
    const double w = b.screenwidth, h = b.screenheight;
    // A star leaving one edge comes back at the other: on a width of 800, 795 moved by 10 gives
    // 805 and then 5. One correction is enough while a shift is shorter than the screen side.
    auto wrap = [](double& v, double size) {
        if (v < 0) v += size;
        if (v > size) v -= size;
    };
    for (int s = 1; s <= b.pocethvezd; ++s) {
        b.hvezdyx[s] += dx;
        b.hvezdyy[s] += dy;
        wrap(b.hvezdyx[s], w);
        wrap(b.hvezdyy[s], h);
    }
    for (int s = 1; s <= b.pocethvezd; ++s) {
        // This second layer moves 8 pixels for a shift of 10 and so seems farther away.
        b.hvezdyx2[s] += 0.8 * dx;
        b.hvezdyy2[s] += 0.8 * dy;
        wrap(b.hvezdyx2[s], w);
        wrap(b.hvezdyy2[s], h);
    }
}

void odectinepritel(TForm1& f) {
    auto& b = f.battle;
    const double dx = b.worlddx, dy = b.worlddy;
    // The map objects move a little faster than the world: they seem nearer.
    for (int m = 1; m <= 21; ++m) {
        b.mapobjectx[m] += 1.08 * dx;
        b.mapobjecty[m] += 1.08 * dy;
    }
    for (int i = 2; i <= b.pocetlodi; ++i) {
        Tlod& s = *b.lode[i];
        s.x += dx;
        s.y += dy;
        // Destroyed engines leave a ship drifting at its full last speed.
        const int e = s.impulsedamage;
        // Damage divides the speed: level 2 leaves half, level 3 a third. Level 0 is kept out of
        // the division.
        const double v = (e != 4 && e != 0) ? s.speed / e : s.speed;
        s.x += plat::Cos256(s.smer) * v;
        s.y += plat::Sin256(s.smer) * v;
        s.hitpointx = plat::Round(s.hitpointx + dx + plat::Cos256(s.uhel) * s.speed);
        s.hitpointy = plat::Round(s.hitpointy + dy + plat::Sin256(s.uhel) * s.speed);
        s.interceptx = plat::Round(s.interceptx + dx);
        s.intercepty = plat::Round(s.intercepty + dy);
    }
    for (int i = 1; i <= b.pocetlodi; ++i)
        foreachprojectile(*b.lode[i], [&](double& x, double& y) { x += dx, y += dy; });
}

} // namespace battle
