// The SDL window on SDL's dummy video driver: full screen over the desktop by
// default, a resizable 1024 x 768 window when asked for, F11 switching between
// the two either way while the game's display mode (the picture's size, which
// the window scales keeping its shape) stays as it was, and F11 never reaching
// the game as a key.
#include "platform/sdl_backend.h"
#include "platform/surface.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct SdlWindowMode : ::testing::Test {
    static void SetUpTestSuite() {
        // Never open a real window from the test suite.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

// The one window the back end opened.
SDL_Window* gameWindow() {
    for (Uint32 id = 1; id < 4096; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

void pushF11(bool repeat = false) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.type = SDL_KEYDOWN;
    ev.key.state = SDL_PRESSED;
    ev.key.repeat = repeat ? 1 : 0;
    ev.key.keysym.scancode = SDL_SCANCODE_F11;
    ev.key.keysym.sym = SDLK_F11;
    ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    ev.type = ev.key.type = SDL_KEYUP;
    ev.key.state = SDL_RELEASED;
    ev.key.repeat = 0;
    ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
}

// Dispatches what is queued, as the idle loop does; counts what reached the game as a key.
int drain(plat::SdlBackend& b) {
    int keys = 0;
    plat::Event e;
    while (b.pollEvent(e))
        if (e.type == plat::Event::KeyDown) ++keys;
    return keys;
}

struct Shown {
    bool fullScreen;
    int w, h;         // the window
    int logW, logH;   // the picture it scales
    bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Shown& s) {
    return o << (s.fullScreen ? "full screen " : "window ") << s.w << "x" << s.h << " showing " << s.logW << "x"
             << s.logH;
}

Shown shown(const plat::SdlBackend& b) {
    Shown s{};
    s.fullScreen = b.fullScreen();
    b.windowSize(s.w, s.h);
    EXPECT_EQ((SDL_GetWindowFlags(gameWindow()) & SDL_WINDOW_FULLSCREEN) != 0, s.fullScreen);
    SDL_RenderGetLogicalSize(SDL_GetRenderer(gameWindow()), &s.logW, &s.logH);
    return s;
}

TEST_F(SdlWindowMode, DefaultCoversTheDesktopAndF11SwitchesToAWindowAndBack) {
    plat::SdlBackend b("Helix Reach : Iron Tide 2");
    ASSERT_NE(gameWindow(), nullptr);
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
    b.setDisplayMode(1024, 768);
    EXPECT_EQ(shown(b), (Shown{true, desktop.w, desktop.h, 1024, 768}));
    EXPECT_EQ(SDL_GetWindowFlags(gameWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);

    // A battle at 800 x 600 (no box shown, so no key types), then F11: a
    // window, the picture still 800 x 600.
    b.setDisplayMode(800, 600);
    b.setTextInput(false);
    pushF11();
    EXPECT_EQ(drain(b), 0);
    EXPECT_EQ(shown(b), (Shown{false, 1024, 768, 800, 600}));
    EXPECT_TRUE(SDL_GetWindowFlags(gameWindow()) & SDL_WINDOW_RESIZABLE);
    plat::Surface frame(800, 600);
    b.present(frame);

    pushF11();
    EXPECT_EQ(drain(b), 0);
    EXPECT_EQ(shown(b), (Shown{true, desktop.w, desktop.h, 800, 600}));
}

TEST_F(SdlWindowMode, WindowStartsAt1024x768AndF11GoesFullScreenAndBackToItsSize) {
    plat::SdlBackend b("Helix Reach : Iron Tide 2", plat::WindowMode::Window);
    ASSERT_NE(gameWindow(), nullptr);
    b.setDisplayMode(1024, 768);
    EXPECT_EQ(shown(b), (Shown{false, 1024, 768, 1024, 768}));
    EXPECT_TRUE(SDL_GetWindowFlags(gameWindow()) & SDL_WINDOW_RESIZABLE);

    // The player makes the window smaller; full screen and back keeps that size.
    SDL_SetWindowSize(gameWindow(), 640, 600);
    EXPECT_EQ(drain(b), 0);
    pushF11();
    // A key held down repeats: only the first press switches.
    pushF11(true);
    EXPECT_EQ(drain(b), 0);
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
    EXPECT_EQ(shown(b), (Shown{true, desktop.w, desktop.h, 1024, 768}));
    b.setDisplayMode(800, 600);
    pushF11();
    EXPECT_EQ(drain(b), 0);
    EXPECT_EQ(shown(b), (Shown{false, 640, 600, 800, 600}));
}

// An F11 press still queued when the boxes go (the set-up screen handing over
// to a battle) switches all the same: only typing keys go with the boxes.
TEST_F(SdlWindowMode, AnF11QueuedWhenTheBoxesGoStillSwitches) {
    plat::SdlBackend b("Helix Reach : Iron Tide 2", plat::WindowMode::Window);
    b.setDisplayMode(1024, 768);
    pushF11();
    b.setTextInput(false);
    EXPECT_EQ(drain(b), 0);
    EXPECT_TRUE(b.fullScreen());
}

} // namespace
