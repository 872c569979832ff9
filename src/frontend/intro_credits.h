#pragma once
// The intro (front-end screen 1) and the credits (screen 4): blocking
// sequences inside one front-end tick that draw, present, wait and poll the
// keyboard; Space, Return or Escape cut them short.
class TForm1;

namespace frontend {

// Runs the intro; at its end the login screen is selected (screen 2). False
// when the drawing surface could not draw: the whole tick then ends.
bool introtick(TForm1& f);
// Runs the credits, deletes a creator session's files and asks the program to
// end. False when the drawing surface could not draw (the credits run again
// at the next tick).
bool creditstick(TForm1& f);

} // namespace frontend
