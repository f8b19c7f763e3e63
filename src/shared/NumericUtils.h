#pragma once
// The one rounding and comparison rule of the drawing and layout code. Every
// conversion from page units to pixels ends in RoundToInt, so the same page
// renders to the same pixels in the editor, the thumbnails and the output.

#include "platform/WinTypes.h"

// Angles are turned into radians with this ten-digit pi, not the library
// constant: stored pages were laid out with it, and matching their pixels
// depends on it.
constexpr double kPi = 3.1415926535;

constexpr double DegreesToRadians(double degrees) { return degrees * kPi / 180.0; }

// Nearest integer, halves away from zero (2.5 gives 3, -2.5 gives -3). Values
// beyond the int range saturate and NaN gives 0, so a degenerate geometry
// never turns into undefined behaviour.
int RoundToInt(double x);

// Truncation towards zero with the same saturation as RoundToInt.
int TruncateToInt(double x);

// |a - b| < 10^-|digits|; a difference of exactly the tolerance is not equal.
bool IsAlmostEqual(double a, double b, int digits);

// |x| < 10^-|digits|.
bool IsAlmostZero(double x, int digits);
