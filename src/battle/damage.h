#pragma once
// Subsystem damage and self-repair. A hit that reaches the hull damages the
// target's subsystems (torpedo tubes, pulse cannons, beam emitters, engines,
// warp core, shield generators, tractor emitter, sensors, cloaking device);
// every living ship repairs them and its hull a little each tick, and a warp
// core driven to zero output breaches after a countdown that cannot be stopped.
// Damage levels: 1 intact, 2 damaged, 3 not functional, 4 destroyed (final).
#include <cstdint>

class TForm1;

namespace battle {

class Tlod;

// Subsystem damage of one hit on ship t (a ship number), after the hit has
// lowered t's hull. The attacker's `subsystem` (0 none, 1..9 aimed) chooses
// between an unaimed and an aimed hit.
void poskozsystemy(TForm1& f, const Tlod& attacker, int t);
// One tick of repairs, hull self-repair and the breach countdown of a ship.
void opravysystemu(TForm1& f, Tlod& s);

// Repair period in ticks of a ship: race 5 repairs three times as fast.
int repairperiod(const Tlod& s);

} // namespace battle
