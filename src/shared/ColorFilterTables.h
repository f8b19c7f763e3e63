#pragma once
// The lookup tables that keep the colour filters free of divisions and powers
// per pixel, and the table-driven HSV conversion they share. The tables are
// built once (BuildColorFilterTables at start-up, or on first use) and are
// read-only afterwards, so any thread may use them.

#include "platform/WinTypes.h"

struct ColorFilterTables {
    // P[s][v] = (s * v + 254) / 255
    int product[256][256];
    // X[h][c] = (c * d(h) + 59) / 60, d the distance of hue h from its sextant edge.
    int hueChroma[361][258];
    // SAT[max][min] = (max - min) * 255 / max
    int saturation[256][256];
    // Q59[r][j] = 59 * r / j and Q60[r][j] = 60 * r / j (0 for j = 0)
    int quotient59[256][256];
    int quotient60[256][256];
};

void BuildColorFilterTables();
const ColorFilterTables& GetColorFilterTables();

// Hue 0..359, saturation and value 0..255.
void ConvertRgbToHsv(BYTE red, BYTE green, BYTE blue, int* hue, int* saturation, int* value);
// The inverse for hue 0..360, saturation and value 0..255.
void ConvertHsvToRgb(int hue, int saturation, int value, BYTE* red, BYTE* green, BYTE* blue);
