#pragma once
// The bridge's marker geometry tables, generated from the same hull geometry
// that draws the wireframes, as C++ source for the game to compile in.
#include <string>
#include <vector>

namespace datagen {

struct MarkerKeySpec {
    std::string text;
    bool byName;
};
// Keys of each table in comparison order, grouped by shared row sets.
const std::vector<std::vector<MarkerKeySpec>>& beamMarkerKeys();
const std::vector<std::vector<MarkerKeySpec>>& torpedoMarkerKeys();
const std::vector<std::vector<MarkerKeySpec>>& pulseMarkerKeys();

// The ship type a key stands for (its first type with that class or name).
int markerKeyType(const MarkerKeySpec& key);

// The whole of src/bridge/marker_geometry_table.cpp.
std::string markerTableSource();

} // namespace datagen
