// Placeholder until the advanced section lands.
#include "battle/scenario_advanced.h"

namespace battle {
void applyadvancedsection(TForm1&) {}
} // namespace battle
