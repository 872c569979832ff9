#pragma once
// Target brackets over the battle view (enemy or friendly set, three sizes by
// the target's radius) and, with the fleet list on, the ship numbers the
// digit keys use.
class TForm1;

namespace bridge {

void zamerovaciukazatel(TForm1& f);

} // namespace bridge
