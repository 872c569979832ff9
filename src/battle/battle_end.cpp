// Placeholder until the battle end lands.
#include "battle/battle_end.h"

namespace battle {
void drawresultbanners(TForm1&) {}
void quitbattle(TForm1&) {}
} // namespace battle
