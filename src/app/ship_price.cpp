// Placeholder until the price reader lands.
#include "app/ship_price.h"

namespace app {
int nactiprestige(TForm1&, int) { return 0; }
} // namespace app
