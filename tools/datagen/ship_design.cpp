/*
 * Holds the design table of the ship types and turns it into a list of ShipDesign records in which
 * the type number is also the index. The list is built on the first call to shipDesigns: build
 * walks kRows, copies each row and asks namesFor for ten ship names, taken from fixed lists or
 * from a pool. Rows out of step with the numbering, or a table of the wrong length, throw there
 * instead of yielding shifted designs. A second group of functions finds which type's files serve
 * as a type's picture or wireframe by comparing paths from the app's type table.
 */
#include "ship_design.h"

#include "app/ship_type_table.h"
#include "raster.h"

#include <stdexcept>

namespace datagen {

namespace {

using S = HullSize;
using H = HullStyle;

// Name pools by race; each type takes ten names in a row starting at a
// type-dependent place, so neighbouring types rarely share names.
const std::vector<std::vector<std::string>>& namePools() {
    // Indexed by race, so entry 0 is an empty filler that keeps race 1 at index 1. pickNames takes
    // a remainder by the pool's size, so it must not be asked for race 0. As a local static the
    // table is created when first needed and lives until the program ends, so references to it
    // stay valid.
    static const std::vector<std::vector<std::string>> pools = {
        {},
        {"Valiant",      "Resolute",  "Meridian Star", "Halberd",   "Dawnrider", "Lodestar",
         "Perseverance", "Aegis",     "Brightwater",   "Covenant",  "Solace",    "Vigilant",
         "Stormcrest",   "Endurance", "Harbinger",     "Tranquil",  "Sentinel",  "Farsight",
         "Wanderlight",  "Concord",   "Intrepid",      "Northwind", "Evenstar",  "Steadfast"},
        {"Ral´Voth", "Kesh´Amar", "Dhe´Loran", "Vir´Tesk", "Tal´Suun", "Mak´Ravi", "Sho´Venn", "Ir´Dakar",
         "Zhe´Mora", "Qel´Ithra", "Vor´Anek", "Tho´Rassa", "Ke´Vaal", "Dar´Essin", "Sel´Marak", "Ush´Teva"},
        {"Ascendant", "Veridian", "Obsidian Reach", "Corvane", "Talon of Ysse", "Mirecrown", "Sablethorn",
         "Virelai", "Duskmarch", "Orrentide", "Cindral", "Hollowmere", "Starveil", "Umberlane", "Quietus",
         "Ravenmoor"},
        {"Drak Mazzul", "Kor Vessam", "Thurrak", "Gol Andrai", "Vessk Toma", "Braxxal", "Orrun Kel",
         "Tazzak Dun", "Murrek", "Hald Oszar", "Krenvar", "Uldrass", "Zoggan Ruh", "Pell Karrun", "Vark Esto",
         "Dumaz Ral"},
        {"Unit 7 of 12", "Node 31", "Cluster 4", "Array 99", "Unit 2 of 9", "Node 118", "Cluster 27",
         "Array 5", "Unit 41 of 60", "Node 3", "Cluster 80", "Array 612", "Unit 8 of 8", "Node 77",
         "Cluster 15", "Array 203"},
        {"Korrath", "Vek Tura", "Mazhan", "Gath Orun", "Dravek", "Ushtar", "Kell Bar", "Thorgul", "Raz Kadan",
         "Vollrek", "Zharrun", "Morgath", "Bek Tallos", "Grushan", "Aszrek", "Tul Karos"},
    };
    return pools;
}

std::vector<std::string> pickNames(int race, int type, int skip = 0) {
    // The index is not checked, so a race above 6 would read past the table.
    const auto& pool = namePools()[static_cast<size_t>(race)];
    std::vector<std::string> names;
    // The start follows from the type and the pool's size, so a type gets the same names on each
    // run; resizing a pool renames the ships that draw on it. The unsigned product may wrap, which
    // is well defined. skip is added after the remainder, so start can pass the pool's end and the
    // loop brings it back: with 16 names, a remainder of 14 and a skip of 5, start is 19 and the
    // first name is entry 3.
    int start = static_cast<int>(hash32(static_cast<uint32_t>(type) * 2654435761U) % pool.size()) + skip;
    // Takes every third name and wraps round. From start 5 in a pool of 16 the entries are 5, 8,
    // 11, 14, 1, 4, 7, 10, 13 and 0, all different because 3 and 16 share no factor.
    for (int i = 0; i < 10; ++i) names.push_back(pool[static_cast<size_t>(start + i * 3) % pool.size()]);
    return names;
}

// Fills ten places with one name, so these types have a list as long as the others.
std::vector<std::string> same(const std::string& n) {
    return std::vector<std::string>(10, n);
}
// The list comes in by value, so the prefix is written into a private copy and the caller's names
// stay as they are.
std::vector<std::string> prefixed(const std::string& prefix, std::vector<std::string> v) {
    for (auto& s : v) s = prefix + s;
    return v;
}

// The table rows are filled by position, so the member order here is the column order there.
// Swapping two members of the same type would still compile and would exchange their values in
// each row.
struct Row {
    // Must equal the row's place in the table, counted from 0; build checks this.
    int type;
    // Not a unique key: types 3 and 66 carry the same class text, and stations and transports just
    // say SB and TR. Tell rows apart by type.
    const char* cls;
    // Picks the name pool and, in ship_art.cpp, the base colours. The style can override both: the
    // Thessk row has race 3, yet takes its names from pool 4 and its hull colours from the style.
    int race;
    S size;
    H style;
    const char* role;
    // Also steers the thumbnail, where a ship's share of the box grows with length up to 160.
    int length;
    double aspect;
    double strength;
    int beams;
    // An empty list in a row leaves all four launchers at zero, which means a type without tubes;
    // guns works the same way.
    std::array<int, 4> tubes;
    // Rows without tubes hold 0 here. The drawing code raises this and gunSlots to at least 1
    // before it spaces the slots.
    int tubeSlots;
    std::array<int, 4> guns;
    int gunSlots;
    bool cloak;
    int variant;
};

// One row per type. Kits: beams, tubes per launcher (fore, starboard, aft,
// port) and rounds per tube, pulse guns per bank and bolts per gun.
// clang-format off
const Row kRows[] = {
    // ostari
    {0, "Lyrix class CA-FS", 1, S::CA, H::Ostari, "Fire support cruiser", 124, 0.62, 1.0, 4, {11, 0, 2, 0}, 3, {}, 0, false, 3},
    {1, "Envoy class CL-CC", 1, S::CL, H::Ostari, "Command light cruiser", 104, 0.60, 1.0, 6, {2, 0, 1, 0}, 2, {}, 0, false, 1},
    {2, "Wyvern class FF-ES", 1, S::FF, H::Ostari, "Escort frigate", 56, 0.70, 1.0, 3, {1, 0, 1, 0}, 2, {}, 0, false, 4},
    {3, "Bulwark class CL-WS", 1, S::CL, H::Ostari, "Warship light cruiser", 108, 0.98, 1.05, 2, {2, 0, 2, 0}, 5, {4, 0, 0, 0}, 3, false, 90},
    {4, "SB", 1, S::SB, H::Station, "Deep-space station", 196, 1.0, 1.0, 8, {2, 2, 2, 2}, 3, {}, 0, false, 1},
    {5, "Paragon class CL-CC", 1, S::CL, H::Ostari, "Command light cruiser", 110, 0.66, 1.0, 5, {2, 0, 1, 0}, 2, {}, 0, false, 2},
    {6, "Paragon R class BC-WS", 1, S::BC, H::Ostari, "Refitted battlecruiser", 110, 0.66, 1.25, 7, {2, 0, 1, 0}, 2, {}, 0, false, 2},
    {7, "Halcyon class BC-CC", 1, S::BC, H::Ostari, "Command battlecruiser", 150, 0.62, 1.0, 8, {2, 0, 1, 0}, 2, {}, 0, false, 5},
    {8, "Wayfarer class CL-EX", 1, S::CL, H::Ostari, "Exploration cruiser", 116, 0.62, 0.95, 13, {2, 0, 1, 0}, 2, {}, 0, false, 91},
    {9, "Selkie class DD-CC", 1, S::DD, H::Ostari, "Command destroyer", 80, 0.64, 1.0, 4, {1, 0, 1, 0}, 2, {}, 0, false, 6},
    {10, "Cirrus class CA-FS", 1, S::CA, H::Ostari, "Fire support cruiser", 126, 0.58, 1.0, 6, {3, 0, 1, 0}, 2, {}, 0, false, 7},
    {11, "Cirrus class CA-SC", 1, S::CA, H::Ostari, "Scout cruiser", 120, 0.58, 0.95, 6, {3, 0, 1, 0}, 2, {}, 0, false, 8},
    {12, "Tundra class DD-EX", 1, S::DD, H::Ostari, "Exploration destroyer", 86, 0.80, 0.95, 5, {1, 0, 1, 0}, 2, {}, 0, false, 92},
    {13, "Pulsar class FF-SC", 1, S::FF, H::Ostari, "Scout frigate", 60, 0.62, 0.95, 8, {1, 0, 1, 0}, 2, {}, 0, false, 9},
    {14, "Pulsar R class DD-ES", 1, S::DD, H::Ostari, "Refitted escort destroyer", 72, 0.62, 1.1, 8, {1, 0, 1, 0}, 2, {}, 0, false, 10},
    {15, "Aurelian class BC-WS", 1, S::BC, H::Ostari, "Warship battlecruiser", 160, 0.60, 1.05, 10, {3, 0, 2, 0}, 2, {}, 0, false, 11},
    {16, "Cutlass class DD-ES", 1, S::DD, H::Ostari, "Escort destroyer", 76, 0.58, 1.0, 4, {2, 0, 1, 0}, 2, {}, 0, false, 12},
    {17, "Meridian class BB-WS", 1, S::BB, H::Ostari, "Warship battleship", 200, 0.56, 1.0, 12, {2, 1, 2, 1}, 2, {}, 0, false, 93},
    {18, "Meridian R class BB-WS", 1, S::BB, H::Ostari, "Refitted battleship", 200, 0.56, 1.15, 16, {2, 1, 2, 1}, 2, {}, 0, false, 93},
    {19, "SB", 1, S::SB, H::Station, "Starbase", 236, 1.0, 1.15, 10, {3, 3, 3, 3}, 3, {}, 0, false, 2},
    {20, "Longboat class CL-ES", 1, S::CL, H::Ostari, "Escort light cruiser", 100, 0.56, 1.0, 5, {2, 0, 1, 0}, 2, {}, 0, false, 13},
    {21, "TR", 1, S::TR, H::Transport, "Fleet transport", 76, 0.46, 1.0, 0, {}, 0, {}, 0, false, 1},
    // nullix
    {22, "Lattice class BB-CC", 5, S::BB, H::NullixCube, "Command lattice", 150, 1.0, 1.0, 8, {2, 2, 2, 2}, 2, {2, 2, 2, 2}, 2, false, 0},
    {23, "Tactical Lattice class BB-WS", 5, S::BB, H::NullixCube, "Tactical lattice", 150, 1.0, 1.15, 8, {3, 2, 3, 2}, 2, {2, 2, 2, 2}, 2, false, 0},
    {24, "Prism class CA-SC", 5, S::CA, H::NullixPrism, "Scout prism", 118, 0.86, 1.0, 6, {2, 0, 1, 0}, 2, {}, 0, false, 0},
    {25, "Dartwing class WD-EX", 5, S::WD, H::NullixDart, "Probe", 60, 0.50, 1.0, 3, {1, 0, 1, 0}, 2, {}, 0, false, 0},
    {26, "Orbis class CA-EX", 5, S::CA, H::NullixSphere, "Exploration sphere", 146, 1.0, 0.85, 8, {2, 1, 1, 1}, 2, {}, 0, false, 0},
    {27, "Orbis class BC-CC", 5, S::BC, H::NullixSphere, "Command sphere", 146, 1.0, 0.95, 8, {2, 1, 1, 1}, 2, {}, 0, false, 0},
    {28, "Orbis class BB-WS", 5, S::BB, H::NullixSphere, "Assault sphere", 146, 1.0, 1.05, 8, {2, 1, 1, 1}, 2, {2, 0, 2, 0}, 2, false, 0},
    // qadari
    {29, "Moxen class CA-WS", 4, S::CA, H::Qadari, "Warship cruiser", 122, 0.62, 1.0, 6, {2, 0, 1, 0}, 2, {}, 0, false, 1},
    {30, "Veskid class FF-EX", 4, S::FF, H::Qadari, "Raider frigate", 58, 0.62, 1.0, 3, {2, 0, 1, 0}, 2, {}, 0, false, 2},
    {31, "Zhorran class BC-WS", 4, S::BC, H::Qadari, "Warship battlecruiser", 156, 0.62, 1.0, 8, {3, 0, 2, 0}, 2, {}, 0, false, 3},
    {32, "Turvic class CA-WS", 4, S::CA, H::Qadari, "Heavy cruiser", 126, 0.60, 1.0, 6, {2, 0, 2, 0}, 2, {}, 0, false, 4},
    {33, "Calder class DD-ES", 4, S::DD, H::Qadari, "Escort destroyer", 80, 0.62, 1.0, 4, {2, 0, 1, 0}, 2, {}, 0, false, 5},
    {34, "SB", 4, S::SB, H::Station, "Border station", 196, 1.0, 1.05, 8, {3, 1, 3, 1}, 3, {}, 0, false, 1},
    {35, "Oriel class WD-FS", 4, S::WD, H::Qadari, "Fire support gunship", 66, 0.66, 1.0, 3, {2, 0, 1, 0}, 2, {}, 0, false, 6},
    {36, "TR", 4, S::TR, H::Transport, "Cargo hauler", 80, 0.48, 1.0, 0, {}, 0, {}, 0, false, 4},
    {37, "TU", 4, S::TU, H::Turret, "Defence turret", 44, 1.0, 1.0, 2, {2, 0, 0, 0}, 2, {}, 0, false, 4},
    // hegemar
    {38, "Skirmisher class DD-ES", 6, S::DD, H::Hegemar, "Attack ship", 80, 0.56, 1.05, 3, {1, 0, 0, 0}, 2, {}, 0, false, 1},
    {39, "Oskarn class BC-WS", 6, S::BC, H::Hegemar, "Battlecruiser", 150, 0.60, 1.05, 8, {2, 0, 1, 0}, 2, {}, 0, false, 2},
    {40, "Ilvane class BB-WS", 6, S::BB, H::Hegemar, "Battleship", 200, 0.60, 1.05, 12, {3, 1, 2, 1}, 2, {}, 0, false, 3},
    // vashren
    {41, "Ke´Shet class FF-EX", 2, S::FF, H::Vashren, "Raider frigate", 80, 0.90, 0.85, 0, {1, 0, 0, 0}, 2, {2, 0, 0, 0}, 4, true, 1},
    {42, "Ke´Shet class DD-ES", 2, S::DD, H::Vashren, "Bird of prey", 80, 0.90, 1.0, 0, {1, 0, 0, 0}, 2, {2, 0, 0, 0}, 4, true, 1},
    {43, "Ith´Vaal class CA-SC", 2, S::CA, H::Vashren, "Scout cruiser", 122, 0.80, 1.0, 6, {2, 0, 1, 0}, 2, {}, 0, true, 2},
    {44, "Mor´Essa class CL-WS", 2, S::CL, H::Vashren, "Warship light cruiser", 104, 0.84, 1.0, 5, {2, 0, 1, 0}, 2, {}, 0, true, 3},
    {45, "Ta´Vesh class CL-WS", 2, S::CL, H::Vashren, "Light cruiser", 100, 0.90, 1.0, 0, {2, 0, 1, 0}, 2, {2, 0, 0, 0}, 4, true, 4},
    {46, "Sul´Dakh class BB-WS", 2, S::BB, H::Vashren, "Battleship", 190, 0.86, 1.0, 10, {3, 0, 2, 0}, 2, {}, 0, true, 5},
    {47, "Sul´Dakh V class BB-WS", 2, S::BB, H::Vashren, "Veteran battleship", 190, 0.86, 1.1, 0, {3, 1, 2, 1}, 2, {2, 2, 0, 2}, 2, true, 5},
    {48, "SB", 2, S::SB, H::Station, "Battlestation", 216, 1.0, 1.05, 8, {2, 2, 2, 2}, 3, {}, 0, false, 3},
    {49, "TR", 2, S::TR, H::Transport, "Supply ship", 74, 0.50, 1.0, 0, {}, 0, {}, 0, false, 2},
    {50, "Ghe´Rast class BC-WS", 2, S::BC, H::Vashren, "Warbird battlecruiser", 160, 0.92, 1.05, 8, {2, 0, 1, 0}, 2, {2, 0, 2, 0}, 2, true, 6},
    // others
    {51, "Thessk FF-WS", 3, S::FF, H::Thessk, "Hunter frigate", 56, 0.70, 1.0, 0, {1, 0, 0, 0}, 2, {2, 1, 0, 1}, 2, false, 0},
    {52, "Unknown class", 5, S::BC, H::Unknown, "Vessel of unknown origin", 140, 0.74, 1.1, 6, {2, 0, 1, 0}, 2, {}, 0, false, 0},
    {53, "Ve´ruun BB", 2, S::BB, H::Veruun, "Crescent battleship", 186, 0.80, 1.0, 10, {2, 1, 2, 1}, 2, {}, 0, false, 0},
    {54, "Ve´ruun DD", 2, S::DD, H::Veruun, "Crescent destroyer", 80, 0.80, 1.0, 4, {1, 0, 1, 0}, 2, {}, 0, false, 1},
    // tesseri
    {55, "Manticore class CL-EX", 3, S::CL, H::Tesseri, "Exploration cruiser", 106, 0.60, 1.0, 5, {2, 0, 1, 0}, 2, {}, 0, true, 1},
    {56, "Pravex class BC-WS", 3, S::BC, H::Tesseri, "Warship battlecruiser", 150, 0.72, 1.0, 6, {1, 0, 1, 0}, 2, {3, 0, 2, 0}, 5, true, 90},
    {57, "Harrier class WD-FS", 3, S::WD, H::Tesseri, "Fire support raider", 62, 0.62, 1.0, 3, {2, 0, 1, 0}, 2, {}, 0, true, 2},
    {58, "Umbral class CL-SC", 3, S::CL, H::Tesseri, "Scout cruiser", 100, 0.58, 0.95, 5, {2, 0, 1, 0}, 2, {}, 0, true, 3},
    {59, "Kestrel class FF-ES", 3, S::FF, H::Tesseri, "Escort frigate", 56, 0.60, 1.0, 0, {1, 0, 1, 0}, 2, {2, 0, 0, 0}, 2, true, 4},
    {60, "SB", 3, S::SB, H::Station, "Battlestation", 216, 1.0, 1.05, 8, {2, 2, 2, 2}, 3, {}, 0, false, 3},
    {61, "TR", 3, S::TR, H::Transport, "Freighter", 78, 0.48, 1.0, 0, {}, 0, {}, 0, false, 3},
    {62, "Vel´Tharis class CA-CC", 3, S::CA, H::Tesseri, "Command cruiser", 132, 0.66, 1.0, 6, {2, 0, 1, 0}, 2, {2, 0, 2, 0}, 2, true, 5},
    {63, "Vel´Tharis V class BC-CC", 3, S::BC, H::Tesseri, "Command battlecruiser", 132, 0.66, 1.2, 6, {2, 0, 1, 0}, 2, {2, 0, 2, 0}, 2, true, 5},
    {64, "Vel´Tharis R class DN-WS", 3, S::DN, H::Tesseri, "Dreadnought", 132, 0.66, 1.45, 6, {2, 0, 1, 0}, 2, {2, 0, 2, 0}, 2, true, 5},
    // special
    {65, "Strain 3316 Bioship", 5, S::BB, H::Bioship, "Living warship", 170, 0.80, 1.3, 1, {}, 0, {}, 0, false, 0},
    {66, "Bulwark class CL-WS", 1, S::CL, H::Ostari, "Veteran warship light cruiser", 108, 0.98, 1.35, 2, {2, 0, 2, 0}, 5, {4, 0, 0, 0}, 3, false, 90},
    {67, "Lastlight Wanderer", 1, S::BB, H::Ostari, "Explorer from the far future", 250, 0.62, 2.2, 13, {2, 0, 1, 0}, 2, {}, 0, false, 91},
    {68, "Aethyr Destroyer", 3, S::DD, H::Aethyr, "Crystalline destroyer", 92, 0.60, 1.8, 5, {2, 0, 1, 0}, 2, {}, 0, false, 0},
    {69, "Halcyon R class BB-WS", 1, S::BB, H::Ostari, "Refitted battleship", 186, 0.60, 1.35, 12, {3, 0, 2, 0}, 2, {}, 0, false, 14},
    {70, "KT class FF-EX", 1, S::FF, H::Ostari, "Experimental frigate", 56, 0.64, 1.4, 3, {1, 0, 1, 0}, 2, {}, 0, false, 15},
    {71, "Almagest class FF-SC", 1, S::FF, H::Ostari, "Advanced scout", 62, 0.62, 1.5, 4, {1, 0, 1, 0}, 2, {}, 0, false, 16},
    {72, "Templar class BC-WS", 6, S::BC, H::Hegemar, "Crusader battlecruiser", 158, 0.50, 1.5, 6, {2, 0, 1, 0}, 2, {2, 0, 2, 0}, 2, false, 90},
    {73, "Augury class BB-TS", 1, S::BB, H::Ostari, "Temporal battleship", 200, 0.62, 1.8, 10, {2, 0, 2, 0}, 2, {}, 0, false, 17},
    {74, "Harrow class BB-TS", 1, S::BB, H::Ostari, "Temporal dreadnought", 222, 0.62, 2.6, 12, {3, 0, 2, 0}, 3, {}, 0, false, 18},
    {75, "Drifter class BC-FS", 3, S::BC, H::Tesseri, "Fire support battlecruiser", 150, 0.62, 1.45, 6, {3, 0, 1, 0}, 2, {2, 0, 2, 0}, 2, true, 6},
    {76, "Falchion class BB-WS", 2, S::BB, H::Vashren, "Stealth battleship", 190, 0.86, 1.5, 0, {3, 1, 2, 1}, 2, {3, 2, 0, 2}, 2, true, 7},
    {77, "Colossus class BB-WS", 6, S::BB, H::Hegemar, "Siege battleship", 230, 0.62, 1.6, 6, {3, 1, 2, 1}, 2, {}, 0, false, 4},
    {78, "Warship Wanderer BB-WS", 1, S::BB, H::Ostari, "Warship from the far future", 240, 0.62, 2.0, 18, {3, 1, 2, 1}, 3, {}, 0, false, 94},
    {79, "Leviathan class BC-WS", 4, S::BC, H::Qadari, "Heavy battlecruiser", 166, 0.64, 1.5, 0, {2, 0, 1, 0}, 2, {2, 0, 2, 0}, 2, false, 7},
    {80, "Ulmera class CA-CC", 3, S::CA, H::Tesseri, "Command cruiser", 130, 0.62, 1.5, 6, {2, 0, 1, 0}, 2, {}, 0, true, 7},
};
// clang-format on

std::vector<std::string> namesFor(const Row& r) {
    // The tests run from the special to the general: single types, then transports, then two
    // styles, then race. The first match returns, so types 67 and 78, both of race 1, keep their
    // names without the OSS prefix. Each path hands back ten names, and a new case should do the
    // same.
    switch (r.type) {
    case 4:
        return same("Far station 4");
    case 19:
        return same("Starbase 208");
    case 34:
        return {"Vessa Kel", "Dravo Kel", "Vessa Kel", "Dravo Kel", "Vessa Kel",
                "Dravo Kel", "Vessa Kel", "Dravo Kel", "Vessa Kel", "Dravo Kel"};
    case 48:
        return same("Pellan class Battlestation");
    case 60:
        return same("Oroqua class Battlestation");
    case 68:
        return same("Aethyr Destroyer");
    case 67:
        return same("Lastlight Wanderer");
    case 78:
        return same("Wanderer");
    case 65:
        return {"Strain 3316",   "Strain 3316-b", "Strain 3316-c", "Strain 3316-d", "Strain 3316-e",
                "Strain 3316-f", "Strain 3316-g", "Strain 3316-h", "Strain 3316-i", "Strain 3316-k"};
    case 52:
        return same("Unknown vessel");
    case 37:
        return prefixed("Turret ", {"A1", "A2", "B1", "B2", "C1", "C2", "D1", "D2", "E1", "E2"});
    default:
        break;
    }
    // Has to come before the race test: type 21 is a transport of race 1 and would otherwise be
    // named like a warship, with the OSS prefix.
    if (r.size == S::TR) {
        static const char* cargo[] = {"Lumen Trader", "Slow Harvest", "Greywater",  "Bountiful",
                                      "Far Market",   "Patient Tide", "Heavy Hand", "Long Road",
                                      "Quiet Cargo",  "Saltmoon"};
        std::vector<std::string> v;
        // Starts at the type's last digit and wraps, so each list is the same ten names rotated:
        // type 36 begins with Heavy Hand, type 49 with Saltmoon followed by Lumen Trader. Types 21
        // and 61 both start at entry 1 and get equal lists. The remainder has to match the length
        // of cargo, or the index could run past the array.
        for (int i = 0; i < 10; ++i) v.push_back(cargo[(i + r.type) % 10]);
        return v;
    }
    int race = r.race;
    // Borrows pool 4 although the row's race is 3, so these names differ from the Tesseri ones.
    // The skip of 5 moves the start on from where the type number alone would put it. Both style
    // tests must stand ahead of the last return, which would pick by race and add no prefix.
    if (r.style == H::Thessk) return prefixed("Thessk ", pickNames(4, r.type, 5));
    if (r.style == H::Veruun) return prefixed("Ve´ruun ", pickNames(2, r.type, 7));
    if (race == 1) return prefixed("OSS ", pickNames(1, r.type));
    // Reached by the remaining races, whose names stand without a prefix.
    return pickNames(race, r.type);
}

std::vector<ShipDesign> build() {
    std::vector<ShipDesign> out;
    for (const auto& r : kRows) {
        // Makes the type number equal to the index, which shipDesign relies on. If row 40 were
        // removed, row 41 would arrive with 40 designs stored and throw; a swapped or repeated row
        // fails the same way. Rows missing at the very end pass this test and are caught by the
        // count after the loop.
        if (r.type != static_cast<int>(out.size())) throw std::logic_error("ship design rows out of order");
        // Members are copied one by one, so one added to Row has to be copied here as well.
        // Leaving it out still compiles, and the design then keeps whatever value it started with.
        ShipDesign d;
        d.type = r.type;
        d.shipClass = r.cls;
        d.race = r.race;
        d.size = r.size;
        d.style = r.style;
        d.role = r.role;
        d.length = r.length;
        d.aspect = r.aspect;
        d.strength = r.strength;
        d.beams = r.beams;
        d.tubes = r.tubes;
        d.tubeSlots = r.tubeSlots;
        d.guns = r.guns;
        d.gunSlots = r.gunSlots;
        d.cloak = r.cloak;
        d.variant = r.variant;
        // The names are the part that no table column holds; they are worked out from the row's
        // type, size, style and race.
        d.names = namesFor(r);
        out.push_back(std::move(d));
    }
    // Ties the table to the app's type count: a type added there without a row here, or the other
    // way round, stops the tool at its first use of the designs.
    if (out.size() != static_cast<size_t>(app::kShipTypeCount))
        throw std::logic_error("ship design rows missing");
    return out;
}

} // namespace

const std::vector<ShipDesign>& shipDesigns() {
    // C++ runs this initialiser once, even if several threads arrive together. If build throws,
    // nothing is stored and the next call tries again. The list is const and lives until the
    // program ends, so references into it can be kept.
    static const std::vector<ShipDesign> designs = build();
    return designs;
}

const ShipDesign& shipDesign(int type) {
    // at checks the range and throws std::out_of_range for a type past the end. A negative type is
    // caught too, since the cast turns -1 into the largest size_t.
    return shipDesigns().at(static_cast<size_t>(type));
}

namespace {
// The type whose own files a folder\\stem path names.
int typeOfPath(const std::string& path) {
    // Goes through the types in rising order and returns the first whose own path is exactly
    // equal, so letter case and separators count. If two types had the same path, the lower number
    // would be the owner. When nothing matches, the path names files that belong to no type, and
    // the search throws instead of returning a made-up number.
    for (int t = 0; t < app::kShipTypeCount; ++t)
        if (app::shipTypePath(t) == path) return t;
    throw std::logic_error("no ship type owns " + path);
}
} // namespace

int pictureOwner(int type) {
    // A type with a picture of its own finds itself here; one that borrows gets the number of the
    // type it borrows from.
    return typeOfPath(app::shipPicturePath(type));
}
int wireframeOwner(int type) {
    // The wireframe path is taken to be a type's path plus one character, so the last one is cut
    // before the search: a path of 12 characters is looked up by its first 11. With an empty path
    // size() - 1 would wrap to the largest value, and substr would then return an empty string to
    // look up.
    std::string w = app::shipWireframePath(type);
    return typeOfPath(w.substr(0, w.size() - 1));
}
bool ownsPicture(int type) {
    // False for a type that borrows its picture. shipBattlePicture is meant for types that pass
    // this test, and shipWireframe for those that pass ownsWireframe.
    return pictureOwner(type) == type;
}
bool ownsWireframe(int type) {
    return wireframeOwner(type) == type;
}

} // namespace datagen
