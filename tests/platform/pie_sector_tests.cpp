// Pie sectors in every quadrant and the long way round: the fill follows the
// same counter-clockwise sweep as the outline, and the box edges stay out.
#include "platform/canvas.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {

constexpr Color kPen = 0xFFFFFF, kBrush = 0x0000FF;

// A circle in the box (0,0)-(21,21), centre (10,10); probe points well inside
// each quarter, away from the radii.
struct Probe {
    int x, y;
};
constexpr Probe kUR{14, 6}, kUL{6, 6}, kLL{6, 14}, kLR{14, 14};

} // namespace

TEST(PieSectors, PieFillsExactlyTheSweptQuarters) {
    const int E[2] = {20, 10}, N[2] = {10, 0}, W[2] = {0, 10}, S[2] = {10, 20};
    struct Case {
        const char* name;
        const int *from, *to;
        bool ur, ul, ll, lr;
        bool swapped = false; // box given bottom-right corner first
    };
    const Case cases[] = {
        {"east to north", E, N, true, false, false, false},
        {"north to west", N, W, false, true, false, false},
        {"west to south", W, S, false, false, true, false},
        {"south to east", S, E, false, false, false, true},
        {"north to south (the left half)", N, S, false, true, true, false},
        {"east to south (the long way)", E, S, true, true, true, false},
        {"swapped box corners", E, N, true, false, false, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Surface s(30, 30);
        Canvas c(&s);
        c.pen.color = kPen;
        c.brush.color = kBrush;
        if (k.swapped)
            c.Pie(21, 21, 0, 0, k.from[0], k.from[1], k.to[0], k.to[1]);
        else
            c.Pie(0, 0, 21, 21, k.from[0], k.from[1], k.to[0], k.to[1]);
        const uint16_t B = ToRgb565(kBrush);
        EXPECT_EQ(s.get(kUR.x, kUR.y) == B, k.ur);
        EXPECT_EQ(s.get(kUL.x, kUL.y) == B, k.ul);
        EXPECT_EQ(s.get(kLL.x, kLL.y) == B, k.ll);
        EXPECT_EQ(s.get(kLR.x, kLR.y) == B, k.lr);
        for (int i = 0; i < 30; ++i) {
            EXPECT_EQ(s.get(21, i), 0) << "right edge, row " << i;
            EXPECT_EQ(s.get(i, 21), 0) << "bottom edge, column " << i;
        }
    }
}
