#pragma once
// The bioship's discharge: a zig-zag bolt thrown along its heading from the
// charge of emitter 1, striking the target for 400 per tick when the target
// lies in its path.
class TForm1;

namespace battle {

class Tlod;

// Starts, runs, draws and recharges the discharge of a bioship.
void vybojbiolode(TForm1& f, Tlod& ship);

} // namespace battle
