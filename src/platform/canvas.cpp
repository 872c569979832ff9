// Canvas primitives with the edge rules the game's drawing relies on: boxes
// leave their right and bottom edge out, a line leaves its last pixel out,
// arcs run counter-clockwise on screen, wide pens are round and centred.
#include "canvas.h"

#include "arc_sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace plat {

namespace {

// The horizontal spans of a round pen tip of the given width, centred on a
// pixel (for even widths the extra row and column go right and down).
struct PenTip {
    int lo = 0;
    std::vector<std::pair<int, int>> rows; // per row from lo: x from, x to (inclusive)
    explicit PenTip(int w) {
        lo = -((w - 1) / 2);
        const int hi = lo + w - 1;
        const double c = (lo + hi) / 2.0, r2 = (w / 2.0) * (w / 2.0) + 0.25;
        for (int j = lo; j <= hi; ++j) {
            int a = hi + 1, b = lo - 1;
            for (int i = lo; i <= hi; ++i)
                if ((i - c) * (i - c) + (j - c) * (j - c) <= r2) a = std::min(a, i), b = std::max(b, i);
            rows.emplace_back(a, b);
        }
    }
};

const PenTip& tip(int w) {
    static thread_local std::vector<PenTip> tips;
    if (tips.empty())
        for (int i = 0; i <= 32; ++i) tips.emplace_back(std::max(i, 1));
    if (w <= 32) return tips[static_cast<size_t>(w)];
    static thread_local PenTip big(1);
    if (static_cast<int>(big.rows.size()) != w) big = PenTip(w);
    return big;
}

void hspan(Surface& s, int y, int x0, int x1, uint16_t p) { // inclusive
    s.fillRect({x0, y, x1 + 1, y + 1}, p);
}

// Puts one point of the pen: a pixel, or the round tip of a wide pen.
void plot(Surface& s, int x, int y, int width, uint16_t p) {
    if (width <= 1) {
        s.set(x, y, p);
        return;
    }
    const PenTip& t = tip(width);
    const Rect& c = s.clip();
    const int n = static_cast<int>(t.rows.size());
    if (int64_t{x} - width >= c.left && int64_t{x} + width < c.right && int64_t{y} + t.lo >= c.top &&
        int64_t{y} + t.lo + n <= c.bottom) {
        // Well inside the clip rectangle (an arc's wide pen, point by point).
        for (int j = 0; j < n; ++j) {
            const auto [a, b] = t.rows[static_cast<size_t>(j)];
            if (a <= b) std::fill(s.row(y + t.lo + j) + x + a, s.row(y + t.lo + j) + x + b + 1, p);
        }
        return;
    }
    for (size_t j = 0; j < t.rows.size(); ++j)
        hspan(s, y + t.lo + static_cast<int>(j), x + t.rows[j].first, x + t.rows[j].second, p);
}

// The points of Bresenham's line from (x0, y0) to (x1, y1); the last one
// only when asked.
template <class F> void bresenhamPoints(int64_t x0, int64_t y0, int64_t x1, int64_t y1, bool last, F&& f) {
    const int64_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int64_t err = dx + dy;
    for (;;) {
        if (x0 == x1 && y0 == y1) {
            if (last) f(static_cast<int>(x0), static_cast<int>(y0));
            return;
        }
        f(static_cast<int>(x0), static_cast<int>(y0));
        const int64_t e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void bresenham(Surface& s, int64_t x0, int64_t y0, int64_t x1, int64_t y1, bool last, int width, uint16_t p) {
    if (width <= 1) {
        bresenhamPoints(x0, y0, x1, y1, last, [&](int x, int y) { s.set(x, y, p); });
        return;
    }
    // A wide pen puts its round tip at every point, all in one colour, so only
    // the union of the tips shows. Along one line that union is a single span
    // in each row: the tip's rows are centred alike and neighbouring points
    // lie one pixel apart. Each row is then filled once.
    const PenTip& t = tip(width);
    const Rect& c = s.clip();
    const int64_t rows = static_cast<int64_t>(t.rows.size());
    const int64_t top = std::max<int64_t>(std::min(y0, y1) + t.lo, c.top);
    const int64_t bottom = std::min<int64_t>(std::max(y0, y1) + t.lo + rows, c.bottom); // exclusive
    if (top >= bottom) return;
    std::vector<std::pair<int64_t, int64_t>> span(
        static_cast<size_t>(bottom - top),
        {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()});
    bresenhamPoints(x0, y0, x1, y1, last, [&](int x, int y) {
        for (int64_t j = 0; j < rows; ++j) {
            const int64_t row = int64_t{y} + t.lo + j;
            if (row < top || row >= bottom) continue;
            auto& sp = span[static_cast<size_t>(row - top)];
            const auto& tr = t.rows[static_cast<size_t>(j)];
            sp.first = std::min(sp.first, int64_t{x} + tr.first);
            sp.second = std::max(sp.second, int64_t{x} + tr.second);
        }
    });
    for (int64_t row = top; row < bottom; ++row) {
        const auto [from, to] = span[static_cast<size_t>(row - top)];
        if (from > to) continue;
        const int l = static_cast<int>(std::max<int64_t>(from, c.left)),
                  r = static_cast<int>(std::min<int64_t>(to + 1, c.right));
        s.fillRect({l, static_cast<int>(row), r, static_cast<int>(row) + 1}, p);
    }
}

// A line far longer than the screen (a zoomed beam or pointer) is first cut
// to the clip rectangle with a margin, so it costs what its visible part does;
// lines within a few screens are drawn exactly as they are.
void line(Surface& s, int x0, int y0, int x1, int y1, bool last, int width, uint16_t p) {
    constexpr int kNear = 8192;
    const Rect& c = s.clip();
    const auto far = [&](int x, int y) {
        return x < c.left - kNear || x > c.right + kNear || y < c.top - kNear || y > c.bottom + kNear;
    };
    if (!far(x0, y0) && !far(x1, y1)) {
        bresenham(s, x0, y0, x1, y1, last, width, p);
        return;
    }
    const double m = width + 2.0;
    const double lo[2] = {c.left - m, c.top - m}, hi[2] = {c.right + m, c.bottom + m};
    const double a[2] = {static_cast<double>(x0), static_cast<double>(y0)};
    const double d[2] = {static_cast<double>(x1) - x0, static_cast<double>(y1) - y0};
    double t0 = 0, t1 = 1;
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0) {
            if (a[k] < lo[k] || a[k] > hi[k]) return;
            continue;
        }
        double ta = (lo[k] - a[k]) / d[k], tb = (hi[k] - a[k]) / d[k];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta), t1 = std::min(t1, tb);
        if (t0 > t1) return;
    }
    const auto at = [&](double t, int k) { return static_cast<int64_t>(std::llround(a[k] + t * d[k])); };
    // When the end was cut off, the pixel left out lies outside anyway.
    bresenham(s, at(t0, 0), at(t0, 1), at(t1, 0), at(t1, 1), last || t1 < 1, width, p);
}

struct Box {
    int l, t, r, b; // r, b exclusive
};
Box normalised(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The pixels of an ellipse inscribed in a box, as one inclusive span per row,
// and the part of each row that lies inside its outline. Only the rows and
// columns near the clip rectangle are visited, so a huge ellipse (a zoomed
// shield) costs no more than one that fits the screen.
struct EllipseRows {
    Box box;
    double cx, cy; // centre in pixel coordinates
    double a, b;   // half axes
    int y0, y1;    // visited rows, exclusive end
    int x0, x1;    // visited columns, inclusive
    EllipseRows(const Box& bx, const Rect& clip, int margin) : box(bx) {
        cx = (static_cast<double>(bx.l) + bx.r - 1) / 2.0;
        cy = (static_cast<double>(bx.t) + bx.b - 1) / 2.0;
        a = (static_cast<double>(bx.r) - bx.l) / 2.0;
        b = (static_cast<double>(bx.b) - bx.t) / 2.0;
        y0 = std::max(bx.t, clip.top - margin), y1 = std::min(bx.b, clip.bottom + margin);
        x0 = clip.left - margin, x1 = clip.right + margin;
    }
    // The span of row y; empty (first > last) outside the box. A pixel is in
    // when its centre lies inside the ellipse; besides, the middle row(s) span
    // the whole box and every row holds the middle column(s), so even a box
    // only two pixels across reaches all four of its sides.
    std::pair<int, int> span(int y) const {
        if (y < box.t || y >= box.b) return {1, 0};
        const int64_t w = static_cast<int64_t>(box.r) - box.l, h = static_cast<int64_t>(box.b) - box.t;
        const int64_t dy = y - static_cast<int64_t>(box.t);
        if (dy == (h - 1) / 2 || dy == h / 2) return {box.l, box.r - 1};
        const double v = (y - cy) / b;
        const double hw = a * std::sqrt(std::max(0.0, 1.0 - v * v));
        const int64_t midL = box.l + (w - 1) / 2, midR = box.l + w / 2;
        const double l = std::min<double>(std::max<double>(std::ceil(cx - hw - 1e-9), box.l), midL);
        const double r = std::max<double>(std::min<double>(std::floor(cx + hw + 1e-9), box.r - 1.0), midR);
        return {static_cast<int>(l), static_cast<int>(r)};
    }
    // Inner part of a row (pixels whose four neighbours are all inside), from
    // the spans of the row above, the row itself and the row below.
    static std::pair<int, int> inner(std::pair<int, int> up, std::pair<int, int> here,
                                     std::pair<int, int> down) {
        if (up.first > up.second || down.first > down.second) return {1, 0};
        return {std::max({up.first, down.first, here.first + 1}),
                std::min({up.second, down.second, here.second - 1})};
    }
    // Calls f(x, y) for every outline pixel near the clip rectangle. Each
    // row's span is worked out once and passed along to its neighbours.
    template <class F> void outline(F&& f) const {
        if (y0 >= y1) return;
        std::pair<int, int> up = span(y0 - 1), here = span(y0);
        for (int y = y0; y < y1; ++y) {
            const std::pair<int, int> down = span(y + 1);
            const auto [l, r] = here;
            const auto [il, ir] = inner(up, here, down);
            up = here, here = down;
            if (l > r) continue;
            auto run = [&](int from, int to) {
                for (int x = std::max(from, x0); x <= std::min(to, x1); ++x) f(x, y);
            };
            if (il > ir) {
                run(l, r);
            } else {
                run(l, il - 1);
                run(ir + 1, r);
            }
        }
    }
    // Calls f(y, from, to) for the inside of every visited row.
    template <class F> void inside(F&& f) const {
        if (y0 >= y1) return;
        std::pair<int, int> up = span(y0 - 1), here = span(y0);
        for (int y = y0; y < y1; ++y) {
            const std::pair<int, int> down = span(y + 1);
            const auto [il, ir] = inner(up, here, down);
            up = here, here = down;
            const int from = std::max(il, x0), to = std::min(ir, x1);
            if (from <= to) f(y, from, to);
        }
    }
};

RaySweep sweep(const EllipseRows& e, int x3, int y3, int x4, int y4) {
    return RaySweep(x3 - e.cx, y3 - e.cy, x4 - e.cx, y4 - e.cy, std::max(e.a, e.b));
}

// Where the ray at screen angle a leaves the ellipse's outline.
std::pair<int, int> rim(const EllipseRows& e, double angle) {
    const double ra = std::max(0.0, e.a - 0.5), rb = std::max(0.0, e.b - 0.5);
    const double c = std::cos(angle), s = -std::sin(angle);
    double k = 0;
    if (ra > 0 && rb > 0) k = 1.0 / std::sqrt((c / ra) * (c / ra) + (s / rb) * (s / rb));
    const auto clampInt = [](double v) { return static_cast<int>(std::clamp(std::round(v), -1e9, 1e9)); };
    return {clampInt(e.cx + c * k), clampInt(e.cy + s * k)};
}

} // namespace

void Canvas::LineTo(int x, int y) {
    if (target_) line(*target_, penX_, penY_, x, y, false, pen.width, ToRgb565(pen.color));
    penX_ = x, penY_ = y;
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!target_) return;
    const Box b = normalised(x1, y1, x2, y2);
    if (b.r == b.l || b.b == b.t) return;
    Surface& s = *target_;
    // A box two pixels across (a star) is all outline: no fill shows.
    const bool allOutline = pen.width <= 1 && (int64_t{b.r} - b.l <= 2 || int64_t{b.b} - b.t <= 2);
    if (brush.style == BrushStyle::Solid && !allOutline)
        s.fillRect({b.l, b.t, b.r, b.b}, ToRgb565(brush.color));
    const uint16_t p = ToRgb565(pen.color);
    if (pen.width <= 1) {
        s.fillRect({b.l, b.t, b.r, b.t + 1}, p);
        s.fillRect({b.l, b.b - 1, b.r, b.b}, p);
        s.fillRect({b.l, b.t, b.l + 1, b.b}, p);
        s.fillRect({b.r - 1, b.t, b.r, b.b}, p);
        return;
    }
    const int r = b.r - 1, bt = b.b - 1;
    line(s, b.l, b.t, r, b.t, true, pen.width, p);
    line(s, r, b.t, r, bt, true, pen.width, p);
    line(s, r, bt, b.l, bt, true, pen.width, p);
    line(s, b.l, bt, b.l, b.t, true, pen.width, p);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (!target_) return;
    const Box b = normalised(x1, y1, x2, y2);
    if (b.r == b.l || b.b == b.t) return;
    Surface& s = *target_;
    const EllipseRows e(b, s.clip(), pen.width + 2);
    if (brush.style == BrushStyle::Solid) {
        const uint16_t bc = ToRgb565(brush.color);
        e.inside([&](int y, int from, int to) { hspan(s, y, from, to, bc); });
    }
    const uint16_t p = ToRgb565(pen.color);
    e.outline([&](int x, int y) { plot(s, x, y, pen.width, p); });
}

void Canvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (!target_) return;
    const Box b = normalised(x1, y1, x2, y2);
    if (b.r == b.l || b.b == b.t) return;
    Surface& s = *target_;
    const EllipseRows e(b, s.clip(), pen.width + 2);
    const RaySweep sw = sweep(e, x3, y3, x4, y4);
    const uint16_t p = ToRgb565(pen.color);
    e.outline([&](int x, int y) {
        if (sw.contains(x - e.cx, y - e.cy)) plot(s, x, y, pen.width, p);
    });
}

void Canvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (!target_) return;
    const Box b = normalised(x1, y1, x2, y2);
    if (b.r == b.l || b.b == b.t) return;
    Surface& s = *target_;
    const EllipseRows e(b, s.clip(), pen.width + 2);
    const RaySweep sw = sweep(e, x3, y3, x4, y4);
    if (brush.style == BrushStyle::Solid) {
        const uint16_t bc = ToRgb565(brush.color);
        e.inside([&](int y, int from, int to) {
            for (int x = from; x <= to; ++x)
                if ((std::abs(x - e.cx) < 0.6 && std::abs(y - e.cy) < 0.6) || sw.contains(x - e.cx, y - e.cy))
                    s.set(x, y, bc);
        });
    }
    const uint16_t p = ToRgb565(pen.color);
    e.outline([&](int x, int y) {
        if (sw.contains(x - e.cx, y - e.cy)) plot(s, x, y, pen.width, p);
    });
    if (const AngleSweep& an = sw.angles(); an.span < kTwoPi) {
        const int cx = static_cast<int>(std::floor(e.cx + 0.5)),
                  cy = static_cast<int>(std::floor(e.cy + 0.5));
        const auto a = rim(e, an.start), z = rim(e, an.start + an.span);
        line(s, cx, cy, a.first, a.second, true, pen.width, p);
        line(s, cx, cy, z.first, z.second, true, pen.width, p);
    }
}

void Canvas::SetPixel(int x, int y, Color c) {
    if (target_) target_->set(x, y, ToRgb565(c));
}

Color Canvas::GetPixel(int x, int y) const {
    return target_ ? FromRgb565(target_->get(x, y)) : 0;
}

// Glyph coverage is blended from the brush colour (the opaque background)
// to the font colour; with a clear brush it blends over what is there.
void Canvas::TextOut(int x, int y, const std::string& utf8) {
    if (!target_ || utf8.empty()) return;
    const TextMask m = FontCache::instance().render(font, utf8);
    // The cell starts where the face's line places it below the point; the
    // rows above it are left as they are, so lines set one cell apart never
    // paint over each other's descenders.
    y += m.top;
    Surface& s = *target_;
    const Rect& clip = s.clip();
    const int x0 = std::max(x, clip.left), x1 = std::min(x + m.width, clip.right);
    const int y0 = std::max(y, clip.top), y1 = std::min(y + m.height, clip.bottom);
    if (x0 >= x1 || y0 >= y1) return;
    const uint16_t fg = ToRgb565(font.color);
    const bool opaque = brush.style == BrushStyle::Solid;
    uint16_t shade[33];
    const uint16_t bg = ToRgb565(brush.color);
    for (uint32_t a = 0; a <= 32; ++a) shade[a] = Blend565(bg, fg, a);
    for (int yy = y0; yy < y1; ++yy) {
        const uint8_t* a = m.alpha.data() + static_cast<size_t>(yy - y) * m.width - x;
        uint16_t* d = s.row(yy);
        if (opaque) {
            for (int xx = x0; xx < x1; ++xx) d[xx] = shade[(a[xx] + 4) >> 3];
        } else {
            for (int xx = x0; xx < x1; ++xx)
                if (a[xx]) d[xx] = Blend565(d[xx], fg, (a[xx] + 4u) >> 3);
        }
    }
}

int Canvas::TextWidth(const std::string& utf8) const {
    return FontCache::instance().textWidth(font, utf8);
}

int Canvas::TextHeight(const std::string&) const {
    return FontCache::instance().textHeight(font);
}

} // namespace plat
