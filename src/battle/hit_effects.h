#pragma once
// Per-tick passes over all ships after every ship has acted: the hit-effect
// animation at a point of impact (shield flash, hull particles, small
// explosion), the damage smoke trailing from up to three emitters on a hull,
// and the death of a destroyed ship (message, slowing wreck, explosion, the
// player's kill and loss counts, explosion sound).
class TForm1;

namespace battle {

class Tlod;

// Hit-effect kinds kept in Tlod::hitkind.
constexpr int kHitNone = 1;
constexpr int kHitShield = 2;
constexpr int kHitParticles = 3;
constexpr int kHitExplosion = 4;

// Animates and draws the hit effect of every ship, destroyed ones included.
void hiteffects(TForm1& f);
// Moves and draws the smoke trails of every ship.
void damagesmoke(TForm1& f);
// Explosions, death messages, kill and loss counts and death sounds.
void shipdeaths(TForm1& f);

// A hit that breached the armour of ship t starts one random smoke emitter at
// a random age 0..79, while effects are at level 2 or above and the firing
// ship is not at warp.
void startsmoke(TForm1& f, Tlod& t, const Tlod& firing);

} // namespace battle
