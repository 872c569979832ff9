// The price of a ship type from lines 485-490 of its ship file.
#include "battle/ship_price.h"

#include "app/form.h"
#include "app/ship_type_table.h"
#include "battle/ship_file.h"
#include "battle/ship_model.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text_file.h"

#include <utility>

namespace battle {

namespace {
int readprice(int shiptype) {
    const std::string path = plat::ProgramPath("data\\game\\" + app::shipTypePath(shiptype) + ".dat");
    std::string text = plat::ReadFile(path);
    const int lastline = battle::lastvalueline(text);
    plat::TextReader costfile = plat::TextReader::fromString(std::move(text), path);
    // The price counts lines, unlike the ship reader, which counts values.
    for (int i = 0; i < 484; ++i) costfile.skipLine();
    int p = 0;
    // Each value is held as a 64-bit real, as the ship reader holds the same
    // lines, so a tie rounds alike in the price and in the ship's prestige.
    for (int i = 0; i < 6; ++i) {
        const double v = static_cast<double>(costfile.readReal());
        if (costfile.line() > lastline)
            throw plat::GameError(plat::ErrorKind::InvalidNumber,
                                  "Ship file " + path + " ends early at line " +
                                      std::to_string(lastline + 1) + ": its price needs lines 485 to 490.");
        // A negative value would make buying the ship pay the buyer.
        if (const std::string why = strengthproblem("price value", v); !why.empty())
            throw plat::GameError(plat::ErrorKind::InvalidNumber, "Ship file " + path + ", line " +
                                                                      std::to_string(costfile.line()) + ": " +
                                                                      why);
        p = plat::Round(static_cast<long double>(p) + v);
    }
    const int fixed = app::fixedShipPrice(shiptype);
    return fixed > 0 ? fixed : p;
}
} // namespace

int nactiprestige(TForm1& f, int shiptype) {
    if (shiptype < 0 || shiptype >= app::kShipTypeCount)
        throw plat::GameError(plat::ErrorKind::ListIndex,
                              "Ship type " + std::to_string(shiptype) + " does not exist.");
    auto& cached = f.battle.pricecache[shiptype];
    auto& refused = f.battle.pricerefusal[shiptype];
    // The set-up screen asks every tick: a refused file is read once, like a
    // good one, and its refusal kept.
    if (!refused.empty()) throw plat::GameError(plat::ErrorKind::InvalidNumber, refused);
    if (cached < 0) {
        try {
            cached = readprice(shiptype);
        } catch (const plat::GameError& e) {
            refused = e.what();
            throw;
        }
    }
    f.Draw.canvas().Release();
    return cached;
}

void clearpricecache(TForm1& f) {
    f.battle.pricecache.fill(-1);
    for (auto& why : f.battle.pricerefusal) why.clear();
}

} // namespace battle
