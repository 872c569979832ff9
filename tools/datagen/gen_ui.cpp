// Interface drawing kit (see gen_ui.h).
#include "gen_ui.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {
// Builds a paint for brushed metal. The paint is called with supersampled positions, while y0 and
// y1 are in final pixels, so it divides by k first; the grain then keeps its size whatever the
// supersampling. Everything is captured by value, so the paint can outlive this call.
Paint brushed(Rgba base, double k, double y0, double y1, uint32_t seed) {
    return [=](double x, double y) {
        const double fx = x / k, fy = y / k;
        // The small x factor stretches the noise to cells about 33 pixels long, and the y factor
        // leaves them about one pixel high, which gives horizontal streaks. The weights 0.6 and
        // 0.4 add up to 1, so streak stays in 0..1.
        const double streak = valueNoise(fx * 0.03, fy * 0.9, seed) * 0.6 +
                              hashNoise(static_cast<int>(fx * 2), static_cast<int>(fy), seed) * 0.4;
        // Runs from 0 at the plate's top to 1 at its bottom. The lower limit of 1 on the height
        // prevents a division by zero for a flat plate.
        const double t = std::clamp((fy - y0) / std::max(1.0, y1 - y0), 0.0, 1.0);
        // Brightness lies in 1.06..1.18 at the top and falls to 0.76..0.88 at the bottom, the
        // streaks adding or taking at most 0.06.
        const float light = static_cast<float>(1.12 - 0.3 * t + 0.12 * (streak - 0.5));
        Rgba c = scaled(base, light);
        c.a = 1;
        return c;
    };
}
} // namespace

void Board::metal(double x0, double y0, double x1, double y1, Rgba base, uint32_t seed) {
    Mask m(r.width(), r.height());
    m.rect(x0 * k_, y0 * k_, x1 * k_, y1 * k_);
    r.draw(m, brushed(base, k_, y0, y1, seed));
}

void Board::metalPolygon(const Polygon& p, Rgba base, uint32_t seed) {
    // brushed needs the vertical extent for its shading, so it is gathered from the corners, still
    // in final pixels; only the mask gets scaled points.
    double y0 = 1e9, y1 = -1e9;
    for (const auto& q : p) y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    Mask m(r.width(), r.height());
    m.polygon(transformed(p, Affine::scale(k_, k_)));
    r.draw(m, brushed(base, k_, y0, y1, seed));
}

// Two L-shaped polygons cover the edge and meet on diagonals at the top right and bottom left
// corners. The band lies inside the rectangle, w pixels wide.
void Board::bevel(double x0, double y0, double x1, double y1, double w, Rgba light, Rgba dark) {
    fillPolygon({{x0, y0}, {x1, y0}, {x1 - w, y0 + w}, {x0 + w, y0 + w}, {x0 + w, y1 - w}, {x0, y1}},
                solid(light));
    fillPolygon({{x1, y1}, {x0, y1}, {x0 + w, y1 - w}, {x1 - w, y1 - w}, {x1 - w, y0 + w}, {x1, y0}},
                solid(dark));
}

void Board::inset(double x0, double y0, double x1, double y1, Rgba glass, Rgba rim) {
    // Dark is passed as the light colour and light as the dark one, so the edge looks sunken. It
    // lies in the 2 pixels around the glass, which is painted next.
    bevel(x0 - 2, y0 - 2, x1 + 2, y1 + 2, 2, scaled(ui::plateDark(), 0.6f), ui::plateLight());
    fillRect(x0, y0, x1, y1, glass);
    // Inner shadow along the top and left edges.
    fillRect(x0, y0, x1, y0 + 3, linear({0, y0}, rgb8(0, 0, 0, 0.6f), {0, y0 + 3}, rgb8(0, 0, 0, 0)));
    fillRect(x0, y0, x0 + 3, y1, linear({x0, 0}, rgb8(0, 0, 0, 0.5f), {x0 + 3, 0}, rgb8(0, 0, 0, 0)));
    Mask m(r.width(), r.height());
    m.rect(x0 * k_, y0 * k_, x1 * k_, y1 * k_);
    // edge yields a band inside the rectangle, so the rim never spills onto the bevel. It comes
    // last to stay on top of the shadows.
    r.draw(Mask(m).edge(0.8 * k_), rim, Blend::Over, 0.7f);
}

// The paint is evaluated in supersampled coordinates, so gradients have to be built with Board's
// own linear and radial, which scale their points.
void Board::fillRect(double x0, double y0, double x1, double y1, const Paint& p, Blend b) {
    Mask m(r.width(), r.height());
    m.rect(x0 * k_, y0 * k_, x1 * k_, y1 * k_);
    r.draw(m, p, b);
}

void Board::fillPolygon(const Polygon& p, const Paint& paint, Blend b) {
    Mask m(r.width(), r.height());
    m.polygon(transformed(p, Affine::scale(k_, k_)));
    r.draw(m, paint, b);
}

void Board::fillEllipse(double cx, double cy, double rx, double ry, const Paint& paint, Blend b) {
    Mask m(r.width(), r.height());
    m.ellipse(cx * k_, cy * k_, rx * k_, ry * k_);
    r.draw(m, paint, b);
}

void Board::line(Vec2 a, Vec2 b, double width, Rgba c, Blend mode) {
    r.strokeLine(s(a), s(b), width * k_, c, mode);
}

void Board::ring(double cx, double cy, double radius, double width, Rgba c, Blend mode) {
    Mask outer(r.width(), r.height()), inner(r.width(), r.height());
    outer.circle(cx * k_, cy * k_, (radius + width / 2) * k_);
    // A width above twice the radius would make the inner radius negative; limiting it to 0 turns
    // the ring into a full disc.
    inner.circle(cx * k_, cy * k_, std::max(0.0, radius - width / 2) * k_);
    r.draw(outer.subtract(inner), c, mode);
}

void Board::rivet(double x, double y, double radius) {
    fillEllipse(x + 0.4, y + 0.5, radius, radius, solid(rgb8(10, 12, 16, 0.8f)));
    // The highlight centre sits up and left, about 1.57 radii from the far edge, so a gradient of
    // 1.6 radii is almost fully dark there.
    fillEllipse(
        x, y, radius, radius,
        radial({x - radius * 0.4, y - radius * 0.4}, radius * 1.6, rgb8(190, 198, 212), rgb8(60, 66, 78)));
}

void Board::glow(double x, double y, double radius, Rgba c, float strength) {
    r.glow(x * k_, y * k_, radius * k_, c, strength);
}

int Board::text(const std::string& str, double x, double y, const TextStyle& st, const Paint& paint,
                Blend b) {
    TextStyle big = st;
    big.px = st.px * k_;
    r.draw(textMask(r.width(), r.height(), str, x * k_, y * k_, big), paint, b);
    // Takes the unscaled style, because textWidth enlarges it itself; passing big would scale
    // twice.
    return textWidth(str, st);
}

void Board::litText(const std::string& str, double x, double y, const TextStyle& st, Rgba c, Rgba halo) {
    TextStyle big = st;
    big.px = st.px * k_;
    Mask m = textMask(r.width(), r.height(), str, x * k_, y * k_, big);
    Mask soft = m;
    soft.blur(2.0 * k_);
    r.draw(soft, halo, Blend::Add, 0.9f);
    r.draw(m, c);
}

int Board::textWidth(const std::string& str, const TextStyle& st) const {
    TextStyle big = st;
    big.px = st.px * k_;
    // Measures at the enlarged size that is really drawn and then divides, so centring agrees with
    // the picture.
    return static_cast<int>(std::lround(datagen::textWidth(str, big) / static_cast<double>(k_)));
}

Paint Board::linear(Vec2 p0, Rgba c0, Vec2 p1, Rgba c1) const {
    return datagen::linear(s(p0), c0, s(p1), c1);
}

Paint Board::radial(Vec2 c, double radius, Rgba inner, Rgba outer) const {
    return datagen::radial(s(c), radius * k_, inner, outer);
}

} // namespace datagen
