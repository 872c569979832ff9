#include "ship_geometry.h"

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

// Maps hull-normalised coordinates (u along the hull, +1 the nose; v across,
// +1 the starboard edge) into wireframe space.
struct Frame {
    double cx = 310, cy = 89, hl = 100, hw = 50;
    Vec2 at(double u, double v) const { return {cx + u * hl, cy + v * hw}; }
};

class Builder {
public:
    Builder(ShipGeometry& g, Frame f) : g_(g), f_(f) {}
    const Frame& frame() const { return f_; }

    void ell(double u, double v, double ru, double rv, PartRole role = PartRole::Hull) {
        HullPart p;
        p.role = role;
        p.isEllipse = true;
        Vec2 c = f_.at(u, v);
        p.cx = c.x, p.cy = c.y, p.rx = ru * f_.hl, p.ry = rv * f_.hw;
        g_.parts.push_back(p);
    }
    void symEll(double u, double v, double ru, double rv, PartRole role = PartRole::Hull) {
        ell(u, v, ru, rv, role);
        ell(u, -v, ru, rv, role);
    }
    // Absolute wireframe-space ellipse.
    void ellAbs(double cx, double cy, double rx, double ry, PartRole role = PartRole::Hull) {
        HullPart p;
        p.role = role;
        p.isEllipse = true;
        p.cx = cx, p.cy = cy, p.rx = rx, p.ry = ry;
        g_.parts.push_back(p);
    }
    void poly(std::vector<std::pair<double, double>> uv, PartRole role = PartRole::Hull) {
        HullPart p;
        p.role = role;
        Polygon pts;
        for (auto& [u, v] : uv) pts.push_back(f_.at(u, v));
        p.polys.push_back(pts);
        g_.parts.push_back(p);
    }
    // A shape symmetric about the hull axis, given by its starboard half from
    // the nose backwards (v >= 0).
    void sym(std::vector<std::pair<double, double>> half, PartRole role = PartRole::Hull) {
        std::vector<std::pair<double, double>> all = half;
        for (auto it = half.rbegin(); it != half.rend(); ++it) all.push_back({it->first, -it->second});
        poly(all, role);
    }
    // A pair of mirrored shapes (one each side), given by the starboard one.
    void pair(std::vector<std::pair<double, double>> side, PartRole role = PartRole::Hull) {
        poly(side, role);
        for (auto& p : side) p.second = -p.second;
        poly(side, role);
    }
    void ring(double u, double v, double r0, double r1, PartRole role = PartRole::Hull) {
        HullPart p;
        p.role = role;
        Vec2 c = f_.at(u, v);
        Polygon outer, inner;
        for (int i = 0; i < 96; ++i) {
            double t = 2 * kPi * i / 96;
            outer.push_back({c.x + std::cos(t) * r1 * f_.hl, c.y + std::sin(t) * r1 * f_.hw});
            inner.push_back({c.x + std::cos(-t) * r0 * f_.hl, c.y + std::sin(-t) * r0 * f_.hw});
        }
        p.polys = {outer, inner};
        g_.parts.push_back(p);
    }
    void line(double u0, double v0, double u1, double v1) {
        g_.panelLines.push_back({f_.at(u0, v0), f_.at(u1, v1)});
    }
    void symLine(double u0, double v0, double u1, double v1) {
        line(u0, v0, u1, v1);
        if (v0 != 0 || v1 != 0) line(u0, -v0, u1, -v1);
    }
    void glowLine(double u0, double v0, double u1, double v1) {
        g_.glowLines.push_back({f_.at(u0, v0), f_.at(u1, v1)});
    }
    void symGlowLine(double u0, double v0, double u1, double v1) {
        glowLine(u0, v0, u1, v1);
        glowLine(u0, -v0, u1, -v1);
    }
    void engine(double u, double v, double r) { g_.engines.push_back({f_.at(u, v), r * f_.hw}); }
    void symEngine(double u, double v, double r) {
        engine(u, v, r);
        if (v != 0) engine(u, -v, r);
    }
    void light(double u, double v) { g_.lights.push_back(f_.at(u, v)); }
    void symLights(double u0, double v0, double u1, double v1, int n) {
        for (int i = 0; i < n; ++i) {
            double t = n == 1 ? 0.5 : static_cast<double>(i) / (n - 1);
            light(u0 + (u1 - u0) * t, v0 + (v1 - v0) * t);
            light(u0 + (u1 - u0) * t, -(v0 + (v1 - v0) * t));
        }
    }

private:
    ShipGeometry& g_;
    Frame f_;
};

// Half-length of the hull in the wireframe by size class.
double wireHalfLength(HullSize s) {
    switch (s) {
    case HullSize::FF:
        return 72;
    case HullSize::DD:
        return 86;
    case HullSize::WD:
        return 78;
    case HullSize::CL:
        return 100;
    case HullSize::CA:
        return 110;
    case HullSize::BC:
        return 120;
    case HullSize::BB:
        return 132;
    case HullSize::DN:
        return 138;
    case HullSize::SB:
        return 56;
    case HullSize::TR:
        return 95;
    case HullSize::TU:
        return 50;
    }
    return 100;
}

// ---- Silhouette families ---------------------------------------------------

// Saucer, engineering hull and warp nacelles on pylons. The variant picks the
// saucer's shape and size, where the nacelles ride and how long they are, and
// whether a second pair or a dorsal spine is fitted.
void buildOstari(Builder& b, const ShipDesign& d) {
    const int v = d.variant;
    const bool big = d.size == HullSize::BB || d.size == HullSize::BC || d.size == HullSize::DN;
    const bool small = d.size == HullSize::FF || d.size == HullSize::DD;
    static const double saucerSizes[4] = {0.5, 0.46, 0.42, 0.54};
    static const double nacelleSpans[4] = {0.72, 0.6, 0.82, 0.66};
    static const double nacelleLengths[3] = {0.52, 0.44, 0.6};
    const double ru = saucerSizes[v % 4];
    const double su = 1.0 - ru; // saucer centre, its rim touching the nose
    if (v % 3 == 1) {
        b.sym({{1.0, 0.0}, {0.75, 0.5}, {0.3, 0.95}, {0.05, 0.85}, {0.0, 0.3}});
        b.ell(0.42, 0, 0.22, 0.32, PartRole::Plate);
    } else {
        // Saucers stay near round whatever the hull's proportions.
        const double rv = std::min(0.95, ru * b.frame().hl * 1.08 / b.frame().hw);
        b.ell(su, 0, ru, rv);
        b.ell(su, 0, ru * 0.55, rv * 0.53, PartRole::Plate);
    }
    b.ell(su + 0.02, 0, 0.09, 0.17, PartRole::Dome);
    const bool engineering = !small || v % 2 == 0;
    if (engineering) {
        // The neck reaches well into the saucer, whatever its size.
        b.sym({{std::max(0.12, su - ru * 0.6), 0.14}, {-0.25, 0.14}});
        b.ell(-0.35, 0, 0.45, 0.26, PartRole::Plate);
        b.ell(-0.08, 0, 0.1, 0.2, PartRole::Dark);
        b.symLine(-0.7, 0.1, 0.0, 0.1);
        b.symLights(-0.6, 0.18, -0.1, 0.18, 4);
        b.ell(0.04, 0, 0.05, 0.1, PartRole::Bussard);
    } else {
        // Escorts carry their nacelles straight off the saucer's trailing edge.
        b.sym({{0.2, 0.3}, {-0.2, 0.22}, {-0.3, 0.0}}, PartRole::Plate);
    }
    const double nv = std::min(0.84, nacelleSpans[(v / 2) % 4] + (big ? 0.06 : 0.0));
    const double nl = nacelleLengths[(v / 3) % 3];
    const double nu = (small ? -0.3 : -0.45) + (nl - 0.52) * 0.5;
    b.pair({{nu + 0.2, 0.16}, {nu - 0.05, nv - 0.05}, {nu - 0.2, nv - 0.05}, {nu - 0.05, 0.16}},
           PartRole::Dark);
    b.symEll(nu, nv, nl, 0.14, PartRole::Plate);
    b.symEll(nu + nl - 0.07, nv, 0.07, 0.1, PartRole::Bussard);
    b.symEngine(nu - nl + 0.02, nv, 0.16);
    b.symGlowLine(nu - nl + 0.12, nv - 0.07, nu + nl - 0.2, nv - 0.07);
    if (big || v % 7 == 5) {
        // A second, inner pair of nacelles.
        b.symEll(nu - 0.1, 0.42, 0.4, 0.1, PartRole::Plate);
        b.symEngine(nu - 0.48, 0.42, 0.12);
        b.symGlowLine(nu - 0.4, 0.37, nu + 0.2, 0.37);
    } else if (v % 5 == 4) {
        // A dorsal spine with its own coil along the axis.
        b.sym({{0.1, 0.06}, {-0.95, 0.06}}, PartRole::Dark);
        b.glowLine(-0.9, 0, -0.1, 0);
    }
    // Saucer detail: ring lines and rim windows.
    for (int i = 0; i < 6; ++i) {
        double t = deg(30 + 60 * i);
        b.line(su + 0.16 * std::cos(t), 0.3 * std::sin(t), su + ru * 0.84 * std::cos(t), 0.8 * std::sin(t));
    }
    for (int i = 0; i < 10; ++i) {
        double t = deg(-150 + 30 * i);
        b.light(su + ru * 0.8 * std::cos(t), 0.82 * std::sin(t));
    }
}

// Birds of prey: a head on a neck ahead of broad wings. The variant sets the
// neck, the sweep of the wings and the extras (second wings, tail booms, claws).
void buildVashren(Builder& b, const ShipDesign& d) {
    const int v = d.variant;
    static const double sweeps[8] = {0.0, 0.0, -0.14, 0.1, 0.0, 0.16, -0.08, 0.22};
    static const double necks[8] = {0.2, 0.25, 0.12, 0.2, 0.22, 0.15, 0.05, 0.2};
    const double sweep = sweeps[v % 8], neck = necks[v % 8];
    if (v == 7) {
        // The stealth hull: an angular head.
        b.sym({{1.0, 0.0}, {0.82, 0.16}, {0.62, 0.1}});
    } else {
        b.ell(0.82, 0, 0.17, 0.16);
        b.ell(0.86, 0, 0.06, 0.07, PartRole::Dome);
    }
    b.sym({{0.7, 0.07}, {neck, 0.1}});
    b.ell(0.02, 0, 0.34, 0.26, PartRole::Plate);
    b.sym({{0.3, 0.12},
           {0.18 - sweep, 0.55},
           {0.05 - sweep, 1.0},
           {-0.18 - sweep, 0.97},
           {-0.3, 0.5},
           {-0.5, 0.18},
           {-0.95, 0.12},
           {-1.0, 0.0}});
    b.pair({{0.05 - sweep, 0.93}, {0.3 - sweep, 0.9}, {0.3 - sweep, 0.84}, {0.0 - sweep, 0.84}},
           PartRole::Dark);
    b.pair({{0.12, 0.2}, {0.02 - sweep, 0.7}, {-0.1 - sweep, 0.7}, {-0.2, 0.25}}, PartRole::Accent);
    if (v == 3 || v == 5) {
        // A second, smaller pair of wings aft.
        b.sym({{-0.35, 0.15}, {-0.55, 0.62}, {-0.72, 0.6}, {-0.7, 0.15}}, PartRole::Plate);
    }
    if (v == 5) {
        b.pair({{-0.2, 0.3}, {-1.0, 0.36}, {-1.0, 0.46}, {-0.25, 0.4}}, PartRole::Dark);
        b.symEngine(-0.98, 0.41, 0.1);
    }
    if (v == 6) {
        // Claws reaching forward from the wing tips.
        b.pair({{0.0 - sweep, 0.92}, {0.45, 0.8}, {0.4, 0.72}, {0.0 - sweep, 0.78}}, PartRole::Plate);
    }
    if (v == 2) b.symEll(0.4, 0.28, 0.12, 0.08, PartRole::Dark);
    for (int i = 0; i < 4; ++i) {
        double t = 0.25 + 0.18 * i;
        b.symLine(-0.05 - sweep * t, t, -0.35 - 0.1 * t, 0.2 + 0.3 * t);
    }
    b.symEngine(-0.55, 0.14, 0.12);
    b.symGlowLine(-0.45, 0.2, -0.1 - sweep, 0.8);
    b.symLights(-0.25, 0.3, 0.0, 0.75, 3);
}

// Long, narrow hulls with broad swept wings aft. The variant sets the wings'
// sweep and span, a forked prow, canards, a dorsal fin or side pods.
void buildTesseri(Builder& b, const ShipDesign& d) {
    const int v = d.variant;
    const bool forked = v % 2 == 1;
    static const double sweeps[8] = {0.0, 0.0, 0.12, -0.05, 0.06, 0.0, -0.1, 0.08};
    static const double spans[8] = {1.0, 1.0, 0.85, 1.0, 0.8, 0.95, 1.0, 0.9};
    const double sw = sweeps[v % 8], sp = spans[v % 8];
    b.sym({{1.0, 0.0}, {0.78, 0.16}, {0.3, 0.22}, {-0.15, 0.32}, {-0.6, 0.32}, {-1.0, 0.22}});
    b.sym({{-0.05, 0.3}, {-0.42 - sw, sp}, {-0.82 - sw, sp - 0.04}, {-0.7, 0.34}}, PartRole::Hull);
    b.pair({{-0.25, 0.45}, {-0.45 - sw, sp - 0.1}, {-0.6 - sw, sp - 0.12}, {-0.48, 0.45}}, PartRole::Accent);
    if (forked) b.pair({{0.95, 0.42}, {0.35, 0.5}, {0.2, 0.28}, {0.5, 0.26}}, PartRole::Plate);
    if (v == 5) b.pair({{0.5, 0.2}, {0.3, 0.55}, {0.15, 0.52}, {0.2, 0.2}}, PartRole::Plate);  // canards
    if (v == 6) b.pair({{0.1, 0.3}, {0.0, 0.62}, {-0.5, 0.62}, {-0.45, 0.3}}, PartRole::Dark); // side pods
    if (v == 2 || v == 7) b.sym({{0.2, 0.04}, {-0.85, 0.05}}, PartRole::Dark);                 // dorsal fin
    b.sym({{0.7, 0.08}, {0.2, 0.12}, {-0.55, 0.14}}, PartRole::Plate);
    b.ell(0.45, 0, 0.1, 0.09, PartRole::Dome);
    b.symEngine(-0.98, 0.14, 0.13);
    b.symEngine(-0.82 - sw, (sp - 0.04) * 0.8, 0.1);
    b.symLine(0.7, 0.1, -0.9, 0.18);
    b.symLine(-0.2, 0.4, -0.7 - sw, sp * 0.9);
    b.symGlowLine(-0.3, 0.28, -0.85, 0.25);
    b.symLights(0.1, 0.2, -0.5, 0.25, 4);
}

void buildQadari(Builder& b, const ShipDesign& d) {
    int v = d.variant;
    b.sym({{0.7, 0.18}, {0.35, 0.42}, {-0.45, 0.48}, {-0.8, 0.34}, {-1.0, 0.12}});
    b.sym({{1.0, 0.05}, {0.75, 0.2}, {0.3, 0.2}});
    b.pair({{0.98, 0.5}, {0.5, 0.72}, {0.15, 0.55}, {0.15, 0.3}, {0.5, 0.28}, {0.62, 0.38}}, PartRole::Plate);
    if (v % 2 == 0) b.pair({{-0.2, 0.45}, {-0.55, 1.0}, {-0.75, 0.95}, {-0.65, 0.45}}, PartRole::Dark);
    b.sym({{0.2, 0.3}, {-0.4, 0.32}, {-0.7, 0.2}}, PartRole::Plate);
    b.ell(0.3, 0, 0.12, 0.12, PartRole::Dome);
    b.symEngine(-1.0, 0.22, 0.14);
    for (int i = 0; i < 5; ++i) {
        double u = 0.4 - 0.25 * i;
        b.symLine(u, 0.05, u - 0.05, 0.42);
    }
    b.symLights(0.6, 0.15, -0.5, 0.4, 4);
}

// Machinery blocks scattered over a geometric hull: small plates and recesses
// wherever `inside` holds, placed by a seeded generator so every build agrees.
template <class Inside> void greebles(Builder& b, uint32_t seed, int count, Inside inside) {
    Lcg rng(seed);
    for (int placed = 0, tries = 0; placed < count && tries < count * 20; ++tries) {
        double u = rng.range(-0.9, 0.9), v = rng.range(-0.9, 0.9);
        double du = rng.range(0.05, 0.16), dv = rng.range(0.04, 0.14);
        if (!inside(u, v) || !inside(u + du, v + dv) || !inside(u, v + dv) || !inside(u + du, v)) continue;
        PartRole role = placed % 3 == 0 ? PartRole::Dark : PartRole::Plate;
        b.poly({{u, v}, {u + du, v}, {u + du, v + dv}, {u, v + dv}}, role);
        if (placed % 4 == 1) b.glowLine(u + 0.01, v + dv / 2, u + du - 0.01, v + dv / 2);
        ++placed;
    }
}

void buildNullix(Builder& b, const ShipDesign& d) {
    const uint32_t seed = 5000U + static_cast<uint32_t>(d.type) * 31U;
    switch (d.style) {
    case HullStyle::NullixCube:
        b.poly({{1, -1}, {1, 1}, {-1, 1}, {-1, -1}});
        b.poly({{0.6, -0.6}, {0.6, 0.6}, {-0.6, 0.6}, {-0.6, -0.6}}, PartRole::Plate);
        for (int i = -3; i <= 3; ++i) {
            b.line(i * 0.28, -0.97, i * 0.28, 0.97);
            b.line(-0.97, i * 0.28, 0.97, i * 0.28);
        }
        b.poly({{0.3, -0.9}, {0.5, -0.9}, {0.5, -0.5}, {0.3, -0.5}}, PartRole::Dark);
        b.poly({{-0.7, 0.2}, {-0.2, 0.2}, {-0.2, 0.45}, {-0.7, 0.45}}, PartRole::Dark);
        b.poly({{-0.1, -0.3}, {0.25, -0.3}, {0.25, 0.1}, {-0.1, 0.1}}, PartRole::Accent);
        b.glowLine(-0.84, -0.84, 0.84, -0.84);
        b.glowLine(-0.84, 0.84, 0.84, 0.84);
        b.glowLine(0.84, -0.84, 0.84, 0.84);
        b.glowLine(-0.84, -0.84, -0.84, 0.84);
        b.glowLine(-0.28, -0.6, -0.28, 0.6);
        b.glowLine(-0.6, 0.56, 0.6, 0.56);
        greebles(b, seed, 16, [](double u, double v) { return std::fabs(u) < 0.92 && std::fabs(v) < 0.92; });
        for (int i = 0; i < 12; ++i) b.light(-0.9 + 0.16 * i, (i % 3 - 1) * 0.55);
        break;
    case HullStyle::NullixSphere:
        b.ell(0, 0, 0.98, 0.98);
        b.ell(-0.1, -0.1, 0.5, 0.5, PartRole::Plate);
        for (int i = 1; i < 5; ++i) {
            double y = -0.98 + 0.392 * i;
            double hx = std::sqrt(std::max(0.0, 0.96 - y * y));
            b.line(-hx, y, hx, y);
        }
        b.line(0, -0.96, 0, 0.96);
        b.poly({{0.3, 0.3}, {0.6, 0.3}, {0.6, 0.5}, {0.3, 0.5}}, PartRole::Dark);
        b.poly({{-0.6, -0.2}, {-0.35, -0.2}, {-0.35, 0.15}, {-0.6, 0.15}}, PartRole::Accent);
        b.glowLine(-0.7, -0.59, 0.7, -0.59);
        b.glowLine(-0.7, 0.59, 0.7, 0.59);
        greebles(b, seed, 14, [](double u, double v) { return u * u + v * v < 0.8; });
        for (int i = 0; i < 10; ++i) b.light(0.75 * std::cos(deg(36 * i)), 0.75 * std::sin(deg(36 * i)));
        break;
    case HullStyle::NullixPrism:
        b.poly({{1.0, 0}, {-0.9, 0.98}, {-0.9, -0.98}});
        b.poly({{0.45, 0}, {-0.6, 0.55}, {-0.6, -0.55}}, PartRole::Plate);
        b.line(1.0, 0, -0.9, 0);
        b.symLine(0.45, 0, -0.9, 0.98);
        b.symLine(-0.3, 0.6, -0.3, -0.6);
        b.poly({{-0.85, -0.3}, {-0.7, -0.3}, {-0.7, 0.3}, {-0.85, 0.3}}, PartRole::Accent);
        // Inside the triangle (1, 0), (-0.9, +-0.98), with a margin.
        greebles(b, seed, 12,
                 [](double u, double v) { return u > -0.85 && std::fabs(v) < (0.95 - u) / 1.9 * 0.9; });
        b.symGlowLine(0.8, 0.08, -0.75, 0.84);
        b.symLights(0.6, 0.1, -0.8, 0.85, 5);
        break;
    default: // dart
        b.sym({{1.0, 0}, {0.2, 0.35}, {-0.6, 1.0}, {-1.0, 0.9}, {-0.8, 0.3}, {-1.0, 0.15}});
        b.sym({{0.6, 0}, {-0.1, 0.2}, {-0.8, 0.2}}, PartRole::Plate);
        b.symLine(0.6, 0.05, -0.85, 0.7);
        b.symEngine(-0.95, 0.1, 0.12);
        b.symLights(0.2, 0.3, -0.6, 0.8, 3);
        break;
    }
}

// Flat wedges with swept blade wings. The attack ship carries a ram spike,
// the battleship a second pair of blades, the siege ship heavy side sponsons.
void buildHegemar(Builder& b, const ShipDesign& d) {
    const int v = d.variant;
    b.sym({{1.0, 0.03},
           {0.6, 0.18},
           {0.15, 0.42},
           {-0.3 - 0.05 * v, 1.0},
           {-0.55, 0.95},
           {-0.5, 0.42},
           {-0.85, 0.36},
           {-1.0, 0.16}});
    b.sym({{0.85, 0.02}, {0.45, 0.1}, {-0.8, 0.16}}, PartRole::Plate);
    b.pair({{0.05, 0.45}, {-0.3, 0.9}, {-0.4, 0.86}, {-0.2, 0.45}}, PartRole::Accent);
    if (v == 1) b.sym({{1.0, 0.0}, {0.7, 0.07}, {0.55, 0.06}}, PartRole::Dark); // the ram
    if (v == 3) b.pair({{-0.1, 0.3}, {-0.2, 0.72}, {-0.32, 0.7}, {-0.3, 0.3}}, PartRole::Dark);
    if (v == 4) {
        b.pair({{0.4, 0.25}, {0.3, 0.62}, {-0.35, 0.66}, {-0.4, 0.3}}, PartRole::Plate);
        b.symGlowLine(0.25, 0.5, -0.3, 0.52);
    }
    b.ell(0.2, 0, 0.12, 0.1, PartRole::Dome);
    b.symEngine(-1.0, 0.14, 0.14);
    b.symEngine(-0.55, 0.9, 0.1);
    b.symLine(0.5, 0.12, -0.4, 0.7);
    b.symLine(0.1, 0.3, -0.7, 0.3);
    b.symGlowLine(-0.45, 0.4, -0.8, 0.3);
    b.symLights(0.5, 0.1, -0.6, 0.3, 4);
}

void buildThessk(Builder& b, const ShipDesign&) {
    b.ell(0.7, 0, 0.26, 0.42);
    b.ell(0.12, 0, 0.34, 0.62, PartRole::Plate);
    b.ell(-0.52, 0, 0.46, 0.5);
    b.pair({{1.0, 0.3}, {0.85, 0.62}, {0.6, 0.42}, {0.78, 0.3}}, PartRole::Dark);
    b.pair({{0.2, 0.5}, {-0.1, 1.0}, {-0.25, 0.95}, {-0.05, 0.5}}, PartRole::Accent);
    b.symLine(-0.2, 0.2, -0.9, 0.2);
    b.line(0.0, 0, -0.95, 0);
    b.symEngine(-0.98, 0.18, 0.14);
    b.symLights(0.75, 0.2, 0.6, 0.28, 2);
}

void buildUnknown(Builder& b, const ShipDesign&) {
    b.ell(0, 0, 0.6, 0.55);
    b.ell(0.1, 0, 0.3, 0.28, PartRole::Plate);
    b.pair({{0.4, 0.3}, {1.0, 0.6}, {0.95, 0.75}, {0.2, 0.5}}, PartRole::Hull);
    b.pair({{-0.3, 0.4}, {-0.6, 1.0}, {-0.75, 0.95}, {-0.5, 0.35}}, PartRole::Hull);
    b.poly({{-0.5, -0.12}, {-1.0, -0.05}, {-1.0, 0.05}, {-0.5, 0.12}}, PartRole::Dark);
    b.symEll(0.3, 0.3, 0.08, 0.1, PartRole::Accent);
    b.ell(0.1, 0, 0.08, 0.1, PartRole::Dome);
    b.symEngine(-0.98, 0.0, 0.12);
    b.symLights(-0.2, 0.35, 0.3, 0.4, 3);
}

void buildVeruun(Builder& b, const ShipDesign&) {
    std::vector<std::pair<double, double>> uv;
    for (int i = 0; i <= 24; ++i) {
        double t = deg(-120 + 240.0 * i / 24);
        uv.push_back({0.1 + 0.9 * std::cos(t), std::sin(t)});
    }
    for (int i = 24; i >= 0; --i) {
        double t = deg(-110 + 220.0 * i / 24);
        uv.push_back({-0.2 + 0.85 * std::cos(t), 0.72 * std::sin(t)});
    }
    b.poly(uv);
    // The pod hangs on a spine and two struts between the horns.
    b.sym({{0.9, 0.08}, {-0.3, 0.1}}, PartRole::Dark);
    b.pair({{-0.1, 0.1}, {-0.2, 0.7}, {-0.32, 0.7}, {-0.25, 0.1}}, PartRole::Dark);
    b.ell(-0.3, 0, 0.35, 0.2, PartRole::Plate);
    b.sym({{0.05, 0.06}, {-0.3, 0.1}}, PartRole::Dark);
    b.ell(-0.25, 0, 0.08, 0.09, PartRole::Dome);
    b.symEngine(-0.62, 0.08, 0.1);
    b.symEngine(-0.35, 0.9, 0.08);
    for (int i = 1; i < 6; ++i) {
        double t = deg(-100 + 200.0 * i / 6);
        b.line(0.1 + 0.9 * std::cos(t), std::sin(t), -0.2 + 0.85 * std::cos(t), 0.72 * std::sin(t));
    }
}

void buildBioship(Builder& b, const ShipDesign&) {
    b.ell(-0.1, 0, 0.55, 0.6);
    b.sym({{1.0, 0.0}, {0.7, 0.14}, {0.3, 0.25}});
    b.pair({{0.2, 0.35}, {0.85, 0.75}, {0.75, 0.9}, {0.0, 0.55}}, PartRole::Hull);
    b.pair({{-0.5, 0.4}, {-1.0, 0.8}, {-0.95, 0.95}, {-0.3, 0.55}}, PartRole::Plate);
    b.ell(-0.15, 0, 0.28, 0.3, PartRole::Accent);
    b.ell(0.85, 0, 0.08, 0.07, PartRole::Dome);
    for (int i = 0; i < 8; ++i) b.light(-0.1 + 0.4 * std::cos(deg(45 * i)), 0.45 * std::sin(deg(45 * i)));
    b.symLine(0.3, 0.2, -0.6, 0.45);
    b.engine(-0.68, 0, 0.14);
}

void buildAethyr(Builder& b, const ShipDesign&) {
    b.sym({{1.0, 0}, {0.25, 0.45}, {-0.6, 0.32}, {-1.0, 0.1}});
    b.pair({{0.4, 0.35}, {-0.1, 1.0}, {-0.35, 0.85}, {-0.15, 0.35}}, PartRole::Plate);
    b.sym({{0.7, 0}, {0.1, 0.2}, {-0.6, 0.12}}, PartRole::Accent);
    b.symLine(1.0, 0, -0.6, 0.32);
    b.symLine(0.25, 0.45, -0.6, 0.0);
    b.symEngine(-0.98, 0.06, 0.12);
    b.symLights(0.5, 0.12, -0.3, 0.2, 3);
}

// Stations: a hub inside a ring by race. Ostari stations wear a docking ring
// with spokes (the starbase a heavier one with pods), Vashren ones spread
// four swept wings, Tesseri ones hang the hub in a triangular frame.
void buildStation(Builder& b, const ShipDesign& d) {
    const int race = d.race;
    auto spoke = [&](double t, double r0, double r1, double w, PartRole role) {
        double c = std::cos(t), s = std::sin(t);
        b.poly({{r0 * c - w * s, r0 * s + w * c},
                {r1 * c - w * s, r1 * s + w * c},
                {r1 * c + w * s, r1 * s - w * c},
                {r0 * c + w * s, r0 * s - w * c}},
               role);
    };
    if (race == 2) {
        for (int i = 0; i < 4; ++i) {
            double t = deg(45 + 90.0 * i), c = std::cos(t), s = std::sin(t);
            double t2 = t + deg(32), c2 = std::cos(t2), s2 = std::sin(t2);
            b.poly({{0.3 * c, 0.3 * s}, {0.98 * c, 0.98 * s}, {0.8 * c2, 0.8 * s2}, {0.35 * c2, 0.35 * s2}});
            b.poly({{0.45 * c, 0.45 * s}, {0.85 * c, 0.85 * s}, {0.7 * c2, 0.7 * s2}, {0.45 * c2, 0.45 * s2}},
                   PartRole::Accent);
            b.glowLine(0.4 * c, 0.4 * s, 0.9 * c, 0.9 * s);
        }
        b.ell(0, 0, 0.45, 0.45);
        b.ell(0, 0, 0.3, 0.3, PartRole::Plate);
        b.ell(0, 0, 0.12, 0.12, PartRole::Dome);
        for (int i = 0; i < 8; ++i) b.light(0.38 * std::cos(deg(45.0 * i)), 0.38 * std::sin(deg(45.0 * i)));
        return;
    }
    if (race == 3) {
        std::vector<std::pair<double, double>> outer;
        for (int i = 0; i < 3; ++i) {
            double t = deg(120.0 * i);
            outer.push_back({0.98 * std::cos(t), 0.98 * std::sin(t)});
        }
        b.poly(outer);
        b.ell(0, 0, 0.42, 0.42, PartRole::Plate);
        for (int i = 0; i < 3; ++i) spoke(deg(120.0 * i + 60), 0.2, 0.5, 0.06, PartRole::Dark);
        b.ell(0, 0, 0.15, 0.15, PartRole::Dome);
        for (int i = 0; i < 3; ++i) {
            double t = deg(120.0 * i);
            b.ell(0.86 * std::cos(t), 0.86 * std::sin(t), 0.1, 0.1, PartRole::Accent);
            b.glowLine(0.5 * std::cos(t), 0.5 * std::sin(t), 0.8 * std::cos(t), 0.8 * std::sin(t));
        }
        for (int i = 0; i < 9; ++i) b.light(0.32 * std::cos(deg(40.0 * i)), 0.32 * std::sin(deg(40.0 * i)));
        return;
    }
    const bool starbase = d.variant == 2;
    b.ring(0, 0, starbase ? 0.66 : 0.72, 0.98);
    b.ell(0, 0, starbase ? 0.48 : 0.42, starbase ? 0.48 : 0.42, PartRole::Plate);
    b.ell(0, 0, 0.16, 0.16, PartRole::Dome);
    int spokes = race == 4 ? 6 : (starbase ? 8 : 4);
    for (int i = 0; i < spokes; ++i) spoke(deg(45 + 360.0 * i / spokes), 0.38, 0.8, 0.07, PartRole::Dark);
    // Docking arms pointing outwards on the main axes.
    for (int i = 0; i < 4; ++i) {
        double t = deg(90.0 * i);
        b.ell(0.9 * std::cos(t), 0.9 * std::sin(t), 0.09, 0.09, PartRole::Accent);
    }
    if (starbase) {
        for (int i = 0; i < 4; ++i) {
            double t = deg(90.0 * i + 45);
            b.ell(0.82 * std::cos(t), 0.82 * std::sin(t), 0.12, 0.12, PartRole::Plate);
        }
        b.ring(0, 0, 0.24, 0.3, PartRole::Dark);
    }
    b.glowLine(-0.3, 0, 0.3, 0);
    for (int i = 0; i < 16; ++i)
        b.light(0.85 * std::cos(deg(22.5 * i + 11)), 0.85 * std::sin(deg(22.5 * i + 11)));
    for (int i = 0; i < 8; ++i) {
        double t = deg(45.0 * i);
        b.line(0.72 * std::cos(t), 0.72 * std::sin(t), 0.98 * std::cos(t), 0.98 * std::sin(t));
    }
}

void buildTransport(Builder& b, const ShipDesign& d) {
    b.sym({{1.0, 0.1}, {0.85, 0.3}, {0.55, 0.3}, {0.55, 0.12}, {-0.7, 0.12}, {-0.75, 0.4}, {-1.0, 0.4}});
    int pods = 3 + d.variant % 2;
    for (int i = 0; i < pods; ++i) {
        double u0 = 0.45 - i * (1.1 / pods), u1 = u0 - 1.1 / pods + 0.06;
        b.pair({{u0, 0.14}, {u0, 0.9}, {u1, 0.9}, {u1, 0.14}}, PartRole::Plate);
        b.pair({{u0 - 0.04, 0.5}, {u0 - 0.04, 0.56}, {u1 + 0.04, 0.56}, {u1 + 0.04, 0.5}}, PartRole::Accent);
    }
    b.ell(0.82, 0, 0.1, 0.14, PartRole::Dome);
    b.symEngine(-1.0, 0.25, 0.14);
    b.line(0.55, 0, -0.7, 0);
}

void buildTurret(Builder& b, const ShipDesign&) {
    std::vector<std::pair<double, double>> hex;
    for (int i = 0; i < 6; ++i)
        hex.push_back({0.62 * std::cos(deg(60 * i + 30)), 0.62 * std::sin(deg(60 * i + 30))});
    b.poly(hex);
    b.ell(0, 0, 0.36, 0.36, PartRole::Plate);
    b.sym({{1.0, 0.1}, {0.3, 0.12}});
    b.sym({{0.9, 0.36}, {0.3, 0.38}, {0.3, 0.26}, {0.9, 0.26}}, PartRole::Dark);
    b.ell(0, 0, 0.14, 0.14, PartRole::Dome);
    for (int i = 0; i < 6; ++i) b.light(0.5 * std::cos(deg(60 * i)), 0.5 * std::sin(deg(60 * i)));
}

// ---- Hulls fitted to fixed marker rows ------------------------------------

// The forked warship light cruiser: a central disc with a deflector bar across
// the fork at the nose and a short engineering hull aft.
void buildBulwark(ShipGeometry& g) {
    Builder b(g, {306, 87, 70, 45});
    b.ellAbs(306, 86.5, 42, 40);
    b.ellAbs(306, 86.5, 24, 22, PartRole::Plate);
    b.ellAbs(306.5, 86, 8, 7, PartRole::Dome);
    b.poly({{0.2, -0.47}, {0.95, -0.44}, {0.98, -0.28}, {0.2, -0.2}});
    b.poly({{0.2, 0.47}, {0.95, 0.44}, {0.98, 0.28}, {0.2, 0.2}});
    b.poly({{0.86, -0.3}, {0.98, -0.3}, {0.98, 0.3}, {0.86, 0.3}}, PartRole::Accent);
    b.sym({{-0.4, 0.28}, {-1.0, 0.22}, {-1.0, 0.0}});
    b.pair({{-0.3, 0.75}, {-0.85, 0.65}, {-0.95, 0.45}, {-0.4, 0.5}}, PartRole::Plate);
    b.symEngine(-0.98, 0.12, 0.12);
    b.symEngine(-0.9, 0.55, 0.1);
    b.symLine(0.25, 0.33, 0.93, 0.36);
    b.symLine(-0.4, 0.15, -0.95, 0.12);
    for (int i = 0; i < 8; ++i) b.light(0.62 * std::cos(deg(45 * i + 22)), 0.88 * std::sin(deg(45 * i + 22)));
}

// The explorer family (also the far-future Wanderers): an elliptical saucer
// forward of a slim engineering hull with two long nacelles.
void buildWanderer(ShipGeometry& g, bool armed) {
    // The saucer is the ellipse the Warship Wanderer's fixed screen row arcs along.
    const double wy = 514 - kPanelY800;
    Builder b(g, {280, wy, 102, 32});
    b.ellAbs(328.5, wy, 53.5, 31);
    b.ellAbs(330, wy, 30, 17, PartRole::Plate);
    b.ellAbs(333, wy, 6, 6, PartRole::Dome);
    b.ellAbs(250, wy, 52, 13, PartRole::Plate);
    b.pair({{-0.2, 0.3}, {-0.45, 0.92}, {-0.62, 0.92}, {-0.45, 0.3}}, PartRole::Dark);
    b.symEll(-0.55, 0.95, 0.45, 0.12, PartRole::Plate);
    b.symEll(-0.14, 0.95, 0.05, 0.11, PartRole::Bussard);
    b.symGlowLine(-0.9, 0.88, -0.2, 0.88);
    b.symEngine(-1.0, 0.95, 0.2);
    b.engine(-0.8, 0, 0.25);
    if (armed) {
        b.pair({{0.1, 0.55}, {-0.25, 0.75}, {-0.3, 0.6}, {0.0, 0.45}}, PartRole::Accent);
        b.symLine(-0.2, 0.4, -0.9, 0.4);
    }
    for (int i = 0; i < 12; ++i) {
        double t = deg(30.0 * i);
        g.lights.push_back({328.5 + 46 * std::cos(t), wy + 26 * std::sin(t)});
    }
    for (int i = 0; i < 6; ++i) {
        double t = deg(60.0 * i + 30);
        g.panelLines.push_back({{330 + 30 * std::cos(t), wy + 17 * std::sin(t)},
                                {328.5 + 50 * std::cos(t), wy + 29 * std::sin(t)}});
    }
    b.symLine(-0.95, 0.95, -0.15, 0.95);
}

// Explorer destroyer: a broad saucer, slim engineering hull and nacelles.
void buildTundra(ShipGeometry& g) {
    Builder b(g, {290, 89, 86, 42});
    b.ellAbs(320, 89, 55, 42);
    b.ellAbs(322, 89, 30, 22, PartRole::Plate);
    b.ellAbs(326, 89, 7, 7, PartRole::Dome);
    b.ellAbs(252, 89, 42, 15, PartRole::Plate);
    b.pair({{-0.3, 0.2}, {-0.55, 0.78}, {-0.7, 0.78}, {-0.5, 0.2}}, PartRole::Dark);
    b.symEll(-0.62, 0.8, 0.42, 0.13, PartRole::Plate);
    b.symEll(-0.22, 0.8, 0.05, 0.1, PartRole::Bussard);
    b.symGlowLine(-0.98, 0.74, -0.3, 0.74);
    b.symEngine(-1.0, 0.8, 0.16);
    b.engine(-0.88, 0, 0.2);
    for (int i = 0; i < 12; ++i) {
        double t = deg(30.0 * i + 15);
        g.lights.push_back({320 + 48 * std::cos(t), 89 + 36 * std::sin(t)});
    }
    for (int i = 0; i < 4; ++i) {
        double t = deg(90.0 * i + 45);
        g.panelLines.push_back({{322 + 30 * std::cos(t), 89 + 22 * std::sin(t)},
                                {320 + 52 * std::cos(t), 89 + 40 * std::sin(t)}});
    }
}

// The battleship family: a long saucer section over a heavy secondary hull.
void buildMeridian(ShipGeometry& g) {
    Builder b(g, {300, 90, 132, 56});
    b.ellAbs(372, 90, 62, 42);
    b.ellAbs(374, 90, 34, 22, PartRole::Plate);
    b.ellAbs(380, 90, 8, 8, PartRole::Dome);
    b.sym({{0.2, 0.2}, {-0.1, 0.32}, {-0.75, 0.3}, {-0.9, 0.16}, {-0.95, 0.0}}, PartRole::Plate);
    b.pair({{-0.35, 0.3}, {-0.6, 0.86}, {-0.75, 0.86}, {-0.62, 0.3}}, PartRole::Dark);
    b.symEll(-0.62, 0.88, 0.38, 0.11, PartRole::Plate);
    b.symEll(-0.26, 0.88, 0.05, 0.09, PartRole::Bussard);
    b.symGlowLine(-0.95, 0.83, -0.32, 0.83);
    b.symEngine(-1.0, 0.88, 0.13);
    b.engine(-0.97, 0, 0.16);
    b.symLine(-0.9, 0.15, 0.15, 0.15);
    for (int i = 0; i < 14; ++i) {
        double t = deg(360.0 * i / 14 + 12);
        g.lights.push_back({372 + 54 * std::cos(t), 90 + 36 * std::sin(t)});
    }
    for (int i = 0; i < 6; ++i) {
        double t = deg(60.0 * i);
        g.panelLines.push_back({{374 + 34 * std::cos(t), 90 + 22 * std::sin(t)},
                                {372 + 58 * std::cos(t), 90 + 39 * std::sin(t)}});
    }
}

// The crusader battlecruiser: an elliptical armoured hull with an engine block.
void buildTemplar(ShipGeometry& g) {
    Builder b(g, {310, 89, 82, 34});
    b.ellAbs(321, 89, 71, 34);
    b.ellAbs(321, 89, 51, 26, PartRole::Plate);
    b.ellAbs(340, 89, 14, 10, PartRole::Dome);
    b.sym({{-0.7, 0.5}, {-1.0, 0.45}, {-1.0, 0.0}}, PartRole::Dark);
    b.pair({{0.2, 0.9}, {-0.3, 1.25}, {-0.55, 1.2}, {-0.35, 0.8}}, PartRole::Accent);
    b.symEngine(-1.0, 0.25, 0.3);
    for (int i = 0; i < 8; ++i) {
        double t = deg(45.0 * i + 22);
        g.panelLines.push_back({{321 + 51 * std::cos(t), 89 + 26 * std::sin(t)},
                                {321 + 69 * std::cos(t), 89 + 33 * std::sin(t)}});
    }
    for (int i = 0; i < 10; ++i) g.lights.push_back({280 + 9.0 * i, i % 2 ? 70.0 : 108.0});
}

// The tesseri warship battlecruiser, with a broad gun deck aft.
void buildPravex(ShipGeometry& g) {
    Builder b(g, {300, 89, 120, 56});
    b.sym({{1.0, 0.0}, {0.75, 0.14}, {0.3, 0.2}, {-0.1, 0.5}, {-0.45, 0.56}, {-0.95, 0.36}, {-1.0, 0.18}});
    b.sym({{-0.1, 0.45}, {-0.45, 1.0}, {-0.82, 0.96}, {-0.7, 0.45}});
    b.pair({{-0.25, 0.6}, {-0.45, 0.9}, {-0.6, 0.88}, {-0.48, 0.6}}, PartRole::Accent);
    b.sym({{0.7, 0.08}, {0.2, 0.12}, {-0.3, 0.4}, {-0.6, 0.4}}, PartRole::Plate);
    b.ell(0.45, 0, 0.1, 0.09, PartRole::Dome);
    b.symEngine(-0.98, 0.2, 0.13);
    b.symEngine(-0.82, 0.8, 0.1);
    b.symLine(0.7, 0.1, -0.9, 0.22);
    b.symLights(0.1, 0.2, -0.5, 0.3, 4);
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

// ---- Fixed rows ------------------------------------------------------------

BeamShape fixedLine(Vec2 a, Vec2 b) {
    BeamShape s;
    s.kind = BeamShape::Line;
    s.pts = {a, b};
    return s;
}
BeamShape fixedPolyline(std::vector<Vec2> pts) {
    BeamShape s;
    s.kind = BeamShape::Polyline;
    s.pts = std::move(pts);
    return s;
}
BeamShape fixedArc(int x1, int y1, int x2, int y2, Vec2 from, Vec2 to) {
    BeamShape s;
    s.kind = BeamShape::Arc;
    s.box[0] = x1, s.box[1] = y1, s.box[2] = x2, s.box[3] = y2;
    s.start = from, s.end = to;
    return s;
}
BeamShape fixedDoubleArc(int x1, int y1, int x2, int y2, Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    BeamShape s = fixedArc(x1, y1, x2, y2, a, b);
    s.kind = BeamShape::DoubleArc;
    s.start2 = c, s.end2 = d;
    return s;
}

void setBeam(ShipGeometry& g, int e, Vec2 mount, int arc, BeamShape shape) {
    auto& b = g.beams.at(static_cast<size_t>(e - 1));
    b.p = mount;
    b.arc = arc;
    b.shapes = {shape};
}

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
    if (cls == "Bulwark class CL-WS") {
        BeamShape e1;
        e1.kind = BeamShape::Ellipse;
        e1.box[0] = 300, e1.box[1] = 80, e1.box[2] = 313, e1.box[3] = 92;
        setBeam(g, 1, {306.5, 86}, 25, e1);
        setBeam(g, 2, {367, 87}, 16, fixedLine({369, 80}, {369, 94}));
        setRow(g.tubes, 1, 1, {325, 70, 2, 2, 8, 0}, d.tubeSlots);
        setRow(g.tubes, 1, 2, {325, 103, 2, 2, 8, 0}, d.tubeSlots);
        setRow(g.tubes, 3, 1, {240, 80, 2, 2, 8, 0}, d.tubeSlots);
        setRow(g.tubes, 3, 2, {240, 93, 2, 2, 8, 0}, d.tubeSlots);
        const int py[4][2] = {{285, 51}, {295, 58}, {295, 113}, {285, 120}};
        for (int t = 1; t <= 4; ++t)
            setRow(g.guns, 1, t, {py[t - 1][0], py[t - 1][1], 2, 2, 8, 0}, d.gunSlots);
    } else if (cls == "Templar class BC-WS") {
        setBeam(g, 1, {372, 80.5}, 16, fixedLine({374, 77}, {374, 84}));
        setBeam(g, 2, {372, 96.5}, 16, fixedLine({374, 93}, {374, 100}));
        setBeam(g, 3, {355, 72}, 12, fixedArc(270, 63, 372, 115, {369, 81}, {306, 63}));
        setBeam(g, 4, {355, 106}, 9, fixedArc(270, 63, 372, 115, {307, 112}, {369, 96}));
        setBeam(g, 5, {386, 89}, 16,
                fixedDoubleArc(250, 55, 392, 123, {388, 88}, {300, 50}, {300, 126}, {388, 88}));
        setBeam(g, 6, {287, 87.5}, 13, fixedLine({285, 71}, {285, 104}));
    } else if (cls == "Tundra class DD-EX") {
        auto mirror = [](std::vector<Vec2> v) {
            for (auto& p : v) p.y = 178 - p.y;
            return v;
        };
        std::vector<Vec2> upFore{{371, 71}, {358, 59}, {341, 51}, {322, 47}};
        std::vector<Vec2> upAft{{315, 47}, {297, 51}, {281, 59}, {270, 71}};
        setBeam(g, 2, {355, 63}, 12, fixedPolyline(upFore));
        setBeam(g, 3, {355, 115}, 9, fixedPolyline(mirror(upFore)));
        setBeam(g, 4, {290, 57}, 11, fixedPolyline(upAft));
        setBeam(g, 5, {290, 121}, 10, fixedPolyline(mirror(upAft)));
    } else if (cls == "Warship Wanderer BB-WS") {
        const int p = kPanelY800;
        setBeam(g, 6, {364, 495.0 - p}, 12,
                fixedArc(275, 483 - p, 382, 545 - p, {380, 505.0 - p}, {312, 484.0 - p}));
    } else if (cls == "Meridian class BB-WS" || cls == "Meridian R class BB-WS") {
        const int y = 512 - kPanelY800;
        setRow(g.tubes, 1, 1, {354, y, 2, 2, 8, 0}, d.tubeSlots);
        setRow(g.tubes, 1, 2, {354, y + 15, 2, 2, 8, 0}, d.tubeSlots);
    } else if (cls == "Pravex class BC-WS") {
        // A broad gun deck aft: bank 1 and bank 3 guns stand in columns.
        const int bank1[3] = {257, 247, 267};
        for (int t = 1; t <= 3; ++t) setRow(g.guns, 1, t, {bank1[t - 1], 60, 2, 4, 0, 9}, d.gunSlots);
        const int bank3[2] = {222, 232};
        for (int t = 1; t <= 2; ++t) setRow(g.guns, 3, t, {bank3[t - 1], 64, 2, 3, 0, 9}, d.gunSlots);
    } else if (cls == "Ta´Vesh class CL-WS") {
        // Gun columns across the wing roots; the bridge draws these boxes upwards.
        setRow(g.guns, 1, 1, {318, 66, 2, -2, 0, 9}, d.gunSlots);
        setRow(g.guns, 1, 2, {306, 66, 2, -2, 0, 9}, d.gunSlots);
    } else if (cls == "Leviathan class BC-WS") {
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
    auto poly = [&](int e, int segments) {
        if (e > static_cast<int>(g.beams.size())) return;
        auto& b = g.beams[static_cast<size_t>(e - 1)];
        Vec2 c = g.centre();
        double ang = std::atan2(b.p.y - c.y, b.p.x - c.x) * 180 / kPi;
        b.shapes = {polylineAcross(b.p, ang, 5, segments)};
    };
    if (cls == "Cutlass class DD-ES") poly(1, 2), poly(2, 2);
    if (cls == "Pulsar class FF-SC" || cls == "Pulsar R class DD-ES")
        poly(1, 2), poly(2, 2), poly(7, 2), poly(8, 2);
    if (cls == "Longboat class CL-ES") poly(4, 3), poly(5, 3);
    if (cls == "Tundra class DD-EX") {
        auto& b = g.beams[0];
        b.shapes = {lineAcross(b.p, 0, 4)};
    }
    // Double arcs about the hull for two heavy emitters.
    auto dbl = [&](int e) {
        if (e > static_cast<int>(g.beams.size())) return;
        Vec2 c = g.centre();
        auto& b = g.beams[static_cast<size_t>(e - 1)];
        // An ellipse of the hull's proportions through the emitter.
        double rx = (g.maxX - g.minX) / 2, ry = (g.maxY - g.minY) / 2;
        double dx = b.p.x - c.x, dy = b.p.y - c.y;
        double k = std::sqrt((dx / rx) * (dx / rx) + (dy / ry) * (dy / ry));
        rx *= k, ry *= k;
        double phi = std::atan2(-dy / ry, dx / rx) * 180 / kPi;
        BeamShape a1 = arcOn(c.x, c.y, rx, ry, phi + 7, 10);
        BeamShape a2 = arcOn(c.x, c.y, rx, ry, phi - 7, 10);
        a1.kind = BeamShape::DoubleArc;
        a1.start2 = a2.start, a1.end2 = a2.end;
        b.shapes = {a1};
    };
    if (cls == "Colossus class BB-WS") dbl(1), dbl(6);
    if (cls == "Unknown class") dbl(1);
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

// An arc through an emitter on the ellipse of the hull's proportions about
// its centre: it follows a round hull's rim (a ring, a crescent).
BeamShape arcAlongHull(const ShipGeometry& g, Vec2 p, double span) {
    Vec2 c = g.centre();
    double rx = (g.maxX - g.minX) / 2, ry = (g.maxY - g.minY) / 2;
    double dx = p.x - c.x, dy = p.y - c.y;
    double k = std::sqrt((dx / rx) * (dx / rx) + (dy / ry) * (dy / ry));
    rx *= k, ry *= k;
    return arcOn(c.x, c.y, rx, ry, std::atan2(-dy / ry, dx / rx) * 180 / kPi, span);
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
    // The tables have no row for these emitters; they show no marker.
    auto unmarked = [&](int e) { g.beams.at(static_cast<size_t>(e - 1)).shapes.clear(); };
    if (cls == "Umbral class CL-SC") unmarked(1);
    if (cls == "Ulmera class CA-CC" || cls == "Turvic class CA-WS") unmarked(6);
    // Wider slot spacing.
    auto wide = [&](int launcher) {
        for (auto& t : g.tubes)
            if (launcher == 0 || t.launcher == launcher) respace(t, 9, d.tubeSlots);
    };
    if (cls == "Ulmera class CA-CC" || cls == "Manticore class CL-EX" || cls == "Pulsar class FF-SC" ||
        cls == "Selkie class DD-CC" || cls == "Longboat class CL-ES" || cls == "Ta´Vesh class CL-WS")
        wide(0);
    if (cls == "Paragon class CL-CC") wide(1);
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

// The hull a type is built on: a type borrowing another's wireframe uses its hull.
void buildHull(ShipGeometry& g, const ShipDesign& d) {
    const std::string& cls = d.shipClass;
    if (cls == "Bulwark class CL-WS") return buildBulwark(g);
    if (cls == "Wayfarer class CL-EX" || cls == "Lastlight Wanderer" || cls == "Warship Wanderer BB-WS")
        return buildWanderer(g, cls == "Warship Wanderer BB-WS");
    if (cls == "Tundra class DD-EX") return buildTundra(g);
    if (cls == "Meridian class BB-WS" || cls == "Meridian R class BB-WS") return buildMeridian(g);
    if (cls == "Templar class BC-WS") return buildTemplar(g);
    if (cls == "Pravex class BC-WS") return buildPravex(g);

    Frame f;
    f.hl = wireHalfLength(d.size);
    f.hw = std::min(56.0, f.hl * d.aspect);
    if (d.aspect >= 0.99) f.hl = f.hw = std::min(f.hw, 56.0);
    Builder b(g, f);
    switch (d.style) {
    case HullStyle::Ostari:
        buildOstari(b, d);
        break;
    case HullStyle::Vashren:
        buildVashren(b, d);
        break;
    case HullStyle::Tesseri:
        buildTesseri(b, d);
        break;
    case HullStyle::Qadari:
        buildQadari(b, d);
        break;
    case HullStyle::NullixCube:
    case HullStyle::NullixSphere:
    case HullStyle::NullixPrism:
    case HullStyle::NullixDart:
        buildNullix(b, d);
        break;
    case HullStyle::Hegemar:
        buildHegemar(b, d);
        break;
    case HullStyle::Thessk:
        buildThessk(b, d);
        break;
    case HullStyle::Unknown:
        buildUnknown(b, d);
        break;
    case HullStyle::Veruun:
        buildVeruun(b, d);
        break;
    case HullStyle::Bioship:
        buildBioship(b, d);
        break;
    case HullStyle::Aethyr:
        buildAethyr(b, d);
        break;
    case HullStyle::Station:
        buildStation(b, d);
        break;
    case HullStyle::Transport:
        buildTransport(b, d);
        break;
    case HullStyle::Turret:
        buildTurret(b, d);
        break;
    }
}

// Types whose marker rows the bridge shares with another key take that key's
// mounts, so that the shared rows fit both wireframes.
int beamLeader(int type) {
    switch (type) {
    case 14:
        return 13; // the two Pulsar classes
    case 11:
        return 10; // the two Cirrus classes
    case 67:
        return 8; // the Lastlight Wanderer and the Wayfarer
    case 23:
        return 22;
    case 26:
    case 28:
        return 27;
    case 34:
        return 4;
    case 60:
        return 48;
    case 63:
    case 64:
        return 62;
    default:
        return type;
    }
}
int tubeLeader(int type) {
    switch (type) {
    case 1:
        return 7; // Envoy with Halcyon
    case 11:
        return 10;
    case 29:
    case 30:
        return 33; // Moxen and Veskid with Calder
    case 41:
        return 42;
    case 6:
        return 5;
    case 67:
        return 8;
    case 18:
        return 17;
    case 26:
    case 28:
        return 27;
    case 60:
        return 48;
    case 63:
    case 64:
        return 62;
    default:
        return type;
    }
}
int gunLeader(int type) {
    switch (type) {
    case 23:
        return 22;
    case 42:
    case 41:
        return 45; // the Ke´Shet classes with the Ta´Vesh
    case 63:
    case 64:
        return 62;
    default:
        return type;
    }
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
