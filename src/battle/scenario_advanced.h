#pragma once
// The hand-written "advanced" section at the end of a scenario file: after the
// briefing's closing "#", a line "advanced", keyword lines each followed by
// their value lines, and a closing "$". It renames, turns, places and
// configures single ships once at battle set-up, before their prestige values
// are taken. The front end never writes or reads this section.
class TForm1;

namespace battle {

// Applies the section of the loaded scenario (f.front.scenarioname in
// data\scenarios\) to the ships of the battle; does nothing when no scenario
// is loaded or the file has no section. The end of the file ends the section.
// A keyword whose ship number, shield arc or target is out of range, or whose
// value is more than its field may hold (a heading beyond 32 bits, a position
// beyond kMaxPlacement, a speed beyond kMaxSpeed, a shield arc, armour or
// hull that would leave 0..kMaxStrength), is refused with a message naming
// the keyword, file and line, and the rest applies. Raises plat::GameError
// when the file cannot be read or a value is not a decimal integer (the
// changes made before it stay).
void applyadvancedsection(TForm1& f);

} // namespace battle
