#pragma once
// Pulse guns: up to four banks (fore, starboard, aft, port) of up to 12 guns
// with up to 5 bolt slots each. Fires every charged gun at a lead point ahead
// of the target, recharges the slots, flies the bolts, tests them against the
// ship's present target and draws them.
class TForm1;

namespace battle {

class Tlod;

// Once a tick for every living ship that carries pulse guns.
void pulznidela(TForm1& f, Tlod& ship);

} // namespace battle
