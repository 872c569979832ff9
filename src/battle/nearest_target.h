#pragma once
// The nearest-enemy search of the computer's ships.
class TForm1;

namespace battle {

class Tlod;

// Sets the ship's target to the nearest living ship of the other side: among
// ships at the same rounded distance the last in ship order. Leaves the
// target alone when no living ship of the other side exists.
void najdinejblizsicil(TForm1& f, Tlod& ship);

} // namespace battle
