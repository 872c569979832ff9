#pragma once
// Fleet editing on the set-up screen's map: the four map tools (add, target,
// remove, autotarget), the reset button, the target lines and the layout of
// both fleets. Own ships are bought with prestige; enemy ships are free but
// raise the enemy fleet rating. One station may be on the map, either side.
class TForm1;

namespace frontend {

inline constexpr int kToolAdd = 1;
inline constexpr int kToolTarget = 2;
inline constexpr int kToolRemove = 3;
inline constexpr int kToolAutotarget = 4;

// Ship types that are stations.
bool isstationtype(int type);

// Right click cycles the tool; tool buttons and their highlights.
void drawtoolbuttons(TForm1& f);
// The reset button; with no ship placed the add tool and no station.
void drawresetbutton(TForm1& f);
// Placing, removing and targeting ships inside the map zone.
void mapactions(TForm1& f);
// Target lines, the fleets laid out and drawn, the frame presented.
void drawfleets(TForm1& f);

// Round-robin targeting: own ship i gets the enemy after the rotation start,
// each use shifts all assignments by one enemy.
void roundrobintargets(TForm1& f);

// Mouse inside the map zone, and inside side s (1 own, 2 enemy) of it.
bool inmapzone(const TForm1& f, int x, int y);
bool inmapside(const TForm1& f, int side, int x);

// Empties both fleets (counts, types, targets, station flag).
void clearfleets(TForm1& f);

} // namespace frontend
