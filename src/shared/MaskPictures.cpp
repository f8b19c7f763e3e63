/*
 * Converts a one-coloured mask whose shape sits in its alpha into opaque grey. A read-only scan
 * judges the whole picture before the second pass writes, so a refused picture keeps its pixels.
 */
#include "shared/MaskPictures.h"

#include "shared/CKD_DibBuffer.h"

namespace {

// Whether the shape lies in the transparency alone: one colour under every
// pixel that shows at all, and a pixel that does not fully show.
bool ShapeIsInTransparency(const CKD_DibBuffer& mask, int width, int height)
{
    bool colourKnown = false;
    bool seeThrough = false;
    BYTE colour[3] = {};
    for (int y = 0; y < height; ++y) {
        const BYTE* pixel = GetDibRow(&mask, y);
        if (!pixel)
            return false;
        for (int x = 0; x < width; ++x, pixel += 4) {
            if (pixel[3] != 255)
                seeThrough = true;
            // The colour of a fully transparent pixel is not compared, but the pixel has already
            // counted as see-through.
            if (pixel[3] == 0)
                continue;
            if (!colourKnown) {
                colour[0] = pixel[0];
                colour[1] = pixel[1];
                colour[2] = pixel[2];
                colourKnown = true;
            } else if (pixel[0] != colour[0] || pixel[1] != colour[1] || pixel[2] != colour[2]) {
                return false;
            }
        }
    }
    return seeThrough;
}

} // namespace

bool TakeMaskShapeFromTransparency(CKD_DibBuffer* mask)
{
    if (!mask || !mask->alpha || GetDibBitCount(mask) != 32)
        return false;
    const int width = GetDibWidth(mask), height = GetDibHeight(mask);
    if (width <= 0 || height <= 0 || !ShapeIsInTransparency(*mask, width, height))
        return false;
    for (int y = 0; y < height; ++y) {
        BYTE* pixel = GetDibRow(mask, y);
        for (int x = 0; x < width; ++x, pixel += 4) {
            // Alpha is copied before the next line overwrites it: alpha 128 becomes opaque grey
            // 128. A second call then finds no see-through pixel and returns false.
            pixel[0] = pixel[1] = pixel[2] = pixel[3];
            pixel[3] = 255;
        }
    }
    return true;
}
