#pragma once
// End of a battle. A battle has no end of its own: once the player's ship is
// lost or a result is reached, banners show over the battle view every tick
// (with the battle's prestige, a quarter of the destroyed ships' values), and
// the battle runs on until the player pauses and presses Q. The quit writes
// the result page into the set-up screen's text panel, adds the battle to the
// user's career statistics and, only after a result, to the budget and the
// career prestige, then returns to the front end.
#include <cstdint>
#include <string>

class TForm1;

namespace battle {

// Any of the four result flags set.
bool resultreached(const TForm1& f);
// The player's share of a prestige figure: Round(v / 4), half to even.
int32_t prestigeshare(int32_t v);
// battlegain, battleloss and battleprestige from the destroyed ships.
void computebattleprestige(TForm1& f);

// Observation mode and the result banners with their prestige lines; drawn in
// every running tick. Sets ship 1's result markers.
void drawresultbanners(TForm1& f);

// Q while paused: records the battle (recordbattle) and leaves it for the
// set-up screen.
void quitbattle(TForm1& f);

// The result page, the statistics file and, after a result, the two prestige
// files. Every file is read before any is written; a missing or damaged file
// counts as zeros with a notice (a damaged one is kept beside as ".bak"), a
// failed write is reported and the rest still written. Runs once per battle:
// a repeated call does nothing until the battle is left.
void recordbattle(TForm1& f);

// The user whose files the battle end writes: the logged-in user.
std::string battleuser(const TForm1& f);

} // namespace battle
