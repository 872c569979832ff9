#pragma once
// End of a battle: result banners and the quit sequence.
class TForm1;

namespace battle {

// Result banners over the battle view; every running tick.
void drawresultbanners(TForm1& f);
// Q while paused: result page, statistics and prestige files, back to the
// front end.
void quitbattle(TForm1& f);

} // namespace battle
