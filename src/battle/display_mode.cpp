// Placeholder until the display mode lands.
#include "battle/display_mode.h"

namespace battle {
void fullscreen(TForm1&, int, int, uint8_t) {}
} // namespace battle
