#include "ship_geometry.h"

#include "ship_class_rows.h"
#include "ship_hulls.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

namespace datagen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaskScale = 4; // hull mask resolution per wireframe pixel

double deg(double d) {
    return d * kPi / 180.0;
}

// ---- Hull mask -------------------------------------------------------------

Mask rasterHull(const ShipGeometry& g) {
    Mask m(kWireW * kMaskScale, kWireH * kMaskScale);
    for (const auto& p : g.parts) {
        if (p.isEllipse) {
            m.ellipse((p.cx - kWireX) * kMaskScale, (p.cy - kWireY) * kMaskScale, p.rx * kMaskScale,
                      p.ry * kMaskScale);
        } else {
            std::vector<Polygon> list;
            for (auto& poly : p.polys) {
                Polygon q;
                for (auto& v : poly) q.push_back({(v.x - kWireX) * kMaskScale, (v.y - kWireY) * kMaskScale});
                list.push_back(q);
            }
            m.polygons(list);
        }
    }
    return m;
}

std::map<const ShipGeometry*, std::unique_ptr<Mask>>& maskCache() {
    static std::map<const ShipGeometry*, std::unique_ptr<Mask>> cache;
    return cache;
}

const Mask& hullMaskOf(const ShipGeometry& g) {
    auto& cache = maskCache();
    if (auto it = cache.find(&g); it != cache.end()) return *it->second;
    auto& c = cache[&g];
    c = std::make_unique<Mask>(rasterHull(g));
    return *c;
}

void computeBounds(ShipGeometry& g, const Mask& m) {
    int x0 = m.width(), y0 = m.height(), x1 = 0, y1 = 0;
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            if (m.at(x, y) > 0.5f)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1),
                y1 = std::max(y1, y + 1);
    g.minX = kWireX + static_cast<double>(x0) / kMaskScale;
    g.minY = kWireY + static_cast<double>(y0) / kMaskScale;
    g.maxX = kWireX + static_cast<double>(x1) / kMaskScale;
    g.maxY = kWireY + static_cast<double>(y1) / kMaskScale;
}

float coverageIn(const Mask& m, Vec2 p) {
    int x = static_cast<int>(std::floor((p.x - kWireX) * kMaskScale));
    int y = static_cast<int>(std::floor((p.y - kWireY) * kMaskScale));
    return m.at(x, y);
}

// Is every point of a marker well inside the hull (a 1-pixel margin)?
bool allInside(const Mask& m, const std::vector<Vec2>& pts) {
    for (auto& p : pts)
        for (double dx : {-1.0, 0.0, 1.0})
            for (double dy : {-1.0, 0.0, 1.0})
                if (coverageIn(m, {p.x + dx, p.y + dy}) < 0.5f) return false;
    return true;
}

// The hull point on a ray from the centre, `inset` pixels in from the edge.
Vec2 edgePoint(const Mask& m, Vec2 c, double angleDeg, double inset) {
    double a = deg(angleDeg);
    Vec2 d{std::cos(a), std::sin(a)};
    double far = 0;
    for (double r = 0; r < 200; r += 0.25)
        if (coverageIn(m, c + d * r) > 0.5f) far = r;
    return c + d * std::max(0.0, far - inset);
}

// Moves a set of points (a marker) toward the centre until it lies on the hull.
Vec2 pullInside(const Mask& m, Vec2 c, Vec2 p, const std::vector<Vec2>& rel) {
    for (int i = 0; i < 80; ++i) {
        std::vector<Vec2> pts;
        for (auto& r : rel) pts.push_back(p + r);
        if (allInside(m, pts)) return p;
        Vec2 d = c - p;
        double len = std::sqrt(d.x * d.x + d.y * d.y);
        if (len < 1) break;
        p = p + d * (1.0 / len);
    }
    return c;
}

// Firing-arc code of an emitter by the octant its mount faces.
int arcForAngle(double angleDeg) {
    static const int codes[8] = {16, 9, 14, 10, 13, 11, 15, 12};
    double a = std::fmod(angleDeg + 360.0, 360.0);
    int o = static_cast<int>(std::floor((a + 22.5) / 45.0)) % 8;
    return codes[o];
}

Vec2 rounded(Vec2 p) {
    return {std::round(p.x), std::round(p.y)};
}

// A short marker line across the ray of a rim-mounted emitter.
BeamShape lineAcross(Vec2 p, double angleDeg, double half) {
    double a = deg(angleDeg);
    Vec2 t{-std::sin(a), std::cos(a)};
    BeamShape s;
    s.kind = BeamShape::Line;
    s.pts = {rounded(p - t * half), rounded(p + t * half)};
    return s;
}
BeamShape polylineAcross(Vec2 p, double angleDeg, double half, int segments) {
    double a = deg(angleDeg);
    Vec2 t{-std::sin(a), std::cos(a)}, n{std::cos(a), std::sin(a)};
    BeamShape s;
    s.kind = BeamShape::Polyline;
    for (int i = 0; i <= segments; ++i) {
        double k = -1.0 + 2.0 * i / segments;
        s.pts.push_back(rounded(p + t * (half * k) - n * (2.0 * k * k)));
    }
    return s;
}
// An arc of the ellipse (cx, cy, rx, ry) around screen angle phi (degrees,
// counter-clockwise on screen), `span` degrees wide.
BeamShape arcOn(double cx, double cy, double rx, double ry, double phi, double span) {
    BeamShape s;
    s.kind = BeamShape::Arc;
    s.box[0] = static_cast<int>(std::lround(cx - rx)), s.box[1] = static_cast<int>(std::lround(cy - ry));
    s.box[2] = static_cast<int>(std::lround(cx + rx)), s.box[3] = static_cast<int>(std::lround(cy + ry));
    auto pt = [&](double d) { return rounded({cx + rx * std::cos(deg(d)), cy - ry * std::sin(deg(d))}); };
    s.start = pt(phi - span / 2);
    s.end = pt(phi + span / 2);
    return s;
}

// ---- Weapon placement ------------------------------------------------------

std::vector<double> beamAngles(int n) {
    std::vector<double> a;
    if (n <= 0) return a;
    if (n % 2 == 1) a.push_back(0);
    int pairs = n / 2;
    for (int j = 0; j < pairs; ++j) {
        double t = pairs == 1 ? 60.0 : 18.0 + 150.0 * j / (pairs - 1);
        a.push_back(t);
        a.push_back(-t);
    }
    return a;
}

void placeBeams(ShipGeometry& g, const Mask& m, const ShipDesign& d) {
    Vec2 c = g.centre();
    bool omni = d.size == HullSize::SB || d.size == HullSize::TU;
    for (double ang : beamAngles(d.beams)) {
        BeamMount bm;
        bm.p = edgePoint(m, c, ang, 3.0);
        bm.p = pullInside(m, c, bm.p, {{0, 0}});
        bm.arc = omni ? 25 : arcForAngle(ang);
        bm.shapes.push_back(lineAcross(bm.p, ang, 4));
        g.beams.push_back(bm);
    }
    if (d.style == HullStyle::Bioship && !g.beams.empty()) {
        // The discharge leaves from the nose.
        g.beams[0].p = pullInside(m, c, edgePoint(m, c, 0, 4), {{0, 0}});
        g.beams[0].arc = 16;
        g.beams[0].shapes = {lineAcross(g.beams[0].p, 0, 5)};
    }
}

// Slot rows of one launcher or bank: its facing k (1 fore .. 4 port), n tubes
// of `slots` each; rows stack across the facing direction. Tubes first..last-1
// are placed (all n by default); those from n on continue the stack on one side.
void placeRows(ShipGeometry& g, const Mask& m, std::vector<TubeMount>& out, int k, int n, int slots,
               bool pulse, int first = 0, int last = -1) {
    if (n <= 0) return;
    if (last < 0) last = n;
    Vec2 c = g.centre();
    bool alongX = k == 1 || k == 3;
    int sx = alongX ? 8 : 0, sy = alongX ? 0 : 8;
    int used = std::max(1, slots);
    double facing = 90.0 * (k - 1);
    // Extent of the row along its step; the marker centre sits mid-row.
    double extent = 8.0 * (used - 1) / 2.0 + 3;
    std::vector<Vec2> rel;
    for (int s = 1; s <= used; ++s) {
        double off = 8.0 * (s - (used + 1) / 2.0);
        rel.push_back(alongX ? Vec2{off, 0} : Vec2{0, off});
    }
    double spread = pulse ? 14.0 : 7.0;
    for (int i = first; i < last; ++i) {
        double lateral = (i - (n - 1) / 2.0) * spread;
        Vec2 edge = edgePoint(m, c, facing, extent + (pulse ? 10.0 : 4.0));
        // Tubes sit near the rim they fire from; pulse guns further in, spread
        // wider and clear of the centre line, so the two rows do not overlap.
        Vec2 p = alongX ? Vec2{edge.x, c.y + lateral} : Vec2{c.x + lateral, edge.y};
        if (pulse)
            p = alongX ? Vec2{c.x + (edge.x - c.x) * 0.55, c.y + lateral * 1.6 + (lateral >= 0 ? 10 : -10)}
                       : Vec2{c.x + lateral * 1.4, c.y + (edge.y - c.y) * 0.8};
        p = pullInside(m, c, p, rel);
        TubeMount t;
        t.launcher = k;
        t.tube = i + 1;
        t.p = p;
        double firstX = p.x + (alongX ? -8.0 * (used + 1) / 2.0 : 0.0);
        double firstY = p.y + (alongX ? 0.0 : -8.0 * (used + 1) / 2.0);
        // Slot s box corner (x0 + dx s, y0 + dy s); the box is 2 x 2 about the point.
        t.row = {static_cast<int>(std::lround(firstX)) - 1,
                 static_cast<int>(std::lround(firstY)) - 1,
                 2,
                 2,
                 sx,
                 sy};
        out.push_back(t);
    }
}

void placeSmoke(ShipGeometry& g, const Mask& m) {
    Vec2 c = g.centre();
    for (double ang : {150.0, -150.0, 40.0})
        g.smoke.push_back(pullInside(m, c, edgePoint(m, c, ang, 8), {{0, 0}}));
}

// The slot centre of slot s of a row.
Vec2 slotCentre(const SlotRow& r, int s) {
    return {r.x0 + r.dx * s + r.w / 2.0, r.y0 + r.dy * s + r.h / 2.0};
}

// The ellipse of the hull's proportions about its centre through a point,
// and the point's screen angle on it (degrees, counter-clockwise).
struct HullEllipse {
    Vec2 c;
    double rx, ry, phi;
};
HullEllipse hullEllipseThrough(const ShipGeometry& g, Vec2 p) {
    Vec2 c = g.centre();
    double rx = (g.maxX - g.minX) / 2, ry = (g.maxY - g.minY) / 2;
    double dx = p.x - c.x, dy = p.y - c.y;
    double k = std::sqrt((dx / rx) * (dx / rx) + (dy / ry) * (dy / ry));
    rx *= k, ry *= k;
    return {c, rx, ry, std::atan2(-dy / ry, dx / rx) * 180 / kPi};
}

// ---- Class rows ------------------------------------------------------------

void setRow(std::vector<TubeMount>& rows, int k, int t, SlotRow r, int slots) {
    for (auto& m : rows)
        if (m.launcher == k && m.tube == t) {
            m.row = r;
            Vec2 a = slotCentre(r, 1), b = slotCentre(r, std::max(1, slots));
            m.p = {(a.x + b.x) / 2, (a.y + b.y) / 2};
            return;
        }
    throw std::logic_error("fixed marker row for a missing tube");
}

void applyFixedRows(ShipGeometry& g, const ShipDesign& d) {
    const std::string& cls = d.shipClass;
    for (const auto& r : fixedBeamRows()) {
        if (cls != r.shipClass) continue;
        auto& b = g.beams.at(static_cast<size_t>(r.emitter - 1));
        b.p = r.mount;
        b.arc = r.arc;
        b.shapes = {r.shape};
    }
    for (const auto& r : fixedSlotRows()) {
        if (cls != r.shipClass) continue;
        if (r.bank == FixedSlotRow::Tubes)
            setRow(g.tubes, r.launcher, r.tube, r.row, d.tubeSlots);
        else
            setRow(g.guns, r.launcher, r.tube, r.row, d.gunSlots);
    }
    // Rows reshaped rather than fixed.
    if (cls == "Leviathan class BC-WS") {
        auto& t = g.tubes.at(0);
        t.row.w = 7, t.row.h = 4, t.row.x0 -= 3, t.row.y0 -= 1;
    } else if (d.type == 48) {
        for (auto& t : g.tubes)
            if (t.launcher == 3 && t.tube == 1) t.row.h = 1;
    } else if (cls == "Lyrix class CA-FS") {
        // Eleven fore tubes in two staggered rows; every tube, fore and aft, is
        // one marker for all its rounds.
        int i = 0;
        for (auto& t : g.tubes) {
            if (t.launcher != 1) {
                const int x = static_cast<int>(std::lround(t.p.x)), y = static_cast<int>(std::lround(t.p.y));
                t.row = {x - 1, y - 1, 2, 2, 0, 0};
                continue;
            }
            int col = i / 2, row = i % 2;
            int x = 392 - col * 7 - row * 3, y = row ? 94 : 83;
            t.row = {x - 1, y - 1, 2, 2, 0, 0};
            t.p = {static_cast<double>(x), static_cast<double>(y)};
            ++i;
        }
    }
}

// Row shapes of the forms the game keeps for particular classes.
void applyRowForms(ShipGeometry& g, const ShipDesign& d) {
    const std::string& cls = d.shipClass;
    for (const auto& r : polylineBeamRows()) {
        if (cls != r.shipClass || r.emitter > static_cast<int>(g.beams.size())) continue;
        auto& b = g.beams[static_cast<size_t>(r.emitter - 1)];
        Vec2 c = g.centre();
        double ang = std::atan2(b.p.y - c.y, b.p.x - c.x) * 180 / kPi;
        b.shapes = {polylineAcross(b.p, ang, 5, r.segments)};
    }
    if (cls == "Tundra class DD-EX") {
        auto& b = g.beams[0];
        b.shapes = {lineAcross(b.p, 0, 4)};
    }
    for (const auto& r : doubleArcBeamRows()) {
        if (cls != r.shipClass || r.emitter > static_cast<int>(g.beams.size())) continue;
        auto& b = g.beams[static_cast<size_t>(r.emitter - 1)];
        const HullEllipse e = hullEllipseThrough(g, b.p);
        BeamShape a1 = arcOn(e.c.x, e.c.y, e.rx, e.ry, e.phi + 7, 10);
        BeamShape a2 = arcOn(e.c.x, e.c.y, e.rx, e.ry, e.phi - 7, 10);
        a1.kind = BeamShape::DoubleArc;
        a1.start2 = a2.start, a1.end2 = a2.end;
        b.shapes = {a1};
    }
    // Emitters on the saucer rims of the ostari hulls follow the rim as arcs.
    if (d.style == HullStyle::Ostari && d.size >= HullSize::CA && cls != "Templar class BC-WS") {
        for (size_t i = 0; i < g.beams.size(); ++i) {
            auto& b = g.beams[i];
            if (b.shapes.size() != 1 || b.shapes[0].kind != BeamShape::Line || i % 3 != 2) continue;
            Vec2 c = g.centre();
            double dx = b.p.x - c.x, dy = b.p.y - c.y;
            double r = std::sqrt(dx * dx + dy * dy);
            if (r < 12) continue;
            double phi = -std::atan2(dy, dx) * 180 / kPi;
            b.shapes = {arcOn(c.x, c.y, r, r, phi, 16)};
        }
    }
}

// Diagonal steps for the Warship Wanderer's broadside launchers: launcher 2
// steps (8, -4) and launcher 4 (8, +4), as the bridge keeps them.
void applyDiagonalRows(ShipGeometry& g, const Mask& m, const ShipDesign& d) {
    if (d.shipClass != "Warship Wanderer BB-WS") return;
    const int n = std::max(1, d.tubeSlots);
    for (auto& t : g.tubes) {
        if (t.tube != 1 || (t.launcher != 2 && t.launcher != 4)) continue;
        int dy = t.launcher == 2 ? -4 : 4;
        std::vector<Vec2> rel;
        for (int s = 1; s <= n; ++s) rel.push_back({8.0 * (s - (n + 1) / 2.0), dy * (s - (n + 1) / 2.0)});
        t.p = pullInside(m, g.centre(), t.p, rel);
        t.row = {static_cast<int>(std::lround(t.p.x - 8.0 * (n + 1) / 2)) - 1,
                 static_cast<int>(std::lround(t.p.y - dy * (n + 1) / 2.0)) - 1,
                 2,
                 2,
                 8,
                 dy};
    }
}

// An arc through an emitter on the hull's ellipse: it follows a round hull's
// rim (a ring, a crescent).
BeamShape arcAlongHull(const ShipGeometry& g, Vec2 p, double span) {
    const HullEllipse e = hullEllipseThrough(g, p);
    return arcOn(e.c.x, e.c.y, e.rx, e.ry, e.phi, span);
}

// Slot rows respaced to `step` pixels a slot, still centred on the mount:
// the wider spacing of some classes' rows.
void respace(TubeMount& t, int step, int slots) {
    const bool alongX = t.row.dx != 0;
    const int n = std::max(1, slots);
    const double firstX = t.p.x - (alongX ? step * (n + 1) / 2.0 : 0.0);
    const double firstY = t.p.y - (alongX ? 0.0 : step * (n + 1) / 2.0);
    t.row.x0 = static_cast<int>(std::lround(firstX)) - 1;
    t.row.y0 = static_cast<int>(std::lround(firstY)) - 1;
    t.row.dx = alongX ? step : 0;
    t.row.dy = alongX ? 0 : step;
}

// Rows fitted to particular hulls, so that classes on like hulls keep rows of
// their own.
void applyOwnRows(ShipGeometry& g, const ShipDesign& d) {
    const std::string& cls = d.shipClass;
    // The ring stations and the crescent carry their emitters on a curved rim.
    const bool ring = d.style == HullStyle::Station && (d.race == 1 || d.race == 4);
    if (ring || cls == "Ve´ruun DD")
        for (auto& b : g.beams) b.shapes = {arcAlongHull(g, b.p, ring ? 16 : 12)};
    for (const auto& r : unmarkedEmitters())
        if (cls == r.shipClass) g.beams.at(static_cast<size_t>(r.emitter - 1)).shapes.clear();
    for (const auto& r : wideSlotRows())
        if (cls == r.shipClass)
            for (auto& t : g.tubes)
                if (r.launcher == 0 || t.launcher == r.launcher) respace(t, 9, d.tubeSlots);
}

// Spare rows beside single tubes: a ship with one fore and one aft tube (not
// the Pravex, whose two rows the bridge keeps as they are) and the Ke´Shet
// keep a row for a second tube at each; the Kestrel one for a third gun.
void placeSpareRows(ShipGeometry& g, const Mask& tubes, const Mask& guns, const ShipDesign& d) {
    const auto& t = d.tubes;
    const bool foreAft =
        t[0] == 1 && t[1] == 0 && t[2] == 1 && t[3] == 0 && d.shipClass != "Pravex class BC-WS";
    const bool keshet = d.shipClass == "Ke´Shet class DD-ES";
    for (int k = 1; k <= 4; ++k)
        if ((foreAft && (k == 1 || k == 3)) || (keshet && k == 1))
            placeRows(g, tubes, g.spareTubes, k, 1, d.tubeSlots, false, 1, 2);
    if (d.shipClass == "Kestrel class FF-ES") placeRows(g, guns, g.spareGuns, 1, 2, d.gunSlots, true, 2, 3);
}

std::unique_ptr<ShipGeometry> buildGeometry(int type);

// Built on first use; once every type is built (the ship step does so before
// drawing in parallel), lookups only read the cache.
const ShipGeometry& cached(int type) {
    static std::map<int, std::unique_ptr<ShipGeometry>> cache;
    if (auto it = cache.find(type); it != cache.end()) return *it->second;
    auto built = buildGeometry(type); // may build the types it shares rows with
    auto& slot = cache[type];
    if (!slot) slot = std::move(built);
    return *slot;
}

// The hull mask that a kind of weapon is placed on: where other types share
// this type's rows of that kind, only where every one of their hulls is.
Mask placementMask(int type, const Mask& own, int (*leader)(int)) {
    Mask m = own;
    for (int t = 0; t < static_cast<int>(shipDesigns().size()); ++t) {
        if (t == type || leader(t) != type || wireframeOwner(t) == wireframeOwner(type)) continue;
        ShipGeometry other;
        buildHull(other, shipDesign(wireframeOwner(t)));
        m.intersect(rasterHull(other));
    }
    return m;
}

std::unique_ptr<ShipGeometry> buildGeometry(int type) {
    const ShipDesign& d = shipDesign(type);
    const ShipDesign& hullDesign = shipDesign(wireframeOwner(type));
    auto g = std::make_unique<ShipGeometry>();
    // The special Bulwark keeps the line's hull.
    buildHull(*g, hullDesign);
    const Mask& m = hullMaskOf(*g);
    computeBounds(*g, m);
    placeBeams(*g, placementMask(type, m, beamLeader), d);
    Mask tubeMask = placementMask(type, m, tubeLeader);
    for (int k = 1; k <= 4; ++k)
        placeRows(*g, tubeMask, g->tubes, k, d.tubes[static_cast<size_t>(k - 1)], d.tubeSlots, false);
    Mask gunMask = placementMask(type, m, gunLeader);
    for (int k = 1; k <= 4; ++k)
        placeRows(*g, gunMask, g->guns, k, d.guns[static_cast<size_t>(k - 1)], d.gunSlots, true);
    applyFixedRows(*g, d);
    applyRowForms(*g, d);
    applyDiagonalRows(*g, tubeMask, d);
    applyOwnRows(*g, d);
    placeSpareRows(*g, tubeMask, gunMask, d);
    placeSmoke(*g, m);

    // Shared rows: take the leader's mounts of that kind.
    auto share = [&](int leader, auto member) {
        if (leader == type) return;
        const ShipGeometry& lg = cached(leader);
        (*g).*member = lg.*member;
    };
    share(beamLeader(type), &ShipGeometry::beams);
    share(tubeLeader(type), &ShipGeometry::tubes);
    share(tubeLeader(type), &ShipGeometry::spareTubes);
    share(gunLeader(type), &ShipGeometry::guns);
    share(gunLeader(type), &ShipGeometry::spareGuns);

    const ShipDesign& pic = shipDesign(pictureOwner(type));
    g->battleScale = pic.length / (g->maxX - g->minX);
    return g;
}

} // namespace

const ShipGeometry& shipGeometry(int type) {
    return cached(type);
}

float hullCoverage(const ShipGeometry& g, Vec2 p) {
    return coverageIn(hullMaskOf(g), p);
}

void mountPolar(const ShipGeometry& g, Vec2 p, int& angle, int& distance) {
    Vec2 c = g.centre();
    double dx = (p.x - c.x) * g.battleScale, dy = (p.y - c.y) * g.battleScale;
    double a = std::atan2(dy, dx) * 128.0 / kPi;
    angle = static_cast<int>(std::lround(a)) & 255;
    distance = static_cast<int>(std::lround(std::sqrt(dx * dx + dy * dy)));
}

} // namespace datagen
