/*
 * Connects QPainter drawing with DIB records and off-screen images. Two functions run a caller's
 * callback on a transparent premultiplied image, then either copy the rows into a new record or
 * draw the image on the target. DrawDibInRect chooses the source and destination rectangles and
 * hands them to DrawDibStretched, which deals with the stored row order. The rest draw a plain
 * image, turn raw header and bits into an independent QImage, and paint a panel from filled
 * rectangles.
 */
#include "shared/DrawingFunctions.h"

#include "platform/Geometry.h"
#include "shared/DibImage.h"
#include "shared/GeometryUtils.h"

#include <QPainter>

#include <cstring>

std::unique_ptr<CKD_DibBuffer> RenderToDibBuffer(QPainter* reference, const RECT* area, RenderProc callback,
                                                 void* user)
{
    if (!area || IsRectEmpty(*area))
        return nullptr;
    const int width = RectWidth(*area);
    const int height = RectHeight(*area);
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return nullptr;
    picture.fill(0);
    if (reference && reference->device()) {
        const QPaintDevice* device = reference->device();
        // Qt wants dots per metre, and an inch is 0.0254 m: 96 dpi gives 3779.5, rounded to 3780.
        picture.setDotsPerMeterX(qRound(device->logicalDpiX() / 0.0254));
        picture.setDotsPerMeterY(qRound(device->logicalDpiY() / 0.0254));
    }
    if (callback) {
        // The painter lives only in this block, so painting has ended before the rows are read.
        // Its origin is the picture's corner; the area is passed on without shifting the painter.
        QPainter painter(&picture);
        RECT copy = *area;
        callback(&painter, &copy, user);
    }

    BITMAPINFOHEADER header;
    InitDibHeader(&header, width, height, 32, 0);
    auto dib = std::make_unique<CKD_DibBuffer>();
    AssignDibBufferFromHeader(dib.get(), &header, nullptr, header.biSizeImage, 0);
    // The block can start uninitialised because 32-bit rows have no fill bytes and the loop writes
    // each of them. The pixels stay premultiplied, and the record's alpha flag is 0.
    dib->bits = std::make_unique_for_overwrite<BYTE[]>(header.biSizeImage);
    for (int y = 0; y < height; ++y)
        std::memcpy(GetDibRow(dib.get(), y), picture.constScanLine(y), std::size_t(width) * 4);
    return dib;
}

void DrawBitmapToDC(QPainter* target, const QImage& bitmap, POINT dest, SIZE size, bool alpha)
{
    if (!target || bitmap.isNull() || size.cx <= 0 || size.cy <= 0)
        return;
    target->save();
    if (alpha) {
        target->setOpacity(100.0 / 255.0);
    } else {
        // Source mode replaces the target's pixels, alpha included, instead of blending over them.
        target->setCompositionMode(QPainter::CompositionMode_Source);
    }
    // The size picks a part of the bitmap from its top-left corner; it does not scale it.
    target->drawImage(QPoint(dest.x, dest.y), bitmap, QRect(0, 0, size.cx, size.cy));
    target->restore();
}

void DrawWithBackBuffer(QPainter* target, const RECT* rect, BackBufferProc callback, QWidget* button, void* data,
                        const QImage* background)
{
    if (!target || !rect)
        return;
    // One extra pixel on each side: a rect of (10, 10, 30, 20) gets a 22 x 12 buffer starting at
    // (9, 9).
    RECT work{rect->left - 1, rect->top - 1, rect->right + 1, rect->bottom + 1};
    if (IsRectEmpty(work))
        return;
    QImage buffer(RectWidth(work), RectHeight(work), QImage::Format_ARGB32_Premultiplied);
    if (buffer.isNull())
        return;
    buffer.fill(Qt::transparent);
    {
        QPainter painter(&buffer);
        if (background && !background->isNull()) {
            // The background is copied with its own alpha, and its corner lies on the enlarged
            // rectangle's corner. Blending must be switched back on before the callback draws.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPoint(0, 0), *background);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        // Lets the callback draw in the target's coordinates: with that rect, (10, 10) lands on
        // buffer pixel (1, 1).
        painter.translate(-work.left, -work.top);
        if (callback)
            callback(&painter, &work, button, data);
    }
    target->drawImage(QPoint(work.left, work.top), buffer);
}

void DrawDibStretched(QPainter* target, const CKD_DibBuffer* dib, const RECT* dest, const RECT* source)
{
    if (!target || !dest || !source)
        return;
    const QImage rows = WrapDibRows(dib);
    if (rows.isNull())
        return;
    target->save();
    target->setRenderHint(QPainter::Antialiasing, true);
    target->setRenderHint(QPainter::SmoothPixmapTransform, true);
    QRect from = ToQRect(*source);
    if (!IsDibTopDown(dib)) {
        // Bottom-up rows: draw the stored rows mirrored about the destination's middle.
        from.moveTop(rows.height() - source->bottom);
        // Together these map y to top + bottom - y. For a destination from 20 to 60, 20 becomes 60
        // and the reverse, so the rectangle covers itself, mirrored.
        target->translate(0, dest->top + dest->bottom);
        target->scale(1, -1);
    }
    target->drawImage(ToQRectF(*dest), rows, from);
    target->restore();
}

void DrawDibInRect(QPainter* target, const CKD_DibBuffer* dib, const RECT* rect, bool keepAspect)
{
    if (!target || !rect || GetDibWidth(dib) <= 0 || GetDibHeight(dib) <= 0)
        return;
    RECT source{0, 0, GetDibWidth(dib), GetDibHeight(dib)};
    RECT dest = *rect;
    // With keepAspect the whole picture is drawn and the destination is adjusted; otherwise the
    // full rectangle is filled and the source part is adjusted.
    if (keepAspect) {
        FitRectKeepingAspect(&dest, rect, &source, nullptr);
    } else {
        // `source` is rewritten by the next call, so the full picture size needs its own copy.
        const RECT picture = source;
        FitAspectRectInFrameInt(&source, rect, &picture, nullptr);
    }
    DrawDibStretched(target, dib, &dest, &source);
}

QImage CreateGdipBitmapFromDib(const BITMAPINFOHEADER* header, const void* bits, DWORD byteSize, bool alpha)
{
    if (!header || !bits || header->biCompression != BI_RGB
        || (header->biBitCount != 24 && header->biBitCount != 32))
        return QImage();
    // This record ends with the function, so the returned image must not point into it. The
    // comparison uses constBits because bits() would detach a shared image and the addresses would
    // never match.
    CKD_DibBuffer view;
    AssignDibBufferFromHeader(&view, header, bits, byteSize, alpha ? 1 : 0);
    const QImage image = DibToQImage(&view);
    // A top-down picture still shares the temporary record's bytes.
    return image.constBits() == view.bits.get() ? image.copy() : image;
}

void DrawCutCornerPanel(QPainter& painter, const RECT& r, COLORREF colour)
{
    const QColor c(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    const int l = int(r.left);
    const int t = int(r.top);
    const int w = int(RectWidth(r));
    const int h = int(RectHeight(r));
    if (w < 4 || h < 4)
        return;
    // The rectangles do not overlap, and each corner leaves out three pixels. A 10 x 6 panel fills
    // 36 in the middle, 8 at the sides and 4 single pixels: 48 of 60. Below 4 x 4 the corners
    // would collide, hence the early return.
    painter.fillRect(QRect(l + 2, t, w - 4, h), c);
    painter.fillRect(QRect(l, t + 2, 2, h - 4), c);
    painter.fillRect(QRect(l + w - 2, t + 2, 2, h - 4), c);
    painter.fillRect(QRect(l + 1, t + 1, 1, 1), c);
    painter.fillRect(QRect(l + w - 2, t + 1, 1, 1), c);
    painter.fillRect(QRect(l + 1, t + h - 2, 1, 1), c);
    painter.fillRect(QRect(l + w - 2, t + h - 2, 1, 1), c);
}
