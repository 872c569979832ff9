// Result banners, the result page and the career files of a battle's end.
#include "battle/battle_end.h"

#include "app/form.h"
#include "app/user_files.h"
#include "app/user_name.h"
#include "battle/display_mode.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>

namespace battle {

namespace {

constexpr plat::Color kGreen = 0x008000;
constexpr plat::Color kRed = 0x0000FF;
constexpr plat::Color kObservation = 0xFFA000;

int32_t clamp32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void notice(TForm1& f, const std::string& text) {
    f.app.reportError(text);
}

// ---- banners ----

int bannerx(const TForm1& f, int a) {
    return plat::Round(static_cast<long double>(f.battle.screenwidth) / 2) - a;
}

void bannertext(TForm1& f, const std::string& text, int a, int b) {
    f.Draw.canvas().TextOut(bannerx(f, a), f.battle.viewcy + b, text);
}

void startbanner(TForm1& f, const char* text, plat::Color colour, int a, int b) {
    auto& c = f.Draw.canvas();
    c.brush.color = 0x000000;
    c.font.name = "haettenschweiler";
    c.font.size = 20;
    c.font.color = colour;
    bannertext(f, text, a, b);
}

void endbanner(TForm1& f) {
    auto& c = f.Draw.canvas();
    c.font.name = "default";
    c.Release();
    c.font.size = 1;
}

// Decimal magnitude of |v| / 4 for the indent of a prestige line, at most 6;
// nothing when |v| / 4 is below 1 (such a line is not drawn). Counted on the
// integer part, so powers of ten are exact.
std::optional<int> magnitude(int32_t v) {
    int64_t n = std::llabs(static_cast<int64_t>(v)) / 4;
    if (n < 1) return std::nullopt;
    int k = 0;
    while (n >= 10 && k < 6) n /= 10, ++k;
    return k;
}

void prestigelines(TForm1& f, bool completed) {
    const BattleState& b = f.battle;
    auto& c = f.Draw.canvas();
    if (b.battlegain > 0) {
        if (auto k = magnitude(b.battlegain)) {
            c.font.color = kGreen;
            bannertext(f, "prestige gained : " + plat::IntToStr(prestigeshare(b.battlegain)), 75 + 5 * *k,
                       80);
        }
    }
    if (b.battleloss > 0) {
        if (auto k = magnitude(b.battleloss)) {
            c.font.color = kRed;
            bannertext(f, "prestige lost : " + plat::IntToStr(prestigeshare(b.battleloss)), 65 + 5 * *k, 120);
        }
    }
    if (b.battleprestige != 0) {
        if (auto k = magnitude(b.battleprestige)) {
            c.font.color = b.battleprestige > 0 ? kGreen : kRed;
            bannertext(f, "prestige total : " + plat::IntToStr(prestigeshare(b.battleprestige)), 70 + 5 * *k,
                       160);
        }
    } else if (completed) {
        // A won battle always shows its total, even a zero one; it keeps the
        // colour of the line drawn before it.
        bannertext(f, "prestige total : 0", 70, 160);
    }
}

// ---- result page ----

std::string percent(int64_t v) {
    return plat::IntToStr(v) + "%";
}

// value / unit * 100 as the game rounds it; nothing when the unit is 0.
std::optional<int32_t> ratio(int32_t value, int32_t unit) {
    if (unit == 0) return std::nullopt;
    return plat::Round(static_cast<long double>(value) / unit * 100);
}

std::string careerline(int32_t sum, int32_t count) {
    if (count == 0) return "";
    return percent(plat::Round(static_cast<long double>(sum) / count));
}

// Reads one of the user's files; a missing or damaged file counts as zeros,
// and a damaged one is kept beside as ".bak" before the battle rewrites it.
template <class T, class Read>
T readorzeros(TForm1& f, const std::string& path, const char* what, Read read) {
    if (plat::DirectoryExists(path) || !plat::FileExists(path)) {
        notice(f, std::string(what) + " " + path + " was not found; counted from 0");
        return T{};
    }
    try {
        return read();
    } catch (const plat::GameError& e) {
        std::string kept;
        if (plat::FileExists(path)) {
            const std::string copy = app::keepdamagedcopy(path);
            if (!copy.empty()) kept = "; the old file is kept as " + copy;
        }
        notice(f, std::string(what) + " could not be read (" + e.what() + "); counted from 0" + kept);
        return T{};
    }
}

template <class Write> void writeorreport(TForm1& f, const char* what, Write write) {
    try {
        write();
    } catch (const plat::FolderNotFlushed& e) {
        // The new file is in place: its own message says so.
        notice(f, e.what());
    } catch (const plat::GameError& e) {
        notice(f, std::string(what) + " could not be written: " + e.what());
    }
}

// Frees the battle and returns to the set-up screen.
void leavebattle(TForm1& f) {
    BattleState& b = f.battle;
    if (f.ImageListLoading.count() > 0) f.ImageListLoading.remove(0);
    // The display is restored while the battle timer still runs, so a failed
    // mode switch leaves the paused battle and Q can try again.
    if (b.screenwidth == 800) fullscreen(f, 1024, 768, 0);
    f.Timer.setEnabled(false);
    b.battlerecorded = 0;
    f.upcalls.startfrontend(f, 1);
}

} // namespace

bool resultreached(const TForm1& f) {
    const BattleState& b = f.battle;
    return b.enemiesdestroyed == 1 || b.alliesdestroyed == 1 || b.enemyescaped == 1 || b.playerescaped == 1;
}

int32_t prestigeshare(int32_t v) {
    return plat::Round(static_cast<long double>(v) / 4);
}

void computebattleprestige(TForm1& f) {
    BattleState& b = f.battle;
    int64_t gain = 0, loss = 0;
    for (int i = 1; i <= b.pocetlodi && i <= 10; ++i) {
        const Tlod* s = b.lode[i].get();
        if (s == nullptr || s->alive()) continue;
        if (s->side == 2) gain += s->prestige;
        if (s->side == 1) loss += s->prestige;
    }
    b.battlegain = clamp32(gain);
    b.battleloss = clamp32(loss);
    b.battleprestige = clamp32(static_cast<int64_t>(b.battlegain) - b.battleloss);
}

void drawresultbanners(TForm1& f) {
    BattleState& b = f.battle;
    Tlod* player = b.pocetlodi >= 1 ? b.lode[1].get() : nullptr;
    if (player == nullptr) return;

    if (!player->alive() && b.enemiesdestroyed == 0 && b.alliesdestroyed == 0 && b.enemyescaped == 0) {
        startbanner(f, "OBSERVATION MODE", kObservation, 78, 160);
        endbanner(f);
    }
    if (b.enemiesdestroyed == 1) {
        player->missioncompleted = 1;
        startbanner(f, "MISSION COMPLETED", kGreen, 80, 40);
        computebattleprestige(f);
        prestigelines(f, true);
        endbanner(f);
    }
    if (b.enemiesdestroyed != 1 && (b.alliesdestroyed == 1 || b.enemyescaped == 1)) {
        player->missionfailed = 1;
        startbanner(f, "MISSION FAILED", kRed, 60, 40);
        computebattleprestige(f);
        prestigelines(f, false);
        endbanner(f);
    }
    if (b.playerescaped == 1) {
        player->missionnotcompleted = 1;
        startbanner(f, "MISSION NOT COMPLETED", kRed, 95, 40);
        computebattleprestige(f);
        prestigelines(f, false);
        endbanner(f);
    }
}

std::string battleuser(const TForm1& f) {
    // The login keeps the matched user; the box's text is only what was typed.
    return f.front.sessionuser;
}

void recordbattle(TForm1& f) {
    BattleState& b = f.battle;
    frontend::FrontState& fr = f.front;
    if (b.battlerecorded == 1) return;
    Tlod* player = b.pocetlodi >= 1 ? b.lode[1].get() : nullptr;
    if (player == nullptr) {
        b.battlerecorded = 1;
        return;
    }
    Tlod& p = *player;
    const bool result = resultreached(f);
    if (result) computebattleprestige(f);

    // This battle's percentages.
    const std::optional<int32_t> evasion =
        p.shotsatplayer != 0 ? std::optional<int32_t>(100 - *ratio(p.hitsonplayer, p.shotsatplayer))
                             : std::nullopt;
    const std::optional<int32_t> torpedo = ratio(p.torpedohits, p.torpedoesfired);
    const std::optional<int32_t> pulse = ratio(p.pulsehits, p.pulsesfired);
    p.shieldend =
        plat::Round(static_cast<long double>(p.shield[1]) + p.shield[2] + p.shield[3] + p.shield[4]);
    // A zero unit (a ship without armour) counts as 0 %.
    const long double armourpct =
        p.armourunit != 0 ? static_cast<long double>(p.armour) / p.armourunit : 0.0L;
    const bool armourintact = armourpct > 98;
    std::optional<int32_t> shielduse;
    if (armourintact)
        shielduse = 100;
    else if (p.shieldstart != 0)
        shielduse = 100 - *ratio(p.shieldend, p.shieldstart);

    // Every file is read before any is written, so a bad one can never leave
    // the battle half counted.
    const std::string user = battleuser(f);
    const bool validuser = app::isvalidusername(user);
    if (!validuser) notice(f, "No valid user is logged in: this battle is not saved to a career");
    const std::string statspath = app::userFilePath(user, app::kStatsPart);
    const frontend::CareerStats before =
        validuser ? readorzeros<frontend::CareerStats>(f, statspath, "The statistics file",
                                                       [&] { return app::readStatsFile(user); })
                  : frontend::CareerStats{};
    int32_t career = 0;
    if (result && validuser) {
        const std::string prestigepath = app::userFilePath(user, app::kPrestigePart);
        career = readorzeros<app::PrestigeFile>(f, prestigepath, "The prestige file", [&] {
                     return app::readPrestigeFile(user);
                 }).prestige.value;
    }

    // The result page.
    for (int i = 1; i <= 59; ++i) fr.infolines[i].clear();
    fr.infolines[1] = "Uspesnost uhybnych manevru : ";
    fr.infolines[2] = evasion ? percent(*evasion) : "";
    fr.infolines[4] = "Uspesnost strelby torpedy : ";
    fr.infolines[5] = torpedo ? percent(*torpedo) : "";
    fr.infolines[7] = "Uspesnost strelby pulznimi zbranemi : ";
    fr.infolines[8] = pulse ? percent(*pulse) : "";
    fr.infolines[10] = "Uspesnost vyuziti stitu : ";
    fr.infolines[11] = armourintact ? "100%" : (p.shieldstart != 0 ? percent(*shielduse) : "");
    // The career figures are those before this battle.
    fr.infolines[14] = "Celkova uspesnost uhybnych manevru : ";
    fr.infolines[15] = careerline(before.statevasionsum, before.statevasioncount);
    fr.infolines[17] = "Celkova uspesnost strelby torpedy : ";
    fr.infolines[18] = careerline(before.stattorpedosum, before.stattorpedocount);
    fr.infolines[20] = "Celkova uspesnost strelby pulznimi zbranemi : ";
    fr.infolines[21] = careerline(before.statpulsesum, before.statpulsecount);
    fr.infolines[23] = "Celkova uspesnost vyuziti stitu : ";
    fr.infolines[24] = careerline(before.statshieldsum, before.statshieldcount);
    fr.infolinecount = 25;

    // The counts in memory take this battle; the sums stay as read.
    frontend::CareerStats& cs = fr.careerstats;
    cs = before;
    cs.statwon = clamp32(int64_t{cs.statwon} + p.missioncompleted);
    cs.statfailed = clamp32(int64_t{cs.statfailed} + p.missionfailed);
    cs.statnotcompleted = clamp32(int64_t{cs.statnotcompleted} + p.missionnotcompleted);
    cs.statkills = clamp32(int64_t{cs.statkills} + p.shipskilled);
    cs.statlosses = clamp32(int64_t{cs.statlosses} + p.shipslost);
    std::array<int64_t, 13> lines = app::statsLines(cs);
    const auto addbattle = [&](size_t sumline, std::optional<int32_t> v) {
        if (!v) return;
        lines[sumline] += *v;
        lines[sumline + 1] += 1;
    };
    addbattle(0, evasion);
    addbattle(2, torpedo);
    addbattle(4, pulse);
    addbattle(6, p.shieldstart != 0 ? shielduse : std::nullopt);

    // From here the battle counts as recorded, whatever a write does.
    b.battlerecorded = 1;
    if (!validuser) return;
    writeorreport(f, "The statistics file", [&] { app::writeStatsFile(user, lines); });
    if (!result) return;

    // The budget and the career total grow by the same share.
    const int32_t award = prestigeshare(b.battleprestige);
    const int32_t budget = clamp32(int64_t{fr.prestigeavailable} + award);
    fr.prestigeavailable = budget;
    fr.prestigecheck = app::checkvalue(budget);
    fr.enemyratingcheck = app::checkvalue(fr.enemyfleetrating);
    writeorreport(f, "The budget file",
                  [&] { app::writePrestigeTempFile(user, budget, fr.enemyfleetrating); });
    const int32_t total = clamp32(int64_t{career} + award);
    fr.prestigeavailable = total;
    fr.prestigetotal = total;
    fr.prestigecheck = app::checkvalue(total);
    writeorreport(f, "The prestige file", [&] { app::writePrestigeFile(user, total); });
}

void quitbattle(TForm1& f) {
    try {
        recordbattle(f);
    } catch (const plat::GameError& e) {
        // Nothing of the record may keep the player in the battle.
        notice(f, std::string("The battle could not be recorded: ") + e.what());
        f.battle.battlerecorded = 1;
    }
    leavebattle(f);
}

} // namespace battle
