#pragma once
// Drawing services that several windows and the page renderer share: PNG
// pictures among the program's resources, a text drawn as an outlined and
// filled path, and a large picture filled by repeating a small one.

#include "shared/CKD_DibBuffer.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;

// The PNG resource ":/res/png/<id>.png" as a new image; null when there is none.
std::unique_ptr<QImage> LoadPngResource(UINT id);

// Draws the text centred on (x + width / 2) with its top at y: first the
// outline with an opaque pen of penWidth (world units; none when 0), then the
// fill, which covers the inner half of the outline. False, with nothing
// drawn, when the painter is not active, the text is empty or the font
// family is not installed.
bool DrawOutlinedTextPath(QPainter* painter, const QString& text, const QString& fontFamily, float emSize,
                          const QRectF& origin, COLORREF fill, COLORREF outline, float penWidth);

// A new bottom-up 32-bit picture of the size, tiled from the top-left corner
// with copies of the source. Null for a null source, a zero size, or a source
// that is not a 32-bit picture without fill bytes.
std::unique_ptr<CKD_DibBuffer> CreateTiledImage(const CKD_DibBuffer* source, UINT width, UINT height);

// The rows of a 32-bit picture in reverse order (bottom-up to top-down and back);
// null for null bits.
std::unique_ptr<BYTE[]> FlipRows32(const BYTE* bits, UINT width, UINT height);
