#pragma once
// Offscreen back end for tests, benchmarks and tools: a manual clock (sleeps
// advance it), scripted key levels, queued mouse and typing events, actions
// scheduled at clock times (to press a key in the middle of a blocking
// sequence), the recording sound device, a switchable can-draw test and the
// presented frames kept for inspection and PNG dumps.
#include "backend.h"

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace plat {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();

    // Clock.
    uint64_t nowMs() override { return now_; }
    void sleepMs(int ms) override;
    void advance(uint64_t ms) { sleepMs(static_cast<int>(ms)); }
    // Runs action once the clock reaches atMs (checked on every sleep and poll).
    void at(uint64_t atMs, std::function<void()> action);

    // Keys (levels, seen by the next poll; a key that went down since the
    // previous poll is seen by the next one even when it is up again).
    void setKey(PhysKey k, bool down);
    // A press and release between two polls, as a quick tap on a real keyboard.
    void tap(PhysKey k) { setKey(k, true), setKey(k, false); }
    void releaseAllKeys();
    void pollKeys() override;
    bool physicalDown(PhysKey k) const override { return keys_[static_cast<std::size_t>(k)]; }
    bool pressedSincePoll(PhysKey k) const override { return pressedAtPoll_[static_cast<std::size_t>(k)]; }
    int pollCount() const { return polls_; }

    // Queued events, dispatched by the loop in order.
    void mouseMove(int x, int y);
    void mouseDown(MouseButton b, int x, int y);
    void mouseUp(MouseButton b, int x, int y);
    void click(int x, int y) {
        mouseMove(x, y), mouseDown(MouseButton::Left, x, y), mouseUp(MouseButton::Left, x, y);
    }
    void wheel(int delta);
    void type(const std::string& utf8);
    void keyPress(PhysKey k); // a key-down event (Backspace, Tab)
    // The window's close button (or SIGTERM): a Quit event at the end of the queue.
    void quit();
    bool closeRequested() override;
    bool pollEvent(Event& e) override;

    // Display.
    void setDisplayMode(int w, int h) override;
    void present(const Surface& frame) override;
    const Surface& lastFrame() const { return last_; }
    const Surface* keptFrame() const override { return presents_ > 0 ? &last_ : nullptr; }
    int presentCount() const { return presents_; }
    // What the screen shows now: the last frame, or the same frame shown again
    // with a changed overlay (an error line, an edit box being typed into).
    void redraw(const Surface& frame) override;
    const Surface& screen() const { return screenIsLast_ ? last_ : screen_; }
    int redrawCount() const { return redraws_; }
    int modeWidth() const { return modeW_; }
    int modeHeight() const { return modeH_; }
    std::function<void(const Surface&)> onPresent;
    void dumpPng(const std::string& path) const;

    bool canDraw() const override { return canDraw_; }
    void setCanDraw(bool v) { canDraw_ = v; }
    void showCursor(bool visible) override { cursor_ = visible; }
    bool cursorVisible() const { return cursor_; }
    bool active() const override { return active_; }
    void setActive(bool v);

    AudioDevice& audio() override { return audio_; }
    void setTextInput(bool on) override {
        if (on) ++textStarts_;
        textInput_ = on;
    }
    bool textInput() const { return textInput_; }
    // How often typing was turned on: each time it starts afresh.
    int textStarts() const { return textStarts_; }
    RecordingAudio& recorder() { return audio_; }

private:
    void runScheduled();
    uint64_t now_ = 1000;
    std::array<bool, static_cast<std::size_t>(PhysKey::Count)> keys_{};
    std::array<bool, static_cast<std::size_t>(PhysKey::Count)> pressed_{};       // since the last poll
    std::array<bool, static_cast<std::size_t>(PhysKey::Count)> pressedAtPoll_{}; // as that poll saw it
    std::vector<Event> queue_;
    std::multimap<uint64_t, std::function<void()>> scheduled_;
    Surface last_;
    Surface screen_;
    bool screenIsLast_ = true;
    int presents_ = 0;
    int redraws_ = 0;
    int polls_ = 0;
    int modeW_ = 0, modeH_ = 0;
    bool canDraw_ = true;
    bool cursor_ = true;
    bool active_ = true;
    bool textInput_ = true;
    int textStarts_ = 0;
    RecordingAudio audio_;
};

} // namespace plat
