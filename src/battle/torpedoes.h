#pragma once
// Torpedo launchers: up to four groups (fore, starboard, aft, port) of up to
// 12 tubes with up to 5 rounds each. Launches rounds on a volley or one-tube
// order, reloads from the stock of the loaded warhead, steers the rounds
// toward their own target, tests them for hits and draws them; and the
// player's change of warhead kind.
class TForm1;

namespace battle {

class Tlod;

// Once a tick for every living ship that carries torpedoes.
void torpedomety(TForm1& f, Tlod& ship);
// Switches the loaded warhead kind and empties every tube to reload it.
void zmentorpeda(TForm1& f, Tlod& ship);

} // namespace battle
