// Nearest-enemy search over the rounded distances.
#include "battle/nearest_target.h"

#include "app/form.h"
#include "platform/numbers.h"

#include <cmath>

namespace battle {

namespace {
int roundeddistance(const Tlod& a, const Tlod& b) {
    return plat::Round(std::hypot(a.x - b.x, a.y - b.y));
}
} // namespace

void najdinejblizsicil(TForm1& f, Tlod& ship) {
    auto& b = f.battle;
    const int n = b.pocetlodi;
    bool any = false;
    for (int j = 1; j <= n; ++j) any = any || (b.lode[j]->side != ship.side && b.lode[j]->alive());
    if (!any || n < 2) return;
    for (int j = 1; j <= n; ++j) ship.shipdistances[j] = roundeddistance(ship, *b.lode[j]);
    for (int i = 1; i < n; ++i)
        for (int j = 1; j <= n - i; ++j)
            if (ship.shipdistances[j] > ship.shipdistances[j + 1])
                std::swap(ship.shipdistances[j], ship.shipdistances[j + 1]);
    // Entry 1 is the ship itself at distance 0 and is never examined.
    int k = 2;
    auto good = [&] {
        const int t = ship.target;
        return t >= 1 && t <= n && b.lode[t]->side != ship.side && b.lode[t]->alive();
    };
    for (int pass = 0; pass < 2 * n; ++pass) {
        for (int j = 1; j <= n; ++j)
            if (roundeddistance(ship, *b.lode[j]) == ship.shipdistances[k] && b.lode[j]->side != ship.side)
                ship.target = static_cast<uint8_t>(j);
        k = k + 1 > n ? 2 : k + 1;
        if (good()) return;
    }
    // A wreck at the same rounded distance as a living enemy would win every
    // pass above; take the nearest living enemy instead of searching forever.
    int best = 0;
    for (int j = 1; j <= n; ++j)
        if (b.lode[j]->side != ship.side && b.lode[j]->alive() &&
            (best == 0 || roundeddistance(ship, *b.lode[j]) <= roundeddistance(ship, *b.lode[best])))
            best = j;
    ship.target = static_cast<uint8_t>(best);
}

} // namespace battle
