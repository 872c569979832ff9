#pragma once
// Canvas drawing on a surface, with state that persists from call to call and
// frame to frame: pen (colour, width), brush (colour), font, pen position.
// Edge rules: Rectangle, Ellipse and Pie fill with the brush and outline with
// the pen, leaving the right and bottom edge of their box out; a box with
// swapped corners is normalised; LineTo leaves its last pixel out; Arc and Pie
// run counter-clockwise on screen from the ray through the start point to the
// ray through the end point; pens wider than 1 are round and centred on the
// line; TextOut puts the text's top-left at the point on an opaque background
// of the brush colour (blanks paint background too); the heavy display face's
// cell starts a few rows below the point, where that face's line stands.
#include "color.h"
#include "font.h"
#include "surface.h"

#include <string>

namespace plat {

struct Pen {
    Color color = 0;
    int width = 1;
};

enum class BrushStyle { Solid, Clear };

struct Brush {
    Color color = 0xFFFFFF;
    BrushStyle style = BrushStyle::Solid;
};

class Canvas {
public:
    explicit Canvas(Surface* target = nullptr) : target_(target) {}
    void setTarget(Surface* target) { target_ = target; }
    Surface* target() const { return target_; }

    Pen pen;
    Brush brush;
    Font font;

    void MoveTo(int x, int y) { penX_ = x, penY_ = y; }
    void LineTo(int x, int y);
    int penX() const { return penX_; }
    int penY() const { return penY_; }

    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;

    void TextOut(int x, int y, const std::string& utf8);
    int TextWidth(const std::string& utf8) const;
    int TextHeight(const std::string& utf8) const;

    // Ends a run of canvas drawing before pictures are drawn or the frame is
    // presented. Drawing is immediate here, so this only marks the point.
    void Release() {}

private:
    Surface* target_;
    int penX_ = 0, penY_ = 0;
};

} // namespace plat
