#pragma once
// Drawing kit for the game's interface pictures (instrument panel, menu frame,
// buttons, login frame): a supersampled board addressed in final pixels, with
// the panel style's metal plates, bevels, recessed screens, rivets, glowing
// trims and labels.
#include "gen_common.h"

#include <string>

namespace datagen {

// The house palette: gunmetal plates with light-blue trim, the colour of the
// game's own interface texts; the login screen's texts are orange, so its frame
// keeps amber.
namespace ui {
inline Rgba plate() {
    return rgb8(52, 58, 70);
}
inline Rgba plateDark() {
    return rgb8(30, 34, 44);
}
inline Rgba plateLight() {
    return rgb8(110, 120, 138);
}
// $FFA000: the set-up screen's and the panel's text colour.
inline Rgba accent() {
    return rgb8(0, 160, 255);
}
// Lit headings: the accent brightened so it reads over its own glow.
inline Rgba headline() {
    return rgb8(170, 215, 255);
}
// The login screen's warm trim.
inline Rgba amber() {
    return rgb8(255, 160, 0);
}
// $FFA851: the version line and set-up texts.
inline Rgba steel() {
    return rgb8(81, 168, 255);
}
// $752080: the scroll bar and the set-up screen's pen.
inline Rgba violet() {
    return rgb8(128, 32, 117);
}
inline Rgba screen() {
    return rgb8(10, 14, 20);
}
} // namespace ui

class Board {
public:
    // w x h final pixels drawn at k samples per pixel per axis.
    Board(int w, int h, int k = 3) : r(w * k, h * k), k_(k), w_(w), h_(h) {}
    int width() const { return w_; }
    int height() const { return h_; }
    double k() const { return k_; }

    // Brushed metal plate filling a rectangle (or a polygon) in final pixels.
    void metal(double x0, double y0, double x1, double y1, Rgba base, uint32_t seed);
    void metalPolygon(const Polygon& p, Rgba base, uint32_t seed);
    // Raised edge: light on top and left, dark on bottom and right.
    void bevel(double x0, double y0, double x1, double y1, double width, Rgba light, Rgba dark);
    // The house plate: gunmetal with the standard raised edge, the frame's commonest piece.
    void plateBox(double x0, double y0, double x1, double y1, double edge, uint32_t seed) {
        metal(x0, y0, x1, y1, ui::plate(), seed);
        bevel(x0, y0, x1, y1, edge, ui::plateLight(), ui::plateDark());
    }
    // A recessed screen: dark glass with an inner shadow and a thin rim.
    void inset(double x0, double y0, double x1, double y1, Rgba glass, Rgba rim);
    void fillRect(double x0, double y0, double x1, double y1, const Paint& p, Blend b = Blend::Over);
    void fillRect(double x0, double y0, double x1, double y1, Rgba c, Blend b = Blend::Over) {
        fillRect(x0, y0, x1, y1, solid(c), b);
    }
    void fillPolygon(const Polygon& p, const Paint& paint, Blend b = Blend::Over);
    void fillEllipse(double cx, double cy, double rx, double ry, const Paint& paint, Blend b = Blend::Over);
    void line(Vec2 a, Vec2 b, double width, Rgba c, Blend mode = Blend::Over);
    void ring(double cx, double cy, double radius, double width, Rgba c, Blend mode = Blend::Over);
    void rivet(double x, double y, double radius);
    void glow(double x, double y, double radius, Rgba c, float strength = 1.0f);
    // Text with its top-left at (x, y); `px` is the cell height in final pixels.
    int text(const std::string& s, double x, double y, const TextStyle& st, const Paint& paint,
             Blend b = Blend::Over);
    int text(const std::string& s, double x, double y, const TextStyle& st, Rgba c) {
        return text(s, x, y, st, solid(c));
    }
    // Text with a soft glow behind it, the style of the game's lit labels.
    void litText(const std::string& s, double x, double y, const TextStyle& st, Rgba c, Rgba halo);
    // A lit heading centred on column cx, in the house heading colours.
    void heading(const std::string& s, double cx, double y, const TextStyle& st) {
        litText(s, cx - textWidth(s, st) / 2.0, y, st, ui::headline(), rgb8(0, 110, 255));
    }
    int textWidth(const std::string& s, const TextStyle& st) const;

    // Paints in final-pixel coordinates.
    Paint linear(Vec2 p0, Rgba c0, Vec2 p1, Rgba c1) const;
    Paint radial(Vec2 c, double radius, Rgba inner, Rgba outer) const;

    Raster result() const { return r.downscale(k_); }
    Raster r;

private:
    Vec2 s(Vec2 p) const { return {p.x * k_, p.y * k_}; }
    int k_, w_, h_;
};

} // namespace datagen
