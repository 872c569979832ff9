#pragma once
// Map objects: nebulae, planets, moons and suns placed at battle start.
class TForm1;

namespace battle {

void nactimlhoviny(TForm1& f);
void smazmlhoviny(TForm1& f);

} // namespace battle
