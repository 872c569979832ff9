// The idle loop's dispatch: window events between timer events in order of
// arrival, clicks on edit boxes, guarded handlers and the error line.
#include "platform/application.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/headless_backend.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Fixture that records what the application dispatches. The headless back end supplies input and
// time, and the handlers append to log, so a test compares the whole order of calls at once.
// backend, draw and app must stay declared in this order, because each is built from the ones
// before it.
struct Dispatch : ::testing::Test {
    plat::HeadlessBackend backend;
    plat::DrawSurface draw{backend};
    plat::Application app{backend, draw};
    plat::GameTimer menu;
    std::vector<std::string> log;
    plat::EditBox user, pass;

    void SetUp() override {
        draw.setMode(1024, 768);
        menu.onTimer = [this] { log.push_back("tick"); };
        menu.setEnabled(true);
        app.addTimer(&menu);
        app.onMouseMove = [this](int x, int y) {
            log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        };
        app.onMouseDown = [this](plat::MouseButton b, int x, int y) {
            log.push_back(std::string(b == plat::MouseButton::Left ? "left " : "right ") + std::to_string(x) +
                          "," + std::to_string(y));
        };
        app.onMouseWheel = [this](int d) { log.push_back("wheel " + std::to_string(d)); };
        user.left = 340, user.top = 332, user.width = 121, user.height = 31;
        // Copied before either box is registered, so the two differ only in top: user covers rows
        // 332 to 362, pass rows 412 to 442, both columns 340 to 460.
        pass = user;
        pass.top = 412;
        draw.addEditBox(&user);
        draw.addEditBox(&pass);
        // Typing goes to the user box until a click or Tab moves the focus.
        draw.setFocus(&user);
    }
};

TEST_F(Dispatch, EventsRunBetweenTicksInOrderOfArrival) {
    backend.mouseMove(5, 6);
    backend.mouseDown(plat::MouseButton::Right, 7, 8);
    backend.wheel(-120);
    const uint64_t t0 = backend.nowMs();
    // Due 40 ms into the run, the press falls after the first tick and before the second. The
    // three events queued above are already waiting and all run before the first tick.
    backend.at(t0 + 40, [this] { backend.mouseDown(plat::MouseButton::Left, 1, 2); });
    app.runTimerEvents(3);
    EXPECT_EQ(log, (std::vector<std::string>{"move 5,6", "right 7,8", "wheel -120", "tick", "left 1,2",
                                             "tick", "tick"}));
}

TEST_F(Dispatch, EventsArrivingDuringATickWaitUntilItEnds) {
    menu.onTimer = [this] {
        log.push_back("tick");
        // True only in the first tick; by the second one the log already holds four entries.
        if (log.size() == 1) {
            backend.mouseMove(1, 1); // typed or moved while the tick blocks
            backend.sleepMs(500);
            log.push_back("tick end");
        }
    };
    app.runTimerEvents(2);
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "tick end", "move 1,1", "tick"}));
}

TEST_F(Dispatch, ClickOnAVisibleEditBoxFocusesItInsteadOfReachingTheGame) {
    // A click also moves the mouse. The move still reaches the game, but the press is used up by
    // the box, so no "left" entry appears.
    backend.click(350, 420); // inside the password box
    app.step();
    EXPECT_EQ(draw.focused(), &pass);
    EXPECT_EQ(log, (std::vector<std::string>{"move 350,420"}));

    backend.type("ab");
    app.step();
    EXPECT_EQ(pass.text, "ab");
    EXPECT_EQ(user.text, "");

    // pass had the focus, yet once it is hidden the press goes through to the game and the typed
    // "c" lands in user, the box still shown.
    pass.visible = false; // a hidden box takes no clicks and no typing
    backend.click(350, 420);
    backend.type("c");
    app.step();
    EXPECT_EQ(log.back(), "left 350,420");
    EXPECT_EQ(user.text, "c");

    user.visible = false; // no box shown: typing goes nowhere
    backend.type("d");
    app.step();
    EXPECT_EQ(user.text, "c");
}

TEST_F(Dispatch, TabMovesTheFocusToTheNextVisibleBox) {
    // Third in the order after user and pass. The second Tab has to pass over it and wrap round to
    // user, which then receives the "y".
    plat::EditBox hidden;
    hidden.visible = false;
    draw.addEditBox(&hidden);
    backend.keyPress(plat::PhysKey::Tab);
    backend.type("x");
    backend.keyPress(plat::PhysKey::Tab);
    backend.type("y");
    app.step();
    EXPECT_EQ(pass.text, "x");
    EXPECT_EQ(user.text, "y");
}

TEST_F(Dispatch, FailingTickStopsButTheTimerGoesOnAndReportsOnce) {
    // reached counts every call, after only those that got past the throw: five ticks with three
    // failures leave two.
    int reached = 0, after = 0;
    menu.onTimer = [&] {
        ++reached;
        if (reached <= 3) throw plat::GameError(plat::ErrorKind::SoundName, "Sound \"pulse\" not found");
        ++after;
    };
    ::testing::internal::CaptureStderr();
    app.runTimerEvents(5);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(reached, 5);
    EXPECT_EQ(after, 2);
    // Every failure is counted, but the repeated message is printed once.
    EXPECT_EQ(app.errorCount(), 3);
    EXPECT_EQ(app.lastError(), "Sound \"pulse\" not found");
    EXPECT_EQ(err, "Helix Reach: Sound \"pulse\" not found\n");
}

TEST_F(Dispatch, AnyExceptionInAHandlerIsCaughtAndDistinctMessagesEachReported) {
    // A plain std::runtime_error, to show that the guard is not limited to GameError.
    app.onMouseMove = [&](int, int) { throw std::runtime_error("move failed"); };
    app.onMouseWheel = [&](int) {
        throw plat::GameError(plat::ErrorKind::InOut, "data\\x.dat: cannot open");
    };
    backend.mouseMove(1, 1);
    backend.wheel(120);
    backend.mouseMove(2, 2);
    ::testing::internal::CaptureStderr();
    app.runTimerEvents(1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, (std::vector<std::string>{"tick"}));
    EXPECT_EQ(app.errorCount(), 3);
    // The second failing move comes after the wheel's different message and is still not printed
    // again, so comparing with the previous message alone would not be enough. Three errors give
    // two lines.
    EXPECT_EQ(err, "Helix Reach: move failed\nHelix Reach: data\\x.dat: cannot open\n");
}

TEST_F(Dispatch, ErrorLineIsShownOverTheLastFrameForAFewSeconds) {
    // With both boxes hidden, the pixels checked below come only from the white fill and the
    // message bar.
    user.visible = pass.visible = false;
    draw.fill(0xFFFFFF);
    draw.flip();
    ASSERT_EQ(backend.presentCount(), 1);
    menu.onTimer = [&] {
        throw plat::GameError(plat::ErrorKind::ListIndex, "List index out of bounds (41)");
    };
    ::testing::internal::CaptureStderr();
    app.runTimerEvents(1);
    ::testing::internal::GetCapturedStderr();
    // The failed tick presents no frame of its own; the screen shows the old
    // one with the message bar on top, the back buffer is untouched.
    EXPECT_EQ(backend.presentCount(), 1);
    // Showing the bar counts as a redraw, not as a presented frame, which is why presentCount
    // stays at 1.
    EXPECT_GE(backend.redrawCount(), 1);
    // The bar covers the top left corner but does not reach row 700, where the old frame still
    // shows.
    EXPECT_EQ(backend.screen().get(0, 0), plat::ToRgb565(0x000090));
    EXPECT_EQ(backend.screen().get(0, 700), plat::ToRgb565(0xFFFFFF));
    EXPECT_EQ(draw.surface().get(0, 0), plat::ToRgb565(0xFFFFFF));

    // This handler draws nothing, so the white corner at the end can only come from the bar being
    // taken away.
    menu.onTimer = [] {};
    app.runTimerEvents(200); // well past the message's time
    EXPECT_EQ(draw.message(), "");
    EXPECT_EQ(backend.screen().get(0, 0), plat::ToRgb565(0xFFFFFF));
}

} // namespace
