#pragma once
// State of the bridge display: the three-line message log with its pending
// line and line timers, the once-flags of the bridge reports and the helm key
// flashes. One instance lives in TForm1 (f.bridge). Posting goes through
// message_log.h.
#include "platform/array1.h"

#include <cstdint>
#include <string>

namespace bridge {

struct BridgeState {
    // Shown lines: [1] newest, [3] oldest; an empty string is an empty line.
    plat::Array<std::string, 1, 3> messagelines;
    // Ticks left for each shown line.
    plat::Array<int32_t, 1, 3> messagetimers;
    // The pending message, shifted in by the reports; empty when none.
    std::string nextmessage;
    // Once-flags of the nine damage reports and of the second-warhead report.
    plat::Array<uint8_t, 1, 9> messageonce;
    uint8_t warheadoutonce = 0;
    // Helm key flashes set by the player's helm commands (1 turn left, 2 turn
    // right, 3 accelerate, 4 decelerate, 5 hard left, 6 hard right), drawn and
    // cleared by the next panel drawing.
    plat::Array<uint8_t, 1, 6> buttonflash;
};

} // namespace bridge
