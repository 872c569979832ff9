// The ship definition reader, on a file of the input's bytes.
#include "fuzz_game.h"

#include "battle/ship_file.h"
#include "battle/ship_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& g = hxfuzz::game();
    TForm1& f = g.f();
    hxfuzz::put("data/game/fuzz/ship.dat", data, size);
    auto ship = battle::Tlod::Create(0, 255, 512, 384);
    f.battle.shipcounter = 1 + size % 10;
    f.battle.nameoffset = static_cast<int32_t>(size % 9);
    try {
        battle::nactilod(f, *ship, "fuzz\\ship");
    } catch (const plat::GameError&) {
    }
    return 0;
}
