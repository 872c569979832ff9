// Gamepads feed the 36 input states: through SDL's virtual joysticks on the
// dummy video driver, a game controller (which SDL maps) and a plain joystick
// (which it does not), plugged in and out while the game runs.
#include "platform/input.h"
#include "platform/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace {

struct Gamepad : ::testing::Test {
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The dummy window never has the keyboard focus, and SDL drops pad
        // input of an unfocused program unless told otherwise.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    }

    plat::SdlBackend backend{"Helix Reach : Iron Tide 2"};
    plat::Keyboard kb{&backend};

    // Plugs in a virtual device; returns its opened handle for setting inputs.
    SDL_Joystick* plug(SDL_JoystickType type, int axes, int buttons, int hats, int* index = nullptr) {
        const int i = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
        EXPECT_GE(i, 0) << SDL_GetError();
        if (index) *index = i;
        SDL_Joystick* j = SDL_JoystickOpen(i);
        EXPECT_NE(j, nullptr) << SDL_GetError();
        return j;
    }
    void unplug(SDL_Joystick* j) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(j);
        SDL_JoystickClose(j);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                ASSERT_EQ(SDL_JoystickDetachVirtual(i), 0);
            }
    }
    // The states held after one poll.
    std::set<int> held() {
        kb.Update();
        std::set<int> s;
        for (int i = 0; i < plat::InputStateCount; ++i)
            if (kb.state(static_cast<plat::InputState>(i))) s.insert(i);
        return s;
    }
};

using plat::isDown;
using plat::isLeft;
using plat::isRight;
using plat::isUp;

TEST_F(Gamepad, AControllerFeedsItsButtonsDpadAndLeftStick) {
    int index = -1;
    SDL_Joystick* j = plug(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0, &index);
    ASSERT_TRUE(SDL_IsGameController(index)) << "SDL gives virtual controllers a mapping";
    // The virtual controller's raw buttons are in SDL's standard order (A, B,
    // X, Y, Back, Guide, Start, stick clicks, shoulders, D-pad), its axes
    // left x, left y, right x, right y, the triggers.
    struct Case {
        std::string what;
        std::function<void()> set;
        std::set<int> states;
    } cases[] = {
        {"A is button 1", [&] { SDL_JoystickSetVirtualButton(j, 0, 1); }, {4}},
        {"Y is button 4: beams", [&] { SDL_JoystickSetVirtualButton(j, 3, 1); }, {plat::isSpace}},
        {"right shoulder is button 11: torpedo",
         [&] { SDL_JoystickSetVirtualButton(j, 10, 1); },
         {plat::isX}},
        {"Start and B together",
         [&] {
             SDL_JoystickSetVirtualButton(j, 6, 1);
             SDL_JoystickSetVirtualButton(j, 1, 1);
         },
         {plat::isNumpad2, plat::isNumpad7}},
        {"D-pad up gives only the direction", [&] { SDL_JoystickSetVirtualButton(j, 11, 1); }, {isUp}},
        {"D-pad down, left, right",
         [&] {
             for (int b : {12, 13, 14}) SDL_JoystickSetVirtualButton(j, b, 1);
         },
         {isDown, isLeft, isRight}},
        {"left stick right past half", [&] { SDL_JoystickSetVirtualAxis(j, 0, 16385); }, {isRight}},
        {"left stick right at half", [&] { SDL_JoystickSetVirtualAxis(j, 0, 16384); }, {}},
        {"left stick up and left, full",
         [&] {
             SDL_JoystickSetVirtualAxis(j, 0, -32768);
             SDL_JoystickSetVirtualAxis(j, 1, -32768);
         },
         {isUp, isLeft}},
        {"left stick down past half", [&] { SDL_JoystickSetVirtualAxis(j, 1, 20000); }, {isDown}},
        {"left stick up at half", [&] { SDL_JoystickSetVirtualAxis(j, 1, -16384); }, {}},
        {"right stick and triggers feed nothing",
         [&] {
             for (int a : {2, 3, 4, 5}) SDL_JoystickSetVirtualAxis(j, a, 32767);
         },
         {}},
    };
    for (const Case& c : cases) {
        for (int b = 0; b < 15; ++b) SDL_JoystickSetVirtualButton(j, b, 0);
        for (int a = 0; a < 6; ++a) SDL_JoystickSetVirtualAxis(j, a, 0);
        EXPECT_EQ(held(), std::set<int>{}) << c.what;
        c.set();
        EXPECT_EQ(held(), c.states) << c.what;
    }
    unplug(j);
}

TEST_F(Gamepad, APlainJoystickFeedsButtonsInItsOwnOrderHatAndFirstTwoAxes) {
    int index = -1;
    SDL_Joystick* j = plug(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 34, 1, &index);
    ASSERT_FALSE(SDL_IsGameController(index)) << "no mapping for an unknown device";
    struct Case {
        std::string what;
        std::function<void()> set;
        std::set<int> states;
    } cases[] = {
        {"button 1", [&] { SDL_JoystickSetVirtualButton(j, 0, 1); }, {4}},
        {"button 24: Return", [&] { SDL_JoystickSetVirtualButton(j, 23, 1); }, {plat::isReturn}},
        {"button 26: Escape", [&] { SDL_JoystickSetVirtualButton(j, 25, 1); }, {plat::isEscape}},
        {"button 32: the last state", [&] { SDL_JoystickSetVirtualButton(j, 31, 1); }, {35}},
        {"buttons 33 and 34 have no state",
         [&] {
             SDL_JoystickSetVirtualButton(j, 32, 1);
             SDL_JoystickSetVirtualButton(j, 33, 1);
         },
         {}},
        {"hat up and left", [&] { SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_LEFTUP); }, {isUp, isLeft}},
        {"hat down", [&] { SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_DOWN); }, {isDown}},
        {"axis 2 down past half", [&] { SDL_JoystickSetVirtualAxis(j, 1, 30000); }, {isDown}},
        {"axis 1 left past half", [&] { SDL_JoystickSetVirtualAxis(j, 0, -16385); }, {isLeft}},
        {"axis 3 feeds nothing", [&] { SDL_JoystickSetVirtualAxis(j, 2, -32768); }, {}},
    };
    for (const Case& c : cases) {
        for (int b = 0; b < 34; ++b) SDL_JoystickSetVirtualButton(j, b, 0);
        for (int a = 0; a < 3; ++a) SDL_JoystickSetVirtualAxis(j, a, 0);
        SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_CENTERED);
        EXPECT_EQ(held(), std::set<int>{}) << c.what;
        c.set();
        EXPECT_EQ(held(), c.states) << c.what;
    }
    unplug(j);
}

TEST_F(Gamepad, PadsPluggedInAndOutWhileTheGameRuns) {
    EXPECT_EQ(held(), std::set<int>{});
    SDL_Joystick* pad = plug(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    SDL_JoystickSetVirtualButton(pad, 0, 1);
    EXPECT_EQ(held(), std::set<int>{4});
    // A second device at the same time, with a key of the keyboard.
    SDL_Joystick* stick = plug(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 8, 0);
    SDL_JoystickSetVirtualButton(stick, 2, 1);
    EXPECT_EQ(held(), (std::set<int>{4, 6}));
    // Unplugged with its button held: the state goes with it.
    unplug(pad);
    EXPECT_EQ(held(), std::set<int>{6});
    unplug(stick);
    EXPECT_EQ(held(), std::set<int>{});
    // Plugged in again: a new device, read as before.
    SDL_Joystick* again = plug(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    SDL_JoystickSetVirtualAxis(again, 1, -30000);
    EXPECT_EQ(held(), std::set<int>{isUp});
    unplug(again);
    EXPECT_EQ(held(), std::set<int>{});
}

TEST_F(Gamepad, AButtonTappedBetweenTwoPollsIsHeldForOnePoll) {
    SDL_Joystick* pad = plug(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    SDL_Joystick* stick = plug(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 8, 0);
    EXPECT_EQ(held(), std::set<int>{});
    // Pressed and released while the loop dispatches events between ticks.
    SDL_JoystickSetVirtualButton(pad, 10, 1);
    SDL_JoystickSetVirtualButton(stick, 4, 1);
    SDL_PumpEvents();
    SDL_JoystickSetVirtualButton(pad, 10, 0);
    SDL_JoystickSetVirtualButton(stick, 4, 0);
    SDL_PumpEvents();
    EXPECT_EQ(held(), (std::set<int>{plat::isX, plat::isNumpad6}));
    EXPECT_EQ(held(), std::set<int>{});
    unplug(pad);
    unplug(stick);
}

} // namespace
