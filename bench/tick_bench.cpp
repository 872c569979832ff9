// One battle tick of ten generated ships over the headless back end: the
// whole of TimerTimer as the game runs it 30 times a second.
#include "battle/battle_setup.h"
#include "battle/display_mode.h"
#include "battle/map_objects.h"
#include "support/test_game.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BattleTick(benchmark::State& st) {
    if (!hxtest::builtDataPresent()) {
        st.SkipWithError("the game data is not generated");
        return;
    }
    hxtest::TestGame game;
    TForm1& f = game.f();
    f.FormCreate();
    f.menutimer.setEnabled(false);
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
    for (auto _ : st) f.TimerTimer();
}

} // namespace

BENCHMARK(BM_BattleTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
