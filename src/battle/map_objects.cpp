// Placeholder until the map objects land.
#include "battle/map_objects.h"

namespace battle {
void nactimlhoviny(TForm1&) {}
void smazmlhoviny(TForm1&) {}
} // namespace battle
