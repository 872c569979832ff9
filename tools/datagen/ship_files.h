#pragma once
// The text files of a ship type: its 515-line definition file and its
// description for the set-up screen's text panel, derived from the design
// table and the hull geometry.
#include <string>
#include <vector>

namespace datagen {

inline constexpr int kShipFileLines = 515;

// The definition file, one value per line (no line ends).
std::vector<std::string> shipFileLines(int type);
// The description: name line, role line, body lines, then "#".
std::vector<std::string> shipTextLines(int type);
// The price the set-up screen shows: lines 485-490 summed with rounding at
// every step, then the fixed prices of the transports and the special ships.
int shipPrice(int type);

// Writes every ship file, picture, wireframe, thumbnail and text under out.
void writeShipData(const std::string& out);

} // namespace datagen
