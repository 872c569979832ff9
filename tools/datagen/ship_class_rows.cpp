#include "ship_class_rows.h"

#include <utility>

namespace datagen {

namespace {

BeamShape fixedLine(Vec2 a, Vec2 b) {
    BeamShape s;
    s.kind = BeamShape::Line;
    s.pts = {a, b};
    return s;
}
BeamShape fixedPolyline(std::vector<Vec2> pts) {
    BeamShape s;
    s.kind = BeamShape::Polyline;
    s.pts = std::move(pts);
    return s;
}
BeamShape fixedArc(int x1, int y1, int x2, int y2, Vec2 from, Vec2 to) {
    BeamShape s;
    s.kind = BeamShape::Arc;
    s.box[0] = x1, s.box[1] = y1, s.box[2] = x2, s.box[3] = y2;
    s.start = from, s.end = to;
    return s;
}
BeamShape fixedDoubleArc(int x1, int y1, int x2, int y2, Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    BeamShape s = fixedArc(x1, y1, x2, y2, a, b);
    s.kind = BeamShape::DoubleArc;
    s.start2 = c, s.end2 = d;
    return s;
}
BeamShape fixedEllipse(int x1, int y1, int x2, int y2) {
    BeamShape s;
    s.kind = BeamShape::Ellipse;
    s.box[0] = x1, s.box[1] = y1, s.box[2] = x2, s.box[3] = y2;
    return s;
}

// The Tundra's broadside polylines: the upper ones, and the lower ones
// mirrored about the hull axis (y 89).
const std::vector<Vec2> kTundraUpperFore{{371, 71}, {358, 59}, {341, 51}, {322, 47}};
const std::vector<Vec2> kTundraUpperAft{{315, 47}, {297, 51}, {281, 59}, {270, 71}};
std::vector<Vec2> mirroredBelow(std::vector<Vec2> v) {
    for (auto& p : v) p.y = 178 - p.y;
    return v;
}

// Rows laid out in screen rows at 800 x 600, less the panel's top edge.
constexpr int kWandererTop = kPanelY800;
constexpr int kMeridianTubeY = 512 - kPanelY800;

struct Leader {
    int member, leader;
};

int leaderOf(const std::vector<Leader>& table, int type) {
    for (const auto& l : table)
        if (l.member == type) return l.leader;
    return type;
}

} // namespace

// The tables are laid out in columns, one row a line.
// clang-format off

const std::vector<FixedBeamRow>& fixedBeamRows() {
    static const std::vector<FixedBeamRow> rows{
        // class, emitter, mount, arc code, marker
        {"Bulwark class CL-WS",    1, {306.5, 86},   25, fixedEllipse(300, 80, 313, 92)},
        {"Bulwark class CL-WS",    2, {367, 87},     16, fixedLine({369, 80}, {369, 94})},

        {"Templar class BC-WS",    1, {372, 80.5},   16, fixedLine({374, 77}, {374, 84})},
        {"Templar class BC-WS",    2, {372, 96.5},   16, fixedLine({374, 93}, {374, 100})},
        {"Templar class BC-WS",    3, {355, 72},     12, fixedArc(270, 63, 372, 115, {369, 81}, {306, 63})},
        {"Templar class BC-WS",    4, {355, 106},     9, fixedArc(270, 63, 372, 115, {307, 112}, {369, 96})},
        {"Templar class BC-WS",    5, {386, 89},     16, fixedDoubleArc(250, 55, 392, 123, {388, 88}, {300, 50},
                                                                                          {300, 126}, {388, 88})},
        {"Templar class BC-WS",    6, {287, 87.5},   13, fixedLine({285, 71}, {285, 104})},

        {"Tundra class DD-EX",     2, {355, 63},     12, fixedPolyline(kTundraUpperFore)},
        {"Tundra class DD-EX",     3, {355, 115},     9, fixedPolyline(mirroredBelow(kTundraUpperFore))},
        {"Tundra class DD-EX",     4, {290, 57},     11, fixedPolyline(kTundraUpperAft)},
        {"Tundra class DD-EX",     5, {290, 121},    10, fixedPolyline(mirroredBelow(kTundraUpperAft))},

        {"Warship Wanderer BB-WS", 6, {364, 495.0 - kWandererTop}, 12,
         fixedArc(275, 483 - kWandererTop, 382, 545 - kWandererTop,
                  {380, 505.0 - kWandererTop}, {312, 484.0 - kWandererTop})},
    };
    return rows;
}

const std::vector<FixedSlotRow>& fixedSlotRows() {
    using B = FixedSlotRow;
    static const std::vector<FixedSlotRow> rows{
        // class, bank, launcher, tube, row {x0, y0, w, h, dx, dy}
        {"Bulwark class CL-WS",    B::Tubes, 1, 1,      {325, 70,             2, 2, 8, 0}},
        {"Bulwark class CL-WS",    B::Tubes, 1, 2,      {325, 103,            2, 2, 8, 0}},
        {"Bulwark class CL-WS",    B::Tubes, 3, 1,      {240, 80,             2, 2, 8, 0}},
        {"Bulwark class CL-WS",    B::Tubes, 3, 2,      {240, 93,             2, 2, 8, 0}},
        {"Bulwark class CL-WS",    B::Guns,  1, 1,      {285, 51,             2, 2, 8, 0}},
        {"Bulwark class CL-WS",    B::Guns,  1, 2,      {295, 58,             2, 2, 8, 0}},
        {"Bulwark class CL-WS",    B::Guns,  1, 3,      {295, 113,            2, 2, 8, 0}},
        {"Bulwark class CL-WS",    B::Guns,  1, 4,      {285, 120,            2, 2, 8, 0}},

        {"Meridian class BB-WS",   B::Tubes, 1, 1,      {354, kMeridianTubeY,      2, 2, 8, 0}},
        {"Meridian class BB-WS",   B::Tubes, 1, 2,      {354, kMeridianTubeY + 15, 2, 2, 8, 0}},
        {"Meridian R class BB-WS", B::Tubes, 1, 1,      {354, kMeridianTubeY,      2, 2, 8, 0}},
        {"Meridian R class BB-WS", B::Tubes, 1, 2,      {354, kMeridianTubeY + 15, 2, 2, 8, 0}},

        // A broad gun deck aft: bank 1 and bank 3 guns stand in columns.
        {"Pravex class BC-WS",     B::Guns,  1, 1,      {257, 60,             2, 4, 0, 9}},
        {"Pravex class BC-WS",     B::Guns,  1, 2,      {247, 60,             2, 4, 0, 9}},
        {"Pravex class BC-WS",     B::Guns,  1, 3,      {267, 60,             2, 4, 0, 9}},
        {"Pravex class BC-WS",     B::Guns,  3, 1,      {222, 64,             2, 3, 0, 9}},
        {"Pravex class BC-WS",     B::Guns,  3, 2,      {232, 64,             2, 3, 0, 9}},

        // Gun columns across the wing roots; the bridge draws these boxes upwards.
        {"Ta´Vesh class CL-WS",    B::Guns,  1, 1,      {318, 66,             2, -2, 0, 9}},
        {"Ta´Vesh class CL-WS",    B::Guns,  1, 2,      {306, 66,             2, -2, 0, 9}},
    };
    return rows;
}

const std::vector<PolylineRow>& polylineBeamRows() {
    static const std::vector<PolylineRow> rows{
        // class, emitter, segments
        {"Cutlass class DD-ES",  1, 2},
        {"Cutlass class DD-ES",  2, 2},
        {"Pulsar class FF-SC",   1, 2},
        {"Pulsar class FF-SC",   2, 2},
        {"Pulsar class FF-SC",   7, 2},
        {"Pulsar class FF-SC",   8, 2},
        {"Pulsar R class DD-ES", 1, 2},
        {"Pulsar R class DD-ES", 2, 2},
        {"Pulsar R class DD-ES", 7, 2},
        {"Pulsar R class DD-ES", 8, 2},
        {"Longboat class CL-ES", 4, 3},
        {"Longboat class CL-ES", 5, 3},
    };
    return rows;
}

const std::vector<ClassEmitter>& doubleArcBeamRows() {
    static const std::vector<ClassEmitter> rows{
        {"Colossus class BB-WS", 1},
        {"Colossus class BB-WS", 6},
        {"Unknown class",        1},
    };
    return rows;
}

const std::vector<ClassEmitter>& unmarkedEmitters() {
    static const std::vector<ClassEmitter> rows{
        {"Umbral class CL-SC", 1},
        {"Ulmera class CA-CC", 6},
        {"Turvic class CA-WS", 6},
    };
    return rows;
}

const std::vector<WideSlotRow>& wideSlotRows() {
    static const std::vector<WideSlotRow> rows{
        // class, launcher (0: all)
        {"Ulmera class CA-CC",    0},
        {"Manticore class CL-EX", 0},
        {"Pulsar class FF-SC",    0},
        {"Selkie class DD-CC",    0},
        {"Longboat class CL-ES",  0},
        {"Ta´Vesh class CL-WS",   0},
        {"Paragon class CL-CC",   1},
    };
    return rows;
}

int beamLeader(int type) {
    static const std::vector<Leader> table{
        // type, the type whose mounts it takes
        {14, 13}, // Pulsar R with Pulsar
        {11, 10}, // the two Cirrus classes
        {67, 8},  // Lastlight Wanderer with Wayfarer
        {23, 22}, // Tactical Lattice with Lattice
        {26, 27}, // Orbis CA-EX with Orbis BC-CC
        {28, 27}, // Orbis BB-WS with Orbis BC-CC
        {34, 4},  // the border station with the deep-space station
        {60, 48}, // the two battlestations
        {63, 62}, // Vel´Tharis V with Vel´Tharis
        {64, 62}, // Vel´Tharis R with Vel´Tharis
    };
    return leaderOf(table, type);
}

int tubeLeader(int type) {
    static const std::vector<Leader> table{
        {1, 7},   // Envoy with Halcyon
        {11, 10}, // the two Cirrus classes
        {29, 33}, // Moxen with Calder
        {30, 33}, // Veskid with Calder
        {41, 42}, // the two Ke´Shet classes
        {6, 5},   // Paragon R with Paragon
        {67, 8},  // Lastlight Wanderer with Wayfarer
        {18, 17}, // Meridian R with Meridian
        {26, 27}, // Orbis CA-EX with Orbis BC-CC
        {28, 27}, // Orbis BB-WS with Orbis BC-CC
        {60, 48}, // the two battlestations
        {63, 62}, // Vel´Tharis V with Vel´Tharis
        {64, 62}, // Vel´Tharis R with Vel´Tharis
    };
    return leaderOf(table, type);
}

int gunLeader(int type) {
    static const std::vector<Leader> table{
        {23, 22}, // Tactical Lattice with Lattice
        {42, 45}, // Ke´Shet DD-ES with Ta´Vesh
        {41, 45}, // Ke´Shet FF-EX with Ta´Vesh
        {63, 62}, // Vel´Tharis V with Vel´Tharis
        {64, 62}, // Vel´Tharis R with Vel´Tharis
    };
    return leaderOf(table, type);
}

// clang-format on

} // namespace datagen
