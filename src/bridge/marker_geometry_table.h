#pragma once
// The weapon readiness marker tables: for every class string (or, for the
// stations, ship name) the game knows, the shapes that mark each beam emitter,
// each torpedo slot and each pulse gun slot on the player's wireframe.
//
// The rows are generated from the ship designs that also draw the wireframes
// (marker_geometry_table.cpp is written by the data generator; do not edit it
// by hand). Coordinates are offsets from the panel origin, except the rows
// marked as screen rows: those are positions on the 800 x 600 screen, moved
// with the panel when it stands elsewhere (at 1024 x 768), so that they stay
// on the wireframe the panel carries.
#include <cstdint>
#include <string>

namespace bridge {

// Where a row's coordinates are measured from.
enum class MarkerFrame : uint8_t {
    Panel,  // both offsets from the panel origin
    Screen, // both screen coordinates at 800 x 600
    ScreenX // x a screen coordinate at 800 x 600, y an offset from the panel origin
};

enum class BeamMarkerKind : uint8_t {
    Line,      // v: x1 y1 x2 y2 (MoveTo, LineTo)
    Polyline,  // v: points[count] (MoveTo the first, LineTo the others)
    Arc,       // v: box x1 y1 x2 y2, start x y, end x y
    DoubleArc, // v: box x1 y1 x2 y2, start x y, end x y, start2 x y, end2 x y
    Ellipse    // v: box x1 y1 x2 y2 (outlined with the pen, filled with the brush)
};

// One drawing operation of an emitter's marker; an emitter may have several.
struct BeamMarkerRow {
    uint8_t emitter; // 1..20
    BeamMarkerKind kind;
    MarkerFrame frame;
    uint8_t count; // points of a polyline (3 or 4); 0 otherwise
    int16_t v[12];
};

// One torpedo or pulse row: slot s (1..5) is the box with corners
// (x0 + dx s, y0 + dy s) and (x0 + dx s + w, y0 + dy s + h); h may be
// negative (the box is then drawn normalised).
struct BoxMarkerRow {
    uint8_t group; // launcher or bank 1..4
    uint8_t index; // tube or gun 1..12
    MarkerFrame frame;
    int16_t x0, y0, w, h, dx, dy;
};

template <class Row> struct MarkerRowSet {
    const Row* rows;
    int count;
};

struct MarkerKey {
    const char* text; // UTF-8
    bool byName;      // compared with the ship's name instead of its class string
    int set;          // index into the table's row sets
};

template <class Row> struct MarkerTable {
    const MarkerKey* keys;
    int keyCount;
    const MarkerRowSet<Row>* sets;
    int setCount;
};

extern const MarkerTable<BeamMarkerRow> znackypaprsku;
extern const MarkerTable<BoxMarkerRow> znackytorpedometu;
extern const MarkerTable<BoxMarkerRow> znackypulznichdel;

// Calls f(row) for every row of every key that matches the ship (class
// string or, for name keys, ship name; whole, exact, case-sensitive), in table
// order, whose index matches: the emitter for beams, (group, index) for boxes.
template <class F>
void forEachBeamMarker(const std::string& shipclass, const std::string& name, int emitter, F&& f) {
    const auto& t = znackypaprsku;
    for (int k = 0; k < t.keyCount; ++k) {
        const MarkerKey& key = t.keys[k];
        if ((key.byName ? name : shipclass) != key.text) continue;
        const auto& set = t.sets[key.set];
        for (int i = 0; i < set.count; ++i)
            if (set.rows[i].emitter == emitter) f(set.rows[i]);
    }
}
template <class F>
void forEachBoxMarker(const MarkerTable<BoxMarkerRow>& t, const std::string& shipclass,
                      const std::string& name, int group, int index, F&& f) {
    for (int k = 0; k < t.keyCount; ++k) {
        const MarkerKey& key = t.keys[k];
        if ((key.byName ? name : shipclass) != key.text) continue;
        const auto& set = t.sets[key.set];
        for (int i = 0; i < set.count; ++i)
            if (set.rows[i].group == group && set.rows[i].index == index) f(set.rows[i]);
    }
}

// Where the panel stands: its origin, and how far it has moved from its place
// on the 800 x 600 screen (0, 0 there; (112, 168) at 1024 x 768).
struct PanelPlace {
    int panelx, panely;
    int movedx, movedy;
};

// Screen position of a row coordinate pair.
inline void markerToScreen(MarkerFrame frame, int x, int y, const PanelPlace& p, int& sx, int& sy) {
    switch (frame) {
    case MarkerFrame::Panel:
        sx = p.panelx + x, sy = p.panely + y;
        break;
    case MarkerFrame::Screen:
        sx = x + p.movedx, sy = y + p.movedy;
        break;
    case MarkerFrame::ScreenX:
        sx = x + p.movedx, sy = p.panely + y;
        break;
    }
}

} // namespace bridge
