#pragma once
// Display mode, view metrics and zoom.
#include <cstdint>
class TForm1;

namespace battle {

void fullscreen(TForm1& f, int w, int h, uint8_t init);

} // namespace battle
