#pragma once
// A fresh game for tests: TForm1 over the headless back end, with a temporary
// program folder whose read-only data (data/game, data/menu, data/loading and
// the stored resources) links to the build's generated data, and whose player
// folder is its own data folder, so the player files (data/profiles,
// data/settings, data/scenarios) stay where the rules name them; they start
// empty.
#include "app/form.h"
#include "app/user_files.h"
#include "frontend/game_wiring.h"
#include "platform/files.h"
#include "platform/headless_backend.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace hxtest {

struct GameOptions {
    bool linkData = true;      // link the generated read-only data
    bool loadResources = true; // load the stored sounds and panel pictures
    bool shipLastUser = true;  // a last-user file naming nobody, as earlier builds shipped
    uint32_t seed = 1;         // the random generator's seed
};

// A game with an empty program folder: no generated data, no stored
// resources, no last-user file; for tests that build what they need.
inline GameOptions bareOptions(uint32_t seed = 1) {
    return {.linkData = false, .loadResources = false, .shipLastUser = false, .seed = seed};
}

// The build's program folder with the generated data.
inline std::string builtProgramFolder() {
    return HX_TEST_PROGRAM_DIR;
}
inline bool builtDataPresent() {
    return std::filesystem::exists(builtProgramFolder() + "data/game") &&
           std::filesystem::exists(builtProgramFolder() + "resources/panel/panel.lst");
}

// The set-up screen's hand-over of the fleets: own and enemy ship types, and
// each own ship's target as a position in the enemy fleet (1 for every ship
// when none are given).
inline void handOverFleets(TForm1& f, const std::vector<int>& own, const std::vector<int>& enemy,
                           std::vector<int> targets = {}) {
    auto& s = f.front;
    if (targets.empty()) targets.assign(own.size(), 1);
    s.fleetcount[1] = static_cast<int>(own.size());
    s.fleetcount[2] = static_cast<int>(enemy.size());
    s.shipsplaced = static_cast<uint8_t>(own.size() + enemy.size());
    for (size_t i = 0; i < own.size(); ++i) s.fleettypes[1][static_cast<int>(i + 1)] = own[i];
    for (size_t i = 0; i < enemy.size(); ++i) s.fleettypes[2][static_cast<int>(i + 1)] = enemy[i];
    for (size_t i = 0; i < targets.size(); ++i)
        s.fleettargets[static_cast<int>(i + 1)] = static_cast<uint8_t>(targets[i]);
}

class TestGame {
public:
    explicit TestGame(GameOptions o = {}) : oldFolder_(plat::ProgramFolder()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "hxgame_XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        root_ = tmpl;
        namespace fs = std::filesystem;
        fs::create_directories(root_ / "data");
        const fs::path built = builtProgramFolder();
        if (o.linkData) {
            for (const char* d : {"data/game", "data/menu", "data/loading"})
                if (fs::exists(built / d)) fs::create_directory_symlink(built / d, root_ / d);
            if (fs::exists(built / "resources"))
                fs::create_directory_symlink(built / "resources", root_ / "resources");
            if (fs::exists(built / "creators.cfg"))
                fs::copy_file(built / "creators.cfg", root_ / "creators.cfg");
        }
        for (const char* d : {"data/profiles", "data/settings", "data/scenarios"})
            fs::create_directories(root_ / d);
        if (o.shipLastUser) {
            std::ofstream last(root_ / "data/profiles/last.dt", std::ios::binary);
            last << "\r\n0\r\n";
        }
        plat::SetProgramFolder(root_.string());
        // The player's files stay in the game's own data folder, never in
        // the real player folder.
        plat::SetPlayerFolder((root_ / "data").string());
        backend_ = std::make_unique<plat::HeadlessBackend>();
        form_ = std::make_unique<TForm1>(*backend_, o.loadResources && o.linkData);
        frontend::wiregame(*form_);
        form_->rng.seed(o.seed);
    }
    ~TestGame() {
        form_.reset();
        backend_.reset();
        plat::SetProgramFolder(oldFolder_);
        plat::SetPlayerFolder("");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    TForm1& f() { return *form_; }
    plat::HeadlessBackend& backend() { return *backend_; }
    // The temporary program folder (ends without a separator).
    const std::filesystem::path& root() const { return root_; }
    std::string path(const std::string& relative) const { return (root_ / relative).string(); }

    // A player logged in on the set-up screen, with fresh career files.
    void loginPlayer(const std::string& name, int32_t prestige, int soundlevel, int effectslevel) {
        TForm1& f = *form_;
        f.UserEdit.text = name;
        app::writePrestigeFile(name, prestige);
        app::writeSettingsFile(name, soundlevel, effectslevel);
        app::writeStatsFile(name, frontend::CareerStats{});
        app::writePrestigeTempFile(name, prestige, 0);
        auto& s = f.front;
        s.sessionuser = name;
        s.frontendscreen = 3;
        s.soundlevel = static_cast<uint8_t>(soundlevel);
        s.effectslevel = static_cast<uint8_t>(effectslevel);
        s.prestigetotal = s.prestigeavailable = prestige;
        s.prestigecheck = app::checkvalue(prestige);
    }

    // Runs n timer events of whichever timer is enabled.
    void ticks(int n) { form_->app.runTimerEvents(n); }
    // Holds a key for one timer event.
    void press(plat::PhysKey k) {
        backend_->setKey(k, true);
        ticks(1);
        backend_->setKey(k, false);
    }
    void dump(const std::string& file) const { backend_->dumpPng(file); }

private:
    std::string oldFolder_;
    std::filesystem::path root_;
    std::unique_ptr<plat::HeadlessBackend> backend_;
    std::unique_ptr<TForm1> form_;
};

} // namespace hxtest
