/*
 * Turns a ship type's geometry and design row into pictures: a shaded battle picture, a thumbnail,
 * a line drawing for the bridge panel and a contact sheet that gathers them. The shaded path picks
 * a palette, maps wireframe coordinates through a View, stacks masks and paints in paintHull, and
 * shrinks the enlarged raster in renderShip. The line drawing shares the view and the part masks
 * but builds its own edges. Battle pictures and wireframes are drawn for exactly the type passed
 * in, so callers look up the owning type first, as the contact sheet does; the thumbnail looks it
 * up itself.
 */
#include "ship_art.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

// Shapes are drawn four times larger each way and shrunk at the end, so a length given in fine
// pixels counts a quarter as much in the result: an edge 4 wide comes out 1 wide.
constexpr int kFine = 4; // drawing resolution per output pixel

struct Palette {
    Rgba hull, plate, dark, accent, dome, glow, window;
    // The seven-colour lists in raceBase stop before this member, so it takes this default. A
    // colour inserted further up would shift what those lists fill.
    Rgba bussard = rgb8(255, 96, 60);
};

Palette raceBase(int race) {
    switch (race) {
    case 2:
        return {rgb8(104, 142, 92),  rgb8(136, 170, 112), rgb8(48, 70, 44),   rgb8(176, 196, 88),
                rgb8(190, 240, 150), rgb8(130, 255, 110), rgb8(210, 255, 170)};
    case 3:
        return {rgb8(140, 120, 156), rgb8(172, 154, 184), rgb8(66, 52, 78),   rgb8(214, 120, 58),
                rgb8(255, 200, 130), rgb8(255, 160, 70),  rgb8(255, 210, 150)};
    case 4:
        return {rgb8(168, 132, 88),  rgb8(196, 164, 116), rgb8(86, 62, 40),   rgb8(196, 58, 40),
                rgb8(255, 170, 110), rgb8(255, 86, 50),   rgb8(255, 200, 140)};
    case 5:
        return {rgb8(92, 104, 98),   rgb8(118, 130, 122), rgb8(42, 48, 46),   rgb8(58, 200, 88),
                rgb8(120, 255, 150), rgb8(80, 255, 120),  rgb8(150, 255, 170)};
    case 6:
        return {rgb8(146, 58, 52),   rgb8(176, 84, 70),  rgb8(66, 24, 24),   rgb8(232, 152, 58),
                rgb8(255, 190, 120), rgb8(255, 140, 40), rgb8(255, 210, 140)};
    // Race 1 lands here, as does a number with no case of its own.
    default:
        return {rgb8(178, 188, 204), rgb8(206, 214, 226), rgb8(84, 94, 114),  rgb8(64, 112, 204),
                rgb8(160, 210, 255), rgb8(110, 180, 255), rgb8(255, 240, 190)};
    }
}

Palette paletteFor(const ShipDesign& d) {
    // Three layers apply in order, each over the last: race, hull style, single types. Type 66
    // shows why the order counts: the test for 65 and up mixes its blue accent with gold, then its
    // own line replaces the result.
    Palette p = raceBase(d.race);
    switch (d.style) {
    case HullStyle::Thessk:
        p.hull = rgb8(186, 168, 86), p.plate = rgb8(210, 196, 120), p.dark = rgb8(84, 74, 36),
        p.accent = rgb8(120, 160, 60);
        break;
    case HullStyle::Unknown:
        p.hull = rgb8(124, 88, 164), p.plate = rgb8(156, 120, 196), p.dark = rgb8(56, 36, 80),
        p.accent = rgb8(230, 110, 220);
        p.glow = rgb8(220, 120, 255);
        break;
    case HullStyle::Veruun:
        p.hull = rgb8(86, 116, 186), p.plate = rgb8(120, 150, 210), p.dark = rgb8(38, 50, 92),
        p.accent = rgb8(150, 220, 255);
        p.glow = rgb8(120, 200, 255);
        break;
    case HullStyle::Bioship:
        p.hull = rgb8(160, 176, 80), p.plate = rgb8(120, 140, 60), p.dark = rgb8(70, 60, 30),
        p.accent = rgb8(210, 120, 60);
        p.glow = rgb8(220, 255, 120), p.window = rgb8(230, 255, 150), p.dome = rgb8(255, 220, 120);
        break;
    case HullStyle::Aethyr:
        p.hull = rgb8(140, 212, 228), p.plate = rgb8(200, 240, 250), p.dark = rgb8(60, 110, 140),
        p.accent = rgb8(255, 160, 60);
        p.glow = rgb8(150, 230, 255);
        break;
    case HullStyle::Transport:
        // Adjusts the race's colours instead of replacing them, so transports of different races
        // still differ.
        p.hull = scaled(p.hull, 0.85f), p.plate = mix(p.plate, rgb8(150, 140, 120), 0.5f);
        break;
    default:
        break;
    }
    // The special group wears gilded trim; the far-future ships are ivory.
    if (d.type >= 65) p.accent = mix(p.accent, rgb8(230, 190, 80), 0.5f);
    if (d.type == 67 || d.type == 78) {
        p.hull = rgb8(222, 216, 196), p.plate = rgb8(240, 234, 214), p.dark = rgb8(110, 100, 84);
        p.accent = rgb8(220, 170, 70), p.glow = rgb8(150, 220, 255);
    }
    if (d.type == 73 || d.type == 74) p.accent = rgb8(190, 90, 240), p.glow = rgb8(200, 140, 255);
    if (d.type == 66) p.accent = rgb8(220, 180, 70);
    if (d.type == 76) {
        // The stealth battleship: dark hull, faint light.
        p.hull = rgb8(64, 84, 72), p.plate = rgb8(84, 104, 90), p.dark = rgb8(30, 40, 34);
        p.accent = rgb8(110, 150, 90), p.glow = rgb8(90, 200, 110);
    }
    return p;
}

// Erodes a mask by r fine pixels (minimum over a cross of shifts).
Mask eroded(const Mask& m, int r) {
    // Results go into a copy while m stays as it was, because a pixel already lowered would drag
    // down others read later and the shape would shrink by more than r.
    Mask out = m;
    int x0, y0, x1, y1;
    m.bounds(x0, y0, x1, y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float v = m.at(x, y);
            // With r = 3 and a solid shape starting at x = 10, pixel 12 looks at 9 and drops to
            // the empty value there, while pixel 13 looks at 10 and stays, so a band 3 wide goes.
            // Near the raster's border these lookups fall outside it, so at has to accept such
            // coordinates.
            v = std::min({v, m.at(x - r, y), m.at(x + r, y), m.at(x, y - r), m.at(x, y + r)});
            out.set(x, y, v);
        }
    return out;
}

Mask edgeOf(const Mask& m, int r) {
    // What erosion takes away is the rim itself, so the band lies inside the shape and does not
    // widen the silhouette.
    Mask e = m;
    e.subtract(eroded(m, r));
    return e;
}

// Maps wireframe space into a raster.
struct View {
    double minX, minY, scale, ox, oy;
    // For points only; radii and line widths take scale alone, since the offset is a position and
    // not a length.
    Vec2 at(Vec2 p) const { return {(p.x - minX) * scale + ox, (p.y - minY) * scale + oy}; }
};

Mask partMask(const HullPart& p, const View& v, int w, int h) {
    Mask m(w, h);
    if (p.isEllipse) {
        Vec2 c = v.at({p.cx, p.cy});
        m.ellipse(c.x, c.y, p.rx * v.scale, p.ry * v.scale);
    } else {
        std::vector<Polygon> list;
        for (auto& poly : p.polys) {
            Polygon q;
            for (auto& pt : poly) q.push_back(v.at(pt));
            list.push_back(q);
        }
        m.polygons(list);
    }
    return m;
}

Rgba roleColour(const Palette& pal, PartRole r) {
    switch (r) {
    case PartRole::Hull:
        return pal.hull;
    case PartRole::Plate:
        return pal.plate;
    case PartRole::Dark:
        return pal.dark;
    case PartRole::Engine:
        return pal.dark;
    case PartRole::Dome:
        return pal.dome;
    case PartRole::Accent:
        return pal.accent;
    case PartRole::Bussard:
        return pal.bussard;
    }
    return pal.hull;
}

// Light falls from the upper left: each part is lit on its port side and
// shaded toward starboard, ellipses like domes.
Paint partPaint(const HullPart& p, const View& v, Rgba base) {
    if (p.isEllipse) {
        Vec2 c = v.at({p.cx, p.cy});
        // For a circle of radius 10 the bright centre sits 3.5 left of and 4.5 above the middle.
        // The far rim is then about 15.7 away, so a ramp of 15 spans nearly the whole disc.
        double r = std::max(p.rx, p.ry) * v.scale;
        return radial({c.x - 0.35 * p.rx * v.scale, c.y - 0.45 * p.ry * v.scale}, r * 1.5,
                      scaled(base, 1.22f), scaled(base, 0.55f));
    }
    // The gradient runs between the highest and lowest mapped points of all the part's polygons,
    // so a part in several pieces is lit as one body. From y 100 to 200 the plain base colour lies
    // at 145.
    double y0 = 1e9, y1 = -1e9;
    for (auto& poly : p.polys)
        for (auto& pt : poly) y0 = std::min(y0, v.at(pt).y), y1 = std::max(y1, v.at(pt).y);
    return linearStops(
        {0, y0}, {0, y1},
        {{0.0f, scaled(base, 1.2f)}, {0.45f, scaled(base, 1.0f)}, {1.0f, scaled(base, 0.58f)}});
}

Rgba clampColour(Rgba c) {
    // Highlights lift a colour by up to 1.22, so a channel at 0.9 would reach about 1.1; it is cut
    // at full. Alpha passes through.
    return {std::min(1.0f, c.r), std::min(1.0f, c.g), std::min(1.0f, c.b), c.a};
}

// Draws the shaded hull of a geometry into a raster through a view.
void paintHull(Raster& r, const ShipGeometry& g, const ShipDesign& d, const View& v, bool detail) {
    const int w = r.width(), h = r.height();
    Palette pal = paletteFor(d);
    Mask all(w, h);
    // v.scale counts fine pixels per wireframe unit. At 2 the seam is lround(1.8) = 2 fine pixels,
    // half an output pixel; the floor of 1 keeps it from vanishing at small scales.
    const int rim = std::max(1, static_cast<int>(std::lround(v.scale * 0.9)));
    // Parts are painted in list order, so a later part covers an earlier one and its seam. The
    // mask all gathers the silhouette that the passes below crop to, so they must follow this
    // loop.
    for (const auto& p : g.parts) {
        Mask m = partMask(p, v, w, h);
        Rgba base = roleColour(pal, p.role);
        Paint paint = partPaint(p, v, base);
        r.draw(m, [&](double x, double y) { return clampColour(paint(x, y)); });
        // A dark seam around every part separates the plates.
        r.draw(edgeOf(m, rim), scaled(pal.dark, 0.7f), Blend::Over, 0.55f);
        all.unite(m);
    }
    // Plating texture.
    uint32_t seed = static_cast<uint32_t>(d.type) * 977U + 13U;
    // Dividing by the scale ties the pattern to the hull and not to the pixels: at scale 2 a fine
    // pixel advances 0.175, which is 0.35 per wireframe unit. The seed comes from the type alone,
    // so a ship keeps its plating from run to run.
    double noiseScale = 0.35 / std::max(1.0, v.scale);
    r.draw(
        all,
        [&](double x, double y) {
            float n = fbm(x * noiseScale, y * noiseScale, seed, 3);
            // Noise of 0.6 gives a factor of 1 and leaves the colour alone; less darkens, more
            // brightens.
            float k = 0.82f + 0.3f * n;
            return Rgba{k, k, k, 1};
        },
        Blend::Multiply);
    // Panel lines.
    Mask lines(w, h);
    for (auto& [a, b] : g.panelLines) lines.line(v.at(a), v.at(b), std::max(1.0, v.scale * 0.55));
    lines.intersect(all);
    r.draw(lines, scaled(pal.dark, 0.6f), Blend::Over, 0.6f);
    // Rim light on the upper-left edges, shadow on the lower-right ones.
    int sh = std::max(1, static_cast<int>(std::lround(v.scale * 1.2)));
    Mask litEdge = all;
    // Moving a copy down and right uncovers a strip along the upper and left edges; the opposite
    // shift below uncovers the other side. Both use the joined silhouette, so seams between parts
    // get no rim light.
    litEdge.subtract(all.shifted(sh, sh));
    r.draw(litEdge, scaled(pal.plate, 1.25f), Blend::Over, 0.5f);
    Mask shadow = all;
    shadow.subtract(all.shifted(-sh, -sh));
    r.draw(shadow, scaled(pal.dark, 0.5f), Blend::Over, 0.5f);
    // Lit strips: a bright core in a soft halo of the engine colour.
    {
        Mask core(w, h), halo(w, h);
        double cw = std::max(1.0, v.scale * 1.1);
        for (auto& [a, b] : g.glowLines) {
            core.line(v.at(a), v.at(b), cw);
            halo.line(v.at(a), v.at(b), cw * 3.0);
        }
        // The core is cropped to the hull but the halo is left whole, so its light spills past the
        // edge.
        core.intersect(all);
        r.draw(halo, pal.glow, Blend::Add, 0.35f);
        r.draw(core, mix(pal.glow, rgb8(255, 255, 255), 0.35f), Blend::Over, 0.9f);
    }
    // Bussard collectors and other lamps glow a little beyond their housing.
    for (const auto& p : g.parts) {
        if (p.role != PartRole::Bussard || !p.isEllipse) continue;
        Vec2 q = v.at({p.cx, p.cy});
        r.glow(q.x, q.y, std::max(p.rx, p.ry) * v.scale * 1.2, pal.bussard, 0.5f);
    }
    // Windows.
    if (detail) {
        double lr = std::max(0.6, v.scale * 0.45);
        for (auto& p : g.lights) {
            Vec2 q = v.at(p);
            // Skips a window whose centre is not on nearly solid hull, where it would seem to
            // float in space.
            if (all.at(static_cast<int>(q.x), static_cast<int>(q.y)) < 0.9f) continue;
            Mask m(w, h);
            m.circle(q.x, q.y, lr);
            r.draw(m, pal.window);
        }
    }
    // Engines: a hot core in a coloured halo.
    for (auto& e : g.engines) {
        Vec2 q = v.at(e.p);
        // The floor of 1.5 fine pixels keeps engines visible at small scales. They come last, so
        // no hull pass dims them.
        double rr = std::max(1.5, e.r * v.scale);
        Mask m(w, h);
        m.ellipse(q.x, q.y, rr * 0.7, rr);
        r.draw(m, scaled(pal.dark, 0.8f));
        r.glow(q.x, q.y, rr * 1.1, pal.glow, 0.9f);
        r.glow(q.x, q.y, rr * 0.5, rgb8(255, 255, 240), 0.8f);
    }
}

Raster renderShip(const ShipGeometry& g, const ShipDesign& d, double scale, int outW, int outH, double ox,
                  double oy, bool detail) {
    Raster fine(outW * kFine, outH * kFine);
    // Scale and offsets all grow by kFine, so after shrinking the geometry's minX lands at ox: an
    // offset of 3 becomes 12 fine pixels and returns to 3.
    View v{g.minX, g.minY, scale * kFine, ox * kFine, oy * kFine};
    paintHull(fine, g, d, v, detail);
    Raster out = fine.downscale(kFine);
    return out;
}

} // namespace

namespace {

// The type's marker rows in wireframe space, the way the bridge draws them
// (beams yellow, torpedo slots red, pulse slots green), to check by eye that
// they sit on the weapons.
Raster markerOverlay(int type) {
    const ShipGeometry& g = shipGeometry(type);
    const ShipDesign& d = shipDesign(type);
    Raster r(kWireW, kWireH);
    Mask beams(kWireW, kWireH), tubes(kWireW, kWireH), guns(kWireW, kWireH);
    auto at = [](Vec2 p) { return Vec2{p.x - kWireX + 0.5, p.y - kWireY + 0.5}; };
    auto arc = [&](const int* box, Vec2 from, Vec2 to) {
        double cx = (box[0] + box[2]) / 2.0, cy = (box[1] + box[3]) / 2.0;
        double rx = (box[2] - box[0]) / 2.0, ry = (box[3] - box[1]) / 2.0;
        // y is negated because raster rows grow downward, so angles turn counter-clockwise on
        // screen. The half axes divide, so the box needs width and height. In the box 270, 63,
        // 372, 115 a start at (369, 81) gives about 18 degrees and an end at (306, 63) about 106,
        // an arch over the top.
        auto ang = [&](Vec2 p) { return std::atan2(-(p.y - cy) / ry, (p.x - cx) / rx); };
        // An end at or below the start gains a full turn, so the sweep stays counter-clockwise and
        // equal angles trace the whole ellipse.
        double a0 = ang(from), a1 = ang(to);
        while (a1 <= a0) a1 += 2 * 3.14159265358979;
        Vec2 prev{cx + rx * std::cos(a0), cy - ry * std::sin(a0)};
        for (int i = 1; i <= 48; ++i) {
            double a = a0 + (a1 - a0) * i / 48;
            Vec2 p{cx + rx * std::cos(a), cy - ry * std::sin(a)};
            beams.line(at(prev), at(p), 1.0);
            prev = p;
        }
    };
    for (const auto& b : g.beams)
        for (const auto& sh : b.shapes) {
            switch (sh.kind) {
            case BeamShape::Line:
            case BeamShape::Polyline:
                for (size_t i = 0; i + 1 < sh.pts.size(); ++i)
                    beams.line(at(sh.pts[i]), at(sh.pts[i + 1]), 1.0);
                break;
            case BeamShape::Arc:
                arc(sh.box, sh.start, sh.end);
                break;
            case BeamShape::DoubleArc:
                arc(sh.box, sh.start, sh.end);
                arc(sh.box, sh.start2, sh.end2);
                break;
            case BeamShape::Ellipse:
                beams.ellipse((sh.box[0] + sh.box[2]) / 2.0 - kWireX, (sh.box[1] + sh.box[3]) / 2.0 - kWireY,
                              (sh.box[2] - sh.box[0]) / 2.0, (sh.box[3] - sh.box[1]) / 2.0);
                break;
            }
        }
    auto slots = [&](Mask& m, const std::vector<TubeMount>& list, int n) {
        for (const auto& t : list)
            for (int s = 1; s <= n; ++s) {
                // Slots count from 1, so the first box stands one step past the row's origin: a
                // row at x 325 with step 8 and five slots has boxes at 333 to 365.
                double x = t.row.x0 + t.row.dx * s - kWireX, y = t.row.y0 + t.row.dy * s - kWireY;
                // A row may have a negative width or height, which draws back from the origin, so
                // the corners are sorted first.
                m.rect(std::min(x, x + t.row.w), std::min(y, y + t.row.h), std::max(x, x + t.row.w),
                       std::max(y, y + t.row.h));
            }
    };
    slots(tubes, g.tubes, std::max(1, d.tubeSlots));
    slots(guns, g.guns, std::max(1, d.gunSlots));
    r.draw(beams, rgb8(255, 230, 0));
    r.draw(tubes, rgb8(255, 60, 60));
    r.draw(guns, rgb8(60, 255, 60));
    return r;
}

} // namespace

Raster shipContactSheet() {
    // One cell per type: battle picture, thumbnail, and the wireframe with the
    // type's marker rows over it.
    const int cellW = 300, cellH = 250, cols = 6;
    // Rounds up: 81 types in 6 columns give (81 + 5) / 6 = 14 rows.
    int rows = (static_cast<int>(shipDesigns().size()) + cols - 1) / cols;
    Raster sheet(cellW * cols, cellH * rows);
    sheet.fill(rgb8(0, 0, 0));
    for (const auto& d : shipDesigns()) {
        int cx = (d.type % cols) * cellW, cy = (d.type / cols) * cellH;
        Mask frame(sheet.width(), sheet.height());
        frame.rect(cx + 1, cy + 1, cx + cellW - 1, cy + cellH - 1);
        frame.subtract(
            Mask(sheet.width(), sheet.height()).rect(cx + 2, cy + 2, cx + cellW - 2, cy + cellH - 2));
        sheet.draw(frame, rgb8(40, 40, 60));
        Raster pic = shipBattlePicture(pictureOwner(d.type));
        sheet.blit(pic, cx + 5, cy + 5);
        sheet.blit(shipWireframe(wireframeOwner(d.type)), cx + 5, cy + 128);
        // The wireframe comes from the owning type but the markers from d.type itself, so a shared
        // wireframe is checked against each type that uses it.
        sheet.blit(markerOverlay(d.type), cx + 5, cy + 128);
        sheet.blit(shipThumbnail(d.type), cx + cellW - 75, cy + 5);
    }
    return sheet;
}

Raster shipBattlePicture(int type) {
    const ShipGeometry& g = shipGeometry(type);
    const ShipDesign& d = shipDesign(type);
    const int pad = 3;
    double s = g.battleScale;
    // A hull 100.4 pixels long gives 101 + 6 = 107, made 108 below. Halos and glows reach past the
    // geometry's bounds, and the padding gives them some room.
    int w = static_cast<int>(std::ceil((g.maxX - g.minX) * s)) + 2 * pad;
    int h = static_cast<int>(std::ceil((g.maxY - g.minY) * s)) + 2 * pad;
    // Even sizes keep the centre on a pixel corner, where the mount values are measured from.
    w += w % 2, h += h % 2;
    // Shares what rounding added between both sides: with 108 and 100.4 the offset is 3.8, not
    // pad.
    double ox = (w - (g.maxX - g.minX) * s) / 2, oy = (h - (g.maxY - g.minY) * s) / 2;
    Raster r = renderShip(g, d, s, w, h, ox, oy, s > 0.45);
    keySafe(r, 0.5f);
    return r;
}

Raster shipThumbnail(int type) {
    int owner = pictureOwner(type);
    const ShipGeometry& g = shipGeometry(owner);
    const ShipDesign& d = shipDesign(owner);
    double bw = g.maxX - g.minX, bh = g.maxY - g.minY;
    // Small ships stay smaller than big ones, but every ship fills most of the box.
    double fill = 0.72 + 0.28 * std::min(1.0, d.length / 160.0);
    // Length 80 gives a fill of 0.72 + 0.14 = 0.86, and 160 or more gives 1. The tighter axis
    // decides, so the hull stays within 66 x 46.
    double s = std::min((kThumbW - 4) * fill / bw, (kThumbH - 4) * fill / bh);
    double ox = (kThumbW - bw * s) / 2, oy = (kThumbH - bh * s) / 2;
    Raster r = renderShip(g, d, s, kThumbW, kThumbH, ox, oy, false);
    keySafe(r, 0.5f);
    return r;
}

Raster shipWireframe(int type) {
    const ShipGeometry& g = shipGeometry(type);
    const int w = kWireW * kFine, h = kWireH * kFine;
    Raster fine(w, h);
    // One wireframe unit becomes one output pixel, and the origin is the one markerOverlay
    // subtracts, which keeps weapons and markers in register.
    View v{static_cast<double>(kWireX), static_cast<double>(kWireY), static_cast<double>(kFine), 0, 0};
    Mask all(w, h), inner(w, h);
    for (const auto& p : g.parts) {
        Mask m = partMask(p, v, w, h);
        inner.unite(edgeOf(m, 3));
        all.unite(m);
    }
    Mask outline = edgeOf(all, 4);
    inner.subtract(outline);
    Mask lines(w, h);
    for (auto& [a, b] : g.panelLines) lines.line(v.at(a), v.at(b), 2.5);
    lines.intersect(all);
    for (auto& e : g.engines) {
        Vec2 q = v.at(e.p);
        Mask m(w, h);
        m.ellipse(q.x, q.y, e.r * kFine * 0.7, e.r * kFine);
        inner.unite(edgeOf(m, 3));
    }
    // The weapons, dim, under the places the bridge's markers light up:
    // emitters as small rings, launcher and gun rows as rails along their slots.
    Mask weapons(w, h);
    const ShipDesign& d = shipDesign(type);
    for (const auto& b : g.beams) {
        Vec2 q = v.at(b.p);
        Mask ring(w, h);
        ring.circle(q.x, q.y, 2.6 * kFine);
        weapons.unite(edgeOf(ring, 3));
    }
    auto rails = [&](const std::vector<TubeMount>& list, int n) {
        for (const auto& t : list) {
            // Centre of slot 1; b is the centre of slot n. With origin (325, 70), a 2 x 2 box,
            // step 8 and five slots the rail runs from (334, 71) to (366, 71).
            Vec2 a{t.row.x0 + t.row.dx + t.row.w / 2.0, t.row.y0 + t.row.dy + t.row.h / 2.0};
            Vec2 b{a.x + t.row.dx * (n - 1), a.y + t.row.dy * (n - 1)};
            weapons.line(v.at(a), v.at(b), 1.6 * kFine);
        }
    };
    rails(g.tubes, std::max(1, d.tubeSlots));
    rails(g.guns, std::max(1, d.gunSlots));
    fine.draw(inner, rgb8(70, 130, 170), Blend::Over, 0.8f);
    fine.draw(lines, rgb8(50, 100, 135), Blend::Over, 0.8f);
    fine.draw(weapons, rgb8(64, 96, 116), Blend::Over, 0.9f);
    // Drawn last, so the contour stays unbroken where engine rings and rails cross it.
    fine.draw(outline, rgb8(120, 200, 235));
    Raster r = fine.downscale(kFine);
    keySafe(r, 0.3f);
    return r;
}

} // namespace datagen
