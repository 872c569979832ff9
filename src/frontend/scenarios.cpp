// Scenario files of the set-up screen: list, save, browse, load.
#include "frontend/scenarios.h"

#include "app/form.h"
#include "frontend/battle_start.h"
#include "frontend/browser.h"
#include "frontend/fleet_edit.h"
#include "frontend/setup_ui.h"
#include "app/user_files.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text_file.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace frontend {

namespace {

// Larger files are left out of the list. The limit of 50 below holds for listing and for saving.
constexpr uint64_t kMaxScenarioSize = 10000;
constexpr int kMaxScenarios = 50;

std::string scenariopath(const std::string& filename) {
    return "data\\scenarios\\" + filename;
}

// Two names count as equal when neither is less than the other, which savebutton uses. The casts
// are needed because tolower is undefined for negative char values.
bool lessnocase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// Shows why a scenario was refused; the fleets stay as they are.
void refusescenario(TForm1& f, const std::string& name, const std::string& why) {
    clearpanel(f);
    f.front.infolines[1] = kScenarioRejected;
    f.front.infolines[2] = name;
    f.front.infolines[3] = why;
    f.front.infolinecount = 3;
    f.front.infoscroll = 0;
    uisound(f, "notavailable");
}

// Puts a scenario's briefing into the text panel, scrolled to the top.
void showbriefing(TForm1& f, const ScenarioFleets& sc) {
    auto& s = f.front;
    clearpanel(f);
    for (size_t i = 0; i < sc.briefing.size(); ++i) s.infolines[static_cast<int>(i) + 1] = sc.briefing[i];
    s.infolinecount = findpanelend(f);
    s.infoscroll = 0;
}

// The file just saved holds the set-up on the screen: it becomes the loaded
// scenario (its name, its briefing) without a load's refund and payment,
// which would refuse the very fleets it was written from whenever the budget
// is below what they cost, as after a lost battle.
void takesavedscenario(TForm1& f) {
    auto& s = f.front;
    const std::string name = std::exchange(s.savedscenario, {});
    ScenarioFleets sc;
    if (const std::string why = readscenario(scenariopath(name), sc); !why.empty()) {
        // Written but not readable back: the fleets stay, as no scenario.
        s.scenarioname.clear();
        refusescenario(f, name, why);
        return;
    }
    s.scenarioname = name;
    s.loadedenemyrating = s.enemyfleetrating;
    showbriefing(f, sc);
}

} // namespace

// Works byte by byte on unsigned values, so bytes from 0x80 up, as in accented letters, are
// accepted.
bool isplainscenarioname(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return false;
        if (std::string_view("\\/:<>\"|?*").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    }
    return true;
}

// Everything is gathered in sc and moved to out only at the very end, so each early return leaves
// the caller's fleets as they were. The file is read strictly in order: three counts, a type and a
// target per own ship, a type per enemy ship, four figures, then the briefing.
std::string readscenario(const std::string& path, ScenarioFleets& out) {
    ScenarioFleets sc;
    const std::string full = plat::ProgramPath(path);
    // Held in an optional so that opening has its own try block, and the reader is still alive
    // when the later handler asks it for the line number.
    std::optional<plat::TextReader> reader;
    try {
        // Pipes, devices and folders are refused, never waited on.
        reader.emplace(full);
    } catch (const plat::GameError&) {
        return "soubor nelze přečíst";
    }
    plat::TextReader& r = *reader;
    try {
        sc.shipsplaced = r.readInt();
        sc.owncount = r.readInt();
        sc.enemycount = r.readInt();
        // Checked before the loops, which run as often as these counts say. Nine ships fit on one
        // side but only ten on both together, so 9 against 1 passes and 9 against 2 is refused.
        if (sc.owncount < 0 || sc.owncount > 9 || sc.enemycount < 0 || sc.enemycount > 9 ||
            sc.owncount + sc.enemycount > 10)
            return "příliš mnoho lodí";
        if (sc.shipsplaced != sc.owncount + sc.enemycount) return "počet lodí nesouhlasí";
        int stations = 0;
        for (int i = 0; i < sc.owncount; ++i) {
            const int type = r.readInt();
            const int target = r.readInt();
            if (type < 0 || type > 80) return "neznámý typ lodi";
            // A target is an enemy position counted from 1, and 0 is accepted as well. With three
            // enemies the valid values are 0 to 3.
            if (target < 0 || target > sc.enemycount) return "cíl mimo nepřátelskou flotilu";
            if (isstationtype(type)) ++stations;
            sc.owntypes.push_back(type);
            sc.owntargets.push_back(target);
        }
        for (int j = 0; j < sc.enemycount; ++j) {
            const int type = r.readInt();
            if (type < 0 || type > 80) return "neznámý typ lodi";
            if (isstationtype(type)) ++stations;
            sc.enemytypes.push_back(type);
        }
        // Counted over both fleets, so one station on each side is refused too.
        if (stations > 1) return "více než jedna základna";
        sc.hasstation = stations == 1;
        sc.ownfleetcost = r.readInt();
        // No set-up ever costs less than nothing: a negative cost would be
        // paid out as prestige.
        if (sc.ownfleetcost < 0) return "záporná cena flotily";
        // The check values are only read here. A mismatch does not make the file invalid;
        // loadscenario compares them and sets the figure to 0.
        sc.ownfleetcostcheck = r.readInt();
        sc.enemyrating = r.readInt();
        sc.enemyratingcheck = r.readInt();
        bool ended = false;
        // Lines beyond kPanelLines are dropped, but reading goes on, since the closing "#" must
        // still be found. The test uses the raw line, before panelline can change it, and whatever
        // follows the "#" is left unread.
        while (!r.eof()) {
            std::string line = r.readLine();
            const bool hash = line == "#";
            if (static_cast<int>(sc.briefing.size()) < kPanelLines) sc.briefing.push_back(panelline(line));
            if (hash) {
                ended = true;
                break;
            }
        }
        if (!ended) return "chybí řádek #";
    } catch (const plat::GameError&) {
        return "neplatné číslo na řádku " + std::to_string(r.line());
    }
    out = std::move(sc);
    return {};
}

// The limit applies in scan order, before sorting, so with more than 50 suitable files the ones
// left out need not be last in the alphabet. Folders and oversized files do not use up a place.
// Entries are stored from index 1.
void listscenarios(TForm1& f) {
    auto& s = f.front;
    s.scenariocount = 0;
    std::vector<std::string> names;
    for (const auto& e : plat::ScanDirectory(plat::ProgramPath("data\\scenarios"), ".dat")) {
        if (static_cast<int>(names.size()) >= kMaxScenarios) break;
        if (e.directory || e.size > kMaxScenarioSize) continue;
        names.push_back(e.name);
    }
    std::stable_sort(names.begin(), names.end(), lessnocase);
    for (const auto& n : names) s.scenariofiles[++s.scenariocount] = n;
}

void savebutton(TForm1& f) {
    auto& s = f.front;
    s.savedscenario.clear();
    if (!clickin(f, 747, 873, 735, 752)) return;
    if (s.fleetcount[1] <= 0 || s.fleetcount[2] <= 0 || s.scenariocount >= kMaxScenarios) return;
    const std::string name = f.Edit1.text;
    if (!isplainscenarioname(name)) return;
    const std::string rel = scenariopath(name + ".dat");
    // Only a scenario may be replaced by a save.
    if (plat::FileExists(plat::ProgramPath(rel)) || plat::DirectoryExists(plat::ProgramPath(rel))) {
        ScenarioFleets old;
        if (!readscenario(rel, old).empty()) return;
    }
    plat::TextWriter w(plat::ProgramPath(rel));
    w.writeLine(static_cast<int64_t>(s.shipsplaced));
    w.writeLine(static_cast<int64_t>(s.fleetcount[1]));
    w.writeLine(static_cast<int64_t>(s.fleetcount[2]));
    for (int i = 1; i <= s.fleetcount[1]; ++i) {
        w.writeLine(static_cast<int64_t>(s.fleettypes[1][i]));
        w.writeLine(static_cast<int64_t>(s.fleettargets[i]));
    }
    for (int j = 1; j <= s.fleetcount[2]; ++j) w.writeLine(static_cast<int64_t>(s.fleettypes[2][j]));
    w.writeLine(static_cast<int64_t>(s.ownfleetcost));
    w.writeLine(static_cast<int64_t>(app::checkvalue(s.ownfleetcost)));
    w.writeLine(static_cast<int64_t>(s.enemyfleetrating));
    w.writeLine(static_cast<int64_t>(app::checkvalue(s.enemyfleetrating)));
    w.writeLine("#");
    try {
        w.close();
    } catch (const plat::GameError& e) {
        // Nothing was saved: the name stays the loaded scenario's, whose
        // advanced section a Start still applies.
        writerefusalpanel(f, kScenarioNotSaved, e.what());
        uisound(f, "notavailable");
        return;
    }
    uisound(f, "confirm");
    s.scenarioname = name;
    listscenarios(f);
    // The exact name first; file names are matched case-blind, so a name typed
    // in another case has replaced the listed file of that name.
    int found = 0;
    for (int i = 1; i <= s.scenariocount && found == 0; ++i)
        if (s.scenariofiles[i] == name + ".dat") found = i;
    for (int i = 1; i <= s.scenariocount && found == 0; ++i)
        if (!lessnocase(s.scenariofiles[i], name + ".dat") && !lessnocase(name + ".dat", s.scenariofiles[i]))
            found = i;
    if (found > 0) s.scenarioindex = found;
    s.savedscenario = found > 0 ? s.scenariofiles[found] : name + ".dat";
    s.loadrequest = true;
}

// Stepping wraps at both ends and only sets the index and the request; loadscenario does the
// reading.
void scenariobuttons(TForm1& f) {
    auto& s = f.front;
    text(f, 520, 740, s.scenarioname);
    f.Draw.canvas().Release();
    // With no scenario listed there is nothing to step to.
    if (s.scenariocount <= 0) return;
    if (clickin(f, 390, 514, 735, 752)) {
        uisound(f, "confirm");
        // From 1 this gives 0 and so the last entry; an index of 0, with nothing selected, also
        // goes to the last.
        if (s.scenarioindex >= 1) s.scenarioindex -= 1;
        if (s.scenarioindex == 0) s.scenarioindex = s.scenariocount;
        // A selection left beyond a shorter list steps to its last name.
        if (s.scenarioindex > s.scenariocount) s.scenarioindex = s.scenariocount;
        s.loadrequest = true;
    }
    if (clickin(f, 600, 736, 735, 752)) {
        uisound(f, "confirm");
        // With five entries, 5 becomes 6 and wraps to 1. An index already beyond the list is not
        // raised but wraps just the same.
        if (s.scenarioindex <= s.scenariocount) s.scenarioindex += 1;
        if (s.scenarioindex > s.scenariocount) s.scenarioindex = 1;
        s.loadrequest = true;
    }
}

void loadscenario(TForm1& f) {
    auto& s = f.front;
    if (!s.loadrequest) return;
    if (!s.savedscenario.empty()) {
        takesavedscenario(f);
        return;
    }
    if (s.scenarioindex < 1 || s.scenarioindex > s.scenariocount) return;
    const std::string name = s.scenariofiles[s.scenarioindex];
    ScenarioFleets sc;
    if (const std::string why = readscenario(scenariopath(name), sc); !why.empty()) {
        refusescenario(f, name, why);
        return;
    }

    // Refund the fleets on the screen, then take the file's.
    s.prestigeavailable += s.ownfleetcost;
    s.enemyfleetrating = 0;
    clearfleets(f);
    s.scenarioname = name;
    s.fleetcount[1] = sc.owncount;
    s.fleetcount[2] = sc.enemycount;
    s.shipsplaced = static_cast<uint8_t>(sc.shipsplaced);
    for (int i = 1; i <= std::min(sc.owncount, 9); ++i) {
        s.fleettypes[1][i] = sc.owntypes[static_cast<size_t>(i - 1)];
        s.fleettargets[i] = static_cast<uint8_t>(sc.owntargets[static_cast<size_t>(i - 1)]);
    }
    for (int j = 1; j <= std::min(sc.enemycount, 9); ++j) s.fleettypes[2][j] = sc.enemytypes[static_cast<size_t>(j - 1)];
    s.baseonmap = sc.hasstation ? 1 : 0;
    s.ownfleetcost = sc.ownfleetcost;
    s.loadedenemyrating = sc.enemyrating;

    showbriefing(f, sc);

    // A figure whose check value does not match counts as 0.
    if (sc.ownfleetcostcheck != app::checkvalue(s.ownfleetcost)) s.ownfleetcost = 0;
    if (sc.enemyratingcheck != app::checkvalue(s.loadedenemyrating)) s.loadedenemyrating = 0;

    if (s.ownfleetcost <= s.prestigeavailable) {
        s.prestigeavailable -= s.ownfleetcost;
        s.enemyfleetrating = s.loadedenemyrating;
        return;
    }
    clearfleets(f);
    clearpanel(f);
    s.infolinecount = 2;
    s.infolines[1] = kTooLittleForBattle;
    s.infolines[2] = "Požadovaná prestiž : " + plat::IntToStr(s.ownfleetcost);
    s.ownfleetcost = 0;
    uisound(f, "notavailable");
}

} // namespace frontend
