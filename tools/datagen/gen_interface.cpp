// The battle's instrument panel pictures and their layout file. The panel
// routine draws at fixed offsets inside "general" (wireframe window at
// (165, 32), power bar columns 463..587 with segments from y 60 to 128, warp
// core warning at (470..475, 30..60), sensors warning over the radar), so the
// picture is built around exactly those places; the radar centre, the helm and
// the armour and hull figures are placed here and written to panel.txt.
#include "gen_ui.h"
#include "generator.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace datagen {

namespace {

constexpr int kPanelW = 800, kPanelH = 170, kBarW = 112;
// Layout offsets inside "general".
constexpr int kRadarX = 82, kRadarY = 95;
constexpr int kArmourX = 604, kArmourY = 58, kHullX = 604, kHullY = 110;
constexpr int kHelmX = 690, kHelmY = 100;

const TextStyle kLabel{"default", 10, false, false};
const TextStyle kTitle{"haettenschweiler", 13, false, false};

void panelBody(Board& b, int w, int h, uint32_t seed) {
    b.fillRect(0, 0, w, h, rgb8(14, 16, 22));
    // The console top rises in a shallow ridge above the screens.
    b.metal(0, 6, w, h, ui::plate(), seed);
    b.fillRect(0, 6, w, 9, b.linear({0, 6}, ui::plateLight(), {0, 9}, ui::plate()));
    b.fillRect(0, 9, w, 10, rgb8(0, 160, 255, 0.55f));
    b.fillRect(0, h - 4, w, h, ui::plateDark());
}

Raster general() {
    Board b(kPanelW, kPanelH);
    panelBody(b, kPanelW, kPanelH, 3);

    // Radar well: black inside radius 60 so every blip reads; faint range rings.
    // The game's radar circles are boxes C - r .. C + r with the far edge left
    // out, so their centre is the corner point C itself.
    const double cx = kRadarX, cy = kRadarY;
    b.fillEllipse(cx, cy, 68, 68, b.radial({cx - 20, cy - 20}, 90, ui::plateLight(), ui::plateDark()));
    b.fillEllipse(cx, cy, 64, 64, solid(rgb8(18, 20, 26)));
    b.fillEllipse(cx, cy, 61, 61, solid(rgb8(0, 0, 0)));
    for (int rr : {20, 40}) b.ring(cx, cy, rr, 0.8, rgb8(20, 70, 50));
    b.ring(cx, cy, 59.5, 1.0, rgb8(30, 110, 80));
    b.line({cx - 58, cy}, {cx + 58, cy}, 0.6, rgb8(20, 60, 44));
    b.line({cx, cy - 58}, {cx, cy + 58}, 0.6, rgb8(20, 60, 44));
    for (int a = 0; a < 360; a += 30) {
        const double ra = a * kPi / 180;
        b.line({cx + 62 * std::cos(ra), cy + 62 * std::sin(ra)},
               {cx + 66 * std::cos(ra), cy + 66 * std::sin(ra)}, 1.0, ui::accent());
    }
    b.text("TACTICAL", 12, 14, kLabel, ui::accent());

    // Wireframe window.
    b.inset(165, 32, 455, 150, rgb8(4, 10, 16), ui::steel());
    for (int x = 175; x < 455; x += 20) b.line({double(x), 33}, {double(x), 149}, 0.4, rgb8(16, 40, 60));
    for (int y = 41; y < 150; y += 20) b.line({166, double(y)}, {454, double(y)}, 0.4, rgb8(16, 40, 60));
    b.text("SHIP STATUS", 168, 14, kLabel, ui::accent());

    // Warp core display above the power bars, and the four bar slots. The
    // warning's cell (from y 34 to 56 at size 18) stays inside the window, its
    // bottom edge shared with the bar slots' top.
    b.inset(462, 29, 590, 57, rgb8(8, 8, 12), rgb8(120, 40, 40));
    b.text("WARP CORE", 466, 14, kLabel, ui::accent());
    const char* names[4] = {"WPN", "SHD", "ENG", "PWR"};
    const int cols[4] = {463, 495, 527, 559};
    for (int i = 0; i < 4; ++i) {
        b.inset(cols[i] - 1, 59, cols[i] + 29, 129, rgb8(6, 8, 12), ui::steel());
        for (int s = 1; s <= 10; ++s) {
            const double y = 130 - 7 * s;
            b.fillRect(cols[i] + 1, y + 1, cols[i] + 27, y + 4, rgb8(20, 26, 36));
        }
        const int tw = b.textWidth(names[i], kLabel);
        b.text(names[i], cols[i] + 14 - tw / 2.0, 136, kLabel, ui::steel());
    }

    // Armour and hull read-outs.
    b.text("ARMOUR", kArmourX - 2, kArmourY - 18, kLabel, ui::accent());
    b.inset(kArmourX - 4, kArmourY - 2, kArmourX + 40, kArmourY + 15, ui::screen(), ui::steel());
    b.text("HULL", kHullX - 2, kHullY - 18, kLabel, ui::accent());
    b.inset(kHullX - 4, kHullY - 2, kHullX + 40, kHullY + 15, ui::screen(), ui::steel());

    // Helm: a compass dial with four pads where the key flashes light up.
    const double hx = kHelmX + 1, hy = kHelmY + 1;
    b.fillEllipse(hx, hy, 44, 44, b.radial({hx - 15, hy - 15}, 60, ui::plateLight(), ui::plateDark()));
    b.fillEllipse(hx, hy, 40, 40, solid(rgb8(8, 10, 16)));
    b.ring(hx, hy, 34, 1.0, rgb8(40, 80, 130));
    for (int a = 0; a < 360; a += 15) {
        const double ra = a * kPi / 180, in = a % 90 == 0 ? 30 : 35;
        b.line({hx + in * std::cos(ra), hy + in * std::sin(ra)},
               {hx + 39 * std::cos(ra), hy + 39 * std::sin(ra)}, a % 90 == 0 ? 1.4 : 0.7, rgb8(80, 140, 220));
    }
    const Rgba pad = rgb8(28, 34, 48);
    // Pads exactly under the flash rectangles (right and bottom edges left out).
    const double h0x = kHelmX, h0y = kHelmY;
    b.fillRect(h0x - 20, h0y - 4, h0x - 5, h0y + 5, pad);
    b.fillRect(h0x + 7, h0y - 4, h0x + 22, h0y + 5, pad);
    b.fillRect(h0x - 4, h0y - 16, h0x + 6, h0y - 5, pad);
    b.fillRect(h0x - 4, h0y + 6, h0x + 6, h0y + 22, pad);
    b.text("HELM", kHelmX - 12, 14, kLabel, ui::accent());
    b.text("SPEED", kHelmX + 2, kHelmY - 70, kLabel, ui::steel());
    b.inset(kHelmX + 37, kHelmY - 72, kHelmX + 80, kHelmY - 57, ui::screen(), ui::steel());
    b.text("HEADING", kHelmX - 4, kHelmY + 48, kLabel, ui::steel());
    b.inset(kHelmX + 49, kHelmY + 46, kHelmX + 92, kHelmY + 62, ui::screen(), ui::steel());

    // Seams and rivets.
    for (double x : {152.0, 458.0, 594.0, 648.0}) {
        b.line({x, 12}, {x, kPanelH - 6}, 1.0, ui::plateDark());
        b.line({x + 1, 12}, {x + 1, kPanelH - 6}, 0.6, ui::plateLight());
    }
    for (double x : {6.0, 146.0, 160.0, 600.0, 794.0})
        for (double y : {16.0, 160.0}) b.rivet(x, y, 2.2);
    return b.result();
}

// Side consoles that complete the panel to the full 1024 width.
Raster sideBar(bool left) {
    Board b(kBarW, kPanelH);
    panelBody(b, kBarW, kPanelH, left ? 5 : 6);
    const double x0 = 14, x1 = kBarW - 14;
    b.inset(x0, 30, x1, 80, rgb8(6, 10, 14), ui::steel());
    for (int i = 0; i < 6; ++i) {
        const double y = 37 + i * 7;
        const double len = (x1 - x0 - 12) * (0.35 + 0.6 * hashNoise(i, left ? 1 : 2, 9));
        b.fillRect(x0 + 6, y, x0 + 6 + len, y + 3, rgb8(40, 150, 110));
    }
    // Vents and status lamps.
    for (int i = 0; i < 5; ++i) b.fillRect(x0, 92 + i * 8, x1, 96 + i * 8, rgb8(16, 18, 24));
    const Rgba lamps[3] = {rgb8(255, 60, 40), rgb8(255, 170, 0), rgb8(60, 220, 120)};
    for (int i = 0; i < 3; ++i) {
        const double x = left ? x0 + 10 + i * 20 : x1 - 10 - i * 20;
        b.fillEllipse(x, 147, 4, 4, solid(scaled(lamps[i], 0.6f)));
        b.glow(x, 147, 6, lamps[i], 0.5f);
    }
    b.text(left ? "AUX" : "COMM", x0, 14, kLabel, ui::accent());
    for (double y : {16.0, 160.0}) b.rivet(left ? kBarW - 6 : 6, y, 2.2);
    return b.result();
}

Raster paused() {
    Board b(336, 64);
    b.plateBox(0, 0, 336, 64, 3, 7);
    b.inset(10, 8, 326, 56, rgb8(6, 8, 14), ui::accent());
    const TextStyle big{"haettenschweiler", 30, false, false};
    b.heading("PAUSED", 168, 10, big);
    const TextStyle small{"default", 11, false, false};
    const std::string hint = "ESC  resume        Q  leave the battle";
    b.text(hint, 168 - b.textWidth(hint, small) / 2.0, 41, small, ui::steel());
    return b.result();
}

void writePanelLayout(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary);
    const std::pair<const char*, int> rows[] = {{"radar centre x", kRadarX}, {"radar centre y", kRadarY},
                                                {"armour text x", kArmourX}, {"armour text y", kArmourY},
                                                {"hull text x", kHullX},     {"hull text y", kHullY},
                                                {"helm x", kHelmX},          {"helm y", kHelmY}};
    for (const auto& [label, value] : rows) f << label << "\r\n" << value << "\r\n";
    if (!f) throw std::runtime_error("cannot write " + path);
}

Register reg("interface", [](const std::string& out) {
    const std::string dir = out + "data/game/interface/";
    // Drawn without a colour key, so black is allowed in these.
    saveOpaque(general(), dir + "general.bmp");
    saveOpaque(sideBar(true), dir + "leftbar.bmp");
    saveOpaque(sideBar(false), dir + "rightbar.bmp");
    saveOpaque(paused(), dir + "paused.bmp");
    writePanelLayout(dir + "panel.txt");
});

} // namespace

} // namespace datagen
