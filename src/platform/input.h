#pragma once
// Keyboard, gamepads and mouse. One poll (Keyboard::Update) fills the 36
// input states, each bound to one fixed key and set while that key is held,
// and the direct reads (Ctrl, Alt, the digit keys, the six editing keys). A
// key pressed and released again reads as held for the rest of the moment in
// which a poll first saw it, so that a quick tap is never lost nor counted
// twice: the idle loop opens a moment for every timer event and renews it at
// every wait inside one; outside moments each poll is a moment of its own.
// A wait that reads no keys (a message the player only watches) is deaf: a
// press that begins and ends inside it is forgotten, so that it never acts on
// the screen that follows; a key still held after it reads as held.
// Gamepads feed the same states. The states see the physical keyboard even
// while an edit box has the focus. Keypad keys read as keypad keys whatever
// Num Lock says.
#include <array>
#include <cstddef>
#include <cstdint>

namespace plat {

// clang-format off
// Physical keys the game knows.
enum class PhysKey : uint8_t {
    None,
    Numpad0, Numpad1, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9,
    A, C, H, N, Q, S, T, U, V, X,
    Shift, Ctrl, Alt, Space, Return, Escape, Tab, Backspace,
    Up, Down, Left, Right,
    F1, F2, F5, F6, F7,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Insert, Delete, Home, End, PageUp, PageDown,
    Count
};

// The 36 input states (numbers fixed: the front end reads Space as 7, Return
// as 27 and Escape as 29). States 33-35 have no key.
enum InputState : uint8_t {
    isUp = 0, isDown = 1, isLeft = 2, isRight = 3,
    isNumpad8 = 4, isNumpad2 = 5, isNumpad4 = 6, isSpace = 7, isNumpad6 = 8, isNumpad5 = 9,
    isNumpad7 = 10, isNumpad9 = 11, isNumpad0 = 12, isNumpad1 = 13,
    isX = 14, isC = 15, isV = 16, isH = 17, isShift = 18, isS = 19, isA = 20, isN = 21, isU = 22,
    isT = 23, isTab = 24, isF1 = 25, isF2 = 26, isReturn = 27, isQ = 28, isEscape = 29,
    isF5 = 30, isF6 = 31, isF7 = 32,
    InputStateCount = 36
};
// clang-format on

PhysKey BoundKey(InputState s); // PhysKey::None for the unbound states

// The state a gamepad button feeds: button n (counting from 1) gives state
// 3 + n, so button 1 is isNumpad8 and button 32 the last state.
constexpr int kPadButtonStates = InputStateCount - 4;
constexpr InputState PadButtonState(int n) {
    return static_cast<InputState>(3 + n);
}

// Supplies the physical key levels (the backend).
class KeySource {
public:
    virtual ~KeySource() = default;
    // Brings the key levels up to date (pumping the window system's events
    // into the queue, which keeps them for later dispatch).
    virtual void pollKeys() = 0;
    virtual bool physicalDown(PhysKey k) const = 0;
    // Whether k went down between the previous poll and the last one, even
    // if it is up again by now.
    virtual bool pressedSincePoll(PhysKey k) const {
        (void)k;
        return false;
    }
    // The input states the gamepads hold at the last poll (bit s for state s).
    virtual uint64_t padStates() const { return 0; }
    // The states whose pad button went down between the previous poll and
    // the last one, even if it is up again by now.
    virtual uint64_t padPressedSincePoll() const { return 0; }
};

class Keyboard {
public:
    explicit Keyboard(KeySource* source = nullptr) : source_(source) {}
    void setSource(KeySource* source) { source_ = source; }

    // One poll: fills the states and the direct reads.
    void Update();
    bool state(InputState s) const { return states_[s]; }
    // Direct read of Ctrl, Alt, a digit or an editing key from the last poll.
    bool direct(PhysKey k) const { return direct_[static_cast<std::size_t>(k)]; }
    void clear();

    // A moment: from here the taps polls see count at every poll until the
    // next beginMoment() or endMoment(); a tap not polled yet counts at the
    // next poll. Outside a moment each poll is a moment of its own.
    void beginMoment() {
        inMoment_ = true;
        forgetTaps();
    }
    void endMoment() {
        inMoment_ = false;
        forgetTaps();
        if (deaf_) endDeafness();
    }

    // A wait that reads no keys begins. Presses made before it still count at
    // the next poll; those made from here until the next poll, or until the
    // moment ends, are forgotten (a deaf stretch runs on through the loading
    // a waiting picture covers).
    void beginDeafWait();
    // Ends a deaf stretch before the next poll (a wait outside any moment).
    void endDeafness();

private:
    void forgetTaps() {
        taps_.fill(false);
        padTaps_ = 0;
    }
    KeySource* source_;
    bool inMoment_ = false;
    bool deaf_ = false;
    // Presses made before a deaf wait and not polled yet; they count at the next poll.
    std::array<bool, static_cast<std::size_t>(PhysKey::Count)> carried_{};
    uint64_t padCarried_ = 0;
    std::array<bool, static_cast<std::size_t>(PhysKey::Count)> taps_{}; // seen in this moment
    uint64_t padTaps_ = 0;
    std::array<bool, InputStateCount> states_{};
    std::array<bool, static_cast<std::size_t>(PhysKey::Count)> direct_{};
};

enum class MouseButton { Left, Right, Middle };

} // namespace plat
