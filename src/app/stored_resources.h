#pragma once
// The sounds and panel pictures stored with the main window, shipped in the
// program folder's resources/ (written by the data generator).
class TForm1;

namespace app {

// Loads resources/sounds/*.wav into DXWaveList1 and the 38 panel pictures
// listed by resources/panel/panel.lst into ImageListPanel (items 0..37).
// Raises plat::GameError when a file is missing or broken.
void LoadStoredResources(TForm1& f);

} // namespace app
