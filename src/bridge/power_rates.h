#pragma once
// Power-to-rate tables: the player's power levels for weapons, shields and
// engines (and what is left over as auxiliary power) become the four rates the
// battle uses for the player's ship. Computer ships never pass through here.
#include <cstdint>
class TForm1;

namespace bridge {

// Table rows by level 0..10.
int32_t pulsechargedivfor(int level);
int32_t shieldregenperiodfor(int level);
int32_t enginespeedbonusfor(int level);
int32_t energyregenperiodfor(int level);

// Sets pulsechargediv, shieldregenperiod, maxspeed, auxpower and
// energyregenperiod of lode[1] from its power levels. A level above 10 leaves
// its rate as it was; destroyed engines keep the last top speed.
void nastavvykony(TForm1& f);

} // namespace bridge
