#pragma once
// What a back end provides: the window (or an offscreen stand-in), its events,
// the clock, the keyboard levels, the sound device.
#include "input.h"
#include "sound.h"
#include "surface.h"

#include <cstdint>
#include <string>

namespace plat {

struct Event {
    enum Type { MouseMove, MouseDown, MouseUp, Wheel, Text, KeyDown, Quit, FocusGained, FocusLost };
    Type type = MouseMove;
    int x = 0, y = 0; // back-buffer pixels
    MouseButton button = MouseButton::Left;
    int delta = 0;               // wheel: 120 per notch, positive away from the user
    std::string text;            // UTF-8 (Text)
    PhysKey key = PhysKey::None; // KeyDown (for Backspace and Tab in edit boxes)
};

class Backend : public KeySource {
public:
    virtual uint64_t nowMs() = 0;
    virtual void sleepMs(int ms) = 0;
    virtual bool pollEvent(Event& e) = 0;
    // Sets the display to w x h (the back buffer size); raises ErrorKind::Display.
    virtual void setDisplayMode(int w, int h) = 0;
    virtual void present(const Surface& frame) = 0;
    // Shows again the last presented frame with a changed overlay; not a new
    // frame of the game (the headless back end does not count it as one).
    virtual void redraw(const Surface& frame) { present(frame); }
    // The frame last given to present, if the back end keeps a copy of it
    // (then the display need not keep one of its own).
    virtual const Surface* keptFrame() const { return nullptr; }
    // Whether the surface can be drawn on now (window shown, not minimised).
    virtual bool canDraw() const = 0;
    virtual void showCursor(bool visible) = 0;
    // Whether the window is the active application.
    virtual bool active() const = 0;
    virtual AudioDevice& audio() = 0;
    // Turns the making of typed text on or off. Off while no edit box is
    // shown, and off and on again when other boxes are shown: only a key
    // pressed while the boxes of the moment show types into them (its own
    // auto-repeat too), so that a key held from before (Space cutting the
    // intro short) never does, and what was typed for boxes now gone is
    // dropped.
    virtual void setTextInput(bool on) { (void)on; }
    // Waits for an event or the time given, whichever comes first.
    virtual void waitEvent(int maxMs) { sleepMs(maxMs); }
    // Whether the window system asked the program to end (the close button,
    // SIGTERM); the request stays queued as a Quit event for the loop.
    virtual bool closeRequested() { return false; }
    // Sleeps ms in short steps, giving up as soon as a close is requested;
    // false when it gave up.
    bool sleepUnlessClosed(int ms) {
        const uint64_t end = nowMs() + static_cast<uint64_t>(ms > 0 ? ms : 0);
        for (;;) {
            if (closeRequested()) return false;
            const uint64_t now = nowMs();
            if (now >= end) return true;
            sleepMs(static_cast<int>(end - now < kCloseCheckMs ? end - now : kCloseCheckMs));
        }
    }
    static constexpr uint64_t kCloseCheckMs = 10;
};

} // namespace plat
