#pragma once
// A headless battle for tests: a fresh game whose data/game holds ship files
// and pictures written by the test (the generated interface, effect and
// map-object folders are linked in), the hand-over values of the set-up
// screen, the battle set-up and the start steps that follow it.
#include "support/test_game.h"

#include "app/form.h"
#include "app/pictures.h"
#include "app/ship_type_table.h"
#include "app/stored_resources.h"
#include "battle/battle_setup.h"
#include "battle/display_mode.h"
#include "battle/map_objects.h"
#include "platform/color.h"
#include "platform/numbers.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace hxbattle {

// The 515 lines of a ship file, 1-based, with sensible values.
struct ShipFile {
    std::vector<std::string> lines = std::vector<std::string>(516, "0");

    ShipFile() {
        set(2, "4");                                               // turn rate
        set(3, "6");                                               // max speed
        set(4, "-2");                                              // min speed
        set(5, "0.25");                                            // acceleration
        set(6, "1");                                               // has pulse
        set(8, "1");                                               // bank 1 installed
        set(11, "2");                                              // bank 1: 2 guns
        set(12, "12.5");                                           // bolt speed
        set(13, "1");                                              // charged
        set(14, "100");                                            // charge
        set(15, "100");                                            // capacity
        set(16, "3");                                              // gun 1: 3 slots
        set(19, "2");                                              // gun 2: 2 slots
        set(184, "1");                                             // has torpedoes
        set(185, "60");                                            // torpedo life
        set(186, "20");                                            // stock kind 1
        set(187, "5");                                             // stock kind 2
        set(188, "1");                                             // warhead
        set(191, "1");                                             // launcher 1 installed
        set(194, "1");                                             // 1 tube
        set(203, "1");                                             // tube 1: 1 slot
        set(383, "1");                                             // has beams
        set(384, "2");                                             // 2 emitters
        for (int e = 1; e <= 20; ++e) set(386 + 5 * (e - 1), "1"); // arcs
        set(385, "1"), set(390, "1");                              // the two emitters' strength
        shields(1000, 800, 800, 600);
        set(489, "2000"); // hull
        set(490, "1000"); // armour
        set(491, "100");
        set(492, "100");
        set(493, "1"); // race
        set(504, "80");
        set(505, "Cutter class FF");
        for (int n = 1; n <= 10; ++n) set(505 + n, "Name" + std::to_string(n));
    }
    ShipFile& set(int line, const std::string& v) {
        lines[static_cast<size_t>(line)] = v;
        return *this;
    }
    ShipFile& shields(double f, double s, double p, double a) {
        set(485, num(f)), set(486, num(s)), set(487, num(p)), set(488, num(a));
        return *this;
    }
    ShipFile& shipclass(const std::string& c) { return set(505, c); }
    ShipFile& race(int r) { return set(493, std::to_string(r)); }
    ShipFile& hull(double h) { return set(489, num(h)); }
    static std::string num(double v) {
        std::string s = std::to_string(v);
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
        return s;
    }
    std::string text() const {
        std::string out;
        for (size_t i = 1; i < lines.size(); ++i) out += lines[i] + "\r\n";
        return out;
    }
};

// A 24-bit BMP of one colour with a black border (so the colour key has
// something to remove).
inline void writeBmp(const std::string& path, int w, int h, uint32_t bgr = 0x3080C0) {
    const int stride = (w * 3 + 3) & ~3;
    const uint32_t size = 54 + static_cast<uint32_t>(stride * h);
    std::vector<uint8_t> d(size, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) d[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    d[0] = 'B', d[1] = 'M';
    put32(2, size), put32(10, 54), put32(14, 40), put32(18, static_cast<uint32_t>(w)),
        put32(22, static_cast<uint32_t>(h));
    d[26] = 1, d[28] = 24;
    put32(34, size - 54);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const size_t at = 54 + static_cast<size_t>(y * stride + x * 3);
            // A bow stripe shows the heading in frame dumps.
            const uint32_t c = edge ? 0 : (x > w * 3 / 4 ? 0xF0F0F0 : bgr);
            d[at] = static_cast<uint8_t>(c >> 16), d[at + 1] = static_cast<uint8_t>(c >> 8),
            d[at + 2] = static_cast<uint8_t>(c);
        }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(d.data()), static_cast<std::streamsize>(size));
}

inline void writeText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Pixels not black in the rectangle (x0, y0)-(x1, y1), both corners included.
inline int litPixels(const plat::Surface& s, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += s.get(x, y) != 0;
    return n;
}
inline int litPixels(const plat::Surface& s) {
    return litPixels(s, 0, 0, s.width() - 1, s.height() - 1);
}

// Pixels of the default ship picture's colour (see writeBmp) in the square of
// side 2 * half centred on ship s.
inline int hullPixels(const plat::Surface& frame, const battle::Tlod& s, int half) {
    int n = 0;
    for (int y = -half; y < half; ++y)
        for (int x = -half; x < half; ++x)
            n += frame.get(static_cast<int>(s.x) + x, static_cast<int>(s.y) + y) == plat::ToRgb565(0x3080C0);
    return n;
}

// Launcher l reset to the given tubes, every slot loaded and reloading in
// `reload` ticks, both warhead kinds alike.
inline battle::TorpedoLauncher& loadedLauncher(battle::TorpedoLauncher& l, int tubes, int slots = 1,
                                               double reload = 30) {
    l = battle::TorpedoLauncher{};
    l.installed = 1;
    l.tubes = static_cast<uint8_t>(tubes);
    l.speed = 10;
    l.damage[1] = l.damage[2] = 5;
    for (int m = 1; m <= tubes; ++m) {
        l.tubeslots[m] = static_cast<uint8_t>(slots);
        l.tubedamage[m] = 1;
        for (int s = 1; s <= slots; ++s) {
            l.loaded[m][s] = 1;
            l.reloadtick[m][s] = static_cast<int>(reload);
            l.reloadtime[1][m][s] = l.reloadtime[2][m][s] = reload;
        }
    }
    return l;
}

class BattleFixture {
public:
    explicit BattleFixture(uint32_t seed = 1) : game_(hxtest::bareOptions(seed)) {
        namespace fs = std::filesystem;
        const fs::path built = hxtest::builtProgramFolder();
        const fs::path root = game_.root();
        fs::create_directories(root / "data/game");
        for (const char* d : {"data/menu", "data/loading", "resources", "data/game/interface",
                              "data/game/effects", "data/game/mapobjects"})
            if (fs::exists(built / d)) fs::create_directory_symlink(built / d, root / d);
        if (fs::exists(root / "resources/panel/panel.lst")) app::LoadStoredResources(f());
        if (fs::exists(root / "data/game/interface/general.bmp")) {
            for (const char* stem : {"general", "leftbar", "rightbar", "paused"})
                app::nactizesoub(f(), std::string("data\\game\\interface\\") + stem, 7);
            for (int i = 38; i <= 41; ++i) f().ImageListPanel[i].transparent = false;
        } else {
            writeText(
                game_.path("data/game/interface/panel.txt"),
                "r\r\n100\r\nr\r\n50\r\na\r\n10\r\na\r\n20\r\nh\r\n30\r\nh\r\n40\r\nm\r\n60\r\nm\r\n70\r\n");
        }
        battle::fullscreen(f(), 1024, 768, 1);
    }

    TForm1& f() { return game_.f(); }
    plat::HeadlessBackend& backend() { return game_.backend(); }
    hxtest::TestGame& game() { return game_; }
    static bool resources() { return hxtest::builtDataPresent(); }

    // Writes the ship file and pictures of type t.
    void shipType(int t, const ShipFile& file = {}, int w = 60, int h = 40, uint32_t colour = 0x3080C0) {
        const std::string stem = app::shipTypePath(t);
        writeText(dataPath(stem + ".dat"), file.text());
        writeBmp(dataPath(app::shipPicturePath(t) + ".bmp"), w, h, colour);
        writeBmp(dataPath(app::shipWireframePath(t) + ".bmp"), w, h, 0x20A020);
    }
    // The interface folder may be linked to the shared generated data: a test
    // that changes a file there first takes a copy of its own, returned here.
    std::filesystem::path ownInterfaceFolder() {
        namespace fs = std::filesystem;
        const fs::path dir = game_.path("data/game/interface");
        if (fs::is_symlink(dir)) {
            const fs::path target = fs::read_symlink(dir);
            fs::remove(dir);
            fs::create_directories(dir);
            for (const auto& e : fs::directory_iterator(target))
                if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
        }
        return dir;
    }
    std::string dataPath(const std::string& rel) const {
        std::string r = rel;
        for (char& c : r)
            if (c == '\\') c = '/';
        return game_.path("data/game/" + r);
    }

    // The set-up screen's hand-over: own and enemy types, own targets as
    // positions in the enemy fleet (1 for every ship when empty).
    void handover(const std::vector<int>& own, const std::vector<int>& enemy, std::vector<int> targets = {}) {
        hxtest::handOverFleets(f(), own, enemy, std::move(targets));
    }

    // Set-up and the start steps after it: quote screen and pause, map
    // objects, battle timer, display mode, ship 1 to the view centre.
    void start(const std::vector<int>& own, const std::vector<int>& enemy, std::vector<int> targets = {}) {
        handover(own, enemy, std::move(targets));
        battle::vytvorlodezacnihru(f());
        auto& b = f().battle;
        b.quotescreen = 1;
        b.paused = 1;
        b.quoteindex = 1 + f().Random(27);
        if (f().front.effectslevel > 0) battle::nactimlhoviny(f());
        f().Timer.setEnabled(true);
        battle::fullscreen(f(), b.screenwidth, b.screenheight, 1);
        b.lode[1]->x = b.viewcx;
        b.lode[1]->y = b.viewcy;
    }
    // Leaves the quote screen.
    void run() {
        f().battle.quotescreen = 0;
        f().battle.paused = 0;
    }
    // A running battle of plain ships: type 0 for the player, type 1 for the enemy.
    void startPlain(const std::vector<int>& own = {0}, const std::vector<int>& enemy = {1}) {
        shipType(0);
        shipType(1);
        start(own, enemy);
        run();
    }

    // One battle tick with the given keys held (released afterwards).
    // Escape is let go 50 ms into the tick, as the pause waits for its release.
    void tick(std::initializer_list<plat::PhysKey> keys = {}) {
        for (auto k : keys) {
            backend().setKey(k, true);
            if (k == plat::PhysKey::Escape)
                backend().at(backend().nowMs() + 50,
                             [this] { backend().setKey(plat::PhysKey::Escape, false); });
        }
        f().TimerTimer();
        for (auto k : keys) backend().setKey(k, false);
    }
    void hold(plat::PhysKey k, bool down = true) { backend().setKey(k, down); }

    battle::Tlod& ship(int i) { return *f().battle.lode[i]; }
    // Ship i at rest and in plain sight, at bearing a (1/256 turn) and
    // distance d from the player's ship.
    void placeFromPlayer(int i, int a, double d) {
        auto& s = ship(i);
        s.x = ship(1).x + plat::Cos256(a) * d;
        s.y = ship(1).y + plat::Sin256(a) * d;
        s.speed = 0;
        s.visibility = 255;
    }

private:
    hxtest::TestGame game_;
};

} // namespace hxbattle
