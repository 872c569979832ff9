/*
 * Draws anti-aliased shapes in floating point and writes the result as BMP, JPEG or PNG. A shape
 * first becomes coverage in a Mask, whose bounding box limits later work to the touched area;
 * Raster::draw then asks a Paint for a colour at each covered pixel, multiplies it by its alpha
 * and blends it in. Rasters therefore hold premultiplied colour, which is what makes blurring,
 * scaling and blending plain weighted sums. keySafe changes a raster in place, so it has to run
 * before the writer whose output it should affect. The noise functions depend only on their
 * arguments, and Lcg only on its state, so output is repeatable.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

namespace datagen {

namespace {

constexpr double kPi = 3.14159265358979323846;

float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

void makeParent(const std::string& path) {
    std::filesystem::path p(path);
    // A bare file name has no parent, and an empty path cannot be created as a directory, so it is
    // skipped.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
}

// Three passes of a zero-padded box filter approximate a gaussian of sigma.
int boxHalf(double sigma) {
    // A box of width w has variance (w*w - 1) / 12 and the variances of three passes add up, so w
    // = sqrt(4 * sigma * sigma + 1). For sigma 2 that is 4.12, which gives half 2 and a box of 5
    // samples.
    double w = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
    int half = static_cast<int>(std::lround((w - 1.0) / 2.0));
    // At least 1, so even a tiny positive sigma blurs with a box of 3 samples.
    return std::max(1, half);
}

// Blurs one row or column with a running sum, so the cost does not depend on half. stride is the
// distance between neighbouring samples. tmp is scratch space that the caller passes in again each
// time to save allocations.
void boxPass(float* v, int n, int stride, int half, std::vector<float>& tmp) {
    tmp.assign(static_cast<size_t>(n), 0.0f);
    double sum = 0;
    const double inv = 1.0 / (2 * half + 1);
    // Fills the window for output 0. Samples outside the line count as 0 while the divisor stays
    // the full box width, so values fade towards the borders.
    for (int i = -half; i <= half; ++i)
        if (i >= 0 && i < n) sum += v[static_cast<size_t>(i) * stride];
    for (int i = 0; i < n; ++i) {
        tmp[static_cast<size_t>(i)] = static_cast<float>(sum * inv);
        // Moves the window on by one. With half 2, after output 4 sample 2 leaves and sample 7
        // enters, which leaves 3..7 for output 5.
        int out = i - half, in = i + half + 1;
        if (out >= 0 && out < n) sum -= v[static_cast<size_t>(out) * stride];
        if (in >= 0 && in < n) sum += v[static_cast<size_t>(in) * stride];
    }
    // Copied back only now, because the running sum still needed the unblurred samples when they
    // left the window.
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i) * stride] = tmp[static_cast<size_t>(i)];
}

// Blurs rows and then columns, three times over. stride is the number of floats per pixel, so one
// channel of interleaved data can be treated by pointing v at it. A sigma of 0 or less changes
// nothing.
void blurPlane(float* v, int w, int h, int stride, double sigma) {
    if (sigma <= 0 || w == 0 || h == 0) return;
    int half = boxHalf(sigma);
    std::vector<float> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) boxPass(v + static_cast<size_t>(y) * w * stride, w, stride, half, tmp);
        for (int x = 0; x < w; ++x) boxPass(v + static_cast<size_t>(x) * stride, h, w * stride, half, tmp);
    }
}

// Area weights of a 1-D resample from n to m samples: for each output, the
// source indices and overlap lengths.
struct Tap {
    int src;
    float weight;
};
std::vector<std::vector<Tap>> areaTaps(int n, int m) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(m));
    double ratio = static_cast<double>(n) / m;
    for (int o = 0; o < m; ++o) {
        double a = o * ratio, b = (o + 1) * ratio;
        for (int s = static_cast<int>(std::floor(a)); s < n && s < b; ++s) {
            double lo = std::max(a, static_cast<double>(s)), hi = std::min(b, static_cast<double>(s + 1));
            if (hi > lo) taps[static_cast<size_t>(o)].push_back({s, static_cast<float>((hi - lo) / ratio)});
        }
    }
    return taps;
}

// Whole-number coordinates mean pixel centres here, so callers working with pixel edges subtract
// 0.5 first. Neighbours outside the raster count as transparent, which softens the picture's
// border.
Rgba sampleBilinear(const Raster& r, double x, double y) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = static_cast<float>(x - x0), fy = static_cast<float>(y - y0);
    Rgba out{0, 0, 0, 0};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            int sx = x0 + i, sy = y0 + j;
            if (sx < 0 || sy < 0 || sx >= r.width() || sy >= r.height()) continue;
            float wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const Rgba& p = r.at(sx, sy);
            out.r += p.r * wgt;
            out.g += p.g * wgt;
            out.b += p.b * wgt;
            out.a += p.a * wgt;
        }
    return out;
}

// Blends s onto d, both premultiplied. op scales the source's colour and alpha together, which
// keeps the source premultiplied.
void compositePremul(Rgba& d, const Rgba& s, Blend mode, float op) {
    switch (mode) {
    case Blend::Over: {
        float k = 1 - s.a * op;
        d.r = s.r * op + d.r * k;
        d.g = s.g * op + d.g * k;
        d.b = s.b * op + d.b * k;
        d.a = s.a * op + d.a * k;
        break;
    }
    case Blend::Add:
        d.r = std::min(1.0f, d.r + s.r * op);
        d.g = std::min(1.0f, d.g + s.g * op);
        d.b = std::min(1.0f, d.b + s.b * op);
        d.a = std::min(1.0f, d.a + s.a * op);
        break;
    case Blend::Multiply: {
        float a = s.a * op;
        // Multiply needs the colour without its alpha, so it is divided out. At alpha 0 there is
        // nothing to divide by, and white stands in, which leaves the destination as it is.
        float sr = s.a > 0 ? s.r / s.a : 1, sg = s.a > 0 ? s.g / s.a : 1, sb = s.a > 0 ? s.b / s.a : 1;
        // Blends between no change and full tinting: with a 0.5 and sr 0.2 the red is multiplied
        // by 0.6. The destination's alpha is kept.
        d.r *= 1 - a + a * sr;
        d.g *= 1 - a + a * sg;
        d.b *= 1 - a + a * sb;
        break;
    }
    }
}

} // namespace

// t is not limited here, so callers pass 0..1. Alpha is interpolated along with the colours.
Rgba mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgba scaled(const Rgba& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// The result applies this transform first and o second. Scaling by 2 and then moving by 10 takes 1
// to 12; the other order would give 22.
Affine Affine::then(const Affine& o) const {
    return {o.a * a + o.b * d, o.a * b + o.b * e, o.a * c + o.b * f + o.c,
            o.d * a + o.e * d, o.d * b + o.e * e, o.d * c + o.e * f + o.f};
}
Affine Affine::inverse() const {
    double det = a * e - b * d;
    // Only a determinant of exactly 0 is refused; a transform that flattens everything onto a line
    // or point has no way back.
    if (det == 0) throw std::runtime_error("singular transform");
    double ia = e / det, ib = -b / det, id = -d / det, ie = a / det;
    // The translation is the old one passed through the inverted 2x2 part and negated, which takes
    // the moved origin back to 0.
    return {ia, ib, -(ia * c + ib * f), id, ie, -(id * c + ie * f)};
}
// The angle is in radians. A quarter turn takes (1, 0) to (0, 1), which is downwards on screen
// since row 0 is the top.
Affine Affine::rotate(double r) {
    double cs = std::cos(r), sn = std::sin(r);
    return {cs, -sn, 0, sn, cs, 0};
}
Polygon transformed(const Polygon& p, const Affine& t) {
    Polygon out;
    out.reserve(p.size());
    for (auto& v : p) out.push_back(t.apply(v));
    return out;
}

// ---- Mask ------------------------------------------------------------------

void Mask::grow(int x0, int y0, int x1, int y1) {
    // Bounds are half-open and cut to the mask, so every loop over them can index cells without
    // further checks. They must enclose each non-zero cell, because draw, scale and the combining
    // methods look nowhere else.
    x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(w_, x1), y1 = std::min(h_, y1);
    if (x0 >= x1 || y0 >= y1) return;
    // An empty box is replaced instead of united, so its placeholder corners cannot stretch the
    // new one.
    if (bx0_ >= bx1_) {
        bx0_ = x0, by0_ = y0, bx1_ = x1, by1_ = y1;
        return;
    }
    bx0_ = std::min(bx0_, x0), by0_ = std::min(by0_, y0), bx1_ = std::max(bx1_, x1),
    by1_ = std::max(by1_, y1);
}

void Mask::addCoverageRow(int y, const std::vector<float>& row, int x0, int x1) {
    grow(x0, y, x1, y + 1);
    for (int x = x0; x < x1; ++x) {
        float c = clamp01(row[static_cast<size_t>(x)]);
        float& d = cell(x, y);
        // Keeps the larger coverage, so shapes drawn into one mask are united and an overlap does
        // not add up.
        d = std::max(d, c);
    }
}

// Fills with the non-zero winding rule, using 8 scan lines per pixel row and exact horizontal
// coverage on each. The whole list shares one winding count, so an inner outline running the
// opposite way cuts a hole; polygons given in separate calls are united instead.
Mask& Mask::polygons(const std::vector<Polygon>& list) {
    constexpr int kSub = 8;
    double ymin = 1e300, ymax = -1e300, xmin = 1e300, xmax = -1e300;
    for (auto& p : list)
        for (auto& v : p) {
            ymin = std::min(ymin, v.y), ymax = std::max(ymax, v.y);
            xmin = std::min(xmin, v.x), xmax = std::max(xmax, v.x);
        }
    if (ymin > ymax) return *this;
    int y0 = std::max(0, static_cast<int>(std::floor(ymin)));
    int y1 = std::min(h_, static_cast<int>(std::ceil(ymax)) + 1);
    int px0 = std::max(0, static_cast<int>(std::floor(xmin)));
    int px1 = std::min(w_, static_cast<int>(std::ceil(xmax)) + 1);
    if (px0 >= px1) return *this;
    // The arrays are longer than a row because diff is also written at index w_ when a span
    // reaches the right border.
    std::vector<float> part(static_cast<size_t>(w_) + 2), diff(static_cast<size_t>(w_) + 2),
        row(static_cast<size_t>(w_) + 1);
    std::vector<std::pair<double, int>> xs;
    const float unit = 1.0f / kSub;
    for (int y = y0; y < y1; ++y) {
        std::fill(part.begin(), part.end(), 0.0f);
        std::fill(diff.begin(), diff.end(), 0.0f);
        for (int s = 0; s < kSub; ++s) {
            double sy = y + (s + 0.5) / kSub;
            xs.clear();
            for (auto& p : list) {
                size_t n = p.size();
                for (size_t i = 0; i < n; ++i) {
                    // The index wraps, so the last point is joined to the first and callers need
                    // not repeat it.
                    Vec2 a = p[i], b = p[(i + 1) % n];
                    // A horizontal edge crosses no scan line and would divide by zero below.
                    if (a.y == b.y) continue;
                    int dir = a.y < b.y ? 1 : -1;
                    if (a.y > b.y) std::swap(a, b);
                    // The top end counts and the bottom end does not, so a corner shared by two
                    // edges that continue downwards is crossed once. The direction had to be taken
                    // before the swap.
                    if (sy < a.y || sy >= b.y) continue;
                    double x = a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y);
                    xs.push_back({x, dir});
                }
            }
            std::sort(xs.begin(), xs.end());
            int wind = 0;
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                wind += xs[i].second;
                if (wind == 0) continue;
                // Spans are cut to the row only after the winding was counted; dropping crossings
                // left of the picture would leave shapes that start outside it unfilled.
                double xa = std::clamp(xs[i].first, 0.0, static_cast<double>(w_));
                double xb = std::clamp(xs[i + 1].first, 0.0, static_cast<double>(w_));
                if (xb <= xa) continue;
                int ia = static_cast<int>(std::floor(xa)), ib = static_cast<int>(std::floor(xb));
                if (ia == ib) {
                    // A span within one pixel adds only its width. One from 2.25 to 5.5 instead
                    // adds 0.75 to part[2] and 0.5 to part[5], and marks pixels 3 and 4 as full
                    // through diff, +1 at 3 and -1 at 5, all times 1/8.
                    part[static_cast<size_t>(ia)] += static_cast<float>(xb - xa) * unit;
                } else {
                    part[static_cast<size_t>(ia)] += static_cast<float>(ia + 1 - xa) * unit;
                    if (ib < w_) part[static_cast<size_t>(ib)] += static_cast<float>(xb - ib) * unit;
                    diff[static_cast<size_t>(ia + 1)] += unit;
                    diff[static_cast<size_t>(ib)] -= unit;
                }
            }
        }
        float run = 0;
        for (int x = 0; x < w_; ++x) {
            // The running sum turns the start and end marks into full coverage, so a wide span
            // costs no more than a narrow one.
            run += diff[static_cast<size_t>(x)];
            row[static_cast<size_t>(x)] = run + part[static_cast<size_t>(x)];
        }
        addCoverageRow(y, row, px0, px1);
    }
    return *this;
}

Mask& Mask::polygon(const Polygon& pts) {
    return polygons({pts});
}

Mask& Mask::ellipse(double cx, double cy, double rx, double ry) {
    double perim = 2 * kPi * std::max(rx, ry);
    // Sides are about 1.5 pixels long, within 16 to 1440 of them: radius 10 gives 41 sides, while
    // radius 400 would give 1675 and is held at 1440.
    int n = std::clamp(static_cast<int>(perim / 1.5), 16, 1440);
    Polygon p;
    p.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double t = 2 * kPi * i / n;
        p.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return polygon(p);
}

Mask& Mask::rect(double x0, double y0, double x1, double y1) {
    return polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

Mask& Mask::line(Vec2 a, Vec2 b, double width) {
    // A line thinner than a pixel is drawn one pixel wide with reduced coverage, so width 0.3
    // shows as a 30% line instead of breaking up.
    double hw = std::max(0.5, width / 2);
    float thin = static_cast<float>(std::min(1.0, width));
    int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - hw - 1)));
    int x1 = std::min(w_, static_cast<int>(std::ceil(std::max(a.x, b.x) + hw + 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - hw - 1)));
    int y1 = std::min(h_, static_cast<int>(std::ceil(std::max(a.y, b.y) + hw + 1)));
    Vec2 d = b - a;
    double len2 = d.x * d.x + d.y * d.y;
    grow(x0, y0, x1, y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Vec2 p{x + 0.5, y + 0.5};
            double t = len2 > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2 : 0;
            // Limiting t to the segment measures from the nearest end point beyond it, which
            // rounds the ends. A line of length 0 becomes a dot.
            t = std::clamp(t, 0.0, 1.0);
            double dx = p.x - (a.x + d.x * t), dy = p.y - (a.y + d.y * t);
            // Coverage falls across one pixel centred on the edge: with hw 2 it is 1 at distance
            // 1.5, 0.5 at 2 and 0 at 2.5.
            float c = clamp01(static_cast<float>(hw + 0.5 - std::sqrt(dx * dx + dy * dy))) * thin;
            float& m = cell(x, y);
            m = std::max(m, c);
        }
    return *this;
}

Mask& Mask::intersect(const Mask& o) {
    // Outside the other mask's bounds the product is 0.
    int ox0, oy0, ox1, oy1;
    o.bounds(ox0, oy0, ox1, oy1);
    for (int y = by0_; y < by1_; ++y)
        for (int x = bx0_; x < bx1_; ++x)
            cell(x, y) *= (x >= ox0 && x < ox1 && y >= oy0 && y < oy1) ? o.at(x, y) : 0.0f;
    bx0_ = std::max(bx0_, ox0), by0_ = std::max(by0_, oy0), bx1_ = std::min(bx1_, ox1),
    by1_ = std::min(by1_, oy1);
    // Boxes that do not overlap would leave crossed corners. Both axes are reset because grow
    // tests only the x range for emptiness.
    if (bx0_ >= bx1_ || by0_ >= by1_) bx0_ = w_, by0_ = h_, bx1_ = 0, by1_ = 0;
    return *this;
}
Mask& Mask::subtract(const Mask& o) {
    int ox0, oy0, ox1, oy1;
    o.bounds(ox0, oy0, ox1, oy1);
    int x0 = std::max(bx0_, ox0), y0 = std::max(by0_, oy0), x1 = std::min(bx1_, ox1),
        y1 = std::min(by1_, oy1);
    // Only the overlap of both boxes can change. The own box is left as it is, even if everything
    // in it was removed; it may be too large but never too small.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) cell(x, y) *= 1 - o.at(x, y);
    return *this;
}
Mask& Mask::unite(const Mask& o) {
    int ox0, oy0, ox1, oy1;
    o.bounds(ox0, oy0, ox1, oy1);
    ox1 = std::min(ox1, w_), oy1 = std::min(oy1, h_);
    // The box has to grow before the copy, since the other mask may lie outside it.
    grow(ox0, oy0, ox1, oy1);
    for (int y = oy0; y < oy1; ++y)
        for (int x = ox0; x < ox1; ++x) cell(x, y) = std::max(cell(x, y), o.at(x, y));
    return *this;
}
Mask& Mask::scale(float k) {
    for (int y = by0_; y < by1_; ++y)
        for (int x = bx0_; x < bx1_; ++x) cell(x, y) = clamp01(cell(x, y) * k);
    return *this;
}
Mask& Mask::blur(double radius) {
    blurPlane(v_.data(), w_, h_, 1, radius);
    // Blurring spreads coverage beyond the old box, so the bounds become the whole mask, and later
    // operations on it visit every cell.
    bx0_ = by0_ = 0, bx1_ = w_, by1_ = h_;
    return *this;
}
Mask Mask::shifted(int dx, int dy) const {
    Mask m(w_, h_);
    // grow cuts the moved box to the mask, so content pushed over the border is lost and shifting
    // back does not restore it.
    m.grow(bx0_ + dx, by0_ + dy, bx1_ + dx, by1_ + dy);
    for (int y = m.by0_; y < m.by1_; ++y)
        for (int x = m.bx0_; x < m.bx1_; ++x) m.cell(x, y) = at(x - dx, y - dy);
    return m;
}
Mask Mask::edge(double width) const {
    // Shrink by blurring and thresholding: pixels deep inside stay near 1.
    Mask inner = *this;
    inner.blur(width / 2);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float v = inner.at(x, y);
            // Along a straight border the blurred value is about 0.5. Values up to 0.75 become 0
            // and 1 stays 1, so the inner shape pulls back from the outline; 0.875, for instance,
            // gives 0.5.
            inner.cell(x, y) = clamp01((v - 0.75f) * 4.0f);
        }
    Mask rim = *this;
    // Removing the inner shape from the original leaves a band that never reaches outside the
    // original outline.
    rim.subtract(inner);
    return rim;
}

// ---- Paints ----------------------------------------------------------------

Paint solid(Rgba c) {
    return [c](double, double) { return c; };
}
Paint linear(Vec2 p0, Rgba c0, Vec2 p1, Rgba c1) {
    return linearStops(p0, p1, {{0.0f, c0}, {1.0f, c1}});
}
// The stops must not be empty and must be in ascending order. The colour depends only on the
// position along p0 to p1 and stays constant across it.
Paint linearStops(Vec2 p0, Vec2 p1, std::vector<std::pair<float, Rgba>> stops) {
    Vec2 d = p1 - p0;
    double len2 = d.x * d.x + d.y * d.y;
    return [=](double x, double y) {
        // Projects the point onto the line, giving 0 at p0 and 1 at p1. If both points coincide, t
        // is 0 everywhere.
        float t = len2 > 0 ? static_cast<float>(((x - p0.x) * d.x + (y - p0.y) * d.y) / len2) : 0.0f;
        t = clamp01(t);
        if (t <= stops.front().first) return stops.front().second;
        for (size_t i = 1; i < stops.size(); ++i)
            if (t <= stops[i].first) {
                float span = stops[i].first - stops[i - 1].first;
                // With stops at 0, 0.25 and 1, a t of 0.5 falls in the second stretch and mixes
                // its two colours at 0.25 / 0.75, one third of the way.
                return mix(stops[i - 1].second, stops[i].second,
                           span > 0 ? (t - stops[i - 1].first) / span : 1);
            }
        return stops.back().second;
    };
}
Paint radial(Vec2 c, double radius, Rgba inner, Rgba outer) {
    return [=](double x, double y) {
        double d = std::sqrt((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y));
        // Beyond the radius the outer colour continues. The radius must be positive, since the
        // distance is divided by it.
        return mix(inner, outer, clamp01(static_cast<float>(d / radius)));
    };
}

// ---- Raster ----------------------------------------------------------------

void Raster::fill(Rgba c) {
    // Takes an ordinary colour, stores it premultiplied and replaces the old pixels instead of
    // blending.
    Rgba p{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    std::fill(p_.begin(), p_.end(), p);
}

void Raster::draw(const Mask& m, const Paint& paint, Blend mode, float opacity) {
    int x0, y0, x1, y1;
    m.bounds(x0, y0, x1, y1);
    // The mask may have another size than the raster, so its box is cut to both.
    x1 = std::min({x1, w_, m.width()}), y1 = std::min({y1, h_, m.height()});
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float cov = m.at(x, y);
            if (cov <= 0) continue;
            Rgba c = paint(x + 0.5, y + 0.5);
            // Coverage, paint alpha and opacity merge into one alpha, which then premultiplies the
            // colour.
            float a = clamp01(c.a * cov * opacity);
            Rgba s{c.r * a, c.g * a, c.b * a, a};
            // Added light raises alpha only by its brightness, so a dark colour does not make a
            // transparent background opaque: a 0.5 with brightest channel 0.2 adds 0.1.
            if (mode == Blend::Add) s.a = a * std::max({c.r, c.g, c.b});
            // The opacity is already contained in s; passing it again would apply it twice.
            compositePremul(ref(x, y), s, mode, 1.0f);
        }
}

void Raster::fillPolygon(const Polygon& pts, const Paint& paint, Blend mode) {
    // Each call blends through its own mask, so translucent shapes from two calls darken or
    // lighten their overlap twice. Shapes gathered in one mask and drawn once do not.
    Mask m(w_, h_);
    m.polygon(pts);
    draw(m, paint, mode);
}
void Raster::fillEllipse(double cx, double cy, double rx, double ry, const Paint& paint, Blend mode) {
    Mask m(w_, h_);
    m.ellipse(cx, cy, rx, ry);
    draw(m, paint, mode);
}
void Raster::strokeLine(Vec2 a, Vec2 b, double width, Rgba c, Blend mode) {
    Mask m(w_, h_);
    m.line(a, b, width);
    draw(m, c, mode);
}
void Raster::glow(double cx, double cy, double radius, Rgba c, float strength) {
    // The falloff is exp(-2 * d * d) with d in radii: 0.135 at one radius and 0.0003 at two. At
    // strength 1 that is below half an 8-bit step, so the cut at two radii does not show.
    int x0 = std::max(0, static_cast<int>(cx - radius * 2)),
        x1 = std::min(w_, static_cast<int>(cx + radius * 2) + 1);
    int y0 = std::max(0, static_cast<int>(cy - radius * 2)),
        y1 = std::min(h_, static_cast<int>(cy + radius * 2) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            double dx = (x + 0.5 - cx) / radius, dy = (y + 0.5 - cy) / radius;
            float k = static_cast<float>(std::exp(-2.0 * (dx * dx + dy * dy))) * strength * c.a;
            if (k < 1e-4f) continue;
            Rgba s{c.r * k, c.g * k, c.b * k, k * std::max({c.r, c.g, c.b})};
            compositePremul(ref(x, y), s, Blend::Add, 1.0f);
        }
}

void Raster::blit(const Raster& src, int ox, int oy, Blend mode, float opacity) {
    for (int y = 0; y < src.h_; ++y) {
        int dy = oy + y;
        if (dy < 0 || dy >= h_) continue;
        for (int x = 0; x < src.w_; ++x) {
            int dx = ox + x;
            if (dx < 0 || dx >= w_) continue;
            compositePremul(ref(dx, dy), src.at(x, y), mode, opacity);
        }
    }
}

void Raster::drawTransformed(const Raster& src, const Affine& t, Blend mode, float opacity) {
    // Walks over the destination and looks backwards into the source, so enlarging or turning
    // leaves no gaps. A transform without an inverse throws here.
    Affine inv = t.inverse();
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (Vec2 c : {Vec2{0, 0}, Vec2{static_cast<double>(src.w_), 0}, Vec2{0, static_cast<double>(src.h_)},
                   Vec2{static_cast<double>(src.w_), static_cast<double>(src.h_)}}) {
        Vec2 p = t.apply(c);
        xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    }
    // The box around the four moved corners is widened a little, because the bilinear border fades
    // out just beyond the picture.
    int x0 = std::max(0, static_cast<int>(std::floor(xmin)) - 1),
        x1 = std::min(w_, static_cast<int>(xmax) + 2);
    int y0 = std::max(0, static_cast<int>(std::floor(ymin)) - 1),
        y1 = std::min(h_, static_cast<int>(ymax) + 2);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Vec2 s = inv.apply({x + 0.5, y + 0.5});
            Rgba p = sampleBilinear(src, s.x - 0.5, s.y - 0.5);
            // Tests the colours as well as alpha, and skips a pixel only if it would contribute
            // nothing.
            if (p.a <= 0 && p.r <= 0 && p.g <= 0 && p.b <= 0) continue;
            compositePremul(ref(x, y), p, mode, opacity);
        }
}

Raster Raster::crop(int x, int y, int w, int h) const {
    Raster r(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int sx = x + i, sy = y + j;
            // The result keeps the requested size even where the rectangle leaves the source;
            // pixels there are not copied and stay as the new raster started.
            if (sx >= 0 && sy >= 0 && sx < w_ && sy < h_) r.ref(i, j) = at(sx, sy);
        }
    return r;
}

Raster Raster::downscale(int f) const {
    if (f <= 1) return *this;
    // Rounds up so that leftover samples are kept: 10 samples at factor 3 make 4 pixels. The last
    // one has 1 of 3 columns, and since the divisor stays f * f it comes out fainter.
    int w = (w_ + f - 1) / f, h = (h_ + f - 1) / f;
    Raster r(w, h);
    const float inv = 1.0f / static_cast<float>(f * f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba s{0, 0, 0, 0};
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) {
                    int sx = x * f + i, sy = y * f + j;
                    if (sx >= w_ || sy >= h_) continue;
                    const Rgba& p = at(sx, sy);
                    s.r += p.r, s.g += p.g, s.b += p.b, s.a += p.a;
                }
            r.ref(x, y) = {s.r * inv, s.g * inv, s.b * inv, s.a * inv};
        }
    return r;
}

Raster Raster::resized(int w, int h) const {
    // Resamples the width first and then the height, which is far less work than weighting a full
    // rectangle for each pixel. Premultiplied colour keeps transparent pixels from tinting their
    // neighbours.
    auto tx = areaTaps(w_, w), ty = areaTaps(h_, h);
    Raster mid(w, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba s{0, 0, 0, 0};
            for (auto& t : tx[static_cast<size_t>(x)]) {
                const Rgba& p = at(t.src, y);
                s.r += p.r * t.weight, s.g += p.g * t.weight, s.b += p.b * t.weight, s.a += p.a * t.weight;
            }
            mid.ref(x, y) = s;
        }
    Raster r(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba s{0, 0, 0, 0};
            for (auto& t : ty[static_cast<size_t>(y)]) {
                const Rgba& p = mid.at(x, t.src);
                s.r += p.r * t.weight, s.g += p.g * t.weight, s.b += p.b * t.weight, s.a += p.a * t.weight;
            }
            r.ref(x, y) = s;
        }
    return r;
}

// ---- Colour key and writers ------------------------------------------------

int quant8(float v) {
    return static_cast<int>(std::lround(clamp01(v) * 255.0f));
}

void keySafe(Raster& r, float minAlpha) {
    // 8 is the smallest 8-bit value that is not 0 after reduction to 5 bits (8 >> 3 = 1).
    const float lift = 8.0f / 255.0f;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            Rgba& p = r.ref(x, y);
            // Tests the rounded values, because the writers store exactly those.
            if (!isKey565(quant8(p.r), quant8(p.g), quant8(p.b))) continue;
            if (p.a >= minAlpha) {
                p.r = std::max(p.r, lift), p.g = std::max(p.g, lift), p.b = std::max(p.b, lift);
                // Keep the stored colour at or above 8 after rounding.
                if (quant8(p.r) < 8 || quant8(p.b) < 8) p.r = p.g = p.b = lift + 0.5f / 255.0f;
            } else {
                // Too faint to count as visible, so the pixel is cleared completely.
                p = {0, 0, 0, 0};
            }
        }
}

int countKeyedVisible(const Raster& r, float minAlpha) {
    int n = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const Rgba& p = r.at(x, y);
            // Uses the same test and threshold as keySafe, so it can check a picture before or
            // after that step without changing it.
            if (p.a >= minAlpha && isKey565(quant8(p.r), quant8(p.g), quant8(p.b))) ++n;
        }
    return n;
}

std::vector<unsigned char> encodeBmp24(const Raster& r) {
    const int w = r.width(), h = r.height();
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored in 16.
    const int rowBytes = (w * 3 + 3) & ~3;
    const uint32_t dataSize = static_cast<uint32_t>(rowBytes) * static_cast<uint32_t>(h);
    // 54 is the 14-byte file header plus the 40-byte info header. The zero fill supplies the row
    // padding and the header fields not set below, among them compression, where 0 means none.
    std::vector<unsigned char> out(54 + dataSize, 0);
    // Bytes are placed one at a time, low byte first, so the file is the same on any host byte
    // order.
    auto put16 = [&](size_t at, uint32_t v) {
        out[at] = static_cast<unsigned char>(v & 0xff);
        out[at + 1] = static_cast<unsigned char>((v >> 8) & 0xff);
    };
    auto put32 = [&](size_t at, uint32_t v) {
        put16(at, v & 0xffff);
        put16(at + 2, v >> 16);
    };
    out[0] = 'B', out[1] = 'M';
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    put32(22, static_cast<uint32_t>(h));
    put16(26, 1);
    put16(28, 24);
    put32(34, dataSize);
    put32(38, 2835);
    put32(42, 2835);
    for (int y = 0; y < h; ++y) {
        // A positive height in the header means that rows are stored bottom up, so row 0 goes
        // last.
        size_t row = 54 + static_cast<size_t>(h - 1 - y) * rowBytes;
        for (int x = 0; x < w; ++x) {
            const Rgba& p = r.at(x, y);
            // BMP stores blue, green, red. The premultiplied values are written directly, which
            // shows the picture as if over black.
            out[row + static_cast<size_t>(x) * 3 + 0] = static_cast<unsigned char>(quant8(p.b));
            out[row + static_cast<size_t>(x) * 3 + 1] = static_cast<unsigned char>(quant8(p.g));
            out[row + static_cast<size_t>(x) * 3 + 2] = static_cast<unsigned char>(quant8(p.r));
        }
    }
    return out;
}

void writeBmp24(const Raster& r, const std::string& path) {
    makeParent(path);
    auto bytes = encodeBmp24(r);
    std::FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) throw std::runtime_error("cannot write " + path);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
    // fclose stands first so that it runs even after a short write; it can also fail itself when
    // the last buffered bytes do not reach the disk.
    ok = std::fclose(fp) == 0 && ok;
    if (!ok) throw std::runtime_error("cannot write " + path);
}

void writeJpeg(const Raster& r, const std::string& path, int quality) {
    makeParent(path);
    std::FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, fp);
    cinfo.image_width = static_cast<JDIMENSION>(r.width());
    cinfo.image_height = static_cast<JDIMENSION>(r.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults are chosen from the input colour space, so that has to be set before, and the
    // quality after, or the defaults would overwrite it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(r.width()) * 3);
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            const Rgba& p = r.at(x, y);
            row[static_cast<size_t>(x) * 3 + 0] = static_cast<JSAMPLE>(quant8(p.r));
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<JSAMPLE>(quant8(p.g));
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<JSAMPLE>(quant8(p.b));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (std::fclose(fp) != 0) throw std::runtime_error("cannot write " + path);
}

void writePng(const Raster& r, const std::string& path, bool withAlpha) {
    makeParent(path);
    std::FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, which then returns non-zero and takes
    // the clean-up path. The order of the tests matters: setjmp needs a valid png.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(fp);
        throw std::runtime_error("cannot write " + path);
    }
    png_init_io(png, fp);
    const int ch = withAlpha ? 4 : 3;
    png_set_IHDR(png, info, static_cast<png_uint_32>(r.width()), static_cast<png_uint_32>(r.height()), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(r.width()) * ch);
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            const Rgba& p = r.at(x, y);
            // PNG expects colour without premultiplied alpha, so it is divided out: red 0.25 at
            // alpha 0.5 is stored as 0.5, or 128. Without an alpha channel the values stay as over
            // black.
            float k = (withAlpha && p.a > 0) ? 1.0f / p.a : 1.0f;
            png_byte* o = &row[static_cast<size_t>(x) * ch];
            o[0] = static_cast<png_byte>(quant8(p.r * k));
            o[1] = static_cast<png_byte>(quant8(p.g * k));
            o[2] = static_cast<png_byte>(quant8(p.b * k));
            if (withAlpha) o[3] = static_cast<png_byte>(quant8(p.a));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(fp) != 0) throw std::runtime_error("cannot write " + path);
}

// ---- Randomness and noise --------------------------------------------------

uint32_t Lcg::next() {
    s_ = s_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // Keeps the upper 31 bits, because the low bits of such a generator repeat after short
    // periods.
    return static_cast<uint32_t>(s_ >> 33);
}
double Lcg::uniform() {
    // Divides by 2^31, so 0 can occur but 1 cannot.
    return next() / 2147483648.0;
}
double Lcg::range(double lo, double hi) {
    return lo + (hi - lo) * uniform();
}
int Lcg::below(int n) {
    // For n of 0 or less the state does not advance, so the following numbers are unaffected.
    return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n));
}

// Each step can be undone, so different inputs give different outputs; 0 stays 0.
uint32_t hash32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

float hashNoise(int x, int y, uint32_t seed) {
    // y and the seed are hashed before x joins in, so the points (x, y) and (y, x) are not tied
    // together. Negative coordinates wrap to unsigned values.
    uint32_t h = hash32(static_cast<uint32_t>(x) * 0x9E3779B1U ^
                        hash32(static_cast<uint32_t>(y) + seed * 0x85EBCA77U));
    // A float holds 24 bits exactly, so nothing is rounded before the division, and both 0 and 1
    // can occur.
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

float valueNoise(double x, double y, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = static_cast<float>(x - x0), fy = static_cast<float>(y - y0);
    // Eases the fraction so that the slope is 0 at the lattice lines, which hides creases between
    // cells: 0.25 becomes 0.156 and 0.5 stays 0.5.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = hashNoise(x0, y0, seed), b = hashNoise(x0 + 1, y0, seed);
    float c = hashNoise(x0, y0 + 1, seed), d = hashNoise(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float fbm(double x, double y, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * valueNoise(x, y, seed + static_cast<uint32_t>(o) * 101U);
        norm += amp;
        // Each octave has about twice the detail at half the strength. The factor is not exactly
        // 2, so the lattice lines of the layers do not keep falling together.
        x *= 2.03, y *= 2.03;
        amp *= 0.5f;
    }
    // Dividing by the summed strengths, 0.875 for three octaves, keeps the result in 0..1. At
    // least one octave is needed, or this divides 0 by 0.
    return sum / norm;
}

} // namespace datagen
