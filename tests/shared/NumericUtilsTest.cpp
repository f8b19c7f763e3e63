/*
 * Compares rounding, truncation, tolerance checks and degree conversion with fixed expected
 * values. The cases sit on the edges: halves, doubles beyond the int range, NaN, and differences
 * equal to the tolerance. The tests share no state, so their order does not matter.
 */
#include "shared/NumericUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

TEST(NumericUtils, RoundToIntHalvesAwayFromZero)
{
    const struct {
        double value;
        int expected;
    } cases[] = {
        {0.0, 0},       {0.5, 1},          {-0.5, -1},       {1.4999, 1}, {2.5, 3},
        {-2.5, -3},     {-0.4, 0},         {-1.5, -2},       {1.5, 2},    {-2.4999, -2},
        {99.5, 100},    {-1234.5, -1235},  {0.49999999, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundToInt(c.value), c.expected);
    }
}

TEST(NumericUtils, OutOfRangeSaturatesInsteadOfOverflowing)
{
    EXPECT_EQ(RoundToInt(1e12), std::numeric_limits<int>::max());
    // Rounding saturates symmetrically, at -2147483647, whereas truncation below goes down to the
    // true int minimum.
    EXPECT_EQ(RoundToInt(-1e12), -std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToInt(std::nan("")), 0);
    EXPECT_EQ(TruncateToInt(-1e12), std::numeric_limits<int>::min());
    EXPECT_EQ(TruncateToInt(-2.9), -2);
}

TEST(NumericUtils, ToleranceIsStrictAndIgnoresDigitSign)
{
    EXPECT_TRUE(IsAlmostEqual(2.0, 2.5, 0));
    // With 0 digits the tolerance is 1, and a difference of exactly 1 already fails. With 5 digits
    // it is 0.00001, so 0.000009 passes and 0.00002 does not.
    EXPECT_FALSE(IsAlmostEqual(2.0, 3.0, 0));
    EXPECT_TRUE(IsAlmostEqual(1.0, 1.000009, 5));
    EXPECT_FALSE(IsAlmostEqual(1.0, 1.00002, 5));
    EXPECT_TRUE(IsAlmostEqual(1.0, 1.00002, -4));
    EXPECT_TRUE(IsAlmostZero(0.009, 2));
    EXPECT_TRUE(IsAlmostZero(-0.009, -2));
    EXPECT_FALSE(IsAlmostZero(0.011, -2));
    EXPECT_FALSE(IsAlmostZero(1.0, 0));
}

TEST(NumericUtils, PiIsTheTenDigitValue)
{
    EXPECT_EQ(kPi, 3.1415926535);
    EXPECT_EQ(DegreesToRadians(180.0), 3.1415926535);
    EXPECT_NE(std::cos(DegreesToRadians(90.0)), std::cos(std::numbers::pi / 2));
}
