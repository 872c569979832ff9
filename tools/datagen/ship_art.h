#pragma once
// Ship pictures drawn from the hull geometry: the battle picture (top-down,
// nose along +x, black transparent), the wireframe for the bridge panel and
// the 70 x 50 thumbnail of the set-up screen.
#include "raster.h"
#include "ship_geometry.h"

namespace datagen {

inline constexpr int kThumbW = 70, kThumbH = 50;

// Battle picture of a type that owns one, colour-key safe.
Raster shipBattlePicture(int type);
// Wireframe picture (kWireW x kWireH) of a type that owns one.
Raster shipWireframe(int type);
// Thumbnail of any type (drawn from the battle picture it uses).
Raster shipThumbnail(int type);
// All battle pictures, wireframes and thumbnails on one sheet, for looking at.
Raster shipContactSheet();

} // namespace datagen
