#pragma once
// CKitImage: the working image of the image kit: four 8-bit channels per pixel
// in the byte order blue, green, red, alpha (the order of the program's 32-bit
// DIBs), rows top-down and packed, placed at a pixel rectangle. Every stage of
// the colour chain reads one of these and writes another.

#include "platform/WinTypes.h"

#include <vector>

class CKitImage {
public:
    CKitImage() = default;
    // An image of the rectangle (0, 0, width, height) filled with zero bytes;
    // negative sizes count as 0.
    CKitImage(int width, int height);

    // right - left and bottom - top, each 0 when negative.
    int Width() const;
    int Height() const;
    const RECT& Rect() const { return m_rect; }

    // Row y from the top (width x 4 bytes), or null when out of range.
    BYTE* Row(int y);
    const BYTE* Row(int y) const;

    std::vector<BYTE>& Pixels() { return m_pixels; }
    const std::vector<BYTE>& Pixels() const { return m_pixels; }

private:
    RECT m_rect{0, 0, 0, 0};
    std::vector<BYTE> m_pixels;
};
