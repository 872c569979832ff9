// Star field: generation, drift with parallax, streaks at high speed.
#include "battle/star_field.h"

#include "app/form.h"
#include "platform/numbers.h"

#include <array>

namespace battle {

namespace {
// Both palettes share one index, the star's class 0..4, so slot s draws its near and far star in
// matching brightness.
constexpr std::array<plat::Color, 5> kNearColour = {0x606060, 0xA08080, 0xA0A0A0, 0xD0C0C0, 0xF0F0F0};
constexpr std::array<plat::Color, 5> kFarColour = {0x606060, 0x808080, 0x70A0A0, 0xC0C0C0, 0xF0F0F0};

// Corrects by one size only, so a step must stay below the screen size. At size 800, -3 becomes
// 797, while exactly 800 stays.
void wrap(double& v, double size) {
    if (v < 0) v += size;
    if (v > size) v -= size;
}
} // namespace

void generujhvezdy(TForm1& f) {
    auto& b = f.battle;
    b.pocethvezd = b.screenwidth == 800 ? 244 : 400;
    for (int s = 1; s <= b.pocethvezd; ++s) {
        b.hvezdyx[s] = f.Random(b.screenwidth);
        b.hvezdyy[s] = f.Random(b.screenheight);
        b.hvezdyx2[s] = f.Random(b.screenwidth);
        b.hvezdyy2[s] = f.Random(b.screenheight);
        b.hvezdybarva[s] = f.Random(5);
    }
    auto& c = f.Draw.canvas();
    c.pen.color = 0xFFFFFF;
    c.brush.color = 0x00FFFF;
}

void vykreslihvezdy(TForm1& f) {
    auto& b = f.battle;
    auto& c = f.Draw.canvas();
    const Tlod& p = *b.lode[1];
    c.pen.color = 0xFFFFFF;
    double sx = 0, sy = 0;
    if (b.paused != 1) {
        // Half of the 256-unit turn is taken off, so the world slides against the heading: heading
        // 0 gives sx = -speed / e.
        const int a = plat::Wrap256(static_cast<int>(p.smer) - 128);
        // Undamaged impulse (0) divides by 1 instead of zero; damage 4 quarters the shift.
        const double e = p.impulsedamage != 0 ? p.impulsedamage : 1;
        sx = plat::Cos256(a) * p.speed / e;
        sy = plat::Sin256(a) * p.speed / e;
    }
    // Not exactly two thirds: the far layer's drift is this constant.
    const double fx = 0.666666 * sx, fy = 0.666666 * sy;
    const double w = b.screenwidth, h = b.screenheight;
    // The limit falls with zoom, 13 at zoom 1 and 3.25 at zoom 4, so a streak is always longer
    // than 6.5 pixels.
    const bool streaks = p.speed > 13.0 / b.zoom;
    for (int s = 1; s <= b.pocethvezd; ++s) {
        double& x = b.hvezdyx[s];
        double& y = b.hvezdyy[s];
        double& x2 = b.hvezdyx2[s];
        double& y2 = b.hvezdyy2[s];
        x += 0.8 * sx;
        y += 0.8 * sy;
        x2 += fx;
        y2 += fy;
        wrap(x, w);
        wrap(y, h);
        wrap(x2, w);
        wrap(y2, h);
        // A class outside 0..4 falls back to 0, keeping both palette lookups in bounds.
        const int cls = b.hvezdybarva[s] >= 0 && b.hvezdybarva[s] <= 4 ? b.hvezdybarva[s] : 0;
        c.pen.color = kNearColour[static_cast<size_t>(cls)];
        if (!streaks) {
            // The pen width is whatever the last drawing left.
            c.Rectangle(plat::Round(x - 1), plat::Round(y - 1), plat::Round(x + 1), plat::Round(y + 1));
        } else if (s % 3 == 0) {
            // While streaking, the other two thirds of the near stars still drift but are not
            // drawn.
            c.MoveTo(plat::Round(x), plat::Round(y));
            c.LineTo(plat::Round(x - plat::Cos256(p.smer) * p.speed * b.zoom / 2),
                     plat::Round(y - plat::Sin256(p.smer) * p.speed * b.zoom / 2));
        }
        c.SetPixel(plat::Round(x2), plat::Round(y2), kFarColour[static_cast<size_t>(cls)]);
    }
    // The full shift is stored, not the 0.8 share the near stars use.
    b.worlddx = sx;
    b.worlddy = sy;
}

} // namespace battle
