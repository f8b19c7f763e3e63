/*
 * Converts between COLORREF and hue, luminance and saturation through QColor, bringing values into
 * the range QColor accepts.
 */
#include "dialogs/ColorHls.h"

#include <QColor>

#include <algorithm>
#include <cmath>

COLORREF HlsToRgb(double hue, double luminance, double saturation)
{
    // fmod keeps the sign, so -0.25 needs the added 1 to become 0.75; 1.0 becomes 0.
    double h = std::fmod(hue, 1.0);
    if (h < 0)
        h += 1.0;
    const QColor colour = QColor::fromHslF(float(h), float(std::clamp(saturation, 0.0, 1.0)),
                                           float(std::clamp(luminance, 0.0, 1.0)));
    return RGB(BYTE(colour.red()), BYTE(colour.green()), BYTE(colour.blue()));
}

SColorHls RgbToHls(COLORREF colour)
{
    const QColor rgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    float h = 0, s = 0, l = 0;
    rgb.getHslF(&h, &s, &l);
    // QColor reports a hue of -1 for greys.
    return SColorHls{h < 0 ? 0.0 : double(h), double(l), double(s)};
}
