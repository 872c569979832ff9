#pragma once
// The ten manoeuvre states of a computer ship and what each does on every
// tick: speed, turning, warp jumps, escape and ramming. The computer player
// runs the blocks after all its decisions of the tick, in state order, so a
// block that switches to a later state lets that state run in the same tick.
#include <cstdint>
class TForm1;

namespace battle {

class Tlod;

namespace aistates {
constexpr int approach = 1;      // full speed, turn toward the target
constexpr int breakaway = 2;     // full speed, turn away from the target
constexpr int presentshield = 3; // full speed, strongest shield arc toward the target
constexpr int attackrun = 4;     // toward the target only while farther than 1000/zoom
constexpr int halt = 5;          // speed 0
constexpr int flee = 6;          // turn away and jump to warp
constexpr int pursuewarp = 7;    // follow the target into warp
constexpr int intercept = 8;     // warp jump toward the target's recorded position
constexpr int ram = 9;           // fly into the target
constexpr int bioshiprun = 10;   // after a bioship discharge
} // namespace aistates

// Turn steps by the relative bearing b of the target (0..256): toward it
// outside 4 units of dead ahead, away from it outside 4 units of dead astern.
// The hit effect angle turns with the hull.
void turntoward(Tlod& s, double b);
void turnaway(Tlod& s, double b);

// Blocks of states 1..5 (run only while the ship can manoeuvre) and 6..10
// (run on every call). b is the tick's second bearing computation.
void runstates1to5(TForm1& f, Tlod& s, int i, double b);
void runstates6to10(TForm1& f, Tlod& s, int i, double b);

} // namespace battle
