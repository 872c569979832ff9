#pragma once
// The bottom bar's settings buttons (effects and sound levels, stored in the
// user's settings file at every click), the hover highlights of the bottom
// bar, and the statistics page written into the text panel.
#include "app/user_files.h"

#include <string>

class TForm1;

namespace frontend {

// Line 7 of the statistics page; its presence tells the page is showing.
inline constexpr const char* kStatsPageMarker = "Celkova uspesnost uhybnych manevru : ";

// Effects and sounds buttons (highlight and click).
void settingsbuttons(TForm1& f);
// Highlights of previous, next and save; the statistics button
// and its page.
void statsbutton(TForm1& f);
// Writes the statistics page from the prestige and statistics files.
void showstatspage(TForm1& f);
// The user's prestige file as Reset and the statistics page read it. A
// missing file leaves the career known in memory (`prestigetotal`) and tells
// the player so, rather than a silent career of 0.
app::PrestigeFile careerprestige(TForm1& f);
// Round(sum / count) followed by "%", or "" when count is 0.
std::string averagetext(int sum, int count);

} // namespace frontend
