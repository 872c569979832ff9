// The two game timers on the manual clock: one event per interval, no
// catch-up after a slow stretch, the battle timer only while active.
#include "platform/application.h"
#include "platform/display.h"
#include "platform/headless_backend.h"

#include <gtest/gtest.h>

namespace {

struct Loop : ::testing::Test {
    plat::HeadlessBackend backend;
    plat::DrawSurface draw{backend};
    plat::Application app{backend, draw};
    plat::GameTimer battle, menu;
    int battleTicks = 0, menuTicks = 0;

    void SetUp() override {
        draw.setMode(1024, 768);
        battle.activeOnly = true;
        battle.onTimer = [this] { ++battleTicks; };
        menu.onTimer = [this] { ++menuTicks; };
        app.addTimer(&battle);
        app.addTimer(&menu);
    }
};

TEST_F(Loop, RunTimerEventsRunsExactlyNOnTheClock) {
    menu.setEnabled(true);
    const uint64_t t0 = backend.nowMs();
    app.runTimerEvents(5);
    EXPECT_EQ(menuTicks, 5);
    EXPECT_EQ(backend.nowMs() - t0, 5u * 33u);
    app.runTimerEvents(0);
    EXPECT_EQ(menuTicks, 5);
}

TEST_F(Loop, SlowStretchIsNotCaughtUp) {
    menu.setEnabled(true);
    app.step(); // the loop sees the timer: counting starts now
    backend.advance(32);
    app.step();
    EXPECT_EQ(menuTicks, 0);
    backend.advance(1);
    app.step();
    EXPECT_EQ(menuTicks, 1);
    backend.advance(500); // fifteen intervals lost
    app.step();
    app.step();
    EXPECT_EQ(menuTicks, 2);
    backend.advance(32);
    app.step();
    EXPECT_EQ(menuTicks, 2);
    backend.advance(1);
    app.step();
    EXPECT_EQ(menuTicks, 3);
}

TEST_F(Loop, HandlerSlowerThanTheIntervalGivesOneEventAtOnce) {
    menu.onTimer = [this] {
        ++menuTicks;
        if (menuTicks == 1) backend.sleepMs(800); // a blocking sequence inside one tick
    };
    menu.setEnabled(true);
    const uint64_t t0 = backend.nowMs();
    app.runTimerEvents(3);
    EXPECT_EQ(menuTicks, 3);
    // 33 to the first, 800 inside it, the second at once, the third 33 later.
    EXPECT_EQ(backend.nowMs() - t0, 33u + 800u + 33u);
}

TEST_F(Loop, BattleTimerRunsOnlyWhileActive) {
    battle.setEnabled(true);
    backend.setActive(false);
    app.runTimerEvents(4); // nothing can run: returns at once
    EXPECT_EQ(battleTicks, 0);

    menu.setEnabled(true);
    app.runTimerEvents(4);
    EXPECT_EQ(menuTicks, 4);
    EXPECT_EQ(battleTicks, 0);

    backend.setActive(true);
    menu.setEnabled(false);
    const uint64_t t0 = backend.nowMs();
    app.runTimerEvents(2);
    EXPECT_EQ(battleTicks, 2);
    EXPECT_EQ(backend.nowMs() - t0, 66u); // counting starts again on activation
}

TEST_F(Loop, SwitchingTimersInsideAHandlerStartsTheOtherCountingAfresh) {
    // The front end hands over to the battle: its tick switches itself off
    // and the battle timer on; the battle's first event comes one interval later.
    menu.onTimer = [this] {
        ++menuTicks;
        menu.setEnabled(false);
        battle.setEnabled(true);
    };
    battle.onTimer = [this] {
        ++battleTicks;
        if (battleTicks == 2) {
            battle.setEnabled(false);
            menu.setEnabled(true);
        }
    };
    menu.setEnabled(true);
    app.runTimerEvents(1);
    const uint64_t t1 = backend.nowMs();
    app.runTimerEvents(1);
    EXPECT_EQ(backend.nowMs() - t1, 33u);
    app.runTimerEvents(1);
    EXPECT_EQ(menuTicks, 1);
    EXPECT_EQ(battleTicks, 2);
    EXPECT_TRUE(menu.enabled());
    EXPECT_FALSE(battle.enabled());
}

TEST_F(Loop, QuitEventEndsTheRun) {
    menu.onTimer = [this] {
        if (++menuTicks == 3) backend.quit();
    };
    menu.setEnabled(true);
    app.run();
    EXPECT_TRUE(app.terminated());
    EXPECT_EQ(menuTicks, 3);
}

} // namespace
