#pragma once
// The player's instrument panel: the panel pictures along the bottom edge,
// armour and hull figures, wireframe, sensors warning, radar, helm read-out
// with its key flashes, power bars and warp core status. Everything is drawn
// afresh each battle tick from the ships' state; the panel keeps no picture.
class TForm1;
namespace battle {
class Tlod;
}

namespace bridge {

// Armour over its unit; a ship file that gave no armour has no unit and reads
// as 0 % (100 % if a scenario gave it armour) instead of dividing by zero.
double armourpercent(const battle::Tlod& s);
// Sets the small panel font (face "default", size 1) after a larger one.
void resetpanelfont(TForm1& f);

// The tick's panel step: panel and side-bar pictures, the armour and hull
// figures and the wireframe, while the player's ship is alive.
void panelpictures(TForm1& f);
// The rest of the panel for the player's ship (lode[1]): radar, helm, bars,
// rates, warp core, weapon markers, then pointer, alert frame, status line and
// fleet list. Called while allies remain, also after the player's ship died.
void vykreslipanel(TForm1& f, battle::Tlod& ship);

// The pieces of vykreslipanel, in the order it calls them.
void sensorswarning(TForm1& f);
void radar(TForm1& f);
void helmreadout(TForm1& f);
void helmflashes(TForm1& f);
void powerbars(TForm1& f);
void warpcorestatus(TForm1& f);

} // namespace bridge
