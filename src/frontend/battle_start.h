#pragma once
// Start of a battle and exit from the set-up screen. Start hands the composed
// fleets over to the battle: it stops the front end, shows a loading picture
// for a second, lets the battle build the ships, prepares the quote screen,
// the map objects and the budget carried over the battle, and switches the
// battle timer on. Exit (or Escape) leaves for the credits.
#include <string>

class TForm1;

namespace frontend {

// The Start highlight; the exit button and Escape.
void exitbutton(TForm1& f);
// Start, after the frame has been presented.
void startbutton(TForm1& f);
// The hand-over itself (Start's work once its click has been accepted). A
// failure on the way returns to the set-up screen with the error in the text
// panel, the front-end timer on and the battle timer off; the fleets and the
// prestige figures are as they were before the hand-over.
void startbattle(TForm1& f);
// Writes a refusal into the text panel: the red headline in line 1, then the
// message wrapped to the panel's width.
void writerefusalpanel(TForm1& f, const std::string& headline, const std::string& message);
// Draws the quote of the coming battle: 1..27, or 1..32 for a career above
// 4000000 prestige.
int drawquoteindex(TForm1& f);

} // namespace frontend
