#pragma once
// The login screen (front-end screen 2): two boxes for the user name and the
// password over a frame of four pictures, drawn over whatever the back buffer
// holds. An attempt opens an existing profile, creates a new one, or logs a
// creator account in; each outcome is staged as a column of messages with
// sounds and pauses inside the one tick, and a success leads to the set-up
// screen in the same tick.
class TForm1;

namespace frontend {

// Draws the two captions and the frame pictures and presents the frame.
void prekreslilogin(TForm1& f);
// One login tick; false when the drawing surface cannot draw (the whole
// front-end tick then ends, latches kept).
bool logintick(TForm1& f);
// One login attempt with the texts of the two boxes.
void loginattempt(TForm1& f);

} // namespace frontend
