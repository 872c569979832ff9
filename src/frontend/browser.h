#pragma once
// Group and ship browser of the set-up screen: the eight group emblems, the
// strip of ship thumbnails with prices, and the scrolling text panel that all
// set-up tools write into. Also the panel's writing rules shared by every
// writer: a text read from a file ends at its "#" line, a writer empties the
// panel first, and nothing is ever written past the panel's 59 lines.
#include <array>
#include <string>

class TForm1;

namespace plat {
class TextReader;
}

namespace frontend {

// One emblem's group: its inclusive ship type range and its folder.
struct FactionRange {
    int first;
    int last;
    const char* folder;
};

// Emblem order of the set-up screen (not the type order).
inline constexpr std::array<FactionRange, 8> factionshiprange = {{{0, 21, "ostari"},
                                                                  {41, 50, "vashren"},
                                                                  {55, 64, "tesseri"},
                                                                  {29, 37, "qadari"},
                                                                  {22, 28, "nullix"},
                                                                  {38, 40, "hegemar"},
                                                                  {51, 54, "others"},
                                                                  {65, 80, "special"}}};

inline constexpr int kPanelLines = 59;
inline constexpr int kShownPanelLines = 19;

// Texts shown in red when they stand in panel line 1.
inline constexpr const char* kTooLittleForBattle = "Málo prestiže k přehrání této bitvy.";
inline constexpr const char* kTooLittleForShip = "Málo prestiže k zařazení této lodi do vaší flotily.";
inline constexpr const char* kNoMoreStations = "Na mapu nelze umístit více základen.";
inline constexpr const char* kSpecialShipsClosed = "Pouze admiralita má přístup ke specialním lodím";
inline constexpr const char* kScenarioRejected = "Tuto bitvu nelze načíst.";
inline constexpr const char* kBattleNotStarted = "Bitvu nelze spustit.";
inline constexpr const char* kScenarioNotSaved = "Bitvu nelze uložit.";
// A ship whose file the price reader refuses cannot be chosen.
inline constexpr const char* kShipUnavailable = "Tuto loď nelze zařadit.";
bool isrefusaltext(const std::string& line);

// Empties all 59 panel lines.
void clearpanel(TForm1& f);
// Empties lines 1..infolinecount, never past the last panel line.
void clearpanelcounted(TForm1& f);
// Number of the first panel line that is "#", 60 when none is.
int findpanelend(const TForm1& f);
// A text line read from a file as the panel shows it: UTF-8 as it stands,
// anything else taken as Windows-1250.
std::string panelline(const std::string& raw);
// Fills panel lines first.. from the reader until a line "#" has been read or
// line 59 is filled (past the end of the file a line reads empty).
void readpanellines(TForm1& f, plat::TextReader& r, int first = 1);

// The group emblems, their fade and their clicks.
void drawemblems(TForm1& f);
// The text panel, its scroll areas, the wheel and the scroll bar.
void drawtextpanel(TForm1& f);
// The ship strip with its arrows, price marks and ship texts.
void drawshipstrip(TForm1& f);

// Screen x of thumbnail j when `shown + 1` thumbnails are in the strip.
int thumbnailx(const TForm1& f, int shown, int j);
// Screen x of strip arrow k (0 left, 1 right).
int arrowx(const TForm1& f, int k);
// Scroll limit of the strip for emblem e.
int stripscrolllimit(int emblem);

} // namespace frontend
