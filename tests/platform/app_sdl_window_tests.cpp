// The SDL back end on SDL's dummy video and audio drivers: the window opens,
// takes both game modes, presents, a quick key tap between two polls is seen
// (through the idle loop, at every poll of the next timer event), a close
// request cuts a wait short and ends the loop, and the mixer keeps its copy
// limit and each copy's own volume.
#include "platform/application.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "platform/sound.h"
#include "platform/surface.h"
#include "platform/timer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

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

// A key event as the window system queues it; a held key's auto-repeat
// comes as more key-downs marked as repeats.
void pushKey(Uint32 type, SDL_Scancode sc, bool repeat = false) {
    SDL_Event ev{};
    ev.type = type;
    ev.key.type = type;
    ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.key.repeat = repeat ? 1 : 0;
    ev.key.keysym.scancode = sc;
    ev.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    ASSERT_GE(SDL_PushEvent(&ev), 0) << SDL_GetError(); // 0: the back end's filter dropped it
}

TEST_F(SdlWindow, AKeyTappedBetweenTwoPollsIsHeldForOnePoll) {
    plat::SdlBackend b("Helix Reach : Iron Tide 2");
    plat::Keyboard kb(&b);
    kb.Update();
    ASSERT_FALSE(kb.state(plat::isReturn));
    // Down and up again before the poll: the level alone would miss it.
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    pushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_RCTRL);
    pushKey(SDL_KEYUP, SDL_SCANCODE_RCTRL);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_7);
    pushKey(SDL_KEYUP, SDL_SCANCODE_7);
    kb.Update();
    EXPECT_FALSE(b.physicalDown(plat::PhysKey::Return));
    EXPECT_TRUE(kb.state(plat::isReturn));
    EXPECT_TRUE(kb.direct(plat::PhysKey::Ctrl));
    EXPECT_TRUE(kb.direct(plat::PhysKey::Digit7));
    EXPECT_FALSE(kb.state(plat::isSpace));
    EXPECT_FALSE(kb.direct(plat::PhysKey::Digit8));
    kb.Update();
    EXPECT_FALSE(kb.state(plat::isReturn));
    EXPECT_FALSE(kb.direct(plat::PhysKey::Ctrl));
    EXPECT_FALSE(kb.direct(plat::PhysKey::Digit7));
    // The events themselves still reach the loop (the edit boxes need them).
    int keyDowns = 0;
    plat::Event e;
    while (b.pollEvent(e))
        if (e.type == plat::Event::KeyDown && e.key == plat::PhysKey::Return) ++keyDowns;
    EXPECT_EQ(keyDowns, 1);
}

TEST_F(SdlWindow, ATapCountsAtEveryPollOfTheNextEventAndACloseCutsAWaitShort) {
    plat::SdlBackend b("Helix Reach : Iron Tide 2");
    plat::DrawSurface draw(b);
    plat::Application app(b, draw);
    plat::Keyboard kb(&b);
    app.driveKeyboard(&kb);
    plat::GameTimer timer;
    std::vector<std::pair<bool, bool>> escape; // Escape at the two polls of each event
    uint64_t waited = 0;
    timer.onTimer = [&] {
        kb.Update();
        const bool first = kb.state(plat::isEscape);
        kb.Update();
        escape.emplace_back(first, kb.state(plat::isEscape));
        if (escape.size() == 1) {
            pushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
            pushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
        }
        if (escape.size() == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
            const uint64_t t0 = b.nowMs();
            app.sleep(5000);
            waited = b.nowMs() - t0;
        }
        if (escape.size() >= 10) app.terminate(); // the loop must have ended long before
    };
    timer.setEnabled(true);
    app.addTimer(&timer);
    app.run();
    EXPECT_EQ(escape, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}, {false, false}}));
    EXPECT_LT(waited, 500u);
    EXPECT_TRUE(app.terminated());
}

// The text the window system makes of a key-down, queued right after it.
void pushText(const char* text) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    SDL_strlcpy(ev.text.text, text, sizeof ev.text.text);
    ASSERT_GE(SDL_PushEvent(&ev), 0) << SDL_GetError();
}

// Space held to cut the intro, Backspace held with it: their auto-repeat
// never reaches the name box the login shows, nor a key typed there the box
// of the next screen; a key pressed while a box shows types, repeats too.
TEST_F(SdlWindow, AKeyHeldFromBeforeABoxIsShownNeverTypesIntoIt) {
    plat::SdlBackend b("Helix Reach : Iron Tide 2");
    plat::DrawSurface draw(b);
    draw.setMode(1024, 768);
    plat::Application app(b, draw);
    plat::EditBox name, battle;
    draw.addEditBox(&name);
    draw.addEditBox(&battle);
    name.visible = battle.visible = false;
    draw.flip(); // the intro
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
    app.step();
    name.text = "pilot";
    name.selected = true; // the remembered name, replaced by what is typed
    name.visible = true;
    draw.flip(); // the login
    for (int i = 0; i < 3; ++i) {
        pushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE, true);
        pushText(" ");
        pushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true);
    }
    app.step();
    EXPECT_EQ(name.text, "pilot");
    EXPECT_TRUE(name.selected);

    pushKey(SDL_KEYUP, SDL_SCANCODE_SPACE);
    pushKey(SDL_KEYUP, SDL_SCANCODE_BACKSPACE);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_B);
    pushText("b");
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_B, true);
    pushText("b");
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true);
    pushKey(SDL_KEYUP, SDL_SCANCODE_BACKSPACE);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_B, true);
    pushText("b");
    app.step();
    EXPECT_EQ(name.text, "b");

    name.visible = false;
    battle.visible = true;
    draw.flip(); // the next screen's box
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_B, true);
    pushText("b");
    app.step();
    EXPECT_EQ(battle.text, "");
    EXPECT_EQ(name.text, "b");
}

TEST_F(SdlWindow, SoundCopiesKeepTheVolumeTheyStartedWith) {
    plat::SdlBackend b("Helix Reach : Iron Tide 2");
    int freq = 0, chans = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &chans) == 0) GTEST_SKIP() << "no sound device";
    plat::SoundList list(&b.audio());
    plat::SoundData d;
    d.samples.assign(22050 * 3, 1000); // three seconds: all copies still sound at the end
    plat::SoundItem& hit = list.add("HitHull", d, false, 4);
    plat::SoundItem& other = list.add("pulse", d, false, 4);
    // The volume of each play, as the battle sets it by distance; and what
    // the mixer's 0..128 scale makes of it: 10^(v / 2000) x 128, rounded.
    hit.setVolume(0);
    hit.play();
    hit.setVolume(-1000); // 40.48
    hit.play();
    other.setVolume(-2000); // 12.8
    other.play();
    hit.setVolume(-4000); // 1.28, set but not played: no copy changes
    std::vector<int> volumes;
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch)) volumes.push_back(Mix_Volume(ch, -1));
    EXPECT_EQ(volumes, (std::vector<int>{128, 40, 13}));
    // Beyond the copy limit the oldest copy restarts with the new volume.
    hit.setVolume(-2000);
    hit.play();
    hit.play();
    hit.play();
    volumes.clear();
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch)) volumes.push_back(Mix_Volume(ch, -1));
    EXPECT_EQ(volumes, (std::vector<int>{13, 40, 13, 13, 13}));
    list.stopAll();
}

} // namespace
