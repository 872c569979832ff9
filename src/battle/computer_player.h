#pragma once
// The computer player: once a tick it gives every computer ship its orders and
// goals (fire orders, targeted subsystem, power, speed, heading, cloak, warp,
// stasis field and manoeuvre state). It never fires, moves or draws itself;
// the weapon rules read its orders in the ship's next turn.
#include <cstdint>
class TForm1;

namespace battle {

class Tlod;

// One tick of the computer player for ship i (2..pocetlodi), the last step of
// that ship's turn.
void ridlodepocitace(TForm1& f, Tlod& ship, int i);

// The bearing of `to` seen from `from` as a full angle: radians clockwise from
// +x times 100 / 2.453125 (a turn is about 256.14 units, not 256). 0 when
// both stand on the same point.
double fullbearing(const Tlod& from, const Tlod& to);

// Changes the warhead kind when the other kind has rounds left and re-arms
// every tube slot from the stock of the new kind; a slot still counting a
// reload gives its round back to the old kind's stock.
void rearmtorpedoes(Tlod& ship);

// Detection delay of a ship that cloaks: from the strongest sensors below 100
// among the living ships of the other side, (100 - strength) * 30.
void setdetectiondelay(TForm1& f, Tlod& ship);

} // namespace battle
