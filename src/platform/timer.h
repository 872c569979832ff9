#pragma once
// A 33 ms timer driven from the idle loop (Application). Each event is one
// step: time lost in a slow frame is not caught up. A timer marked activeOnly
// runs only while the window is the active one (the battle timer).
#include <cstdint>
#include <functional>

namespace plat {

class GameTimer {
public:
    int interval = 33;
    bool activeOnly = false;
    std::function<void()> onTimer;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) {
        if (on && !enabled_) due_ = 0; // counting starts when the loop next sees it
        enabled_ = on;
    }

    // Used by the loop.
    uint64_t due_ = 0;

private:
    bool enabled_ = false;
};

} // namespace plat
