// Program start (the window's creation handler) and the entry into the front end.
#include "frontend/program_start.h"

#include "app/creator_accounts.h"
#include "app/form.h"
#include "app/pictures.h"
#include "app/ship_type_table.h"
#include "app/user_files.h"
#include "battle/display_mode.h"
#include "battle/map_objects.h"
#include "frontend/profiles.h"
#include "frontend/scenarios.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/player_folder.h"

#include <array>
#include <cstdio>
#include <exception>

namespace frontend {

namespace {
// Effect pictures in the order ship files refer to them by index.
constexpr std::array<const char*, 22> kEffects = {"quantum",
                                                  "photon",
                                                  "plasma",
                                                  "ion",
                                                  "polaron",
                                                  "pulsep",
                                                  "pulsed",
                                                  "explosion",
                                                  "smoke",
                                                  "shieldhit",
                                                  "shieldhitg",
                                                  "shieldhitgy",
                                                  "bluesmoke",
                                                  "greensmoke",
                                                  "particles",
                                                  "smallexplosion",
                                                  "smallexplosiongreen",
                                                  "explosiongreen",
                                                  "particlesgreen",
                                                  "omnipolar",
                                                  "glow",
                                                  "aeonic"};
// Width and height of the square cell for smoke stages 1 to 9, read at n - 1, so stage 1 is 32 by
// 32 and stage 9 is 5 by 5.
constexpr std::array<int, 9> kSmokeEdge = {32, 27, 21, 16, 13, 11, 8, 7, 5};

// The order is a contract with the set-up screen, which draws from ImageListPomObr by number:
// "lefttopup" is 2, "add" 17, "bar" 31, "effects" 32 and "stats" 42. A name inserted in the middle
// shifts every later number there.
constexpr std::array<const char*, 44> kMenuPictures = {
    "s1",       "s2",           "lefttopup",  "topline",     "lefttopdown", "topline2",   "lefttopdown2",
    "topline3", "leftbottomup", "bottomline", "textleft",    "texttop",     "textright",  "textbottom",
    "mapaleft", "mapa",         "maparight",  "add",         "add2",        "target",     "target2",
    "remove",   "remove2",      "autotarget", "autotarget2", "reset",       "reset2",     "start",
    "start2",   "exit",         "exit2",      "bar",         "effects",     "effects2",   "sounds",
    "sounds2",  "prev",         "prev2",      "next",        "next2",       "savebattle", "savebattle2",
    "stats",    "stats2"};

// Runs when firststart is 1. Load order matters because the cell sizes and flags set afterwards
// address the pictures by fixed item numbers.
void loadbattlepictures(TForm1& f) {
    for (const char* stem : kEffects) app::nactizesoub(f, std::string("data\\game\\effects\\") + stem, 6);
    // With the 22 effects at items 0 to 21, the three series follow as 22 to 30, 31 to 39 and 40
    // to 48. The bases 21, 30 and 39 used below depend on this order of series.
    for (const char* series : {"smoke", "bluesmoke", "greensmoke"})
        for (int n = 1; n <= 9; ++n)
            app::nactizesoub(f, std::string("data\\game\\effects\\smoke\\") + series + std::to_string(n), 6);
    auto& p = f.ImageListParticles;
    // Items 7 and 17 are "explosion" and "explosiongreen", counted from 0 in kEffects; moving a
    // name there means changing these numbers too.
    for (int i : {7, 17}) p[i].patternWidth = 95, p[i].patternHeight = 112; // animation strips
    for (int i : {8, 9, 10, 11, 12, 13, 14, 15, 16, 18}) p[i].patternWidth = 32, p[i].patternHeight = 32;
    // n starts at 1, so each base is one below its series: n = 1 sets items 22, 31 and 40 to edge
    // 32, and n = 9 sets items 30, 39 and 48 to edge 5.
    for (int n = 1; n <= 9; ++n)
        for (int base : {21, 30, 39}) {
            p[base + n].patternWidth = kSmokeEdge[static_cast<size_t>(n - 1)];
            p[base + n].patternHeight = kSmokeEdge[static_cast<size_t>(n - 1)];
        }

    for (const char* stem : {"general", "leftbar", "rightbar", "paused"})
        app::nactizesoub(f, std::string("data\\game\\interface\\") + stem, 7);
    for (const char* stem : {"pecky1", "pecky2"})
        app::nactizesoub(f, std::string("data\\menu\\ixos\\") + stem, 7);
    auto& panel = f.ImageListPanel;
    // These numbers fit a panel list that already holds 38 items: the four interface pictures then
    // take 38 to 41, and the two "pecky" strips 42 and 43.
    for (int i = 38; i <= 41; ++i) panel[i].transparent = false; // the battle panel draws opaque
    panel[42].patternHeight = 26;
    panel[43].patternHeight = 35;

    for (const char* stem : {"loginleft", "logintop", "loginright", "loginbottom"})
        app::nactizesoub(f, std::string("data\\menu\\ixos\\") + stem, 5);
}

// Runs on each entry, from program start and from a battle alike, unlike the battle pictures.
void loadmenupictures(TForm1& f) {
    for (int n = 1; n <= 8; ++n) app::nactizesoub(f, "data\\menu\\znak" + std::to_string(n), 0);
    for (const char* stem : kMenuPictures) app::nactizesoub(f, std::string("data\\menu\\ixos\\") + stem, 2);
    // Loading in type order keeps a picture's place equal to its ship type number.
    for (int k = 0; k < app::kShipTypeCount; ++k)
        app::nactizesoub(f, "data\\menu\\" + app::shipTypePath(k), 1);
}

// Does the work of predspustmenutimer. Budget and settings files that cannot be read are reported
// and passed over; other exceptions leave this function and end in fatalstop.
void entersteps(TForm1& f, int flag) {
    auto& s = f.front;
    f.battle.paused = 0;
    f.Timer.setEnabled(false);
    if (flag == 1) {
        if (f.ImageListWireframes.count() > 0) f.ImageListWireframes.remove(0);
        // This tests the level still in memory; the settings file read further down may replace
        // it, so the clean-up has to come first.
        if (s.effectslevel > 0) battle::smazmlhoviny(f);
        s.infoscroll = 0;
        // A click made during the battle is not meant for the set-up screen.
        s.leftclick = 0, s.rightclick = 0, s.wheeldelta = 0;
    }
    // Ships count from 1, but the picture removed is item 0 each time, because the rest move down.
    // The count test covers a list with fewer pictures than ships.
    for (int i = 1; i <= f.battle.pocetlodi; ++i) {
        f.battle.lode[i].reset();
        if (f.ImageListShips.count() > 0) f.ImageListShips.remove(0);
    }
    if (s.firststart == 1) {
        loadbattlepictures(f);
        s.frontendscreen = 1;
        f.Edit1.visible = false;
        const LastUser last = readlastuser();
        f.UserEdit.text = last.name;
        s.authororder = last.authororder;
        buildprofilelist(f);
    }
    loadmenupictures(f);
    // A return to screen 3 takes the battle's own width and height; any other entry gets 1024 by
    // 768.
    if (flag == 1 && s.frontendscreen == 3) {
        battle::fullscreen(f, f.battle.screenwidth, f.battle.screenheight, 1);
        // Without a readable budget file (a user whose hand-over failed before
        // any battle wrote one) the budget in memory stands: it is the one
        // the file would hold.
        if (app::userFileExists(f.UserEdit.text, app::kPrestigeTempPart)) {
            try {
                // The whole file is read before the first assignment, so a failed read leaves all
                // four values as they were and no figure is parted from its check value.
                const app::PrestigeTempFile t = app::readPrestigeTempFile(f.UserEdit.text);
                s.prestigeavailable = t.budget.value;
                s.prestigecheck = t.budget.check;
                s.enemyfleetrating = t.enemyrating;
                s.enemyratingcheck = t.enemyratingcheck;
            } catch (const plat::GameError& e) {
                f.app.reportError(std::string(e.what()) + "; the budget stays as it was");
            }
        }
    } else {
        battle::fullscreen(f, 1024, 768, 1);
    }
    // The selection fields must agree: faction 0 is marked, is the selected one, and the ship type
    // is the first of group 0.
    s.emblemalpha.fill(95);
    s.factionselected.fill(0);
    s.factionselected[0] = 1;
    s.selectedfaction = 0;
    s.selectedshiptype = app::kShipGroups[0].first; // the first emblem's group is the first range
    s.maptool = 1;
    // At the first start the screen is 1, so no settings are read here for the remembered user
    // name.
    if (s.frontendscreen == 3) {
        try {
            const app::SettingsFile st = app::readSettingsFile(f.UserEdit.text);
            s.soundlevel = st.soundlevel;
            s.effectslevel = st.effectslevel;
        } catch (const plat::GameError& e) {
            f.app.reportError(std::string(e.what()) + "; the settings stay as they were");
        }
    }
    f.app.showCursor(true);
    f.Draw.canvas().pen.color = 0xFFFFFF;
    f.Edit1.visible = true;
    f.Edit1.textColor = 0xAA5050;
    // Refills the list from disk without touching scenarioindex, which may then stand for another
    // name or lie past the end; the scenario buttons and the loader check for the latter.
    listscenarios(f);
    f.menutimer.setEnabled(true);
}
} // namespace

// Both timers stop first, so no tick draws over the message. Reporting comes before any drawing,
// so the text gets out even when the display fails.
void fatalstop(TForm1& f, const std::string& message) {
    f.Timer.setEnabled(false);
    f.menutimer.setEnabled(false);
    f.app.reportError(message);
    try {
        f.app.showCursor(true);
        // Nothing can be typed any more: no box, no caret over the message.
        f.UserEdit.visible = false;
        f.PasswordEdit.visible = false;
        f.Edit1.visible = false;
        f.Draw.fill(0);
        auto& c = f.Draw.canvas();
        c.font.name = "default", c.font.size = 12, c.font.height = 0, c.font.color = 0x0000FF;
        c.brush.color = 0;
        c.TextOut(40, 340, "Helix Reach cannot go on:");
        c.TextOut(40, 370, message);
        c.Release();
        f.Draw.flip();
        f.app.sleepDeaf(5000);
    } catch (const std::exception&) {
        // The display itself failed; standard error has the message.
    }
    // Outside the try block, so the program ends with code 1 whether or not the message could be
    // drawn.
    f.app.terminate(1);
}

// Turns any standard exception from the entry steps into a fatal stop, so callers need no handler
// of their own.
void predspustmenutimer(TForm1& f, int flag) {
    try {
        entersteps(f, flag);
    } catch (const std::exception& e) {
        fatalstop(f, e.what());
    }
}

} // namespace frontend

// Called once by RunGame after the wiring. The player folder is prepared before anything reads or
// cleans files in it.
void TForm1::FormCreate() {
    Timer.setEnabled(false);
    app.showCursor(false);
    // Must be set before the entry below, which tests it to load the battle pictures, pick screen
    // 1 and read the last user.
    front.firststart = 1;
    try {
        // Without its folder the player could not save; with a copy half
        // done a fresh career would be made over the old one.
        const plat::PlayerFolderMove moved = plat::PreparePlayerFolder();
        if (moved.copied > 0) {
            std::fprintf(stderr, "%s\n", plat::CopyAcrossNotice(moved, plat::PlayerFolder()).c_str());
            std::fflush(stderr);
        }
        // What a run killed in the middle of a save left behind.
        for (const char* folder : {"data\\profiles", "data\\settings", "data\\scenarios"})
            plat::RemoveLeftoverTemporaries(plat::ProgramPath(folder));
        // An unreadable accounts file would leave the window up with no timer.
        app::loadcreatoraccounts(*this);
    } catch (const std::exception& e) {
        frontend::fatalstop(*this, e.what());
        // Without this return the entry below would still run and switch the front-end timer on
        // again.
        return;
    }
    frontend::predspustmenutimer(*this, 0);
    rng.seedFromClock();
    battle.hudmode = 1;
}
