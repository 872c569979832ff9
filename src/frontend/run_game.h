#pragma once
// The whole program on one back end: the main window object, its creation
// handler and the idle loop.
#include "platform/backend.h"

namespace frontend {

// Runs the game until it ends and returns the program's exit code: 0 when the
// player left, 1 when it could not go on. A failure to create the main window
// object (a stored sound or panel picture missing or unreadable) is shown on
// screen and on standard error before the program stops.
int RunGame(plat::Backend& backend);

} // namespace frontend
