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

#include "app/ship_price.h"
#include "battle/ship_file.h"
#include "battle/ship_model.h"
#include "app/ship_type_table.h"
#include "bridge/marker_geometry_table.h"
#include "platform/image_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace {

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string slashed(std::string p) {
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

std::set<std::string> keysOf(const std::vector<std::vector<datagen::MarkerKeySpec>>& groups) {
    std::set<std::string> out;
    for (auto& g : groups)
        for (auto& k : g) out.insert(k.text);
    return out;
}

bool anyTubes(const battle::Tlod& s) {
    for (int k = 1; k <= 4; ++k)
        if (s.launchers[k].installed == 1 && s.launchers[k].tubes > 0) return true;
    return false;
}

class ShipData : public ::testing::Test {
protected:
    void SetUp() override {
        if (!hxtest::builtDataPresent()) GTEST_SKIP() << "generated data missing";
    }
};

} // namespace

TEST_F(ShipData, EveryTypeReadsThroughTheGameReadersWithMeaningfulValues) {
    hxtest::TestGame game;
    TForm1& f = game.f();
    const auto beamKeys = keysOf(datagen::beamMarkerKeys());
    const auto torpKeys = keysOf(datagen::torpedoMarkerKeys());
    const auto pulseKeys = keysOf(datagen::pulseMarkerKeys());
    for (int t = 0; t < battle::kShipTypeCount; ++t) {
        SCOPED_TRACE("type " + std::to_string(t));
        const std::string stem = battle::shipTypePath(t);
        // The price reader counts lines and the ship reader counts values: the
        // file must hold exactly one non-empty line per value.
        std::string raw = slurp(game.path("data/game/" + slashed(stem) + ".dat"));
        int lines = 0;
        size_t pos = 0;
        bool emptyLine = false, bareLf = false;
        while (pos < raw.size()) {
            size_t e = raw.find('\n', pos);
            ASSERT_NE(e, std::string::npos) << "last line without its line end";
            if (e == pos || raw[e - 1] != '\r') bareLf = true;
            if (e - pos <= 1) emptyLine = true;
            ++lines;
            pos = e + 1;
        }
        EXPECT_EQ(lines, 515);
        EXPECT_FALSE(emptyLine);
        EXPECT_FALSE(bareLf);

        auto s = battle::Tlod::Create(0, 255, 0, 0);
        f.battle.shipcounter = 1;
        f.battle.nameoffset = 0;
        ASSERT_NO_THROW(battle::nactilod(f, *s, stem));
        const datagen::ShipDesign& d = datagen::shipDesign(t);
        EXPECT_EQ(s->shipclass, d.shipClass);
        for (int q = 1; q <= 4; ++q) EXPECT_GT(s->shield[q], 0);
        EXPECT_GT(s->hull, 0);
        EXPECT_GT(s->armour, 0);
        EXPECT_GT(s->energy, 0);
        EXPECT_EQ(s->energy, s->energymax);
        EXPECT_LT(s->sensorstrength, 100);
        EXPECT_GE(s->race, 1);
        EXPECT_LE(s->race, 6);
        EXPECT_FALSE(s->name.empty());

        // Every divisor the rules use is positive where the weapon exists.
        for (int k = 1; k <= 4; ++k) {
            const auto& b = s->pulsebanks[k];
            if (b.installed != 1) continue;
            for (int m = 1; m <= b.cannons; ++m)
                for (int sl = 1; sl <= b.cannonslots[m]; ++sl) EXPECT_GT(b.capacity[m][sl], 0);
        }
        for (int e = 1; e <= s->beamcount; ++e) EXPECT_GT(s->beammax[e], 0);
        if (anyTubes(*s)) {
            EXPECT_EQ(s->hastorpedoes, 1);
            EXPECT_GT(s->launchers[1].speed * s->torpedolife + s->launchers[3].speed * s->torpedolife, 4000);
            bool pending = false;
            for (int k = 1; k <= 4; ++k) {
                const auto& l = s->launchers[k];
                if (l.installed != 1) continue;
                EXPECT_GT(l.speed * s->torpedolife, 4000) << "launcher " << k;
                for (int m = 1; m <= l.tubes; ++m)
                    for (int sl = 1; sl <= l.tubeslots[m]; ++sl) {
                        EXPECT_GT(l.reloadtime[1][m][sl], 0);
                        EXPECT_GT(l.reloadtime[2][m][sl], 0);
                        EXPECT_EQ(l.loaded[m][sl], 1);
                        EXPECT_EQ(l.reloadtick[m][sl], l.reloadtime[s->warhead][m][sl]);
                        pending = pending || l.reloadpending[m][sl] == 1;
                    }
            }
            EXPECT_TRUE(pending);
            EXPECT_GT(s->torpedostock[s->warhead], 0);
        }

        // The class is a key of the game: the kit it carries is the kit its
        // marker keys show (stations by name).
        const std::string key = s->shipclass == "SB" ? s->name : s->shipclass;
        bool known = beamKeys.count(key) || torpKeys.count(key) || pulseKeys.count(key) || key == "TR";
        EXPECT_TRUE(known) << key;
        EXPECT_EQ(s->hasbeams == 1, beamKeys.count(key) == 1) << key;
        EXPECT_EQ(anyTubes(*s), torpKeys.count(key) == 1) << key;
        EXPECT_EQ(s->haspulse == 1, pulseKeys.count(key) == 1) << key;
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

        EXPECT_EQ(app::nactiprestige(f, t), datagen::shipPrice(t));

        // Pictures, with the borrowed ones where the type table says so.
        plat::Surface pic =
            plat::LoadPicture(plat::ProgramPath("data\\game\\" + battle::shipPicturePath(t) + ".bmp"));
        EXPECT_GE(std::max(pic.width(), pic.height()), 40);
        EXPECT_LE(std::max(pic.width(), pic.height()), 270);
        plat::Surface wire =
            plat::LoadPicture(plat::ProgramPath("data\\game\\" + battle::shipWireframePath(t) + ".bmp"));
        EXPECT_LE(wire.width(), 290);
        EXPECT_LE(wire.height(), 118);
        plat::Surface thumb = plat::LoadPicture(plat::ProgramPath("data\\menu\\" + stem + ".bmp"));
        EXPECT_EQ(thumb.width(), 70);
        EXPECT_EQ(thumb.height(), 50);

        // The description fits the text panel and ends with "#".
        std::string text = slurp(game.path("data/game/" + slashed(stem) + ".txt"));
        ASSERT_GE(text.size(), 3u);
        EXPECT_EQ(text.substr(text.size() - 3), "#\r\n");
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            size_t chars = 0;
            for (unsigned char c : line) chars += (c & 0xC0) != 0x80;
            EXPECT_LE(chars, 56u) << line;
        }
    }
    // Borrowed pictures are not written a second time.
    EXPECT_FALSE(std::filesystem::exists(game.path("data/game/ostari/paragonsorrel.bmp")));
    EXPECT_FALSE(std::filesystem::exists(game.path("data/game/special/wandererwarshipw.bmp")));
    EXPECT_TRUE(std::filesystem::exists(game.path("data/game/special/wandererwarship.bmp")));
}

TEST(ShipBalance, PricesGrowWithTheClassAndEveryRaceHasStarterShips) {
    struct Case {
        int type;
        int price;
    };
    // The fixed prices replace the file's sum.
    for (const Case c : {Case{21, 40}, Case{36, 40}, Case{49, 40}, Case{61, 40}, Case{65, 250000},
                         Case{67, 2000000}, Case{73, 120000}, Case{74, 4000000}})
        EXPECT_EQ(datagen::shipPrice(c.type), c.price) << c.type;

    for (const auto& g : battle::kShipGroups) {
        if (g.folder == "special") continue;
        SCOPED_TRACE(std::string(g.folder));
        int affordable = 0, dearestShip = 0, cheapestStation = 1 << 30;
        for (int a = g.first; a <= g.last; ++a) {
            const auto& da = datagen::shipDesign(a);
            int pa = datagen::shipPrice(a);
            if (da.size == datagen::HullSize::TR || da.size == datagen::HullSize::TU) continue;
            if (da.size == datagen::HullSize::SB) {
                cheapestStation = std::min(cheapestStation, pa);
                continue;
            }
            dearestShip = std::max(dearestShip, pa);
            affordable += pa <= 12000;
            for (int b = g.first; b <= g.last; ++b) {
                const auto& db = datagen::shipDesign(b);
                if (db.size >= datagen::HullSize::SB || db.size <= da.size) continue;
                EXPECT_LT(pa, datagen::shipPrice(b)) << da.shipClass << " against " << db.shipClass;
            }
        }
        EXPECT_LT(dearestShip, cheapestStation);
        if (g.folder != "others") {
            EXPECT_GE(affordable, 3);
        }
    }
    // The special group is strong: each costs more than the line ship of its class.
    EXPECT_GT(datagen::shipPrice(66), datagen::shipPrice(3));
    EXPECT_GT(datagen::shipPrice(69), datagen::shipPrice(7));
}

TEST(ShipGeometry, MountsAndMarkersLieOnTheHull) {
    for (int t = 0; t < battle::kShipTypeCount; ++t) {
        SCOPED_TRACE("type " + std::to_string(t));
        const auto& g = datagen::shipGeometry(t);
        // The hull fits the wireframe window with room to spare, so no picture is cut.
        EXPECT_GT(g.minX, datagen::kWireX + 0.5);
        EXPECT_LT(g.maxX, datagen::kWireX + datagen::kWireW - 0.5);
        EXPECT_GT(g.minY, datagen::kWireY + 0.5);
        EXPECT_LT(g.maxY, datagen::kWireY + datagen::kWireH - 0.5);
        auto inside = [&](datagen::Vec2 p) { return datagen::hullCoverage(g, p) >= 0.5f; };
        for (size_t e = 0; e < g.beams.size(); ++e) EXPECT_TRUE(inside(g.beams[e].p)) << "emitter " << e + 1;
        for (const auto* list : {&g.tubes, &g.guns})
            for (const auto& m : *list) {
                EXPECT_TRUE(inside(m.p)) << "mount " << m.launcher << "/" << m.tube;
                int n = list == &g.tubes ? datagen::shipDesign(t).tubeSlots : datagen::shipDesign(t).gunSlots;
                for (int s = 1; s <= n; ++s) {
                    datagen::Vec2 c{m.row.x0 + m.row.dx * s + m.row.w / 2.0,
                                    m.row.y0 + m.row.dy * s + m.row.h / 2.0};
                    EXPECT_GE(datagen::hullCoverage(g, c), 0.5f)
                        << "slot " << m.launcher << "/" << m.tube << "/" << s;
                }
            }
        for (const auto& p : g.smoke) EXPECT_TRUE(inside(p));
    }
}

TEST_F(ShipData, FileMountsFallOnTheVisibleBattlePicture) {
    hxtest::TestGame game;
    for (int t = 0; t < battle::kShipTypeCount; ++t) {
        SCOPED_TRACE("type " + std::to_string(t));
        auto s = battle::Tlod::Create(0, 255, 0, 0);
        game.f().battle.shipcounter = 1;
        battle::nactilod(game.f(), *s, battle::shipTypePath(t));
        plat::Surface pic =
            plat::LoadPicture(plat::ProgramPath("data\\game\\" + battle::shipPicturePath(t) + ".bmp"));
        auto visible = [&](int angle, double dist) {
            double a = angle * 3.14159265358979 / 128;
            int x = static_cast<int>(std::lround(pic.width() / 2.0 + std::cos(a) * dist));
            int y = static_cast<int>(std::lround(pic.height() / 2.0 + std::sin(a) * dist));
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

TEST_F(ShipData, GenerationIsDeterministic) {
    // The build's files equal a fresh computation in this process.
    for (int t : {0, 3, 17, 22, 46, 56, 65, 72, 78}) {
        SCOPED_TRACE("type " + std::to_string(t));
        std::string stem = slashed(battle::shipTypePath(t));
        std::string lines;
        for (auto& l : datagen::shipFileLines(t)) lines += l + "\r\n";
        EXPECT_EQ(slurp(hxtest::builtProgramFolder() + "data/game/" + stem + ".dat"), lines);
        auto thumb = datagen::encodeBmp24(datagen::shipThumbnail(t));
        EXPECT_EQ(slurp(hxtest::builtProgramFolder() + "data/menu/" + stem + ".bmp"),
                  std::string(thumb.begin(), thumb.end()));
        if (datagen::ownsPicture(t)) {
            auto pic = datagen::encodeBmp24(datagen::shipBattlePicture(t));
            EXPECT_EQ(slurp(hxtest::builtProgramFolder() + "data/game/" + stem + ".bmp"),
                      std::string(pic.begin(), pic.end()));
        }
    }
}

TEST(ShipMarkers, CommittedSourceIsWhatTheDesignsGive) {
    std::string committed = slurp(std::string(HX_SOURCE_DIR) + "src/bridge/marker_geometry_table.cpp");
    EXPECT_EQ(committed, datagen::markerTableSource())
        << "run datagen_marker_table src/bridge/marker_geometry_table.cpp after changing the designs";
}

TEST(ShipMarkers, KeysAndTellingRowsAsTheBridgeExpects) {
    EXPECT_EQ(bridge::znackypaprsku.keyCount, 69);
    EXPECT_EQ(bridge::znackypaprsku.setCount, 58);
    EXPECT_EQ(bridge::znackytorpedometu.keyCount, 76);
    EXPECT_EQ(bridge::znackytorpedometu.setCount, 62);
    EXPECT_EQ(bridge::znackypulznichdel.keyCount, 19);
    EXPECT_EQ(bridge::znackypulznichdel.setCount, 14);

    // Meridian's first fore tube: a screen row, moved by (111, 167) at 1024 x 768.
    int found = 0;
    bridge::forEachBoxMarker(bridge::znackytorpedometu, "Meridian class BB-WS", "", 1, 1,
                             [&](const bridge::BoxMarkerRow& r, const auto& set) {
                                 int sx, sy;
                                 bridge::markerToScreen(r.frame, set.shiftx, set.shifty, r.x0 + r.dx,
                                                        r.y0 + r.dy, 112, 600, 1024, sx, sy);
                                 EXPECT_EQ(sx, 473);
                                 EXPECT_EQ(sy, 679);
                                 ++found;
                             });
    EXPECT_EQ(found, 1);
    // Stations are found by name; a changed name or case loses the markers.
    found = 0;
    bridge::forEachBeamMarker("SB", "Far station 4", 1, [&](const auto&, const auto&) { ++found; });
    bridge::forEachBeamMarker("SB", "far station 4", 1, [&](const auto&, const auto&) { ++found; });
    bridge::forEachBeamMarker("Bulwark class CL-WS ", "", 1, [&](const auto&, const auto&) { ++found; });
    EXPECT_EQ(found, 1);
    // Screen rows keep the 800 x 600 coordinates as the bridge has them.
    found = 0;
    bridge::forEachBeamMarker("Warship Wanderer BB-WS", "", 6,
                              [&](const bridge::BeamMarkerRow& r, const auto& set) {
                                  EXPECT_EQ(r.kind, bridge::BeamMarkerKind::Arc);
                                  EXPECT_EQ(r.frame, bridge::MarkerFrame::Screen);
                                  const int16_t want[8] = {275, 483, 382, 545, 380, 505, 312, 484};
                                  for (int i = 0; i < 8; ++i) EXPECT_EQ(r.v[i], want[i]) << i;
                                  EXPECT_EQ(set.shiftx, 117);
                                  EXPECT_EQ(set.shifty, 169);
                                  ++found;
                              });
    bridge::forEachBeamMarker("Templar class BC-WS", "", 5, [&](const bridge::BeamMarkerRow& r, const auto&) {
        EXPECT_EQ(r.kind, bridge::BeamMarkerKind::DoubleArc);
        const int16_t want[12] = {250, 55, 392, 123, 388, 88, 300, 50, 300, 126, 388, 88};
        for (int i = 0; i < 12; ++i) EXPECT_EQ(r.v[i], want[i]) << i;
        ++found;
    });
    EXPECT_EQ(found, 2);
    // The Bulwark's emitter 1 is the one ellipse of the beam table.
    bridge::forEachBeamMarker("Bulwark class CL-WS", "", 1, [&](const bridge::BeamMarkerRow& r, const auto&) {
        EXPECT_EQ(r.kind, bridge::BeamMarkerKind::Ellipse);
        EXPECT_EQ(r.v[0], 300);
        EXPECT_EQ(r.v[3], 92);
    });
}

TEST_F(ShipData, ScreenRowsAssumeThePanelPictureBuilt) {
    // The screen rows sit on the wireframe only with the panel picture they
    // were fitted to: 800 wide, on the bottom edge of the 800 x 600 screen.
    plat::Surface general =
        plat::LoadPicture(hxtest::builtProgramFolder() + "data/game/interface/general.bmp");
    EXPECT_EQ(general.width(), datagen::kPanelW);
    EXPECT_EQ(general.height(), datagen::kPanelH);
}

TEST(ShipArt, ContactSheetForLookingAt) {
    // All battle pictures, wireframes and thumbnails on one sheet in the build folder.
    auto sheet = datagen::shipContactSheet();
    datagen::writePng(sheet, hxtest::builtProgramFolder() + "../ship_contact_sheet.png", false);
    EXPECT_GT(sheet.width(), 0);
}
