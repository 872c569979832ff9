#pragma once
// State of the front end: the screen in force, mouse latches, the login and
// profile lists, the creator accounts, the set-up screen's fleets, text panel,
// prestige figures, settings and scenarios.
#include "platform/array1.h"

#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

// The career statistics of the statistics file, in file order. Each sum is a
// sum of per-battle percentages over the battles counted in its count.
struct CareerStats {
    int32_t statevasionsum = 0;
    int32_t statevasioncount = 0;
    int32_t stattorpedosum = 0;
    int32_t stattorpedocount = 0;
    int32_t statpulsesum = 0;
    int32_t statpulsecount = 0;
    int32_t statshieldsum = 0;
    int32_t statshieldcount = 0;
    int32_t statwon = 0;
    int32_t statfailed = 0;
    int32_t statnotcompleted = 0;
    int32_t statkills = 0;
    int32_t statlosses = 0;
};

// One creator account of the installation: a user name and its password hash.
struct CreatorAccount {
    std::string name;
    std::string hash;
};

struct FrontState {
    // Screens: 1 intro, 2 login, 3 battle set-up, 4 credits then program end.
    int32_t frontendscreen = 0;
    uint8_t firststart = 0; // 1 until the first login tick: gates the once-only loads

    // Mouse state; positions are stored only while the battle timer is off.
    int32_t mousex = 0;
    int32_t mousey = 0;
    uint8_t leftclick = 0;
    uint8_t rightclick = 0;
    int32_t wheeldelta = 0;

    // Login and profiles.
    uint8_t authororder = 0; // order of the two author lines of the credits
    plat::Array<std::string, 1, 50> profilefiles;
    int32_t profilecount = 0;
    // Decoding tables of a profile stored in the older per-character form.
    plat::Array<int32_t, 1, 30> passwordcodes;
    plat::Array<std::string, 1, 30> passwordchars; // one byte each
    std::string profilepassword;                   // decoded from the matched profile

    // Creator accounts read from the installation's creators file, and which
    // of them is logged in (1-based; 0 when the session is a player's).
    std::vector<CreatorAccount> creatoraccounts;
    int32_t creatorsession = 0;
    // The user of the session, as matched at login (empty before a login).
    // Career files are named from it, never from the live text of a box.
    std::string sessionuser;

    // Prestige figures and settings of the logged-in user.
    int32_t prestigetotal = 0;
    int32_t prestigeavailable = 0;
    int32_t prestigecheck = 0;
    int32_t enemyfleetrating = 0;
    int32_t enemyratingcheck = 0;
    uint8_t soundlevel = 0;   // 0 off, 1..4
    uint8_t effectslevel = 0; // 0..3
    CareerStats careerstats;

    // Selection of the set-up screen, reset at every entry to the front end.
    plat::Array<uint8_t, 0, 7> emblemalpha;
    plat::Array<uint8_t, 0, 7> factionselected;
    uint8_t selectedfaction = 0;
    int32_t selectedshiptype = 0;
    int32_t maptool = 1; // 1 add

    // The set-up screen's text panel: 19 of its lines are shown.
    plat::Array<std::string, 1, 59> infolines;
    int32_t infolinecount = 0;
    int32_t infoscroll = 0;

    // Scenario files listed at every entry to the front end.
    plat::Array<std::string, 1, 50> scenariofiles;
    int32_t scenariocount = 0;

    // ---- set-up screen fields (front2) ----
    // Ship strip: position in the group of the first thumbnail shown.
    int32_t stripscroll = 0;
    // Fleets being composed: side 1 own, side 2 enemy, slots in placing order.
    struct ScreenPoint {
        int32_t x = 0, y = 0;
    };
    plat::Array<int32_t, 1, 2> fleetcount;
    uint8_t shipsplaced = 0;
    plat::Array<plat::Array<int32_t, 1, 9>, 1, 2> fleettypes;
    plat::Array<uint8_t, 1, 9> fleettargets; // position in the enemy fleet, 0 none
    plat::Array<plat::Array<ScreenPoint, 1, 9>, 1, 2> fleetpos;
    int32_t targetsource = 0;       // own slot waiting for a target, 0 none
    int32_t autotargetrotation = 0; // never reset during a run
    uint8_t baseonmap = 0;          // one station per battle, either side
    int32_t ownfleetcost = 0;
    // Scenario selection and the loaded scenario's file name ("" when the
    // fleets are not a loaded scenario).
    int32_t scenarioindex = 0;
    std::string scenarioname;
    int32_t loadedenemyrating = 0;
    // Flags that live for one set-up tick.
    bool loadrequest = false;
    std::string savedscenario; // file the save wrote; the load keeps the fleets
    bool untargetedship = false;
    // ---- end of set-up screen fields ----
};

} // namespace frontend
