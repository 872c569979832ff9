#pragma once
// A 16-bit RGB565 pixel buffer: the back buffer and every loaded picture.
// Drawing into it clips to its clip rectangle (the whole surface by default).
#include "color.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

class Surface {
public:
    Surface() = default;
    Surface(int w, int h) { resize(w, h); }

    void resize(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }

    uint16_t* row(int y) { return pixels_.data() + static_cast<size_t>(y) * w_; }
    const uint16_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * w_; }
    uint16_t* data() { return pixels_.data(); }
    const uint16_t* data() const { return pixels_.data(); }

    // Reads and writes outside the surface are ignored (reads give 0).
    uint16_t get(int x, int y) const;
    void set(int x, int y, uint16_t p);

    void fill(uint16_t p);
    void fillRect(const Rect& r, uint16_t p); // clipped

    const Rect& clip() const { return clip_; }
    void setClip(const Rect& r);
    void resetClip() { clip_ = {0, 0, w_, h_}; }

private:
    int w_ = 0, h_ = 0;
    std::vector<uint16_t> pixels_;
    Rect clip_;
};

} // namespace plat
