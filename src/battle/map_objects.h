#pragma once
// Map objects: up to five gas clouds, planets, moons and suns placed at
// random around a battle when effects are on. They are scenery: drawn behind
// the ships, shown on the radar, moved a little faster than the world, with
// one picture per zoom level.
class TForm1;

namespace battle {

// Places the objects and loads their pictures into ImageListNebulae (three
// per object: zoom 1, 2, 4). Raises plat::GameError when a picture is missing.
void nactimlhoviny(TForm1& f);
// Frees the map-object pictures.
void smazmlhoviny(TForm1& f);
// Draws the present objects for the current zoom, when effects are on.
void vykreslimlhoviny(TForm1& f);

} // namespace battle
