// The 38 pictures stored with the main window (the panel image list's first
// items): title and maker's logo, power bar segments, target brackets and side
// ticks, the target pointers and the loading caption. They go to
// resources/panel/ with panel.lst naming them in item order and saying which
// are drawn opaque (the three side ticks); all others are keyed on black.
#include "gen_ui.h"
#include "generator.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace datagen {

namespace {

// "HELIX REACH : IRON TIDE II" over a planet's rim, drawn at (113, 200).
Raster title() {
    Board b(798, 300, 2);
    // A planet's lit rim and a faint nebula glow behind the letters.
    b.glow(399, 150, 260, rgb8(40, 70, 160), 0.35f);
    b.fillEllipse(399, 760, 620, 560, b.radial({399, 300}, 640, rgb8(60, 90, 160), rgb8(6, 10, 24)));
    b.ring(399, 760, 619, 3, rgb8(140, 190, 255, 0.8f), Blend::Add);
    b.glow(399, 205, 120, rgb8(120, 170, 255), 0.4f);
    const TextStyle big{"haettenschweiler", 108, false, false};
    const std::string name = "HELIX REACH";
    const int w = b.textWidth(name, big);
    const double x = 399 - w / 2.0, y = 34;
    // Glow, then chrome letters with a dark edge.
    TextStyle bk = big;
    bk.px *= 2;
    Mask m = textMask(b.r.width(), b.r.height(), name, x * 2, y * 2, bk);
    Mask soft = m;
    soft.blur(10);
    b.r.draw(soft, rgb8(60, 130, 255), Blend::Add, 0.9f);
    Mask edge = m;
    edge.blur(2.5);
    b.r.draw(edge, rgb8(10, 14, 30));
    b.r.draw(m, linearStops({0, y * 2}, {0, (y + 108) * 2},
                            {{0.0f, rgb8(255, 255, 255)},
                             {0.45f, rgb8(170, 195, 230)},
                             {0.5f, rgb8(70, 90, 130)},
                             {0.75f, rgb8(150, 175, 215)},
                             {1.0f, rgb8(230, 240, 255)}}));
    const TextStyle sub{"haettenschweiler", 44, false, false};
    const std::string tide = ":  IRON TIDE II";
    b.litText(tide, 399 - b.textWidth(tide, sub) / 2.0, 166, sub, rgb8(255, 190, 60), rgb8(255, 100, 0));
    b.line({150, 228}, {648, 228}, 1.5, rgb8(255, 160, 0, 0.7f));
    // The planet sinks into black (and out of the picture's key) before the
    // lower edge, so no straight edge shows under the title.
    Raster r = b.result();
    for (int y = 240; y < r.height(); ++y) {
        const float k = static_cast<float>(smooth(298, 240, y + 0.5));
        for (int x = 0; x < r.width(); ++x) {
            Rgba& p = r.ref(x, y);
            p = {p.r * k, p.g * k, p.b * k, p.a * k};
        }
    }
    return r;
}

// The maker's logo under the intro's name: the two eyes of the name's O
// letters set in a stylised face, so the intro's eyes come back as the mark.
Raster logo() {
    Board b(254, 110, 3);
    const Rgba m = rgb8(168, 0, 168), light = rgb8(230, 110, 230);
    b.glow(127, 55, 60, m, 0.25f);
    // Head and muzzle outlines.
    b.ring(127, 52, 46, 3, scaled(m, 0.8f));
    b.fillEllipse(127, 74, 26, 17, solid(rgb8(70, 0, 70)));
    b.ring(127, 74, 26, 2.5, m);
    b.fillEllipse(118, 72, 3, 2.2, solid(light));
    b.fillEllipse(136, 72, 3, 2.2, solid(light));
    b.line({114, 84}, {140, 84}, 2, light);
    // The eyes and brows.
    b.ring(108, 42, 13, 4, light);
    b.ring(146, 42, 13, 4, light);
    b.fillEllipse(109, 45, 5, 5, solid(rgb8(255, 220, 255)));
    b.fillEllipse(147, 45, 5, 5, solid(rgb8(255, 220, 255)));
    b.line({88, 24}, {118, 28}, 3, m);
    b.line({166, 24}, {136, 28}, 3, m);
    return b.result();
}

Raster barSegment(Rgba c) {
    Board b(28, 5, 4);
    b.fillRect(0, 0, 28, 5, b.linear({0, 0}, mix(c, rgb8(255, 255, 255), 0.45f), {0, 5}, scaled(c, 0.55f)));
    b.fillRect(0, 4, 28, 5, scaled(c, 0.3f));
    return b.result();
}

// Side tick: opaque, drawn whole.
Raster tick(int w, int h, Rgba c) {
    Raster r(w, h);
    r.fill(c);
    return r;
}

// Bracket corner: an arm along the picture with a short tick towards the
// target at the corner point (x `vx`); `down` turns the tick down (top corners).
Raster corner(int w, int h, double vx, bool down, Rgba c) {
    Board b(w, h, 4);
    const double mid = h / 2.0, t = std::max(1.0, h / 4.0);
    b.fillRect(0, mid - t / 2, w, mid + t / 2, c);
    if (down)
        b.fillRect(vx - t / 2, mid, vx + t / 2, h, c);
    else
        b.fillRect(vx - t / 2, 0, vx + t / 2, mid, c);
    b.glow(vx, mid, h * 0.8, c, 0.35f);
    return b.result();
}

// Target pointer, 16 x 28, pointing along +x.
Raster pointer(Rgba c, Rgba hot) {
    Board b(16, 28, 4);
    b.fillPolygon({{15.5, 14}, {1, 1}, {5, 14}, {1, 27}}, b.linear({0, 0}, hot, {16, 28}, c));
    b.fillPolygon({{13, 14}, {4, 5}, {6.5, 14}, {4, 23}}, solid(scaled(c, 0.55f)));
    return b.result();
}

Raster loadingCaption() {
    Board b(420, 41, 3);
    b.fillRect(20, 4, 400, 37, rgb8(10, 14, 22));
    b.bevel(20, 4, 400, 37, 1.5, ui::plateLight(), ui::plateDark());
    for (int i = 0; i < 18; ++i)
        b.fillRect(260 + i * 7.5, 14, 265 + i * 7.5, 27, rgb8(0, 160, 255, 0.25f + 0.04f * i));
    const TextStyle t{"haettenschweiler", 28, false, false};
    b.litText("LOADING BATTLE", 40, 5, t, ui::headline(), rgb8(0, 110, 255));
    return b.result();
}

struct Item {
    std::string file;
    Raster picture;
    bool opaque;
};

std::vector<Item> panelItems() {
    const Rgba enemy = rgb8(255, 70, 40), friendly = rgb8(70, 170, 255);
    std::vector<Item> items;
    items.push_back({"hrit2.bmp", title(), false});
    items.push_back({"pavian.bmp", logo(), false});
    items.push_back({"spare.bmp", tick(4, 4, rgb8(128, 128, 128)), false}); // kept so the indices hold
    items.push_back({"wbar.bmp", barSegment(rgb8(255, 80, 50)), false});
    items.push_back({"sbar.bmp", barSegment(rgb8(70, 150, 255)), false});
    items.push_back({"ebar.bmp", barSegment(rgb8(70, 220, 90)), false});
    items.push_back({"bbar.bmp", barSegment(rgb8(255, 210, 60)), false});
    items.push_back({"bbbar.bmp", barSegment(rgb8(200, 90, 255)), false});
    items.push_back({"targetrectangle.bmp", tick(13, 5, rgb8(255, 170, 40)), true});
    items.push_back({"targetrectangle2.bmp", tick(7, 3, rgb8(255, 170, 40)), true});
    items.push_back({"targetrectangle3.bmp", tick(4, 2, rgb8(255, 170, 40)), true});
    items.push_back({"pointer.bmp", pointer(enemy, rgb8(255, 220, 180)), false});
    // Corners: RT, LT, LB, RB in three sizes, enemy set then friendly set. The
    // corner point lies 20 / 10 / 5 pixels into a right corner and 12 / 6 / 3
    // into a left one, as the brackets are placed.
    const int sizes[3][2] = {{33, 10}, {17, 5}, {9, 3}};
    const double rightV[3] = {20, 10, 5}, leftV[3] = {12, 6, 3};
    const char* sfx[3] = {"", "2", "3"};
    for (int set = 0; set < 2; ++set)
        for (int s = 0; s < 3; ++s) {
            const Rgba c = set == 0 ? enemy : friendly;
            const std::string pre = set == 0 ? "etarget" : "betarget";
            const int w = sizes[s][0], h = sizes[s][1];
            items.push_back({pre + "rt" + sfx[s] + ".bmp", corner(w, h, rightV[s], true, c), false});
            items.push_back({pre + "lt" + sfx[s] + ".bmp", corner(w, h, leftV[s], true, c), false});
            items.push_back({pre + "lb" + sfx[s] + ".bmp", corner(w, h, leftV[s], false, c), false});
            items.push_back({pre + "rb" + sfx[s] + ".bmp", corner(w, h, rightV[s], false, c), false});
        }
    items.push_back({"pointer2.bmp", pointer(friendly, rgb8(200, 240, 255)), false});
    items.push_back({"loading.bmp", loadingCaption(), false});
    return items;
}

Register reg("panel", [](const std::string& out) {
    const std::string dir = out + "resources/panel/";
    std::filesystem::create_directories(dir);
    std::ofstream lst(dir + "panel.lst", std::ios::binary);
    for (const auto& it : panelItems()) {
        if (it.opaque)
            saveOpaque(it.picture, dir + it.file);
        else
            saveKeyed(it.picture, dir + it.file);
        lst << it.file << '\t' << (it.opaque ? "opaque" : "keyed") << '\n';
    }
    if (!lst) throw std::runtime_error("cannot write " + dir + "panel.lst");
});

} // namespace

} // namespace datagen
