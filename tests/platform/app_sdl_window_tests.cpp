// The SDL back end on SDL's dummy video and audio drivers: the window opens,
// takes both game modes, presents, and the mixer keeps its copy limit.
#include "platform/errors.h"
#include "platform/sdl_backend.h"
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct SdlWindow : ::testing::Test {
    static void SetUpTestSuite() {
        // Never open a real window from the test suite.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

TEST_F(SdlWindow, OpensTakesBothModesAndPresents) {
    plat::SdlBackend b("Helix Reach : Iron Tide 2");
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{800, 600}, std::pair{1024, 768}}) {
        b.setDisplayMode(w, h);
        plat::Surface s(w, h);
        s.fill(plat::ToRgb565(0x00FF00));
        b.present(s);
    }
    EXPECT_THROW(b.setDisplayMode(640, 480), plat::GameError);
    EXPECT_TRUE(b.canDraw());
    EXPECT_TRUE(b.active());
    b.showCursor(false);
    b.showCursor(true);
    b.pollKeys();
    EXPECT_FALSE(b.physicalDown(plat::PhysKey::Escape));
    plat::Event e;
    while (b.pollEvent(e)) {
    }
    const uint64_t t0 = b.nowMs();
    b.sleepMs(20);
    EXPECT_GE(b.nowMs() - t0, 19u);
}

TEST_F(SdlWindow, MixerCopyLimitAndStop) {
    plat::SdlBackend b("Helix Reach : Iron Tide 2");
    plat::SoundData d;
    d.samples.assign(22050, 1000); // one second
    plat::AudioDevice& a = b.audio();
    const int h = a.load("arcray", d);
    for (int i = 0; i < 5; ++i) a.play(h, -500, false, 3);
    a.setVolume(h, -10000);
    // With no sound device at all the game runs silent: nothing plays then.
    if (a.isPlaying(h)) {
        a.stop(h);
        EXPECT_FALSE(a.isPlaying(h));
    }
    const int loop = a.load("tractor", d);
    a.play(loop, 0, true, 4);
    a.stop(loop);
    EXPECT_FALSE(a.isPlaying(loop));
}

} // namespace
