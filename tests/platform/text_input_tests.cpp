#include "platform/display.h"
#include "platform/headless_backend.h"

#include <gtest/gtest.h>

using namespace plat;

// Keys pressed while no edit box is shown (Space cutting the intro short)
// must not become text for a box shown later: the back end's typed text is
// off exactly while every box is hidden.
TEST(TextInput, FollowsWhetherAnyEditBoxIsShown) {
    HeadlessBackend backend;
    DrawSurface draw(backend);
    draw.setMode(1024, 768);
    EditBox user, battle;
    draw.addEditBox(&user);
    draw.addEditBox(&battle);
    struct Step {
        bool user, battle, textOn;
    };
    for (const Step s : {Step{false, false, false}, Step{true, false, true}, Step{false, true, true},
                         Step{false, false, false}}) {
        user.visible = s.user, battle.visible = s.battle;
        draw.flip();
        EXPECT_EQ(backend.textInput(), s.textOn) << s.user << s.battle;
    }
    // A surface that cannot draw still switches it.
    backend.setCanDraw(false);
    user.visible = true;
    draw.flip();
    EXPECT_TRUE(backend.textInput());
}
