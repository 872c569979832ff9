#pragma once
// The battle set-up screen (front-end screen 3): one tick redraws the whole
// screen from the set-up state, the mouse position and the click latches, and
// acts on the clicks in a fixed order of steps, so that a change made by an
// earlier step already shows in the later ones.
class TForm1;

namespace frontend {

// One tick of the set-up screen, run by the front-end tick while screen 3 is
// selected.
void setupscreentick(TForm1& f);

} // namespace frontend
