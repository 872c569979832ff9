// Front-end pictures: the battle set-up screen's frame, tool and bottom-bar
// buttons (each plain and highlighted), the ship strip arrows, the rank
// insignia strips, the group emblems and the login frame. Every piece is drawn
// at the size its place on the 1024 x 768 screen leaves it: the frame pieces
// meet edge to edge and keep clear of the texts the screen draws over them
// (prestige line at (238, 664), rank title at (130, 700), text panel lines from
// (610, 345), the version line at (870, 670)).
#include "gen_ui.h"
#include "generator.h"

#include "platform/font.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace datagen {

namespace {

const TextStyle kButton{"haettenschweiler", 14, false, false};
const TextStyle kSmall{"default", 10, false, false};

// A trim bar: a dark groove with an amber line, the frame's running motif.
void trim(Board& b, double x0, double y0, double x1, double y1) {
    b.plateBox(x0, y0, x1, y1, 1, 11);
    const double mid = (y0 + y1) / 2;
    b.fillRect(x0 + 2, mid - 0.6, x1 - 2, mid + 0.6, rgb8(0, 160, 255, 0.8f));
}
void vtrim(Board& b, double x0, double y0, double x1, double y1) {
    b.plateBox(x0, y0, x1, y1, 1, 12);
    const double mid = (x0 + x1) / 2;
    b.fillRect(mid - 0.6, y0 + 2, mid + 0.6, y1 - 2, rgb8(0, 160, 255, 0.8f));
}

Raster hline(int w, int h) {
    Board b(w, h);
    trim(b, 0, 0, w, h);
    return b.result();
}

// A button: a bevelled plate with the label; the highlighted one lights up.
// `reserve` keeps a strip at the right free for a value the screen writes there.
// The screen draws the highlighted picture over the plain one and its value,
// so there the strip is left in the key colour: the value, its window and the
// plain picture's edge beside it show through unchanged.
Raster button(int w, int h, const std::string& label, bool lit, int reserve = 0) {
    Board b(w, h);
    const Rgba base = lit ? rgb8(36, 62, 104) : rgb8(46, 52, 66);
    b.metal(0, 0, w, h, base, 21);
    b.bevel(0, 0, w, h, 1.5, lit ? rgb8(150, 210, 255) : ui::plateLight(),
            lit ? rgb8(0, 30, 90) : ui::plateDark());
    // Notched left end, the look of the whole set.
    b.fillRect(3, 3, 6, h - 3, lit ? ui::accent() : rgb8(40, 110, 170));
    if (reserve > 0) b.inset(w - reserve, 2, w - 2, h - 2, rgb8(6, 8, 12), rgb8(40, 90, 140));
    TextStyle st = kButton;
    st.px = h - 2; // as large as the plate allows, smaller when the label is long
    const double room = w - reserve - 10;
    while (st.px > 9 && b.textWidth(label, st) > room) --st.px;
    const int tw = b.textWidth(label, st);
    const double x = 8 + std::max(0.0, (room - tw) / 2), y = (h - st.px) / 2.0 - 0.5;
    if (lit)
        b.litText(label, x, y, st, rgb8(220, 240, 255), rgb8(0, 130, 255));
    else
        b.text(label, x, y, st, ui::accent());
    Raster r = b.result();
    if (lit && reserve > 0)
        for (int yy = 0; yy < h; ++yy)
            for (int xx = w - reserve; xx < w - 2; ++xx) r.ref(xx, yy) = {0, 0, 0, 0};
    return r;
}

// How far past a bottom-bar picture's left edge its widest value reaches: the
// values the screen writes in the bar's face (size 15) at their own x.
int valueReach(int pictureX, std::initializer_list<std::pair<int, const char*>> values) {
    plat::Font f;
    f.name = "haettenschweiler";
    f.size = 15;
    int reach = 0;
    for (const auto& [x, text] : values)
        reach = std::max(reach, x - pictureX + plat::FontCache::instance().textWidth(f, text));
    return reach;
}

// The ship strip's scroll arrows, drawn stretched to 20 x 50.
Raster arrow(bool right) {
    Board b(20, 50);
    b.plateBox(1, 1, 19, 49, 1, 31);
    const double s = right ? 1 : -1, cx = 10;
    b.fillPolygon({{cx - 4 * s, 14}, {cx + 5 * s, 25}, {cx - 4 * s, 36}}, solid(ui::accent()));
    b.glow(cx, 25, 7, rgb8(0, 130, 255), 0.35f);
    return b.result();
}

// Corner block at the top left: the game's name over the emblem row's start.
Raster leftTopUp() {
    Board b(135, 114);
    b.plateBox(0, 0, 128, 114, 2, 41);
    b.inset(10, 10, 118, 84, rgb8(6, 8, 14), ui::accent());
    const TextStyle t{"haettenschweiler", 22, false, false};
    b.heading("HELIX", 64, 14, t);
    b.heading("REACH", 64, 36, t);
    const TextStyle s{"default", 10, false, false};
    b.text("IRON TIDE II", 64 - b.textWidth("IRON TIDE II", s) / 2.0, 64, s, ui::steel());
    // Elbow into the top line.
    trim(b, 100, 108, 135, 114);
    b.rivet(7, 92, 2), b.rivet(121, 92, 2);
    return b.result();
}

// Left block of the ship strip band (y 140..280).
Raster leftTopDown() {
    Board b(131, 140);
    vtrim(b, 0, 0, 8, 140);
    trim(b, 0, 0, 131, 6);
    b.plateBox(14, 14, 124, 128, 1.5, 42);
    const TextStyle t{"haettenschweiler", 18, false, false};
    b.heading("SHIPYARD", 69, 22, t);
    b.inset(24, 50, 114, 118, rgb8(6, 10, 14), ui::steel());
    const char* lines[] = {"SELECT A GROUP", "ABOVE, THEN A", "SHIP BELOW.", "PLACE IT ON", "THE MAP."};
    for (int i = 0; i < 5; ++i) b.text(lines[i], 28, 53 + i * 12.5, kSmall, ui::steel());
    return b.result();
}

// Elbow from the strip band down to the tool column.
Raster leftTopDown2() {
    Board b(135, 92);
    trim(b, 0, 0, 135, 6);
    vtrim(b, 0, 0, 8, 92);
    b.plateBox(14, 14, 128, 86, 1.5, 43);
    const TextStyle t{"haettenschweiler", 18, false, false};
    b.heading("FLEET TOOLS", 71, 24, t);
    b.text("RIGHT CLICK: NEXT TOOL", 71 - b.textWidth("RIGHT CLICK: NEXT TOOL", kSmall) / 2.0, 54, kSmall,
           ui::steel());
    return b.result();
}

// Left block below the tool column; the rank insignia stands in its window.
Raster leftBottomUp() {
    Board b(133, 196);
    vtrim(b, 0, 0, 8, 196);
    trim(b, 0, 0, 133, 6);
    b.plateBox(12, 12, 126, 150, 1.5, 44);
    const TextStyle t{"haettenschweiler", 16, false, false};
    b.heading("COMMANDER", 69, 20, t);
    b.inset(22, 44, 116, 140, rgb8(6, 8, 14), ui::steel());
    for (int i = 0; i < 6; ++i) b.fillRect(28, 52 + i * 14, 110, 53 + i * 14, rgb8(20, 40, 60));
    // Bracket round the insignia at (20, 698..733).
    b.line({14, 158}, {14, 195}, 1.2, ui::accent());
    b.line({14, 158}, {30, 158}, 1.2, ui::accent());
    b.line({126, 158}, {126, 195}, 1.2, ui::accent());
    b.line({110, 158}, {126, 158}, 1.2, ui::accent());
    return b.result();
}

// The long line above the bottom bar; its divider sits below the rank title.
Raster bottomLine() {
    Board b(891, 70);
    trim(b, 0, 60, 891, 66);
    b.line({2, 0}, {2, 60}, 1.2, rgb8(0, 160, 255, 0.6f));
    return b.result();
}

// Text panel frame pieces; the right one holds the scroll bar's track.
Raster textTop() {
    Board b(402, 25);
    b.plateBox(0, 0, 402, 22, 1.5, 51);
    const TextStyle t{"haettenschweiler", 15, false, false};
    b.litText("FLEET DATABASE", 14, 3, t, ui::headline(), rgb8(0, 110, 255));
    for (int i = 0; i < 12; ++i)
        b.fillRect(250 + i * 12, 8, 256 + i * 12, 14, rgb8(0, 160, 255, 0.25f + 0.05f * i));
    return b.result();
}
Raster textSide(bool right) {
    Board b(20, 275);
    if (!right) {
        vtrim(b, 2, 0, 12, 275);
        return b.result();
    }
    b.plateBox(0, 0, 20, 275, 1, 52);
    // The bar itself is drawn at x 973..984 from y 383 to 586: a groove under it.
    b.inset(1, 33, 12, 236, rgb8(8, 6, 12), ui::violet());
    b.fillPolygon({{6.5, 8}, {12, 20}, {1, 20}}, solid(ui::accent()));
    b.fillPolygon({{6.5, 265}, {12, 253}, {1, 253}}, solid(ui::accent()));
    return b.result();
}
// The panel's last line (y 615) paints its cell down to row 627; the trim
// starts at row 630, so the line and its descenders stand clear of it.
Raster textBottom() {
    Board b(402, 20);
    trim(b, 0, 5, 402, 13);
    return b.result();
}

// The battle map: a tactical chart with the two sides' halves marked.
Raster mapa() {
    Board b(345, 300);
    b.fillRect(0, 0, 345, 300, rgb8(4, 8, 16));
    Lcg rnd(61);
    for (int i = 0; i < 160; ++i) {
        const double x = rnd.range(0, 345), y = rnd.range(0, 300), s = rnd.range(0.3, 0.9);
        b.fillEllipse(x, y, s, s, solid(rgb8(120, 140, 170, static_cast<float>(rnd.range(0.3, 0.9)))));
    }
    for (int x = 0; x <= 345; x += 23) b.line({double(x), 0}, {double(x), 300}, 0.5, rgb8(20, 50, 80));
    for (int y = 0; y <= 300; y += 25) b.line({0, double(y)}, {345, double(y)}, 0.5, rgb8(20, 50, 80));
    // Own side is left of x 341 on the screen (151 here); the rest is the enemy's.
    b.fillRect(0, 0, 151, 300, rgb8(40, 90, 200, 0.07f));
    b.fillRect(151, 0, 345, 300, rgb8(200, 40, 40, 0.07f));
    b.line({151, 0}, {151, 300}, 1.0, rgb8(0, 160, 255, 0.5f));
    b.text("OWN FLEET", 6, 4, kSmall, rgb8(110, 160, 255));
    b.text("ENEMY FLEET", 157, 4, kSmall, rgb8(255, 110, 100));
    return b.result();
}
Raster mapSide(bool right) {
    Board b(40, 320);
    const double x0 = right ? 0 : 28, x1 = right ? 12 : 40;
    vtrim(b, x0, 0, x1, 320);
    trim(b, right ? 0 : 10, 0, right ? 30 : 40, 8);
    trim(b, right ? 0 : 10, 312, right ? 30 : 40, 320);
    return b.result();
}

// The tool column's divider between Reset and Start.
Raster toolBar() {
    Board b(127, 18);
    trim(b, 0, 7, 127, 11);
    return b.result();
}

// Rank insignia: bars for the junior ranks, stars for flag ranks.
Raster insignia(bool flag) {
    const int cellH = flag ? 35 : 26, cells = flag ? 5 : 6;
    Board b(100, cellH * cells);
    for (int c = 0; c < cells; ++c) {
        const double y0 = c * cellH;
        b.metal(4, y0 + 3, 96, y0 + cellH - 3, rgb8(40, 44, 58), 70 + c);
        b.bevel(4, y0 + 3, 96, y0 + cellH - 3, 1, ui::plateLight(), ui::plateDark());
        const Rgba gold = rgb8(255, 200, 60), silver = rgb8(210, 220, 235);
        if (!flag) {
            // Ensign one pip; then up to six, the lieutenant commander's pair hollow.
            const int pips = c + 1;
            const double step = 13, start = 50 - (pips - 1) * step / 2;
            for (int p = 0; p < pips; ++p) {
                const double x = start + p * step, y = y0 + cellH / 2.0;
                b.fillEllipse(x, y, 5, 5, b.radial({x - 2, y - 2}, 7, rgb8(255, 250, 220), gold));
                if (c == 3 && p == 0) b.fillEllipse(x, y, 2.5, 2.5, solid(rgb8(40, 44, 58)));
            }
        } else {
            const int stars = c + 1;
            const double step = 17, start = 50 - (stars - 1) * step / 2;
            for (int s = 0; s < stars; ++s) {
                const double cx = start + s * step, cy = y0 + cellH / 2.0;
                Polygon star;
                for (int k = 0; k < 10; ++k) {
                    const double a = -kPi / 2 + k * kPi / 5, rr = k % 2 ? 3.4 : 8;
                    star.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
                }
                b.fillPolygon(star,
                              b.radial({cx - 2, cy - 3}, 10, rgb8(255, 255, 235), c == 0 ? silver : gold));
            }
        }
    }
    return b.result();
}

// Group emblems, 128 x 128 (drawn stretched to 102 x 102).
Raster emblem(int n) {
    Board b(128, 128, 2);
    const double c = 64;
    struct Style {
        Rgba main, dark, glow;
    };
    const Style styles[8] = {
        {rgb8(90, 150, 255), rgb8(20, 40, 110), rgb8(120, 180, 255)}, // Ostari
        {rgb8(70, 210, 90), rgb8(10, 70, 30), rgb8(100, 255, 120)},   // Vashren
        {rgb8(220, 200, 70), rgb8(80, 70, 10), rgb8(240, 230, 120)},  // Tesseri
        {rgb8(230, 60, 50), rgb8(90, 10, 10), rgb8(255, 90, 60)},     // Qadari
        {rgb8(120, 230, 170), rgb8(20, 60, 50), rgb8(140, 255, 200)}, // Nullix
        {rgb8(190, 90, 230), rgb8(60, 10, 80), rgb8(220, 130, 255)},  // Hegemar
        {rgb8(180, 185, 195), rgb8(50, 55, 65), rgb8(220, 225, 235)}, // others
        {rgb8(255, 190, 50), rgb8(110, 60, 0), rgb8(255, 220, 120)},  // special
    };
    const Style& s = styles[n];
    // Disc with a rim, then the race's device.
    b.fillEllipse(c, c, 60, 60, b.radial({c - 20, c - 25}, 90, scaled(s.dark, 1.6f), scaled(s.dark, 0.6f)));
    b.ring(c, c, 57, 4, s.main);
    b.ring(c, c, 51, 1, scaled(s.main, 0.6f));
    const Paint dev = b.radial({c - 15, c - 20}, 70, mix(s.glow, rgb8(255, 255, 255), 0.5f), s.main);
    auto rot = [&](const Polygon& p, double ang) {
        return transformed(p,
                           Affine::translate(-c, -c).then(Affine::rotate(ang)).then(Affine::translate(c, c)));
    };
    switch (n) {
    case 0: // a forward chevron under a star
        b.fillPolygon({{c, 22}, {100, 98}, {c, 78}, {28, 98}}, dev);
        b.fillEllipse(c, 56, 6, 6, solid(rgb8(255, 255, 255)));
        break;
    case 1: // spread wings of a bird of prey
        b.fillPolygon({{c, 30},
                       {110, 50},
                       {90, 62},
                       {104, 76},
                       {c + 6, 70},
                       {c, 100},
                       {c - 6, 70},
                       {24, 76},
                       {38, 62},
                       {18, 50}},
                      dev);
        break;
    case 2: // a crescent round a trident
        b.fillEllipse(c, c, 40, 40, dev);
        b.fillEllipse(c + 14, c - 6, 34, 34, solid(scaled(s.dark, 1.0f)));
        b.fillPolygon({{c - 3, 40}, {c + 3, 40}, {c + 3, 96}, {c - 3, 96}}, dev);
        b.fillPolygon({{c - 18, 44}, {c - 12, 44}, {c - 6, 64}, {c - 14, 64}}, dev);
        b.fillPolygon({{c + 12, 44}, {c + 18, 44}, {c + 14, 64}, {c + 6, 64}}, dev);
        break;
    case 3: // three curved blades
        for (int k = 0; k < 3; ++k)
            b.fillPolygon(rot({{c - 6, c}, {c - 2, 22}, {c + 16, 34}, {c + 6, c}}, k * 2 * kPi / 3), dev);
        b.fillEllipse(c, c, 9, 9, solid(s.glow));
        break;
    case 4: // a lattice cube
        b.fillPolygon({{c, 26}, {98, 46}, {c, 66}, {30, 46}}, dev);
        b.fillPolygon({{30, 46}, {c, 66}, {c, 104}, {30, 84}}, solid(scaled(s.main, 0.7f)));
        b.fillPolygon({{98, 46}, {c, 66}, {c, 104}, {98, 84}}, solid(scaled(s.main, 0.45f)));
        for (double t : {0.33, 0.66}) {
            b.line({30, 46 + 38 * t}, {c, 66 + 38 * t}, 1.2, s.dark);
            b.line({98, 46 + 38 * t}, {c, 66 + 38 * t}, 1.2, s.dark);
        }
        break;
    case 5: // a radiant eye
        for (int k = 0; k < 12; ++k)
            b.fillPolygon(rot({{c - 3, 30}, {c + 3, 30}, {c, 16}}, k * kPi / 6), solid(s.main));
        b.fillPolygon({{24, c}, {c, 40}, {104, c}, {c, 88}}, dev);
        b.fillEllipse(c, c, 14, 14, solid(s.dark));
        b.fillEllipse(c, c, 6, 6, solid(rgb8(255, 240, 255)));
        break;
    case 6: // a ringed world
        b.fillEllipse(c, c, 24, 24, dev);
        b.ring(c, c, 38, 3, s.main);
        b.fillEllipse(c + 30, c - 24, 5, 5, solid(s.glow));
        break;
    default: { // an eight-pointed star
        Polygon star;
        for (int k = 0; k < 16; ++k) {
            const double a = -kPi / 2 + k * kPi / 8, rr = k % 2 ? 16 : 44;
            star.push_back({c + rr * std::cos(a), c + rr * std::sin(a)});
        }
        b.fillPolygon(star, dev);
        b.fillEllipse(c, c, 8, 8, solid(rgb8(255, 255, 240)));
        break;
    }
    }
    b.glow(c, c, 40, s.glow, 0.15f);
    return b.result();
}

// The login frame: left and right wings, a top plate with the title and a
// bottom plate holding the confirm field at screen x 690..743, y 537..560.
// How far the login messages (drawn at x 550 in the login font) reach past
// the right wing's edge at x 762, so the wing can leave them a bay.
int loginMessageOverhang() {
    plat::Font f;
    f.name = "haettenschweiler";
    f.size = 20;
    int widest = 0;
    for (const char* m : {"CHECKING DATABASE", "CONFIRMING PASSWORD", "CREATING PROFILE", "WELCOME CREATOR",
                          "ACCESS GRANTED", "ACCESS DENIED"})
        widest = std::max(widest, plat::FontCache::instance().textWidth(f, m));
    return std::clamp(550 + widest + 6 - 762, 0, 100);
}

Raster loginSide(bool right, int bay) {
    Board b(133, 376);
    const double e = right ? 0 : 133; // the edge that meets the top and bottom plates
    // The message rows (screen y 300..450) cross the right wing's inner edge
    // when the font is wide; the wing then steps back there.
    const double top = 92, bottom = 262;
    b.metalPolygon(right ? Polygon{{0, 0},
                                   {90, 0},
                                   {133, 40},
                                   {133, 336},
                                   {90, 376},
                                   {0, 376},
                                   {0, bottom},
                                   {double(bay), bottom},
                                   {double(bay), top},
                                   {0, top}}
                         : Polygon{{133, 0}, {43, 0}, {0, 40}, {0, 336}, {43, 376}, {133, 376}},
                   ui::plate(), right ? 81 : 82);
    const double x0 = right ? std::max(14, bay + 8) : 20, x1 = right ? 113 : 119;
    b.inset(x0, 70, x1, 306, rgb8(6, 8, 14), ui::steel());
    for (int i = 0; i < 14; ++i) {
        const double y = 80 + i * 16, len = (x1 - x0 - 16) * (0.3 + 0.7 * hashNoise(i, right ? 3 : 4, 5));
        b.fillRect(x0 + 8, y, x0 + 8 + len, y + 4,
                   right ? rgb8(255, 160, 0, 0.6f) : rgb8(60, 170, 255, 0.6f));
    }
    if (right && bay > 0) {
        b.line({0, top}, {double(bay), top}, 1.5, rgb8(255, 160, 0, 0.5f));
        b.line({0, bottom}, {double(bay), bottom}, 1.5, rgb8(255, 160, 0, 0.5f));
        b.line({e, 0}, {e, top}, 1.5, rgb8(255, 160, 0, 0.5f));
        b.line({e, bottom}, {e, 376}, 1.5, rgb8(255, 160, 0, 0.5f));
    } else {
        b.line({e, 0}, {e, 376}, 1.5, rgb8(255, 160, 0, 0.5f));
    }
    for (double y : {20.0, 356.0}) b.rivet(right ? 20 : 113, y, 2.4);
    return b.result();
}
Raster loginTop() {
    Board b(433, 60);
    b.plateBox(0, 0, 433, 56, 2, 83);
    b.inset(12, 10, 421, 46, rgb8(6, 8, 14), ui::amber());
    const TextStyle t{"haettenschweiler", 26, false, false};
    const std::string title = "FLEET COMMAND  IDENTIFICATION";
    b.litText(title, 216 - b.textWidth(title, t) / 2.0, 13, t, ui::amber(), rgb8(255, 110, 0));
    return b.result();
}
Raster loginBottom() {
    Board b(433, 36);
    b.plateBox(0, 4, 433, 36, 2, 84);
    b.text("ENTER NAME AND PASSWORD, THEN CONFIRM", 16, 14, kSmall, ui::steel());
    // Confirm field: screen 690 < x < 743, 537 < y < 560, here x 361..414, y 0..21.
    b.metal(359, 0, 416, 23, rgb8(96, 70, 40), 85);
    b.bevel(359, 0, 416, 23, 1.5, rgb8(255, 200, 110), rgb8(90, 40, 0));
    const TextStyle t{"haettenschweiler", 12, false, false};
    b.litText("CONFIRM", 387.5 - b.textWidth("CONFIRM", t) / 2.0, 5, t, rgb8(255, 236, 190),
              rgb8(255, 130, 0));
    return b.result();
}

Register reg("menu", [](const std::string& out) {
    const std::string ixos = out + "data/menu/ixos/";
    saveKeyed(arrow(false), ixos + "s1.bmp");
    saveKeyed(arrow(true), ixos + "s2.bmp");
    saveKeyed(leftTopUp(), ixos + "lefttopup.bmp");
    saveKeyed(hline(889, 6), ixos + "topline.bmp");
    saveKeyed(leftTopDown(), ixos + "lefttopdown.bmp");
    saveKeyed(hline(893, 6), ixos + "topline2.bmp");
    saveKeyed(leftTopDown2(), ixos + "lefttopdown2.bmp");
    saveKeyed(hline(889, 6), ixos + "topline3.bmp");
    saveKeyed(leftBottomUp(), ixos + "leftbottomup.bmp");
    saveKeyed(bottomLine(), ixos + "bottomline.bmp");
    saveKeyed(textSide(false), ixos + "textleft.bmp");
    saveKeyed(textTop(), ixos + "texttop.bmp");
    saveKeyed(textSide(true), ixos + "textright.bmp");
    saveKeyed(textBottom(), ixos + "textbottom.bmp");
    saveKeyed(mapSide(false), ixos + "mapaleft.bmp");
    saveKeyed(mapa(), ixos + "mapa.bmp");
    saveKeyed(mapSide(true), ixos + "maparight.bmp");

    struct B {
        const char* stem;
        int w, h;
        const char* label;
        int reserve;
    };
    // Tool buttons 127 x 18 at x 1; bottom-bar buttons 17 high; the effects and
    // sounds buttons leave room for the level the screen writes at x 141 / 329,
    // and grow where their widest value would reach past their right edge.
    const int effectsW =
        std::max(157, valueReach(19, {{145, "OFF"}, {144, "MIN"}, {143, "MED"}, {141, "MAX"}}) + 4);
    const int soundsW = std::max(
        158, valueReach(204, {{329, "OFF"}, {329, "25%"}, {329, "50%"}, {329, "75%"}, {329, "100%"}}) + 4);
    const B buttons[] = {
        {"add", 127, 18, "ADD SHIP", 0},
        {"target", 127, 18, "SET TARGET", 0},
        {"remove", 127, 18, "REMOVE SHIP", 0},
        {"autotarget", 127, 18, "AUTOTARGET", 0},
        {"reset", 127, 18, "RESET FLEETS", 0},
        {"start", 127, 18, "START BATTLE", 0},
        {"exit", 127, 18, "EXIT GAME", 0},
        {"effects", effectsW, 17, "EFFECTS", effectsW - 120},
        {"sounds", soundsW, 17, "SOUNDS", soundsW - 123},
        {"prev", 125, 17, "< PREVIOUS", 0},
        {"next", 116, 17, "NEXT >", 0},
        {"savebattle", 125, 17, "SAVE BATTLE", 0},
        {"stats", 125, 17, "STATISTICS", 0},
    };
    for (const auto& bt : buttons) {
        saveKeyed(button(bt.w, bt.h, bt.label, false, bt.reserve), ixos + bt.stem + ".bmp");
        saveKeyed(button(bt.w, bt.h, bt.label, true, bt.reserve), ixos + std::string(bt.stem) + "2.bmp");
    }
    saveKeyed(toolBar(), ixos + "bar.bmp");
    saveKeyed(insignia(false), ixos + "pecky1.bmp");
    saveKeyed(insignia(true), ixos + "pecky2.bmp");
    saveKeyed(loginSide(false, 0), ixos + "loginleft.bmp");
    saveKeyed(loginTop(), ixos + "logintop.bmp");
    saveKeyed(loginSide(true, loginMessageOverhang()), ixos + "loginright.bmp");
    saveKeyed(loginBottom(), ixos + "loginbottom.bmp");
    for (int n = 1; n <= 8; ++n)
        saveKeyed(emblem(n - 1), out + "data/menu/znak" + std::to_string(n) + ".bmp");
});

} // namespace

} // namespace datagen
