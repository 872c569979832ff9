#pragma once
// The player's orders that need a ship able to take them: fire orders of the
// four weapon kinds and the tractor beam, warhead and targeting modes, helm
// and speed, shield reinforcement, power distribution, the temporal stasis
// field and the cloak with its visibility ramp; and the decloak forced by a
// broken cloaking device. Part of the player's key handling, run once a tick.
class TForm1;

namespace battle {

class Tlod;

// The order block: runs while Round(hull%) >= 11 and the battle is not
// paused, after the counters of its keys have been counted.
void playerorders(TForm1& f, Tlod& ship);
// Every tick: a broken cloak gives way once the ship has faded below 95.
void forceddecloak(TForm1& f, Tlod& ship);
// Every tick after the order block: fire and tractor orders last only for the
// tick whose keys gave them, so a ship that cannot take orders (crippled, or
// the battle paused) drops the ones it had.
void lapseorders(TForm1& f, Tlod& ship);

} // namespace battle
