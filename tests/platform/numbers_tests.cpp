/*
 * Checks numeric helpers, clamped inverse trigonometry, string helpers and the random generator
 * against worked values. The long double form of Round is pinned to known results, then serves as
 * the reference for the double form. A value that cannot become an int32_t is expected to raise
 * GameError, so the rounding tests catch it and compare its kind or whether it was raised.
 * RandomGenerator also supplies repeatable inputs for the rounding comparison.
 */
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/random.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace plat;

// A tie goes to the even neighbour: 62.5 gives 62 but 63.5 gives 64, and -2.5 gives -2.
TEST(Numbers, RoundsHalfToEven) {
    struct Case {
        long double v;
        int32_t want;
    };
    const Case cases[] = {{7000.5L, 7000}, {9000.5L, 9000}, {10.5L, 10}, {62.5L, 62},
                          {63.5L, 64},     {-2.5L, -2},     {-3.5L, -4}, {0.49L, 0},
                          {0.51L, 1},      {-0.5L, 0},      {9.25L, 9},  {36.0L, 36}};
    for (const auto& c : cases) EXPECT_EQ(Round(c.v), c.want) << static_cast<double>(c.v);
}

TEST(Numbers, RoundRefusesWhatHasNoIntegerValue) {
    // 3e9 is finite but above 2147483647, the largest int32_t, so it must fail like NaN and the
    // infinities.
    for (long double v :
         {std::numeric_limits<long double>::quiet_NaN(), std::numeric_limits<long double>::infinity(),
          -std::numeric_limits<long double>::infinity(), 3e9L}) {
        try {
            Round(v);
            ADD_FAILURE() << "no error for " << static_cast<double>(v);
        } catch (const GameError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::IntConversion);
        }
    }
}

// Doubles take an inline path; it must agree with the extended form for
// every value, ties, negatives and the ends of the range included.
TEST(Numbers, RoundOfADoubleMatchesTheExtendedForm) {
    // Each form runs in its own try block, so a throw from one still leaves the other's outcome to
    // compare. A failed ASSERT leaves just this lambda, and the loops go on to the next value.
    const auto same = [](double v) {
        int32_t want = 0, got = 0;
        bool wantThrows = false, gotThrows = false;
        try {
            want = Round(static_cast<long double>(v));
        } catch (const GameError&) {
            wantThrows = true;
        }
        try {
            got = Round(v);
        } catch (const GameError&) {
            gotThrows = true;
        }
        ASSERT_EQ(gotThrows, wantThrows) << v;
        if (!wantThrows) {
            ASSERT_EQ(got, want) << v;
        }
    };
    // Ties decide the ends: big + 0.5 rounds to even 2147483648, out of range, while small - 0.5
    // rounds to -2147483648, which still fits.
    const double big = 2147483647.0, small = -2147483648.0;
    for (double v : {0.0,
                     -0.0,
                     0.5,
                     -0.5,
                     1.5,
                     -1.5,
                     2.5,
                     -2.5,
                     0.49999999999999994,
                     -0.49999999999999994,
                     1e-300,
                     -1e-300,
                     4503599627370495.5,
                     4503599627370497.0,
                     big,
                     big - 0.5,
                     big + 0.5,
                     big - 1.5,
                     big + 1,
                     small,
                     small - 0.5,
                     small + 0.5,
                     small - 1,
                     small + 1.5,
                     std::nextafter(big, 0.0),
                     std::nextafter(small, 0.0),
                     std::nextafter(big + 0.5, 0.0),
                     std::nextafter(small - 0.5, 0.0),
                     3e9,
                     -3e9,
                     std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()})
        same(v);
    // Every half and quarter step over a wide band, with the neighbours of each.
    for (int k = -40000; k <= 40000; ++k) {
        // Quarters are exact in binary, so k = 10 is truly the tie 2.5 and its neighbours fall
        // just to either side.
        const double v = k / 4.0;
        same(v), same(std::nextafter(v, -1e300)), same(std::nextafter(v, 1e300));
    }
    for (int e = 0; e <= 31; ++e)
        for (double s : {1.0, -1.0}) {
            const double v = s * std::ldexp(1.0, e);
            for (double d : {-1.5, -1.0, -0.5, 0.0, 0.5, 1.0, 1.5}) same(v + d);
        }
    RandomGenerator r;
    r.seed(77);
    for (int i = 0; i < 200000; ++i) {
        // Scales reach 2^33 and the fraction lies in [-0.5, 0.5), so the largest draws pass the
        // int32_t range too.
        const double scale = std::ldexp(1.0, r.next(34));
        same((r.next(1 << 30) / static_cast<double>(1 << 30) - 0.5) * scale);
    }
}

// 300 - 256 leaves 44. Truncation gives -7 / 2 = -3, and the remainder keeps the dividend's sign:
// -3 * 2 - 1 = -7.
TEST(Numbers, ByteKeepsLowBitsAndDivTruncates) {
    EXPECT_EQ(ToByte(-1), 255);
    EXPECT_EQ(ToByte(300), 44);
    EXPECT_EQ(ToByte(256), 0);
    EXPECT_EQ(Div(-7, 2), -3);
    EXPECT_EQ(Mod(-7, 2), -1);
    EXPECT_EQ(Wrap256(-1), 255);
    EXPECT_EQ(Wrap256(513), 1);
}

// A full turn is 256 steps, so 64 is a quarter and -64 wraps to 192. The quadrants are compared
// exactly, since a cosine computed from a rounded pi / 2 is not quite 0.
TEST(Numbers, AngleTablesAreExactOnTheQuadrantsAndWrap) {
    EXPECT_EQ(Cos256(0), 1.0);
    EXPECT_EQ(Sin256(0), 0.0);
    EXPECT_EQ(Cos256(64), 0.0);
    EXPECT_EQ(Sin256(64), 1.0); // 64 points down the screen
    EXPECT_EQ(Cos256(128), -1.0);
    EXPECT_EQ(Sin256(192), -1.0);
    EXPECT_EQ(Cos256(256 + 64), Cos256(64));
    EXPECT_EQ(Sin256(-64), -1.0);
    EXPECT_NEAR(Cos256(32), std::sqrt(0.5), 1e-12);
}

TEST(Numbers, InverseTrigonometryClampsItsArgument) {
    EXPECT_EQ(ArcCos(1.0000001L), 0.0L);
    EXPECT_NEAR(static_cast<double>(ArcSin(-1.0000001L)), -M_PI / 2, 1e-12);
}

TEST(Numbers, UpperCaseChangesOnlyAsciiLetters) {
    // The two bytes of the non-ASCII character must come through unchanged.
    EXPECT_EQ(UpperCase("ke\xC2\xB4shet class dd-es"), "KE\xC2\xB4SHET CLASS DD-ES");
    EXPECT_EQ(IntToStr(-42), "-42");
}

TEST(Random, StaysInRangeAndIsRepeatable) {
    RandomGenerator a, b;
    a.seed(12345);
    b.seed(12345);
    for (int i = 0; i < 1000; ++i) {
        const int v = a.next(19);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 19);
        ASSERT_EQ(v, b.next(19));
    }
    EXPECT_EQ(a.next(0), 0);
    EXPECT_EQ(a.next(-5), 0);
    // The generator's step: seed * 134775813 + 1, result (seed * n) >> 32.
    RandomGenerator c;
    // From seed 0 the step gives 1, and (1 * 1000) >> 32 is 0. The next seed is 134775814, giving
    // 31; that product needs 64 bits.
    c.seed(0);
    EXPECT_EQ(c.next(1000), 0);
    EXPECT_EQ(c.seedValue(), 1u);
    EXPECT_EQ(c.next(1000), static_cast<int>((uint64_t{134775814} * 1000) >> 32));
}
