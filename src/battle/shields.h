#pragma once
// A ship's four shield arcs: drawn as coloured circle segments around the
// hull, regenerated in steps of 5 while their generators work, and the ship's
// energy regenerated one unit per period.
#include "platform/color.h"

class TForm1;

namespace battle {

class Tlod;

// Pen colour and width of an arc standing at p percent, at zoom divisor zoom.
struct ShieldPen {
    plat::Color color;
    int width;
};
ShieldPen shieldpen(double p, int zoom);

// Draws the arcs, regenerates shields and energy; leaves the canvas released
// with pen width 1.
void stity(TForm1& f, Tlod& ship);

} // namespace battle
