#pragma once
// The generator's drawing core: float RGBA rasters, anti-aliased coverage masks,
// paints (solid colour, gradients, any function of position), compositing,
// blurs, box-filter scaling and the picture writers (BMP, JPEG, PNG).
//
// Conventions:
// - Raster pixels are premultiplied RGBA floats in 0..1, so that compositing,
//   blurring and down-scaling never bleed dark fringes; the RGB of a pixel is
//   therefore its colour over black, which is what the game shows for keyed
//   pictures.
// - Colours handed in (Rgba) are straight (not premultiplied).
// - Pixel (x, y) covers the square [x, x+1) x [y, y+1); shape coordinates are
//   continuous, so a circle centred on (10, 10) is centred on a pixel corner.
// - Everything is deterministic: the noise helpers hash their inputs and the
//   random source is a seeded LCG.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace datagen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

// A colour from 8-bit components; alpha 0..1.
inline Rgba rgb8(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            a};
}
Rgba mix(const Rgba& a, const Rgba& b, float t);
Rgba scaled(const Rgba& c, float k); // RGB times k, alpha kept

struct Vec2 {
    double x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, double k) {
    return {a.x * k, a.y * k};
}

using Polygon = std::vector<Vec2>;

// Simple 2-D affine transform: p' = (a*x + b*y + c, d*x + e*y + f).
struct Affine {
    double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
    Affine then(const Affine& o) const; // first this, then o
    Affine inverse() const;
    static Affine translate(double x, double y) { return {1, 0, x, 0, 1, y}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, 0, sy, 0}; }
    static Affine rotate(double radians); // clockwise on screen (y down)
};
Polygon transformed(const Polygon& p, const Affine& t);

// Coverage in 0..1 over a rectangle of pixels; outside it coverage is 0.
// Shapes are added with max() so overlapping parts of one mask do not
// double-blend when the mask is painted once.
class Mask {
public:
    Mask() = default;
    Mask(int w, int h) : w_(w), h_(h), bx0_(w), by0_(h), v_(static_cast<size_t>(w) * h, 0.0f) {}
    int width() const { return w_; }
    int height() const { return h_; }
    float at(int x, int y) const {
        return (x < 0 || y < 0 || x >= w_ || y >= h_) ? 0.0f : v_[static_cast<size_t>(y) * w_ + x];
    }
    // Direct write access; the whole mask then counts as possibly covered.
    float& ref(int x, int y) {
        bx0_ = by0_ = 0, bx1_ = w_, by1_ = h_;
        return cell(x, y);
    }
    // Writes one pixel, widening the bounds by it only.
    void set(int x, int y, float v) {
        grow(x, y, x + 1, y + 1);
        cell(x, y) = v;
    }
    // The rectangle [x0, x1) x [y0, y1) outside which coverage is 0 (empty when x0 >= x1).
    void bounds(int& x0, int& y0, int& x1, int& y1) const { x0 = bx0_, y0 = by0_, x1 = bx1_, y1 = by1_; }

    // Non-zero winding fill, 8 sub-scanlines with exact horizontal coverage.
    Mask& polygon(const Polygon& pts);
    Mask& polygons(const std::vector<Polygon>& list); // one fill, so holes by winding work
    Mask& ellipse(double cx, double cy, double rx, double ry);
    Mask& circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }
    // A line of the given width with round caps.
    Mask& line(Vec2 a, Vec2 b, double width);
    Mask& rect(double x0, double y0, double x1, double y1);

    Mask& intersect(const Mask& o); // this *= o
    Mask& subtract(const Mask& o);  // this *= 1 - o
    Mask& unite(const Mask& o);     // this = max(this, o)
    Mask& scale(float k);           // coverage times k (clamped)
    Mask& blur(double radius);      // approximately gaussian (three box passes)
    // The mask moved by (dx, dy) whole pixels.
    Mask shifted(int dx, int dy) const;
    // A rim: coverage of this minus this shrunk by about `width` pixels.
    Mask edge(double width) const;

private:
    float& cell(int x, int y) { return v_[static_cast<size_t>(y) * w_ + x]; }
    void grow(int x0, int y0, int x1, int y1); // widens the bounds by a rectangle (clipped)
    void addCoverageRow(int y, const std::vector<float>& row, int x0, int x1);
    int w_ = 0, h_ = 0;
    int bx0_ = 0, by0_ = 0, bx1_ = 0, by1_ = 0;
    std::vector<float> v_;
};

// Colour as a function of position (pixel centres are x + 0.5, y + 0.5).
using Paint = std::function<Rgba(double x, double y)>;
Paint solid(Rgba c);
Paint linear(Vec2 p0, Rgba c0, Vec2 p1, Rgba c1);
// Gradient through several stops (t in 0..1, ascending) along p0 -> p1.
Paint linearStops(Vec2 p0, Vec2 p1, std::vector<std::pair<float, Rgba>> stops);
Paint radial(Vec2 centre, double radius, Rgba inner, Rgba outer);

enum class Blend {
    Over,    // source over destination
    Add,     // additive light (glows, engine flames)
    Multiply // darkens destination RGB by the source colour, weighted by coverage
};

class Raster {
public:
    Raster() = default;
    Raster(int w, int h) : w_(w), h_(h), p_(static_cast<size_t>(w) * h, Rgba{0, 0, 0, 0}) {}
    int width() const { return w_; }
    int height() const { return h_; }
    // Premultiplied pixel.
    const Rgba& at(int x, int y) const { return p_[static_cast<size_t>(y) * w_ + x]; }
    Rgba& ref(int x, int y) { return p_[static_cast<size_t>(y) * w_ + x]; }

    void fill(Rgba straight);
    // Paints the mask with the paint; opacity scales coverage.
    void draw(const Mask& m, const Paint& paint, Blend mode = Blend::Over, float opacity = 1.0f);
    void draw(const Mask& m, Rgba c, Blend mode = Blend::Over, float opacity = 1.0f) {
        draw(m, solid(c), mode, opacity);
    }
    // Convenience shapes.
    void fillPolygon(const Polygon& pts, const Paint& paint, Blend mode = Blend::Over);
    void fillEllipse(double cx, double cy, double rx, double ry, const Paint& paint,
                     Blend mode = Blend::Over);
    void strokeLine(Vec2 a, Vec2 b, double width, Rgba c, Blend mode = Blend::Over);
    // A soft additive halo: a blurred disc of the colour.
    void glow(double cx, double cy, double radius, Rgba c, float strength = 1.0f);

    // Places src (premultiplied) with its top-left at (x, y).
    void blit(const Raster& src, int x, int y, Blend mode = Blend::Over, float opacity = 1.0f);
    // Draws src through a transform (src pixel coords -> this), bilinear.
    void drawTransformed(const Raster& src, const Affine& srcToDst, Blend mode = Blend::Over,
                         float opacity = 1.0f);

    Raster crop(int x, int y, int w, int h) const;
    Raster downscale(int factor) const; // box filter, size rounded up
    Raster resized(int w, int h) const; // area-weighted box filter to any size

private:
    int w_ = 0, h_ = 0;
    std::vector<Rgba> p_;
};

// 8-bit value of a channel as the writers store it.
int quant8(float v);
// True when an 8-bit colour turns into the transparent key (0) in RGB565.
inline bool isKey565(int r, int g, int b) {
    return r < 8 && g < 4 && b < 8;
}
// Keeps visible pixels out of the colour key: pixels with alpha >= minAlpha
// whose stored colour would be key are lifted to (8, 8, 8), the darkest
// neutral that stays visible; fainter pixels that would be key become fully
// transparent, so the picture's edge is deliberate in both directions.
void keySafe(Raster& r, float minAlpha = 0.5f);
// Number of pixels of r with alpha >= minAlpha whose stored colour is key (0 after keySafe).
int countKeyedVisible(const Raster& r, float minAlpha = 0.5f);

// Writers create parent folders. The stored colour is the pixel over black.
void writeBmp24(const Raster& r, const std::string& path);
void writeJpeg(const Raster& r, const std::string& path, int quality);
void writePng(const Raster& r, const std::string& path, bool withAlpha = true);
// The bytes writeBmp24 would write (for tests and checksums).
std::vector<unsigned char> encodeBmp24(const Raster& r);

// Deterministic randomness.
class Lcg {
public:
    explicit Lcg(uint64_t seed) : s_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    uint32_t next();
    double uniform();                   // 0 <= u < 1
    double range(double lo, double hi); // lo <= v < hi
    int below(int n);                   // 0 <= v < n

private:
    uint64_t s_;
};
uint32_t hash32(uint32_t x);
float hashNoise(int x, int y, uint32_t seed);                  // 0..1, per lattice point
float valueNoise(double x, double y, uint32_t seed);           // 0..1, smooth
float fbm(double x, double y, uint32_t seed, int octaves = 4); // 0..1, fractal sum

} // namespace datagen
