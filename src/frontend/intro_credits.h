#pragma once
// The intro (front-end screen 1) and the credits (screen 4): blocking
// sequences inside one front-end tick that draw, present, wait and poll the
// keyboard; Space, Return or Escape cut them short, a close request ends them.
class TForm1;

namespace frontend {

// Runs the intro; at its end the login screen is selected (screen 2). False
// when the drawing surface could not draw or the window is closing: the
// whole tick then ends.
bool introtick(TForm1& f);
// Runs the credits, deletes a creator session's files and asks the program to
// end. False when the drawing surface could not draw (the credits run again
// at the next tick).
bool creditstick(TForm1& f);
// The end of the program, after the credits or on a close request: a creator
// session's files are deleted and the program is asked to end.
void endprogram(TForm1& f);

} // namespace frontend
