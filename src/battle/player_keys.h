#pragma once
// The player's keys in battle: display mode and zoom, panel mode and fleet
// list, targeting of ships and subsystems, warp and retreat, the free camera
// after the player's ship is lost, and pause. Read once per tick, paused or
// not. One-shot behaviour comes from per-key counters: 0 while the key is up,
// counting down while it is held; a command acts at 0 and re-arms its counter.
#include <string>
class TForm1;

namespace battle {

class Tlod;

// Polls the keyboard and turns the keys into the orders of the player's ship
// (always lode[1]).
void ovladanihrace(TForm1& f, Tlod& ship);

// The counter protocol: decreases a held key's counter, clears a released
// key's; returns whether the command may act now (held and at 0).
bool keycounter(int& counter, bool held);
// Applies the subsystem skip rules against the target ship t.
void skipsubsystems(Tlod& ship, const Tlod& t);
// Name of a targeted subsystem; `cloakname` names subsystem 9.
std::string subsystemname(int subsystem, const char* cloakname);
// The player's ship is held by a stasis field (a Harrow class never is).
bool playerheld(TForm1& f);

} // namespace battle
