#include "model/TextLineTiles.h"

#include <algorithm>
#include <cstdint>

std::vector<QRect> SplitLineImage(int width, int height)
{
    std::vector<QRect> pieces;
    if (width <= 0 || height <= 0)
        return pieces;
    // Counted in 64 bits: a line at print resolution can pass 2^31 pixels.
    const std::int64_t n = std::max<std::int64_t>(1, std::int64_t(width) * height / 1048576);
    // No band thinner than a row, however wide the line.
    const int bands = int(std::min<std::int64_t>(height, (n + 95) / 96));
    const int bandHeight = height / bands;
    for (int band = 0; band < bands; ++band) {
        const int top = band * bandHeight;
        const int rows = band == bands - 1 ? height - top : bandHeight;
        for (int left = 0; left < width; left += kLineTileWidth)
            pieces.emplace_back(left, top, std::min(kLineTileWidth, width - left), rows);
    }
    return pieces;
}
