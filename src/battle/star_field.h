#pragma once
// The two-layer star field behind a battle. Drawing it also yields the tick's
// world shift from the player's motion, which the rest of the world follows.
class TForm1;

namespace battle {

// Creates the field for the current screen size (400 stars a layer, 244 at
// 800 wide).
void generujhvezdy(TForm1& f);
// Drifts and draws the field on the back buffer's canvas and sets worlddx,
// worlddy ((0, 0) while paused). Runs before any picture of the frame.
void vykreslihvezdy(TForm1& f);

} // namespace battle
