// Battle effect pictures: torpedo rounds, pulse bolts, the beam emitter glow,
// ship explosions, shield flashes, hull-hit sparks, small explosions and the
// damage smoke in its sizes. Animation sheets are one row of cells; every
// picture is keyed on black, so the look is light over the battle's space.
#include "gen_common.h"
#include "generator.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

// A glowing round: a white-hot core in a coloured halo with a faint flare.
Raster round(int size, Rgba core, Rgba halo, int spikes, double spin, bool rings) {
    return shade(size, size, 4, [=](double u, double v) {
        const double r = std::sqrt(u * u + v * v);
        const double a = std::atan2(v, u);
        double glow = std::exp(-r * r * 5.0) * 0.9;
        // The absolute cosine peaks `spikes` times per turn, and the power of 24 thins each peak
        // to a ray; 4 spikes stand 90 degrees apart. A whole number of spikes leaves no seam where
        // atan2 jumps from pi to -pi.
        if (spikes > 0) glow += 0.35 * std::pow(std::abs(std::cos(spikes * 0.5 * (a + spin))), 24) * (1 - r);
        if (rings) glow += 0.5 * std::exp(-std::pow((r - 0.62) / 0.06, 2));
        const double hot = std::exp(-r * r * 28.0);
        Rgba c = mix(halo, core, static_cast<float>(std::min(1.0, hot * 1.4)));
        // The fade reaches zero at r = 1, so the corners, where 1 - r in the flare turns negative,
        // stay empty.
        c.a = static_cast<float>(std::clamp(glow + hot, 0.0, 1.0) * smooth(1.0, 0.85, r));
        return c;
    });
}

// A pulse bolt lying along +x: a bright streak with a tapering tail.
Raster bolt(int w, int h, Rgba core, Rgba halo) {
    return shade(w, h, 4, [=](double u, double v) {
        const double head = 0.55; // the bolt's front, right of centre
        // Distance from the front, scaled differently on each side: it reaches 1 at the left edge
        // (1.55 / 1.55) but 4 at the right edge, so the light trails far behind the head and stops
        // short before it.
        const double along = u <= head ? (head - u) / (head + 1) : (u - head) / (1 - head) * 4;
        const double width = 0.25 + 0.55 * (1 - std::min(along, 1.0)); // tapering to the tail
        const double across = std::abs(v) / width;
        const double body = std::exp(-across * across * 3) * std::exp(-along * along * 2.2);
        const double hot = std::exp(-across * across * 14) * std::exp(-along * along * 5);
        Rgba c = mix(halo, core, static_cast<float>(std::min(1.0, hot * 1.5)));
        // At the left edge the body still has exp(-2.2), about 0.11, of its light along the axis;
        // the fade over the last tenth keeps that from ending in a hard cut.
        c.a = static_cast<float>(std::clamp(body * 1.1 + hot, 0.0, 1.0) * smooth(1.0, 0.9, std::abs(u)));
        return c;
    });
}

// The stops in heat run from coldest to hottest, and fireball relies on that order: it feeds them
// to ramp and takes the last one as the flash colour. shock tints the expanding ring.
struct FirePalette {
    std::vector<Rgba> heat; // cold smoke .. white heat
    Rgba shock;
};

FirePalette fireOrange() {
    return {{rgb8(40, 30, 26), rgb8(120, 40, 16), rgb8(220, 80, 20), rgb8(255, 160, 40), rgb8(255, 236, 150),
             rgb8(255, 255, 245)},
            rgb8(190, 210, 255)};
}
FirePalette fireGreen() {
    return {{rgb8(24, 36, 28), rgb8(30, 100, 40), rgb8(60, 190, 60), rgb8(150, 255, 90), rgb8(220, 255, 180),
             rgb8(250, 255, 245)},
            rgb8(200, 255, 210)};
}

// One frame of a fireball; t runs 0..1 over the animation. (u, v) span the cell,
// so a cell that is not square is drawn as an ellipse that becomes round when
// the game stretches it to a square.
Rgba fireball(double u, double v, double t, const FirePalette& p, uint32_t seed, double scale, bool debris) {
    const double r = std::sqrt(u * u + v * v);
    // Growth is quick at first and then slows: t = 0.5 gives 0.78, so at scale 1 the radius R is
    // already 0.80 of its final 0.95.
    const double grow = 1 - std::pow(1 - t, 2.2);
    const double R = (0.25 + 0.7 * grow) * scale;
    // Turbulent edge, drifting outwards with time.
    const double n = fbm(u * 3.2 + 10, v * 3.2 - t * 1.5 + 4, seed, 5);
    const double n2 = fbm(u * 7 + 3, v * 7 + t * 2, seed + 7, 3);
    // The noise n pushes the rim in and out around R; n = 0.5 puts it at 0.995 R.
    const double edge = R * (0.72 + 0.55 * n);
    const double inside = smooth(edge, edge * 0.55, r);
    const double cool = std::pow(t, 0.8);
    // Heat falls from the centre to the rim and with age: at t = 1 the centre term has dropped
    // from 1.6 to 0.24. The finer noise n2 mottles it, and the lower bound on edge guards the
    // division.
    double heat = (1 - r / std::max(edge, 1e-3)) * 1.6 * (1 - 0.85 * cool) + 0.35 * (n2 - 0.5);
    heat = std::clamp(heat, 0.0, 1.0);
    Rgba c = ramp(p.heat, heat);
    // The body holds its density for long and then drops: 82 percent is left at t = 0.5 and
    // nothing at t = 1.
    double a = inside * (0.75 + 0.6 * n) * (1 - std::pow(t, 2.5));
    // Early white flash.
    if (t < 0.3) {
        const double f = std::exp(-r * r / (0.04 + 0.2 * t)) * (1 - t / 0.3);
        c = mix(c, p.heat.back(), static_cast<float>(std::min(1.0, f * 1.5)));
        // Taking the larger value lets the flash fill in thin fire without ever making dense fire
        // more transparent.
        a = std::max(a, f);
    }
    // Shock ring.
    if (t < 0.55 && scale > 0.8) {
        // The ring starts inside the fire and overtakes it: at t = 0.5 and scale 1 its radius is
        // 0.95 against 0.80 for R. It has faded out by t = 0.55, just as it leaves the cell's
        // sides.
        const double ringR = (0.15 + 1.6 * t) * scale, w = 0.05 + 0.05 * t;
        const double ring = std::exp(-std::pow((r - ringR) / w, 2)) * (1 - t / 0.55) * 0.7;
        // The ring tints by its share of the total light. Over empty space the share is 1 and the
        // pure shock colour shows; a ring of 0.5 over solid fire (a = 1) mixes in only a third.
        // The 1e-3 avoids 0 / 0.
        c = mix(c, p.shock, static_cast<float>(ring / std::max(a + ring, 1e-3)));
        a = std::min(1.0, a + ring);
    }
    // Burning debris flung outwards.
    if (debris) {
        for (int k = 0; k < 16; ++k) {
            // Angle, speed and life depend only on k and the seed, not on t. The seed must
            // therefore stay the same for all frames of a sheet, or the pieces would jump about
            // instead of flying straight.
            const double ang = hashNoise(k, 1, seed) * 2 * kPi;
            const double speed = 0.5 + 0.7 * hashNoise(k, 2, seed);
            const double d = speed * (0.1 + 0.9 * grow) * scale;
            const double px = std::cos(ang) * d, py = std::sin(ang) * d;
            // Pieces burn out at different times: a noise value of 0.8 makes the factor 1.1, so
            // life ends near t = 0.91, while values below 0.6 leave a spark glowing in the last
            // frame.
            const double life = 1 - t * (0.7 + 0.5 * hashNoise(k, 3, seed));
            if (life <= 0) continue;
            const double dd = (u - px) * (u - px) + (v - py) * (v - py);
            const double spark = std::exp(-dd / 0.003) * life;
            if (spark > 0.01) {
                // Debris cools only to 0.65 on the ramp, so it fades out while still burning and
                // never takes the smoke colours.
                c = mix(c, ramp(p.heat, 0.65 + 0.35 * life),
                        static_cast<float>(spark / std::max(a + spark, 1e-3)));
                a = std::min(1.0, a + spark);
            }
        }
    }
    // The larger of the two coordinates makes this fade follow the rectangular cell, so fire, ring
    // or debris reaching the border does not end in a hard edge.
    c.a = static_cast<float>(std::clamp(a, 0.0, 1.0) * smooth(1.0, 0.93, std::max(std::abs(u), std::abs(v))));
    return c;
}

Raster explosionSheet(const FirePalette& p, uint32_t seed) {
    return strip(95, 112, 17, [&](int f) {
        // The divisor is one less than the 17 frames, so the first has t = 0 and the last t = 1;
        // change both together. The seed is shared by all frames, which keeps the turbulence and
        // debris continuous.
        const double t = f / 16.0;
        return shade(95, 112, 2, [&](double u, double v) { return fireball(u, v, t, p, seed, 1.0, true); });
    });
}

// Shield flash: a bright ripple on the shield bubble that spreads and fades.
Raster shieldSheet(Rgba tint, Rgba hot, uint32_t seed) {
    return strip(32, 32, 16, [&](int f) {
        const double t = f / 15.0;
        return shade(32, 32, 4, [&](double u, double v) {
            const double r = std::sqrt(u * u + v * v);
            // The ring radius grows from 0.12 to 0.84, fastest at the start, while the next line
            // widens the ring from 0.07 to 0.19.
            const double ringR = 0.12 + 0.72 * std::pow(t, 0.7);
            const double ring = std::exp(-std::pow((r - ringR) / (0.07 + 0.12 * t), 2));
            const double cells =
                0.6 + 0.4 * std::abs(std::sin(u * 11 + v * 6.3)) * std::abs(std::sin(v * 12.7 - u * 6));
            // Adding the frame number shifts the noise sideways, so the brightness flickers while
            // the cell pattern above stays put.
            const double flicker = 0.75 + 0.25 * fbm(u * 5 + f, v * 5, seed, 2);
            const double core = std::exp(-r * r / 0.05) * std::max(0.0, 1 - t * 3);
            const double fade = std::pow(1 - t, 0.9);
            // The last term is a faint fill, strongest at the centre and zero at the ring. Since
            // fade is 0 at t = 1, the last frame is blank.
            double a = (ring * cells * flicker * 1.8 + core * 1.2 + 0.25 * smooth(ringR, 0, r)) * fade;
            Rgba c = mix(tint, hot, static_cast<float>(std::min(1.0, core + ring * 0.4)));
            c.a = static_cast<float>(std::clamp(a, 0.0, 1.0) * smooth(1.0, 0.9, r));
            return c;
        });
    });
}

// Hull-hit particles: a spray of sparks and a brief flash.
Raster sparkSheet(Rgba hot, Rgba warm, uint32_t seed) {
    return strip(32, 32, 16, [&](int f) {
        const double t = f / 15.0;
        return shade(32, 32, 4, [&](double u, double v) {
            double a = 0;
            double heat = 0;
            const double r2 = u * u + v * v;
            // The flash shrinks to nothing at t = 0.4, which is frame 6; after that only the
            // sparks are left.
            const double flash = std::exp(-r2 / 0.03) * std::max(0.0, 1 - t * 2.5);
            a += flash;
            heat += flash;
            for (int k = 0; k < 22; ++k) {
                const double ang = hashNoise(k, 5, seed) * 2 * kPi;
                const double speed = 0.35 + 0.6 * hashNoise(k, 6, seed);
                const double d = speed * std::pow(t, 0.6) * 0.95;
                const double dx = std::cos(ang), dy = std::sin(ang);
                // A short streak along the direction of flight.
                const double along = (u * dx + v * dy) - d, across = -u * dy + v * dx;
                const double tail = 0.12 * (1 - t) + 0.03;
                // Besides skipping pixels off the streak, this keeps 1 + along / tail from going
                // negative below. That factor is 0 at the tail's end and rises towards the front.
                if (along > 0.03 || along < -tail) continue;
                const double life = std::max(0.0, 1 - t * (0.8 + 0.5 * hashNoise(k, 7, seed)));
                const double s = std::exp(-across * across / 0.0016) * (1 + along / tail) * life * 1.4;
                a += s;
                heat += s * life;
            }
            // The quotient is the average life of the light at this pixel, with the flash counted
            // as 1. A lone spark at life 0.5 gets a colour halfway between warm and hot.
            Rgba c = mix(warm, hot, static_cast<float>(std::clamp(heat / std::max(a, 1e-3), 0.0, 1.0)));
            c.a = static_cast<float>(std::clamp(a, 0.0, 1.0));
            return c;
        });
    });
}

Raster smallExplosionSheet(const FirePalette& p, uint32_t seed) {
    return strip(32, 32, 16, [&](int f) {
        const double t = f / 15.0;
        // At scale 0.9 the shock ring is still drawn, as its limit is 0.8, but the debris is left
        // out.
        return shade(32, 32, 4, [&](double u, double v) { return fireball(u, v, t, p, seed, 0.9, false); });
    });
}

// A puff of smoke at age t (0 new and dense, 1 wide and gone).
Rgba puff(double u, double v, double t, Rgba colour, uint32_t seed) {
    const double r = std::sqrt(u * u + v * v);
    const double R = 0.45 + 0.55 * t;
    const double n = fbm(u * 2.6 + t * 0.8 + 5, v * 2.6 - t * 0.6, seed, 4);
    // Full density ends at 0.3 R and the ragged rim lies near R, so the puff has a wide soft
    // border that spreads as R grows from 0.45 to 1.
    const double body = smooth(R * (0.8 + 0.45 * n), R * 0.3, r);
    const double light = 0.75 + 0.45 * (n - 0.5) - 0.25 * v; // lit from above
    // The factor can lift a bright channel above 1; shade clamps it afterwards.
    Rgba c = scaled(colour, static_cast<float>(std::clamp(light, 0.4, 1.2)));
    c.a = static_cast<float>(body * std::pow(1 - t, 0.9) * 0.95);
    return c;
}

Raster smokeSheet(int edge, Rgba colour, uint32_t seed, int cells) {
    // Small puffs get more samples: a 5-pixel cell is shaded at 40 x 40 before it is scaled down.
    const int ss = edge >= 21 ? 4 : 8;
    return strip(edge, edge, cells, [&](int f) {
        // At least two cells are needed, since a single one would divide 0 by 0.
        const double t = static_cast<double>(f) / (cells - 1);
        // Unlike the fireballs, each frame has its own seed, so the puff changes shape from cell
        // to cell.
        return shade(edge, edge, ss, [&](double u, double v) { return puff(u, v, t, colour, seed + f); });
    });
}

// This object is built during static initialisation, so nothing here calls it. The folder `out` is
// joined by plain concatenation and must end with a separator.
Register reg("effects", [](const std::string& out) {
    const std::string dir = out + "data/game/effects/";
    // Rounds, by warhead: each race's colour, so a torpedo tells who fired it.
    saveKeyed(round(16, rgb8(235, 245, 255), rgb8(70, 140, 255), 4, 0.4, false), dir + "quantum.bmp");
    saveKeyed(round(14, rgb8(255, 245, 220), rgb8(255, 110, 30), 0, 0, false), dir + "photon.bmp");
    saveKeyed(round(16, rgb8(240, 255, 220), rgb8(90, 230, 60), 6, 0.2, false), dir + "plasma.bmp");
    saveKeyed(round(14, rgb8(230, 255, 255), rgb8(40, 210, 200), 0, 0, true), dir + "ion.bmp");
    saveKeyed(round(16, rgb8(250, 230, 255), rgb8(170, 60, 255), 4, 0.8, false), dir + "polaron.bmp");
    saveKeyed(round(18, rgb8(255, 255, 235), rgb8(255, 200, 60), 8, 0.0, true), dir + "omnipolar.bmp");
    saveKeyed(round(18, rgb8(255, 255, 255), rgb8(150, 110, 255), 6, 0.3, true), dir + "aeonic.bmp");
    saveKeyed(bolt(24, 8, rgb8(255, 240, 220), rgb8(255, 70, 40)), dir + "pulsep.bmp");
    saveKeyed(bolt(24, 8, rgb8(235, 255, 220), rgb8(60, 230, 70)), dir + "pulsed.bmp");
    // The spin of 0.785 is about an eighth of a turn, which puts the four rays on the diagonals
    // instead of the axes.
    saveKeyed(round(24, rgb8(255, 255, 255), rgb8(160, 200, 255), 4, 0.785, false), dir + "glow.bmp");

    saveKeyed(explosionSheet(fireOrange(), 17), dir + "explosion.bmp");
    saveKeyed(explosionSheet(fireGreen(), 18), dir + "explosiongreen.bmp");
    saveKeyed(shieldSheet(rgb8(70, 150, 255), rgb8(220, 240, 255), 3), dir + "shieldhit.bmp");
    saveKeyed(shieldSheet(rgb8(60, 230, 110), rgb8(220, 255, 230), 4), dir + "shieldhitg.bmp");
    saveKeyed(shieldSheet(rgb8(190, 240, 50), rgb8(250, 255, 210), 5), dir + "shieldhitgy.bmp");
    saveKeyed(sparkSheet(rgb8(255, 250, 220), rgb8(255, 120, 30), 6), dir + "particles.bmp");
    saveKeyed(sparkSheet(rgb8(240, 255, 220), rgb8(70, 230, 60), 7), dir + "particlesgreen.bmp");
    saveKeyed(smallExplosionSheet(fireOrange(), 8), dir + "smallexplosion.bmp");
    saveKeyed(smallExplosionSheet(fireGreen(), 9), dir + "smallexplosiongreen.bmp");

    const Rgba grey = rgb8(150, 146, 140), blue = rgb8(100, 140, 230), green = rgb8(100, 210, 120);
    saveKeyed(smokeSheet(32, grey, 20, 17), dir + "smoke.bmp");
    saveKeyed(smokeSheet(32, blue, 21, 17), dir + "bluesmoke.bmp");
    saveKeyed(smokeSheet(32, green, 22, 17), dir + "greensmoke.bmp");
    const int edges[9] = {32, 27, 21, 16, 13, 11, 8, 7, 5};
    for (int n = 1; n <= 9; ++n) {
        const std::string s = std::to_string(n);
        // File numbers start at 1 and the array at 0, so smoke1 is 32 pixels wide and smoke9 is 5.
        // The bases 30, 40 and 50 keep the starting seeds of the 27 sheets distinct.
        saveKeyed(smokeSheet(edges[n - 1], grey, 30 + n, 17), dir + "smoke/smoke" + s + ".bmp");
        saveKeyed(smokeSheet(edges[n - 1], blue, 40 + n, 17), dir + "smoke/bluesmoke" + s + ".bmp");
        saveKeyed(smokeSheet(edges[n - 1], green, 50 + n, 17), dir + "smoke/greensmoke" + s + ".bmp");
    }
});

} // namespace

} // namespace datagen
