#pragma once
// The "advanced" section of a scenario file, applied at battle set-up.
class TForm1;

namespace battle {

// Raises plat::GameError when the section refuses the scenario.
void applyadvancedsection(TForm1& f);

} // namespace battle
