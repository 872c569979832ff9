// Map objects: gas clouds of five colours, planets, moons and three suns, each
// at full, half and quarter size for the three zoom levels, as JPEG on pure
// black (the game keys black out, so every object fades to black well inside
// its picture and no rectangle edge ever shows).
#include "gen_common.h"
#include "generator.h"

#include <cmath>

namespace datagen {

namespace {

// Paints each object as a function of position and writes it out in three sizes. The painters for
// clouds, planets and suns give shade a lambda that maps a point in -1..1 across the picture to an
// opaque colour, with layered noise for texture and a falloff towards black. The result goes to
// saveThree, which shrinks the full picture, pads each size separately and saves it. The
// registered callback holds the tables of looks and calls the painters with a size, colours and a
// seed; no state is shared between objects.
Raster nebula(int w, int h, Rgba a, Rgba b, uint32_t seed) {
    return shade(w, h, 1, [=](double u, double v) {
        const double r = std::sqrt(u * u + v * v);
        const double warp = fbm(u * 1.5 + 3, v * 1.5 - 2, seed + 1, 3);
        const double n = fbm(u * 2.2 + warp * 1.4, v * 2.2 - warp, seed, 6);
        const double fil = std::pow(fbm(u * 5 + 9, v * 5 + warp * 2, seed + 2, 4), 2.0);
        // The warp also enters the fade's distance, so the cloud's outline is ragged rather than a
        // circle.
        const double fall = smooth(1.0, 0.35, r * (0.85 + 0.3 * warp));
        double d = std::clamp((n - 0.38) * 2.2, 0.0, 1.0) * fall;
        // Trace with fall 1 and n = 0.6: d starts at 0.48, the power makes it 0.36, and 0.85 of
        // that is 0.31. A filament value of 0.25 adds 0.06, so faint strands show where the main
        // cloud is thin.
        d = std::pow(d, 1.4) * 0.85 + fil * fall * 0.25;
        Rgba c = mix(b, a, static_cast<float>(std::clamp(n * 1.4 - 0.2, 0.0, 1.0)));
        c = scaled(c, static_cast<float>(std::clamp(d * 1.1, 0.0, 1.0)));
        c.a = 1;
        return c;
    });
}

// Filled by position in the tables below, so the field order matters. Zero turns bands or ring
// off, and detail is read when bands is zero; a banded planet can have a ring too.
struct PlanetLook {
    std::vector<Rgba> surface; // ramp from low to high terrain
    Rgba atmosphere;
    double bands;  // > 0: a banded gas giant
    double ring;   // > 0: ring radius (planet radii)
    double detail; // noise frequency
};

// A lit sphere of radius 0.72 in the picture (rings reach further), light from the upper left.
Raster planet(int size, const PlanetLook& p, uint32_t seed) {
    // A ring of 2.3 shrinks the sphere to about 0.35, so the ring's outer edge stays at 0.8 of the
    // half width.
    const double R = p.ring > 0 ? 0.8 / p.ring : 0.72; // room for the halo and the smallest size
    return shade(size, size, 2, [=](double u, double v) {
        const double r = std::sqrt(u * u + v * v) / R;
        Rgba c = rgb8(0, 0, 0);
        if (r < 1) {
            const double z = std::sqrt(1 - r * r);
            const double nx = u / R, ny = v / R;
            // The light direction is close to unit length. The disc's centre gets 0.7, the point
            // facing the light nearly 1, and the side turned away is clamped to 0.
            const double light = std::clamp(-0.55 * nx - 0.45 * ny + 0.7 * z, 0.0, 1.0);
            double h;
            if (p.bands > 0) {
                // Noise makes the latitude waver so the stripes are not ruled lines; the added 0.3
                // keeps the divisor above zero at the limb, where z approaches 0.
                const double lat = ny + 0.15 * (fbm(nx * 3 / (z + 0.3), ny * 6, seed, 4) - 0.5);
                h = 0.5 + 0.5 * std::sin(lat * p.bands) * (0.6 + 0.4 * fbm(nx * 2, ny * 9, seed + 5, 3));
            } else {
                // The divisor falls from 1 at the centre to 0.4 at the limb, so the terrain crowds
                // together towards the edge as on a real globe.
                h = fbm(nx * p.detail / (0.4 + z * 0.6), ny * p.detail / (0.4 + z * 0.6), seed, 6);
            }
            c = ramp(p.surface, h);
            c = scaled(c, static_cast<float>(0.06 + 1.05 * light));
            // Atmosphere rim, brightest on the lit side.
            const double rim = std::pow(1 - z, 3) * (0.3 + light);
            c = mix(c, p.atmosphere, static_cast<float>(std::clamp(rim, 0.0, 1.0)));
        } else if (r < 1.08) {
            const double lightSide = std::clamp(-0.55 * u - 0.45 * v + 0.3, 0.0, 1.0);
            c = scaled(p.atmosphere, static_cast<float>((1 - (r - 1) / 0.08) * 0.5 * lightSide));
        }
        if (p.ring > 0) {
            // A flat ring seen at a slant, passing behind the planet at the top.
            const double ry = v / 0.28, rr = std::sqrt(u * u + ry * ry) / R;
            // Skips the upper half of the ring where the disc is in front; the lower half is drawn
            // over the planet.
            if (rr > 1.25 && rr < p.ring && !(r < 1 && ry < 0)) {
                const double band = 0.5 + 0.5 * std::sin(rr * 40) * std::sin(rr * 13);
                const double shadow = (r < 1.0 || (ry > 0 && std::abs(u) < R && rr < 1.9)) ? 0.35 : 1.0;
                Rgba rc = scaled(ramp(p.surface, 0.7), static_cast<float>((0.35 + 0.5 * band) * shadow));
                c = mix(c, rc, 0.85f);
            }
        }
        c.a = 1;
        return c;
    });
}

Raster sun(int size, Rgba core, Rgba corona, uint32_t seed) {
    return shade(size, size, 1, [=](double u, double v) {
        const double r = std::sqrt(u * u + v * v);
        const double R = 0.36;
        const double ang = std::atan2(v, u);
        Rgba c;
        if (r < R) {
            const double z = std::sqrt(1 - (r / R) * (r / R));
            const double gran = fbm(u * 18, v * 18, seed, 4);
            c = mix(corona, core, static_cast<float>(0.55 + 0.45 * z));
            c = scaled(c, static_cast<float>(0.8 + 0.35 * gran));
        } else {
            // Sampling by cosine and sine instead of the angle avoids a seam where atan2 jumps
            // from pi to -pi. The distance is left out, so streaks run straight outwards.
            const double streak = fbm(std::cos(ang) * 3 + 5, std::sin(ang) * 3, seed + 1, 4);
            const double fall = std::exp(-(r - R) * (7.5 - 3.5 * streak));
            // The exponential does not reach zero by itself: at r = 1 with streak 0.5 it still
            // leaves about 2.5 percent, so the second factor takes the corona to black.
            c = scaled(corona, static_cast<float>(fall * smooth(1.0, 0.7, r)));
        }
        c.a = 1;
        return c;
    });
}

// JPEG codes 16 x 16 blocks; a ring of whole black blocks round the object
// keeps the coder's ringing off the picture's edge, where it would not key out.
Raster padded(const Raster& r) {
    // Rounds up to whole blocks and adds one block per side: 90 becomes 96 + 32 = 128, with the
    // object placed 19 pixels in.
    const int w = (r.width() + 15) / 16 * 16 + 32, h = (r.height() + 15) / 16 * 16 + 32;
    Raster out(w, h);
    // Centred, so the object stays where the game centres the picture; the
    // outer 16 pixels on every side are black either way.
    out.blit(r, (w - r.width()) / 2, (h - r.height()) / 2);
    return out;
}

// Each smaller size is made from the full picture, not from the one before, and padded afterwards,
// since shrinking a padded picture would thin its border. Halves and quarters round up: 110 gives
// 55 and 28.
void saveThree(const Raster& full, const std::string& dirStem) {
    saveJpeg(padded(full), dirStem + ".jpg");
    saveJpeg(padded(full.resized((full.width() + 1) / 2, (full.height() + 1) / 2)), dirStem + "2.jpg");
    saveJpeg(padded(full.resized((full.width() + 3) / 4, (full.height() + 3) / 4)), dirStem + "3.jpg");
}

Register reg("mapobjects", [](const std::string& out) {
    const std::string d = out + "data/game/mapobjects/";
    saveThree(nebula(720, 560, rgb8(255, 220, 110), rgb8(150, 90, 20), 1), d + "yellownebula");
    saveThree(nebula(720, 560, rgb8(255, 110, 90), rgb8(120, 20, 40), 2), d + "rednebula");
    saveThree(nebula(720, 560, rgb8(130, 255, 150), rgb8(20, 90, 60), 3), d + "greennebula");
    saveThree(nebula(720, 560, rgb8(120, 170, 255), rgb8(20, 40, 130), 4), d + "bluenebula");
    saveThree(nebula(720, 560, rgb8(230, 130, 255), rgb8(80, 20, 120), 5), d + "purplenebula");

    const PlanetLook earth{
        {rgb8(20, 50, 130), rgb8(30, 80, 170), rgb8(60, 130, 70), rgb8(150, 140, 90), rgb8(240, 240, 240)},
        rgb8(120, 170, 255),
        0,
        0,
        3.0};
    const PlanetLook desert{{rgb8(120, 60, 30), rgb8(190, 120, 60), rgb8(230, 180, 110), rgb8(250, 220, 160)},
                            rgb8(255, 190, 130),
                            0,
                            0,
                            3.5};
    const PlanetLook gas{{rgb8(150, 100, 60), rgb8(220, 180, 130), rgb8(240, 220, 190), rgb8(190, 120, 80)},
                         rgb8(240, 200, 160),
                         14,
                         0,
                         0};
    const PlanetLook ice{
        {rgb8(130, 170, 200), rgb8(200, 225, 240), rgb8(250, 252, 255)}, rgb8(200, 230, 255), 0, 0, 4.0};
    const PlanetLook lava{{rgb8(30, 10, 8), rgb8(70, 20, 10), rgb8(230, 90, 20), rgb8(255, 200, 60)},
                          rgb8(255, 120, 60),
                          0,
                          0,
                          5.0};
    // Both bands and ring are set here, so this look takes the striped surface and the ring step
    // together.
    const PlanetLook ringed{
        {rgb8(160, 140, 100), rgb8(210, 190, 140), rgb8(235, 220, 180)}, rgb8(240, 220, 170), 10, 2.3, 0};
    const PlanetLook blueGiant{
        {rgb8(30, 60, 150), rgb8(70, 120, 220), rgb8(150, 200, 250), rgb8(60, 90, 190)},
        rgb8(140, 190, 255),
        18,
        0,
        0};
    const PlanetLook jungle{{rgb8(20, 60, 30), rgb8(40, 120, 50), rgb8(120, 170, 70), rgb8(230, 230, 220)},
                            rgb8(170, 255, 200),
                            0,
                            0,
                            4.0};
    const PlanetLook toxic{
        {rgb8(90, 110, 20), rgb8(160, 180, 50), rgb8(220, 230, 120)}, rgb8(200, 255, 120), 9, 0, 0};
    const PlanetLook rust{{rgb8(80, 40, 40), rgb8(140, 70, 50), rgb8(190, 120, 90), rgb8(220, 190, 170)},
                          rgb8(230, 160, 140),
                          0,
                          0,
                          2.5};
    const PlanetLook moonGrey{
        {rgb8(60, 60, 62), rgb8(120, 118, 115), rgb8(175, 172, 168)}, rgb8(120, 120, 120), 0, 0, 7.0};
    const PlanetLook moonBrown{
        {rgb8(70, 55, 45), rgb8(130, 110, 90), rgb8(180, 165, 145)}, rgb8(140, 120, 100), 0, 0, 6.0};
    const PlanetLook moonIce{
        {rgb8(110, 120, 130), rgb8(180, 190, 200), rgb8(230, 235, 240)}, rgb8(190, 200, 215), 0, 0, 6.5};
    // The last argument of each painter is the noise seed; changing one redraws that object's
    // texture and leaves the others alone.
    saveThree(planet(320, earth, 11), d + "planet6");
    saveThree(planet(360, gas, 12), d + "planet1");
    saveThree(planet(240, desert, 13), d + "planet2");
    saveThree(planet(420, ringed, 14), d + "planet3");
    saveThree(planet(110, moonGrey, 15), d + "moon1");
    saveThree(planet(90, moonBrown, 16), d + "moon2");
    saveThree(planet(260, ice, 17), d + "planet4");
    saveThree(planet(220, lava, 18), d + "planet5");
    saveThree(planet(400, blueGiant, 19), d + "planet7");
    saveThree(planet(280, jungle, 20), d + "planet8");
    saveThree(planet(300, toxic, 21), d + "planet9");
    saveThree(planet(200, rust, 22), d + "planet10");
    saveThree(planet(130, moonIce, 23), d + "moon3");
    saveThree(sun(360, rgb8(255, 200, 170), rgb8(255, 70, 30), 31), d + "redsun");
    saveThree(sun(340, rgb8(255, 255, 255), rgb8(170, 200, 255), 32), d + "whitesun");
    saveThree(sun(360, rgb8(255, 255, 220), rgb8(255, 180, 40), 33), d + "yellowsun");
});

} // namespace

} // namespace datagen
