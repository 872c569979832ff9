#pragma once
// Builds a battle from the fleets handed over by the set-up screen: the
// interface layout, the ships with their pictures, sides, first targets and
// formation, the star field, every ship's start values, zoom 1, a loaded
// scenario's advanced section and the ships' prestige values.
#include <string>
class TForm1;

namespace battle {

// Raises plat::GameError when the hand-over is refused (a type outside 0..80,
// an own ship's target outside the enemy fleet, fleet sizes out of range) or
// a file is missing or malformed (a panel.txt offset outside the screen, a
// ship file refused by its reader). In every failure nothing of the battle is
// left behind: the ships and their pictures are freed, the front end is
// entered again and the error is written into its text panel.
void vytvorlodezacnihru(TForm1& f);

// Checks the hand-over values before anything is built; raises
// plat::GameError naming the first fault.
void checkhandover(TForm1& f);
// Frees the ships built so far and their pictures (pocetlodi becomes 0).
void freebattle(TForm1& f);

} // namespace battle
