// The offscreen back end: scheduled actions, display modes, can-draw, frames.
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/headless_backend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

TEST(Headless, ScheduledActionsRunInTimeOrderAsTheClockPasses) {
    plat::HeadlessBackend b;
    const uint64_t t0 = b.nowMs();
    std::vector<int> ran;
    b.at(t0 + 50, [&] { ran.push_back(2); });
    b.at(t0 + 10, [&] {
        ran.push_back(1);
        b.at(t0 + 20, [&] { ran.push_back(3); }); // scheduled from an action
    });
    // The clock reaches only t0 + 5, short of the earliest action at t0 + 10.
    b.sleepMs(5);
    EXPECT_TRUE(ran.empty());
    // This one sleep runs from t0 + 5 to t0 + 105. The action due at t0 + 10 adds another for t0 +
    // 20, which must still run within the same sleep and ahead of the one queued earlier for t0 +
    // 50, hence 1, 3, 2.
    b.sleepMs(100);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(b.nowMs(), t0 + 105);
}

TEST(Headless, OnlyTheTwoGameModesAreAccepted) {
    plat::HeadlessBackend b;
    plat::DrawSurface d(b);
    d.setMode(800, 600);
    EXPECT_EQ(d.width(), 800);
    EXPECT_EQ(b.modeWidth(), 800);
    try {
        d.setMode(640, 480);
        FAIL() << "no error";
    } catch (const plat::GameError& e) {
        EXPECT_EQ(e.kind(), plat::ErrorKind::Display);
    }
    EXPECT_EQ(d.width(), 800); // the old mode stays
}

TEST(Headless, NoPresentWhileTheSurfaceCannotDraw) {
    plat::HeadlessBackend b;
    plat::DrawSurface d(b);
    EXPECT_FALSE(d.canDraw()); // no mode set yet
    d.setMode(1024, 768);
    EXPECT_TRUE(d.canDraw());
    b.setCanDraw(false);
    EXPECT_FALSE(d.canDraw());
    // The fill still reaches the surface while drawing is off; only the present is held back. The
    // flip after drawing returns shows this colour without a second fill.
    d.fill(0x0000FF);
    d.flip();
    EXPECT_EQ(b.presentCount(), 0);
    b.setCanDraw(true);
    d.flip();
    ASSERT_EQ(b.presentCount(), 1);
    EXPECT_EQ(b.lastFrame().get(10, 10), plat::ToRgb565(0x0000FF));
    EXPECT_EQ(d.surface().get(10, 10), plat::ToRgb565(0x0000FF)); // kept after present
}

TEST(Headless, FrameDumpWritesAPng) {
    plat::HeadlessBackend b;
    plat::DrawSurface d(b);
    d.setMode(800, 600);
    d.fill(0x00FF00);
    d.flip();
    const auto path = std::filesystem::temp_directory_path() / "hx_headless_dump.png";
    b.dumpPng(path.string());
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // A PNG file starts with the byte 0x89 and then the letters, so the comparison skips one byte.
    // If the dump could not be read, the zeroed buffer fails it.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    std::filesystem::remove(path);
}

} // namespace
