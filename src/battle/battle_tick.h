#pragma once
// The battle tick's own rules, split out of TForm1::TimerTimer so that tests
// can run them one by one: the running steps, the paused frame, side
// strength, re-targeting and the looped-sound upkeep.
class TForm1;

namespace battle {

class Tlod;

// A ship is frozen while its side is held by a stasis field; a frozen ship
// acts anyway when it is of the class no stasis field holds.
bool frozen(TForm1& f, const Tlod& s);
bool acts(TForm1& f, const Tlod& s);

// A running tick: everything between the player's keys and the presentation
// of the frame.
void runningtick(TForm1& f);
// The paused frame: the quote screen, or the frozen battle under the pause
// picture.
void pausedframe(TForm1& f);

void sumsidestrength(TForm1& f);
void setresultflags(TForm1& f);
void retargetplayer(TForm1& f);
void retargetcomputer(TForm1& f);
void tractorupkeep(TForm1& f);
void beamsoundupkeep(TForm1& f);

} // namespace battle
