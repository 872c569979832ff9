#pragma once
// Hull shapes of the ship types, in wireframe space. Each silhouette family
// builds its hull from the design row (size class, aspect, variant) as a short
// script of parts in hull-normalised coordinates; the few hulls fitted to fixed
// marker rows are laid out part by part around those rows. Only the drawn
// hull is built here: weapon mounts, bounds and marker rows are placed on it
// by ship_geometry.cpp.
#include "ship_design.h"
#include "ship_geometry.h"

namespace datagen {

// Adds the hull parts, panel and glow lines, lights and engines of a design.
void buildHull(ShipGeometry& g, const ShipDesign& d);

} // namespace datagen
