#pragma once
// What the order PDF needs of a page's texts: the page's pixel size and, for
// every text the render service was asked to render, the mask file, the
// text's colour and the mask's rectangle. Filled by
// CQVXLayerManager::WriteTextData; owned by the caller (the PDF output worker).
// The three lists run in parallel: entry k of each belongs to one text object.

#include "platform/WinTypes.h"

#include <QStringList>

#include <vector>

struct TQVXTextMaskSet {
    // In: the page size to render at, in pixels (0 = 800 dpi whole pixels).
    // Out: the page size in pixels.
    int width = 0;
    int height = 0;
    // Out: bytes of a 1-bit mask of the page, height x ceil(width / 8) (rows
    // not padded).
    int maskSize = 0;
    QStringList filePaths;
    // The text colours after colour management, low 24 bits.
    std::vector<COLORREF> colors;
    // The mask rectangles in page pixels; empty where the text was not rendered.
    std::vector<RECT> rectangles;
};
