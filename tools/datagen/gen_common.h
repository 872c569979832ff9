#pragma once
// Helpers shared by the effect, interface, menu, map-object and loading
// picture steps: per-pixel shading at a supersampled resolution, animation
// strips, labels in the game's own fonts, and the writers with the colour-key
// rule applied (keyed pictures never hold a visible pixel that keys out).
#include "raster.h"

#include <functional>
#include <string>

namespace datagen {

constexpr double kPi = 3.14159265358979323846;

// A shader returns a straight colour with alpha for a point in the picture;
// (u, v) run from -1 to 1 across the picture's width and height.
using Shader = std::function<Rgba(double u, double v)>;

// Shades a w x h picture at `ss` samples per pixel per axis and box-filters it down.
Raster shade(int w, int h, int ss, const Shader& s);

// Frames 0..count-1 of an animation laid out in one row of w x h cells.
Raster strip(int cellW, int cellH, int count, const std::function<Raster(int frame)>& cell);

// Smooth step from 0 at e0 to 1 at e1 (either order).
double smooth(double e0, double e1, double x);
// Colour ramp through evenly spaced stops, t in 0..1.
Rgba ramp(const std::vector<Rgba>& stops, double t);

// Text in one of the game's faces ("haettenschweiler", "TimesNewRoman",
// "default", "MS Sans Serif"), `px` pixels high.
struct TextStyle {
    std::string face = "haettenschweiler";
    int px = 16;
    bool bold = false;
    bool italic = false;
};
int textWidth(const std::string& text, const TextStyle& st);
// The glyph coverage of a text as a mask of the raster's size.
Mask textMask(int w, int h, const std::string& text, double x, double y, const TextStyle& st);

// Writers: keyed pictures get the colour-key rule; opaque ones are written as shaded.
void saveKeyed(Raster r, const std::string& path);
void saveOpaque(const Raster& r, const std::string& path);
void saveJpeg(const Raster& r, const std::string& path);

} // namespace datagen
