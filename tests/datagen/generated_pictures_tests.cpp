// The generated effect, interface, menu, map-object, loading and stored panel
// pictures: every picture the game loads exists, decodes through the game's
// own loader, has the size or cells its drawing code assumes, and is keyed or
// opaque as its list says.
#include "platform/color.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/image_list.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the generated data by loading it with the game's own readers from the folder
// HX_TEST_PROGRAM_DIR. Most pictures are described by rows from pictureTable, which a single test
// walks, checking size, cells and that something is visible. The other tests cover what a table of
// sizes cannot: black edges of map objects, the order and marks of the stored panel list, the
// panel's layout numbers and the race texts. Paths are appended to kProgram as they are, so the
// folder name must end with a separator. Nothing is written and the tests share no changing state,
// so they can run in any order.
const std::string kProgram = HX_TEST_PROGRAM_DIR;

// Keyed pictures are drawn without their pixels of value 0, opaque ones with all their pixels. In
// the table only Keyed rows get the visibility check.
enum class Key { Keyed, Opaque };

// A width or height of -1 is not checked. The cell fields are read only when width is 0, and cellW
// must then be above 0 because it divides the width. Height is compared for strips too. Members
// are filled in order, so a row that sets key has to spell out the three cell values, as in 800,
// 170, 0, 0, 0, Key::Opaque.
struct PictureCase {
    std::string path;  // relative to the program folder
    int width, height; // exact size; width 0 = a strip of cells
    int cellW = 0, cellH = 0, minCells = 0;
    Key key = Key::Keyed;
};

// Counts pixels that are the colour key (0 in RGB565).
int keyPixels(const plat::Surface& s) {
    // The comparison counts as 1 or 0, so the result runs from 0 to width times height.
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) n += s.get(x, y) == 0;
    return n;
}

// Builds the rows from lists of name stems, so a picture that follows an existing naming pattern
// needs only its stem added. The order of rows matters only for which failure is reported first.
std::vector<PictureCase> pictureTable() {
    std::vector<PictureCase> t;
    const std::string fx = "data/game/effects/";
    for (const char* round : {"quantum", "photon", "plasma", "ion", "polaron", "omnipolar", "aeonic", "glow"})
        t.push_back({fx + round + ".bmp", -1, -1});
    t.push_back({fx + "pulsep.bmp", 24, 8});
    t.push_back({fx + "pulsed.bmp", 24, 8});
    // With cells 95 wide and at least 17 of them, a strip is 1615 pixels wide or a larger multiple
    // of 95.
    for (const char* e : {"explosion", "explosiongreen"}) t.push_back({fx + e + ".bmp", 0, 112, 95, 112, 17});
    for (const char* e : {"shieldhit", "shieldhitg", "shieldhitgy", "particles", "particlesgreen",
                          "smallexplosion", "smallexplosiongreen"})
        t.push_back({fx + e + ".bmp", 0, 32, 32, 32, 16});
    for (const char* e : {"smoke", "bluesmoke", "greensmoke"})
        t.push_back({fx + e + ".bmp", 0, 32, 32, 32, 17});
    // Cell edge of the numbered smoke strips, where file n uses edges[n - 1]. smoke1 has cells of
    // 32 by 32; smoke9 has cells of 5 by 5, so it must be at least 85 wide.
    const int edges[9] = {32, 27, 21, 16, 13, 11, 8, 7, 5};
    for (const char* series : {"smoke", "bluesmoke", "greensmoke"})
        for (int n = 1; n <= 9; ++n)
            t.push_back({fx + "smoke/" + series + std::to_string(n) + ".bmp", 0, edges[n - 1], edges[n - 1],
                         edges[n - 1], 17});

    const std::string in = "data/game/interface/";
    t.push_back({in + "general.bmp", 800, 170, 0, 0, 0, Key::Opaque});
    t.push_back({in + "leftbar.bmp", 112, 170, 0, 0, 0, Key::Opaque});
    t.push_back({in + "rightbar.bmp", 112, 170, 0, 0, 0, Key::Opaque});
    t.push_back({in + "paused.bmp", 336, -1, 0, 0, 0, Key::Opaque});

    const std::string ix = "data/menu/ixos/";
    // Only the heights are fixed here, 156 for pecky1 and 175 for pecky2.
    t.push_back({ix + "pecky1.bmp", -1, 6 * 26});
    t.push_back({ix + "pecky2.bmp", -1, 5 * 35});
    // Each tool has a second picture with a 2 after its stem, and both must have the same size.
    for (const char* tool : {"add", "target", "remove", "autotarget", "reset", "start", "exit"}) {
        t.push_back({ix + tool + ".bmp", 127, 18});
        t.push_back({ix + tool + std::string("2.bmp"), 127, 18});
    }
    // The effects and sounds buttons are as wide as their widest value needs.
    const std::pair<const char*, int> bottom[] = {{"effects", -1}, {"sounds", -1},      {"prev", 125},
                                                  {"next", 116},   {"savebattle", 125}, {"stats", 125}};
    // The -1 given for effects and sounds passes straight into the row, so for those two just the
    // height of 17 is checked.
    for (const auto& [stem, w] : bottom) {
        t.push_back({ix + stem + ".bmp", w, 17});
        t.push_back({ix + stem + std::string("2.bmp"), w, 17});
    }
    for (const char* frame : {"s1", "s2", "lefttopup", "topline", "lefttopdown", "topline2", "lefttopdown2",
                              "topline3", "leftbottomup", "bottomline", "textleft", "texttop", "textright",
                              "textbottom", "mapaleft", "mapa", "maparight", "bar"})
        t.push_back({ix + frame + ".bmp", -1, -1});
    // The login frame pieces meet at the places the login screen draws them.
    t.push_back({ix + "loginleft.bmp", 329 - 196, -1});
    // The top and bottom pieces span x 329 to 762, which is 433 pixels. The left piece ends where
    // they begin, so a change of the seam at 329 affects all three widths.
    t.push_back({ix + "logintop.bmp", 762 - 329, -1});
    t.push_back({ix + "loginright.bmp", -1, -1});
    t.push_back({ix + "loginbottom.bmp", 762 - 329, -1});
    for (int n = 1; n <= 8; ++n) t.push_back({"data/menu/znak" + std::to_string(n) + ".bmp", -1, -1});

    const std::string mo = "data/game/mapobjects/";
    // 21 stems in three sizes, marked by no suffix, 2 or 3, make 63 files.
    for (const char* stem :
         {"yellownebula", "rednebula", "greennebula", "bluenebula", "purplenebula", "planet6",  "planet1",
          "planet2",      "planet3",   "moon1",       "moon2",      "planet4",      "planet5",  "planet7",
          "planet8",      "planet9",   "planet10",    "moon3",      "redsun",       "whitesun", "yellowsun"})
        for (const char* z : {"", "2", "3"}) t.push_back({mo + stem + z + ".jpg", -1, -1});
    for (const char* stem :
         {"aliedfleet", "qadarifleet", "farstation4", "paragon", "fighters", "fleet", "suldakh", "hardhit",
          "ghrell", "ghrellblow", "vashren", "freeholders", "quantum", "shipyard2", "shipyard",
          "tovenradiant2", "tovenradiant", "gherast", "aurelian"})
        t.push_back({"data/loading/" + std::string(stem) + ".jpg", 650, 360});
    return t;
}

TEST(GeneratedPictures, EveryPictureLoadsWithItsSizeAndCells) {
    for (const auto& c : pictureTable()) {
        SCOPED_TRACE(c.path);
        plat::Surface s;
        // An assertion rather than an expectation: the checks below need a decoded picture. It
        // ends the whole test at the first file that fails to load, whereas a wrong size is
        // reported and the walk goes on.
        ASSERT_NO_THROW(s = plat::LoadPicture(kProgram + c.path));
        ASSERT_FALSE(s.empty());
        if (c.width > 0) {
            EXPECT_EQ(s.width(), c.width);
        }
        if (c.height > 0) {
            EXPECT_EQ(s.height(), c.height);
        }
        if (c.width == 0) {
            // For the explosion strip a width of 1615 leaves no remainder and gives 17 cells,
            // which passes; 1520 also divides evenly but gives 16 and fails the next check.
            EXPECT_EQ(s.width() % c.cellW, 0) << "cells must tile the strip";
            EXPECT_GE(s.width() / c.cellW, c.minCells);
        }
        if (c.key == Key::Keyed) {
            // Something shows, and something around it keys out.
            const int keyed = keyPixels(s);
            // Fails when every pixel is 0, since such a picture would draw nothing at all.
            EXPECT_LT(keyed, s.width() * s.height());
        }
    }
}

TEST(GeneratedPictures, MapObjectsFadeToPureBlackAtTheirEdges) {
    // Map objects are drawn keyed: any edge pixel that is not the key would
    // show the picture's rectangle against space.
    for (const char* stem : {"bluenebula", "planet3", "moon1", "yellowsun"})
        for (const char* z : {"", "2", "3"}) {
            const std::string path = kProgram + "data/game/mapobjects/" + stem + z + ".jpg";
            SCOPED_TRACE(path);
            const plat::Surface s = plat::LoadPicture(path);
            int shown = 0;
            // Counts pixels that are not the key along the top and bottom rows, then along both
            // sides. Corners are counted twice, which does no harm because the sum has to be 0.
            for (int x = 0; x < s.width(); ++x) shown += (s.get(x, 0) != 0) + (s.get(x, s.height() - 1) != 0);
            for (int y = 0; y < s.height(); ++y) shown += (s.get(0, y) != 0) + (s.get(s.width() - 1, y) != 0);
            EXPECT_EQ(shown, 0);
            // An entirely black picture would pass the edge check, so the middle must show
            // something. Two neighbouring pixels are added, and one of them being other than 0 is
            // enough.
            EXPECT_GT(s.get(s.width() / 2, s.height() / 2) + s.get(s.width() / 2 + 1, s.height() / 2), 0);
        }
}

TEST(GeneratedPictures, StoredPanelListNamesThirtyEightItemsInOrder) {
    plat::TextReader in(kProgram + "resources/panel/panel.lst");
    std::vector<std::pair<std::string, std::string>> items;
    while (!in.eof()) {
        const std::string line = in.readLine();
        // Blank lines take no number, so an item's index counts just the lines with text.
        if (line.empty()) continue;
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        items.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    // Has to stop the test when the count is wrong, because the table below indexes items up to
    // 37.
    ASSERT_EQ(items.size(), 38u);
    // item is the zero-based position in panel.lst; a w or h of -1 is not checked.
    struct Expect {
        int item;
        const char* file;
        int w, h;
        bool opaque;
    };
    // A sample of the list. Its bracket entries fit a start plus 4 for each size step plus the
    // corner in the order rt, lt, lb, rb: betargetlt2 is 24 + 4 + 1 = 29.
    const Expect table[] = {
        {0, "hrit2.bmp", 798, -1, false},        {1, "pavian.bmp", -1, -1, false},
        {3, "wbar.bmp", 28, 5, false},           {4, "sbar.bmp", 28, 5, false},
        {5, "ebar.bmp", 28, 5, false},           {6, "bbar.bmp", 28, 5, false},
        {7, "bbbar.bmp", 28, 5, false},          {8, "targetrectangle.bmp", 13, 5, true},
        {9, "targetrectangle2.bmp", 7, 3, true}, {10, "targetrectangle3.bmp", 4, 2, true},
        {11, "pointer.bmp", 16, 28, false},      {12, "etargetrt.bmp", 33, 10, false},
        {15, "etargetrb.bmp", 33, 10, false},    {16, "etargetrt2.bmp", 17, 5, false},
        {23, "etargetrb3.bmp", 9, 3, false},     {24, "betargetrt.bmp", 33, 10, false},
        {29, "betargetlt2.bmp", 17, 5, false},   {35, "betargetrb3.bmp", 9, 3, false},
        {36, "pointer2.bmp", 16, 28, false},     {37, "loading.bmp", 420, 41, false},
    };
    for (const auto& e : table) {
        SCOPED_TRACE(e.file);
        EXPECT_EQ(items[e.item].first, e.file);
        EXPECT_EQ(items[e.item].second, e.opaque ? "opaque" : "keyed");
        const plat::Surface s = plat::LoadPicture(kProgram + "resources/panel/" + items[e.item].first);
        if (e.w > 0) {
            EXPECT_EQ(s.width(), e.w);
        }
        if (e.h > 0) {
            EXPECT_EQ(s.height(), e.h);
        }
    }
    // Covers the items the table leaves out: each must decode, and the marks must be opaque for 8
    // to 10 and keyed elsewhere.
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i].first);
        EXPECT_NO_THROW(plat::LoadPicture(kProgram + "resources/panel/" + items[i].first));
        EXPECT_EQ(items[i].second, (i >= 8 && i <= 10) ? "opaque" : "keyed");
    }
}

TEST(GeneratedPictures, PanelLayoutPointsInsideTheInstrumentPanel) {
    plat::TextReader in(kProgram + "data/game/interface/panel.txt");
    int v[8];
    for (int& x : v) {
        in.skipLine();
        x = in.readInt();
    }
    const plat::Surface general = plat::LoadPicture(kProgram + "data/game/interface/general.bmp");
    // Even entries are x and odd ones y, both measured from the corner of general.bmp, so a pair
    // must lie strictly inside that picture.
    for (int i = 0; i < 8; i += 2) {
        EXPECT_GT(v[i], 0);
        EXPECT_LT(v[i], general.width());
        EXPECT_GT(v[i + 1], 0);
        EXPECT_LT(v[i + 1], general.height());
    }
    // The radar well is black out to radius 60 so blips and the sweep show.
    const int rx = v[0], ry = v[1];
    // Keeps the circle of radius 60 from crossing the left and bottom edges of the panel.
    EXPECT_GE(rx, 60);
    EXPECT_LE(ry + 60, general.height());
    for (int d : {10, 30, 50}) {
        // The mask drops the low four bits of each channel, so values up to 15 count as black. For
        // d = 50 the points are 47 across and 25 down or up from the centre, about 53 away and so
        // within the radius.
        EXPECT_EQ(plat::FromRgb565(general.get(rx + d - 3, ry + d / 2)) & 0xF0F0F0, 0u) << d;
        EXPECT_EQ(plat::FromRgb565(general.get(rx - d + 3, ry - d / 2)) & 0xF0F0F0, 0u) << d;
    }
}

TEST(GeneratedTexts, RaceTextsEndWithTheEndMarkAndFitThePanel) {
    for (const char* race : {"ostari", "vashren", "tesseri", "qadari", "nullix", "hegemar"}) {
        SCOPED_TRACE(race);
        plat::TextReader in(kProgram + "data/menu/" + race + "/" + race + ".txt");
        int lines = 0;
        bool ended = false;
        // Reading stops at the first line that is exactly "#", or at the end of the file; ended
        // tells the two apart afterwards. Text after the mark is not looked at.
        while (!in.eof() && !ended) {
            const std::string l = in.readLine();
            ++lines;
            ended = l == "#";
            // The panel's lines start at x 610 and the frame's right piece at 972.
            plat::Font small;
            small.name = "default";
            small.size = 1;
            // A line may be up to 362 pixels wide in this font. The mark itself is measured as
            // well.
            EXPECT_LE(plat::FontCache::instance().textWidth(small, l), 972 - 610) << l;
        }
        EXPECT_TRUE(ended);
        // The count includes the line with the mark, which leaves room for 58 lines of text.
        EXPECT_LE(lines, 59);
    }
}

} // namespace
