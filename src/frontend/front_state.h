#pragma once
// State of the front end: the screen in force, mouse latches, the login and
// profile lists, the set-up screen's fleets, text panel, prestige figures,
// settings and scenarios.

namespace frontend {

struct FrontState {
};

} // namespace frontend
