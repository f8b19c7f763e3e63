#pragma once
// Line images of the text renderer are cut into pieces that every image
// routine can hold: bands of rows of at most about 96 x 2^20 pixels, each band
// cut into tiles of at most 32000 pixels in width. A tile keeps its place in
// the whole line image, so bands stack and tiles lie side by side again when
// they are drawn.

#include <QImage>
#include <QRect>

#include <vector>

// One piece of a line image: 1 bit per pixel, text 1 (white), background 0
// (black), and its top-left corner in the whole line image.
struct SLineTile {
    QImage image;
    int x = 0;
    int y = 0;
};

// The widest tile.
constexpr int kLineTileWidth = 32000;

// The rectangles of the pieces of a width x height line image, bands from the
// top and tiles from the left; none for an empty size. The last band and the
// last tile of a band take what remains.
std::vector<QRect> SplitLineImage(int width, int height);
