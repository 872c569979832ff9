// The waits that read no keys (the login's staged messages, the loading
// picture, the pause after the intro, the failed start's message): a tap made
// while the player watches one is forgotten when it ends, so it never acts on
// the screen that follows; a key still held when it ends reads as held.
#include "app/form.h"
#include "app/passwords.h"
#include "app/user_files.h"
#include "support/game_case.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;
using plat::PhysKey;

class DeafWaits : public hxtest::GameCase {
public:
    // A profile left by an earlier run, listed when the game starts.
    void profile(const std::string& name, const std::string& passwordline) {
        std::ofstream(game->path("data/profiles/" + name + ".dat"), std::ios::binary)
            << name << "\r\n"
            << passwordline << "\r\n";
        app::writePrestigeFile(name, 50000);
        app::writeSettingsFile(name, 1, 1);
        app::writeStatsFile(name, frontend::CareerStats{});
    }
    // The login screen shown, then an attempt with Return held briefly: the
    // next tick stages its messages.
    void attempt(const std::string& name, const std::string& password) {
        f().FormCreate();
        f().front.frontendscreen = 2;
        game->ticks(1);
        f().UserEdit.text = name;
        f().PasswordEdit.text = password;
        be().setKey(PhysKey::Return, true);
        schedule(100, [this] { be().setKey(PhysKey::Return, false); });
    }
    int plays(const std::string& sound) {
        const auto& log = be().recorder().plays();
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [&](const auto& p) { return p.name == sound; }));
    }
};

struct Wait {
    const char* name;
    bool bare; // a game without its pictures (the start fails)
    std::function<void(DeafWaits&)> enter;
    // Runs the tick (or the start) that holds the wait, and what follows it.
    std::function<void(DeafWaits&)> run;
    PhysKey key;
    uint64_t pressAfterMs; // into the run, inside the wait
    std::function<int(DeafWaits&)> outcome;
    int afterTap, afterHeld;
};

const std::vector<Wait>& waits() {
    using T = DeafWaits;
    const auto twoticks = [](T& t) { t.game->ticks(2); };
    const auto screen = [](T& t) { return static_cast<int>(t.f().front.frontendscreen); };
    static const std::vector<Wait> table = {
        // Escape on the set-up screen that follows the messages leaves for the credits.
        {"granted messages", false,
         [](T& t) {
             t.profile("eve", "");
             t.attempt("eve", "");
         },
         twoticks, PhysKey::Escape, 1000, screen, 3, 4},
        {"created messages", false, [](T& t) { t.attempt("newpilot", ""); }, twoticks, PhysKey::Escape, 1000,
         screen, 3, 4},
        // Return on the login screen after "ACCESS DENIED" makes another attempt.
        {"denied messages", false,
         [](T& t) {
             t.profile("eve", app::hashpassword("pw"));
             t.attempt("eve", "wrong");
         },
         twoticks, PhysKey::Return, 3000, [](T& t) { return t.plays("notavailable"); }, 1, 2},
        {"denied messages, Escape", false,
         [](T& t) {
             t.profile("eve", app::hashpassword("pw"));
             t.attempt("eve", "wrong");
         },
         twoticks, PhysKey::Escape, 3000, screen, 2, 4},
        // Return on the quote screen starts the battle.
        {"loading picture", false,
         [](T& t) {
             t.f().FormCreate();
             t.game->loginPlayer("pilot", 30000, 1, 1);
             t.game->ticks(1);
             hxtest::handOverFleets(t.f(), {15, 16}, {45, 41});
             t.be().click(60, 503);
         },
         twoticks, PhysKey::Return, 500, [](T& t) { return static_cast<int>(t.f().battle.quotescreen); }, 1,
         0},
        // Space cuts the intro at once; Return on the login screen after it
        // makes an attempt with the remembered name.
        {"pause after the intro", false,
         [](T& t) {
             t.f().FormCreate();
             t.f().UserEdit.text = "newpilot";
             t.schedule(50, [&t] { t.be().tap(PhysKey::Space); });
         },
         twoticks, PhysKey::Return, 150, screen, 2, 3},
        // The program ends after it: the keyboard's next poll tells.
        {"failed start's message", true, nullptr, [](T& t) { t.f().FormCreate(); }, PhysKey::Return, 1000,
         [](T& t) {
             t.f().Input.Update();
             return static_cast<int>(t.f().Input.state(plat::isReturn));
         },
         0, 1},
    };
    return table;
}

TEST_F(DeafWaits, ATapInsideIsForgottenAndAKeyHeldThroughItsEndReadsAsHeld) {
    for (const Wait& w : waits())
        for (const bool held : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (held ? ", key held through the end" : ", tap"));
            fresh(w.bare ? hxtest::bareOptions() : hxtest::GameOptions{});
            if (w.enter) w.enter(*this);
            ASSERT_FALSE(f().app.terminated()) << f().app.lastError();
            be().recorder().clearLog();
            schedule(w.pressAfterMs, [&] {
                if (held)
                    be().setKey(w.key, true);
                else
                    be().tap(w.key);
            });
            schedule(8000, [&] { be().releaseAllKeys(); });
            w.run(*this);
            EXPECT_EQ(w.outcome(*this), held ? w.afterHeld : w.afterTap);
        }
}

} // namespace
