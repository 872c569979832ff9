// A scenario file: its fleet part and briefing as the set-up screen reads
// them, then its advanced section applied to a battle of four ships.
#include "fuzz_game.h"

#include "battle/scenario_advanced.h"
#include "battle/ship_model.h"
#include "frontend/scenarios.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& g = hxfuzz::game();
    TForm1& f = g.f();
    hxfuzz::put("data/scenarios/fuzz.dat", data, size);
    frontend::ScenarioFleets fleets;
    frontend::readscenario("data\\scenarios\\fuzz.dat", fleets);

    auto& b = f.battle;
    b.pocetlodi = 4;
    for (int i = 1; i <= 4; ++i) {
        b.lode[i] = battle::Tlod::Create(static_cast<uint8_t>(32 * i), 255, 100.0 * i, 50.0 * i);
        auto& s = *b.lode[i];
        s.side = i <= 2 ? 1 : 2;
        s.target = static_cast<uint8_t>(i <= 2 ? 3 : 1);
        s.hull = s.armour = 1000;
        s.hullunit = s.armourunit = 10;
        for (int q = 1; q <= 4; ++q) s.shield[q] = 500, s.shieldunit[q] = 5;
        s.energy = s.energymax = 300;
        s.maxspeed = 5;
        s.race = 1;
    }
    f.front.scenarioname = "fuzz.dat";
    try {
        battle::applyadvancedsection(f);
    } catch (const plat::GameError&) {
    }
    for (auto& s : b.lode) s.reset();
    b.pocetlodi = 0;
    f.front.scenarioname.clear();
    return 0;
}
