// Canvas edge rules on a small surface: which pixels a box, ellipse, line, arc
// and pie touch, and the opaque background of text.
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace plat;

namespace {

constexpr Color kPen = 0xFFFFFF, kBrush = 0x0000FF; // white pen, red brush
const uint16_t P = ToRgb565(kPen), B = ToRgb565(kBrush);

struct Fixture {
    Surface s{40, 40};
    Canvas c{&s};
    Fixture() {
        c.pen.color = kPen;
        c.brush.color = kBrush;
    }
    uint16_t at(int x, int y) const { return s.get(x, y); }
    // Lit pixels strictly inside one quadrant around (cx, cy).
    int quadrant(int cx, int cy, int qx, int qy) const {
        int n = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if ((x - cx) * qx > 0 && (y - cy) * qy > 0 && s.get(x, y) != 0) ++n;
        return n;
    }
};

} // namespace

TEST(CanvasEdges, RectangleLeavesRightAndBottomOutAndNormalisesCorners) {
    for (auto corners : {std::array{2, 3, 8, 7}, std::array{8, 7, 2, 3}, std::array{2, 7, 8, 3}}) {
        Fixture f;
        f.c.Rectangle(corners[0], corners[1], corners[2], corners[3]);
        EXPECT_EQ(f.at(2, 3), P);
        EXPECT_EQ(f.at(7, 6), P); // last column and row inside the box carry the outline
        EXPECT_EQ(f.at(5, 3), P);
        EXPECT_EQ(f.at(2, 5), P);
        EXPECT_EQ(f.at(4, 5), B); // interior filled with the brush
        EXPECT_EQ(f.at(8, 5), 0); // right edge left out
        EXPECT_EQ(f.at(5, 7), 0); // bottom edge left out
        EXPECT_EQ(f.at(1, 5), 0);
        EXPECT_EQ(f.at(5, 2), 0);
    }
}

// Thin boxes (the stars are 2 x 2) skip the brush fill; every pixel must
// still come out as the fill followed by the four edges, also when clipped.
TEST(CanvasEdges, ThinRectanglesMatchFillThenOutline) {
    for (int w = -4; w <= 4; ++w)
        for (int h = -4; h <= 4; ++h)
            for (bool clipped : {false, true}) {
                Surface want(12, 12), got(12, 12);
                const Rect clip = clipped ? Rect{5, 4, 7, 9} : Rect{0, 0, 12, 12};
                want.setClip(clip), got.setClip(clip);
                const int x1 = 5, y1 = 5, x2 = x1 + w, y2 = y1 + h;
                const int l = std::min(x1, x2), t = std::min(y1, y2), r = std::max(x1, x2),
                          b = std::max(y1, y2);
                if (r > l && b > t) {
                    want.fillRect({l, t, r, b}, B);
                    want.fillRect({l, t, r, t + 1}, P), want.fillRect({l, b - 1, r, b}, P);
                    want.fillRect({l, t, l + 1, b}, P), want.fillRect({r - 1, t, r, b}, P);
                }
                Canvas c(&got);
                c.pen.color = kPen, c.brush.color = kBrush;
                c.Rectangle(x1, y1, x2, y2);
                for (int y = 0; y < 12; ++y)
                    for (int x = 0; x < 12; ++x)
                        ASSERT_EQ(got.get(x, y), want.get(x, y))
                            << w << "x" << h << " clipped " << clipped << " at " << x << "," << y;
            }
}

TEST(CanvasEdges, ClearBrushLeavesTheInsideAlone) {
    Fixture f;
    f.s.fill(0x1234);
    f.c.brush.style = BrushStyle::Clear;
    f.c.Rectangle(2, 2, 10, 10);
    EXPECT_EQ(f.at(5, 5), 0x1234);
    EXPECT_EQ(f.at(2, 5), P);
}

TEST(CanvasEdges, EllipseStaysInsideItsBoxAndTouchesEverySide) {
    for (auto corners : {std::array{0, 0, 10, 10}, std::array{10, 10, 0, 0}}) {
        Fixture f;
        f.c.Ellipse(corners[0], corners[1], corners[2], corners[3]);
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(f.at(10, i), 0) << i; // right edge out
            EXPECT_EQ(f.at(i, 10), 0) << i; // bottom edge out
        }
        EXPECT_EQ(f.at(0, 4), P);
        EXPECT_EQ(f.at(9, 4), P);
        EXPECT_EQ(f.at(4, 0), P);
        EXPECT_EQ(f.at(4, 9), P);
        EXPECT_EQ(f.at(0, 0), 0); // corners of the box are outside the ellipse
        EXPECT_EQ(f.at(9, 9), 0);
        EXPECT_EQ(f.at(4, 4), B);
    }
}

namespace {

// Draws an ellipse into a w x h box two pixels in from the corner of a blank
// surface and returns the box as rows of '#' (pen), 'o' (brush) and '.';
// `outside` counts lit pixels beyond the box.
std::vector<std::string> ellipseIn(int w, int h, int* outside = nullptr) {
    Surface s(w + 4, h + 4);
    Canvas c(&s);
    c.pen.color = kPen;
    c.brush.color = kBrush;
    c.Ellipse(2, 2, 2 + w, 2 + h);
    std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    int beyond = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const uint16_t v = s.get(x, y);
            if (x < 2 || y < 2 || x >= 2 + w || y >= 2 + h) {
                beyond += v != 0;
                continue;
            }
            rows[y - 2][x - 2] = v == P ? '#' : v == B ? 'o' : v == 0 ? '.' : '?';
        }
    if (outside) *outside = beyond;
    return rows;
}

std::vector<std::string> transposed(const std::vector<std::string>& rows) {
    std::vector<std::string> t(rows.empty() ? 0 : rows[0].size(), std::string(rows.size(), '.'));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) t[x][y] = rows[y][x];
    return t;
}

std::string bar(int n, char c = '#') {
    return std::string(static_cast<size_t>(n), c);
}

} // namespace

// Worked out from the rule: a pixel belongs to the ellipse when its centre
// lies inside the ellipse inscribed in the box, and the middle row(s) and
// column(s) always span the whole box, so even the narrowest outline reaches
// all four sides. Each box is also drawn turned a quarter (h x w), which must
// give the transposed pattern.
TEST(CanvasEdges, NarrowEllipsesReachAllFourSidesOfTheirBox) {
    struct Case {
        int w, h;
        std::vector<std::string> rows;
    };
    const std::string r40edge = bar(7, '.') + bar(26) + bar(7, '.');
    const std::string r40mid = bar(7) + bar(26, 'o') + bar(7);
    const std::string r32edge = bar(5, '.') + bar(22) + bar(5, '.');
    const std::string r32mid = bar(5) + bar(22, 'o') + bar(5);
    const std::string r30edge = bar(4, '.') + bar(22) + bar(4, '.');
    const std::string r30mid = bar(4) + bar(22, 'o') + bar(4);
    const std::string r31edge = bar(5, '.') + bar(21) + bar(5, '.');
    const std::string r31mid = bar(5) + bar(21, 'o') + bar(5);
    const Case cases[] = {
        {1, 1, {"#"}},
        {2, 2, {"##", "##"}},
        // In a box two pixels across, the ellipse covers no pixel centre of its
        // end rows (2 x 8) or end columns (8 x 2): they get the two middle pixels.
        {8, 2, {bar(8), bar(8)}},
        {30, 2, {bar(30), bar(30)}},
        {40, 4, {r40edge, r40mid, r40mid, r40edge}},
        // Twice the square of the short side is where the far columns fell out.
        {31, 4, {r31edge, r31mid, r31mid, r31edge}},
        {32, 4, {r32edge, r32mid, r32mid, r32edge}},
        {30, 3, {r30edge, r30mid, r30edge}},
        {6, 6, {".####.", "#oooo#", "#oooo#", "#oooo#", "#oooo#", ".####."}},
    };
    for (const Case& k : cases) {
        int outside = -1;
        EXPECT_EQ(ellipseIn(k.w, k.h, &outside), k.rows) << k.w << " x " << k.h;
        EXPECT_EQ(outside, 0) << k.w << " x " << k.h;
        EXPECT_EQ(ellipseIn(k.h, k.w), transposed(k.rows)) << k.h << " x " << k.w;
    }
}

TEST(CanvasEdges, EveryEllipseTouchesEachSideStaysInItsBoxAndIsSymmetric) {
    for (int w = 1; w <= 40; ++w)
        for (int h = 1; h <= 40; ++h) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
            int outside = -1;
            const std::vector<std::string> rows = ellipseIn(w, h, &outside);
            ASSERT_EQ(outside, 0);
            bool left = false, right = false;
            for (const std::string& row : rows) {
                left |= row.front() == '#';
                right |= row.back() == '#';
                ASSERT_EQ(row, std::string(row.rbegin(), row.rend())); // mirror left to right
            }
            ASSERT_TRUE(left && right);
            ASSERT_NE(rows.front().find('#'), std::string::npos);
            ASSERT_NE(rows.back().find('#'), std::string::npos);
            ASSERT_EQ(rows, std::vector<std::string>(rows.rbegin(), rows.rend())); // top to bottom
            ASSERT_EQ(rows, transposed(ellipseIn(h, w)));
            for (const std::string& row : rows) ASSERT_EQ(row.find('?'), std::string::npos);
        }
}

TEST(CanvasEdges, LineToLeavesItsLastPixelOutAndMovesThePen) {
    struct Case {
        int x0, y0, x1, y1;
        std::vector<std::pair<int, int>> lit;
    };
    const Case cases[] = {
        {1, 1, 5, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {5, 1, 1, 1, {{5, 1}, {4, 1}, {3, 1}, {2, 1}}},
        {2, 2, 2, 5, {{2, 2}, {2, 3}, {2, 4}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {3, 3, 3, 3, {}},
    };
    for (const Case& k : cases) {
        Fixture f;
        f.c.MoveTo(k.x0, k.y0);
        f.c.LineTo(k.x1, k.y1);
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) n += f.at(x, y) != 0;
        EXPECT_EQ(n, static_cast<int>(k.lit.size())) << k.x0 << "," << k.y0 << " -> " << k.x1 << "," << k.y1;
        for (auto [x, y] : k.lit) EXPECT_EQ(f.at(x, y), P) << x << "," << y;
        EXPECT_EQ(f.at(k.x1, k.y1), 0);
        EXPECT_EQ(f.c.penX(), k.x1);
        EXPECT_EQ(f.c.penY(), k.y1);
    }
}

TEST(CanvasEdges, WidePenIsRoundAndCentred) {
    Fixture f;
    f.c.pen.width = 5;
    f.c.MoveTo(10, 20);
    f.c.LineTo(30, 20);
    for (int dy = -2; dy <= 2; ++dy) EXPECT_EQ(f.at(20, 20 + dy), P) << dy;
    EXPECT_EQ(f.at(20, 17), 0);
    EXPECT_EQ(f.at(20, 23), 0);
    EXPECT_EQ(f.at(8, 20), P); // round cap reaches back past the start
    EXPECT_EQ(f.at(8, 18), 0); // but not its corner
}

// A circle in the box (0,0)-(21,21) has its centre at (10,10); the four rays
// east, north, west and south go through the midpoints of its sides.
TEST(CanvasEdges, ArcRunsCounterClockwiseOnScreen) {
    const int E[2] = {20, 10}, N[2] = {10, 0}, W[2] = {0, 10}, S[2] = {10, 20};
    struct Case {
        const char* name;
        const int *from, *to;
        bool ur, ul, ll, lr;
    };
    const Case cases[] = {
        {"east to north", E, N, true, false, false, false},
        {"north to west", N, W, false, true, false, false},
        {"west to south", W, S, false, false, true, false},
        {"south to east", S, E, false, false, false, true},
        {"east to south (the long way)", E, S, true, true, true, false},
    };
    for (const Case& k : cases) {
        Fixture f;
        f.c.Arc(0, 0, 21, 21, k.from[0], k.from[1], k.to[0], k.to[1]);
        EXPECT_EQ(f.quadrant(10, 10, 1, -1) > 0, k.ur) << k.name;
        EXPECT_EQ(f.quadrant(10, 10, -1, -1) > 0, k.ul) << k.name;
        EXPECT_EQ(f.quadrant(10, 10, -1, 1) > 0, k.ll) << k.name;
        EXPECT_EQ(f.quadrant(10, 10, 1, 1) > 0, k.lr) << k.name;
        EXPECT_EQ(f.at(10, 10), 0) << k.name; // an arc has no radii
    }
    Fixture whole;
    whole.c.Arc(0, 0, 21, 21, 20, 10, 20, 10); // one ray both ways: the whole ellipse
    for (auto [qx, qy] : {std::pair{1, 1}, {1, -1}, {-1, 1}, {-1, -1}})
        EXPECT_GT(whole.quadrant(10, 10, qx, qy), 0);
}

TEST(CanvasEdges, PieFillsItsSectorAndDrawsBothRadii) {
    Fixture f;
    f.c.Pie(0, 0, 21, 21, 20, 10, 10, 0); // east to north: the upper right quarter
    EXPECT_EQ(f.at(14, 6), B);            // inside the sector
    EXPECT_EQ(f.at(6, 14), 0);            // opposite quarter untouched
    EXPECT_EQ(f.at(6, 6), 0);
    EXPECT_EQ(f.at(15, 10), P); // radius to the east
    EXPECT_EQ(f.at(10, 5), P);  // radius to the north
    EXPECT_EQ(f.at(21, 10), 0); // right edge of the box left out
}

// A zoomed-in shield or beam can be far larger than the screen: only what
// shows is drawn, and it lands where the exact shape would.
TEST(CanvasEdges, HugeShapesDrawTheirVisiblePart) {
    Fixture f;
    f.c.Ellipse(-2000000, -2000000, 2000000, 2000000);
    EXPECT_EQ(f.at(0, 0), B);
    EXPECT_EQ(f.at(39, 39), B);
    Fixture top;
    top.c.Ellipse(-100000 + 20, 10, 100000 + 20, 200010); // top of the outline crosses the view
    EXPECT_EQ(top.at(20, 10), P);
    EXPECT_EQ(top.at(20, 9), 0);
    EXPECT_EQ(top.at(20, 11), B);
    Fixture beam;
    beam.c.pen.width = 3;
    beam.c.MoveTo(-1000000000, 5);
    beam.c.LineTo(1000000000, 5);
    for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(beam.at(x, 4), P) << x;
        EXPECT_EQ(beam.at(x, 6), P) << x;
        EXPECT_EQ(beam.at(x, 8), 0) << x;
    }
    Fixture arc;
    arc.c.Arc(-3000000, -3000000, 3000000, 3000000, 0, 0, 0, 0); // rim far outside: nothing shows
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(arc.at(x, y), 0);
}

TEST(CanvasText, DrawsOnAnOpaqueBackgroundIncludingBlanks) {
    Fixture f;
    f.s.fill(ToRgb565(0x00FF00));
    f.c.brush.color = 0xFF0000; // blue background
    f.c.font.color = 0xFFFFFF;
    const std::string text = "A   B";
    const int w = f.c.TextWidth(text), h = f.c.TextHeight(text);
    ASSERT_GT(w, 10);
    ASSERT_GT(h, 5);
    EXPECT_LE(h, 14); // the small interface font fits 15-pixel lines
    f.c.TextOut(5, 5, text);
    const uint16_t bg = ToRgb565(0xFF0000), green = ToRgb565(0x00FF00);
    // The blanks between the letters paint background through the whole cell.
    const int blanksFrom = 5 + f.c.TextWidth("A") + 1, blanksTo = 5 + f.c.TextWidth("A   ") - 1;
    for (int x = blanksFrom; x < blanksTo; ++x)
        for (int y = 5; y < 5 + h; ++y) ASSERT_EQ(f.at(x, y), bg) << x << "," << y;
    EXPECT_EQ(f.at(4, 5), green);
    EXPECT_EQ(f.at(5, 4), green);
    EXPECT_EQ(f.at(5 + w, 5 + h / 2), green);
    EXPECT_EQ(f.at(5, 5 + h), green);
    // Glyph pixels are shaded between background and font colour, never holes.
    int white = 0;
    for (int y = 5; y < 5 + h; ++y)
        for (int x = 5; x < 5 + w; ++x) {
            EXPECT_NE(f.at(x, y), green);
            white += (f.at(x, y) >> 11) >= 24; // mostly font colour
        }
    EXPECT_GT(white, 10);
}

TEST(CanvasText, BlanksOnlyAndBrokenTextStillPaintTheirCell) {
    for (const std::string& text : {std::string("    "), std::string("caf\xE9 \xFF"), std::string(" ")}) {
        Fixture f;
        f.c.brush.color = 0xFF0000;
        const int w = f.c.TextWidth(text);
        ASSERT_GT(w, 0) << text;
        f.c.TextOut(2, 2, text);
        EXPECT_EQ(f.at(2, 2), ToRgb565(0xFF0000)) << text;
        EXPECT_EQ(f.at(2 + w - 1, 2 + f.c.TextHeight(text) - 1), ToRgb565(0xFF0000)) << text;
        EXPECT_EQ(f.at(2 + w, 2), 0) << text;
    }
}

TEST(CanvasText, FontsChangeTheCell) {
    Fixture f;
    const int small = f.c.TextHeight("x");
    f.c.font.name = "TimesNewRoman";
    f.c.font.size = 24;
    EXPECT_GT(f.c.TextHeight("x"), 2 * small);
    f.c.font.name = "HAETTENSCHWEILER"; // case-blind
    f.c.font.size = 14;
    const int heavy = f.c.TextWidth("mmmm");
    f.c.font.name = "MS Sans Serif";
    EXPECT_GT(f.c.TextWidth("mmmm"), 0);
    EXPECT_GT(heavy, 0);
    f.c.font.name = "default";
    f.c.font.size = 1;
    EXPECT_EQ(f.c.TextHeight("x"), small);
    f.c.font.height = 20;
    EXPECT_LE(f.c.TextHeight("x"), 20);
    EXPECT_GE(f.c.TextHeight("x"), 17);
}
