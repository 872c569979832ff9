#pragma once
// Bridge reports: status messages about the player's ship and its target,
// derived each tick from the ship state and posted into the message log;
// then the log takes the pending line in, counts its line timers down and is
// drawn above the panel.
class TForm1;
namespace battle {
class Tlod;
}

namespace bridge {

// Reports, log shift and drawing for the player's ship.
void hlaseni(TForm1& f, battle::Tlod& p);
// Moves the pending message into line 1 and counts the line timers down.
void shiftmessages(TForm1& f);
// Draws the three lines in the panel mode's column (nothing in mode 3).
void drawmessages(TForm1& f);

} // namespace bridge
