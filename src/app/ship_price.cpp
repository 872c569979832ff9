// The price of a ship type from lines 485-490 of its ship file.
#include "app/ship_price.h"

#include "app/form.h"
#include "app/ship_type_table.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text_file.h"

namespace app {

namespace {
int readprice(int shiptype) {
    plat::TextReader costfile(plat::ProgramPath("data\\game\\" + battle::shipTypePath(shiptype) + ".dat"));
    // The price counts lines, unlike the ship reader, which counts values.
    for (int i = 0; i < 484; ++i) costfile.skipLine();
    int p = 0;
    // Each value is held as a 64-bit real, as the ship reader holds the same
    // lines, so a tie rounds alike in the price and in the ship's prestige.
    for (int i = 0; i < 6; ++i) {
        const double v = static_cast<double>(costfile.readReal());
        p = plat::Round(static_cast<long double>(p) + v);
    }
    const int fixed = battle::fixedShipPrice(shiptype);
    return fixed > 0 ? fixed : p;
}
} // namespace

int nactiprestige(TForm1& f, int shiptype) {
    if (shiptype < 0 || shiptype > 80)
        throw plat::GameError(plat::ErrorKind::ListIndex,
                              "Ship type " + std::to_string(shiptype) + " does not exist.");
    auto& cached = f.battle.pricecache[shiptype];
    if (cached < 0) cached = readprice(shiptype);
    f.Draw.canvas().Release();
    return cached;
}

void clearpricecache(TForm1& f) {
    f.battle.pricecache.fill(-1);
}

} // namespace app
