// The loading pictures shown while a battle is built: fleet scenes, stations,
// shipyards and explosions, 650 x 360 JPEG drawn at (187, 138). The scenes are
// composed from the ships' own battle pictures and the effect sheets written
// by the earlier steps (this step runs after them by name); a ship picture
// that is missing is replaced by a drawn silhouette, so the step stands alone.
#include "gen_common.h"
#include "generator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace datagen {

namespace {

// Builds each loading picture as a stack of layers: a procedural backdrop, then ship pictures,
// effects and beams in call order, and finally a JPEG. The registered callback at the end gets the
// output root and uses a local helper that creates a Scene, hands it to a small drawing lambda and
// saves the result. Scene holds the one raster its drawing calls share, so whatever is drawn later
// lies on top. Pictures read back from disk pass through the BMP reader, whose empty raster tells
// the callers to draw a substitute. Coordinates are pixels from the top left, with y growing
// downwards.
constexpr int kW = 650, kH = 360;

// Reads a 24-bit BMP, black as transparent (the game's colour key); empty when
// the file is missing or not in that form.
Raster readKeyedBmp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return {};
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto u32 = [&d](size_t o) {
        return d[o] | d[o + 1] << 8 | d[o + 2] << 16 | static_cast<uint32_t>(d[o + 3]) << 24;
    };
    // The two headers take 54 bytes, so checking the size first keeps the header reads inside the
    // buffer.
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M' || (d[28] | d[29] << 8) != 24) return {};
    const uint32_t off = u32(10);
    const int w = static_cast<int>(u32(18));
    // A BMP's height is signed: negative means the rows are stored top to bottom, positive bottom
    // to top.
    const int32_t hs = static_cast<int32_t>(u32(22));
    const int h = hs < 0 ? -hs : hs;
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and occupies 16.
    const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~static_cast<size_t>(3);
    // A truncated file is refused here, so the loops can index without further checks.
    if (w <= 0 || h <= 0 || off + stride * h > d.size()) return {};
    Raster r(w, h);
    for (int y = 0; y < h; ++y) {
        // For a bottom-up file of height 60, picture row 0 comes from stored row 59.
        const size_t row = off + stride * static_cast<size_t>(hs < 0 ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &d[row + static_cast<size_t>(x) * 3];
            if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
            r.ref(x, y) = {p[2] / 255.0f, p[1] / 255.0f, p[0] / 255.0f, 1.0f};
        }
    }
    return r;
}

// Space behind a scene: stars, a coloured haze and optionally a planet's limb.
Raster backdrop(uint32_t seed, Rgba haze, bool planet, Rgba planetColour) {
    return shade(kW, kH, 1, [=](double u, double v) {
        const double x = (u + 1) * kW / 2, y = (v + 1) * kH / 2;
        const double n = fbm(u * 1.6 + 2, v * 0.9 - 1, seed, 6);
        // Noise below 0.3 leaves the sky black, and the haze stays at or under 55 percent of its
        // colour: n = 0.6 gives 0.45, raised to 1.6 about 0.28, and so a strength near 0.15.
        Rgba c = scaled(haze, static_cast<float>(std::pow(std::clamp(n * 1.5 - 0.45, 0.0, 1.0), 1.6) * 0.55));
        const float s = hashNoise(static_cast<int>(x), static_cast<int>(y), seed + 3);
        if (s > 0.9975f) c = mix(c, rgb8(255, 255, 255), (s - 0.9975f) / 0.0025f);
        if (planet) {
            // The centre lies well below the picture (v = 2.6) and the squeezed x term flattens
            // the arc. The limb meets the left edge at about y = 299 and peaks at y = 252 near the
            // right.
            const double px = u - 0.9, py = v - 2.6, r = std::sqrt(px * px * 0.3 + py * py);
            if (r < 2.2) {
                const double light = std::clamp((2.2 - r) * 3.0, 0.0, 1.0);
                const double tex = fbm(u * 4, v * 8, seed + 9, 5);
                c = scaled(planetColour, static_cast<float>((0.25 + 0.75 * light) * (0.7 + 0.5 * tex)));
            } else if (r < 2.3) {
                c = mix(c, scaled(planetColour, 1.3f), static_cast<float>((2.3 - r) / 0.1 * 0.6));
            }
        }
        c.a = 1;
        return c;
    });
}

// Holds a reference to the output root, so that string must outlive the scene. The members are
// initialised by position, root first and backdrop second.
struct Scene {
    const std::string& out;
    Raster r;

    // A ship picture from the generated data, or a silhouette in `hull` colour.
    Raster ship(const std::string& groupStem, Rgba hull) const {
        Raster s = readKeyedBmp(out + "data/game/" + groupStem + ".bmp");
        if (s.width() > 0) return s;
        Raster g(120, 60);
        Mask m(120, 60);
        // The nose is at the right and the notch at the left, matching heading 0, so a substitute
        // turns and carries its engine glow like a real picture.
        m.polygon({{118, 30}, {60, 8}, {8, 4}, {22, 30}, {8, 56}, {60, 52}});
        g.draw(m, linear({0, 0}, mix(hull, rgb8(255, 255, 255), 0.4f), {0, 60}, scaled(hull, 0.4f)));
        g.glow(12, 30, 8, rgb8(120, 180, 255), 0.8f);
        return g;
    }
    // Places a picture centred at (x, y), `scale` times its size, turned by
    // `heading` degrees clockwise (0 faces right).
    void place(const Raster& s, double x, double y, double scale, double heading, float opacity = 1.0f) {
        // Centring comes first so that scaling and turning happen about the picture's middle;
        // moving it to (x, y) earlier would swing it round the scene's corner.
        const Affine t = Affine::translate(-s.width() / 2.0, -s.height() / 2.0)
                             .then(Affine::scale(scale, scale))
                             .then(Affine::rotate(heading * kPi / 180))
                             .then(Affine::translate(x, y));
        // Engine glow behind the ship.
        const double back = s.width() * scale * 0.48;
        // The glow sits 48 percent of the drawn length behind the centre: a 192 pixel ship at
        // (330, 180) heading -10 gets it near (239, 196). It is drawn first, so the hull covers
        // its inner part.
        r.glow(x - std::cos(heading * kPi / 180) * back, y - std::sin(heading * kPi / 180) * back,
               4 + 4 * scale, rgb8(110, 170, 255), 0.5f * opacity);
        r.drawTransformed(s, t, Blend::Over, opacity);
    }
    // A ship `size` units long (one unit is 120 pixels), whatever its picture's size.
    void shipAt(const std::string& gs, Rgba hull, double x, double y, double size, double heading) {
        const Raster pic = ship(gs, hull);
        // Width alone sets the scale: size 1.6 makes 192 pixels, whether from a 120 pixel picture
        // at 1.6 or a 240 pixel one at 0.8.
        place(pic, x, y, size * 120.0 / std::max(pic.width(), 1), heading);
    }
    // Frame `frame` of an effect sheet with `cells` cells, centred at (x, y) with size px.
    void effect(const std::string& stem, int cells, int frame, double x, double y, double px,
                Blend b = Blend::Add) {
        Raster sheet = readKeyedBmp(out + "data/game/effects/" + stem + ".bmp");
        if (sheet.width() == 0) {
            r.glow(x, y, px / 2, rgb8(255, 160, 60), 1.0f);
            return;
        }
        const int cw = sheet.width() / cells;
        Raster cell = sheet.crop(cw * frame, 0, cw, sheet.height());
        // The axes are scaled separately, so a cell that is not square is stretched to fill px by
        // px.
        r.drawTransformed(cell,
                          Affine::translate(-cw / 2.0, -sheet.height() / 2.0)
                              .then(Affine::scale(px / cw, px / sheet.height()))
                              .then(Affine::translate(x, y)),
                          b);
    }
    // Adds a blurred coloured line, then a thin white core, so the middle burns out and the edges
    // keep the colour. The order of the ends matters: b is the struck end and gets the flare.
    void beam(Vec2 a, Vec2 b, Rgba c) {
        Mask m(r.width(), r.height());
        m.line(a, b, 5);
        Mask core(r.width(), r.height());
        core.line(a, b, 1.6);
        r.draw(m.blur(2), c, Blend::Add, 0.8f);
        r.draw(core, rgb8(255, 255, 255), Blend::Add);
        r.glow(b.x, b.y, 10, c, 0.8f);
    }
};

// The shipyard: a lit construction frame with a hull inside.
void shipyardFrame(Scene& s, double x, double y, double w, double h, Rgba lights) {
    Raster& r = s.r;
    const Rgba girder = rgb8(90, 96, 110);
    for (int side = -1; side <= 1; side += 2) {
        Mask m(kW, kH);
        const double gy = y + side * h / 2;
        m.rect(x - w / 2, gy - 4, x + w / 2, gy + 4);
        for (int k = 0; k <= 8; ++k) {
            const double gx = x - w / 2 + k * w / 8;
            m.rect(gx - 2, gy - 10, gx + 2, gy + 10);
            // Multiplying by side mirrors the braces between the two rails; nine posts enclose
            // eight bays, so the last post starts no brace.
            if (k < 8) m.line({gx, gy - 4 * side}, {gx + w / 8, gy + 4 * side}, 1.2);
        }
        r.draw(m, linear({0, gy - 10}, rgb8(150, 156, 170), {0, gy + 10}, girder));
        for (int k = 0; k <= 8; ++k) r.glow(x - w / 2 + k * w / 8, gy, 4, lights, 0.9f);
    }
}

Register reg("x_loading", [](const std::string& out) {
    const std::string dir = out + "data/loading/";
    auto make = [&](const char* stem, uint32_t seed, Rgba haze, bool planet, Rgba pc, auto&& draw) {
        Scene s{out, backdrop(seed, haze, planet, pc)};
        draw(s);
        saveJpeg(s.r, dir + stem + ".jpg");
    };
    const Rgba blue = rgb8(60, 100, 200), red = rgb8(200, 60, 50), green = rgb8(60, 180, 90),
               gold = rgb8(200, 160, 60), violet = rgb8(140, 70, 200), teal = rgb8(50, 160, 170);
    // Hull colours matter just for the silhouettes; a picture read from disk keeps its own.
    const Rgba oHull = rgb8(150, 170, 200), qHull = rgb8(170, 90, 70), vHull = rgb8(80, 160, 90),
               tHull = rgb8(160, 170, 90), hHull = rgb8(160, 90, 170), xHull = rgb8(150, 150, 150);

    make("aliedfleet", 1, blue, true, rgb8(70, 110, 170), [&](Scene& s) {
        s.shipAt("ostari/meridian", oHull, 330, 180, 1.6, -10);
        s.shipAt("ostari/halcyon", oHull, 200, 110, 1.3, -10);
        s.shipAt("ostari/lyrix", oHull, 210, 260, 1.3, -10);
        s.shipAt("ostari/cutlass", oHull, 100, 170, 1.2, -10);
    });
    make("qadarifleet", 2, red, false, red, [&](Scene& s) {
        s.shipAt("qadari/zhorran", qHull, 360, 170, 1.7, 15);
        s.shipAt("qadari/moxen", qHull, 220, 100, 1.3, 15);
        s.shipAt("qadari/turvic", qHull, 200, 270, 1.3, 15);
        s.shipAt("qadari/calder", qHull, 90, 190, 1.2, 15);
    });
    make("farstation4", 3, teal, true, rgb8(90, 140, 120), [&](Scene& s) {
        s.shipAt("ostari/farstation4", oHull, 360, 150, 1.4, 0);
        s.shipAt("ostari/longboat", oHull, 150, 260, 1.1, -25);
    });
    make("paragon", 4, blue, false, blue,
         [&](Scene& s) { s.shipAt("ostari/paragon", oHull, 330, 180, 2.6, -8); });
    make("fighters", 5, gold, false, gold, [&](Scene& s) {
        // Alternates two fighter types on opposite headings. The remainder scatters the heights
        // without a random source: i = 0, 1, 2, 3 give y = 90, 187, 284, 181.
        for (int i = 0; i < 7; ++i)
            s.shipAt(i % 2 ? "tesseri/harrier" : "qadari/oriel", i % 2 ? tHull : qHull, 80 + i * 80,
                     90 + (i * 97) % 200, 1.3, i % 2 ? 200 : 20);
        s.effect("explosion", 17, 6, 330, 190, 90);
    });
    make("fleet", 6, violet, true, rgb8(120, 80, 150), [&](Scene& s) {
        s.shipAt("ostari/aurelian", oHull, 160, 150, 1.4, 0);
        // Half a turn rather than a mirror image, so the picture also ends up upside down.
        s.shipAt("nullix/lattice", xHull, 470, 170, 1.3, 180);
        s.shipAt("ostari/wyvern", oHull, 120, 260, 1.1, 0);
        s.beam({200, 150}, {440, 170}, rgb8(120, 180, 255));
    });
    make("suldakh", 7, green, false, green,
         [&](Scene& s) { s.shipAt("vashren/suldakh", vHull, 330, 180, 2.4, 190); });
    make("hardhit", 8, red, false, red, [&](Scene& s) {
        s.shipAt("ostari/meridian", oHull, 320, 180, 2.2, -5);
        s.effect("smallexplosion", 16, 5, 300, 160, 70);
        s.effect("smallexplosion", 16, 8, 370, 200, 60);
        s.effect("particles", 16, 4, 260, 200, 60);
        // The puffs drift left and up while growing, from (286, 157) at 23 pixels to (146, 127) at
        // 53, with the sheet's frame advancing alongside.
        for (int j = 1; j < 12; ++j)
            s.effect("smoke", 17, j, 300 - j * 14, 160 - j * 3, 20 + j * 3, Blend::Add);
    });
    make("ghrell", 9, violet, true, rgb8(100, 60, 120),
         [&](Scene& s) { s.shipAt("hegemar/ghbb", hHull, 330, 170, 2.4, 170); });
    make("ghrellblow", 10, violet, false, violet, [&](Scene& s) {
        s.shipAt("hegemar/ghbc", hHull, 300, 180, 2.0, 170);
        s.effect("explosion", 17, 7, 320, 180, 280);
    });
    make("vashren", 11, green, true, rgb8(70, 120, 80), [&](Scene& s) {
        s.shipAt("vashren/moressa", vHull, 340, 170, 1.6, 185);
        s.shipAt("vashren/keshet", vHull, 480, 90, 1.2, 185);
        s.shipAt("vashren/tavesh", vHull, 490, 270, 1.3, 185);
    });
    make("freeholders", 12, gold, false, gold, [&](Scene& s) {
        s.shipAt("others/veruunbb", xHull, 360, 170, 1.7, 160);
        s.shipAt("others/thesskff", xHull, 170, 230, 1.3, 20);
    });
    make("quantum", 13, blue, false, blue, [&](Scene& s) {
        s.shipAt("ostari/lyrix", oHull, 150, 180, 1.6, 0);
        // One cell and frame 0 take the whole picture; the shots step 70 pixels and alternate
        // between y = 172 and 188.
        for (int i = 0; i < 5; ++i) s.effect("quantum", 1, 0, 290 + i * 70, 172 + (i % 2) * 16, 26);
    });
    make("shipyard2", 14, teal, true, rgb8(80, 110, 150), [&](Scene& s) {
        s.shipAt("tesseri/nightwing", tHull, 330, 180, 2.0, 0);
        shipyardFrame(s, 330, 180, 420, 190, rgb8(255, 200, 80));
    });
    make("shipyard", 15, blue, false, blue, [&](Scene& s) {
        s.shipAt("ostari/halcyon", oHull, 320, 180, 2.0, 0);
        shipyardFrame(s, 320, 180, 380, 170, rgb8(120, 200, 255));
    });
    make("tovenradiant2", 16, gold, true, rgb8(140, 120, 80),
         [&](Scene& s) { s.shipAt("tesseri/pravex", tHull, 340, 170, 2.2, 200); });
    make("tovenradiant", 17, teal, false, teal, [&](Scene& s) {
        s.shipAt("tesseri/nightwing", tHull, 330, 180, 2.2, -15);
        s.shipAt("tesseri/kestrel", tHull, 130, 260, 1.1, -15);
    });
    make("gherast", 18, green, true, rgb8(60, 110, 70),
         [&](Scene& s) { s.shipAt("vashren/gherast", vHull, 330, 170, 2.3, 170); });
    make("aurelian", 19, blue, false, blue, [&](Scene& s) {
        s.shipAt("ostari/aurelian", oHull, 330, 180, 2.5, -8);
        // Starts over the hull, which spans 300 pixels about x = 330, and ends just short of the
        // right edge.
        s.beam({400, 170}, {640, 120}, rgb8(120, 180, 255));
    });
});

} // namespace

} // namespace datagen
