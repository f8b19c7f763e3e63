#include "shared/LayerPixelEffects.h"

#include "shared/DibBlur.h"
#include "shared/NumericUtils.h"

#include "platform/ParallelBands.h"

#include <algorithm>

namespace {

int ApplyOpacity(int a, int v)
{
    if (v == 255)
        return a;
    if (v == 0 || a == 255)
        return v;
    return std::min(255, RoundToInt(a * v / 255.0));
}

} // namespace

QImage NewLayerBitmap(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    QImage image(width, height, QImage::Format_ARGB32);
    if (!image.isNull())
        image.fill(Qt::transparent);
    return image;
}

QImage MirrorLayerImage(const QImage& image, int mirror)
{
    switch (mirror) {
    case 1:
        return image.mirrored(true, false);
    case 16:
        return image.mirrored(false, true);
    case 17:
        return image.mirrored(true, true);
    default:
        return image;
    }
}

void ApplyShadowPattern(QImage& bitmap, const QImage* pattern, QRgb colour)
{
    bitmap.convertTo(QImage::Format_ARGB32);
    const int width = bitmap.width();
    if (bitmap.isNull())
        return;
    // Detached here, before the rows are shared out.
    uchar* bits = bitmap.bits();
    const qsizetype stride = bitmap.bytesPerLine();
    RunInBands(bitmap.height(), std::max(1, 65536 / width), [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
            const auto* patternRow = pattern ? reinterpret_cast<const QRgb*>(pattern->constScanLine(y)) : nullptr;
            for (int x = 0; x < width; ++x) {
                const QRgb source = patternRow ? patternRow[x] : colour;
                const int p = qAlpha(source);
                int a = qAlpha(row[x]);
                if (a != 0 && p != 255) {
                    if (p == 0)
                        a = 0;
                    else if (a == 255)
                        a = p;
                    else
                        a = std::min(255, a * p / 256 + 1);
                }
                row[x] = (source & 0x00FFFFFFu) | (QRgb(a) << 24);
            }
        }
    });
}

void MultiplyAlphaPattern(QImage& bitmap, const QImage* pattern, const QImage* mask)
{
    bitmap.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        const auto* patternRow = pattern ? reinterpret_cast<const QRgb*>(pattern->constScanLine(y)) : nullptr;
        const auto* maskRow = mask ? reinterpret_cast<const QRgb*>(mask->constScanLine(y)) : nullptr;
        for (int x = 0; x < bitmap.width(); ++x) {
            int a = qAlpha(row[x]);
            if (a == 0)
                continue;
            if (patternRow)
                a = ApplyOpacity(a, qAlpha(patternRow[x]));
            if (maskRow)
                a = ApplyOpacity(a, qBlue(maskRow[x]));
            row[x] = (row[x] & 0x00FFFFFFu) | (QRgb(a) << 24);
        }
    }
}

void BlurLayerAlpha(QImage& bitmap, int radius)
{
    if (bitmap.isNull() || radius < 1)
        return;
    bitmap.convertTo(QImage::Format_ARGB32);
    const int height = bitmap.height();
    // The record stores the bottom row first.
    BoxBlurAlphaRows(bitmap.scanLine(height - 1), -std::ptrdiff_t(bitmap.bytesPerLine()), bitmap.width(), height,
                     radius);
}
