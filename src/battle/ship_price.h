#pragma once
// The prestige price of a ship type: the rounded sum of its shield arcs, hull
// and armour as its ship definition file gives them, or a fixed price for the
// transports and the rarest special ships. The set-up screen asks for prices
// every tick, so each type's price is read once and kept.
class TForm1;

namespace battle {

// Price of a ship type 0..80, never negative. Raises plat::GameError when the
// ship file is missing or malformed, ends before line 490, or one of the six
// lines gives a value outside 0..kMaxStrength (naming the file and line), or
// the type is out of range.
int nactiprestige(TForm1& f, int shiptype);
// Forgets the kept prices (tests that rewrite ship files).
void clearpricecache(TForm1& f);

} // namespace battle
