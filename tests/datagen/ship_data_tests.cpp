// The generated ship types: every file read through the game's own readers,
// the pictures, thumbnails and texts beside them, the balance a player
// expects, the marker rows on the hulls they mark, and the committed marker
// source reproduced from the designs.
#include "ship_art.h"
#include "ship_design.h"
#include "ship_files.h"
#include "ship_geometry.h"
#include "ship_markers.h"
#include "support/test_game.h"

#include "app/ship_type_table.h"
#include "battle/display_mode.h"
#include "battle/ship_file.h"
#include "battle/ship_model.h"
#include "battle/ship_price.h"
#include "bridge/marker_geometry_table.h"
#include "bridge/markers.h"
#include "platform/image_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <type_traits>

namespace {

// Binary mode keeps carriage returns and other bytes as stored, which the line-end checks and the
// byte-for-byte comparisons below rely on. A file that cannot be opened gives an empty string, so
// a missing file shows up as a failed comparison or a line count of 0, not as an exception.
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Takes its argument by value, so the caller's stem keeps its backslashes for the game's readers
// while the copy becomes a path for the standard streams: "a\b" turns into "a/b".
std::string slashed(std::string p) {
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

// Flattens the groups into plain texts for membership tests. The grouping and the station flag are
// dropped here; expectKeyOrder checks those on the finished tables. Lookups are exact, so case and
// spaces count.
std::set<std::string> keysOf(const std::vector<std::vector<datagen::MarkerKeySpec>>& groups) {
    std::set<std::string> out;
    for (auto& g : groups)
        for (auto& k : g) out.insert(k.text);
    return out;
}

// Launchers are numbered from 1 to 4. One counts only when it is marked installed and has at least
// one tube, so neither an installed launcher without tubes nor tube data on a launcher that is not
// installed makes a ship a torpedo carrier.
bool anyTubes(const battle::Tlod& s) {
    for (int k = 1; k <= 4; ++k)
        if (s.launchers[k].installed == 1 && s.launchers[k].tubes > 0) return true;
    return false;
}

// Base for the tests that need the built data folder. A skip raised in SetUp keeps the test body
// from running, so a tree without generated data reports skipped tests instead of a row of failed
// file reads.
class ShipData : public ::testing::Test {
protected:
    void SetUp() override {
        if (!hxtest::builtDataPresent()) GTEST_SKIP() << "generated data missing";
    }
};

} // namespace

// Checks each type along two routes: the raw bytes of its file, then the ship object the game's
// loader fills from that file. The object is compared with the design it was generated from and
// with the marker keys, so a disagreement between file writer, loader, price and marker tables
// surfaces here under the type's number.
TEST_F(ShipData, EveryTypeReadsThroughTheGameReadersWithMeaningfulValues) {
    hxtest::TestGame game;
    TForm1& f = game.f();
    // These are the keys the marker generator works from, not the compiled tables. They are
    // compared with the weapons the loaded ship carries further down.
    const auto beamKeys = keysOf(datagen::beamMarkerKeys());
    const auto torpKeys = keysOf(datagen::torpedoMarkerKeys());
    const auto pulseKeys = keysOf(datagen::pulseMarkerKeys());
    for (int t = 0; t < app::kShipTypeCount; ++t) {
        SCOPED_TRACE("type " + std::to_string(t));
        const std::string stem = app::shipTypePath(t);
        // The price reader counts lines and the ship reader counts values: the
        // file must hold exactly one non-empty line per value.
        std::string raw = slurp(game.path("data/game/" + slashed(stem) + ".dat"));
        int lines = 0;
        size_t pos = 0;
        bool emptyLine = false, bareLf = false;
        // Walks from one line feed to the next. The distance e - pos includes the carriage return,
        // so a line "12" gives 3 and a line holding nothing but its line end gives 1.
        while (pos < raw.size()) {
            size_t e = raw.find('\n', pos);
            // This has to stop the test at once: with npos, pos = e + 1 would wrap round to 0 and
            // the loop would start over without end.
            ASSERT_NE(e, std::string::npos) << "last line without its line end";
            // The e == pos test comes first so that raw[e - 1] is not read before the start of the
            // string when the file opens with a line feed.
            if (e == pos || raw[e - 1] != '\r') bareLf = true;
            if (e - pos <= 1) emptyLine = true;
            ++lines;
            pos = e + 1;
        }
        EXPECT_EQ(lines, 515);
        EXPECT_FALSE(emptyLine);
        EXPECT_FALSE(bareLf);

        auto s = battle::Tlod::Create(0, 255, 0, 0);
        // Set again for each type, so that all of them load from the same battle state whatever
        // the previous load left behind.
        f.battle.shipcounter = 1;
        f.battle.nameoffset = 0;
        ASSERT_NO_THROW(battle::nactilod(f, *s, stem));
        const datagen::ShipDesign& d = datagen::shipDesign(t);
        EXPECT_EQ(s->shipclass, d.shipClass);
        // Shields are indexed from 1 to 4, like the launchers and pulse banks below; index 0 is
        // not part of the check.
        for (int q = 1; q <= 4; ++q) EXPECT_GT(s->shield[q], 0);
        EXPECT_GT(s->hull, 0);
        EXPECT_GT(s->armour, 0);
        EXPECT_GT(s->energy, 0);
        // A ship comes out of its file with full energy.
        EXPECT_EQ(s->energy, s->energymax);
        EXPECT_LT(s->sensorstrength, 100);
        EXPECT_GE(s->race, 1);
        EXPECT_LE(s->race, 6);
        EXPECT_FALSE(s->name.empty());

        // Every divisor the rules use is positive where the weapon exists.
        for (int k = 1; k <= 4; ++k) {
            const auto& b = s->pulsebanks[k];
            // A bank that is not installed may hold zeros, so only installed banks have their slot
            // capacities checked.
            if (b.installed != 1) continue;
            for (int m = 1; m <= b.cannons; ++m)
                for (int sl = 1; sl <= b.cannonslots[m]; ++sl) EXPECT_GT(b.capacity[m][sl], 0);
        }
        for (int e = 1; e <= s->beamcount; ++e) EXPECT_GT(s->beammax[e], 0);
        if (anyTubes(*s)) {
            EXPECT_EQ(s->hastorpedoes, 1);
            // Speed times lifetime is the distance a torpedo covers. This line looks at launchers
            // 1 and 3 together; the loop below asks the same reach of each installed launcher by
            // itself.
            EXPECT_GT(s->launchers[1].speed * s->torpedolife + s->launchers[3].speed * s->torpedolife, 4000);
            bool pending = false;
            for (int k = 1; k <= 4; ++k) {
                const auto& l = s->launchers[k];
                if (l.installed != 1) continue;
                EXPECT_GT(l.speed * s->torpedolife, 4000) << "launcher " << k;
                for (int m = 1; m <= l.tubes; ++m)
                    for (int sl = 1; sl <= l.tubeslots[m]; ++sl) {
                        // The first index of reloadtime is the warhead kind. Both kinds must have
                        // a positive time, because the player's choice of warhead decides which
                        // one is used.
                        EXPECT_GT(l.reloadtime[1][m][sl], 0);
                        EXPECT_GT(l.reloadtime[2][m][sl], 0);
                        EXPECT_EQ(l.loaded[m][sl], 1);
                        // A loaded slot starts with its counter at the reload time of the warhead
                        // selected in the file. With warhead 2 selected, for instance, the counter
                        // must equal reloadtime[2] of that same tube and slot, not reloadtime[1].
                        EXPECT_EQ(l.reloadtick[m][sl], l.reloadtime[s->warhead][m][sl]);
                        // Gathered over all installed launchers: the test asks for at least one
                        // pending slot on the ship, not one on each launcher.
                        pending = pending || l.reloadpending[m][sl] == 1;
                    }
            }
            EXPECT_TRUE(pending);
            EXPECT_GT(s->torpedostock[s->warhead], 0);
        }

        // The class is a key of the game: the kit it carries is the kit its
        // marker keys show (stations by name).
        const std::string key = s->shipclass == "SB" ? s->name : s->shipclass;
        // TR carries no weapons and therefore appears in none of the three key sets, so it has to
        // be accepted by name here.
        bool known = beamKeys.count(key) || torpKeys.count(key) || pulseKeys.count(key) || key == "TR";
        EXPECT_TRUE(known) << key;
        // The equality works in both directions: a ship with beams but no beam markers fails, and
        // so does one with beam markers but no beams. The next two lines do the same for torpedoes
        // and pulse weapons.
        EXPECT_EQ(s->hasbeams == 1, beamKeys.count(key) == 1) << key;
        EXPECT_EQ(anyTubes(*s), torpKeys.count(key) == 1) << key;
        EXPECT_EQ(s->haspulse == 1, pulseKeys.count(key) == 1) << key;
        // SB and TU are the immobile types, so both ends of their speed range are zero; any other
        // class must be able to move.
        if (s->shipclass == "SB" || s->shipclass == "TU") {
            EXPECT_EQ(s->maxspeed, 0);
            EXPECT_EQ(s->minspeed, 0);
        } else {
            EXPECT_GT(s->maxspeed, 0);
        }
        if (s->shipclass == "TR") {
            EXPECT_FALSE(s->hasbeams || s->haspulse || s->hastorpedoes);
        }
        if (s->shipclass == "Augury class BB-TS" || s->shipclass == "Harrow class BB-TS") {
            EXPECT_GE(s->energy, 271);
        }

        // The left side is the price the game works out from the files, the right side the one the
        // generator derives from the design. They must agree for the game to charge what the
        // balance test below examines.
        EXPECT_EQ(battle::nactiprestige(f, t), datagen::shipPrice(t));

        // Pictures, with the borrowed ones where the type table says so.
        plat::Surface pic =
            plat::LoadPicture(plat::ProgramPath("data\\game\\" + app::shipPicturePath(t) + ".bmp"));
        EXPECT_GE(std::max(pic.width(), pic.height()), 40);
        EXPECT_LE(std::max(pic.width(), pic.height()), 270);
        plat::Surface wire =
            plat::LoadPicture(plat::ProgramPath("data\\game\\" + app::shipWireframePath(t) + ".bmp"));
        // 290 x 118 is the size of the wireframe window on the panel, so a larger picture would
        // not fit it.
        EXPECT_LE(wire.width(), 290);
        EXPECT_LE(wire.height(), 118);
        plat::Surface thumb = plat::LoadPicture(plat::ProgramPath("data\\menu\\" + stem + ".bmp"));
        EXPECT_EQ(thumb.width(), 70);
        EXPECT_EQ(thumb.height(), 50);

        // The description fits the text panel and ends with "#".
        std::string text = slurp(game.path("data/game/" + slashed(stem) + ".txt"));
        // An assertion rather than an expectation, because size() - 3 would wrap round on a
        // shorter text and substr would throw.
        ASSERT_GE(text.size(), 3u);
        EXPECT_EQ(text.substr(text.size() - 3), "#\r\n");
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            size_t chars = 0;
            // Counts UTF-8 characters rather than bytes by passing over continuation bytes, whose
            // top two bits are 10. "Ve´ruun" takes 8 bytes but counts as 7, because the accent is
            // stored in two.
            for (unsigned char c : line) chars += (c & 0xC0) != 0x80;
            // getline splits at the line feed and leaves the carriage return on the line, where it
            // counts as a character. A line ended with CR LF therefore has room for 55 characters
            // of text.
            EXPECT_LE(chars, 56u) << line;
        }
    }
    // Borrowed pictures are not written a second time.
    EXPECT_FALSE(std::filesystem::exists(game.path("data/game/ostari/paragonsorrel.bmp")));
    EXPECT_FALSE(std::filesystem::exists(game.path("data/game/special/wandererwarshipw.bmp")));
    EXPECT_TRUE(std::filesystem::exists(game.path("data/game/special/wandererwarship.bmp")));
}

// Works on prices computed from the designs and so needs no built data. Fixed prices come first,
// then the order within each group, then the special ships against ordinary ones.
TEST(ShipBalance, PricesGrowWithTheClassAndEveryRaceHasStarterShips) {
    struct Case {
        int type;
        int price;
    };
    // The fixed prices replace the file's sum.
    for (const Case c : {Case{21, 40}, Case{36, 40}, Case{49, 40}, Case{61, 40}, Case{65, 250000},
                         Case{67, 2000000}, Case{73, 120000}, Case{74, 4000000}})
        EXPECT_EQ(datagen::shipPrice(c.type), c.price) << c.type;

    for (const auto& g : app::kShipGroups) {
        // The special group does not follow the order by size and is compared with ordinary ships
        // at the end instead.
        if (g.folder == "special") continue;
        SCOPED_TRACE(std::string(g.folder));
        // The starting values are neutral: 0 is below a real price and 1 << 30 above it, so a
        // group without a station passes the comparison with its dearest ship.
        int affordable = 0, dearestShip = 0, cheapestStation = 1 << 30;
        for (int a = g.first; a <= g.last; ++a) {
            const auto& da = datagen::shipDesign(a);
            int pa = datagen::shipPrice(a);
            // TR and TU take no part in the balance: they count neither as a starter ship nor
            // towards the dearest ship, and are not used as the smaller side of a comparison.
            if (da.size == datagen::HullSize::TR || da.size == datagen::HullSize::TU) continue;
            if (da.size == datagen::HullSize::SB) {
                cheapestStation = std::min(cheapestStation, pa);
                continue;
            }
            dearestShip = std::max(dearestShip, pa);
            // Adds 1 for each ship within 12000, the budget that makes it a starter ship here.
            affordable += pa <= 12000;
            for (int b = g.first; b <= g.last; ++b) {
                const auto& db = datagen::shipDesign(b);
                // Relies on the order of the HullSize values. Sizes from SB upwards are passed
                // over, and so are hulls no bigger than the first one, so each pair is compared
                // once, from its smaller side. Two ships of equal size may cost the same or differ
                // either way.
                if (db.size >= datagen::HullSize::SB || db.size <= da.size) continue;
                EXPECT_LT(pa, datagen::shipPrice(b)) << da.shipClass << " against " << db.shipClass;
            }
        }
        EXPECT_LT(dearestShip, cheapestStation);
        // The group "others" is excused from offering three starter ships, though its prices must
        // still rise with size.
        if (g.folder != "others") {
            EXPECT_GE(affordable, 3);
        }
    }
    // The special group is strong: each costs more than the line ship of its class.
    EXPECT_GT(datagen::shipPrice(66), datagen::shipPrice(3));
    EXPECT_GT(datagen::shipPrice(69), datagen::shipPrice(7));
}

// Checks the geometry in memory, before any rounding to picture pixels or file values.
// FileMountsFallOnTheVisibleBattlePicture does the matching check on the built files.
TEST(ShipGeometry, MountsAndMarkersLieOnTheHull) {
    for (int t = 0; t < app::kShipTypeCount; ++t) {
        SCOPED_TRACE("type " + std::to_string(t));
        const auto& g = datagen::shipGeometry(t);
        // The hull fits the wireframe window with room to spare, so no picture is cut.
        EXPECT_GT(g.minX, datagen::kWireX + 0.5);
        EXPECT_LT(g.maxX, datagen::kWireX + datagen::kWireW - 0.5);
        EXPECT_GT(g.minY, datagen::kWireY + 0.5);
        EXPECT_LT(g.maxY, datagen::kWireY + datagen::kWireH - 0.5);
        // A point counts as on the hull from half coverage upwards, which allows for the softened
        // edge of the shape.
        auto inside = [&](datagen::Vec2 p) { return datagen::hullCoverage(g, p) >= 0.5f; };
        for (size_t e = 0; e < g.beams.size(); ++e) EXPECT_TRUE(inside(g.beams[e].p)) << "emitter " << e + 1;
        for (const auto* list : {&g.tubes, &g.guns})
            for (const auto& m : *list) {
                EXPECT_TRUE(inside(m.p)) << "mount " << m.launcher << "/" << m.tube;
                // Tubes and guns share one loop, and the address of the list tells which is being
                // walked. The slot count has to come from the matching design field, or slots that
                // do not exist would be tested.
                int n = list == &g.tubes ? datagen::shipDesign(t).tubeSlots : datagen::shipDesign(t).gunSlots;
                for (int s = 1; s <= n; ++s) {
                    // Slots count from 1, so x0 and y0 lie one step before the first slot. With x0
                    // = 100, dx = 5 and w = 4, slot 1 has its centre at 100 + 5 + 2 = 107 and slot
                    // 2 at 112. Dividing by 2.0 keeps the half pixel of an odd width.
                    datagen::Vec2 c{m.row.x0 + m.row.dx * s + m.row.w / 2.0,
                                    m.row.y0 + m.row.dy * s + m.row.h / 2.0};
                    EXPECT_GE(datagen::hullCoverage(g, c), 0.5f)
                        << "slot " << m.launcher << "/" << m.tube << "/" << s;
                }
            }
        for (const auto& p : g.smoke) EXPECT_TRUE(inside(p));
    }
}

// Takes each mount's angle and distance as the game reads them from the file and looks for the
// ship at that spot in the picture it is drawn with, so rounding in the file or a changed picture
// size shows up here.
TEST_F(ShipData, FileMountsFallOnTheVisibleBattlePicture) {
    hxtest::TestGame game;
    for (int t = 0; t < app::kShipTypeCount; ++t) {
        SCOPED_TRACE("type " + std::to_string(t));
        auto s = battle::Tlod::Create(0, 255, 0, 0);
        game.f().battle.shipcounter = 1;
        battle::nactilod(game.f(), *s, app::shipTypePath(t));
        plat::Surface pic =
            plat::LoadPicture(plat::ProgramPath("data\\game\\" + app::shipPicturePath(t) + ".bmp"));
        auto visible = [&](int angle, double dist) {
            // Angles run in 256 steps to the full circle, so 128 is half a turn. In a 100 x 60
            // picture, angle 64 at distance 20 gives x = 50 and y = 30 + 20 = 50: straight down,
            // since y grows downwards.
            double a = angle * 3.14159265358979 / 128;
            int x = static_cast<int>(std::lround(pic.width() / 2.0 + std::cos(a) * dist));
            int y = static_cast<int>(std::lround(pic.height() / 2.0 + std::sin(a) * dist));
            // One pixel of leeway each way absorbs the rounding of angle and distance. The bounds
            // are tested per neighbour, so a mount at the picture's border does not read outside
            // it.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int px = x + dx, py = y + dy;
                    if (px >= 0 && py >= 0 && px < pic.width() && py < pic.height() && pic.row(py)[px] != 0)
                        return true;
                }
            return false;
        };
        for (int e = 1; e <= s->beamcount; ++e) EXPECT_TRUE(visible(s->beamangle[e], s->beamradius[e])) << e;
        for (int k = 1; k <= 4; ++k) {
            for (int m = 1; m <= s->launchers[k].tubes; ++m)
                EXPECT_TRUE(visible(s->launchers[k].tubeangle[m], s->launchers[k].tubedistance[m]))
                    << k << "/" << m;
            for (int m = 1; m <= s->pulsebanks[k].cannons; ++m)
                EXPECT_TRUE(visible(s->pulsebanks[k].cannonangle[m], s->pulsebanks[k].cannondistance[m]))
                    << k << "/" << m;
        }
    }
}

// Compares a sample of types rather than all of them. Equality is byte for byte, so an outdated
// data folder fails here just as a generator that varies between runs does.
TEST_F(ShipData, GenerationIsDeterministic) {
    // The build's files equal a fresh computation in this process.
    for (int t : {0, 3, 17, 22, 46, 56, 65, 72, 78}) {
        SCOPED_TRACE("type " + std::to_string(t));
        std::string stem = slashed(app::shipTypePath(t));
        std::string lines;
        // The generator hands out lines without their ends; CR LF is added after each, the last
        // included, which is the form the first test demands of the file.
        for (auto& l : datagen::shipFileLines(t)) lines += l + "\r\n";
        EXPECT_EQ(slurp(hxtest::builtProgramFolder() + "data/game/" + stem + ".dat"), lines);
        auto thumb = datagen::encodeBmp24(datagen::shipThumbnail(t));
        EXPECT_EQ(slurp(hxtest::builtProgramFolder() + "data/menu/" + stem + ".bmp"),
                  std::string(thumb.begin(), thumb.end()));
        // A type that borrows its picture has no file of its own to compare.
        if (datagen::ownsPicture(t)) {
            auto pic = datagen::encodeBmp24(datagen::shipBattlePicture(t));
            EXPECT_EQ(slurp(hxtest::builtProgramFolder() + "data/game/" + stem + ".bmp"),
                      std::string(pic.begin(), pic.end()));
        }
    }
}

// The marker table is a source file kept in the tree but derived from the designs. The comparison
// is exact, line ends included, so an edit by hand fails as surely as a design change without
// regeneration.
TEST(ShipMarkers, CommittedSourceIsWhatTheDesignsGive) {
    std::string committed = slurp(std::string(HX_SOURCE_DIR) + "src/bridge/marker_geometry_table.cpp");
    EXPECT_EQ(committed, datagen::markerTableSource())
        << "run datagen_marker_table src/bridge/marker_geometry_table.cpp after changing the designs";
}

TEST(ShipMarkers, KeysAndTellingRowsAsTheBridgeExpects) {
    // Meridian's first fore tube: a screen row, moved with the panel, which
    // stands (112, 168) from its 800 x 600 place at 1024 x 768.
    int found = 0;
    // The arguments 1, 1 select the launcher and the tube; the callback runs once for each
    // matching row.
    bridge::forEachBoxMarker(bridge::znackytorpedometu, "Meridian class BB-WS", "", 1, 1,
                             [&](const bridge::BoxMarkerRow& r) {
                                 int sx, sy;
                                 bridge::markerToScreen(r.frame, r.x0 + r.dx, r.y0 + r.dy,
                                                        bridge::PanelPlace{112, 598, 112, 168}, sx, sy);
                                 // The row adds one step dx, dy to its origin because slot 1 is
                                 // the first. Taking the panel's shift away again, 474 - 112 and
                                 // 680 - 168, leaves (362, 512) as the slot's place at 800 x 600.
                                 EXPECT_EQ(sx, 474);
                                 EXPECT_EQ(sy, 680);
                                 ++found;
                             });
    // Without this count the expectations inside the callback would pass unnoticed if no row
    // matched.
    EXPECT_EQ(found, 1);
    // Stations are found by name; a changed name or case loses the markers.
    found = 0;
    // Of these three lookups only the first may match: the second differs in the case of one
    // letter and the third has a trailing space. The shared counter therefore has to end at
    // exactly 1.
    bridge::forEachBeamMarker("SB", "Far station 4", 1, [&](const auto&) { ++found; });
    bridge::forEachBeamMarker("SB", "far station 4", 1, [&](const auto&) { ++found; });
    bridge::forEachBeamMarker("Bulwark class CL-WS ", "", 1, [&](const auto&) { ++found; });
    EXPECT_EQ(found, 1);
    // Screen rows keep the 800 x 600 coordinates as the bridge has them.
    found = 0;
    bridge::forEachBeamMarker("Warship Wanderer BB-WS", "", 6, [&](const bridge::BeamMarkerRow& r) {
        EXPECT_EQ(r.kind, bridge::BeamMarkerKind::Arc);
        EXPECT_EQ(r.frame, bridge::MarkerFrame::Screen);
        // An arc is checked on the first eight of the row's values, while the double arc below
        // uses all twelve.
        const int16_t want[8] = {275, 483, 382, 545, 380, 505, 312, 484};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(r.v[i], want[i]) << i;
        ++found;
    });
    bridge::forEachBeamMarker("Templar class BC-WS", "", 5, [&](const bridge::BeamMarkerRow& r) {
        EXPECT_EQ(r.kind, bridge::BeamMarkerKind::DoubleArc);
        const int16_t want[12] = {250, 55, 392, 123, 388, 88, 300, 50, 300, 126, 388, 88};
        for (int i = 0; i < 12; ++i) EXPECT_EQ(r.v[i], want[i]) << i;
        ++found;
    });
    EXPECT_EQ(found, 2);
    // The Bulwark's emitter 1 is the one ellipse of the beam table.
    bridge::forEachBeamMarker("Bulwark class CL-WS", "", 1, [&](const bridge::BeamMarkerRow& r) {
        EXPECT_EQ(r.kind, bridge::BeamMarkerKind::Ellipse);
        EXPECT_EQ(r.v[0], 300);
        EXPECT_EQ(r.v[3], 92);
    });
}

namespace {

// The keys of a table in their order of comparison; keys in one group share
// their rows. A leading '@' marks a station key, compared with the ship name.
using KeyGroups = std::vector<std::vector<std::string>>;

// Order matters both between groups and within them, because expectKeyOrder reads the lists from
// left to right. Groups differ from table to table: Far station 4 shares its beam rows with Vessa
// Kel and Dravo Kel, but has torpedo rows to itself.
const KeyGroups kBeamKeys = {
    {"Aethyr Destroyer"},
    {"Unknown class"},
    {"Ve´ruun DD"},
    {"Harrow class BB-TS"},
    {"Warship Wanderer BB-WS"},
    {"Strain 3316 Bioship"},
    {"KT class FF-EX"},
    {"@Pellan class Battlestation", "@Oroqua class Battlestation"},
    {"@Starbase 208"},
    {"@Far station 4", "@Vessa Kel", "@Dravo Kel"},
    {"TU"},
    {"Ulmera class CA-CC"},
    {"Umbral class CL-SC"},
    {"Lattice class BB-CC", "Tactical Lattice class BB-WS"},
    {"Ilvane class BB-WS"},
    {"Prism class CA-SC"},
    {"Dartwing class WD-EX"},
    {"Orbis class BC-CC", "Orbis class BB-WS", "Orbis class CA-EX"},
    {"Augury class BB-TS"},
    {"Colossus class BB-WS"},
    {"Templar class BC-WS"},
    {"Halcyon R class BB-WS"},
    {"Almagest class FF-SC"},
    {"Drifter class BC-FS"},
    {"Ve´ruun BB"},
    {"Aurelian class BC-WS"},
    {"Zhorran class BC-WS"},
    {"Oriel class WD-FS"},
    {"Calder class DD-ES"},
    {"Tundra class DD-EX"},
    {"Harrier class WD-FS"},
    {"Manticore class CL-EX"},
    {"Ith´Vaal class CA-SC"},
    {"Wyvern class FF-ES"},
    {"Pulsar R class DD-ES", "Pulsar class FF-SC"},
    {"Longboat class CL-ES"},
    {"Turvic class CA-WS"},
    {"Mor´Essa class CL-WS"},
    {"Moxen class CA-WS"},
    {"Veskid class FF-EX"},
    {"Oskarn class BC-WS"},
    {"Skirmisher class DD-ES"},
    {"Vel´Tharis class CA-CC", "Vel´Tharis V class BC-CC", "Vel´Tharis R class DN-WS"},
    {"Selkie class DD-CC"},
    {"Ghe´Rast class BC-WS"},
    {"Sul´Dakh class BB-WS"},
    {"Paragon R class BC-WS"},
    {"Paragon class CL-CC"},
    {"Cutlass class DD-ES"},
    {"Halcyon class BC-CC"},
    {"Envoy class CL-CC"},
    {"Pravex class BC-WS"},
    {"Cirrus class CA-FS", "Cirrus class CA-SC"},
    {"Lyrix class CA-FS"},
    {"Meridian class BB-WS"},
    {"Meridian R class BB-WS"},
    {"Wayfarer class CL-EX", "Lastlight Wanderer"},
    {"Bulwark class CL-WS"}};

const KeyGroups kTorpedoKeys = {
    {"Aethyr Destroyer"},
    {"Unknown class"},
    {"Ve´ruun DD"},
    {"Leviathan class BC-WS"},
    {"Harrow class BB-TS"},
    {"Warship Wanderer BB-WS"},
    {"KT class FF-EX"},
    {"@Vessa Kel", "@Dravo Kel"},
    {"@Pellan class Battlestation", "@Oroqua class Battlestation"},
    {"@Starbase 208"},
    {"@Far station 4"},
    {"TU"},
    {"Ulmera class CA-CC"},
    {"Umbral class CL-SC"},
    {"Thessk FF-WS"},
    {"Tactical Lattice class BB-WS"},
    {"Lattice class BB-CC"},
    {"Ilvane class BB-WS"},
    {"Prism class CA-SC"},
    {"Dartwing class WD-EX"},
    {"Orbis class BC-CC", "Orbis class BB-WS", "Orbis class CA-EX"},
    {"Augury class BB-TS"},
    {"Colossus class BB-WS"},
    {"Templar class BC-WS"},
    {"Halcyon R class BB-WS"},
    {"Almagest class FF-SC"},
    {"Drifter class BC-FS"},
    {"Falchion class BB-WS"},
    {"Ve´ruun BB"},
    {"Aurelian class BC-WS"},
    {"Zhorran class BC-WS"},
    {"Oriel class WD-FS"},
    {"Calder class DD-ES", "Moxen class CA-WS", "Veskid class FF-EX"},
    {"Tundra class DD-EX"},
    {"Harrier class WD-FS"},
    {"Manticore class CL-EX"},
    {"Ith´Vaal class CA-SC"},
    {"Wyvern class FF-ES"},
    {"Kestrel class FF-ES"},
    {"Pulsar R class DD-ES"},
    {"Longboat class CL-ES"},
    {"Pulsar class FF-SC"},
    {"Ta´Vesh class CL-WS"},
    {"Turvic class CA-WS"},
    {"Mor´Essa class CL-WS"},
    {"Oskarn class BC-WS"},
    {"Skirmisher class DD-ES"},
    {"Vel´Tharis class CA-CC", "Vel´Tharis V class BC-CC", "Vel´Tharis R class DN-WS"},
    {"Selkie class DD-CC"},
    {"Ghe´Rast class BC-WS"},
    {"Cutlass class DD-ES"},
    {"Halcyon class BC-CC", "Envoy class CL-CC"},
    {"Cirrus class CA-FS", "Cirrus class CA-SC"},
    {"Lyrix class CA-FS"},
    {"Sul´Dakh V class BB-WS"},
    {"Sul´Dakh class BB-WS"},
    {"Ke´Shet class DD-ES", "Ke´Shet class FF-EX"},
    {"Paragon R class BC-WS", "Paragon class CL-CC"},
    {"Pravex class BC-WS"},
    {"Wayfarer class CL-EX", "Lastlight Wanderer"},
    {"Meridian class BB-WS", "Meridian R class BB-WS"},
    {"Bulwark class CL-WS"}};

const KeyGroups kPulseKeys = {
    {"Leviathan class BC-WS"},
    {"Thessk FF-WS"},
    {"Lattice class BB-CC", "Tactical Lattice class BB-WS"},
    {"Orbis class BB-WS"},
    {"Templar class BC-WS"},
    {"Drifter class BC-FS"},
    {"Falchion class BB-WS"},
    {"Sul´Dakh V class BB-WS"},
    {"Kestrel class FF-ES"},
    {"Ta´Vesh class CL-WS", "Ke´Shet class DD-ES", "Ke´Shet class FF-EX"},
    {"Vel´Tharis class CA-CC", "Vel´Tharis V class BC-CC", "Vel´Tharis R class DN-WS"},
    {"Ghe´Rast class BC-WS"},
    {"Pravex class BC-WS"},
    {"Bulwark class CL-WS"}};

// Flattens a row into numbers so that whole row sets can be compared by content. All twelve
// coordinates go in whatever the count says, so two rows that differ only in values beyond their
// count are still told apart.
std::vector<int> rowValues(const bridge::BeamMarkerRow& r) {
    std::vector<int> v{r.emitter, static_cast<int>(r.kind), static_cast<int>(r.frame), r.count};
    v.insert(v.end(), r.v, r.v + 12);
    return v;
}
// The box rows of the torpedo and pulse tables. Overloading the same name lets sizesOf treat both
// row types alike.
std::vector<int> rowValues(const bridge::BoxMarkerRow& r) {
    return {r.group, r.index, static_cast<int>(r.frame), r.x0, r.y0, r.w, r.h, r.dx, r.dy};
}

struct TableSizes {
    int keys = 0, distinctSets = 0, rows = 0;
    std::map<int, int> shapes; // beam rows by kind, over every key
};

// Rows are counted per key, as each key draws them; row sets by their content.
template <class Row> TableSizes sizesOf(const bridge::MarkerTable<Row>& t) {
    TableSizes out;
    out.keys = t.keyCount;
    // A set of contents counts two stored row sets with identical rows as one, so the result can
    // be smaller than the table's setCount.
    std::set<std::vector<std::vector<int>>> contents;
    for (int i = 0; i < t.setCount; ++i) {
        std::vector<std::vector<int>> rows;
        for (int r = 0; r < t.sets[i].count; ++r) rows.push_back(rowValues(t.sets[i].rows[r]));
        contents.insert(rows);
    }
    out.distinctSets = static_cast<int>(contents.size());
    // Shared rows are counted again for each key that uses them: a set of 6 rows under three keys
    // adds 18.
    for (int k = 0; k < t.keyCount; ++k) {
        const auto& set = t.sets[t.keys[k].set];
        out.rows += set.count;
        // Box rows have no kind. The constexpr condition drops the loop for them at compile time;
        // an ordinary if would not compile. Kinds start at 0 in the map on first use.
        if constexpr (std::is_same_v<Row, bridge::BeamMarkerRow>)
            for (int r = 0; r < set.count; ++r) ++out.shapes[static_cast<int>(set.rows[r].kind)];
    }
    return out;
}

template <class Row> void expectKeyOrder(const bridge::MarkerTable<Row>& t, const KeyGroups& want) {
    std::vector<std::string> keys;
    std::vector<int> groupOf;
    for (size_t g = 0; g < want.size(); ++g)
        for (const auto& k : want[g]) keys.push_back(k), groupOf.push_back(static_cast<int>(g));
    // Has to stop the function on a mismatch, because the loop below indexes the expected keys by
    // the table's own count.
    ASSERT_EQ(t.keyCount, static_cast<int>(keys.size()));
    for (int i = 0; i < t.keyCount; ++i) {
        const std::string text = (t.keys[i].byName ? "@" : "") + std::string(t.keys[i].text);
        EXPECT_EQ(text, keys[static_cast<size_t>(i)]) << "key " << i;
        // Compares each key with all those before it. Two keys must point to the same row set
        // exactly when they stand in the same group, which catches rows wrongly shared as well as
        // a group that has split up. The set numbers themselves do not matter.
        for (int j = 0; j < i; ++j)
            EXPECT_EQ(t.keys[i].set == t.keys[j].set,
                      groupOf[static_cast<size_t>(i)] == groupOf[static_cast<size_t>(j)])
                << text << " against " << t.keys[j].text;
    }
}

} // namespace

// The sizes are the marker tables' own figures (keys, distinct row sets,
// rows and shapes per table), fixed for the bridge: they pin the generated
// tables on purpose, so a change of the designs that alters them fails here.
TEST(ShipMarkers, TablesHoldTheirSizesKeyOrderAndGroups) {
    using K = bridge::BeamMarkerKind;
    TableSizes beam = sizesOf(bridge::znackypaprsku);
    EXPECT_EQ(beam.keys, 69);
    EXPECT_EQ(beam.distinctSets, 58);
    EXPECT_EQ(beam.rows, 471);
    // The five shapes add up to the table's rows: 379 + 71 + 16 + 4 + 1 = 471. A row that changes
    // its shape moves two of these figures and leaves the total alone.
    EXPECT_EQ(beam.shapes[static_cast<int>(K::Line)], 379);
    EXPECT_EQ(beam.shapes[static_cast<int>(K::Arc)], 71);
    EXPECT_EQ(beam.shapes[static_cast<int>(K::Polyline)], 16);
    EXPECT_EQ(beam.shapes[static_cast<int>(K::DoubleArc)], 4);
    EXPECT_EQ(beam.shapes[static_cast<int>(K::Ellipse)], 1);
    const TableSizes torpedo = sizesOf(bridge::znackytorpedometu);
    EXPECT_EQ(torpedo.keys, 76);
    EXPECT_EQ(torpedo.distinctSets, 62);
    EXPECT_EQ(torpedo.rows, 337);
    const TableSizes pulse = sizesOf(bridge::znackypulznichdel);
    EXPECT_EQ(pulse.keys, 19);
    EXPECT_EQ(pulse.distinctSets, 14);
    EXPECT_EQ(pulse.rows, 83);

    expectKeyOrder(bridge::znackypaprsku, kBeamKeys);
    expectKeyOrder(bridge::znackytorpedometu, kTorpedoKeys);
    expectKeyOrder(bridge::znackypulznichdel, kPulseKeys);

    // The Lyrix's slots of a tube share one marker, on every launcher.
    int lyrix = 0;
    for (int k = 1; k <= 4; ++k)
        for (int t = 1; t <= 12; ++t)
            bridge::forEachBoxMarker(bridge::znackytorpedometu, "Lyrix class CA-FS", "", k, t,
                                     [&](const bridge::BoxMarkerRow& r) {
                                         // A step of zero in both directions puts each slot of the
                                         // tube on the same spot.
                                         EXPECT_EQ(r.dx, 0) << k << "/" << t;
                                         EXPECT_EQ(r.dy, 0) << k << "/" << t;
                                         ++lyrix;
                                     });
    // Proves that the lookups found rows at all, and how many there are over the four launchers.
    EXPECT_EQ(lyrix, 13);
}

// Every marker of every key lands on the wireframe its ship carries, at
// 800 x 600 and at 1024 x 768: each shape the bridge draws covers lit pixels
// of the wireframe picture under it.
TEST_F(ShipData, EveryMarkerLandsOnItsWireframeInBothModes) {
    hxtest::TestGame game;
    TForm1& f = game.f();
    auto& panel = f.ImageListPanel;
    panel.clear();
    // Pictures are numbered in the order they are added, so 38 one-pixel fillers bring the panel
    // picture to index 38.
    for (int i = 0; i < 38; ++i) panel.add(plat::Surface(1, 1));
    panel.add(plat::LoadPicture(plat::ProgramPath("data\\game\\interface\\general.bmp"))).transparent = false;

    struct Key {
        std::string text;
        bool byName;
    };
    auto keysOfTable = [](const auto& t) {
        std::vector<Key> out;
        for (int k = 0; k < t.keyCount; ++k) out.push_back({t.keys[k].text, t.keys[k].byName});
        return out;
    };
    // Holds the pixels each marker drew at 800 x 600, under its description. The widths have to
    // run in this order, since the 1024 pass compares against what the first pass stored.
    std::map<std::string, std::vector<int>> placed;
    for (int width : {800, 1024}) {
        battle::fullscreen(f, width, width == 800 ? 600 : 768, 1);
        auto& b = f.battle;
        auto& surface = f.Draw.surface();
        auto& c = f.Draw.canvas();
        // Markers are looked for around the wireframe window (P + (165, 32), 290 x 118).
        const plat::Rect area{b.panelx + 100, b.panely, b.panelx + 520, b.panely + 170};
        // The wireframe's corner on the screen. The searched area starts 65 pixels to its left, so
        // a marker that strays a little outside the window is still seen.
        const int wx = b.panelx + 165, wy = b.panely + 32;
        // wire and beyond are maps of the area, one entry per pixel, indexed by row times width
        // plus column. forKey fills them for one ship and check reads them, so check may only run
        // inside the body passed to forKey.
        std::vector<uint16_t> wire(static_cast<size_t>(area.width() * area.height()));
        std::vector<uint8_t> beyond(wire.size());
        int checked = 0;
        // Draws one marker in white on black and counts its pixels over lit wireframe pixels.
        auto check = [&](const std::string& what, auto draw) {
            // The wireframe is wiped first, so each pixel that is not black afterwards belongs to
            // the marker. What lay underneath is looked up in wire and beyond.
            surface.fillRect(area, 0);
            c.pen = {0xFFFFFF, 1};
            c.brush.color = 0xFFFFFF;
            draw();
            int drawn = 0, lit = 0, off = 0;
            std::vector<int> pattern; // the pixels drawn, from the wireframe's corner
            for (int y = area.top; y < area.bottom; ++y)
                for (int x = area.left; x < area.right; ++x) {
                    if (surface.row(y)[x] == 0) continue;
                    ++drawn;
                    // Packs the position relative to the wireframe's corner into one number: 10
                    // right and 3 down gives 3010. Horizontal offsets run from -65 to 354, a span
                    // below 1000, so two pixels cannot share a number. Being relative, the pattern
                    // stays the same when the panel moves with the screen size.
                    pattern.push_back((y - wy) * 1000 + x - wx);
                    const size_t i = static_cast<size_t>((y - area.top) * area.width() + x - area.left);
                    lit += wire[i] != 0;
                    off += beyond[i];
                }
            if (std::getenv("HX_MARKER_STATS"))
                std::printf("%d %s: %d of %d lit, %d off\n", width, what.c_str(), lit, drawn, off);
            // Needed beside the next check: a marker that draws nothing has no pixel beyond the
            // hull and would otherwise pass it.
            EXPECT_GT(drawn, 0) << what;
            // It touches the wireframe's lines, or lies wholly within its outline.
            EXPECT_TRUE(lit > 0 || off == 0) << width << " " << what << ": " << lit << " of " << drawn
                                             << " pixels on the lines, " << off << " beyond the hull";
            // And it stands on the same place of the hull in both modes.
            if (width == 800)
                placed[what] = pattern;
            else
                EXPECT_EQ(pattern, placed[what]) << what << " stands elsewhere on the hull at 1024 x 768";
            ++checked;
        };
        auto forKey = [&](const Key& key, auto body) {
            // Turns the marker key back into the ship type whose wireframe belongs to it.
            const int type = datagen::markerKeyType({key.text, key.byName});
            auto s = battle::Tlod::Create(0, 255, 0, 0);
            // Fills in just the two fields the marker lookup uses. A station gets the class "SB"
            // and its key as name; any other ship gets its key as class and a neutral name.
            s->shipclass = key.byName ? "SB" : key.text;
            s->name = key.byName ? key.text : "Test";
            plat::ImageItem picture(
                plat::LoadPicture(plat::ProgramPath("data\\game\\" + app::shipWireframePath(type) + ".bmp")));
            surface.fill(0);
            // Drawn through the image item onto a black surface and read back, so wire holds the
            // pixels as they appear on screen at this panel position.
            picture.Draw(surface, b.panelx + 165, b.panely + 32, 0);
            for (int y = area.top; y < area.bottom; ++y)
                for (int x = area.left; x < area.right; ++x)
                    wire[static_cast<size_t>((y - area.top) * area.width() + x - area.left)] =
                        surface.row(y)[x];
            // Beyond the hull: the black pixels that reach the window's edge
            // without crossing the wireframe's outline.
            std::fill(beyond.begin(), beyond.end(), 0);
            // A flood fill with its own stack, started from all four edges of the area. The area
            // is wider than the wireframe window, so the fill can run round the hull from the
            // sides.
            std::vector<std::pair<int, int>> todo;
            const int w = area.width(), h = area.height();
            for (int x = 0; x < w; ++x) todo.push_back({x, 0}), todo.push_back({x, h - 1});
            for (int y = 0; y < h; ++y) todo.push_back({0, y}), todo.push_back({w - 1, y});
            while (!todo.empty()) {
                auto [x, y] = todo.back();
                todo.pop_back();
                // Positions are pushed without a check and sorted out here, before they are turned
                // into an index.
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const size_t i = static_cast<size_t>(y * w + x);
                if (beyond[i] || wire[i] != 0) continue;
                beyond[i] = 1;
                // Only the four direct neighbours are followed, so an outline whose pixels touch
                // just at their corners still holds the fill back. An outline with a real gap lets
                // it in, and the inside then counts as beyond the hull.
                todo.push_back({x + 1, y}), todo.push_back({x - 1, y});
                todo.push_back({x, y + 1}), todo.push_back({x, y - 1});
            }
            surface.fill(0);
            body(*s, type);
        };
        for (const Key& key : keysOfTable(bridge::znackypaprsku))
            forKey(key, [&](const battle::Tlod& s, int) {
                for (int e = 1; e <= 20; ++e) {
                    // Counts the rows first because a number without a marker has nothing to draw
                    // and would fail the check for drawn pixels.
                    int rows = 0;
                    bridge::forEachBeamMarker(s.shipclass, s.name, e, [&](const auto&) { ++rows; });
                    if (rows > 0)
                        check(key.text + " emitter " + std::to_string(e),
                              [&] { bridge::vykreslipaprsek(f, s, e); });
                }
            });
        for (bool torpedo : {true, false}) {
            const auto& table = torpedo ? bridge::znackytorpedometu : bridge::znackypulznichdel;
            for (const Key& key : keysOfTable(table))
                forKey(key, [&](const battle::Tlod& s, int type) {
                    const auto& d = datagen::shipDesign(type);
                    // A design with no slots of this kind still gets slot 1 tried, so a key that
                    // has rows for it is not silently passed over.
                    const int slots = std::max(1, torpedo ? d.tubeSlots : d.gunSlots);
                    for (int k = 1; k <= 4; ++k)
                        for (int t = 1; t <= 12; ++t) {
                            int rows = 0;
                            bridge::forEachBoxMarker(table, s.shipclass, s.name, k, t,
                                                     [&](const auto&) { ++rows; });
                            for (int sl = 1; rows > 0 && sl <= slots; ++sl)
                                check(key.text + (torpedo ? " tube " : " gun ") + std::to_string(k) + "/" +
                                          std::to_string(t) + "/" + std::to_string(sl),
                                      [&] {
                                          if (torpedo)
                                              bridge::vykreslitorpedomety(f, s, k, t, sl);
                                          else
                                              bridge::vykreslipulznidela(f, s, k, t, sl);
                                      });
                        }
                });
        }
        // Guards against a pass that proves nothing because the tables or lookups came back nearly
        // empty. The counter starts anew for each width.
        EXPECT_GT(checked, 1000) << width;
    }
}

// With HX_DUMP_DIR set, writes the panel with the wireframe and every marker
// of a few ships (screen-row keys among them) at 800 x 600 and 1024 x 768:
// beams yellow, torpedo slots red, pulse slots green.
TEST_F(ShipData, DumpPanelMarkersInBothModes) {
    const char* dir = std::getenv("HX_DUMP_DIR");
    if (!dir) GTEST_SKIP() << "set HX_DUMP_DIR to write the panel frames";
    hxtest::TestGame game;
    TForm1& f = game.f();
    auto& panel = f.ImageListPanel;
    panel.clear();
    for (int i = 0; i < 38; ++i) panel.add(plat::Surface(1, 1));
    panel.add(plat::LoadPicture(plat::ProgramPath("data\\game\\interface\\general.bmp"))).transparent = false;
    struct Ship {
        const char* cls;
        const char* name;
        const char* file;
    };
    const Ship ships[] = {{"Warship Wanderer BB-WS", "Wanderer", "wanderer"},
                          {"Meridian R class BB-WS", "Test", "meridianr"},
                          {"Wayfarer class CL-EX", "Test", "wayfarer"},
                          {"Pravex class BC-WS", "Test", "pravex"},
                          {"SB", "Far station 4", "farstation"},
                          {"Lyrix class CA-FS", "Test", "lyrix"}};
    for (int width : {800, 1024}) {
        battle::fullscreen(f, width, width == 800 ? 600 : 768, 1);
        auto& b = f.battle;
        auto& c = f.Draw.canvas();
        for (const Ship& sh : ships) {
            // The class decides which text is the key: stations are looked up by name, the others
            // by class.
            const bool station = std::string(sh.cls) == "SB";
            const int type = datagen::markerKeyType({station ? sh.name : sh.cls, station});
            const auto& d = datagen::shipDesign(type);
            auto s = battle::Tlod::Create(0, 255, 0, 0);
            s->shipclass = sh.cls;
            s->name = sh.name;
            f.Draw.fill(0);
            panel[38].Draw(f.Draw.surface(), b.panelx, b.panely, 0);
            plat::ImageItem wire(
                plat::LoadPicture(plat::ProgramPath("data\\game\\" + app::shipWireframePath(type) + ".bmp")));
            wire.Draw(f.Draw.surface(), b.panelx + 165, b.panely + 32, 0);
            c.brush.color = 0;
            // Colours hold red in the lowest byte and blue in the highest, so 0x00FFFF is yellow
            // and 0x0000FF, used for the torpedoes, is red.
            c.pen = {0x00FFFF, 1};
            for (int e = 1; e <= 20; ++e) bridge::vykreslipaprsek(f, *s, e);
            c.pen = {0x0000FF, 1};
            for (int k = 1; k <= 4; ++k)
                for (int t = 1; t <= 12; ++t)
                    for (int sl = 1; sl <= std::max(1, d.tubeSlots); ++sl)
                        bridge::vykreslitorpedomety(f, *s, k, t, sl);
            c.pen = {0x00FF00, 1};
            for (int k = 1; k <= 4; ++k)
                for (int t = 1; t <= 12; ++t)
                    for (int sl = 1; sl <= std::max(1, d.gunSlots); ++sl)
                        bridge::vykreslipulznidela(f, *s, k, t, sl);
            // The file name carries ship and width, as in markers_lyrix_800.png, so the two modes
            // do not overwrite each other.
            plat::SavePng(f.Draw.surface(),
                          std::string(dir) + "/markers_" + sh.file + "_" + std::to_string(width) + ".png");
        }
    }
}

TEST_F(ShipData, ScreenRowsAssumeThePanelPictureBuilt) {
    // The screen rows sit on the wireframe only with the panel picture they
    // were fitted to: 800 wide, on the bottom edge of the 800 x 600 screen.
    plat::Surface general =
        plat::LoadPicture(hxtest::builtProgramFolder() + "data/game/interface/general.bmp");
    // Compares the built picture with the constants the generator lays the panel out by, so a
    // change to only one of them is noticed.
    EXPECT_EQ(general.width(), datagen::kPanelW);
    EXPECT_EQ(general.height(), datagen::kPanelH);
}

TEST(ShipArt, ContactSheetForLookingAt) {
    // All battle pictures, wireframes and thumbnails on one sheet in the build folder.
    auto sheet = datagen::shipContactSheet();
    // The sheet goes beside the program folder rather than into it, which keeps it out of the
    // game's data. It is meant for the eye: the test itself only asks that it is not empty.
    datagen::writePng(sheet, hxtest::builtProgramFolder() + "../ship_contact_sheet.png", false);
    EXPECT_GT(sheet.width(), 0);
}
