#pragma once
// Hull geometry of a ship, in wireframe space: the panel coordinates in which
// the bridge shows the player's ship (nose to the right, the wireframe picture
// placed at panel offset (165, 32), so x 165..455 and y 32..150). The hull
// parts, panel lines and engines draw the battle picture, the thumbnail and the
// wireframe; the weapon mounts give both the ship file's mount angles and
// distances and the bridge's marker rows. One geometry, three uses, so the
// markers always sit on the weapons they mark. The hull shapes are drawn by
// ship_hulls.h; the rows particular classes keep are listed in ship_class_rows.h.
#include "raster.h"
#include "ship_design.h"

#include <vector>

namespace datagen {

inline constexpr int kWireX = 165, kWireY = 32, kWireW = 290, kWireH = 118;
// The panel origin at 800 x 600, which the bridge's screen rows are measured
// against: the panel picture "general" is 800 x 170, centred and on the
// bottom edge, so it sits at (0, 430).
inline constexpr int kPanelW = 800, kPanelH = 170;
inline constexpr int kPanelX800 = 400 - kPanelW / 2, kPanelY800 = 600 - kPanelH;

enum class PartRole { Hull, Plate, Dark, Engine, Dome, Accent, Bussard };

struct HullPart {
    PartRole role = PartRole::Hull;
    bool isEllipse = false;
    std::vector<Polygon> polys; // filled together (non-zero winding), so a reversed contour is a hole
    double cx = 0, cy = 0, rx = 0, ry = 0;
};

struct EngineGlow {
    Vec2 p;
    double r;
};

// One marker shape of the bridge's beam table, in panel coordinates.
struct BeamShape {
    enum Kind { Line, Polyline, Arc, DoubleArc, Ellipse } kind = Line;
    std::vector<Vec2> pts;     // line / polyline points
    int box[4] = {0, 0, 0, 0}; // arc / ellipse box x1, y1, x2, y2
    Vec2 start, end, start2, end2;
};

// One box row of the torpedo or pulse table: slot s at (x0 + dx s, y0 + dy s), w x h.
struct SlotRow {
    int x0 = 0, y0 = 0, w = 2, h = 2, dx = 8, dy = 0;
};

struct BeamMount {
    Vec2 p;       // emitter place in wireframe space
    int arc = 25; // firing-arc code
    std::vector<BeamShape> shapes;
};
struct TubeMount {
    int launcher = 1, tube = 1;
    Vec2 p;
    SlotRow row;
};

struct ShipGeometry {
    std::vector<HullPart> parts;
    std::vector<std::pair<Vec2, Vec2>> panelLines;
    std::vector<std::pair<Vec2, Vec2>> glowLines; // lit strips (warp coils, conduits), drawn as light
    std::vector<Vec2> lights;
    std::vector<EngineGlow> engines;
    std::vector<BeamMount> beams; // emitters 1..n
    std::vector<TubeMount> tubes; // launchers in order, tubes in order
    std::vector<TubeMount> guns;  // banks in order, guns in order
    // Marker rows beyond the kit: room for the tube or gun a changed ship file
    // may add beside single ones. Only the bridge's tables carry them.
    std::vector<TubeMount> spareTubes, spareGuns;
    std::vector<Vec2> smoke;                       // three smoke emitter points
    double minX = 0, minY = 0, maxX = 0, maxY = 0; // hull bounds
    Vec2 centre() const { return {(minX + maxX) / 2, (minY + maxY) / 2}; }
    // Battle pixels per wireframe pixel.
    double battleScale = 1;
};

// The geometry of a type with its own weapon kit, on the hull of the type
// whose wireframe it draws with.
const ShipGeometry& shipGeometry(int type);

// Coverage (0..1) of the hull at a wireframe-space point.
float hullCoverage(const ShipGeometry& g, Vec2 p);

// Byte angle (1/256 turn, clockwise from the nose) and distance in battle
// pixels of a wireframe-space point from the hull centre.
void mountPolar(const ShipGeometry& g, Vec2 p, int& angle, int& distance);

} // namespace datagen
