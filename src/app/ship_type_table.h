#pragma once
// The 81 ship types: file stems, the group folder of each type range and the
// types that borrow another type's battle picture or wireframe. Shared by the
// battle set-up, the price reader, the front end and the data generator, so
// that every path to a ship's files is built from this one table.
//
// Stems keep the spelling of the type table; the data folder holds every file
// in lower case, so paths are built with lower-case stems and folders.
#include <array>
#include <string>
#include <string_view>

namespace app {

inline constexpr int kShipTypeCount = 81;

inline constexpr std::array<std::string_view, kShipTypeCount> lodtypy = {
    // 0-21 ostari
    "Lyrix", "Envoy", "Wyvern", "Bulwark", "farstation4", "Paragon", "ParagonSorrel", "Halcyon", "Wayfarer",
    "Selkie", "Cirrus", "CirrusSC", "Tundra", "Pulsar", "Pulsarr", "Aurelian", "Cutlass", "Meridian",
    "Meridianr", "Starbase", "Longboat", "Transport",
    // 22-28 nullix
    "Lattice", "Latticet", "Prism", "Dartwing", "OrbisEX", "Orbis", "OrbisWS",
    // 29-37 qadari
    "Moxen", "Veskid", "Zhorran", "Turvic", "Calder", "Starbase", "Oriel", "Transport", "Turret",
    // 38-40 hegemar
    "ghattack", "ghbc", "ghbb",
    // 41-50 vashren
    "KeshetEX", "Keshet", "Ithvaal", "Moressa", "Tavesh", "Suldakh", "Suldakhv", "Starbase", "Transport",
    "Gherast",
    // 51-54 others
    "ThesskFF", "DovrakiMarauder", "VeruunBB", "VeruunDD",
    // 55-64 tesseri
    "Manticore", "Pravex", "Harrier", "Umbral", "Kestrel", "Starbase", "Transport", "Nightwing", "Nightwingv",
    "Nightwingr",
    // 65-80 special
    "3316Bioship", "Bulwark", "Lastlightwanderer", "ArdentJ", "Halcyonrefit", "Kt", "Almagest", "Templar",
    "Augury", "Sundial", "Drifter", "Falchion", "Colossus", "Wandererwarship", "KaldorBattlecruiser",
    "Carrier"};

// One group of ship types: its folder under data\game and data\menu, and its
// inclusive type range.
struct ShipGroup {
    std::string_view folder;
    int first;
    int last;
};

// In type order (the set-up screen's emblem order is a different one).
inline constexpr std::array<ShipGroup, 8> kShipGroups = {{{"ostari", 0, 21},
                                                          {"nullix", 22, 28},
                                                          {"qadari", 29, 37},
                                                          {"hegemar", 38, 40},
                                                          {"vashren", 41, 50},
                                                          {"others", 51, 54},
                                                          {"tesseri", 55, 64},
                                                          {"special", 65, 80}}};

// Group folder of a ship type (lower case); empty for a type outside 0..80.
constexpr std::string_view shipGroupFolder(int type) {
    for (const auto& g : kShipGroups)
        if (type >= g.first && type <= g.last) return g.folder;
    return {};
}

// A type that draws with another type's pictures. `picture` is the
// folder\stem of the battle picture, `wireframe` that of the wireframe
// (without the "w" suffix and extension), both relative to data\game.
struct PictureSubstitute {
    int type;
    std::string_view picture;
    std::string_view wireframe;
};

inline constexpr std::array<PictureSubstitute, 11> kPictureSubstitutes = {{
    {6, "ostari\\paragon", "ostari\\paragon"},
    {18, "ostari\\meridian", "ostari\\meridian"},
    {23, "nullix\\lattice", "nullix\\lattice"},
    {26, "nullix\\orbis", "nullix\\orbis"},
    {28, "nullix\\orbis", "nullix\\orbis"},
    {34, "ostari\\farstation4", "ostari\\farstation4"},
    {41, "vashren\\keshet", "vashren\\keshet"},
    {47, "vashren\\suldakh", "vashren\\suldakh"},
    {63, "tesseri\\nightwing", "tesseri\\nightwing"},
    {64, "tesseri\\nightwing", "tesseri\\nightwing"},
    // Its own battle picture, the wireframe of the other Wanderer.
    {78, "special\\wandererwarship", "special\\lastlightwanderer"},
}};

namespace detail {
inline std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}
inline const PictureSubstitute* findSubstitute(int type) {
    for (const auto& s : kPictureSubstitutes)
        if (s.type == type) return &s;
    return nullptr;
}
} // namespace detail

// "folder\stem" of a type, lower case, relative to data\game (ship file,
// text) or data\menu (thumbnail). Empty for a type outside 0..80.
inline std::string shipTypePath(int type) {
    if (type < 0 || type >= kShipTypeCount) return {};
    return std::string(shipGroupFolder(type)) + "\\" + detail::lowered(lodtypy[static_cast<size_t>(type)]);
}

// "folder\stem" of the battle picture a type draws with, relative to data\game.
inline std::string shipPicturePath(int type) {
    if (const auto* s = detail::findSubstitute(type)) return std::string(s->picture);
    return shipTypePath(type);
}

// "folder\stem" + "w" of the wireframe a type draws with, relative to data\game.
inline std::string shipWireframePath(int type) {
    if (const auto* s = detail::findSubstitute(type)) return std::string(s->wireframe) + "w";
    std::string p = shipTypePath(type);
    return p.empty() ? p : p + "w";
}

// The price that replaces a type's file sum: the transports and four special
// ships cost a fixed amount whatever their files say; 0 for every other type.
constexpr int fixedShipPrice(int type) {
    switch (type) {
    case 21:
    case 36:
    case 49:
    case 61:
        return 40; // the transports
    case 65:
        return 250000;
    case 67:
        return 2000000;
    case 73:
        return 120000;
    case 74:
        return 4000000;
    default:
        return 0;
    }
}

} // namespace app
