// Readers and writers of the per-user files and the prestige check value.
#include "app/user_files.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text_file.h"

#include <algorithm>
#include <limits>

namespace app {

namespace {
// Chosen once; stored careers and scenarios depend on them, so they never change.
constexpr uint32_t kCheckMultiplier = 7919u;
// With an odd multiplier the map is one-to-one over 32 bits, so two different figures never share
// a check value.
constexpr uint32_t kCheckAddend = 104729u;

int32_t clamp32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// On a mismatch the check as read is kept for the caller while the figure becomes 0.
CheckedFigure checked(int32_t value, int32_t check) {
    const bool mismatch = check != checkvalue(value);
    return {mismatch ? 0 : value, check, mismatch};
}

void writeFigures(const std::string& path, std::initializer_list<int64_t> lines) {
    plat::TextWriter out(path, plat::FileAccess::OwnerOnly);
    for (int64_t v : lines) out.writeLine(v);
    out.close();
}
} // namespace

// Zero maps to 104729, not to 0, so an empty file, which reads as figure 0 and check 0, counts as
// a mismatch.
int32_t checkvalue(int32_t v) {
    // Unsigned arithmetic wraps where signed would overflow.
    return static_cast<int32_t>(static_cast<uint32_t>(v) * kCheckMultiplier + kCheckAddend);
}

std::string userFilePath(const std::string& user, const std::string& part) {
    return plat::ProgramPath("data\\settings\\" + user + part);
}

bool userFileExists(const std::string& user, const std::string& part) {
    return plat::FileExists(userFilePath(user, part));
}

NumberFile::NumberFile(const std::string& path) : name_(path), data_(plat::ReadFile(path)) {}

// Goes through the private default constructor, so nothing is read from disk; the name only
// appears in error messages.
NumberFile NumberFile::fromString(std::string content, std::string name) {
    NumberFile f;
    f.name_ = std::move(name);
    f.data_ = std::move(content);
    return f;
}

// Text of "12 abc", a line end and "-5" returns 12, then -5, then 0 on every further call. Callers
// cannot tell a stored 0 from the end of the data.
int32_t NumberFile::next() {
    // Counts tabs, carriage returns and other control characters as blanks. The unsigned type
    // matters: bytes from 0x80 up could be negative as plain char and pass for blanks.
    auto blank = [](unsigned char c) { return c <= ' '; };
    while (pos_ < data_.size() && blank(static_cast<unsigned char>(data_[pos_]))) {
        if (data_[pos_] == '\n') ++line_;
        ++pos_;
    }
    if (pos_ >= data_.size()) return 0;
    const size_t start = pos_;
    while (pos_ < data_.size() && !blank(static_cast<unsigned char>(data_[pos_]))) ++pos_;
    const std::string token = data_.substr(start, pos_ - start);
    const int tokenLine = line_;
    while (pos_ < data_.size() && data_[pos_] != '\n') ++pos_;

    // The token holds at least one character here, because the scan stopped on a non-blank. A lone
    // sign leaves no digits and is rejected.
    size_t i = (token[0] == '+' || token[0] == '-') ? 1 : 0;
    bool ok = i < token.size();
    int64_t v = 0;
    for (; ok && i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9') {
            ok = false;
            break;
        }
        // Growth stops once v reaches 2^40, so v stays below about 1.1e13 and cannot overflow 64
        // bits, while the loop still checks the remaining characters.
        if (v < (int64_t{1} << 40)) v = v * 10 + (token[i] - '0'); // beyond that it clamps anyway
    }
    if (!ok)
        throw plat::GameError(plat::ErrorKind::InvalidNumber,
                              plat::QuoteToken(token) + " is not a valid integer value (" + name_ +
                                  ", line " + std::to_string(tokenLine) + ")");
    // The sign is applied in 64 bits before clamping, so -2147483648 survives intact.
    return clamp32(token[0] == '-' ? -v : v);
}

PrestigeFile readPrestigeFile(const std::string& user) {
    if (!userFileExists(user, kPrestigePart)) {
        PrestigeFile none;
        none.missing = true;
        return none;
    }
    NumberFile in(userFilePath(user, kPrestigePart));
    PrestigeFile p;
    // Two separate statements fix the reading order; as arguments of one call, the two reads could
    // run in either order and swap figure and check.
    const int32_t v = in.next();
    const int32_t c = in.next();
    p.prestige = checked(v, c);
    p.enemyrating = in.next();
    return p;
}

// The enemy rating line is always written as 0, so a rewrite resets whatever readPrestigeFile
// found there.
void writePrestigeFile(const std::string& user, int32_t prestige) {
    writeFigures(userFilePath(user, kPrestigePart), {prestige, checkvalue(prestige), 0, 0});
}

PrestigeTempFile readPrestigeTempFile(const std::string& user) {
    NumberFile in(userFilePath(user, kPrestigeTempPart));
    PrestigeTempFile p;
    const int32_t v = in.next();
    const int32_t c = in.next();
    p.budget = checked(v, c);
    p.enemyrating = in.next();
    p.enemyratingcheck = in.next();
    return p;
}

void writePrestigeTempFile(const std::string& user, int32_t budget, int32_t enemyrating) {
    writeFigures(userFilePath(user, kPrestigeTempPart),
                 {budget, checkvalue(budget), enemyrating, checkvalue(enemyrating)});
}

void writePrestigeTempZeros(const std::string& user) {
    writeFigures(userFilePath(user, kPrestigeTempPart), {0, 0, 0, 0});
}

SettingsFile readSettingsFile(const std::string& user) {
    if (!userFileExists(user, kSettingsPart)) return {};
    NumberFile in(userFilePath(user, kSettingsPart));
    SettingsFile s;
    // Clamping comes before narrowing: 257 becomes 4 here, whereas a bare cast to uint8_t would
    // give 1.
    s.soundlevel = static_cast<uint8_t>(std::clamp(in.next(), 0, 4));
    s.effectslevel = static_cast<uint8_t>(std::clamp(in.next(), 0, 3));
    return s;
}

void writeSettingsFile(const std::string& user, int soundlevel, int effectslevel) {
    writeFigures(userFilePath(user, kSettingsPart), {soundlevel, effectslevel});
}

frontend::CareerStats readStatsFile(const std::string& user) {
    if (!userFileExists(user, kStatsPart)) return {};
    NumberFile in(userFilePath(user, kStatsPart));
    frontend::CareerStats s;
    // This order is the file layout and must match statsLines. A file with fewer lines leaves the
    // remaining fields at 0.
    for (int32_t* field : {&s.statevasionsum, &s.statevasioncount, &s.stattorpedosum, &s.stattorpedocount,
                           &s.statpulsesum, &s.statpulsecount, &s.statshieldsum, &s.statshieldcount,
                           &s.statwon, &s.statfailed, &s.statnotcompleted, &s.statkills, &s.statlosses})
        *field = in.next();
    return s;
}

// The first eight entries are sum and count pairs; recordbattle adds to them by index, with sums
// at 0, 2, 4 and 6, so reordering breaks it.
std::array<int64_t, 13> statsLines(const frontend::CareerStats& s) {
    return {s.statevasionsum,   s.statevasioncount, s.stattorpedosum,  s.stattorpedocount, s.statpulsesum,
            s.statpulsecount,   s.statshieldsum,    s.statshieldcount, s.statwon,          s.statfailed,
            s.statnotcompleted, s.statkills,        s.statlosses};
}

void writeStatsFile(const std::string& user, const std::array<int64_t, 13>& lines) {
    plat::TextWriter out(userFilePath(user, kStatsPart), plat::FileAccess::OwnerOnly);
    for (int64_t v : lines) out.writeLine(static_cast<int64_t>(clamp32(v)));
    out.close();
}

void writeStatsFile(const std::string& user, const frontend::CareerStats& stats) {
    writeStatsFile(user, statsLines(stats));
}

// Failures are swallowed so that the caller can carry on with zeros; readorzeros mentions the copy
// only when a path comes back.
std::string keepdamagedcopy(const std::string& path) {
    try {
        plat::WriteFileSafely(path + ".bak", plat::ReadFile(path), plat::FileAccess::OwnerOnly);
        return path + ".bak";
    } catch (const plat::FolderNotFlushed&) {
        return path + ".bak"; // it is there, only not yet flushed to disk
    } catch (const plat::GameError&) {
        return {};
    }
}

// A new per-user file has to join this list to be removed with the user. Copies made by
// keepdamagedcopy are not in it and stay.
void deleteUserFiles(const std::string& user) {
    for (const char* part : {kPrestigePart, kPrestigeTempPart, kSettingsPart, kStatsPart})
        plat::DeleteFile(userFilePath(user, part));
}

} // namespace app
