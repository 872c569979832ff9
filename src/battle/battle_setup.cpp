// Placeholder until battle set-up lands.
#include "battle/battle_setup.h"

namespace battle {
void vytvorlodezacnihru(TForm1&) {}
} // namespace battle
