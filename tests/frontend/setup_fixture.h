#pragma once
// A game standing on the set-up screen for tests: a logged-in user with known
// prestige files, flat single-colour stand-ins for every menu picture (so a
// pixel tells which picture was drawn last at a point), known ship prices and
// small text fixtures written into the game's own data folder.
#include "app/user_files.h"
#include "frontend/setup_screen.h"
#include "support/test_game.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hxtest {

// Colour (RGB565) of the stand-in for item i of a list with base b.
constexpr uint16_t standin(int base, int i) {
    return static_cast<uint16_t>(base + i);
}
inline constexpr int kPomObrBase = 0x1000;
inline constexpr int kZnakyBase = 0x2000;
inline constexpr int kPreviewBase = 0x3000;
inline constexpr int kPanelBase = 0x4000;

inline plat::Surface flat(int w, int h, uint16_t colour) {
    plat::Surface s(w, h);
    s.fill(colour);
    return s;
}

inline GameOptions setupOptions() {
    GameOptions o;
    o.loadResources = false; // silent stand-ins instead, quicker to make
    return o;
}

// Which data a set-up game stands on: stand-ins only, or the generated menu
// pictures and game data with some folders of data\game left out.
struct SetupData {
    bool realdata = false;
    std::vector<std::string> leaveout; // entries of data/game not linked
};

class SetupGame {
public:
    explicit SetupGame(int prestige = 12000, const std::string& user = "tester", SetupData data = {})
        : g(setupOptions()), f(g.f()) {
        namespace fs = std::filesystem;
        // Own data folders, never the build's shared data.
        for (const char* d : {"data/game", "data/menu"}) {
            const fs::path p = g.root() / d;
            if (data.realdata && std::string(d) == "data/menu") continue;
            if (fs::is_symlink(p)) fs::remove(p);
            fs::create_directories(p);
        }
        if (data.realdata) {
            const fs::path built = fs::path(builtProgramFolder()) / "data/game";
            for (const auto& e : fs::directory_iterator(built)) {
                const std::string name = e.path().filename().string();
                if (std::find(data.leaveout.begin(), data.leaveout.end(), name) == data.leaveout.end())
                    fs::create_directory_symlink(e.path(), g.root() / "data/game" / name);
            }
        }
        plat::SoundData silence;
        silence.samples.assign(16, 0);
        for (const char* n : {"beep", "confirm", "back", "notavailable"})
            f.DXWaveList1.add(n, silence, false, 4);
        f.DXWaveList1.add("tractor", silence, true, 4);
        for (int i = 0; i < 44; ++i) {
            // Buttons are wide enough to hold a probe point; the rest are small.
            f.ImageListPomObr.add(flat(i >= 17 ? 20 : 4, 4, standin(kPomObrBase, i)));
        }
        for (int i = 0; i < 8; ++i) f.ImageListZnaky.add(flat(102, 102, standin(kZnakyBase, i)));
        for (int i = 0; i < 81; ++i) f.ImageListPreviewShips.add(flat(70, 50, standin(kPreviewBase, i)));
        while (f.ImageListPanel.count() < 38) f.ImageListPanel.add(flat(4, 4, standin(kPanelBase, 99)));
        while (f.ImageListPanel.count() > 38) f.ImageListPanel.remove(f.ImageListPanel.count() - 1);
        for (int i = 38; i < 42; ++i) f.ImageListPanel.add(flat(4, 4, standin(kPanelBase, i)));
        auto& p1 = f.ImageListPanel.add(flat(30, 26 * 6, standin(kPanelBase, 42)));
        p1.patternHeight = 26;
        auto& p2 = f.ImageListPanel.add(flat(30, 35 * 5, standin(kPanelBase, 43)));
        p2.patternHeight = 35;

        f.UserEdit.text = user;
        app::writePrestigeFile(user, prestige);
        app::writeSettingsFile(user, 1, 2);
        app::writeStatsFile(user, frontend::CareerStats{});
        app::writePrestigeTempFile(user, prestige, 0);
        auto& s = f.front;
        s.frontendscreen = 3;
        s.prestigetotal = prestige;
        s.prestigeavailable = prestige;
        s.prestigecheck = app::checkvalue(prestige);
        s.soundlevel = 1;
        s.effectslevel = 2;
        s.emblemalpha.fill(95);
        s.factionselected.fill(0);
        s.factionselected[0] = 1;
        s.maptool = 1;
        // Ship type t costs 1000 + 10 t unless a test says otherwise.
        for (int t = 0; t <= 80; ++t) f.battle.pricecache[t] = 1000 + 10 * t;
        f.menutimer.setEnabled(true);
    }

    // Writes a file below the temporary program folder.
    void write(std::string relative, const std::string& content) {
        for (char& c : relative)
            if (c == '\\') c = '/';
        const auto p = g.root() / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    std::string read(const std::string& relative) const {
        std::ifstream in(g.root() / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Lines joined with CR LF, each ended by one.
    static std::string lines(const std::vector<std::string>& ls) {
        std::string out;
        for (const auto& l : ls) out += l + "\r\n";
        return out;
    }

    void tick() { frontend::setupscreentick(f); }
    void hover(int x, int y) {
        f.front.mousex = x;
        f.front.mousey = y;
        tick();
    }
    void click(int x, int y) {
        f.front.mousex = x;
        f.front.mousey = y;
        f.front.leftclick = 1;
        tick();
    }
    void rightclick() {
        f.front.rightclick = 1;
        tick();
    }
    uint16_t pixel(int x, int y) const { return f.Draw.surface().get(x, y); }

    // Names of the sounds played since the last call.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const auto& e : g.backend().recorder().plays()) out.push_back(e.name);
        g.backend().recorder().clearLog();
        return out;
    }

    // Places a ship of a type on a side by clicking the map with the add tool.
    void place(int type, int side) {
        f.front.selectedshiptype = type;
        f.front.maptool = 1;
        click(side == 1 ? 250 : 420, 400);
    }
    std::vector<int> targets() const {
        std::vector<int> t;
        for (int i = 1; i <= f.front.fleetcount[1]; ++i) t.push_back(f.front.fleettargets[i]);
        return t;
    }

    TestGame g;
    TForm1& f;
};

} // namespace hxtest
