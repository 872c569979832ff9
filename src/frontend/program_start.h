#pragma once
// Program start and the one entry into the front end.
class TForm1;

namespace frontend {

// flag 0 at program start, 1 on the return from a battle.
void predspustmenutimer(TForm1& f, int flag);

} // namespace frontend
