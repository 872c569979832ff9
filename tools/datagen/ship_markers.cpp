#include "ship_markers.h"

#include "app/ship_type_table.h"
#include "ship_design.h"
#include "ship_geometry.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace datagen {

namespace {

MarkerKeySpec C(const char* s) {
    return {s, false};
}
MarkerKeySpec N(const char* s) {
    return {s, true};
}

enum class Frame { Panel, Screen, ScreenX };

// Which rows of a key the bridge keeps as 800 x 600 screen positions.
Frame beamFrame(const std::string& key, int e) {
    if (key == "Warship Wanderer BB-WS") return e >= 6 ? Frame::Screen : Frame::Panel;
    if (key == "Wayfarer class CL-EX" || key == "Lastlight Wanderer" || key == "Meridian class BB-WS")
        return Frame::Screen;
    if (key == "Meridian R class BB-WS")
        return (e <= 3 || (e >= 6 && e <= 11) || (e >= 14 && e <= 16)) ? Frame::Screen : Frame::Panel;
    if (key == "Pravex class BC-WS") return e == 1 ? Frame::ScreenX : Frame::Panel;
    return Frame::Panel;
}
Frame boxFrame(const std::string& key) {
    if (key == "Meridian class BB-WS" || key == "Meridian R class BB-WS") return Frame::Screen;
    if (key == "Pravex class BC-WS") return Frame::ScreenX;
    return Frame::Panel;
}

const char* frameName(Frame f) {
    switch (f) {
    case Frame::Panel:
        return "F::Panel";
    case Frame::Screen:
        return "F::Screen";
    case Frame::ScreenX:
        return "F::ScreenX";
    }
    return "";
}

int ix(double v) {
    return static_cast<int>(std::lround(v));
}

// A coordinate pair in the row's frame.
void point(std::ostringstream& o, Frame f, Vec2 p, bool& first) {
    int x = ix(p.x), y = ix(p.y);
    if (f != Frame::Panel) x += kPanelX800;
    if (f == Frame::Screen) y += kPanelY800;
    o << (first ? "" : ", ") << x << ", " << y;
    first = false;
}

std::string beamRow(int e, Frame f, const BeamShape& s) {
    std::ostringstream o;
    const char* kind = "";
    int count = 0;
    std::ostringstream v;
    bool first = true;
    auto box = [&] {
        point(v, f, {static_cast<double>(s.box[0]), static_cast<double>(s.box[1])}, first);
        point(v, f, {static_cast<double>(s.box[2]), static_cast<double>(s.box[3])}, first);
    };
    switch (s.kind) {
    case BeamShape::Line:
        kind = "K::Line";
        for (auto& p : s.pts) point(v, f, p, first);
        break;
    case BeamShape::Polyline:
        kind = "K::Polyline";
        count = static_cast<int>(s.pts.size());
        for (auto& p : s.pts) point(v, f, p, first);
        break;
    case BeamShape::Arc:
        kind = "K::Arc";
        box();
        point(v, f, s.start, first), point(v, f, s.end, first);
        break;
    case BeamShape::DoubleArc:
        kind = "K::DoubleArc";
        box();
        point(v, f, s.start, first), point(v, f, s.end, first);
        point(v, f, s.start2, first), point(v, f, s.end2, first);
        break;
    case BeamShape::Ellipse:
        kind = "K::Ellipse";
        box();
        break;
    }
    o << "    {" << e << ", " << kind << ", " << frameName(f) << ", " << count << ", {" << v.str() << "}},\n";
    return o.str();
}

std::string boxRow(const TubeMount& t, Frame f) {
    std::ostringstream o;
    int x0 = t.row.x0 + (f != Frame::Panel ? kPanelX800 : 0);
    int y0 = t.row.y0 + (f == Frame::Screen ? kPanelY800 : 0);
    o << "    {" << t.launcher << ", " << t.tube << ", " << frameName(f) << ", " << x0 << ", " << y0 << ", "
      << t.row.w << ", " << t.row.h << ", " << t.row.dx << ", " << t.row.dy << "},\n";
    return o.str();
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

enum class Kind { Beam, Torpedo, Pulse };

void emitTable(std::ostringstream& o, Kind kind, const std::vector<std::vector<MarkerKeySpec>>& groups,
               const char* prefix, const char* rowType, const char* tableName) {
    std::ostringstream sets;
    int setIndex = 0;
    for (const auto& group : groups) {
        const std::string& lead = group.front().text;
        int type = markerKeyType(group.front());
        const ShipGeometry& g = shipGeometry(type);
        const ShipDesign& d = shipDesign(type);
        std::ostringstream rows;
        int n = 0;
        if (kind == Kind::Beam) {
            for (int e = 1; e <= d.beams; ++e)
                for (const auto& s : g.beams.at(static_cast<size_t>(e - 1)).shapes) {
                    rows << beamRow(e, beamFrame(lead, e), s);
                    ++n;
                }
        } else {
            const bool torpedo = kind == Kind::Torpedo;
            for (const auto* list : {torpedo ? &g.tubes : &g.guns, torpedo ? &g.spareTubes : &g.spareGuns})
                for (const auto& t : *list) {
                    rows << boxRow(t, boxFrame(lead));
                    ++n;
                }
        }
        if (n == 0) throw std::logic_error("marker key without rows: " + lead);
        o << "const " << rowType << " " << prefix << setIndex << "[] = {\n" << rows.str() << "};\n";
        sets << "    {" << prefix << setIndex << ", " << n << "},\n";
        ++setIndex;
    }
    o << "const MarkerRowSet<" << rowType << "> " << prefix << "Sets[] = {\n" << sets.str() << "};\n";
    o << "const MarkerKey " << prefix << "Keys[] = {\n";
    int keyCount = 0;
    for (size_t i = 0; i < groups.size(); ++i)
        for (const auto& k : groups[i]) {
            o << "    {" << quoted(k.text) << ", " << (k.byName ? "true" : "false") << ", " << i << "},\n";
            ++keyCount;
        }
    o << "};\n\n";
    o << "} // namespace\n\n";
    o << "const MarkerTable<" << rowType << "> " << tableName << " = {" << prefix << "Keys, " << keyCount
      << ", " << prefix << "Sets, " << setIndex << "};\n\n";
    o << "namespace {\n\n";
}

} // namespace

const std::vector<std::vector<MarkerKeySpec>>& beamMarkerKeys() {
    static const std::vector<std::vector<MarkerKeySpec>> keys = {
        {C("Aethyr Destroyer")},
        {C("Unknown class")},
        {C("Ve´ruun DD")},
        {C("Harrow class BB-TS")},
        {C("Warship Wanderer BB-WS")},
        {C("Strain 3316 Bioship")},
        {C("KT class FF-EX")},
        {N("Pellan class Battlestation"), N("Oroqua class Battlestation")},
        {N("Starbase 208")},
        {N("Far station 4"), N("Vessa Kel"), N("Dravo Kel")},
        {C("TU")},
        {C("Ulmera class CA-CC")},
        {C("Umbral class CL-SC")},
        {C("Lattice class BB-CC"), C("Tactical Lattice class BB-WS")},
        {C("Ilvane class BB-WS")},
        {C("Prism class CA-SC")},
        {C("Dartwing class WD-EX")},
        {C("Orbis class BC-CC"), C("Orbis class BB-WS"), C("Orbis class CA-EX")},
        {C("Augury class BB-TS")},
        {C("Colossus class BB-WS")},
        {C("Templar class BC-WS")},
        {C("Halcyon R class BB-WS")},
        {C("Almagest class FF-SC")},
        {C("Drifter class BC-FS")},
        {C("Ve´ruun BB")},
        {C("Aurelian class BC-WS")},
        {C("Zhorran class BC-WS")},
        {C("Oriel class WD-FS")},
        {C("Calder class DD-ES")},
        {C("Tundra class DD-EX")},
        {C("Harrier class WD-FS")},
        {C("Manticore class CL-EX")},
        {C("Ith´Vaal class CA-SC")},
        {C("Wyvern class FF-ES")},
        {C("Pulsar R class DD-ES"), C("Pulsar class FF-SC")},
        {C("Longboat class CL-ES")},
        {C("Turvic class CA-WS")},
        {C("Mor´Essa class CL-WS")},
        {C("Moxen class CA-WS")},
        {C("Veskid class FF-EX")},
        {C("Oskarn class BC-WS")},
        {C("Skirmisher class DD-ES")},
        {C("Vel´Tharis class CA-CC"), C("Vel´Tharis V class BC-CC"), C("Vel´Tharis R class DN-WS")},
        {C("Selkie class DD-CC")},
        {C("Ghe´Rast class BC-WS")},
        {C("Sul´Dakh class BB-WS")},
        {C("Paragon R class BC-WS")},
        {C("Paragon class CL-CC")},
        {C("Cutlass class DD-ES")},
        {C("Halcyon class BC-CC")},
        {C("Envoy class CL-CC")},
        {C("Pravex class BC-WS")},
        {C("Cirrus class CA-FS"), C("Cirrus class CA-SC")},
        {C("Lyrix class CA-FS")},
        {C("Meridian class BB-WS")},
        {C("Meridian R class BB-WS")},
        {C("Wayfarer class CL-EX"), C("Lastlight Wanderer")},
        {C("Bulwark class CL-WS")},
    };
    return keys;
}

const std::vector<std::vector<MarkerKeySpec>>& torpedoMarkerKeys() {
    static const std::vector<std::vector<MarkerKeySpec>> keys = {
        {C("Aethyr Destroyer")},
        {C("Unknown class")},
        {C("Ve´ruun DD")},
        {C("Leviathan class BC-WS")},
        {C("Harrow class BB-TS")},
        {C("Warship Wanderer BB-WS")},
        {C("KT class FF-EX")},
        {N("Vessa Kel"), N("Dravo Kel")},
        {N("Pellan class Battlestation"), N("Oroqua class Battlestation")},
        {N("Starbase 208")},
        {N("Far station 4")},
        {C("TU")},
        {C("Ulmera class CA-CC")},
        {C("Umbral class CL-SC")},
        {C("Thessk FF-WS")},
        {C("Tactical Lattice class BB-WS")},
        {C("Lattice class BB-CC")},
        {C("Ilvane class BB-WS")},
        {C("Prism class CA-SC")},
        {C("Dartwing class WD-EX")},
        {C("Orbis class BC-CC"), C("Orbis class BB-WS"), C("Orbis class CA-EX")},
        {C("Augury class BB-TS")},
        {C("Colossus class BB-WS")},
        {C("Templar class BC-WS")},
        {C("Halcyon R class BB-WS")},
        {C("Almagest class FF-SC")},
        {C("Drifter class BC-FS")},
        {C("Falchion class BB-WS")},
        {C("Ve´ruun BB")},
        {C("Aurelian class BC-WS")},
        {C("Zhorran class BC-WS")},
        {C("Oriel class WD-FS")},
        {C("Calder class DD-ES"), C("Moxen class CA-WS"), C("Veskid class FF-EX")},
        {C("Tundra class DD-EX")},
        {C("Harrier class WD-FS")},
        {C("Manticore class CL-EX")},
        {C("Ith´Vaal class CA-SC")},
        {C("Wyvern class FF-ES")},
        {C("Kestrel class FF-ES")},
        {C("Pulsar R class DD-ES")},
        {C("Longboat class CL-ES")},
        {C("Pulsar class FF-SC")},
        {C("Ta´Vesh class CL-WS")},
        {C("Turvic class CA-WS")},
        {C("Mor´Essa class CL-WS")},
        {C("Oskarn class BC-WS")},
        {C("Skirmisher class DD-ES")},
        {C("Vel´Tharis class CA-CC"), C("Vel´Tharis V class BC-CC"), C("Vel´Tharis R class DN-WS")},
        {C("Selkie class DD-CC")},
        {C("Ghe´Rast class BC-WS")},
        {C("Cutlass class DD-ES")},
        {C("Halcyon class BC-CC"), C("Envoy class CL-CC")},
        {C("Cirrus class CA-FS"), C("Cirrus class CA-SC")},
        {C("Lyrix class CA-FS")},
        {C("Sul´Dakh V class BB-WS")},
        {C("Sul´Dakh class BB-WS")},
        {C("Ke´Shet class DD-ES"), C("Ke´Shet class FF-EX")},
        {C("Paragon R class BC-WS"), C("Paragon class CL-CC")},
        {C("Pravex class BC-WS")},
        {C("Wayfarer class CL-EX"), C("Lastlight Wanderer")},
        {C("Meridian class BB-WS"), C("Meridian R class BB-WS")},
        {C("Bulwark class CL-WS")},
    };
    return keys;
}

const std::vector<std::vector<MarkerKeySpec>>& pulseMarkerKeys() {
    static const std::vector<std::vector<MarkerKeySpec>> keys = {
        {C("Leviathan class BC-WS")},
        {C("Thessk FF-WS")},
        {C("Lattice class BB-CC"), C("Tactical Lattice class BB-WS")},
        {C("Orbis class BB-WS")},
        {C("Templar class BC-WS")},
        {C("Drifter class BC-FS")},
        {C("Falchion class BB-WS")},
        {C("Sul´Dakh V class BB-WS")},
        {C("Kestrel class FF-ES")},
        {C("Ta´Vesh class CL-WS"), C("Ke´Shet class DD-ES"), C("Ke´Shet class FF-EX")},
        {C("Vel´Tharis class CA-CC"), C("Vel´Tharis V class BC-CC"), C("Vel´Tharis R class DN-WS")},
        {C("Ghe´Rast class BC-WS")},
        {C("Pravex class BC-WS")},
        {C("Bulwark class CL-WS")},
    };
    return keys;
}

int markerKeyType(const MarkerKeySpec& key) {
    for (const auto& d : shipDesigns()) {
        if (!key.byName && d.shipClass == key.text) return d.type;
        if (key.byName)
            for (const auto& n : d.names)
                if (n == key.text) return d.type;
    }
    throw std::logic_error("no ship type for marker key " + key.text);
}

std::string markerTableSource() {
    std::ostringstream o;
    o << "// Generated by the data generator from the ship designs that draw the\n"
         "// wireframes (datagen_marker_table); do not edit by hand.\n"
         "#include \"bridge/marker_geometry_table.h\"\n\n"
         "namespace bridge {\n\n"
         "namespace {\n\n"
         "using K = BeamMarkerKind;\n"
         "using F = MarkerFrame;\n\n";
    emitTable(o, Kind::Beam, beamMarkerKeys(), "beam", "BeamMarkerRow", "znackypaprsku");
    emitTable(o, Kind::Torpedo, torpedoMarkerKeys(), "torpedo", "BoxMarkerRow", "znackytorpedometu");
    emitTable(o, Kind::Pulse, pulseMarkerKeys(), "pulse", "BoxMarkerRow", "znackypulznichdel");
    o << "} // namespace\n\n} // namespace bridge\n";
    return o.str();
}

} // namespace datagen
