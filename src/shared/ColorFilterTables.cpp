/*
 * Converts pixels between RGB and HSV in whole numbers, taking the quotients from lookup tables.
 * The tables are filled once behind a once flag, and both conversions fetch them through the
 * accessor, so no caller has to build them first. Both directions split the hue circle at the same
 * sextant edges.
 */
#include "shared/ColorFilterTables.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

std::unique_ptr<ColorFilterTables> g_tables;
std::once_flag g_built;

// The distance is 0 at 0, 120, 240 and 359 and peaks at 60, 180 and 300. Hue 360 would give -1, so
// Build stores 0 for it instead.
int HueDistance(int h)
{
    if (h <= 60)
        return h;
    if (h <= 119)
        return 120 - h;
    if (h <= 180)
        return h - 120;
    if (h <= 239)
        return 240 - h;
    if (h <= 300)
        return h - 240;
    return 359 - h;
}

void Build()
{
    auto tables = std::make_unique<ColorFilterTables>();
    for (int s = 0; s < 256; ++s) {
        for (int v = 0; v < 256; ++v) {
            tables->product[s][v] = (s * v + 254) / 255;
            tables->saturation[s][v] = s == 0 ? 0 : std::clamp((s - v) * 255 / s, 0, 255);
            tables->quotient59[s][v] = v == 0 ? 0 : 59 * s / v;
            tables->quotient60[s][v] = v == 0 ? 0 : 60 * s / v;
        }
    }
    for (int h = 0; h <= 360; ++h)
        for (int c = 0; c < 258; ++c)
            tables->hueChroma[h][c] = h == 360 ? 0 : (c * HueDistance(h) + 59) / 60;
    g_tables = std::move(tables);
}

} // namespace

void BuildColorFilterTables() { std::call_once(g_built, Build); }

const ColorFilterTables& GetColorFilterTables()
{
    BuildColorFilterTables();
    return *g_tables;
}

void ConvertRgbToHsv(BYTE red, BYTE green, BYTE blue, int* hue, int* saturation, int* value)
{
    const ColorFilterTables& t = GetColorFilterTables();
    const int r = red, g = green, b = blue;
    int h = 0, s = 0, v = r;
    // The comparisons find the largest and smallest channel. (200, 100, 50) gives hue 60 * 50 /
    // 150 = 20, saturation 150 * 255 / 200 = 191 and value 200. Equal channels match no arm and
    // keep hue and saturation 0.
    if (b < r) {
        if (r < g) {
            h = 120 - t.quotient59[r - b][g - b];
            s = t.saturation[g][b];
            v = g;
        } else if (g < b) {
            // A quotient of 0 gives 360 here, which the final clamp brings to 359.
            h = 360 - t.quotient59[b - g][r - g];
            s = t.saturation[r][g];
        } else {
            h = t.quotient60[g - b][r - b];
            s = t.saturation[r][b];
        }
    } else if (r < g) {
        if (g < b) {
            h = 240 - t.quotient59[g - r][b - r];
            s = t.saturation[b][r];
            v = b;
        } else {
            h = 120 + t.quotient60[b - r][g - r];
            s = t.saturation[g][r];
            v = g;
        }
    } else if (g < b) {
        h = 240 + t.quotient60[r - g][b - g];
        s = t.saturation[b][g];
        v = b;
    }
    *hue = std::clamp(h, 0, 359);
    *saturation = s;
    *value = v;
}

void ConvertHsvToRgb(int hue, int saturation, int value, BYTE* red, BYTE* green, BYTE* blue)
{
    if (saturation == 0) {
        *red = *green = *blue = BYTE(value);
        return;
    }
    const ColorFilterTables& t = GetColorFilterTables();
    const int v = value;
    // The product rounds up but never exceeds value, so m cannot go negative, and x is at most c,
    // so m + x fits a byte. Hue 20, saturation 191, value 200 give c = 150, m = 50, x = 50: (200,
    // 100, 50) again.
    const int c = t.product[saturation][value];
    const int m = v - c;
    const int x = t.hueChroma[hue][c];
    int r = 0, g = 0, b = 0;
    if (hue <= 60) {
        r = v, g = m + x, b = m;
    } else if (hue <= 119) {
        r = m + x, g = v, b = m;
    } else if (hue <= 180) {
        r = m, g = v, b = m + x;
    } else if (hue <= 239) {
        r = m, g = m + x, b = v;
    } else if (hue <= 300) {
        r = m + x, g = m, b = v;
    } else {
        // Hue 360 lands here with x = 0 and gives the same colour as hue 0.
        r = v, g = m, b = m + x;
    }
    *red = BYTE(r);
    *green = BYTE(g);
    *blue = BYTE(b);
}
