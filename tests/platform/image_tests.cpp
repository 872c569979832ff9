// Image items: rotation direction, scaling, colour key, opacity, patterns,
// clipping and list indices.
#include "platform/errors.h"
#include "platform/image_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace plat;

namespace {

constexpr uint16_t W = 0xFFFF;

std::vector<std::pair<int, int>> lit(const Surface& s) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.get(x, y) != 0) out.emplace_back(x, y);
    return out;
}

void expectListIndex(const std::function<void()>& f) {
    try {
        f();
        ADD_FAILURE() << "no error raised";
    } catch (const GameError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::ListIndex);
    }
}

} // namespace

// An 8x8 picture with one marker pixel up and right of its centre; turned
// clockwise on screen a quarter at a time it moves to the lower right, the
// lower left and the upper left.
TEST(ImageRotate, MarkerLandsWhereClockwiseRotationPutsIt) {
    Surface pic(8, 8);
    pic.set(6, 1, W);
    ImageItem item(pic);
    struct Case {
        int angle;
        int x, y;
    };
    for (const Case& k :
         {Case{0, 22, 17}, Case{64, 22, 22}, Case{128, 17, 22}, Case{192, 17, 17}, Case{256 + 64, 22, 22}}) {
        for (int alpha : {255, 200}) {
            Surface dst(40, 40);
            if (alpha == 255)
                item.DrawRotate(dst, 20, 20, 8, 8, 0, 0.5, 0.5, k.angle);
            else
                item.DrawRotateAlpha(dst, 20, 20, 8, 8, 0, 0.5, 0.5, k.angle, alpha);
            const auto px = lit(dst);
            ASSERT_EQ(px.size(), 1u) << "angle " << k.angle;
            EXPECT_EQ(px[0], std::make_pair(k.x, k.y)) << "angle " << k.angle;
        }
    }
}

TEST(ImageRotate, ScalesAboutARelativeCentre) {
    Surface pic(4, 4);
    pic.fill(W);
    ImageItem item(pic);
    item.transparent = false;
    Surface dst(40, 40);
    // Scaled to 12 x 8 with the top-left corner as centre, placed at (5, 6).
    item.DrawRotate(dst, 5, 6, 12, 8, 0, 0.0, 0.0, 0);
    const auto px = lit(dst);
    ASSERT_EQ(px.size(), 96u);
    EXPECT_EQ(px.front(), std::make_pair(5, 6));
    EXPECT_EQ(px.back(), std::make_pair(16, 13));
    // A quarter turn about the same corner swings it down and to the left.
    Surface turned(40, 40);
    item.DrawRotate(turned, 20, 6, 12, 8, 0, 0.0, 0.0, 64);
    const auto tp = lit(turned);
    ASSERT_EQ(tp.size(), 96u);
    EXPECT_EQ(tp.front(), std::make_pair(12, 6));
    EXPECT_EQ(tp.back(), std::make_pair(19, 17));
}

TEST(ImageRotate, ClipsAtEveryEdge) {
    Surface pic(50, 50);
    pic.fill(W);
    ImageItem item(pic);
    Surface dst(30, 20);
    for (int angle = 0; angle < 256; angle += 7)
        for (auto [x, y] : {std::pair{0, 0}, {29, 19}, {-20, 10}, {15, -25}, {1000, 1000}})
            item.DrawRotateAlpha(dst, x, y, 50, 50, 0, 0.5, 0.5, angle, 128);
    dst.setClip({5, 5, 10, 10});
    dst.fill(0);
    item.DrawRotate(dst, 15, 10, 50, 50, 0, 0.5, 0.5, 33);
    EXPECT_EQ(lit(dst).size(), 25u);
}

// The fast span-solving blit against a direct per-pixel inverse mapping, over
// random scales, centres, angles and positions across the edges (run under
// the sanitizers this also shows it never reads outside the picture).
TEST(ImageRotate, MatchesDirectInverseMapping) {
    Surface pic(13, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) pic.set(x, y, static_cast<uint16_t>(1 + x + 13 * y));
    ImageItem item(pic);
    uint32_t seed = 7;
    auto rnd = [&seed](int n) {
        return static_cast<int>(((seed = seed * 134775813u + 1) * uint64_t(n)) >> 32);
    };
    int mismatched = 0, drawn = 0;
    for (int round = 0; round < 300; ++round) {
        const int w = 1 + rnd(60), h = 1 + rnd(60), angle = rnd(256);
        const double cx = rnd(1000) / 700.0 - 0.2, cy = rnd(1000) / 700.0 - 0.2;
        const int x = rnd(80) - 20, y = rnd(60) - 15;
        Surface dst(40, 30);
        item.DrawRotate(dst, x, y, w, h, 0, cx, cy, angle);
        const double a = angle * 3.14159265358979323846 / 128;
        const double c = angle % 64 == 0 ? std::round(std::cos(a)) : std::cos(a);
        const double sn = angle % 64 == 0 ? std::round(std::sin(a)) : std::sin(a);
        for (int py = 0; py < 30; ++py)
            for (int px = 0; px < 40; ++px) {
                const double dx = px + 0.5 - x, dy = py + 0.5 - y;
                const double u = dx * c + dy * sn + cx * w, v = -dx * sn + dy * c + cy * h;
                const int sx = static_cast<int>(std::floor(u * 13 / w)),
                          sy = static_cast<int>(std::floor(v * 9 / h));
                const uint16_t want = (u >= 0 && v >= 0 && sx < 13 && sy < 9) ? pic.get(sx, sy) : 0;
                drawn += want != 0;
                mismatched += dst.get(px, py) != want;
            }
    }
    EXPECT_GT(drawn, 10000);
    EXPECT_LT(mismatched, drawn / 500) << "of " << drawn; // only ties at cell borders may differ
}

TEST(ImageDraw, ColourKeyAndOpaqueItems) {
    Surface pic(3, 1);
    pic.set(0, 0, 0);
    pic.set(1, 0, Rgb565(7, 3, 7)); // a dark colour that truncates to 0: keyed out too
    pic.set(2, 0, Rgb565(8, 4, 8));
    ImageItem item(pic);
    Surface dst(5, 3);
    dst.fill(0x1111);
    item.Draw(dst, 1, 1, 0);
    EXPECT_EQ(dst.get(1, 1), 0x1111);
    EXPECT_EQ(dst.get(2, 1), 0x1111);
    EXPECT_EQ(dst.get(3, 1), Rgb565(8, 4, 8));
    item.transparent = false;
    item.Draw(dst, 1, 1, 0);
    EXPECT_EQ(dst.get(1, 1), 0);
    EXPECT_EQ(dst.get(2, 1), 0);
    // Clipped on the left: the visible columns are the picture's later ones.
    item.Draw(dst, -2, 0, 0);
    EXPECT_EQ(dst.get(0, 0), Rgb565(8, 4, 8));
    EXPECT_EQ(dst.get(1, 0), 0x1111);
    item.Draw(dst, 3, 2, 0);
    EXPECT_EQ(dst.get(3, 2), 0);
    EXPECT_EQ(dst.get(4, 2), 0);
}

TEST(ImageDraw, OpacityBlendsOverWhatIsThere) {
    Surface pic(2, 2);
    pic.fill(Rgb565(255, 255, 255));
    ImageItem item(pic);
    struct Case {
        int alpha;
        int red5; // resulting red channel over black
    };
    for (const Case& k : {Case{0, 0}, Case{128, 16}, Case{64, 8}, Case{255, 31}, Case{300, 31}}) {
        Surface dst(4, 4);
        item.DrawAlpha(dst, {1, 1, 3, 3}, 0, k.alpha);
        EXPECT_NEAR(dst.get(1, 1) >> 11, k.red5, 1) << k.alpha;
        EXPECT_EQ(dst.get(0, 0), 0);
        EXPECT_EQ(dst.get(3, 3), 0);
    }
}

TEST(ImageDraw, StretchCoversTheRectangleExactly) {
    Surface pic(2, 1);
    pic.set(0, 0, 0x0001);
    pic.set(1, 0, 0x0002);
    ImageItem item(pic);
    Surface dst(10, 4);
    item.StretchDraw(dst, {1, 1, 7, 3}, 0);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 4; ++y) {
            const bool inside = x >= 1 && x < 7 && y >= 1 && y < 3;
            EXPECT_EQ(dst.get(x, y), inside ? (x < 4 ? 1 : 2) : 0) << x << "," << y;
        }
}

TEST(ImagePatterns, CellsRunRowMajorAndOutOfRangeRaises) {
    Surface pic(6, 4); // 3 x 2 cells of 2 x 2
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) pic.set(x, y, static_cast<uint16_t>(1 + (y / 2) * 3 + x / 2));
    ImageItem item(pic);
    item.patternWidth = 2;
    item.patternHeight = 2;
    EXPECT_EQ(item.patternCount(), 6);
    for (int p = 0; p < 6; ++p) {
        Surface dst(4, 4);
        item.Draw(dst, 1, 1, p);
        EXPECT_EQ(dst.get(1, 1), p + 1);
        EXPECT_EQ(dst.get(2, 2), p + 1);
        EXPECT_EQ(dst.get(3, 3), 0);
    }
    Surface dst(4, 4);
    expectListIndex([&] { item.Draw(dst, 0, 0, 6); });
    expectListIndex([&] { item.DrawRotate(dst, 0, 0, 2, 2, -1, 0.5, 0.5, 0); });
    expectListIndex([&] { item.DrawAlpha(dst, {0, 0, 2, 2}, 7, 100); });
}

TEST(ImageList, IndicesShiftOnRemovalAndAreChecked) {
    ImageList list("test");
    for (int i = 0; i < 3; ++i) {
        Surface s(1, 1);
        s.fill(static_cast<uint16_t>(i + 1));
        list.add(s);
    }
    EXPECT_TRUE(list[0].transparent);
    list.remove(0);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list[0].picture.get(0, 0), 2);
    expectListIndex([&] { list[2]; });
    expectListIndex([&] { list.remove(-1); });
    // An empty item (a loading picture with no file) draws nothing.
    ImageItem& empty = list.addEmpty();
    Surface dst(2, 2);
    empty.Draw(dst, 0, 0, 0);
    empty.DrawRotateAlpha(dst, 1, 1, 2, 2, 0, 0.5, 0.5, 10, 100);
    EXPECT_EQ(dst.get(0, 0), 0);
}
