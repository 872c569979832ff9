#pragma once
// The tractor beam: locked on the ship's target it holds that ship still and
// its warp countdown back at one unit of energy per tick; the Nullix beam
// also burns through the held ship's facing shield, armour and hull.
class TForm1;

namespace battle {

class Tlod;

// Toggles the beam on request, releases it when it can no longer hold,
// applies its effects and draws it.
void vlecnypaprsek(TForm1& f, Tlod& ship);

} // namespace battle
