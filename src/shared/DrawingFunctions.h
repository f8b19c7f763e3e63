#pragma once
// Small drawing helpers shared by the layer manager, the image windows, the
// previews and the owner-drawn controls: render into a DIB buffer, copy or
// blend a bitmap, draw through a back buffer, and draw a DIB buffer stretched.
// A "device context" is a QPainter here; rectangles exclude right and bottom.

#include "shared/CKD_DibBuffer.h"

#include <QImage>

#include <memory>

class QPainter;
class QWidget;

using RenderProc = void (*)(QPainter* painter, RECT* area, void* user);
using BackBufferProc = void (*)(QPainter* painter, RECT* area, QWidget* button, void* data);

// What the callback draws on a 32-bit picture of the area's size, as a new
// bottom-up record (alpha flag 0; pixels not drawn stay 0). The callback draws
// in the picture's own coordinates (its top-left pixel is (0, 0)) and gets a
// copy of the area. The reference painter, when given, lends its device's
// resolution. Null for an empty area.
std::unique_ptr<CKD_DibBuffer> RenderToDibBuffer(QPainter* reference, const RECT* area, RenderProc callback,
                                                 void* user);

// Copies size.cx x size.cy pixels of the bitmap from its (0, 0) to `dest`; with
// `alpha` it blends them by their own alpha at 100/255 strength.
void DrawBitmapToDC(QPainter* target, const QImage& bitmap, POINT dest, SIZE size, bool alpha);

// The callback draws on a buffer covering the rectangle widened by one pixel,
// in the target's coordinates, which is then drawn onto the target. The buffer
// starts from `background` (its (0, 0) at the widened rectangle's top-left)
// when one is given; else it starts clear, so the target shows through.
void DrawWithBackBuffer(QPainter* target, const RECT* rect, BackBufferProc callback, QWidget* button, void* data,
                        const QImage* background);

// Draws the source part of the picture (pixels from its top-left) into the
// destination, smoothed, without copying the pixels.
void DrawDibStretched(QPainter* target, const CKD_DibBuffer* dib, const RECT* dest, const RECT* source);

// Draws the whole picture fitted and centred in the target (keep aspect), or
// the largest centred part of it with the target's shape over the whole target.
void DrawDibInRect(QPainter* target, const CKD_DibBuffer* dib, const RECT* rect, bool keepAspect);

// The drawable picture of a DIB header and its bits (24- or 32-bit BI_RGB,
// either row order), copied the right way up; null when the bits, of
// `byteSize` bytes, do not hold it.
QImage CreateGdipBitmapFromDib(const BITMAPINFOHEADER* header, const void* bits, DWORD byteSize, bool alpha);

// A panel of one colour whose corner pixels are cut (a selected thumbnail
// cell, a keyword box); nothing for panels under 4 pixels either way.
void DrawCutCornerPanel(QPainter& painter, const RECT& rect, COLORREF colour);
