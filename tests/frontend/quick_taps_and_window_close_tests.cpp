// Quick taps and the window's close button on every screen, through the
// headless back end: a key pressed and released between two ticks acts at
// every poll of the next tick, and a close request ends the program within
// half a second, inside the blocking sequences too, as the end of the
// credits ends it (a creator's files go with the session).
#include "app/form.h"
#include "app/user_files.h"
#include "frontend/battle_start.h"
#include "support/file_bytes.h"
#include "support/game_case.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>

namespace {

namespace fs = std::filesystem;
using plat::PhysKey;

constexpr const char* kCreator = "Architect";
constexpr uint64_t kCloseLimitMs = 500;

class TapsAndClose : public hxtest::GameCase {
public:

    // The screens, as a player reaches them.
    void login() {
        f().FormCreate();
        f().front.frontendscreen = 2;
        game->ticks(1);
    }
    // A creator's session on the set-up screen, its career files on disk.
    void creatorsetup() {
        f().FormCreate();
        f().front.creatoraccounts = {{kCreator, ""}};
        game->loginPlayer(kCreator, 8000000, 1, 1);
        f().front.creatorsession = 1;
        game->ticks(1);
    }
    // The creator's battle, on its quote screen.
    void quotescreen() {
        creatorsetup();
        hxtest::handOverFleets(f(), {15, 16}, {45, 41});
        frontend::startbattle(f());
        game->ticks(1);
    }
    void battle(uint8_t paused) {
        quotescreen();
        f().battle.quotescreen = 0;
        f().battle.paused = paused;
        game->ticks(1);
    }
    bool creatorfilesgone() {
        for (const char* part :
             {app::kPrestigePart, app::kPrestigeTempPart, app::kSettingsPart, app::kStatsPart})
            if (fs::exists(app::userFilePath(kCreator, part))) return false;
        return true;
    }
};

struct Screen {
    const char* name;
    std::function<void(TapsAndClose&)> enter;
    // The tap: its key (None: no tap on this screen), when (0: before the
    // next tick, else that many ms into it) and what it must have done.
    PhysKey key;
    uint64_t tapAfterMs;
    std::function<bool(TapsAndClose&, uint64_t elapsedMs)> acted;
    // The close request, that many ms after entering; whether a creator's
    // session ends with it.
    uint64_t closeAfterMs;
    bool creator;
};

// Each screen entered, then the tap or the close.
const std::vector<Screen>& screens() {
    using T = TapsAndClose;
    static const std::vector<Screen> table = {
        {"set-up: Escape leaves for the credits", [](T& t) { t.creatorsetup(); }, PhysKey::Escape, 0,
         [](T& t, uint64_t) { return t.f().front.frontendscreen == 4; }, 10, true},
        {"login: Return makes an attempt",
         [](T& t) {
             t.login();
             t.f().UserEdit.text = "newpilot";
         },
         PhysKey::Return, 0, [](T& t, uint64_t) { return t.f().front.frontendscreen == 3; }, 10, false},
        {"battle: Escape pauses", [](T& t) { t.battle(0); }, PhysKey::Escape, 0,
         [](T& t, uint64_t) { return t.f().battle.paused == 1; }, 10, true},
        {"pause: Q leaves the battle", [](T& t) { t.battle(1); }, PhysKey::Q, 0,
         [](T& t, uint64_t) { return !t.f().Timer.enabled() && t.f().menutimer.enabled(); }, 10, true},
        {"quote screen: Return starts the battle", [](T& t) { t.quotescreen(); }, PhysKey::Return, 0,
         [](T& t, uint64_t) { return t.f().battle.quotescreen == 0 && t.f().battle.paused == 0; }, 10, true},
        {"intro: Space cuts it", [](T& t) { t.f().FormCreate(); }, PhysKey::Space, 500,
         [](T& t, uint64_t ms) { return t.f().front.frontendscreen == 2 && ms < 1000; }, 3000, false},
        {"credits: Escape cuts them",
         [](T& t) {
             t.creatorsetup();
             t.f().front.frontendscreen = 4;
         },
         PhysKey::Escape, 0, [](T& t, uint64_t ms) { return t.f().app.terminated() && ms < 100; }, 3000,
         true},
        // While paused, Escape waits for its own release: a tap is one press,
        // one toggle, and no wait for a release that already happened.
        {"wait for Escape's release", [](T& t) { t.battle(1); }, PhysKey::Escape, 0,
         [](T& t, uint64_t ms) { return t.f().battle.paused == 0 && ms < 50; }, 0, true},
        // The staged messages read no keys: a tap there is forgotten (see the
        // waits that read no keys); the close still cuts them short.
        {"login messages",
         [](T& t) {
             t.login();
             t.f().UserEdit.text = "newpilot";
             t.be().setKey(PhysKey::Return, true);
             t.schedule(100, [&t] { t.be().setKey(PhysKey::Return, false); });
         },
         PhysKey::None, 0, nullptr, 1000, false},
        {"failed start's message", nullptr, PhysKey::None, 0, nullptr, 1000, false},
    };
    return table;
}

TEST_F(TapsAndClose, ATapBetweenTwoTicksCountsOnEveryScreen) {
    for (const Screen& c : screens()) {
        if (c.key == PhysKey::None) continue;
        SCOPED_TRACE(c.name);
        fresh();
        c.enter(*this);
        ASSERT_FALSE(f().app.terminated()) << f().app.lastError();
        const uint64_t t0 = be().nowMs();
        if (c.tapAfterMs == 0)
            be().tap(c.key);
        else
            schedule(c.tapAfterMs, [&] { be().tap(c.key); });
        game->ticks(1);
        EXPECT_TRUE(c.acted(*this, be().nowMs() - t0)) << "after " << be().nowMs() - t0 << " ms";
    }
}

TEST_F(TapsAndClose, TheCloseButtonEndsTheProgramWithinHalfASecondOnEveryScreen) {
    for (const Screen& c : screens()) {
        SCOPED_TRACE(c.name);
        const bool failedstart = !c.enter;
        // A start without the pictures stops with its message on screen.
        fresh(failedstart ? hxtest::bareOptions() : hxtest::GameOptions{});
        if (!failedstart) c.enter(*this);
        // The wait for Escape's release, with Escape held on.
        if (c.closeAfterMs == 0) {
            be().setKey(PhysKey::Escape, true);
            schedule(30000, [&] { be().releaseAllKeys(); });
        }
        const uint64_t closeAt = be().nowMs() + (c.closeAfterMs != 0 ? c.closeAfterMs : 1000);
        be().at(closeAt, [&] { be().quit(); });
        if (failedstart) f().FormCreate();
        for (int n = 0; n < 2000 && !f().app.terminated() && be().nowMs() < closeAt + 60000; ++n)
            game->ticks(1);
        ASSERT_TRUE(f().app.terminated());
        const uint64_t delay = be().nowMs() > closeAt ? be().nowMs() - closeAt : 0;
        EXPECT_LE(delay, kCloseLimitMs);
        EXPECT_EQ(f().app.exitCode(), failedstart ? 1 : 0);
        if (c.creator) {
            EXPECT_TRUE(creatorfilesgone());
        }
    }
}

// A battle closed instead of left with Q leaves the career as it was; the
// profile written by a login cut short by the close is whole.
TEST_F(TapsAndClose, ABattleClosedIsNotRecordedAndEveryFileStaysWhole) {
    f().FormCreate();
    game->loginPlayer("pilot", 30000, 1, 1);
    game->ticks(1);
    hxtest::handOverFleets(f(), {15, 16}, {45, 41});
    frontend::startbattle(f());
    f().battle.quotescreen = 0, f().battle.paused = 0;
    game->ticks(20);
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(game->path("data/settings")))
        before[e.path().filename().string()] = hxtest::filebytes(e.path().string());
    ASSERT_EQ(before.size(), 4u);
    be().quit();
    game->ticks(1);
    ASSERT_TRUE(f().app.terminated());
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(game->path("data/settings")))
        after[e.path().filename().string()] = hxtest::filebytes(e.path().string());
    EXPECT_EQ(after, before);

    fresh();
    login();
    f().UserEdit.text = "newpilot";
    be().setKey(PhysKey::Return, true);
    schedule(100, [&] { be().releaseAllKeys(); });
    schedule(1000, [&] { be().quit(); });
    game->ticks(2);
    ASSERT_TRUE(f().app.terminated());
    EXPECT_EQ(hxtest::filebytes(game->path("data/profiles/newpilot.dat")), "newpilot\r\n\r\n");
    EXPECT_EQ(app::readPrestigeFile("newpilot").prestige.value, 12000);
    EXPECT_EQ(app::readSettingsFile("newpilot").effectslevel, 2);
}

} // namespace
