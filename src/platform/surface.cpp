// RGB565 pixel buffer with a clip rectangle.
#include "surface.h"

#include <algorithm>

namespace plat {

// Old pixels are not kept: everything becomes 0 and the clip covers the new size. Negative sizes
// count as 0.
void Surface::resize(int w, int h) {
    w_ = std::max(0, w);
    h_ = std::max(0, h);
    pixels_.assign(static_cast<size_t>(w_) * h_, 0);
    resetClip();
}

uint16_t Surface::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    return pixels_[static_cast<size_t>(y) * w_ + x];
}

void Surface::set(int x, int y, uint16_t p) {
    // setClip() keeps the clip inside the surface, so this test also guards the index below.
    if (x < clip_.left || y < clip_.top || x >= clip_.right || y >= clip_.bottom) return;
    pixels_[static_cast<size_t>(y) * w_ + x] = p;
}

void Surface::fill(uint16_t p) {
    // Ignores the clip, unlike fillRect().
    std::fill(pixels_.begin(), pixels_.end(), p);
}

void Surface::fillRect(const Rect& r, uint16_t p) {
    const int l = std::max(r.left, clip_.left), t = std::max(r.top, clip_.top);
    const int rr = std::min(r.right, clip_.right), b = std::min(r.bottom, clip_.bottom);
    // Without this, an empty overlap could hand std::fill a reversed range.
    if (l >= rr || t >= b) return;
    for (int y = t; y < b; ++y) std::fill(row(y) + l, row(y) + rr, p);
}

void Surface::setClip(const Rect& r) {
    clip_.left = std::clamp(r.left, 0, w_);
    clip_.top = std::clamp(r.top, 0, h_);
    // Clamping from the new left edge keeps the width from going negative: on a width of 100,
    // 120..150 becomes 100..100.
    clip_.right = std::clamp(r.right, clip_.left, w_);
    clip_.bottom = std::clamp(r.bottom, clip_.top, h_);
}

} // namespace plat
