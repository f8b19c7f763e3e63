#include "shared/DibOperations.h"

#include "platform/PaintModes.h"
#include "shared/DibImage.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A record with a copy of the source's header block, a fresh zeroed pixel block
// for width x height (positive height: bottom-up; negative: top-down), and the
// source's alpha flag.
std::unique_ptr<CKD_DibBuffer> MakeLike(const CKD_DibBuffer* source, int width, int height)
{
    const int bitCount = GetDibBitCount(source);
    // The stride includes the fill bytes of a row, so it sizes the block rather than width x
    // bytes: 10 pixels of 24 bits are 30 bytes but take 32. A top-down height is negative and
    // counts by its absolute value.
    const DWORD size = DWORD(DibStride(width, bitCount)) * DWORD(std::abs(height));
    auto header = std::make_unique<CKD_DibHeader>();
    // Copying the whole header first lets fields not set below, such as the bit count, follow the
    // source. Width, height and image size must then change together, or the header no longer
    // describes the new block.
    header->bmi = source->header->bmi;
    header->masks[0] = source->header->masks[0];
    header->bmi.biWidth = width;
    header->bmi.biHeight = height;
    header->bmi.biSizeImage = size;

    auto dib = std::make_unique<CKD_DibBuffer>();
    dib->header = std::move(header);
    dib->bits = std::make_unique<BYTE[]>(size);
    dib->byteSize = size;
    dib->alpha = source->alpha;
    return dib;
}

// Guards the pixel loops: after it passes, a pixel is 3 or 4 whole bytes and the first and last
// rows are both present, so the loops use row pointers without further checks.
bool IsUsable(const CKD_DibBuffer* dib)
{
    const int bitCount = GetDibBitCount(dib);
    return (bitCount == 24 || bitCount == 32) && GetDibWidth(dib) > 0 && GetDibHeight(dib) > 0
        && GetDibRow(dib, 0) && GetDibRow(dib, GetDibHeight(dib) - 1);
}

} // namespace

std::unique_ptr<CKD_DibBuffer> CropDibBuffer(const CKD_DibBuffer* dib, const RECT& rect)
{
    if (!IsUsable(dib))
        return nullptr;
    const int width = GetDibWidth(dib);
    const int height = GetDibHeight(dib);
    const int bytesPerPixel = GetDibBitCount(dib) / 8;
    const LONG left = std::max<LONG>(rect.left, 0);
    const LONG top = std::max<LONG>(rect.top, 0);
    LONG right = std::min<LONG>(rect.right, width);
    const LONG bottom = std::min<LONG>(rect.bottom, height);
    // Tested after clipping, so a reversed rectangle or one wholly outside the picture also ends
    // here, and the sizes below are positive.
    if (right <= left || bottom <= top)
        return nullptr;
    if (bytesPerPixel != 4 && (right - left) % 4 != 0) {
        // In a picture 100 wide, left 10 and right 15 give 5 columns, rounded up to 8, so right
        // becomes 18. Rows of 32-bit pixels are multiples of 4 bytes at any width and skip this.
        const LONG widened = left + ((right - left + 3) / 4) * 4;
        if (widened < width)
            right = widened;
    }

    const int cropWidth = right - left;
    // The negative height asks MakeLike for a top-down record.
    auto crop = MakeLike(dib, cropWidth, -(bottom - top));
    const std::size_t rowBytes = std::size_t(cropWidth) * bytesPerPixel;
    for (LONG y = top; y < bottom; ++y)
        std::memcpy(GetDibRow(crop.get(), y - top), GetDibRow(dib, y) + std::size_t(left) * bytesPerPixel, rowBytes);
    return crop;
}

std::unique_ptr<CKD_DibBuffer> RotateDibBuffer(int angle, const CKD_DibBuffer* dib)
{
    if (angle != 90 && angle != 180 && angle != 270 && angle != -90)
        return nullptr;
    if (!IsUsable(dib))
        return nullptr;
    const int width = GetDibWidth(dib);
    const int height = GetDibHeight(dib);
    // Three of the four accepted angles swap the sides: a 300 x 200 picture becomes 200 x 300.
    const bool quarter = angle != 180;
    const int newWidth = quarter ? height : width;
    const int newHeight = quarter ? width : height;
    auto turned = MakeLike(dib, newWidth, newHeight);
    TurnDibRows(angle, dib, turned.get(), 0, newHeight);
    return turned;
}

void TurnDibRows(int angle, const CKD_DibBuffer* dib, CKD_DibBuffer* turned, int first, int end)
{
    // Squares of this many pixels at a time keep both the rows read and the
    // rows written in the cache.
    constexpr int kTile = 64;
    const int width = GetDibWidth(dib);
    const int height = GetDibHeight(dib);
    const int bytes = GetDibBitCount(dib) / 8;
    const int outWidth = GetDibWidth(turned);
    // A quarter turn reads from a different source row at each x, so the row addresses are looked
    // up once here instead of once a pixel.
    std::vector<const BYTE*> rows(std::size_t(std::max(0, height)), nullptr);
    for (int y = 0; y < height; ++y)
        rows[std::size_t(y)] = GetDibRow(dib, y);
    // Tiles count from `first`, not from a multiple of 64: the band 100 to 200 is done as rows
    // 100..163 and then 164..199. Only rows inside the band are written.
    for (int top = first; top < end; top += kTile) {
        const int bottom = std::min(end, top + kTile);
        for (int left = 0; left < outWidth; left += kTile) {
            const int right = std::min(outWidth, left + kTile);
            for (int y = top; y < bottom; ++y) {
                BYTE* target = GetDibRow(turned, y);
                for (int x = left; x < right; ++x) {
                    // The source pixel that the turn brings to (x, y) from the top-left.
                    int sx = 0;
                    int sy = 0;
                    // For a source 3 wide and 2 high, the result's (0, 0) takes source (0, 1), the
                    // bottom-left pixel, and (1, 0) takes (0, 0): clockwise.
                    if (angle == 90) {
                        sx = y;
                        sy = height - 1 - x;
                    } else if (angle == 180) {
                        sx = width - 1 - x;
                        sy = height - 1 - y;
                    } else {
                        // Both 270 and -90 come here. With the same 3 x 2 source, (0, 0) takes (2,
                        // 0), the top-right pixel.
                        sx = width - 1 - y;
                        sy = x;
                    }
                    const BYTE* from = rows[std::size_t(sy)] + std::size_t(sx) * bytes;
                    BYTE* to = target + std::size_t(x) * bytes;
                    // Fixed sizes let the copies inline.
                    if (bytes == 4)
                        std::memcpy(to, from, 4);
                    else if (bytes == 3)
                        std::memcpy(to, from, 3);
                    else
                        std::memcpy(to, from, std::size_t(bytes));
                }
            }
        }
    }
}

std::unique_ptr<CKD_DibBuffer> ResizeDibBuffer(const CKD_DibBuffer* dib, int width, int height,
                                               int interpolationMode)
{
    if (!IsUsable(dib) || width <= 0 || height <= 0)
        return nullptr;
    // The stored rows are scaled where they lie and only the small result is
    // turned the right way up: turning a bottom-up photo first would copy it
    // whole on this thread before Qt's resample spreads over its threads.
    QImage source = WrapDibRows(dib);
    if (source.isNull())
        return nullptr;
    const Qt::TransformationMode transformation = ToTransformationMode(interpolationMode);
    if (source.format() == QImage::Format_BGR888 && transformation == Qt::SmoothTransformation) {
        // Qt scales 32-bit pixels and would widen the rows on its pool's
        // threads, waiting for them; the rows' bytes already lie in the
        // order of its 32-bit form, so Qt's plain widening (taken for byte
        // order RGB) puts in only the fourth byte, here on this thread.
        QImage bytes(source.constBits(), source.width(), source.height(), source.bytesPerLine(), QImage::Format_RGB888);
        source = bytes.convertToFormat(QImage::Format_RGBX8888);
        if (source.isNull() || !source.reinterpretAsFormat(QImage::Format_RGB32))
            return nullptr;
    }
    // Qt's smooth resample works in premultiplied alpha, so transparent pixels
    // never bleed their colour into the edges of opaque ones.
    QImage scaled = source.scaled(width, height, Qt::IgnoreAspectRatio, transformation);
    if (!IsDibTopDown(dib))
        scaled = std::move(scaled).mirrored(false, true);
    const int bitCount = GetDibBitCount(dib);
    // 24-bit results keep rows without fill bytes, as the filters expect.
    if (bitCount == 24 && width % 4 != 0 && width > 4)
        scaled = scaled.copy(0, 0, width - width % 4, height);
    auto resized = QImageToDibBuffer(scaled, bitCount, dib->alpha);
    if (!resized)
        return nullptr;
    resized->header->masks[0] = dib->header->masks[0];
    return resized;
}

std::unique_ptr<CKD_DibBuffer> ScaleDibBuffer(const CKD_DibBuffer* dib, double factor, int interpolationMode)
{
    if (!IsUsable(dib))
        return nullptr;
    // Exact halves round down: 5 x 0.5 gives 2.999999 and so 2, while 7 x 0.4 gives 3.299999 and
    // so 3. A result of 0 makes ResizeDibBuffer return null.
    const int width = int(GetDibWidth(dib) * factor + 0.499999);
    const int height = int(GetDibHeight(dib) * factor + 0.499999);
    return ResizeDibBuffer(dib, width, height, interpolationMode);
}

std::unique_ptr<CKD_DibBuffer> ThresholdDibColors(const CKD_DibBuffer* dib, const CKD_DibBuffer* base, int mode,
                                                  BYTE low, BYTE high, COLORREF color1, COLORREF color2)
{
    if (!IsUsable(dib))
        return nullptr;
    // Source and result are walked in step with one width, height and pixel size, so a base that
    // differed in any of them would be overrun or misread.
    if (base && (GetDibWidth(base) != GetDibWidth(dib) || GetDibHeight(base) != GetDibHeight(dib)
                 || GetDibBitCount(base) != GetDibBitCount(dib) || !IsUsable(base)))
        return nullptr;
    auto result = CloneDibBuffer(base ? base : dib);
    const int width = GetDibWidth(dib);
    const int height = GetDibHeight(dib);
    const int bytesPerPixel = GetDibBitCount(dib) / 8;

    for (int y = 0; y < height; ++y) {
        // The tests read `dib` while the colours go into the clone, so `base` supplies only the
        // pixels that stay.
        const BYTE* source = GetDibRow(dib, y);
        BYTE* target = GetDibRow(result.get(), y);
        for (int x = 0; x < width; ++x, source += bytesPerPixel, target += bytesPerPixel) {
            const BYTE b = source[0], g = source[1], r = source[2];
            bool first = false;
            bool second = false;
            switch (mode) {
            // With low and high both 128, a pixel of blue 10, green 200, red 200 fails both tests
            // here and stays, but gets colour 1 in mode 1.
            case 0:
                first = b > low && g > low && r > low;
                second = b < high && g < high && r < high;
                break;
            case 1:
                first = b > low || g > low || r > low;
                second = b < high || g < high || r < high;
                break;
            case 2:
                // The single-channel modes leave a band alone when low is above high: with low 200
                // and high 50, a red of 100 stays.
                first = r > low;
                second = r < high;
                break;
            case 3:
                first = g > low;
                second = g < high;
                break;
            case 4:
                first = b > low;
                second = b < high;
                break;
            // An unknown mode leaves both flags false, so the result is a plain copy.
            default:
                break;
            }
            if (!first && !second)
                continue;
            // A value can pass both tests, such as 120 with low 100 and high 150; colour 1 then
            // wins.
            const COLORREF color = first ? color1 : color2;
            // A COLORREF holds red in its lowest byte, the reverse of the pixel order, so the
            // bytes are set singly. A fourth byte keeps its value from the clone.
            target[0] = GetBValue(color);
            target[1] = GetGValue(color);
            target[2] = GetRValue(color);
        }
    }
    return result;
}
