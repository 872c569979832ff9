/*
 * Turns a ship design into hull artwork by appending shapes, panel lines, glow strips, lights and
 * engines to a ShipGeometry. buildHull first matches the class name against hand-fitted hulls;
 * other designs get a Frame sized from their size class and aspect, and the builder for their
 * style draws through a Builder that maps normalised coordinates to wireframe pixels. Nothing is
 * cleared, so the geometry must arrive without parts. The hull mask is rasterised from the parts
 * whatever their role, so adding or moving even a Plate or Accent can shift the hull bounds and
 * the weapon mounts placed on that mask. Lines, lights and engines stay out of the mask.
 */
#include "ship_hulls.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

constexpr double kPi = 3.14159265358979323846;

double deg(double d) {
    return d * kPi / 180.0;
}

// Maps hull-normalised coordinates (u along the hull, +1 the nose; v across,
// +1 the starboard edge) into wireframe space.
struct Frame {
    // The default centre keeps hulls inside the panel area of x 165..455 and y 32..150. The
    // longest table entry, 138, gives x 172..448, and the half-width cap of 56 in buildHull gives
    // y 33..145.
    double cx = 310, cy = 89, hl = 100, hw = 50;
    // Nothing is clamped, so values beyond 1 simply land outside the nominal box. With the
    // defaults, (1, -0.5) becomes (410, 64).
    Vec2 at(double u, double v) const { return {cx + u * hl, cy + v * hw}; }
};

// Collects drawing calls for one geometry. Lengths along u scale by the half-length and lengths
// along v by the half-width, so equal radii give a circle only in a square frame. It keeps a
// reference to the geometry and must not outlive it.
class Builder {
public:
    Builder(ShipGeometry& g, Frame f) : g_(g), f_(f) {}
    const Frame& frame() const { return f_; }

    // The centre and both radii are normalised. With a half-length of 100 and a half-width of 50,
    // radii of 0.2 and 0.2 become 20 by 10 pixels.
    void ell(double u, double v, double ru, double rv, PartRole role = PartRole::Hull) {
        HullPart p;
        p.role = role;
        p.isEllipse = true;
        Vec2 c = f_.at(u, v);
        p.cx = c.x, p.cy = c.y, p.rx = ru * f_.hl, p.ry = rv * f_.hw;
        g_.parts.push_back(p);
    }
    // There is no check for the axis: at v 0 the same ellipse would be added twice, so centre
    // shapes use ell instead.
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
    // One contour in one part. Since separate parts are filled separately, two poly calls cannot
    // cut holes in each other; a hole needs both contours in the same part, as ring does.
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
        // The half is followed nose to tail and its mirror tail to nose, which keeps the outline a
        // single loop. {1, 0}, {0.75, 0.5} becomes (1, 0), (0.75, 0.5), (0.75, -0.5), (1, 0). If
        // the last point is off the axis, the two halves are joined by a straight stern edge.
        std::vector<std::pair<double, double>> all = half;
        for (auto it = half.rbegin(); it != half.rend(); ++it) all.push_back({it->first, -it->second});
        poly(all, role);
    }
    // A pair of mirrored shapes (one each side), given by the starboard one.
    void pair(std::vector<std::pair<double, double>> side, PartRole role = PartRole::Hull) {
        poly(side, role);
        // The list was passed by value, so flipping it here leaves the caller's points alone.
        // Mirroring reverses the winding; as the two sides are separate parts, they cannot cancel
        // each other where they overlap.
        for (auto& p : side) p.second = -p.second;
        poly(side, role);
    }
    // A band between radius r0 (the hole) and r1 (the rim), approximated with 96 segments of 3.75
    // degrees. A polygon is used because the ellipse form of a part has no way to hold a hole.
    void ring(double u, double v, double r0, double r1, PartRole role = PartRole::Hull) {
        HullPart p;
        p.role = role;
        Vec2 c = f_.at(u, v);
        Polygon outer, inner;
        for (int i = 0; i < 96; ++i) {
            double t = 2 * kPi * i / 96;
            outer.push_back({c.x + std::cos(t) * r1 * f_.hl, c.y + std::sin(t) * r1 * f_.hw});
            // The negated angle runs the inner contour the opposite way to the outer one, so the
            // winding inside it sums to zero and stays unfilled. With the same direction the ring
            // would fill up as a disc.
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
        // A line lying on the axis is its own mirror image, so it is added once.
        if (v0 != 0 || v1 != 0) line(u0, -v0, u1, -v1);
    }
    void glowLine(double u0, double v0, double u1, double v1) {
        g_.glowLines.push_back({f_.at(u0, v0), f_.at(u1, v1)});
    }
    // Unlike symLine this does not test for the axis, so a strip with v 0 at both ends would be
    // stored twice. Strips on the axis go through glowLine.
    void symGlowLine(double u0, double v0, double u1, double v1) {
        glowLine(u0, v0, u1, v1);
        glowLine(u0, -v0, u1, -v1);
    }
    // The radius is a share of the half-width only, which keeps the glow round in a long frame:
    // 0.12 at a half-width of 50 is 6 pixels.
    void engine(double u, double v, double r) { g_.engines.push_back({f_.at(u, v), r * f_.hw}); }
    void symEngine(double u, double v, double r) {
        engine(u, v, r);
        // An engine on the axis is added once, so callers may pass v 0.
        if (v != 0) engine(u, -v, r);
    }
    void light(double u, double v) { g_.lights.push_back(f_.at(u, v)); }
    void symLights(double u0, double v0, double u1, double v1, int n) {
        for (int i = 0; i < n; ++i) {
            // The points include both ends of the line, and a single point goes to the middle,
            // which also avoids dividing by zero. For n = 4, t is 0, 1/3, 2/3 and 1, giving eight
            // lights in total; n of zero adds none.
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
struct SizeHalfLength {
    HullSize size;
    // In wireframe pixels from the centre to the nose.
    double halfLength;
};
constexpr SizeHalfLength kWireHalfLengths[] = {
    {HullSize::FF, 72},  {HullSize::DD, 86},  {HullSize::WD, 78},  {HullSize::CL, 100},
    {HullSize::CA, 110}, {HullSize::BC, 120}, {HullSize::BB, 132}, {HullSize::DN, 138},
    {HullSize::SB, 56},  {HullSize::TR, 95},  {HullSize::TU, 50},
};

double wireHalfLength(HullSize s) {
    for (const auto& r : kWireHalfLengths)
        if (r.size == s) return r.halfLength;
    // A size class without a row gets 100, the same as CL.
    return 100;
}

// ---- Silhouette families ---------------------------------------------------

// Saucer, engineering hull and warp nacelles on pylons. The variant picks the
// saucer's shape and size, where the nacelles ride and how long they are, and
// whether a second pair or a dorsal spine is fitted.
void buildOstari(Builder& b, const ShipDesign& d) {
    // The variant must not be negative, as it indexes the tables below. Dividing it differently
    // for each table mixes the features: variant 5 takes saucer size 0.46, nacelle span 0.82 and
    // nacelle length 0.44, and since 5 % 7 is 5 it also gets the second pair of nacelles.
    const int v = d.variant;
    const bool big = d.size == HullSize::BB || d.size == HullSize::BC || d.size == HullSize::DN;
    const bool small = d.size == HullSize::FF || d.size == HullSize::DD;
    static const double saucerSizes[4] = {0.5, 0.46, 0.42, 0.54};
    static const double nacelleSpans[4] = {0.72, 0.6, 0.82, 0.66};
    static const double nacelleLengths[3] = {0.52, 0.44, 0.6};
    const double ru = saucerSizes[v % 4];
    const double su = 1.0 - ru; // saucer centre, its rim touching the nose
    // Every third variant has a pointed head instead of an elliptical saucer. Its outline is
    // fixed, but su and ru still place the dome, the neck, the ring lines and the rim lights.
    if (v % 3 == 1) {
        b.sym({{1.0, 0.0}, {0.75, 0.5}, {0.3, 0.95}, {0.05, 0.85}, {0.0, 0.3}});
        b.ell(0.42, 0, 0.22, 0.32, PartRole::Plate);
    } else {
        // Saucers stay near round whatever the hull's proportions.
        const double rv = std::min(0.95, ru * b.frame().hl * 1.08 / b.frame().hw);
        // rv converts the saucer's length in pixels to a share of the half-width, 8 per cent
        // broader than long. With a half-length of 72, a half-width of 56 and ru 0.5 it is 0.5 *
        // 72 * 1.08 / 56 = 0.69, about 36 by 39 pixels. On long hulls the 0.95 cap takes over and
        // the saucer turns oval.
        b.ell(su, 0, ru, rv);
        b.ell(su, 0, ru * 0.55, rv * 0.53, PartRole::Plate);
    }
    b.ell(su + 0.02, 0, 0.09, 0.17, PartRole::Dome);
    // Only frigates and destroyers with odd variants go without an engineering hull.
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
    // The nacelles are 0.14 in half-width, so capping their centre at 0.84 keeps the outer edge at
    // 0.98. A big hull with span 0.82 would otherwise reach 0.88 + 0.14 = 1.02.
    const double nv = std::min(0.84, nacelleSpans[(v / 2) % 4] + (big ? 0.06 : 0.0));
    const double nl = nacelleLengths[(v / 3) % 3];
    // The centre moves forward by half of any extra length, so the stern end shifts less than the
    // bow end. On the larger hulls, lengths 0.44, 0.52 and 0.6 put the stern end at -0.93, -0.97
    // and -1.01.
    const double nu = (small ? -0.3 : -0.45) + (nl - 0.52) * 0.5;
    b.pair({{nu + 0.2, 0.16}, {nu - 0.05, nv - 0.05}, {nu - 0.2, nv - 0.05}, {nu - 0.05, 0.16}},
           PartRole::Dark);
    b.symEll(nu, nv, nl, 0.14, PartRole::Plate);
    b.symEll(nu + nl - 0.07, nv, 0.07, 0.1, PartRole::Bussard);
    b.symEngine(nu - nl + 0.02, nv, 0.16);
    b.symGlowLine(nu - nl + 0.12, nv - 0.07, nu + nl - 0.2, nv - 0.07);
    // The second pair takes precedence over the spine, since both use the space near the axis.
    // Variant 19 meets both variant tests and gets only the nacelles.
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
        // Six spokes at 30, 90 and so on to 330 degrees, from near the dome to 84 per cent of the
        // saucer's length radius; none lies on the hull axis.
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
    // A positive sweep moves the wing tips aft and a negative one moves them forward; necks holds
    // the u where the neck ends. Both tables repeat after eight variants, but most extras below
    // test the exact number, so variant 10 would get the sweep of variant 2 without its extra
    // ellipses.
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
    // The neck starts at 0.7, ahead of the back of either head (0.65 for the ellipse, 0.62 for the
    // angular one), and ends inside the body, which reaches 0.36. Shortening it at either end
    // could detach the head.
    b.sym({{0.7, 0.07}, {neck, 0.1}});
    b.ell(0.02, 0, 0.34, 0.26, PartRole::Plate);
    // Sweep is applied to the outer points only, so the wing roots stay joined to the body. The
    // leading tip sits at 0.05 - sweep: 0.19 for variant 2 and -0.17 for variant 7.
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
        // t is the position across the wing, from 0.25 to 0.79. Scaling the sweep by it slants the
        // outer ends with the wing, with little shift near the root.
        b.symLine(-0.05 - sweep * t, t, -0.35 - 0.1 * t, 0.2 + 0.3 * t);
    }
    b.symEngine(-0.55, 0.14, 0.12);
    b.symGlowLine(-0.45, 0.2, -0.1 - sweep, 0.8);
    b.symLights(-0.25, 0.3, 0.0, 0.75, 3);
}

// Long, narrow hulls with broad swept wings aft. The variant sets the wings'
// sweep and span, a forked prow, canards, a dorsal fin or side pods.
void buildTesseri(Builder& b, const ShipDesign& d) {
    // The variant rules overlap on purpose in the result: odd variants have the forked prow, so
    // variant 5 has fork and canards, and variant 7 fork and dorsal fin. Variant 6 has side pods
    // without a fork.
    const int v = d.variant;
    const bool forked = v % 2 == 1;
    static const double sweeps[8] = {0.0, 0.0, 0.12, -0.05, 0.06, 0.0, -0.1, 0.08};
    static const double spans[8] = {1.0, 1.0, 0.85, 1.0, 0.8, 0.95, 1.0, 0.9};
    const double sw = sweeps[v % 8], sp = spans[v % 8];
    b.sym({{1.0, 0.0}, {0.78, 0.16}, {0.3, 0.22}, {-0.15, 0.32}, {-0.6, 0.32}, {-1.0, 0.22}});
    // Only the tip points use the sweep and span. The root stays at v 0.3 and 0.34, overlapping
    // the main hull, so no setting can open a gap between wing and hull.
    b.sym({{-0.05, 0.3}, {-0.42 - sw, sp}, {-0.82 - sw, sp - 0.04}, {-0.7, 0.34}}, PartRole::Hull);
    b.pair({{-0.25, 0.45}, {-0.45 - sw, sp - 0.1}, {-0.6 - sw, sp - 0.12}, {-0.48, 0.45}}, PartRole::Accent);
    if (forked) b.pair({{0.95, 0.42}, {0.35, 0.5}, {0.2, 0.28}, {0.5, 0.26}}, PartRole::Plate);
    if (v == 5) b.pair({{0.5, 0.2}, {0.3, 0.55}, {0.15, 0.52}, {0.2, 0.2}}, PartRole::Plate);  // canards
    if (v == 6) b.pair({{0.1, 0.3}, {0.0, 0.62}, {-0.5, 0.62}, {-0.45, 0.3}}, PartRole::Dark); // side pods
    if (v == 2 || v == 7) b.sym({{0.2, 0.04}, {-0.85, 0.05}}, PartRole::Dark);                 // dorsal fin
    b.sym({{0.7, 0.08}, {0.2, 0.12}, {-0.55, 0.14}}, PartRole::Plate);
    b.ell(0.45, 0, 0.1, 0.09, PartRole::Dome);
    b.symEngine(-0.98, 0.14, 0.13);
    // This engine follows the wing's trailing edge inwards to 80 per cent of its tip. For variant
    // 2 that is u -0.94 and v 0.81 * 0.8 = 0.65.
    b.symEngine(-0.82 - sw, (sp - 0.04) * 0.8, 0.1);
    b.symLine(0.7, 0.1, -0.9, 0.18);
    b.symLine(-0.2, 0.4, -0.7 - sw, sp * 0.9);
    b.symGlowLine(-0.3, 0.28, -0.85, 0.25);
    b.symLights(0.1, 0.2, -0.5, 0.25, 4);
}

void buildQadari(Builder& b, const ShipDesign& d) {
    int v = d.variant;
    // The half outline starts off the axis, so the main body has a blunt bow at u 0.7; the
    // narrower shape after it carries the hull on to the nose.
    b.sym({{0.7, 0.18}, {0.35, 0.42}, {-0.45, 0.48}, {-0.8, 0.34}, {-1.0, 0.12}});
    b.sym({{1.0, 0.05}, {0.75, 0.2}, {0.3, 0.2}});
    b.pair({{0.98, 0.5}, {0.5, 0.72}, {0.15, 0.55}, {0.15, 0.3}, {0.5, 0.28}, {0.62, 0.38}}, PartRole::Plate);
    // Even variants have fins out to v 1.0. Odd ones end at the prongs' 0.72, so they fill less of
    // the frame and have narrower hull bounds.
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
    // Rejected tries count too, so the loop ends after at most 20 tries per block, possibly with
    // fewer blocks than asked for.
    for (int placed = 0, tries = 0; placed < count && tries < count * 20; ++tries) {
        // Four numbers are drawn on each try, before any test, and the declarations fix their
        // order. Adding, dropping or reordering a draw changes every later block of that hull.
        double u = rng.range(-0.9, 0.9), v = rng.range(-0.9, 0.9);
        double du = rng.range(0.05, 0.16), dv = rng.range(0.04, 0.14);
        // Testing the four corners is enough because the regions passed in are convex: with its
        // corners inside, the whole block is inside. A region with a notch or hole would need a
        // finer test.
        if (!inside(u, v) || !inside(u + du, v + dv) || !inside(u, v + dv) || !inside(u + du, v)) continue;
        PartRole role = placed % 3 == 0 ? PartRole::Dark : PartRole::Plate;
        b.poly({{u, v}, {u + du, v}, {u + du, v + dv}, {u, v + dv}}, role);
        // The second block and every fourth after it carry a strip, inset by 0.01 at both ends.
        // The narrowest block is 0.05 long, so the strip keeps a length of at least 0.03.
        if (placed % 4 == 1) b.glowLine(u + 0.01, v + dv / 2, u + du - 0.01, v + dv / 2);
        ++placed;
    }
}

void buildNullix(Builder& b, const ShipDesign& d) {
    // Seeding from the type gives different types their own layout while a given type repeats
    // exactly. Type 10, for instance, uses 5000 + 310 = 5310.
    const uint32_t seed = 5000U + static_cast<uint32_t>(d.type) * 31U;
    switch (d.style) {
    case HullStyle::NullixCube:
        b.poly({{1, -1}, {1, 1}, {-1, 1}, {-1, -1}});
        b.poly({{0.6, -0.6}, {0.6, 0.6}, {-0.6, 0.6}, {-0.6, -0.6}}, PartRole::Plate);
        // Seven grid lines each way, 0.28 apart from -0.84 to 0.84. The glow strips below are
        // placed on these same lines, so the spacing and their coordinates must change together.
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
            // Half the chord of the sphere at height y: at y -0.588 it is sqrt(0.96 - 0.346) =
            // 0.78, so the line stops at the rim. The max keeps rounding or a changed spacing from
            // giving a negative root.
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
        // The slanted edges lie at |v| = 0.98 * (1 - u) / 1.9, which is 0.52 at u 0. The greeble
        // test below allows 0.45 there, so blocks keep clear of the edge; if the triangle changes,
        // that test must follow.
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
        // NullixDart is the one style buildHull sends here that has no case above. It gets no
        // greebles, so the seed plays no part in it.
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
    // The variant moves the leading blade tip aft directly, with no wrap-around: -0.3 for 0 and
    // -0.5 for 4. The trailing tip is fixed at -0.55, so a variant of 5 makes the two level and a
    // higher one would fold the blade over itself.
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
    // The three body ellipses join by narrow overlaps: front and middle share only u 0.44 to 0.46,
    // middle and rear -0.22 to -0.06. Shrinking or moving one can split the hull.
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
    // The body spans only 0.6 by 0.55; these horns, the arms aft and the tail piece take the
    // outline out to the frame's edges.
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
    // The inner arc is walked back in the opposite direction so that both arcs form one crescent
    // outline, open at the stern. At the nose the band runs from u 0.65 to 1.0; its horns end near
    // u -0.35 outside and -0.49 inside.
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
        // The ribs run at five angles from about -67 to 67 degrees, joining matching angles on the
        // outer and inner arcs; the horn tips have none.
        double t = deg(-100 + 200.0 * i / 6);
        b.line(0.1 + 0.9 * std::cos(t), std::sin(t), -0.2 + 0.85 * std::cos(t), 0.72 * std::sin(t));
    }
}

void buildBioship(Builder& b, const ShipDesign&) {
    b.ell(-0.1, 0, 0.55, 0.6);
    // This spike forms the nose. placeBeams searches along the axis for the hull edge to place a
    // bioship's first emitter, so changing its length moves the point the discharge leaves from.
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
    // The roots at v 0.35 lie just inside the body, whose half-width is about 0.36 at u 0.4 and
    // 0.39 at u -0.15. A slimmer body would leave the wings detached.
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
    // Adds a bar from radius r0 to r1 in direction t, with w as half its width; (-sin t, cos t) is
    // the sideways direction. At t = 0 the corners are (r0, w), (r1, w), (r1, -w) and (r0, -w). It
    // is a true rectangle only in a square frame.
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
            // Each wing spans 32 degrees, from a long edge of 0.98 to a shorter one of 0.8. The
            // inner corners at 0.3 and 0.35 lie beneath the hub of radius 0.45, which ties the
            // four wings together.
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
        // With corners at radius 0.98 the sides of the triangle pass 0.49 from the centre, so the
        // 0.42 hub fits inside. The spokes at 60, 180 and 300 degrees point at the middle of the
        // sides and end at 0.5.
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
    // The gap between ring and hub is not hull. edgePoint keeps the farthest covered point on its
    // ray, so a station's emitters start from the ring and not from the hub.
    b.ring(0, 0, starbase ? 0.66 : 0.72, 0.98);
    b.ell(0, 0, starbase ? 0.48 : 0.42, starbase ? 0.48 : 0.42, PartRole::Plate);
    b.ell(0, 0, 0.16, 0.16, PartRole::Dome);
    // Race 4 has six spokes even as a starbase. The spokes run from 0.38 to 0.8 and so overlap
    // both hub and ring for either ring size; they are what connects the two.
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
        // Pods share a length of 1.1 from u 0.45 aft, less a gap of 0.06 after each. With three
        // the pitch is 0.367 and with four 0.275; either way the last ends at -0.59, clear of the
        // stern block.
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
    // With corners at 30, 90 degrees and so on, a flat side faces the nose at 0.62 * cos 30 =
    // 0.54. The barrels start at 0.3, well under it.
    b.poly(hex);
    b.ell(0, 0, 0.36, 0.36, PartRole::Plate);
    b.sym({{1.0, 0.1}, {0.3, 0.12}});
    // One call makes both side barrels: the two halves meet along u 0.9, where the joining edge
    // and the closing edge run in opposite directions and enclose nothing, so the space between
    // the barrels stays open.
    b.sym({{0.9, 0.36}, {0.3, 0.38}, {0.3, 0.26}, {0.9, 0.26}}, PartRole::Dark);
    b.ell(0, 0, 0.14, 0.14, PartRole::Dome);
    for (int i = 0; i < 6; ++i) b.light(0.5 * std::cos(deg(60 * i)), 0.5 * std::sin(deg(60 * i)));
}

// ---- Hulls fitted to fixed marker rows ------------------------------------

// The forked warship light cruiser: a central disc with a deflector bar across
// the fork at the nose and a short engineering hull aft.
void buildBulwark(ShipGeometry& g) {
    // Two coordinate systems meet here: ellAbs takes panel pixels, the other calls use this frame.
    // Changing the frame moves the fork and stern but not the disc, and applyFixedRows copies
    // fixed mounts without testing the hull, so markers would stay where they are.
    Builder b(g, {306, 87, 70, 45});
    b.ellAbs(306, 86.5, 42, 40);
    b.ellAbs(306, 86.5, 24, 22, PartRole::Plate);
    b.ellAbs(306.5, 86, 8, 7, PartRole::Dome);
    b.poly({{0.2, -0.47}, {0.95, -0.44}, {0.98, -0.28}, {0.2, -0.2}});
    b.poly({{0.2, 0.47}, {0.95, 0.44}, {0.98, 0.28}, {0.2, 0.2}});
    // The bar reaches v 0.3 on both sides, past the prongs' inner edges at about 0.28, so it
    // closes the fork without a gap.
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
    // wy is 514 - 430 = 84, so the saucer covers x 275..382 and y 53..115. The frame's nose is at
    // 280 + 102 = 382 as well, which keeps u 1 on the saucer's rim.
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
        // Added to the geometry directly because these are already panel pixels; Builder::light
        // would map them through the frame a second time. The panel lines below are written the
        // same way.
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
    // This hull covers x 210..294 and the saucer starts at 265, so they overlap by 29 pixels and
    // form one silhouette.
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
    // The saucer covers x 310..434 and ends 2 pixels ahead of the frame's nose at 432. That does
    // no harm to the bounds, which are measured from the mask and not from the frame.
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
    // The engine block starts at x 252.6 while the ellipse begins at 250, so they join over less
    // than 3 pixels. Moving the block even slightly aft would cut it off.
    b.sym({{-0.7, 0.5}, {-1.0, 0.45}, {-1.0, 0.0}}, PartRole::Dark);
    // Values of v above 1 are meant to stick out past the armoured ellipse: 1.25 * 34 is 42.5
    // pixels from the axis against the ellipse's 34.
    b.pair({{0.2, 0.9}, {-0.3, 1.25}, {-0.55, 1.2}, {-0.35, 0.8}}, PartRole::Accent);
    b.symEngine(-1.0, 0.25, 0.3);
    for (int i = 0; i < 8; ++i) {
        double t = deg(45.0 * i + 22);
        g.panelLines.push_back({{321 + 51 * std::cos(t), 89 + 26 * std::sin(t)},
                                {321 + 69 * std::cos(t), 89 + 33 * std::sin(t)}});
    }
    // Alternates between two rows 19 pixels either side of the axis at y 89, from x 280 to 361.
    for (int i = 0; i < 10; ++i) g.lights.push_back({280 + 9.0 * i, i % 2 ? 70.0 : 108.0});
}

// The tesseri warship battlecruiser, with a broad gun deck aft.
void buildPravex(ShipGeometry& g) {
    Builder b(g, {300, 89, 120, 56});
    b.sym({{1.0, 0.0}, {0.75, 0.14}, {0.3, 0.2}, {-0.1, 0.5}, {-0.45, 0.56}, {-0.95, 0.36}, {-1.0, 0.18}});
    // The roots at v 0.45 lie within the main hull, which is 0.5 wide per side at u -0.1 and 0.46
    // at u -0.7, so the wings stay attached.
    b.sym({{-0.1, 0.45}, {-0.45, 1.0}, {-0.82, 0.96}, {-0.7, 0.45}});
    b.pair({{-0.25, 0.6}, {-0.45, 0.9}, {-0.6, 0.88}, {-0.48, 0.6}}, PartRole::Accent);
    b.sym({{0.7, 0.08}, {0.2, 0.12}, {-0.3, 0.4}, {-0.6, 0.4}}, PartRole::Plate);
    b.ell(0.45, 0, 0.1, 0.09, PartRole::Dome);
    b.symEngine(-0.98, 0.2, 0.13);
    b.symEngine(-0.82, 0.8, 0.1);
    b.symLine(0.7, 0.1, -0.9, 0.22);
    b.symLights(0.1, 0.2, -0.5, 0.3, 4);
}

} // namespace

// The hull a type is built on: a type borrowing another's wireframe uses its hull.
void buildHull(ShipGeometry& g, const ShipDesign& d) {
    // These names must match the design table exactly, including spaces. A renamed class falls
    // through to the generic builder for its style without any error, losing the hull its fixed
    // marker rows were fitted to. The special hulls ignore size, aspect and variant.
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
    // Half-width follows from aspect up to 56 pixels: a half-length of 110 gives 44 at aspect 0.4,
    // but 0.6 would give 66 and is cut to 56.
    f.hw = std::min(56.0, f.hl * d.aspect);
    // Round or square designs need equal scales both ways. Without this, a half-length of 132 at
    // aspect 1 would keep 132 by 56 and stretch circles into ovals; here both become 56.
    if (d.aspect >= 0.99) f.hl = f.hw = std::min(f.hw, 56.0);
    Builder b(g, f);
    // A new style needs a case here, as there is no default. With no parts the mask is empty, and
    // computeBounds would then return minX 455 and maxX 165, making the hull length and the battle
    // scale negative.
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

} // namespace datagen
