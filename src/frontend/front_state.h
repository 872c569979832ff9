#pragma once
// State of the front end: the screen in force, mouse latches, the login and
// profile lists, the set-up screen's fleets, text panel, prestige figures,
// settings and scenarios.
#include "platform/array1.h"

#include <array>
#include <cstdint>
#include <string>

namespace frontend {

struct FrontState {
    // set-up screen
    // Text panel of the set-up screen: 59 lines, the number of lines that count
    // for scrolling, and the lines scrolled off the top.
    plat::Array<std::string, 1, 59> infolines;
    int32_t infolinecount = 0;
    int32_t infoscroll = 0;
    // Group and ship browser; the emblem arrays count from 0 like the emblems.
    uint8_t selectedfaction = 0;
    std::array<uint8_t, 8> factionselected{};
    std::array<uint8_t, 8> emblemalpha{};
    int32_t selectedshiptype = 0;
    int32_t stripscroll = 0;
    // Fleets being composed: side 1 own, side 2 enemy, slots in placing order.
    struct ScreenPoint {
        int32_t x = 0, y = 0;
    };
    plat::Array<int32_t, 1, 2> fleetcount;
    uint8_t shipsplaced = 0;
    plat::Array<plat::Array<int32_t, 1, 9>, 1, 2> fleettypes;
    plat::Array<uint8_t, 1, 9> fleettargets; // own ship's target: position in the enemy fleet, 0 none
    plat::Array<plat::Array<ScreenPoint, 1, 9>, 1, 2> fleetpos;
    int32_t maptool = 1; // 1 add, 2 target, 3 remove, 4 autotarget
    int32_t targetsource = 0;
    int32_t autotargetrotation = 0;
    uint8_t baseonmap = 0;
    int32_t ownfleetcost = 0;
    // Scenarios: the listed file names (with extension), the selection and the
    // loaded scenario's file name ("" when the fleets are not a loaded one).
    plat::Array<std::string, 1, 50> scenariofiles;
    int32_t scenariocount = 0;
    int32_t scenarioindex = 0;
    std::string scenarioname;
    int32_t loadedenemyrating = 0;
    // Flags that live for one set-up tick.
    bool loadrequest = false;
    bool untargetedship = false;
};

} // namespace frontend
