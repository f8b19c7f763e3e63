#include "shared/DibImage.h"

#include "shared/CKD_DibBuffer.h"

#include <cstdint>
#include <cstring>

namespace {

// A row's fourth bytes taken two pixels at a time, with no branch a pixel:
// a photo's rows are all opaque, so the whole picture is read.
constexpr std::uint64_t kFourthBytes = 0xFF000000FF000000ull;

bool AllFourthBytesOpaque(const CKD_DibBuffer* dib)
{
    if (IsDibKnownOpaque(dib))
        return true;
    const int width = GetDibWidth(dib);
    const int height = GetDibHeight(dib);
    for (int y = 0; y < height; ++y) {
        const BYTE* row = GetDibRow(dib, y);
        std::uint64_t all = kFourthBytes;
        int x = 0;
        for (; x + 2 <= width; x += 2) {
            std::uint64_t pair;
            std::memcpy(&pair, row + x * 4, sizeof pair);
            all &= pair;
        }
        if ((all & kFourthBytes) != kFourthBytes || (x < width && row[x * 4 + 3] != 255))
            return false;
    }
    return true;
}

// The record's bytes hold every row (loaders may hand over short blocks).
bool HoldsAllRows(const CKD_DibBuffer* dib)
{
    return GetDibHeight(dib) > 0 && GetDibRow(dib, 0) && GetDibRow(dib, GetDibHeight(dib) - 1);
}

} // namespace

QImage::Format DibQImageFormat(const CKD_DibBuffer* dib)
{
    switch (GetDibBitCount(dib)) {
    case 24:
        return QImage::Format_BGR888;
    case 32:
        return dib->alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    default:
        return QImage::Format_Invalid;
    }
}

QImage WrapDibRows(const CKD_DibBuffer* dib)
{
    const QImage::Format format = DibQImageFormat(dib);
    if (format == QImage::Format_Invalid || GetDibWidth(dib) <= 0 || !HoldsAllRows(dib))
        return QImage();
    const QImage shared(static_cast<const uchar*>(dib->bits.get()), GetDibWidth(dib), GetDibHeight(dib), GetDibStride(dib), format);
    if (format != QImage::Format_RGB32 || AllFourthBytesOpaque(dib))
        return shared;
    QImage copy = shared.copy();
    const int width = copy.width();
    for (int y = 0; y < copy.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] |= 0xFF000000u;
    }
    return copy;
}

bool HasZeroFourthByte(const CKD_DibBuffer* dib)
{
    if (!dib || !dib->bits || GetDibBitCount(dib) != 32 || IsDibKnownOpaque(dib))
        return false;
    const int width = GetDibWidth(dib);
    const int height = GetDibHeight(dib);
    // Two pixels at a time, with no branch a pixel (a photo has no such
    // pixel, so its every row is read): the other bytes are set, so a zero
    // byte of the pair is a zero fourth byte.
    constexpr std::uint64_t kOtherBytes = ~kFourthBytes;
    constexpr std::uint64_t kLow = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    for (int y = 0; y < height; ++y) {
        const BYTE* row = GetDibRow(dib, y);
        if (!row)
            continue;
        std::uint64_t zero = 0;
        int x = 0;
        for (; x + 2 <= width; x += 2) {
            std::uint64_t pair;
            std::memcpy(&pair, row + x * 4, sizeof pair);
            pair |= kOtherBytes;
            zero |= (pair - kLow) & ~pair & kHigh;
        }
        if (zero != 0 || (x < width && row[x * 4 + 3] == 0))
            return true;
    }
    return false;
}

QImage DibToQImage(const CKD_DibBuffer* dib)
{
    QImage rows = WrapDibRows(dib);
    if (rows.isNull() || IsDibTopDown(dib))
        return rows;
    return rows.mirrored(false, true);
}

std::unique_ptr<CKD_DibBuffer> QImageToDibBuffer(const QImage& image, int bitCount, int alpha)
{
    if (image.isNull() || (bitCount != 24 && bitCount != 32))
        return nullptr;
    QImage::Format format = QImage::Format_BGR888;
    if (bitCount == 32)
        format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage source = image.convertToFormat(format);

    auto dib = std::make_unique<CKD_DibBuffer>();
    if (!CreateDibBuffer(dib.get(), source.width(), source.height(), bitCount, 0, alpha))
        return nullptr;
    const std::size_t rowBytes = std::size_t(source.width()) * (bitCount / 8);
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(GetDibRow(dib.get(), y), source.constScanLine(y), rowBytes);
    return dib;
}
