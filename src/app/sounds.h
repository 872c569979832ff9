#pragma once
// How every sound of the game is played. Sounds are found by name in the main
// window's sound list (case-blind; an unknown name raises plat::GameError).
// Battle sounds and the set-up screen's sounds play only while the sound
// switch is on; the volume (hundredths of a decibel, 0 full) is set on the item
// first in one of four forms: positional (master attenuation plus the distance
// to the player's ship at zoom 1), player-centred (master attenuation alone),
// interface (full volume) or unchanged (the item's last volume).
#include <string>
class TForm1;

namespace app {

// Distance term of a sound source at distance d (screen pixels at the current
// zoom) from the player's ship: Round(d * zoom / divisor), not capped.
int sounddistanceterm(TForm1& f, double d, double divisor = 1.0);
// Distance in screen pixels from (x, y) to ship 1.
double distancetoplayer(TForm1& f, double x, double y);

// Positional: volume = -attenuation - min(Round(d * zoom), 6000).
void playpositional(TForm1& f, const std::string& name, double d);
// Explosions: like positional with the distance divided by 3 before rounding.
void playexplosion(TForm1& f, const std::string& name, double d);
// Positional with a distance term the caller has computed and capped itself
// (a computer ship's warp jump caps at 8000; beams test their own limit).
void playwithterm(TForm1& f, const std::string& name, int term);
// Player-centred: volume = -attenuation (own warp, every cloak and decloak).
void playplayercentred(TForm1& f, const std::string& name);
// Interface: full volume while the sound switch is on.
void playinterface(TForm1& f, const std::string& name);
// Interface sound that plays whatever the sound level (the login screen).
void playinterfacealways(TForm1& f, const std::string& name);
// At the item's last volume, while the sound switch is on.
void playunchanged(TForm1& f, const std::string& name);
// Stops every copy of a sound (looped tractor, race beam sounds).
void stopsound(TForm1& f, const std::string& name);

} // namespace app
