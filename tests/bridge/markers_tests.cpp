// Weapon readiness markers: their colours and the marker geometry rows.
#include "bridge_fixture.h"

#include "battle/display_mode.h"
#include "bridge/marker_geometry_table.h"
#include "bridge/markers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using bridge::BeamMarkerKind;
using bridge::BoxMarkerRow;
using bridge::MarkerFrame;
using hxbridge::BridgeFixture;

// Colours are written blue, green, red from the high byte down, so 0x0000FF is red and 0x00FFFF is
// yellow.
constexpr plat::Color kGrey = 0x808080, kRed = 0x0000FF, kYellow = 0x00FFFF, kGreen = 0x008000,
                      kBrightGreen = 0x00EF00, kBlack = 0x000000;

// Runs the table lookup for one class, name and emitter and flattens each row it reports into
// plain integers: kind, frame, then the coordinates in use. An empty result therefore means that
// no row matched, and whole rows can be compared with ==.
std::vector<std::vector<int>> beamRows(const std::string& cls, const std::string& name, int e) {
    std::vector<std::vector<int>> out;
    bridge::forEachBeamMarker(cls, name, e, [&](const bridge::BeamMarkerRow& r) {
        std::vector<int> v{static_cast<int>(r.kind), static_cast<int>(r.frame)};
        // The number of values depends on the kind. A polyline has two per point, so a count of 4
        // gives 8; an arc has a box and two points, 8; a double arc has a box and four points, 12;
        // a line or an ellipse has 4. Entries of v beyond that are left out of the comparison.
        const int n = r.kind == BeamMarkerKind::Polyline    ? 2 * r.count
                      : r.kind == BeamMarkerKind::DoubleArc ? 12
                      : r.kind == BeamMarkerKind::Arc       ? 8
                                                            : 4;
        for (int i = 0; i < n; ++i) v.push_back(r.v[i]);
        out.push_back(v);
    });
    return out;
}

// The box counterpart of beamRows, for launcher k and tube m. It passes an empty ship name, so it
// can only find rows keyed by class; rows keyed by name need a direct call, as the odd cases below
// make.
std::vector<std::vector<int>> boxRows(const bridge::MarkerTable<BoxMarkerRow>& t, const std::string& cls,
                                      int k, int m) {
    std::vector<std::vector<int>> out;
    bridge::forEachBoxMarker(t, cls, "", k, m, [&](const BoxMarkerRow& r) {
        out.push_back({static_cast<int>(r.frame), r.x0, r.y0, r.w, r.h, r.dx, r.dy});
    });
    return out;
}

// The kinds and frames are turned into integers so that they can stand in the same vector as the
// coordinates, in the order beamRows and boxRows push them.
constexpr int L = static_cast<int>(BeamMarkerKind::Line), PL = static_cast<int>(BeamMarkerKind::Polyline),
              A = static_cast<int>(BeamMarkerKind::Arc), DA = static_cast<int>(BeamMarkerKind::DoubleArc),
              E = static_cast<int>(BeamMarkerKind::Ellipse);
constexpr int PF = static_cast<int>(MarkerFrame::Panel), SF = static_cast<int>(MarkerFrame::Screen),
              SX = static_cast<int>(MarkerFrame::ScreenX);

// Pins selected rows of the marker tables by value, so a change to one of these coordinates, sizes
// or keys fails here without anything being drawn.
TEST(MarkerTables, TellingRowsStandAsTheGameHasThem) {
    struct BeamCase {
        const char* cls;
        int e;
        std::vector<int> row;
    };
    // Each row reads kind, frame, coordinates. The Tundra polyline, for example, has 8 numbers
    // after the frame, so its count must be 4; a wrong count would change the vector's length and
    // fail the comparison.
    const BeamCase beams[] = {
        {"Bulwark class CL-WS", 1, {E, PF, 300, 80, 313, 92}},
        {"Bulwark class CL-WS", 2, {L, PF, 369, 80, 369, 94}},
        {"Templar class BC-WS", 1, {L, PF, 374, 77, 374, 84}},
        {"Templar class BC-WS", 2, {L, PF, 374, 93, 374, 100}},
        {"Templar class BC-WS", 3, {A, PF, 270, 63, 372, 115, 369, 81, 306, 63}},
        {"Templar class BC-WS", 4, {A, PF, 270, 63, 372, 115, 307, 112, 369, 96}},
        {"Templar class BC-WS", 5, {DA, PF, 250, 55, 392, 123, 388, 88, 300, 50, 300, 126, 388, 88}},
        {"Templar class BC-WS", 6, {L, PF, 285, 71, 285, 104}},
        {"Tundra class DD-EX", 2, {PL, PF, 371, 71, 358, 59, 341, 51, 322, 47}},
        {"Warship Wanderer BB-WS", 6, {A, SF, 275, 483, 382, 545, 380, 505, 312, 484}},
    };
    for (const BeamCase& c : beams) {
        const auto rows = beamRows(c.cls, "", c.e);
        // Exactly one row must match. The assertion leaves the test on failure, which keeps
        // rows[0] from being read out of an empty vector.
        ASSERT_EQ(rows.size(), 1u) << c.cls << " " << c.e;
        EXPECT_EQ(rows[0], c.row) << c.cls << " " << c.e;
    }
    struct BoxCase {
        bool torpedo;
        const char* cls;
        int k, m;
        std::vector<int> row;
    };
    // Each row reads frame, x0, y0, w, h, dx, dy, where dx and dy are the step from one slot to
    // the next. With dx = 8 the slots run to the right; with dx = 0 and dy = 9 they run downwards.
    const BoxCase boxes[] = {
        {true, "Bulwark class CL-WS", 1, 1, {PF, 325, 70, 2, 2, 8, 0}},
        {true, "Bulwark class CL-WS", 1, 2, {PF, 325, 103, 2, 2, 8, 0}},
        {true, "Bulwark class CL-WS", 3, 1, {PF, 240, 80, 2, 2, 8, 0}},
        {true, "Bulwark class CL-WS", 3, 2, {PF, 240, 93, 2, 2, 8, 0}},
        {true, "Meridian class BB-WS", 1, 1, {SF, 354, 512, 2, 2, 8, 0}},
        {false, "Bulwark class CL-WS", 1, 1, {PF, 285, 51, 2, 2, 8, 0}},
        {false, "Bulwark class CL-WS", 1, 2, {PF, 295, 58, 2, 2, 8, 0}},
        {false, "Bulwark class CL-WS", 1, 3, {PF, 295, 113, 2, 2, 8, 0}},
        {false, "Bulwark class CL-WS", 1, 4, {PF, 285, 120, 2, 2, 8, 0}},
        {false, "Pravex class BC-WS", 1, 1, {SX, 257, 60, 2, 4, 0, 9}},
    };
    for (const BoxCase& c : boxes) {
        const auto rows =
            boxRows(c.torpedo ? bridge::znackytorpedometu : bridge::znackypulznichdel, c.cls, c.k, c.m);
        ASSERT_EQ(rows.size(), 1u) << c.cls << " " << c.k << "/" << c.m;
        EXPECT_EQ(rows[0], c.row) << c.cls << " " << c.k << "/" << c.m;
    }
    // The rows that break the usual pattern: box size and step per slot.
    struct OddCase {
        bool torpedo;
        const char* cls;
        const char* name;
        int k, m;
        int w, h, dx, dy;
    };
    // Only size and step are compared here, not frame or position. The accented class names must
    // match the table's keys exactly, and a height of -2 is kept with its sign.
    const OddCase odd[] = {
        {true, "Lyrix class CA-FS", "", 1, 11, 2, 2, 0, 0}, // eleven tubes, one marker per tube
        {true, "Warship Wanderer BB-WS", "", 2, 1, 2, 2, 8, -4},
        {true, "Warship Wanderer BB-WS", "", 4, 1, 2, 2, 8, 4},
        {true, "", "Pellan class Battlestation", 3, 1, 2, 1, 8, 0},
        {true, "", "Oroqua class Battlestation", 3, 1, 2, 1, 8, 0},
        {true, "Leviathan class BC-WS", "", 1, 1, 7, 4, 8, 0},
        {false, "Ta\u00b4Vesh class CL-WS", "", 1, 1, 2, -2, 0, 9},
        {false, "Ke\u00b4Shet class DD-ES", "", 1, 1, 2, -2, 0, 9},
        {false, "Pravex class BC-WS", "", 1, 1, 2, 4, 0, 9},
        {false, "Pravex class BC-WS", "", 3, 1, 2, 3, 0, 9},
    };
    for (const OddCase& c : odd) {
        std::vector<std::vector<int>> rows;
        // Called directly instead of through boxRows because the two Battlestation rows are found
        // by name, with an empty class.
        bridge::forEachBoxMarker(c.torpedo ? bridge::znackytorpedometu : bridge::znackypulznichdel, c.cls,
                                 c.name, c.k, c.m, [&](const BoxMarkerRow& r) {
                                     rows.push_back({r.w, r.h, r.dx, r.dy});
                                 });
        ASSERT_EQ(rows.size(), 1u) << c.cls << c.name;
        EXPECT_EQ(rows[0], (std::vector<int>{c.w, c.h, c.dx, c.dy})) << c.cls << c.name;
    }
    // Tube 11 has a row in the list above; tube 12 is one past the last and must find nothing.
    EXPECT_TRUE(boxRows(bridge::znackytorpedometu, "Lyrix class CA-FS", 1, 12).empty());

    // Keys are whole, exact and case-sensitive; stations go by name.
    EXPECT_TRUE(beamRows("bulwark class CL-WS", "", 1).empty());
    // A trailing blank is enough to miss the key, so the lookup does not trim.
    EXPECT_TRUE(beamRows("Bulwark class CL-WS ", "", 1).empty());
    EXPECT_TRUE(beamRows("Bulwark class CL-WS", "", 19).empty());
    EXPECT_FALSE(beamRows("Whatever", "Starbase 208", 1).empty());
    // The same text given as the class finds nothing: class and name are separate keys and cannot
    // stand in for each other.
    EXPECT_TRUE(beamRows("Starbase 208", "Renamed", 1).empty());
}

// A player with two ready beam emitters and an enemy in front. The base constructor has already
// made ship 1, so this one only adjusts it, and addship then makes ship 2 the player's target
// because none was set.
struct Markers : BridgeFixture {
    Markers() {
        auto& p = ship(1);
        p.shipclass = "Bulwark class CL-WS";
        p.beamcount = 2;
        // With a maximum of 100 a beam's charge reads directly as a percentage.
        for (int e = 1; e <= 2; ++e) p.beammax[e] = 100, p.beamarc[e] = 1, p.beamstatus[e] = 1;
        addship(2, p.x + 500, p.y); // dead ahead
    }
    // Colour of emitter 2's marker, a line at P + (369, 80..94).
    plat::Color beamColour() {
        // Clearing first ensures that the pixel read comes from this call and not from an earlier
        // one. Row 87 is the middle of the line's span from 80 to 94.
        clear();
        bridge::weaponmarkers(f(), ship(1));
        return pixel(f().battle.panelx + 369, f().battle.panely + 87);
    }
};

TEST(WeaponMarkers, BeamColoursByReadinessDamageAndTarget) {
    struct Case {
        double charge;
        int status, arc;
        double targetdx;
        int visibility;
        plat::Color colour;
    };
    // Charge alone gives grey up to 30 %, red above it, yellow at 95 % and a ready green above
    // that. The ready green is bright only if the target is within the arc, no farther than 2000
    // and visible enough; otherwise it is the darker one. Statuses 3 and 4 override the charge:
    // 100 % is red under status 3, and 10 % is black under status 4 where it would otherwise be
    // grey.
    const Case cases[] = {
        {30, 1, 1, 500, 255, kGrey},          {30.5, 1, 1, 500, 255, kRed},
        {60, 1, 1, 500, 255, kRed},           {95, 1, 1, 500, 255, kYellow},
        {95.5, 1, 1, 500, 255, kBrightGreen}, {95.5, 1, 3, 500, 255, kGreen},   // outside its sectors
        {100, 1, 1, 2000, 255, kBrightGreen}, {100, 1, 1, 2000.5, 255, kGreen}, // range
        {100, 1, 1, 500, 50, kGreen},         {100, 2, 1, 500, 255, kBrightGreen},
        {100, 3, 1, 500, 255, kRed},          {10, 4, 1, 500, 255, kBlack},
    };
    for (const Case& c : cases) {
        Markers fx;
        auto& p = fx.ship(1);
        p.beamcharge[2] = c.charge, p.beamstatus[2] = static_cast<uint8_t>(c.status);
        p.beamarc[2] = static_cast<uint8_t>(c.arc);
        fx.ship(2).x = p.x + c.targetdx;
        fx.ship(2).visibility = static_cast<uint8_t>(c.visibility);
        fx.ship(2).revealed = 1; // revealing does not light a marker
        // The surface stores 16-bit colours, so the expected colour takes the same round trip
        // before the comparison.
        EXPECT_EQ(fx.beamColour(), plat::FromRgb565(plat::ToRgb565(c.colour)))
            << c.charge << " status " << c.status << " arc " << c.arc << " at " << c.targetdx;
    }
}

TEST(WeaponMarkers, TorpedoSlotsAndLauncherArcs) {
    // The bearing boundaries belong to no launcher.
    struct Arc {
        double b;
        int k;
    };
    // Here k = 0 means that all four launchers must refuse the bearing. Launcher 1's arc wraps
    // through zero: it takes 224.1, 0 and 31.9 but neither 224 nor 32.
    for (const Arc a : {Arc{0, 1}, Arc{31.9, 1}, Arc{32, 0}, Arc{64, 2}, Arc{96, 0}, Arc{128, 3}, Arc{192, 4},
                        Arc{224, 0}, Arc{224.1, 1}}) {
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(bridge::inlauncherarc(k, a.b), k == a.k) << a.b << " " << k;
    }

    Markers fx;
    auto& p = fx.ship(1);
    // Without beams, no beam marker can reach the areas checked below.
    p.beamcount = 0;
    p.warhead = 1;
    auto& l = p.launchers[1];
    // Launcher 1 has one tube with two slots. Each slot has its own reload time and tick, and the
    // marker's colour follows the tick as a share of the time.
    l.installed = 1, l.tubes = 1, l.tubeslots[1] = 2;
    l.reloadtime[1][1][1] = 100, l.reloadtick[1][1] = 99;  // slot 1: yellow up to 99 %
    l.reloadtime[1][1][2] = 100, l.reloadtick[1][2] = 100; // slot 2: ready, target ahead
    fx.clear();
    bridge::weaponmarkers(fx.f(), p);
    const int px = fx.f().battle.panelx, py = fx.f().battle.panely;
    // Slot s of row (325, 70, 2, 2, 8, 0) is the box from (325 + 8 s, 70).
    EXPECT_TRUE(fx.anyPixel(px + 331, py + 68, px + 337, py + 74, kYellow));
    // Slot 2 starts at 325 + 16 = 341 and slot 1 at 333. The two areas searched do not overlap, so
    // neither marker can satisfy the other's check.
    EXPECT_TRUE(
        fx.anyPixel(px + 339, py + 68, px + 345, py + 74, plat::FromRgb565(plat::ToRgb565(kBrightGreen))));
    l.installed = 0; // a launcher not installed draws nothing even with tubes set
    fx.clear();
    bridge::weaponmarkers(fx.f(), p);
    EXPECT_FALSE(fx.anyNonBlack(px + 320, py + 60, px + 350, py + 80));
}

TEST(WeaponMarkers, ScreenRowsMoveWithThePanel) {
    // The panel picture, 800 x 170, stands at (0, 430) on the 800 x 600 screen
    // and at (112, 598) on the 1024 x 768 one: the screen rows move with it.
    struct Case {
        int width, height;
        int x, y; // Meridian's fore tube 1, slot 1: row (354, 512, 2, 2, 8, 0)
    };
    // The row's x of 354 plus one step of 8 gives 362 for slot 1. On the larger screen the panel
    // has moved by 112 and 598 - 430 = 168, which gives 474 and 680.
    for (const Case c : {Case{800, 600, 362, 512}, Case{1024, 768, 474, 680}}) {
        BridgeFixture fx;
        auto& panel = fx.f().ImageListPanel;
        panel.clear();
        // These 38 fillers take items 0 to 37, so the 800 x 170 picture becomes item 38, the panel
        // picture. It is in the list before the mode is set; the panel's place fits its size,
        // (1024 - 800) / 2 = 112 and 768 - 170 = 598.
        for (int i = 0; i < 38; ++i) panel.add(plat::Surface(1, 1));
        panel.add(plat::Surface(800, 170));
        battle::fullscreen(fx.f(), c.width, c.height, 1);
        auto& p = fx.ship(1);
        p.shipclass = "Meridian class BB-WS";
        // The drawing routines below are called directly, without weaponmarkers, so the test sets
        // the pen and brush itself and looks for white.
        fx.f().Draw.canvas().pen = {0xFFFFFF, 1};
        fx.f().Draw.canvas().brush.color = 0xFFFFFF;
        bridge::vykreslitorpedomety(fx.f(), p, 1, 1, 1);
        EXPECT_TRUE(fx.anyPixel(c.x, c.y, c.x + 2, c.y + 2, 0xFFFFFF)) << c.width;
        // A width of 2 fills columns x and x + 1 only; column x + 2 must stay dark.
        EXPECT_FALSE(fx.anyPixel(c.x + 2, c.y, c.x + 3, c.y + 3, 0xFFFFFF)) << c.width; // right edge out
        EXPECT_FALSE(fx.anyPixel(c.x - 1, c.y - 1, c.x, c.y + 3, 0xFFFFFF)) << c.width;
        // A beam screen row and an x-only row move the same way.
        fx.clear();
        p.shipclass = "Warship Wanderer BB-WS";
        bridge::vykreslipaprsek(fx.f(), p, 7); // line (288, 528) -> (280, 530) on the 800 x 600 screen
        const int dx = c.width == 800 ? 0 : 112, dy = c.width == 800 ? 0 : 168;
        EXPECT_TRUE(fx.anyPixel(288 + dx, 528 + dy, 289 + dx, 529 + dy, 0xFFFFFF)) << c.width;
        fx.clear();
        p.shipclass = "Pravex class BC-WS";
        // In this row only x follows the screen frame. The y is counted from the panel's top, so
        // slot 1 begins at 60 + 9 = 69 below it and dy is not added.
        bridge::vykreslipulznidela(fx.f(), p, 1, 1, 1); // x 257 on the screen, y 60 below the panel top
        const int py = fx.f().battle.panely;
        EXPECT_TRUE(fx.anyPixel(257 + dx, py + 69, 259 + dx, py + 73, 0xFFFFFF)) << c.width;
    }
}

} // namespace
