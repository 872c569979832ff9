#pragma once
// The idle loop: dispatches window events in order of arrival, then runs each
// enabled timer whose interval has passed (one event, no catch-up). Every
// handler runs guarded: a GameError (or other exception) stops that handler,
// keeps what it did, is written once to standard error and shown on screen
// for a few seconds; timers go on. Each timer event, and each wait inside
// one, starts a new moment of the keyboard it drives; a deaf wait makes the
// keyboard forget the presses made in it. A close request cuts
// every wait short, and the loop then ends the program through onClose.
#include "backend.h"
#include "display.h"
#include "timer.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace plat {

class Application {
public:
    Application(Backend& backend, DrawSurface& draw);

    Backend& backend() { return backend_; }
    void addTimer(GameTimer* t) { timers_.push_back(t); }

    std::function<void(int x, int y)> onMouseMove;
    std::function<void(MouseButton b, int x, int y)> onMouseDown;
    std::function<void(int delta)> onMouseWheel;
    // Runs once when the window is asked to close, before the loop ends.
    std::function<void()> onClose;

    // The keyboard whose moments this loop marks.
    void driveKeyboard(Keyboard* keyboard) { keyboard_ = keyboard; }

    // One pass of the loop: all pending events, then the due timers.
    void step();
    // Runs until terminate() or a quit event.
    void run();
    // Runs exactly n timer events, advancing the backend's clock to each next
    // due time (headless runs); events queued before each are dispatched first.
    // Stops early when the program ends or no timer is enabled.
    void runTimerEvents(int n);

    // Ends the loop; a non-zero code tells the shell the program could not go on.
    void terminate(int exitCode = 0) {
        terminated_ = true;
        if (exitCode != 0) exitCode_ = exitCode;
    }
    bool terminated() const { return terminated_; }
    int exitCode() const { return exitCode_; }

    // A wait inside an event; it ends at once when a close is requested, and
    // a tap polled before it does not count again after it.
    void sleep(int ms);
    // A wait that reads no keys (a message the player watches): a press that
    // begins and ends inside it is forgotten, here or at the end of the timer
    // event it is part of, whichever comes first, or at the next poll.
    void sleepDeaf(int ms);
    // Whether the window was asked to close; blocking sequences stop then.
    bool closing();
    // A boolean, not a counter: the last call wins.
    void showCursor(bool visible) { backend_.showCursor(visible); }

    // Runs f, reporting any exception it raises.
    void guarded(const std::function<void()>& f);
    void reportError(const std::string& message);
    int errorCount() const { return errorCount_; }
    const std::string& lastError() const { return lastError_; }

    // Milliseconds until the next runnable timer is due (0 when one is due
    // now), or -1 when no timer can run.
    int msToNextTimer();

private:
    void dispatch(const Event& e);
    // One timer event: a moment of the keyboard.
    void runEvent(const std::function<void()>& handler);
    void dispatchPending();
    void focusNext();
    bool runnable(const GameTimer& t) const;
    // Runs the due timers, at most limit events; returns how many ran.
    int runDueTimers(int limit);
    Backend& backend_;
    DrawSurface& draw_;
    std::vector<GameTimer*> timers_;
    Keyboard* keyboard_ = nullptr;
    bool closeRequested_ = false;
    bool inEvent_ = false; // a timer's handler is running
    bool terminated_ = false;
    int exitCode_ = 0;
    std::set<std::string> reported_;
    std::string lastError_;
    int errorCount_ = 0;
};

} // namespace plat
