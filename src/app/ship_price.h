#pragma once
// The prestige price of a ship type, read from its ship definition file.
class TForm1;

namespace app {

int nactiprestige(TForm1& f, int shiptype);

} // namespace app
