// Power-to-rate tables of the player's ship.
#include "bridge/power_rates.h"

#include "app/form.h"
#include "platform/numbers.h"

#include <algorithm>
#include <array>

namespace bridge {

namespace {

// The rows step in pairs and triples on purpose; weapons at level 0 all but
// stop recharging.
constexpr std::array<int32_t, 11> kPulseChargeDiv{18000, 1900, 1300, 900, 800, 700, 700, 600, 600, 600, 500};
constexpr std::array<int32_t, 11> kShieldRegen{180, 64, 48, 40, 36, 32, 32, 28, 28, 28, 24};
constexpr std::array<int32_t, 11> kEngineBonus{-8, -6, -2, 0, 1, 2, 2, 3, 3, 3, 4};
constexpr std::array<int32_t, 11> kEnergyRegen{180, 80, 64, 40, 36, 32, 32, 28, 28, 28, 24};

bool inTable(int level) {
    return level >= 0 && level <= 10;
}
size_t at(int level) {
    return static_cast<size_t>(level);
}

} // namespace

int32_t pulsechargedivfor(int level) {
    return kPulseChargeDiv[at(level)];
}
int32_t shieldregenperiodfor(int level) {
    return kShieldRegen[at(level)];
}
int32_t enginespeedbonusfor(int level) {
    return kEngineBonus[at(level)];
}
int32_t energyregenperiodfor(int level) {
    return kEnergyRegen[at(level)];
}

void nastavvykony(TForm1& f) {
    battle::Tlod& p = *f.battle.lode[1];
    if (inTable(p.weaponpower)) p.pulsechargediv = pulsechargedivfor(p.weaponpower);
    if (inTable(p.shieldpower)) p.shieldregenperiod = shieldregenperiodfor(p.shieldpower);
    if (p.impulsedamage != 4 && inTable(p.enginepower))
        p.maxspeed = p.nominalspeed + static_cast<double>(enginespeedbonusfor(p.enginepower)) / f.battle.zoom;
    // A damaged core can leave less than the levels hand out: that is no
    // auxiliary power at all, not the most.
    const int aux = static_cast<int>(p.warpcore) - p.weaponpower - p.shieldpower - p.enginepower;
    p.auxpower = static_cast<uint8_t>(std::clamp(aux, 0, 10));
    p.energyregenperiod = energyregenperiodfor(p.auxpower);
}

} // namespace bridge
