#pragma once
// The real window: SDL2 video with the back buffer streamed as RGB565 to a
// texture scaled to the window keeping its shape (letterboxed), full screen on
// the desktop or in a resizable window, F11 switching between the two while
// the game's display mode stays as it is; SDL_mixer
// sound (silent with one message when no audio device opens), SDL keyboard
// levels with the taps made between two polls, typed text only from keys
// pressed while the edit boxes of the moment are shown, and gamepads (hot-plugged;
// game controllers by their mapping, other joysticks as they report).
// Mouse positions are reported in back-buffer pixels.
#include "backend.h"

#include <memory>

namespace plat {

// How the window starts: covering the desktop, or as a 1024 x 768 window.
enum class WindowMode { FullScreen, Window };

class SdlBackend : public Backend {
public:
    // Raises ErrorKind::Display when no window can be opened.
    explicit SdlBackend(const std::string& caption, WindowMode mode = WindowMode::FullScreen);
    ~SdlBackend() override;

    uint64_t nowMs() override;
    void sleepMs(int ms) override;
    bool pollEvent(Event& e) override;
    void waitEvent(int maxMs) override;
    void pollKeys() override;
    bool physicalDown(PhysKey k) const override;
    bool pressedSincePoll(PhysKey k) const override;
    uint64_t padStates() const override;
    uint64_t padPressedSincePoll() const override;
    bool closeRequested() override;
    void setDisplayMode(int w, int h) override;
    void present(const Surface& frame) override;
    bool canDraw() const override;
    void showCursor(bool visible) override;
    bool active() const override;
    AudioDevice& audio() override;
    void setTextInput(bool on) override;

    // Switches between full screen and the window (what F11 does).
    void toggleFullScreen();
    bool fullScreen() const;
    // The window's size in screen pixels.
    void windowSize(int& w, int& h) const;
    static constexpr int kWindowW = 1024, kWindowH = 768;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
