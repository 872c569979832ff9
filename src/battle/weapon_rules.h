#pragma once
// Rules every weapon of a ship shares: the bearing to the target and which of
// the four launcher/bank directions bear on it, the two bearing measures, the
// visibility gates for firing and being fired at, the detectable test, the
// out-of-range message, and what a torpedo round or pulse bolt does when it
// strikes: facing shield arc, the split of damage over shield, armour and
// hull, the hit effect written into the target and the player's statistics.
#include <cstdint>
#include <string>
class TForm1;

namespace battle {

class Tlod;

// The class that fires torpedoes and pulse bolts while cloaked and whose
// shields take hits at any visibility.
inline constexpr const char* kFalchionClass = "Falchion class BB-WS";
// Its stasis field never holds a ship of this class; its torpedoes are special.
inline constexpr const char* kHarrowClass = "Harrow class BB-TS";

// Bearing from (fx, fy) toward (tx, ty) in the ArcCos measure, unrounded,
// in [0, 256] (level to the right may come out as 256); 0 when the two points
// coincide.
double arccosbearing(double fx, double fy, double tx, double ty);
// The same rounded to a byte (a bearing that rounds to 256 becomes 0).
uint8_t arccosbyte(double fx, double fy, double tx, double ty);
// Bearing from (fx, fy) toward (tx, ty) in the ArcSin measure, unrounded, in
// [0, 256); 0 when the two points coincide.
double arcsinbearing(double fx, double fy, double tx, double ty);
// Bearing of b as seen from a in the ArcSin measure, minus a's heading, in
// [0, 256); 0 before the heading is subtracted when the ships coincide.
double relativebearing(const Tlod& a, const Tlod& b);
// Shield arc (1 fore, 2 starboard, 3 port, 4 aft) that faces a ship lying at
// facing bearing fb (a relativebearing from the target). A bearing exactly
// on a border goes to the arc clockwise of it.
int facingshield(double fb);

// Computes the ship's targetbearing, arcdiffcw, arcdiffccw and inarc against
// lode[target], then releases the back buffer's canvas.
void zamerujcil(TForm1& f, Tlod& ship);

// A tube or cannon at damage level 3 or 4 neither fires nor reloads.
inline bool outofaction(uint8_t damage) {
    return damage == 3 || damage == 4;
}

// Whether s may fire at t (t alive and one of the visibility cases).
// cloakedfalchion admits the case of a cloaked Falchion-class firer
// (torpedoes and pulse guns; not beams).
bool firegate(const Tlod& s, const Tlod& t, bool cloakedfalchion);
// An enemy (side 2) ship the player's side can see.
bool detectable(const Tlod& t);
// Whether s is the player's ship, ship 1. Rules that single the player out
// ask this, never whether a ship stands where the player's ship stands: a
// computer ship may pass through the view centre.
bool isplayership(TForm1& f, const Tlod& s);
// The firing ship's target, or nullptr when its number names no ship.
Tlod* targetship(TForm1& f, const Tlod& s);
// Distance between two ships' centres.
double shipdistance(const Tlod& a, const Tlod& b);
// Out-of-range message of the torpedoes and pulse guns: posts text when the
// player's ship s has an order standing (`order`) at a live target t that
// passes cases a to c of the fire gate and lies beyond range.
void outofrange(TForm1& f, const Tlod& s, const Tlod& t, bool order, double range, const std::string& text);

// Projectile hit test: (px, py) within 25/zoom + radius of a living t.
bool projectilehits(TForm1& f, double px, double py, const Tlod& t);
// Everything a projectile at (px, py) striking t does after the hit test:
// the Falchion visibility rule, the facing direction of impact byte
// `impact`, the damage split of p over shield, armour and hull, the hit
// effect and its sound, and the damage model. `torpedo` marks a torpedo
// round (special rounds and the Harrow-target rule apply only to those).
void projectilehit(TForm1& f, Tlod& s, Tlod& t, double px, double py, uint8_t impact, double p, bool torpedo);
// Statistics of a round or bolt fired by s (torpedo or pulse).
void countshot(TForm1& f, const Tlod& s, bool torpedo);
// Statistics of a round or bolt from s hitting t.
void counthit(TForm1& f, const Tlod& s, const Tlod& t, bool torpedo);
// A torpedo of this firing ship is special (leaves shields alone, strikes
// the hull three times over).
bool specialtorpedo(const Tlod& s);

} // namespace battle
