/*
 * Converts doubles to int through one saturating cast and compares them against a power-of-ten
 * tolerance.
 */
#include "shared/NumericUtils.h"

#include <cmath>
#include <limits>

namespace {

// Truncates a value whose magnitude is already the one wanted.
int SaturatingTruncate(double x)
{
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(x))
        return 0;
    constexpr double upper = 2147483647.0;
    constexpr double lower = -2147483648.0;
    if (x >= upper)
        return std::numeric_limits<int>::max();
    if (x <= lower)
        return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

double Tolerance(int digits) { return 1.0 / std::pow(10.0, std::fabs(static_cast<double>(digits))); }

} // namespace

int RoundToInt(double x)
{
    // Rounding the magnitude sends halves away from zero: -2.5 becomes 3.0, then 3, then -3.
    const int magnitude = SaturatingTruncate(std::fabs(x) + 0.5);
    return x < 0 ? -magnitude : magnitude;
}

int TruncateToInt(double x) { return SaturatingTruncate(x); }

bool IsAlmostEqual(double a, double b, int digits) { return std::fabs(a - b) < Tolerance(digits); }

bool IsAlmostZero(double x, int digits) { return std::fabs(x) < Tolerance(digits); }
