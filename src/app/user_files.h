#pragma once
// The four small files each user keeps in data\settings\ (career prestige,
// the budget carried over a battle, the two settings, the career statistics)
// and the check value that guards every stored prestige figure. This is the
// one place that knows their layouts; everything else reads and writes them
// through these functions. All writes go through the platform's safe replace.
#include "frontend/front_state.h"

#include <array>
#include <cstdint>
#include <string>

namespace app {

// The check value stored on the line after a prestige figure: a fixed affine
// map in wrapping 32-bit arithmetic. Scenario files use it too.
int32_t checkvalue(int32_t v);

// "data\settings\" + user + part, relative to the program folder.
std::string userFilePath(const std::string& user, const std::string& part);
inline constexpr const char* kPrestigePart = "prestige.dat";
inline constexpr const char* kPrestigeTempPart = "prestigetemp.dat";
inline constexpr const char* kSettingsPart = "settings.dat";
inline constexpr const char* kStatsPart = "stats.dat";
bool userFileExists(const std::string& user, const std::string& part);

// Reads whole files of one decimal integer per line: blanks and line ends
// before a number are skipped, the rest of its line is ignored, the end of the
// file reads as 0. Anything but an optional sign and digits raises
// plat::GameError(InvalidNumber) naming the file and line; a number beyond 32
// bits is clamped, so a hand-edited file cannot overflow a figure.
class NumberFile {
public:
    // Raises plat::GameError(InOut) when the file cannot be read.
    explicit NumberFile(const std::string& path);
    static NumberFile fromString(std::string content, std::string name = "<text>");
    int32_t next();

private:
    NumberFile() = default;
    std::string name_;
    std::string data_;
    size_t pos_ = 0;
    int line_ = 1;
};

// A prestige figure with the check value stored after it; value is 0 when
// the check did not match.
struct CheckedFigure {
    int32_t value = 0;
    int32_t check = 0;
    bool mismatch = false; // the stored check did not match the figure read
};

// <user>prestige.dat: career prestige, its check, the enemy rating (line 3).
struct PrestigeFile {
    CheckedFigure prestige;
    int32_t enemyrating = 0;
    bool missing = false;
};
// A missing file reads as a career of 0 with missing set (the caller tells
// the player).
PrestigeFile readPrestigeFile(const std::string& user);
// Writes v, checkvalue(v), 0, 0.
void writePrestigeFile(const std::string& user, int32_t prestige);

// <user>prestigetemp.dat: the budget and the enemy rating, each with a check
// (only the budget's is verified).
struct PrestigeTempFile {
    CheckedFigure budget;
    int32_t enemyrating = 0;
    int32_t enemyratingcheck = 0;
};
// Raises plat::GameError when the file is missing: the battle start writes it.
PrestigeTempFile readPrestigeTempFile(const std::string& user);
void writePrestigeTempFile(const std::string& user, int32_t budget, int32_t enemyrating);
// The zero-filled file of a new career (0 on all four lines).
void writePrestigeTempZeros(const std::string& user);

// <user>settings.dat: sound level 0..4 and effects level 0..3, clamped on read.
struct SettingsFile {
    uint8_t soundlevel = 1;
    uint8_t effectslevel = 2;
};
// A missing file reads as the settings of a new profile (1, 2).
SettingsFile readSettingsFile(const std::string& user);
void writeSettingsFile(const std::string& user, int soundlevel, int effectslevel);

// <user>stats.dat: the 13 career statistics in file order.
// A missing file reads as zeros.
frontend::CareerStats readStatsFile(const std::string& user);
// The battle end sums in 64 bits; a line beyond 32 bits is written clamped so
// that every reader can read it back.
void writeStatsFile(const std::string& user, const std::array<int64_t, 13>& lines);
void writeStatsFile(const std::string& user, const frontend::CareerStats& stats);
std::array<int64_t, 13> statsLines(const frontend::CareerStats& stats);

// Copies a damaged user file to "<file>.bak" before anything rewrites it;
// the path of the copy, or "" when it could not be made.
std::string keepdamagedcopy(const std::string& path);

// Deletes the four files of a user; missing ones are ignored.
void deleteUserFiles(const std::string& user);

} // namespace app
