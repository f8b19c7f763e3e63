#pragma once
// Hue, luminance and saturation as the colour picker works with them: doubles
// from 0 to 1 each (a hue of 1 is red again), over QColor's HSL model. A grey
// has hue 0 and saturation 0.

#include "platform/WinTypes.h"

struct SColorHls {
    double hue = 0.0;
    double luminance = 0.0;
    double saturation = 0.0;
};

COLORREF HlsToRgb(double hue, double luminance, double saturation);
SColorHls RgbToHls(COLORREF colour);
