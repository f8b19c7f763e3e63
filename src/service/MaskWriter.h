#pragma once
// The mask file of a render: the crop of the page bitmap that holds the ink,
// written as raw rows (no header), top row first, ceil(width / 8) bytes a
// row, the leftmost pixel in the high bit, 0 = ink and 1 = background; the
// bits of a row's last byte beyond the width are 1. The page's colour mapping
// is not relied on: the background value is read from its corners.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

class QImage;

// The ink bounds rounded half away from zero.
RECT RoundInkBounds(const double bounds[4]);

// Left rounded down and right rounded up to multiples of 8 (right at most the
// width), top and bottom clamped to the page. False when the ink misses the
// page or the crop is under 8 pixels either way.
bool ComputeMaskCrop(const RECT& ink, int width, int height, RECT* crop);

// 0 or 1: the page's background bit, from the corners chosen by the edges
// that the (unclamped) ink rectangle crosses.
int GetMaskBackgroundBit(const QImage& page, const RECT& ink);

// The crop's rows of a Format_Mono page, inverted when the background bit is 0.
QByteArray BuildMaskRows(const QImage& page, const RECT& crop, int backgroundBit);

// The path of a mask inside the work folder: the parent resolved (".." and
// links) must be the work folder or below it, and the name a plain file name.
// Empty for any other path.
QString ResolveMaskPath(const QString& path, const QString& workFolder);

// Writes the file new; a link at the path is replaced, never followed. A
// failed write leaves no file.
bool WriteMaskFile(const QString& path, const QByteArray& bytes);
