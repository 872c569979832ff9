#pragma once
// The design table of the 81 ship types: one row per type with its class
// string, race, hull size, role, picture length and weapon kit. Every ship
// file value, picture and marker row is derived from these rows (and the hull
// geometry of ship_geometry.h), so balancing a ship means editing its row.
#include <array>
#include <string>
#include <vector>

namespace datagen {

// Hull size classes, in ascending order of strength and price.
enum class HullSize { FF, DD, WD, CL, CA, BC, BB, DN, SB, TR, TU };

// The silhouette family a hull is drawn in.
enum class HullStyle {
    Ostari,
    Vashren,
    Tesseri,
    Qadari,
    NullixCube,
    NullixSphere,
    NullixPrism,
    NullixDart,
    Hegemar,
    Thessk,
    Unknown,
    Veruun,
    Bioship,
    Aethyr,
    Station,
    Transport,
    Turret,
};

struct ShipDesign {
    int type = 0;
    std::string shipClass;
    int race = 1;
    HullSize size = HullSize::FF;
    HullStyle style = HullStyle::Ostari;
    const char* role = "";      // one line for the ship text
    int length = 60;            // battle picture length along the nose, pixels
    double aspect = 0.5;        // width / length of the hull
    double strength = 1.0;      // multiplies defences and weapon damage
    int beams = 0;              // emitters (the bioship's discharge is emitter 1)
    std::array<int, 4> tubes{}; // torpedo tubes per launcher (fore, starboard, aft, port)
    int tubeSlots = 2;          // rounds per tube
    std::array<int, 4> guns{};  // pulse guns per bank
    int gunSlots = 2;           // bolts per gun
    bool cloak = false;
    int variant = 0;                // picks details within a style
    std::vector<std::string> names; // the ten ship names
};

const std::vector<ShipDesign>& shipDesigns();
const ShipDesign& shipDesign(int type);

// The ship types whose battle picture is drawn (the others borrow one).
bool ownsPicture(int type);
bool ownsWireframe(int type);
// The type whose hull (battle picture and wireframe) a type draws with.
int pictureOwner(int type);
int wireframeOwner(int type);

} // namespace datagen
