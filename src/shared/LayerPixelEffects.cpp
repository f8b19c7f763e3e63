#include "shared/LayerPixelEffects.h"

#include "shared/DibBlur.h"
#include "shared/NumericUtils.h"

#include "platform/ParallelBands.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Large off-screen bitmaps come and go with every shadowed or mirrored object
// drawn; fresh memory of that size costs a page fault per 4 KiB on first
// touch. A few recently freed pixel stores are kept and handed out again.
constexpr std::size_t kPooledMinimum = std::size_t(1) << 20;
constexpr std::size_t kPooledStores = 3;
// Room in front of the pixels for the store's size, keeping them aligned.
constexpr std::size_t kStoreHeader = 64;

class PixelStorePool {
public:
    // A store of at least `bytes` pixel bytes (the header before them), or null.
    uchar* Take(std::size_t bytes)
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            // The smallest kept store that fits and wastes at most half of itself.
            auto best = stores.end();
            for (auto it = stores.begin(); it != stores.end(); ++it)
                if (SizeOf(*it) >= bytes && SizeOf(*it) / 2 <= bytes && (best == stores.end() || SizeOf(*it) < SizeOf(*best)))
                    best = it;
            if (best != stores.end()) {
                uchar* store = *best;
                stores.erase(best);
                return store;
            }
        }
        auto* store = static_cast<uchar*>(std::malloc(kStoreHeader + bytes));
        if (store)
            std::memcpy(store, &bytes, sizeof bytes);
        return store;
    }

    void Give(uchar* store)
    {
        uchar* dropped = nullptr;
        {
            std::lock_guard<std::mutex> guard(lock);
            stores.push_back(store);
            if (stores.size() > kPooledStores) {
                dropped = stores.front();
                stores.erase(stores.begin());
            }
        }
        std::free(dropped);
    }

private:
    static std::size_t SizeOf(const uchar* store)
    {
        std::size_t bytes = 0;
        std::memcpy(&bytes, store, sizeof bytes);
        return bytes;
    }

    std::mutex lock;
    std::vector<uchar*> stores; // oldest first
};

PixelStorePool& Pool()
{
    // Never destroyed: bitmaps may die during static destruction.
    static auto* pool = new PixelStorePool;
    return *pool;
}

void ReturnPixelStore(void* store) { Pool().Give(static_cast<uchar*>(store)); }

int ApplyOpacity(int a, int v)
{
    if (v == 255)
        return a;
    if (v == 0 || a == 255)
        return v;
    return std::min(255, RoundToInt(a * v / 255.0));
}

// qPremultiply over a row, four pixels at a time where SSE2 is there: the
// same products and the same rounding, (t + (t >> 8) + 0x80) >> 8 of each
// colour times alpha, in 16-bit lanes (t + (t >> 8) + 0x80 < 65536).
void PremultiplyRow(QRgb* row, int width)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i alphaBytes = _mm_set1_epi32(int(0xFF000000u));
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        // Each pixel's alpha in all four of its 16-bit lanes.
        __m128i alpha = _mm_srli_epi32(pixels, 24);
        alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        auto scale = [&](__m128i wide, __m128i a) {
            const __m128i t = _mm_mullo_epi16(wide, a);
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
        };
        const __m128i low = scale(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi32(alpha, alpha));
        const __m128i high = scale(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi32(alpha, alpha));
        const __m128i colours = _mm_andnot_si128(alphaBytes, _mm_packus_epi16(low, high));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                         _mm_or_si128(colours, _mm_and_si128(pixels, alphaBytes)));
    }
#endif
    for (; x < width; ++x)
        row[x] = qPremultiply(row[x]);
}

} // namespace

QImage NewLayerBitmap(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    const std::size_t rowBytes = std::size_t(width) * 4;
    const std::size_t bytes = rowBytes * std::size_t(height);
    if (bytes / rowBytes != std::size_t(height) || bytes < kPooledMinimum || rowBytes > std::size_t(INT_MAX)) {
        QImage image(width, height, QImage::Format_ARGB32);
        if (!image.isNull())
            image.fill(Qt::transparent);
        return image;
    }
    uchar* store = Pool().Take(bytes);
    if (!store)
        return QImage();
    QImage image(store + kStoreHeader, width, height, qsizetype(rowBytes), QImage::Format_ARGB32, ReturnPixelStore,
                 store);
    if (image.isNull()) {
        ReturnPixelStore(store);
        return image;
    }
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
    auto meet = [](int a, int p) {
        if (a != 0 && p != 255) {
            if (p == 0)
                a = 0;
            else if (a == 255)
                a = p;
            else
                a = std::min(255, a * p / 256 + 1);
        }
        return a;
    };
    // Without a pattern every pixel meets the same alpha: a table of 256.
    QRgb single[256];
    if (!pattern)
        for (int a = 0; a < 256; ++a)
            single[a] = (colour & 0x00FFFFFFu) | (QRgb(meet(a, qAlpha(colour))) << 24);
    // Detached here, before the rows are shared out.
    uchar* bits = bitmap.bits();
    const qsizetype stride = bitmap.bytesPerLine();
    RunInBands(bitmap.height(), std::max(1, 65536 / width), [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
            if (!pattern) {
                for (int x = 0; x < width; ++x)
                    row[x] = single[qAlpha(row[x])];
                continue;
            }
            const auto* patternRow = reinterpret_cast<const QRgb*>(pattern->constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb source = patternRow[x];
                row[x] = (source & 0x00FFFFFFu) | (QRgb(meet(qAlpha(row[x]), qAlpha(source))) << 24);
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
        for (int x = 0, width = bitmap.width(); x < width; ++x) {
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

bool DrawsLayerPremultiplied(const QPainter& painter, const QRectF& target, const QSize& size)
{
    const QPaintDevice* device = painter.device();
    // Other targets (straight alpha among them), turned or sheared drawing,
    // and scaled drawing that takes the nearest pixels sample the straight
    // pixels and round differently.
    const QTransform::TransformationType transform = painter.deviceTransform().type();
    const bool scaled = transform == QTransform::TxScale || target.size() != QSizeF(size);
    const bool nearest = scaled && !painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (!device || device->devType() != QInternal::Image || transform > QTransform::TxScale || nearest)
        return false;
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32;
}

void PremultiplyLayerImage(QImage& image)
{
    if (image.format() != QImage::Format_ARGB32)
        return;
    // In place: pooled stores are not the image's own, and converting would
    // copy them.
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int width = image.width();
    RunInBands(image.height(), std::max(1, 65536 / std::max(1, width)), [&](int begin, int end) {
        for (int y = begin; y < end; ++y)
            PremultiplyRow(reinterpret_cast<QRgb*>(bits + y * stride), width);
    });
    image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
}

void DrawLayerImage(QPainter& painter, const QRectF& target, QImage& image)
{
    if (image.format() == QImage::Format_ARGB32 && DrawsLayerPremultiplied(painter, target, image.size()))
        PremultiplyLayerImage(image);
    painter.drawImage(target, image);
}
