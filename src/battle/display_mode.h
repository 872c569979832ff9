#pragma once
// Display mode, view metrics and zoom: the four operations that change the
// battle's screen coordinates wholesale. Every battle position is a screen
// pixel at the current zoom with the player's ship fixed at the view centre,
// so a mode switch, a zoom change, the free camera and the per-tick world
// shift all move everything else around it.
#include <cstdint>
class TForm1;

namespace battle {

class Tlod;

// Sets the display mode and the view metrics; init 1 also sets the set-up
// screen's menu geometry, init 0 (a switch in battle) keeps every ship and
// projectile where it stands relative to the view centre.
void fullscreen(TForm1& f, int w, int h, uint8_t init);
// Applies zoom divisor `next` (1, 2 or 4) over the one last applied: scales
// positions about the view centre and lengths and speeds by meritko / next.
// keepmap 1 leaves the map objects alone.
void zmenmeritko(TForm1& f, uint8_t next, uint8_t keepmap);
// The free camera: moves everything but the player's ship by (dx, dy).
void prepoctiobjekty(TForm1& f, int dx, int dy);
// The tick's world shift applied to the computer's ships, the projectiles and
// (at 1.08) the map objects, plus the computer ships' own motion.
void odectinepritel(TForm1& f);

// Height and width of the instrument panel picture (0 when not loaded).
int panelheight(TForm1& f);
int panelwidth(TForm1& f);
// Calls fn(x, y) for every torpedo round and pulse bolt of the ship in flight.
template <class Fn> void foreachprojectile(Tlod& s, Fn fn);

} // namespace battle

#include "battle/ship_model.h"

template <class Fn> void battle::foreachprojectile(Tlod& s, Fn fn) {
    for (int k = 1; k <= 4; ++k) {
        auto& l = s.launchers[k];
        for (int m = 1; m <= l.tubes; ++m)
            for (int q = 1; q <= l.tubeslots[m]; ++q)
                if (l.inflight[m][q] == 1) fn(l.roundx[m][q], l.roundy[m][q]);
        auto& b = s.pulsebanks[k];
        for (int m = 1; m <= b.cannons; ++m)
            for (int q = 1; q <= b.cannonslots[m]; ++q)
                if (b.inflight[m][q] == 1) fn(b.boltx[m][q], b.bolty[m][q]);
    }
}
