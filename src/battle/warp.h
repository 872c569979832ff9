#pragma once
// The warp drive. An order starts a countdown; near its end the ship gains one
// pixel per tick of speed, then jumps to warp speed, holds its course or
// follows its target, and later leaves warp in a 50-tick ramp. The player's
// ship runs the whole drive in ridwarp; the computer player uses the pieces
// below for its own jumps (flight, pursuit, intercept).
#include <cstdint>

class TForm1;

namespace battle {

class Tlod;

// Countdowns set by the orders.
constexpr int kWarpJumpCountdown = 80;
constexpr int kWarpRetreatCountdown = 160;
constexpr int kWarpFollowCountdown = 70;
constexpr int kWarpOutCountdown = 50;
// The countdown value at which the warp-in sound plays.
constexpr int kWarpInSoundAt = 60;

// One tick of the player's warp drive.
void ridwarp(TForm1& f, Tlod& s);

// Turns heading h toward course c by step s the shorter way round; exactly
// opposite headings do not turn.
uint8_t steershortest(uint8_t h, uint8_t c, uint8_t s);
// Turns heading h toward course c by step s comparing plain numbers 0..255,
// so a course across 0 is reached the long way; a heading within one step
// settles on its course.
uint8_t steerplain(uint8_t h, uint8_t c, uint8_t s);
// One step of a jump countdown: counts down, adds one pixel per tick of speed
// at 19..2 and returns true on the tick it stands at 1 (the jump itself).
bool warpcountdownstep(int32_t& countdown, double& speed);
// Distance term of a computer ship's warp-in sound: Round(d * zoom), with any
// value above 6000 taken as 8000.
int computerwarpsoundterm(TForm1& f, const Tlod& s);
// The warp-in sound of a computer ship, heard from ship 1.
void playcomputerwarpin(TForm1& f, const Tlod& s);

} // namespace battle
