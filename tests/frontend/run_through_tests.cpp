// Two runs of the game on the manual clock through the idle loop: the intro,
// typing a name, a new profile, the set-up screen, the program's end; then a
// second run that reopens the profile.
#include "app/form.h"
#include "frontend/game_wiring.h"
#include "support/file_bytes.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

int playsOf(plat::HeadlessBackend& b, const std::string& name) {
    int n = 0;
    for (const auto& e : b.recorder().plays()) n += e.name == name;
    return n;
}

TEST(RunThroughTest, NewProfileThenReopenedInTheNextRun) {
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "generated data missing";
    hxtest::TestGame game;
    TForm1& f = game.f();
    auto& be = game.backend();
    f.FormCreate();
    ASSERT_FALSE(f.app.terminated()) << f.app.lastError();

    be.setKey(plat::PhysKey::Space, true);
    game.ticks(1); // the intro, cut short, and the first login tick
    be.releaseAllKeys();
    ASSERT_EQ(f.front.frontendscreen, 2);
    EXPECT_TRUE(be.cursorVisible());

    be.recorder().clearLog();
    f.UserEdit.text.clear();
    be.type("Rookie");
    game.ticks(1);
    EXPECT_EQ(f.UserEdit.text, "Rookie");
    EXPECT_EQ(playsOf(be, "beep"), 6); // one per typed character

    be.setKey(plat::PhysKey::Return, true);
    be.at(be.nowMs() + 100, [&] { be.releaseAllKeys(); });
    game.ticks(1);
    EXPECT_EQ(f.front.frontendscreen, 3);
    EXPECT_EQ(hxtest::filebytes(game.path("data/profiles/Rookie.dat")), "Rookie\r\n\r\n");
    game.ticks(3);
    EXPECT_EQ(f.front.frontendscreen, 3);
    EXPECT_TRUE(f.menutimer.enabled());

    be.setKey(plat::PhysKey::Escape, true); // Exit, then the credits end the program
    game.ticks(3);
    EXPECT_TRUE(f.app.terminated());

    // The next run on the same installation.
    plat::HeadlessBackend be2;
    TForm1 f2(be2);
    frontend::wiregame(f2);
    f2.FormCreate();
    EXPECT_EQ(f2.UserEdit.text, "Rookie");
    EXPECT_EQ(f2.front.authororder, 0); // a run that created a profile leaves the order at 0
    be2.setKey(plat::PhysKey::Space, true);
    f2.app.runTimerEvents(1);
    be2.releaseAllKeys();
    be2.recorder().clearLog();
    be2.setKey(plat::PhysKey::Return, true);
    be2.at(be2.nowMs() + 100, [&] { be2.releaseAllKeys(); });
    f2.app.runTimerEvents(1);
    EXPECT_EQ(f2.front.frontendscreen, 3);
    EXPECT_EQ(playsOf(be2, "confirm"), 2);
    EXPECT_EQ(playsOf(be2, "notavailable"), 0);
    EXPECT_EQ(f2.front.prestigetotal, 12000);
    EXPECT_EQ(hxtest::filebytes(game.path("data/profiles/last.dt")), "Rookie\r\n1\r\n");
}

} // namespace
