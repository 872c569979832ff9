// One battle tick of ten generated ships over the headless back end: the
// whole of TimerTimer as the game runs it 30 times a second.
#include "battle/battle_setup.h"
#include "battle/display_mode.h"
#include "battle/map_objects.h"
#include "support/test_game.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Five against five at effects and sound level 3, the player's ship at the
// view centre and the battle running; the game's generator seeded.
void startbattle(hxtest::TestGame& game, uint32_t seed) {
    TForm1& f = game.f();
    f.FormCreate();
    f.menutimer.setEnabled(false);
    // The way into a battle hides every edit box; left shown, they would be
    // drawn over each frame as no battle the game plays ever does.
    f.UserEdit.visible = f.PasswordEdit.visible = f.Edit1.visible = false;
    f.rng.seed(seed);
    auto& s = f.front;
    s.effectslevel = 3;
    s.soundlevel = 3;
    const int own[] = {17, 15, 5, 7, 0}, enemy[] = {45, 46, 42, 50, 43};
    s.fleetcount[1] = 5, s.fleetcount[2] = 5, s.shipsplaced = 10;
    for (int i = 0; i < 5; ++i) {
        s.fleettypes[1][i + 1] = own[i], s.fleettargets[i + 1] = static_cast<uint8_t>(i + 1);
        s.fleettypes[2][i + 1] = enemy[i];
    }
    battle::vytvorlodezacnihru(f);
    auto& b = f.battle;
    battle::nactimlhoviny(f);
    battle::fullscreen(f, b.screenwidth, b.screenheight, 1);
    b.lode[1]->x = b.viewcx, b.lode[1]->y = b.viewcy;
    b.quotescreen = 0, b.paused = 0;
    f.Timer.setEnabled(true);
}

void BM_BattleTick(benchmark::State& st) {
    if (!hxtest::builtDataPresent()) {
        st.SkipWithError("the game data is not generated");
        return;
    }
    hxtest::TestGame game;
    startbattle(game, 1);
    for (auto _ : st) game.f().TimerTimer();
}

// The same battle from the same seed, tick by tick: the share of slow ticks
// is what a player feels, so report the median and the 99th percentile.
void BM_BattleTickPercentiles(benchmark::State& st) {
    if (!hxtest::builtDataPresent()) {
        st.SkipWithError("the game data is not generated");
        return;
    }
    hxtest::TestGame game;
    startbattle(game, 20240601);
    TForm1& f = game.f();
    std::vector<double> us;
    us.reserve(static_cast<size_t>(st.max_iterations));
    for (auto _ : st) {
        const auto t0 = std::chrono::steady_clock::now();
        f.TimerTimer();
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    auto at = [&us](double q) {
        return us[std::min(us.size() - 1, static_cast<size_t>(q * static_cast<double>(us.size())))];
    };
    st.counters["p50_us"] = at(0.50);
    st.counters["p99_us"] = at(0.99);
    st.counters["max_us"] = us.back();
}

} // namespace

BENCHMARK(BM_BattleTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
// 3000 ticks: a hundred seconds of one battle, from its first shots on.
BENCHMARK(BM_BattleTickPercentiles)->Unit(benchmark::kMicrosecond)->Iterations(3000);
