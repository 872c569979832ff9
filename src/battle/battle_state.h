#pragma once
// State of the battle simulation: the ships, the view and zoom, the star field,
// the sound switch, the result flags and every other value the battle keeps
// between ticks.

namespace battle {

struct BattleState {
};

} // namespace battle
