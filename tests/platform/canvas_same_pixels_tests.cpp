// The faster drawing paths give exactly the pixels of the plain ones: the arc
// sweep decided by cross products against the angle rule over every pixel of
// many boxes and ray pairs; arcs, ellipses and wide lines against a plain
// reference drawing (every span worked out three times, atan2 for every
// outline pixel, the pen tip stamped at every point).
#include "platform/arc_sweep.h"
#include "platform/canvas.h"
#include "platform/numbers.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace plat;

namespace {

// Every pixel of the box (l, t)-(l + w, t + h), rays through (x3, y3) and
// (x4, y4), as the canvas hands them over; returns the number of disagreements.
int compareBox(int l, int t, int w, int h, int x3, int y3, int x4, int y4) {
    // Centre of the pixels l..l+w-1, not of the box edges. With l = -4 and w = 9 it is 0, on a
    // pixel; with l = -5 and w = 10 it is -0.5, between two.
    const double cx = (2.0 * l + w - 1) / 2.0, cy = (2.0 * t + h - 1) / 2.0;
    // The last argument is half the longer side, the size the fast test is built for. The slow
    // rule is taken from the same object, so both judge identical rays.
    const RaySweep fast(x3 - cx, y3 - cy, x4 - cx, y4 - cy, std::max(w, h) / 2.0);
    const AngleSweep& slow = fast.angles();
    int bad = 0;
    for (int y = t; y < t + h; ++y)
        for (int x = l; x < l + w; ++x)
            if (fast.contains(x - cx, y - cy) != slow.contains(x - cx, y - cy)) {
                // Only the first three disagreements of a box are printed, but all are counted.
                if (bad++ < 3)
                    ADD_FAILURE() << "box " << l << "," << t << " " << w << "x" << h << " rays (" << x3 << ","
                                  << y3 << ") (" << x4 << "," << y4 << ") pixel " << x << "," << y;
            }
    return bad;
}

} // namespace

// The grid holds 50625 ray pairs for each box, among them equal rays, opposite rays and, where the
// centre falls on a pixel, rays of zero length through the centre itself.
TEST(ArcSweep, EveryRayPairOfASmallGridAgrees) {
    // Boxes of odd and even sides put the centre on a pixel or between two.
    for (const auto& [w, h] : {std::pair{9, 9}, {10, 10}, {9, 12}, {2, 2}, {1, 5}})
        for (int x3 = -7; x3 <= 7; ++x3)
            for (int y3 = -7; y3 <= 7; ++y3)
                for (int x4 = -7; x4 <= 7; ++x4)
                    for (int y4 = -7; y4 <= 7; ++y4)
                        ASSERT_EQ(compareBox(-(w / 2), -(h / 2), w, h, x3, y3, x4, y4), 0);
}

TEST(ArcSweep, ShieldLikeArcsAgreeAtEveryHeading) {
    // Rays 100 px out at the 256 headings, spans from nothing to all the way round.
    for (int r : {1, 2, 3, 7, 16, 30})
        for (int off : {0, 1})
            for (int from = 0; from < 256; ++from)
                for (int span : {0, 1, 6, 58, 64, 127, 128, 129, 198, 250, 255}) {
                    // off also widens the box by one. With off 0 the centre is at cx - 0.5, with
                    // off 1 exactly at cx; vertically it stays at cy - 0.5.
                    const int cx = 300 + off, cy = 200;
                    // Not wrapped to 256: from 255 with span 255 gives 510, so the sine and cosine
                    // must accept headings past one turn.
                    const int to = from + span;
                    // The first ray is the end of the span and the second its start. Span 128
                    // points them opposite ways, and 127 and 129 lie just either side of that.
                    const int x3 = Round(cx + Cos256(to) * 100.0), y3 = Round(cy + Sin256(to) * 100.0);
                    const int x4 = Round(cx + Cos256(from) * 100.0), y4 = Round(cy + Sin256(from) * 100.0);
                    ASSERT_EQ(compareBox(cx - r, cy - r, 2 * r + off, 2 * r, x3, y3, x4, y4), 0);
                }
}

TEST(ArcSweep, RandomBoxesAndRaysAgreeUpToAndPastTheSizeBound) {
    RandomGenerator g;
    // A fixed seed gives the same cases in every run, so the index i in a failure message is
    // enough to find the case again.
    g.seed(4242);
    for (int i = 0; i < 3000; ++i) {
        // Wide boxes are sampled on a lattice of rows and columns to stay quick.
        const int w = 1 + g.next(i % 10 == 0 ? 4000 : 80), h = 1 + g.next(i % 10 == 0 ? 4000 : 80);
        // Every seventh case puts the ray points up to 200000 away, far beyond any of the boxes.
        const int reach = i % 7 == 0 ? 200000 : 150;
        const int x3 = g.next(2 * reach + 1) - reach, y3 = g.next(2 * reach + 1) - reach;
        const int x4 = g.next(2 * reach + 1) - reach, y4 = g.next(2 * reach + 1) - reach;
        const int l = -(w / 2), t = -(h / 2);
        const double cx = (2.0 * l + w - 1) / 2.0, cy = (2.0 * t + h - 1) / 2.0;
        const RaySweep fast(x3 - cx, y3 - cy, x4 - cx, y4 - cy, std::max(w, h) / 2.0);
        // Boxes with sides below 120 get step 1 and are checked at every pixel; a side of 4000
        // gives step 66.
        const int step = std::max(1, std::max(w, h) / 60);
        for (int y = t; y < t + h; y += step)
            for (int x = l; x < l + w; x += step)
                ASSERT_EQ(fast.contains(x - cx, y - cy), fast.angles().contains(x - cx, y - cy))
                    << i << ": box " << w << "x" << h << " rays (" << x3 << "," << y3 << ") (" << x4 << ","
                    << y4 << ") pixel " << x << "," << y;
    }
}

// The plain reference drawing.
namespace reference {

// A round pen tip stored as one inclusive column range per row, relative to the plotted point.
// Width 4 covers -1..2 with centre 0.5 and squared radius 4.25: a corner is at 4.5 and drops out,
// so the first row is 0..1 and the next -1..2. Widths 2 and 3 keep their corners and are full
// squares.
struct PenTip {
    int lo = 0;
    std::vector<std::pair<int, int>> rows;
    explicit PenTip(int w) {
        lo = -((w - 1) / 2);
        const int hi = lo + w - 1;
        const double c = (lo + hi) / 2.0, r2 = (w / 2.0) * (w / 2.0) + 0.25;
        for (int j = lo; j <= hi; ++j) {
            // Both start beyond the opposite end, so the first column inside the circle sets them
            // both.
            int a = hi + 1, b = lo - 1;
            for (int i = lo; i <= hi; ++i)
                if ((i - c) * (i - c) + (j - c) * (j - c) <= r2) a = std::min(a, i), b = std::max(b, i);
            rows.emplace_back(a, b);
        }
    }
};

// Stamps the whole tip at one point. Rectangles exclude their right and bottom edges, hence the +
// 1 on the inclusive ranges. Points outside the clip are passed on too; cutting them off is left
// to Surface.
void plot(Surface& s, int x, int y, int width, uint16_t p) {
    if (width <= 1) {
        s.set(x, y, p);
        return;
    }
    const PenTip t(width);
    for (size_t j = 0; j < t.rows.size(); ++j)
        s.fillRect({x + t.rows[j].first, y + t.lo + static_cast<int>(j), x + t.rows[j].second + 1,
                    y + t.lo + static_cast<int>(j) + 1},
                   p);
}

// r and b are exclusive: the box's last pixel is (r - 1, b - 1).
struct Box {
    int l, t, r, b;
};

// Works out an ellipse row by row from its box. span gives the pixels of a row, inner those not on
// the edge, and outline and inside pass the two sets to a callback. Ranges are inclusive, and {1,
// 0} stands for an empty one.
struct EllipseRows {
    Box box;
    double cx, cy, a, b;
    int y0, y1, x0, x1;
    EllipseRows(const Box& bx, const Rect& clip, int margin) : box(bx) {
        cx = (static_cast<double>(bx.l) + bx.r - 1) / 2.0;
        cy = (static_cast<double>(bx.t) + bx.b - 1) / 2.0;
        a = (static_cast<double>(bx.r) - bx.l) / 2.0;
        b = (static_cast<double>(bx.b) - bx.t) / 2.0;
        // The margin keeps rows and columns just outside the clip, because a wide tip centred
        // there can still reach into it. y1 is exclusive, while x1 is used as an inclusive limit.
        y0 = std::max(bx.t, clip.top - margin), y1 = std::min(bx.b, clip.bottom + margin);
        x0 = clip.left - margin, x1 = clip.right + margin;
    }
    std::pair<int, int> span(int y) const {
        if (y < box.t || y >= box.b) return {1, 0};
        const int64_t w = static_cast<int64_t>(box.r) - box.l, h = static_cast<int64_t>(box.b) - box.t;
        const int64_t dy = y - static_cast<int64_t>(box.t);
        // The middle row, or both middle rows of an even height, always take the full width. In a
        // box 100 wide and 2 high the formula would give a half width of 43.3 and start the row at
        // 7 instead of 0.
        if (dy == (h - 1) / 2 || dy == h / 2) return {box.l, box.r - 1};
        const double v = (y - cy) / b;
        const double hw = a * std::sqrt(std::max(0.0, 1.0 - v * v));
        // The one or two middle columns belong to every row, so a row inside the box is never
        // empty: width 5 gives 2 and 2, width 6 gives 2 and 3.
        const int64_t midL = box.l + (w - 1) / 2, midR = box.l + w / 2;
        // Rounds inwards to whole pixels; the 1e-9 keeps a limit that falls on a whole number from
        // being lost to rounding error. In a 10 x 10 box at 0, row 0 has half width 2.18 around
        // 4.5 and becomes 3..6.
        const double l = std::min<double>(std::max<double>(std::ceil(cx - hw - 1e-9), box.l), midL);
        const double r = std::max<double>(std::min<double>(std::floor(cx + hw + 1e-9), box.r - 1.0), midR);
        return {static_cast<int>(l), static_cast<int>(r)};
    }
    // A pixel is inside when its left, right, upper and lower neighbours all belong to the
    // ellipse. In the 10 x 10 box row 1 spans 1..8 and row 0 only 3..6, so its inner part is 3..6
    // and its edge is 1, 2, 7 and 8. The first and last rows have an empty neighbour and are all
    // edge.
    std::pair<int, int> inner(int y) const {
        const auto [l, r] = span(y);
        const auto [ul, ur] = span(y - 1);
        const auto [dl, dr] = span(y + 1);
        if (ul > ur || dl > dr) return {1, 0};
        return {std::max({ul, dl, l + 1}), std::min({ur, dr, r - 1})};
    }
    template <class F> void outline(F&& f) const {
        for (int y = y0; y < y1; ++y) {
            const auto [l, r] = span(y);
            if (l > r) continue;
            const auto [il, ir] = inner(y);
            auto run = [&](int from, int to) {
                for (int x = std::max(from, x0); x <= std::min(to, x1); ++x) f(x, y);
            };
            // Without inner pixels the whole row is edge. Drawing it in one run keeps each pixel
            // to a single visit.
            if (il > ir) {
                run(l, r);
            } else {
                run(l, il - 1);
                run(ir + 1, r);
            }
        }
    }
    template <class F> void inside(F&& f) const {
        for (int y = y0; y < y1; ++y) {
            const auto [il, ir] = inner(y);
            const int from = std::max(il, x0), to = std::min(ir, x1);
            if (from <= to) f(y, from, to);
        }
    }
};

// Puts the corners in order, since callers may give them either way round.
Box normalised(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void arc(Surface& s, int width, uint16_t p, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const Box b = normalised(x1, y1, x2, y2);
    // A box without width or height draws nothing; it would also make span divide by zero.
    if (b.r == b.l || b.b == b.t) return;
    const EllipseRows e(b, s.clip(), width + 2);
    const AngleSweep sw(x3 - e.cx, y3 - e.cy, x4 - e.cx, y4 - e.cy);
    e.outline([&](int x, int y) {
        // The angle is tested for the outline point, not for each pixel of the tip, so a wide pen
        // may reach a little past the rays.
        if (sw.containsAngle(screenAngle(x - e.cx, y - e.cy))) plot(s, x, y, width, p);
    });
}

void ellipse(Surface& s, int width, uint16_t p, uint16_t bc, int x1, int y1, int x2, int y2) {
    const Box b = normalised(x1, y1, x2, y2);
    if (b.r == b.l || b.b == b.t) return;
    const EllipseRows e(b, s.clip(), width + 2);
    // The filling goes first because the wide tip also covers pixels inside the edge, and the pen
    // must win there.
    e.inside([&](int y, int from, int to) { s.fillRect({from, y, to + 1, y + 1}, bc); });
    e.outline([&](int x, int y) { plot(s, x, y, width, p); });
}

} // namespace reference

TEST(CanvasSamePixels, ArcsAndEllipsesMatchTheReferenceDrawing) {
    RandomGenerator g;
    g.seed(99);
    constexpr Color kPen = 0xFFFFFF, kBrush = 0x3060C0;
    for (int i = 0; i < 4000; ++i) {
        // Mostly boxes around the surface, some far bigger than it (a zoomed
        // shield) and some placed well off it.
        const int big = i % 20 == 0 ? 3000 : 70;
        const int x1 = g.next(2 * big) - big + 40, y1 = g.next(2 * big) - big + 30;
        // The offset runs from about a quarter of big below zero upwards, so the second corner can
        // lie left of or above the first, and boxes of zero size turn up as well.
        const int x2 = x1 + g.next(big) - big / 4, y2 = y1 + g.next(big) - big / 4;
        const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
        const int reach = i % 3 == 0 ? 100 : 12;
        const int x3 = cx + g.next(2 * reach + 1) - reach, y3 = cy + g.next(2 * reach + 1) - reach;
        // Every eleventh case uses the same point for both rays, where the sweep could mean
        // nothing or a full turn.
        const int x4 = i % 11 == 0 ? x3 : cx + g.next(2 * reach + 1) - reach;
        const int y4 = i % 11 == 0 ? y3 : cy + g.next(2 * reach + 1) - reach;
        const int width = 1 + g.next(4);
        Surface want(80, 60), got(80, 60);
        // Every fifth case draws through a smaller clip. The comparison still covers the whole
        // surface, so pixels drawn outside the clip show up too.
        if (i % 5 == 0) want.setClip({5, 7, 61, 50}), got.setClip({5, 7, 61, 50});
        Canvas c(&got);
        // The brush is set for arcs as well. The reference fills nothing there, so an arc that
        // used the brush would fail.
        c.pen.color = kPen, c.pen.width = width, c.brush.color = kBrush;
        if (i % 4 == 3) {
            reference::ellipse(want, width, ToRgb565(kPen), ToRgb565(kBrush), x1, y1, x2, y2);
            c.Ellipse(x1, y1, x2, y2);
        } else {
            reference::arc(want, width, ToRgb565(kPen), x1, y1, x2, y2, x3, y3, x4, y4);
            c.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
        }
        int diff = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) diff += want.get(x, y) != got.get(x, y);
        ASSERT_EQ(diff, 0) << i << ": box (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ") rays ("
                           << x3 << "," << y3 << ") (" << x4 << "," << y4 << ") pen " << width;
    }
}

namespace reference {

// Plots each point of the line with the whole tip; last says whether the end point is drawn. dy is
// kept negative so that one error term serves both axes. From (0,0) to (3,1) err starts at 2 and
// the points are (0,0), (1,0), (2,1) and, with last, (3,1).
void bresenham(Surface& s, int64_t x0, int64_t y0, int64_t x1, int64_t y1, bool last, int width, uint16_t p) {
    const int64_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int64_t err = dx + dy;
    for (;;) {
        if (x0 == x1 && y0 == y1) {
            if (last) plot(s, static_cast<int>(x0), static_cast<int>(y0), width, p);
            return;
        }
        plot(s, static_cast<int>(x0), static_cast<int>(y0), width, p);
        // Taken once before both tests, because the first may change err. When both hold, the step
        // is diagonal.
        const int64_t e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

} // namespace reference

// Wide lines fill each row once instead of stamping the pen tip at every point.
TEST(CanvasSamePixels, WideLinesDrawTheSamePixelsAsStampingTheTip) {
    RandomGenerator g;
    g.seed(7);
    constexpr Color kPen = 0x40C0FF;
    for (int i = 0; i < 3000; ++i) {
        const int reach = i % 4 == 0 ? 200 : 40;
        const int x0 = g.next(2 * reach) - reach + 40, y0 = g.next(2 * reach) - reach + 30;
        // Every 13th line is vertical and, on the next line, every 17th horizontal. When both
        // apply the line has no length, and without its last point nothing may be drawn.
        const int x1 = i % 13 == 0 ? x0 : g.next(2 * reach) - reach + 40;
        const int y1 = i % 17 == 0 ? y0 : g.next(2 * reach) - reach + 30;
        // Every ninth case allows a pen up to 40 wide, more than half the surface's height.
        const int width = 1 + g.next(i % 9 == 0 ? 40 : 7);
        Surface want(80, 60), got(80, 60);
        want.fill(0x1111), got.fill(0x1111);
        if (i % 5 == 0) want.setClip({3, 9, 70, 41}), got.setClip({3, 9, 70, 41});
        // LineTo leaves the last point out.
        reference::bresenham(want, x0, y0, x1, y1, false, width, ToRgb565(kPen));
        Canvas c(&got);
        c.pen.color = kPen, c.pen.width = width;
        c.MoveTo(x0, y0);
        c.LineTo(x1, y1);
        int diff = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) diff += want.get(x, y) != got.get(x, y);
        ASSERT_EQ(diff, 0) << i << ": (" << x0 << "," << y0 << ")-(" << x1 << "," << y1 << ") pen " << width;
    }
}

// Boxes drawn with a wide pen go through the same lines, their last points included.
TEST(CanvasSamePixels, WideRectanglesDrawTheSamePixelsAsStampingTheTip) {
    for (int width = 2; width <= 9; ++width)
        for (int w : {1, 2, 3, 7, 30})
            for (int h : {1, 2, 5, 30}) {
                Surface want(60, 60), got(60, 60);
                // r and b are the last pixels of the box, as the reference lines need them, while
                // Rectangle below takes the exclusive edges l + w and t + h.
                const int l = 10, t = 12, r = l + w - 1, b = t + h - 1;
                const uint16_t p = ToRgb565(0xFFFFFF);
                want.fillRect({l, t, l + w, t + h}, ToRgb565(0x0000FF));
                // The sides go over the filling, each with its last point. For a 1 x 1 box all
                // four lines have no length, and without that point the reference would have no
                // border at all.
                reference::bresenham(want, l, t, r, t, true, width, p);
                reference::bresenham(want, r, t, r, b, true, width, p);
                reference::bresenham(want, r, b, l, b, true, width, p);
                reference::bresenham(want, l, b, l, t, true, width, p);
                Canvas c(&got);
                c.pen.color = 0xFFFFFF, c.pen.width = width, c.brush.color = 0x0000FF;
                c.Rectangle(l, t, l + w, t + h);
                for (int y = 0; y < 60; ++y)
                    for (int x = 0; x < 60; ++x)
                        ASSERT_EQ(got.get(x, y), want.get(x, y))
                            << width << " " << w << "x" << h << " at " << x << "," << y;
            }
}
