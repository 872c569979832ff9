#pragma once
// Small drawing and mouse helpers shared by the steps of the set-up screen.
// Every mouse box of the screen is strict: a point on its edge is outside.
#include "app/form.h"
#include "platform/color.h"

#include <string>

namespace frontend {

inline bool strictlyinside(int v, int lo, int hi) {
    return lo < v && v < hi;
}

// The mouse inside the box lo < x < hi, lo < y < hi.
inline bool mousein(const TForm1& f, int x1, int x2, int y1, int y2) {
    return strictlyinside(f.front.mousex, x1, x2) && strictlyinside(f.front.mousey, y1, y2);
}

// A left click latched since the last tick, with the mouse inside the box.
inline bool clickin(const TForm1& f, int x1, int x2, int y1, int y2) {
    return f.front.leftclick == 1 && mousein(f, x1, x2, y1, y2);
}

// Draws a picture unscaled with its top-left corner at (x, y).
void drawpicture(TForm1& f, plat::ImageList& list, int item, int x, int y, int pattern = 0);

// Sets face, size and colour of the canvas font.
void setfont(TForm1& f, const std::string& face, int size, plat::Color color);

// An interface sound at full volume, only while the sound switch is on.
void uisound(TForm1& f, const std::string& name);

// Draws text with its top-left at (x, y) in the current canvas settings.
void text(TForm1& f, int x, int y, const std::string& s);

} // namespace frontend
