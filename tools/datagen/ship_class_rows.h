#pragma once
// Marker rows that particular ship classes keep instead of the rows placed on
// their hulls: fixed emitter and slot rows, marker forms, emitters without a
// marker, widened slot spacing, and the types sharing another type's rows.
// Each entry names the class (or type) it belongs to; ship_geometry.cpp places
// the mounts on the hull and then walks these tables over them.
#include "ship_geometry.h"

#include <vector>

namespace datagen {

// An emitter with a fixed mount, firing-arc code and marker shape.
struct FixedBeamRow {
    const char* shipClass;
    int emitter; // 1..n
    Vec2 mount;
    int arc;
    BeamShape shape;
};

// A torpedo tube or pulse gun with a fixed slot row; its mount moves to the
// middle of the row.
struct FixedSlotRow {
    enum Bank { Tubes, Guns };
    const char* shipClass;
    Bank bank;
    int launcher, tube;
    SlotRow row;
};

struct ClassEmitter {
    const char* shipClass;
    int emitter;
};

// An emitter marked by a polyline of `segments` across the ray of its mount.
struct PolylineRow {
    const char* shipClass;
    int emitter;
    int segments;
};

// A launcher (0: every launcher) whose slot rows are 9 pixels a slot apart.
struct WideSlotRow {
    const char* shipClass;
    int launcher;
};

const std::vector<FixedBeamRow>& fixedBeamRows();
const std::vector<FixedSlotRow>& fixedSlotRows();
const std::vector<PolylineRow>& polylineBeamRows();
// Heavy emitters marked by a double arc about the hull.
const std::vector<ClassEmitter>& doubleArcBeamRows();
// Emitters the bridge keeps no marker row for.
const std::vector<ClassEmitter>& unmarkedEmitters();
const std::vector<WideSlotRow>& wideSlotRows();

// Types whose marker rows the bridge shares with another key take that key's
// mounts of the kind, so that the shared rows fit both wireframes. A type that
// shares nothing is its own leader.
int beamLeader(int type);
int tubeLeader(int type);
int gunLeader(int type);

} // namespace datagen
