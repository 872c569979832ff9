// The front-end tick: screen order and hand-over, input handlers and latches,
// the entry into the front end, the intro and the credits.
#include "app/form.h"
#include "app/passwords.h"
#include "app/user_files.h"
#include "frontend/login_screen.h"
#include "frontend/program_start.h"
#include "frontend/run_game.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!hxtest::builtDataPresent()) GTEST_SKIP() << "generated data missing";
    }
    void put(const std::string& rel, const std::string& bytes) {
        std::ofstream(game.path(rel), std::ios::binary) << bytes;
    }
    TForm1& f() { return game.f(); }
    plat::HeadlessBackend& be() { return game.backend(); }
    void start(int screen) {
        f().FormCreate();
        f().front.frontendscreen = screen;
        be().recorder().clearLog();
    }
    // One front-end tick as the idle loop runs it: an error stops only the tick.
    void tick() {
        f().app.guarded([&] { f().menutimerTimer(); });
    }
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const auto& e : be().recorder().plays()) out.push_back(e.name);
        return out;
    }
    hxtest::TestGame game;
};

TEST_F(ScreensTest, StartEntersTheIntroWithTheTimerRunning) {
    f().FormCreate();
    EXPECT_EQ(f().front.frontendscreen, 1);
    EXPECT_TRUE(f().menutimer.enabled());
    EXPECT_FALSE(f().Timer.enabled());
    EXPECT_EQ(f().front.firststart, 1);
    EXPECT_EQ(f().battle.hudmode, 1);
    EXPECT_EQ(f().ImageListParticles.count(), 49);
    EXPECT_EQ(f().ImageListParticles[7].patternWidth, 95);
    EXPECT_EQ(f().ImageListParticles[30].patternWidth, 5); // smoke9
    EXPECT_EQ(f().ImageListPanel.count(), 44);
    EXPECT_FALSE(f().ImageListPanel[38].transparent);
    EXPECT_EQ(f().ImageListPanel[43].patternHeight, 35);
    EXPECT_EQ(f().ImageListLogin.count(), 4);
    EXPECT_EQ(f().ImageListZnaky.count(), 8);
    EXPECT_EQ(f().ImageListPomObr.count(), 44);
    EXPECT_EQ(f().ImageListPreviewShips.count(), 81);
    EXPECT_EQ(f().front.factionselected[0], 1);
    EXPECT_EQ(f().front.emblemalpha[7], 95);
}

TEST_F(ScreensTest, MissingPictureAtStartEndsTheProgramWithAMessage) {
    hxtest::TestGame bare(hxtest::GameOptions{.linkData = false, .loadResources = false});
    bare.f().FormCreate();
    EXPECT_TRUE(bare.f().app.terminated());
    EXPECT_FALSE(bare.f().menutimer.enabled());
    EXPECT_GE(bare.f().app.errorCount(), 1);
}

// A stored sound that is missing or cannot be read stops the program at
// start, naming it, as a missing picture does; none is left to fail in play.
TEST_F(ScreensTest, MissingOrUnreadableStoredSoundStopsTheStartNamingIt) {
    struct Case {
        const char* name;
        const char* spoil; // "missing", "garbage" or "folder"
    };
    for (const Case c : {Case{"tractor", "missing"}, Case{"SensorSweep", "missing"},
                         Case{"photonsnd", "garbage"}, Case{"Hbeam", "folder"}}) {
        SCOPED_TRACE(std::string(c.name) + " " + c.spoil);
        hxtest::TestGame bare(hxtest::GameOptions{.linkData = false, .loadResources = false});
        const fs::path built = hxtest::builtProgramFolder();
        for (const char* d : {"data/game", "data/menu", "data/loading"})
            fs::create_directory_symlink(built / d, bare.root() / d);
        fs::create_directories(bare.root() / "resources/sounds");
        fs::create_directory_symlink(built / "resources/panel", bare.root() / "resources/panel");
        for (const auto& e : fs::directory_iterator(built / "resources/sounds"))
            if (e.path().stem() != c.name)
                fs::create_symlink(e.path(), bare.root() / "resources/sounds" / e.path().filename());
        const fs::path spoilt = bare.root() / "resources/sounds" / (std::string(c.name) + ".wav");
        if (std::string(c.spoil) == "garbage") std::ofstream(spoilt, std::ios::binary) << "not a sound";
        if (std::string(c.spoil) == "folder") fs::create_directories(spoilt);

        auto& be = bare.backend();
        const int presents = be.presentCount();
        be.at(be.nowMs() + 60000, [&] { be.quit(); }); // a start that goes on ends here
        ::testing::internal::CaptureStderr();
        const int code = frontend::RunGame(be);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1);
        EXPECT_NE(err.find(std::string(c.name) + ".wav"), std::string::npos) << err;
        EXPECT_GT(be.presentCount(), presents); // the message is shown on screen too
        EXPECT_LT(be.nowMs(), 60000u + 1000u);
    }
}

TEST_F(ScreensTest, EscapeAndASuccessfulAttemptInOneTickLeadToTheSetUpScreen) {
    start(2);
    f().UserEdit.text = "newpilot";
    be().setKey(plat::PhysKey::Escape, true);
    be().setKey(plat::PhysKey::Return, true);
    // Both keys are let go during the login's messages, before the set-up
    // screen polls the keyboard.
    be().at(be().nowMs() + 100, [&] { be().releaseAllKeys(); });
    tick();
    EXPECT_EQ(f().front.frontendscreen, 3);
    EXPECT_FALSE(f().UserEdit.visible);
    EXPECT_TRUE(f().Edit1.visible);
    ASSERT_FALSE(sounds().empty());
    EXPECT_EQ(sounds().front(), "confirm"); // Escape's sound comes first
}

TEST_F(ScreensTest, EscapeOnTheLoginStartsTheCreditsNextTick) {
    start(2);
    be().setKey(plat::PhysKey::Escape, true);
    f().menutimerTimer();
    EXPECT_EQ(f().front.frontendscreen, 4);
    EXPECT_FALSE(f().app.terminated());
    f().menutimerTimer(); // Escape still held: the credits stop at once and the program ends
    EXPECT_TRUE(f().app.terminated());
}

TEST_F(ScreensTest, LatchesAreKeptWhileTheSurfaceCannotDraw) {
    start(2);
    f().front.leftclick = 1, f().front.rightclick = 1, f().front.wheeldelta = 120;
    be().setCanDraw(false);
    const int presents = be().presentCount();
    f().menutimerTimer();
    EXPECT_EQ(f().front.leftclick, 1);
    EXPECT_EQ(f().front.rightclick, 1);
    EXPECT_EQ(be().presentCount(), presents);

    be().setCanDraw(true);
    f().menutimerTimer();
    EXPECT_EQ(f().front.leftclick, 0);
    EXPECT_EQ(f().front.rightclick, 0);
    EXPECT_EQ(f().front.wheeldelta, 120); // the wheel waits for the set-up screen
}

TEST_F(ScreensTest, ClickOnTheConfirmFieldMakesAnAttempt) {
    struct Case {
        int x, y;
        bool attempt;
    } cases[] = {{700, 550, true}, {690, 550, false}, {743, 550, false}, {700, 537, false}, {700, 559, true}};
    for (const auto& c : cases) {
        hxtest::TestGame g;
        g.f().FormCreate();
        g.f().front.frontendscreen = 2;
        g.f().UserEdit.text = ""; // an attempt with no name only sounds a refusal
        g.backend().recorder().clearLog();
        g.f().DrawMouseMove(c.x, c.y);
        g.f().DrawMouseDown(plat::MouseButton::Left, c.x, c.y);
        g.f().menutimerTimer();
        EXPECT_EQ(g.backend().recorder().plays().size(), c.attempt ? 1u : 0u) << c.x << "," << c.y;
    }
}

TEST_F(ScreensTest, MouseHandlersStorePositionsOnlyOutsideABattle) {
    start(3);
    f().DrawMouseMove(100, 200);
    f().Timer.setEnabled(true);
    f().DrawMouseMove(300, 400);
    f().DrawMouseDown(plat::MouseButton::Right, 300, 400);
    f().DrawMouseWheel(-240);
    f().DrawMouseWheel(120);
    EXPECT_EQ(f().front.mousex, 100);
    EXPECT_EQ(f().front.mousey, 200);
    EXPECT_EQ(f().front.rightclick, 1);
    EXPECT_EQ(f().front.leftclick, 0);
    EXPECT_EQ(f().front.wheeldelta, 120);
}

TEST_F(ScreensTest, TypingInALoginBoxBeepsAtSoundLevelZero) {
    start(2);
    f().front.soundlevel = 0;
    f().battle.soundon = 0;
    char32_t key = U'a';
    f().UserEditKeyPress(key);
    f().PasswordEditKeyPress(key);
    EXPECT_EQ(key, U'a');
    EXPECT_EQ(sounds(), (std::vector<std::string>{"beep", "beep"}));
}

TEST_F(ScreensTest, ReturnFromABattleRestoresBudgetAndSettingsAndDropsClicks) {
    start(3);
    f().front.firststart = 0;
    f().UserEdit.text = "pilot";
    app::writePrestigeTempFile("pilot", 4321, 99);
    app::writeSettingsFile("pilot", 4, 0);
    f().menutimer.setEnabled(false);
    f().front.leftclick = 1, f().front.wheeldelta = 120;
    f().front.infoscroll = 5;
    frontend::predspustmenutimer(f(), 1);
    EXPECT_TRUE(f().menutimer.enabled());
    EXPECT_EQ(f().front.frontendscreen, 3);
    EXPECT_EQ(f().front.prestigeavailable, 4321);
    EXPECT_EQ(f().front.enemyfleetrating, 99);
    EXPECT_EQ(f().front.soundlevel, 4);
    EXPECT_EQ(f().front.effectslevel, 0);
    EXPECT_EQ(f().front.leftclick, 0);
    EXPECT_EQ(f().front.wheeldelta, 0);
    EXPECT_EQ(f().front.infoscroll, 0);
    EXPECT_EQ(f().ImageListParticles.count(), 49);     // the once-only pictures are not loaded again
    EXPECT_EQ(f().ImageListPreviewShips.count(), 162); // the set-up pictures were not freed by a Start here

    // A budget whose check value does not match reads as 0, without error.
    put("data/settings/pilotprestigetemp.dat", "4321\r\n1\r\n0\r\n0\r\n");
    frontend::predspustmenutimer(f(), 1);
    EXPECT_EQ(f().front.prestigeavailable, 0);
    EXPECT_FALSE(f().app.terminated());
}

// No budget file on the way back (a user whose hand-over failed before any
// battle wrote one): the budget in memory stands and the front end runs on.
// A damaged one is told and changes nothing either.
TEST_F(ScreensTest, ReturnWithoutAReadableBudgetFileKeepsTheBudget) {
    start(3);
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        f().front.firststart = 0;
        f().UserEdit.text = "pilot";
        f().front.prestigeavailable = 4321;
        f().front.prestigecheck = app::checkvalue(4321);
        f().menutimer.setEnabled(false);
        if (damaged) put("data/settings/pilotprestigetemp.dat", "lots\r\n");
        frontend::predspustmenutimer(f(), 1);
        EXPECT_FALSE(f().app.terminated());
        EXPECT_TRUE(f().menutimer.enabled());
        EXPECT_EQ(f().front.prestigeavailable, 4321);
        EXPECT_EQ(f().front.prestigecheck, app::checkvalue(4321));
        if (damaged) {
            EXPECT_NE(f().app.lastError().find("pilotprestigetemp.dat"), std::string::npos)
                << f().app.lastError();
        }
    }
}

// --- intro ---

TEST_F(ScreensTest, IntroRunsSixteenPhasesThenTheLogin) {
    f().FormCreate();
    const uint64_t t0 = be().nowMs();
    const int p0 = be().presentCount();
    f().menutimerTimer();
    EXPECT_EQ(f().front.frontendscreen, 2);
    EXPECT_EQ(be().presentCount() - p0, 16 + 1); // and the first login frame
    EXPECT_EQ(be().nowMs() - t0, 1996u * 10 + 200);
    EXPECT_TRUE(be().cursorVisible());
    EXPECT_TRUE(f().UserEdit.visible);
}

TEST_F(ScreensTest, IntroCutShortBySpace) {
    struct Case {
        const char* title;
        uint64_t pressAfterMs; // from the start of the intro
        int phasesShown;
        uint64_t lasts;
    } cases[] = {
        {"held from the start", 0, 1, 10 + 200},
        // The first four phases take 101 passes each; the closed eyes are the fifth.
        {"pressed while the eyes are closed", 4 * 1010 + 25, 5, 4 * 1010 + 30 + 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        hxtest::TestGame g;
        g.f().FormCreate();
        const uint64_t t0 = g.backend().nowMs();
        if (c.pressAfterMs == 0)
            g.backend().setKey(plat::PhysKey::Space, true);
        else
            g.backend().at(t0 + c.pressAfterMs, [&] { g.backend().setKey(plat::PhysKey::Space, true); });
        const int p0 = g.backend().presentCount();
        g.f().menutimerTimer();
        EXPECT_EQ(g.f().front.frontendscreen, 2);
        EXPECT_EQ(g.backend().presentCount() - p0, c.phasesShown + 1);
        EXPECT_EQ(g.backend().nowMs() - t0, c.lasts);
    }
}

TEST_F(ScreensTest, IntroRestartsWhenTheSurfaceIsLost) {
    f().FormCreate();
    be().at(be().nowMs() + 500, [&] { be().setCanDraw(false); });
    f().menutimerTimer();
    EXPECT_EQ(f().front.frontendscreen, 1);
    be().setCanDraw(true);
    be().setKey(plat::PhysKey::Return, true);
    f().menutimerTimer();
    EXPECT_EQ(f().front.frontendscreen, 2);
}

// --- credits ---

// Whether any pixel of the box is lit in a frame.
bool lit(const plat::Surface& s, int x1, int y1, int x2, int y2) {
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (s.get(x, y) != 0) return true;
    return false;
}

TEST_F(ScreensTest, CreditsSwapTheAuthorLinesByTheOrder) {
    for (int order : {0, 1}) {
        SCOPED_TRACE(order);
        hxtest::TestGame g;
        g.f().FormCreate();
        g.f().front.frontendscreen = 4;
        g.f().front.authororder = static_cast<uint8_t>(order);
        plat::Surface first;
        g.backend().onPresent = [&](const plat::Surface& s) {
            if (first.empty()) first = s;
        };
        g.backend().at(g.backend().nowMs() + 1, [&] { g.backend().setKey(plat::PhysKey::Escape, true); });
        g.f().menutimerTimer();
        ASSERT_FALSE(first.empty());
        // First frame at y = 399: the row at +190 starts at x 417 for the first
        // author, at x 449 for the second.
        EXPECT_EQ(lit(first, 417, 399 + 190, 447, 399 + 205), order == 1);
        EXPECT_EQ(lit(first, 417, 399 + 213, 447, 399 + 228), order == 0);
        EXPECT_TRUE(g.f().app.terminated());
    }
}

TEST_F(ScreensTest, CreditsRunTheirWholeLengthWithoutAKey) {
    start(4);
    const int p0 = be().presentCount();
    const uint64_t t0 = be().nowMs();
    f().menutimerTimer();
    EXPECT_EQ(be().presentCount() - p0, 1501);
    EXPECT_EQ(be().nowMs() - t0, 1501u * 30);
    EXPECT_TRUE(f().app.terminated());
}

TEST_F(ScreensTest, CreditsCutShortStillDeleteTheCreatorsFiles) {
    put("creators.cfg", "Architect\t" + app::hashpassword("forge") + "\n");
    start(2);
    f().UserEdit.text = "architect";
    f().PasswordEdit.text = "forge";
    be().setKey(plat::PhysKey::Return, true);
    tick();
    ASSERT_EQ(f().front.frontendscreen, 3);
    be().releaseAllKeys();
    ASSERT_TRUE(fs::exists(game.path("data/settings/Architectstats.dat")));
    // A player's files stay even when the box is changed to that name later.
    app::writeSettingsFile("player", 1, 1);
    f().front.frontendscreen = 4;
    be().at(be().nowMs() + 100, [&] { be().setKey(plat::PhysKey::Escape, true); });
    f().menutimerTimer();
    EXPECT_TRUE(f().app.terminated());
    for (const char* part : {"prestige.dat", "prestigetemp.dat", "settings.dat", "stats.dat"})
        EXPECT_FALSE(fs::exists(game.path(std::string("data/settings/Architect") + part))) << part;
    EXPECT_TRUE(fs::exists(game.path("data/settings/playersettings.dat")));
}

// Only a logged-in creator session loses its files: a name merely standing
// in the box, even a creator's, deletes nothing.
TEST_F(ScreensTest, CreditsWithoutACreatorSessionDeleteNothing) {
    for (const char* name : {"pilot", "ARCHITECT", "Architect"}) {
        SCOPED_TRACE(name);
        hxtest::TestGame g;
        std::ofstream(g.path("creators.cfg"), std::ios::binary)
            << "Architect\t" << app::hashpassword("forge") << "\n";
        g.f().FormCreate();
        g.f().front.frontendscreen = 4;
        g.f().UserEdit.text = name;
        app::writeSettingsFile(name, 1, 1);
        g.backend().setKey(plat::PhysKey::Space, true);
        g.f().menutimerTimer();
        EXPECT_TRUE(g.f().app.terminated());
        EXPECT_TRUE(fs::exists(g.path(std::string("data/settings/") + name + "settings.dat")));
    }
}

// Frame dumps for looking at the screens: HX_DUMP_DIR=/some/folder.
TEST_F(ScreensTest, DumpFrames) {
    const char* dir = std::getenv("HX_DUMP_DIR");
    if (!dir) GTEST_SKIP() << "set HX_DUMP_DIR to write frame dumps";
    const std::string out = std::string(dir) + "/";
    f().FormCreate();
    int n = 0;
    be().onPresent = [&](const plat::Surface& s) {
        if (n < 16) plat::SavePng(s, out + "intro_" + std::string(1, static_cast<char>('a' + n)) + ".png");
        ++n;
    };
    f().menutimerTimer();
    be().onPresent = nullptr;
    game.dump(out + "login.png");
    f().UserEdit.text = "Rookie";
    f().PasswordEdit.text = "pw";
    int step = 0;
    be().onPresent = [&](const plat::Surface& s) {
        plat::SavePng(s, out + "login_new_" + std::to_string(step++) + ".png");
    };
    frontend::loginattempt(f());
    be().onPresent = nullptr;
    tick(); // the set-up screen that follows
    game.dump(out + "setup_after_login.png");

    hxtest::TestGame g;
    std::ofstream(g.path("data/profiles/ace.dat"), std::ios::binary) << "ace\r\n"
                                                                     << app::hashpassword("pw") << "\r\n";
    g.f().FormCreate();
    g.f().front.frontendscreen = 2;
    g.f().UserEdit.text = "ace";
    g.f().PasswordEdit.text = "wrong";
    g.f().menutimerTimer(); // a login tick without a key sets the screen up
    step = 0;
    g.backend().onPresent = [&](const plat::Surface& s) {
        plat::SavePng(s, out + "login_denied_" + std::to_string(step++) + ".png");
    };
    frontend::loginattempt(g.f());
    g.f().menutimerTimer(); // the next tick shows the blanked column

    hxtest::TestGame c;
    c.f().FormCreate();
    c.f().front.frontendscreen = 4;
    int frame = 0;
    c.backend().onPresent = [&](const plat::Surface& s) {
        if (frame == 0 || frame == 500 || frame == 1000)
            plat::SavePng(s, out + "credits_" + std::to_string(frame) + ".png");
        ++frame;
    };
    c.f().menutimerTimer();
}

} // namespace
