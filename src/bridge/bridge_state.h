#pragma once
// State of the bridge display: the message log, report timers and the panel's
// own counters.

namespace bridge {

struct BridgeState {
};

} // namespace bridge
