// Image items and lists: plain, stretched, translucent and rotated drawing of
// one cell of a picture, always clipped to the destination's clip rectangle.
#include "image_list.h"

#include "errors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <type_traits>

namespace plat {

namespace {

// Sine and cosine of a byte angle, with the quarter turns exact so that a
// rotation by 64 maps pixel centres onto pixel centres.
struct AngleTable {
    double c[256], s[256];
    AngleTable() {
        for (int i = 0; i < 256; ++i) {
            const double a = i * std::numbers::pi / 128.0;
            c[i] = std::cos(a);
            s[i] = std::sin(a);
        }
        for (int q = 0; q < 4; ++q) {
            static const double cs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
            c[q * 64] = cs[q][0];
            s[q * 64] = cs[q][1];
        }
    }
};
const AngleTable& angles() {
    static const AngleTable t;
    return t;
}

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
int64_t ceilDiv(int64_t a, int64_t b) {
    return -floorDiv(-a, b);
}

// Narrows [lo, hi] (inclusive) to the steps t where 0 <= s0 + t*ds < limit.
void narrow(int64_t s0, int64_t ds, int64_t limit, int64_t& lo, int64_t& hi) {
    if (ds == 0) {
        if (s0 < 0 || s0 >= limit) hi = lo - 1;
        return;
    }
    int64_t a, b; // t range satisfying both bounds
    if (ds > 0) {
        a = ceilDiv(-s0, ds);
        b = floorDiv(limit - 1 - s0, ds);
    } else {
        a = ceilDiv(limit - 1 - s0, ds);
        b = floorDiv(-s0, ds);
    }
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

// Pixel writers: opaque copy, keyed copy, blended copy, keyed blend.
struct Copy {
    void operator()(uint16_t& d, uint16_t s) const { d = s; }
};
struct KeyCopy {
    void operator()(uint16_t& d, uint16_t s) const {
        if (s != 0) d = s;
    }
};
struct Blend {
    uint32_t a;
    void operator()(uint16_t& d, uint16_t s) const { d = Blend565(d, s, a); }
};
struct KeyBlend {
    uint32_t a;
    void operator()(uint16_t& d, uint16_t s) const {
        if (s != 0) d = Blend565(d, s, a);
    }
};

// Calls f with the writer matching the item's transparency and the opacity.
template <class F> void withWriter(bool transparent, uint32_t a32, F&& f) {
    if (a32 >= 32) {
        if (transparent)
            f(KeyCopy{});
        else
            f(Copy{});
    } else if (transparent) {
        f(KeyBlend{a32});
    } else {
        f(Blend{a32});
    }
}

// Nearest-neighbour scaling of the cell src into r of dst.
template <class W> void stretch(const Surface& pic, const Rect& src, Surface& dst, const Rect& r, W write) {
    const Rect& clip = dst.clip();
    const int x0 = std::max(r.left, clip.left), x1 = std::min(r.right, clip.right);
    const int y0 = std::max(r.top, clip.top), y1 = std::min(r.bottom, clip.bottom);
    if (x0 >= x1 || y0 >= y1) return;
    const int64_t rw = r.width(), rh = r.height(), cw = src.width(), ch = src.height();
    const bool same = rw == cw;
    thread_local std::vector<int> xmap;
    xmap.resize(static_cast<size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x)
        xmap[x - x0] = src.left + static_cast<int>(((2 * (x - r.left) + 1) * cw) / (2 * rw));
    for (int y = y0; y < y1; ++y) {
        const int sy = src.top + static_cast<int>(((2 * (y - r.top) + 1) * ch) / (2 * rh));
        const uint16_t* s = pic.row(sy);
        uint16_t* d = dst.row(y);
        if constexpr (std::is_same_v<W, Copy>) {
            if (same) {
                std::memcpy(d + x0, s + xmap[0], sizeof(uint16_t) * static_cast<size_t>(x1 - x0));
                continue;
            }
        }
        if (same) {
            const uint16_t* sp = s + xmap[0];
            for (int x = x0; x < x1; ++x) write(d[x], *sp++);
        } else {
            for (int x = x0; x < x1; ++x) write(d[x], s[xmap[x - x0]]);
        }
    }
}

} // namespace

int ImageItem::patternCount() const {
    if (picture.empty()) return 0;
    const int cols = picture.width() / cellWidth(), rows = picture.height() / cellHeight();
    return std::max(1, cols * rows);
}

Rect ImageItem::patternRect(int pattern) const {
    const int n = patternCount();
    if (pattern < 0 || pattern >= n)
        throw GameError(ErrorKind::ListIndex, "List index out of bounds (" + std::to_string(pattern) + ")");
    const int cw = std::min(cellWidth(), picture.width()), ch = std::min(cellHeight(), picture.height());
    const int cols = std::max(1, picture.width() / cw);
    const int cx = (pattern % cols) * cw, cy = (pattern / cols) * ch;
    return {cx, cy, cx + cw, cy + ch};
}

// An empty picture (a loading picture that failed to name a file) draws
// nothing rather than failing: the screen then shows no picture.
void ImageItem::Draw(Surface& dst, int x, int y, int pattern) const {
    if (picture.empty()) return;
    const Rect s = patternRect(pattern);
    StretchDraw(dst, {x, y, x + s.width(), y + s.height()}, pattern);
}

void ImageItem::StretchDraw(Surface& dst, const Rect& r, int pattern) const {
    DrawAlpha(dst, r, pattern, 255);
}

void ImageItem::DrawAlpha(Surface& dst, const Rect& r, int pattern, int alpha) const {
    if (picture.empty()) return;
    const Rect s = patternRect(pattern);
    const uint32_t a = Alpha32(alpha);
    if (a == 0 || r.width() <= 0 || r.height() <= 0) return;
    withWriter(transparent, a, [&](auto w) { stretch(picture, s, dst, r, w); });
}

void ImageItem::DrawRotate(Surface& dst, int x, int y, int w, int h, int pattern, double cx, double cy,
                           int angle) const {
    DrawRotateAlpha(dst, x, y, w, h, pattern, cx, cy, angle, 255);
}

// Inverse mapping over the rotated bounding box: each destination pixel
// centre is turned back into the cell in 16.16 fixed point, and each row's
// span of pixels that land inside the cell is solved for up front, so the
// inner loop neither tests bounds nor calls trigonometry.
void ImageItem::DrawRotateAlpha(Surface& dst, int x, int y, int w, int h, int pattern, double cx, double cy,
                                int angle, int alpha) const {
    if (picture.empty()) return;
    const Rect src = patternRect(pattern);
    const uint32_t a = Alpha32(alpha);
    if (a == 0 || w <= 0 || h <= 0) return;
    const int ang = angle & 255;
    const double c = angles().c[ang], s = angles().s[ang];
    const double ox = cx * w, oy = cy * h; // rotation centre in scaled picture units

    // Bounding box of the turned picture.
    double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
    for (int k = 0; k < 4; ++k) {
        const double u = (k & 1 ? w : 0) - ox, v = (k & 2 ? h : 0) - oy;
        const double px = x + u * c - v * s, py = y + u * s + v * c;
        minx = std::min(minx, px), maxx = std::max(maxx, px);
        miny = std::min(miny, py), maxy = std::max(maxy, py);
    }
    const Rect& clip = dst.clip();
    const int bx0 = std::max(clip.left, static_cast<int>(std::floor(std::max(minx, -1e6))));
    const int bx1 = std::min(clip.right, static_cast<int>(std::ceil(std::min(maxx, 1e6))));
    const int by0 = std::max(clip.top, static_cast<int>(std::floor(std::max(miny, -1e6))));
    const int by1 = std::min(clip.bottom, static_cast<int>(std::ceil(std::min(maxy, 1e6))));
    if (bx0 >= bx1 || by0 >= by1) return;

    const int cw = src.width(), ch = src.height();
    const double kx = static_cast<double>(cw) / w, ky = static_cast<double>(ch) / h;
    constexpr double one = 65536.0;
    // Cell coordinates of a destination point: sx = (dx c + dy s) kx + ox kx,
    // sy = (-dx s + dy c) ky + oy ky, with d measured from (x, y).
    const int64_t dsxX = std::llround(c * kx * one), dsyX = std::llround(-s * ky * one);
    const int64_t dsxY = std::llround(s * kx * one), dsyY = std::llround(c * ky * one);
    const double dx0 = bx0 + 0.5 - x, dy0 = by0 + 0.5 - y;
    int64_t rowSx = std::llround(((dx0 * c + dy0 * s) * kx + ox * kx) * one);
    int64_t rowSy = std::llround(((-dx0 * s + dy0 * c) * ky + oy * ky) * one);
    const int64_t limX = static_cast<int64_t>(cw) << 16, limY = static_cast<int64_t>(ch) << 16;
    thread_local std::vector<const uint16_t*> rows;
    rows.resize(static_cast<size_t>(ch));
    for (int r = 0; r < ch; ++r) rows[static_cast<size_t>(r)] = picture.row(src.top + r) + src.left;

    withWriter(transparent, a, [&](auto write) {
        int64_t sx0 = rowSx, sy0 = rowSy;
        for (int py = by0; py < by1; ++py, sx0 += dsxY, sy0 += dsyY) {
            int64_t lo = 0, hi = bx1 - bx0 - 1;
            narrow(sx0, dsxX, limX, lo, hi);
            narrow(sy0, dsyX, limY, lo, hi);
            if (lo > hi) continue;
            uint16_t* d = dst.row(py) + bx0 + lo;
            uint16_t* const end = d + (hi - lo + 1);
            // Within the span every coordinate is inside the cell, so 32 bits hold them.
            auto sx = static_cast<int32_t>(sx0 + lo * dsxX), sy = static_cast<int32_t>(sy0 + lo * dsyX);
            const auto ix = static_cast<int32_t>(dsxX), iy = static_cast<int32_t>(dsyX);
            for (; d != end; ++d, sx += ix, sy += iy) write(*d, rows[sy >> 16][sx >> 16]);
        }
    });
}

ImageItem& ImageList::add(Surface picture) {
    items_.emplace_back(std::move(picture));
    return items_.back();
}

ImageItem& ImageList::addEmpty() {
    items_.emplace_back();
    return items_.back();
}

void ImageList::remove(int index) {
    (void)(*this)[index];
    items_.erase(items_.begin() + index);
}

ImageItem& ImageList::operator[](int index) {
    if (index < 0 || index >= count())
        throw GameError(ErrorKind::ListIndex, "List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)];
}

const ImageItem& ImageList::operator[](int index) const {
    return const_cast<ImageList&>(*this)[index];
}

} // namespace plat
