// Where the game's texts land in its frames, drawn by the game itself on the
// headless back end from the generated pictures: words without gaps inside
// them, the bottom bar's values inside their boxes and visible while their
// button is lit, the text panel's last line clear of the frame, and the
// credits centred on the screen.
#include "app/user_files.h"
#include "frontend/setup_screen.h"
#include "platform/canvas.h"
#include "support/generated_setup.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using plat::Surface;

// --- glyph spacing -------------------------------------------------------

// Per column, the largest coverage (0..1) a white-on-black line in the frame
// adds over `under` (the same line one glyph shorter), so the columns of its
// last glyph stand out even where it touches the glyph before.
std::vector<double> addedCoverage(const Surface& s, const Surface* under, int rows) {
    std::vector<double> col(static_cast<size_t>(s.width()), 0);
    auto green = [](uint16_t p) { return ((p >> 5) & 63) / 63.0; };
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < s.width(); ++x) {
            const double a = green(s.get(x, y)) - (under ? green(under->get(x, y)) : 0);
            col[static_cast<size_t>(x)] = std::max(col[static_cast<size_t>(x)], a);
        }
    return col;
}

// Ink edges to a fraction of a pixel: a column's coverage tells how far the
// edge reaches into it.
double rightInk(const std::vector<double>& col) {
    for (int x = static_cast<int>(col.size()) - 1; x >= 0; --x)
        if (col[static_cast<size_t>(x)] > 0.05) return x + col[static_cast<size_t>(x)];
    return 0;
}
double leftInk(const std::vector<double>& col) {
    for (int x = 0; x < static_cast<int>(col.size()); ++x)
        if (col[static_cast<size_t>(x)] > 0.05) return x + 1 - col[static_cast<size_t>(x)];
    return 0;
}

// A line drawn by the game's canvas into the back buffer of a fresh game,
// white on black at the top-left corner, copied out.
Surface drawn(hxtest::TestGame& g, const plat::Font& font, const std::string& text) {
    TForm1& f = g.f();
    f.Draw.fill(0);
    auto& c = f.Draw.canvas();
    c.font = font;
    c.font.color = 0xFFFFFF;
    c.brush.color = 0;
    c.brush.style = plat::BrushStyle::Solid;
    c.TextOut(0, 0, text);
    return f.Draw.surface();
}

// The white space between each glyph of a word and the next, in pixels: the
// word's prefixes are drawn one glyph longer at a time (ASCII words only).
std::vector<double> glyphGaps(hxtest::TestGame& g, const plat::Font& font, const std::string& word) {
    const int rows = std::min(200, g.f().Draw.surface().height());
    std::vector<double> gaps;
    Surface head = drawn(g, font, word.substr(0, 1));
    for (size_t n = 1; n < word.size(); ++n) {
        Surface more = drawn(g, font, word.substr(0, n + 1));
        gaps.push_back(leftInk(addedCoverage(more, &head, rows)) -
                       rightInk(addedCoverage(head, nullptr, rows)));
        head = std::move(more);
    }
    return gaps;
}

// The largest difference between a word's glyph gaps at its size and those of
// the same word at four times the pixels to the em, scaled back: the face's
// own layout, where rounding to whole pixels plays next to no part.
double worstGapError(hxtest::TestGame& g, const std::string& face, int size, const std::string& word,
                     std::string* where) {
    plat::Font small;
    small.name = face;
    small.size = size;
    // The small interface face has 11 pixels to the em at any size up to 8;
    // 3 points are 4 pixels at 96 dpi.
    const int em = face == "default" && size <= 8 ? 11 : static_cast<int>(std::lround(size * 4 / 3.0));
    plat::Font big = small;
    big.size = 3 * em;
    const std::vector<double> a = glyphGaps(g, small, word), b = glyphGaps(g, big, word);
    double worst = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const double e = a[i] - b[i] / 4;
        if (std::abs(e) > std::abs(worst)) worst = e, *where = word.substr(i, 2);
    }
    return worst;
}

// "Captai n", "Com modore", "Program ming": the display face's words read
// without gaps inside them, on the rank title (16), in the credits and on the
// bottom bar (15) and on the login and battle screens (20).
TEST(TextPlacement, DisplayFaceWordsKeepTheFaceOwnGlyphSpacing) {
    hxtest::TestGame g(hxtest::bareOptions());
    struct Case {
        int size;
        const char* word;
    };
    const Case cases[] = {
        {16, "Captain"},
        {16, "Commodore"},
        {15, "Programming"},
        {16, "Ensign"},
        {16, "Lieutenant Jr. Grade"},
        {16, "Lieutenant"},
        {16, "Lieutenant Commander"},
        {16, "Commander"},
        {16, "Rear Admiral"},
        {16, "Vice Admiral"},
        {16, "Admiral"},
        {16, "Fleet Admiral"},
        {15, "Captain"},
        {15, "Commodore"},
        {20, "Programming"},
    };
    for (const Case& c : cases) {
        std::string where;
        const double e = worstGapError(g, "haettenschweiler", c.size, c.word, &where);
        EXPECT_LE(std::abs(e), 0.35) << "\"" << c.word << "\" at " << c.size << ": \"" << where
                                     << "\" off by " << e << " px";
    }
}

// Lines set one below the other at the Parts' spacings (the credits' thanks
// and the quote lines 20 apart at size 15, the panel's warnings 30 apart at
// 18, the sensors warning 30 apart at 20): the lower line's opaque cell leaves
// every pixel of the upper line's descenders standing.
TEST(TextPlacement, DisplayFaceLinesKeepEachOthersDescenders) {
    hxtest::TestGame g(hxtest::bareOptions());
    TForm1& f = g.f();
    auto& c = f.Draw.canvas();
    c.font.name = "haettenschweiler";
    c.font.height = 0;
    c.font.color = 0xFFFFFF;
    c.brush.color = 0;
    c.brush.style = plat::BrushStyle::Solid;
    for (auto [size, apart] : {std::pair{15, 20}, std::pair{18, 30}, std::pair{20, 30}}) {
        SCOPED_TRACE(size);
        c.font.size = size;
        const std::string upper = "gjpqy Typography", lower = "MIXED Caps";
        f.Draw.fill(0);
        c.TextOut(10, 100, upper);
        const Surface alone = f.Draw.surface();
        c.TextOut(10, 100 + apart, lower);
        const Surface& both = f.Draw.surface();
        for (int y = 100; y < 100 + apart + 12; ++y)
            for (int x = 0; x < 400; ++x) {
                if (alone.get(x, y) == 0) continue;
                ASSERT_EQ(both.get(x, y), alone.get(x, y)) << x << "," << y;
            }
    }
}

// --- the set-up screen from the generated pictures ----------------------

// A logged-in player on the set-up screen with the generated menu pictures.
struct GeneratedSetup {
    hxtest::TestGame g;
    TForm1& f = g.f();

    GeneratedSetup() { hxtest::enterGeneratedSetup(f, 10); }

    const Surface& frame(int mx, int my) {
        f.front.mousex = mx;
        f.front.mousey = my;
        frontend::setupscreentick(f);
        return f.Draw.surface();
    }
};

using Pixel = std::pair<int, int>;

// The pixels of the bottom bar that read as a value's text: those a value
// changes against a level that shows none, at least half the font colour
// $FFA000 (blue 255 in the $00BBGGRR order) over the black background.
std::set<Pixel> valueInk(GeneratedSetup& t, bool sounds, int level, int mx, int my) {
    auto& lv = sounds ? t.f.front.soundlevel : t.f.front.effectslevel;
    lv = 9; // outside the range: no value drawn
    const Surface none = t.frame(mx, my);
    lv = static_cast<uint8_t>(level);
    const Surface& with = t.frame(mx, my);
    std::set<Pixel> ink;
    for (int y = 700; y < 768; ++y)
        for (int x = 0; x < 400; ++x)
            if (with.get(x, y) != none.get(x, y) && ((plat::FromRgb565(with.get(x, y)) >> 16) & 0xFF) >= 128)
                ink.insert({x, y});
    return ink;
}

struct Value {
    bool sounds;
    int level;
    const char* text;
};
constexpr Value kValues[] = {{false, 0, "OFF"}, {false, 1, "MIN"}, {false, 2, "MED"},
                             {false, 3, "MAX"}, {true, 0, "OFF"},  {true, 1, "25%"},
                             {true, 2, "50%"},  {true, 3, "75%"},  {true, 4, "100%"}};

// The values written at y 732 stand inside their buttons' boxes
// (735 < y < 752), and inside the button picture they are written on.
TEST(TextPlacement, BottomBarValuesInkInsideTheirBoxes) {
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "no generated data";
    GeneratedSetup t;
    for (const Value& v : kValues) {
        SCOPED_TRACE(v.text);
        const std::set<Pixel> ink = valueInk(t, v.sounds, v.level, 600, 100);
        ASSERT_GT(ink.size(), 30u);
        int top = 768, bottom = 0, right = 0;
        for (auto [x, y] : ink)
            top = std::min(top, y), bottom = std::max(bottom, y), right = std::max(right, x);
        EXPECT_GT(top, 735);
        EXPECT_LT(bottom, 752);
        const plat::ImageItem& picture = t.f.ImageListPomObr[v.sounds ? 34 : 32];
        EXPECT_LT(right, (v.sounds ? 204 : 19) + picture.width()) << "past the picture's right edge";
    }
}

// The lit picture drawn over a value while the mouse is on its button leaves
// the whole value showing, pixel for pixel as unlit.
TEST(TextPlacement, LitSettingButtonsShowTheirValue) {
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "no generated data";
    GeneratedSetup t;
    for (const Value& v : kValues) {
        SCOPED_TRACE(v.text);
        const std::set<Pixel> plain = valueInk(t, v.sounds, v.level, 600, 100);
        const std::set<Pixel> lit = valueInk(t, v.sounds, v.level, v.sounds ? 280 : 100, 743);
        EXPECT_GT(plain.size(), 30u);
        EXPECT_EQ(lit, plain) << "lit shows " << lit.size() << " of " << plain.size() << " pixels";
    }
}

// The panel's 19th line stands at y 615; the border below the panel keeps
// clear of the rows its cell and descenders reach (627..629).
TEST(TextPlacement, TextPanelLastLineClearOfTheBorder) {
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "no generated data";
    GeneratedSetup t;
    for (int k = 1; k <= 59; ++k) t.f.front.infolines[k] = "";
    t.f.front.infoscroll = 0;
    const Surface& s = t.frame(600, 100);
    int border = 0;
    for (int x = 590; x < 992; ++x) {
        for (int y = 627; y <= 629; ++y) ASSERT_EQ(s.get(x, y), 0) << x << "," << y;
        for (int y = 630; y < 645; ++y) border += s.get(x, y) != 0;
    }
    EXPECT_GT(border, 300) << "the border itself is still drawn below";
}

// --- the credits ------------------------------------------------------------

// Each credit line whose text is ours centres on x 512 at its fixed x; the
// lines whose text is fixed stand as they are.
TEST(TextPlacement, CreditsLinesOfOurOwnAreCentred) {
    struct Line {
        int x, offset;
    };
    // authororder 1: the first author at 190, the second at 213.
    const std::vector<Line> ours = {
        {417, 190}, {449, 213},                                                  // authors
        {446, 295}, {424, 317}, {487, 339}, {422, 361}, {442, 383},  {452, 405}, // testers
        {424, 510}, {385, 530}, {450, 560}, {440, 580}, {439, 620},  {378, 640}, // thanks
        {422, 680}, {280, 700}, {450, 740}, {365, 760}, {458, 800},  {415, 820},
        {470, 860}, {387, 880}, {500, 920}, {388, 940}, {455, 1020}, {435, 1045}, // web and e-mail addresses
    };
    // Frames by scroll position y: a line is measured where it stands at y 300.
    std::set<int> wanted;
    for (const Line& l : ours) wanted.insert(300 - l.offset);
    hxtest::TestGame g;
    g.f().FormCreate();
    g.f().front.frontendscreen = 4;
    g.f().front.authororder = 1;
    std::map<int, Surface> frames;
    int y = 400;
    g.backend().onPresent = [&](const Surface& s) {
        --y;
        if (wanted.count(y)) frames[y] = s;
    };
    g.f().menutimerTimer();
    g.backend().onPresent = nullptr;
    for (const Line& l : ours) {
        SCOPED_TRACE(l.offset);
        ASSERT_TRUE(frames.count(300 - l.offset));
        const Surface& s = frames[300 - l.offset];
        // Rows of the line's capitals, clear of its neighbours 20 px away.
        int left = 1024, right = -1;
        for (int yy = 304; yy < 316; ++yy)
            for (int x = 0; x < 1024; ++x)
                if (s.get(x, yy) != 0) left = std::min(left, x), right = std::max(right, x);
        ASSERT_GE(right, left) << "no text at offset " << l.offset;
        EXPECT_EQ(left >= l.x - 1 && left <= l.x + 3, true) << "starts at " << left << ", not at " << l.x;
        const double centre = (left + right + 1) / 2.0;
        EXPECT_NEAR(centre, 512, 3) << "x " << l.x << " offset " << l.offset << ": " << left << ".." << right;
    }
}

} // namespace
