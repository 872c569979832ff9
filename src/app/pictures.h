#pragma once
// Picture loading shared by the battle and the front end: a .bmp appended to
// an image list chosen by list code, and the picture shown while a battle is
// being built. Paths are relative to the program folder ("\" or "/",
// matched without regard to case).
#include <string>
class TForm1;

namespace app {

// Appends program folder + path + ".bmp" to the image list of the code 0..7
// (transparent, black colour key, one pattern). Raises plat::GameError when
// the file is missing or cannot be decoded, or the code is out of range.
void nactizesoub(TForm1& f, const std::string& path, int list);
// Appends an empty item to ImageListLoading and loads loading picture n
// (0..18) into item 0; any other n leaves the item empty.
void nactiloading(TForm1& f, int n);
// File stem of loading picture n, empty outside 0..18.
std::string loadingstem(int n);

} // namespace app
