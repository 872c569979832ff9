// The interface layout file data\game\interface\panel.txt: read by the
// battle set-up of a one-against-one battle, then used by a battle tick in
// each of the three panel modes.
#include "fuzz_game.h"

#include "battle/battle_setup.h"

namespace {

namespace fs = std::filesystem;

// A game on the built data, but with a data\game\interface folder of its own
// whose panel.txt is the input.
hxtest::TestGame& panelgame() {
    static bool made = false;
    hxtest::TestGame& g = hxfuzz::game(hxtest::GameOptions{});
    if (made) return g;
    made = true;
    const fs::path built = fs::path(hxtest::builtProgramFolder()) / "data/game";
    const fs::path own = g.root() / "data/game";
    fs::remove(own);
    fs::create_directories(own / "interface");
    for (const auto& e : fs::directory_iterator(built))
        if (e.path().filename() != "interface")
            fs::create_directory_symlink(e.path(), own / e.path().filename());
    for (const auto& e : fs::directory_iterator(built / "interface"))
        if (e.path().filename() != "panel.txt")
            fs::create_symlink(e.path(), own / "interface" / e.path().filename());
    g.f().FormCreate();
    g.f().menutimer.setEnabled(false);
    // A refused layout sends the game back to the set-up screen, which loads
    // the menu pictures again: seconds under this instrumentation. Without
    // them that way back fails at once, after the layout has been judged.
    fs::remove(g.root() / "data/menu");
    return g;
}

} // namespace

// The game is made before the first input, so its start is not counted as
// the first input's work.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (hxtest::builtDataPresent()) panelgame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!hxtest::builtDataPresent()) return 0;
    hxtest::TestGame& g = panelgame();
    TForm1& f = g.f();
    hxfuzz::put("data/game/interface/panel.txt", data, size);
    auto& s = f.front;
    s.fleetcount[1] = 1, s.fleetcount[2] = 1, s.shipsplaced = 2;
    // The two ships with the smallest pictures: reading pictures is most of
    // the set-up's time under this instrumentation.
    s.fleettypes[1][1] = 59, s.fleettypes[2][1] = 37, s.fleettargets[1] = 1;
    s.scenarioname.clear();
    try {
        battle::vytvorlodezacnihru(f);
    } catch (const plat::GameError&) {
        f.menutimer.setEnabled(false);
        return 0;
    }
    auto& b = f.battle;
    b.lode[1]->x = b.viewcx, b.lode[1]->y = b.viewcy;
    b.quotescreen = 0, b.paused = 0;
    for (uint8_t mode = 1; mode <= 3; ++mode) {
        b.hudmode = mode;
        f.TimerTimer();
    }
    battle::freebattle(f);
    return 0;
}
