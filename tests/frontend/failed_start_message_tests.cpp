// The message of a start that cannot go on: nothing can be typed any more,
// so no edit box and no caret stand over it.
#include "app/form.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

namespace {

TEST(FailedStartMessage, ShowsNoEditBoxAndNoCaret) {
    // Without its pictures the start stops with its message on screen.
    hxtest::TestGame game(hxtest::bareOptions());
    TForm1& f = game.f();
    f.UserEdit.text = "pilot";
    f.FormCreate();
    ASSERT_TRUE(f.app.terminated());
    ASSERT_GT(game.backend().presentCount(), 0);
    const plat::Surface& shown = game.backend().lastFrame();
    const plat::Surface& back = f.Draw.surface();
    ASSERT_EQ(shown.width(), back.width());
    // Where the boxes stand, the frame is the back buffer as drawn: the
    // message, or black.
    for (const plat::EditBox* box : {&f.UserEdit, &f.PasswordEdit, &f.Edit1}) {
        int differing = 0;
        for (int y = box->top; y < box->top + box->height; ++y)
            for (int x = box->left; x < box->left + box->width; ++x)
                if (shown.row(y)[x] != back.row(y)[x]) ++differing;
        EXPECT_EQ(differing, 0) << "box at " << box->left << "," << box->top;
    }
}

} // namespace
