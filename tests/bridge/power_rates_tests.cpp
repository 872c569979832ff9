// The player's power levels become the four rates of the player's ship.
#include "bridge_fixture.h"

#include "bridge/power_rates.h"

#include <gtest/gtest.h>

namespace {

struct RateCase {
    int weapons, shields, engines, core, zoom, impulse;
    int32_t chargediv, shieldregen;
    double speedoffset; // maxspeed - nominalspeed
    int aux;
    int32_t energyregen;
};

TEST(PowerRates, LevelsGiveTheTableRates) {
    const RateCase cases[] = {
        {4, 3, 3, 10, 1, 1, 800, 40, 0, 0, 180}, // the usual split
        {0, 0, 0, 10, 2, 1, 18000, 180, -4, 10, 24},
        {10, 10, 10, 30, 1, 1, 500, 24, 4, 0, 180},
        {5, 6, 7, 20, 4, 1, 700, 32, 0.75, 2, 64},
        {4, 3, 3, 5, 1, 1, 800, 40, 0, 0, 180},     // more handed out than the core gives: no auxiliary
        {4, 3, 3, 9, 1, 1, 800, 40, 0, 0, 180},     // one short of the levels
        {1, 2, 9, 15, 1, 2, 1900, 48, 3, 3, 40},    // damaged engines still take the bonus
        {4, 3, 10, 17, 1, 4, 800, 40, -99, 0, 180}, // destroyed engines keep the old top speed
    };
    for (const RateCase& c : cases) {
        hxbridge::BridgeFixture fx;
        auto& p = fx.ship(1);
        fx.f().battle.zoom = static_cast<uint8_t>(c.zoom);
        p.weaponpower = static_cast<uint8_t>(c.weapons);
        p.shieldpower = static_cast<uint8_t>(c.shields);
        p.enginepower = static_cast<uint8_t>(c.engines);
        p.warpcore = static_cast<uint8_t>(c.core);
        p.impulsedamage = static_cast<uint8_t>(c.impulse);
        p.nominalspeed = 6;
        p.maxspeed = 6 - 99;
        bridge::nastavvykony(fx.f());
        SCOPED_TRACE(testing::Message()
                     << c.weapons << "/" << c.shields << "/" << c.engines << " core " << c.core);
        EXPECT_EQ(p.pulsechargediv, c.chargediv);
        EXPECT_EQ(p.shieldregenperiod, c.shieldregen);
        EXPECT_DOUBLE_EQ(p.maxspeed, 6 + c.speedoffset);
        EXPECT_EQ(p.auxpower, c.aux);
        EXPECT_EQ(p.energyregenperiod, c.energyregen);
    }
}

TEST(PowerRates, LevelsAboveTenLeaveTheirRatesAlone) {
    hxbridge::BridgeFixture fx;
    auto& p = fx.ship(1);
    p.weaponpower = 11, p.shieldpower = 12, p.enginepower = 13, p.warpcore = 40;
    p.pulsechargediv = 123, p.shieldregenperiod = 45, p.maxspeed = 7, p.nominalspeed = 6;
    bridge::nastavvykony(fx.f());
    EXPECT_EQ(p.pulsechargediv, 123);
    EXPECT_EQ(p.shieldregenperiod, 45);
    EXPECT_DOUBLE_EQ(p.maxspeed, 7);
    EXPECT_EQ(p.auxpower, 4);
    EXPECT_EQ(p.energyregenperiod, 36);
}

} // namespace
