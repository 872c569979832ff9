#pragma once
// Beam emitters: each charges while idle, starts on the ship's beam order
// when the target lies in one of its sectors, and then drains its charge into
// the target call by call, shield first, then armour, then hull.
class TForm1;

namespace battle {

class Tlod;

// Whether an emitter of arc code `code` may start in sector s (0..7, each 32
// units of relative bearing). Codes outside 1..26 are allowed everywhere.
bool beamarcallows(int code, int sector);

// Whether relative bearing b lies in sector s; boundaries lie in both.
bool insector(double b, int sector);

// One beam call: the tick calls it twice for every beam-carrying ship, with
// beampass 1 (under the sprite) and then 0 (over it).
void paprskovezbrane(TForm1& f, Tlod& ship);

} // namespace battle
