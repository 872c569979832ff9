#include "platform/display.h"
#include "platform/headless_backend.h"

#include <gtest/gtest.h>

using namespace plat;

// Keys pressed while no edit box is shown (Space cutting the intro short)
// must not become text for a box shown later: the back end's typed text is
// off exactly while every box is hidden.
TEST(TextInput, FollowsTheEditBoxesShownAndStartsAfreshForOthers) {
    HeadlessBackend backend;
    DrawSurface draw(backend);
    draw.setMode(1024, 768);
    EditBox user, battle;
    draw.addEditBox(&user);
    draw.addEditBox(&battle);
    // Typing starts afresh whenever other boxes are shown, so that a key held
    // into them from an earlier screen never types there; a frame of the
    // same boxes leaves it running.
    struct Restart {
        bool user, battle, textOn, restarts;
    };
    for (const Restart s : {Restart{false, false, false, false}, Restart{true, false, true, true},
                            Restart{true, false, true, false}, Restart{false, true, true, true},
                            Restart{true, true, true, true}, Restart{false, false, false, false}}) {
        const int starts = backend.textStarts();
        user.visible = s.user, battle.visible = s.battle;
        draw.flip();
        EXPECT_EQ(backend.textInput(), s.textOn) << s.user << s.battle;
        EXPECT_EQ(backend.textStarts() > starts, s.restarts) << s.user << s.battle;
    }
    // A surface that cannot draw still switches it.
    backend.setCanDraw(false);
    user.visible = true;
    draw.flip();
    EXPECT_TRUE(backend.textInput());
}
