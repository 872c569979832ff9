#pragma once
// The last elements of the instrument panel: the target pointer in the battle
// view, the alert frame around it, the target status line along the top of
// the screen and the fleet list with its distress blinking.
#include <cstdint>
class TForm1;
namespace battle {
class Tlod;
}

namespace bridge {

// Colour of a rounded armour or hull figure in the status line and fleet list.
uint32_t figurecolour(int figure);
// Colour band of shield arc q of a ship (black when down or without a unit).
uint32_t shieldarccolour(const battle::Tlod& s, int q);

void targetpointer(TForm1& f);
void alertframe(TForm1& f);
void targetstatusline(TForm1& f);
// Also counts the distress blink timers down while the list is shown.
void fleetlistrows(TForm1& f);

} // namespace bridge
