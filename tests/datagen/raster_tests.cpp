// Drawing core: coverage, compositing, scaling, colour key and the BMP layout.
#include "raster.h"

#include <gtest/gtest.h>

#include <cmath>

#include "generator.h"

// The generator's entry point owns the step registry; the tests link the
// steps without it, so they keep their own.
std::vector<datagen::Registered>& datagen::registry() {
    static std::vector<Registered> steps;
    return steps;
}

using namespace datagen;

TEST(RasterCoverage, FilledShapesCoverTheirArea) {
    struct Case {
        const char* name;
        Mask mask;
        double area;
    };
    Mask square(64, 64), disc(64, 64), tri(64, 64);
    square.rect(10.25, 10.5, 30.75, 20.5);
    disc.circle(32, 32, 12);
    tri.polygon({{5, 5}, {45, 5}, {5, 45}});
    Case cases[] = {{"square", square, 20.5 * 10.0}, {"disc", disc, M_PI * 144}, {"triangle", tri, 800}};
    for (auto& c : cases) {
        double sum = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) sum += c.mask.at(x, y);
        EXPECT_NEAR(sum, c.area, c.area * 0.01) << c.name;
    }
    EXPECT_FLOAT_EQ(square.at(20, 15), 1.0f);
    EXPECT_NEAR(square.at(10, 15), 0.75f, 0.01f); // partial left column
    EXPECT_FLOAT_EQ(square.at(40, 40), 0.0f);
}

TEST(RasterCoverage, ClippedShapesStayInside) {
    Mask m(16, 16);
    m.rect(-10, -10, 30, 8);
    EXPECT_FLOAT_EQ(m.at(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(m.at(15, 7), 1.0f);
    EXPECT_FLOAT_EQ(m.at(15, 8), 0.0f);
}

TEST(RasterCompose, OverAddAndDownscale) {
    Raster r(8, 8);
    Mask all(8, 8);
    all.rect(0, 0, 8, 8);
    r.draw(all, rgb8(255, 0, 0), Blend::Over, 0.5f);
    EXPECT_NEAR(r.at(3, 3).r, 0.5f, 1e-5);
    EXPECT_NEAR(r.at(3, 3).a, 0.5f, 1e-5);
    r.draw(all, rgb8(0, 0, 255), Blend::Add, 0.25f);
    EXPECT_NEAR(r.at(3, 3).b, 0.25f, 1e-5);
    Raster half(4, 4);
    half.draw(
        [] {
            Mask m(4, 4);
            m.rect(0, 0, 2, 4);
            return m;
        }(),
        rgb8(255, 255, 255));
    Raster d = half.downscale(4);
    ASSERT_EQ(d.width(), 1);
    EXPECT_NEAR(d.at(0, 0).g, 0.5f, 1e-5);
    EXPECT_NEAR(d.at(0, 0).a, 0.5f, 1e-5);
    Raster s = Raster(10, 6).resized(4, 3);
    EXPECT_EQ(s.width(), 4);
    EXPECT_EQ(s.height(), 3);
}

TEST(RasterKey, VisibleDarkPixelsAreLiftedAndFaintOnesCleared) {
    Raster r(3, 1);
    r.ref(0, 0) = {0.01f, 0.005f, 0.01f, 1.0f};   // visible but would become the key
    r.ref(1, 0) = {0.005f, 0.005f, 0.005f, 0.1f}; // faint edge, would become the key
    r.ref(2, 0) = {0.5f, 0.2f, 0.1f, 1.0f};
    EXPECT_EQ(countKeyedVisible(r), 1);
    keySafe(r);
    EXPECT_EQ(countKeyedVisible(r), 0);
    EXPECT_FALSE(isKey565(quant8(r.at(0, 0).r), quant8(r.at(0, 0).g), quant8(r.at(0, 0).b)));
    EXPECT_FLOAT_EQ(r.at(1, 0).a, 0.0f);
    EXPECT_FLOAT_EQ(r.at(2, 0).r, 0.5f);
}

TEST(RasterBmp, BottomUpRowsPaddedToFourBytes) {
    Raster r(3, 2);
    r.ref(0, 0) = {1, 0, 0, 1}; // top-left red
    r.ref(2, 1) = {0, 0, 1, 1}; // bottom-right blue
    auto b = encodeBmp24(r);
    const int row = 12; // 3 * 3 bytes padded to 12
    ASSERT_EQ(b.size(), 54u + 2 * row);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[28], 24);
    // First stored row is the bottom one: its third pixel is blue (B G R order).
    EXPECT_EQ(b[54 + 6], 255);
    EXPECT_EQ(b[54 + 8], 0);
    // Second stored row is the top one: its first pixel is red.
    EXPECT_EQ(b[54 + row + 2], 255);
    EXPECT_EQ(b[54 + row + 0], 0);
}

TEST(RasterNoise, DeterministicAndInRange) {
    Lcg a(7), b(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.next(), b.next());
    for (int i = 0; i < 200; ++i) {
        float v = fbm(i * 0.37, i * 0.11, 3);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_EQ(valueNoise(1.5, 2.5, 9), valueNoise(1.5, 2.5, 9));
}
