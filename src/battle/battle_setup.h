#pragma once
// Builds a battle from the fleets handed over by the set-up screen.
class TForm1;

namespace battle {

void vytvorlodezacnihru(TForm1& f);

} // namespace battle
