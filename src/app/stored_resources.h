#pragma once
// The sounds and panel pictures stored with the main window, shipped in the
// program folder's resources/ (written by the data generator).
#include <array>
class TForm1;

namespace app {

// The names the game plays its 22 stored sounds by.
extern const std::array<const char*, 22> kStoredSounds;

// Loads resources/sounds/*.wav into DXWaveList1 and the 38 panel pictures
// listed by resources/panel/panel.lst into ImageListPanel (items 0..37).
// Raises plat::GameError naming the file when one of the 22 sounds is
// missing or unreadable, or a panel picture is missing or broken.
void LoadStoredResources(TForm1& f);

} // namespace app
