#include "shared/DibBlur.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

int BytesPerPixel(const CKD_DibBuffer* dib) { return GetDibBitCount(dib) / 8; }

// The record's pixels can be walked row by row at its stride.
bool HoldsRows(const CKD_DibBuffer* dib)
{
    return GetDibHeight(dib) > 0 && GetDibWidth(dib) > 0
        && std::uint64_t(GetDibStride(dib)) * std::uint64_t(GetDibHeight(dib)) <= dib->byteSize;
}

// The tap offsets of a box of radius + 1 taps.
struct Taps {
    int first;
    int last;
};
Taps TapsOf(int radius)
{
    const int n = radius + 1;
    return {-(n / 2), n - 1 - n / 2};
}

} // namespace

std::unique_ptr<CKD_DibBuffer> SharpenDib(const CKD_DibBuffer* source, int amount, FilterProgressProc progress,
                                          void* user, bool continued)
{
    if (!source)
        return nullptr;
    auto result = CloneDibBuffer(source);
    const int bpp = BytesPerPixel(source);
    if ((bpp != 3 && bpp != 4) || !HoldsRows(source))
        return result;

    // table[c][a]: c moved away from the neighbours' mean a.
    const int k = int(amount * 2.56);
    std::vector<BYTE> table(256 * 256);
    for (int c = 0; c < 256; ++c)
        for (int a = 0; a < 256; ++a)
            table[c * 256 + a] = BYTE(std::clamp(c + (((c - a) * k) >> 8), 0, 255));

    const int width = GetDibWidth(source);
    const int height = GetDibHeight(source);
    const std::size_t stride = std::size_t(GetDibStride(source));
    const BYTE* in = source->bits.get();
    BYTE* out = result->bits.get();
    FilterProgress report(progress, user, height / 100, continued);
    for (int y = 1; y < height - 1; ++y) {
        const BYTE* row = in + y * stride;
        BYTE* target = out + y * stride;
        for (int x = 1; x < width - 1; ++x) {
            for (int ch = 0; ch < 3; ++ch) {
                const std::size_t at = std::size_t(x) * bpp + ch;
                const int mean = (row[at - bpp] + row[at + bpp] + row[at - stride] + row[at + stride]) / 4;
                target[at] = table[row[at] * 256 + mean];
            }
        }
        if (!report.Step())
            return nullptr;
    }
    return report.Finish() ? std::move(result) : nullptr;
}

std::unique_ptr<CKD_DibBuffer> BoxBlurDibColor(const CKD_DibBuffer* source, int radius,
                                               FilterProgressProc progress, void* user, bool continued)
{
    if (!source)
        return nullptr;
    auto result = CloneDibBuffer(source);
    const int bpp = BytesPerPixel(source);
    if ((bpp != 3 && bpp != 4) || radius < 1 || !HoldsRows(source))
        return result;

    const Taps taps = TapsOf(radius);
    const int width = GetDibWidth(source);
    const int height = GetDibHeight(source);
    const std::size_t stride = std::size_t(GetDibStride(source));
    std::vector<BYTE> scratch(source->bits.get(), source->bits.get() + source->byteSize);
    FilterProgress report(progress, user, height / 50, continued);

    // Horizontal pass: source into scratch, taps inside the same row.
    for (int y = 0; y < height; ++y) {
        const BYTE* row = source->bits.get() + y * stride;
        BYTE* target = scratch.data() + y * stride;
        for (int x = 0; x < width; ++x) {
            int sum[3] = {};
            int count = 0;
            for (int o = taps.first; o <= taps.last; ++o) {
                const int tx = x + o;
                if (o == 0 || tx < 0 || tx >= width)
                    continue;
                for (int ch = 0; ch < 3; ++ch)
                    sum[ch] += row[std::size_t(tx) * bpp + ch];
                ++count;
            }
            if (count > 0)
                for (int ch = 0; ch < 3; ++ch)
                    target[std::size_t(x) * bpp + ch] = BYTE(sum[ch] / count);
        }
        if (!report.Step())
            return nullptr;
    }
    // Vertical pass: scratch into the result, taps in the stored rows around.
    for (int y = 0; y < height; ++y) {
        BYTE* target = result->bits.get() + y * stride;
        for (int x = 0; x < width; ++x) {
            int sum[3] = {};
            int count = 0;
            for (int o = taps.first; o <= taps.last; ++o) {
                const int ty = y + o;
                if (o == 0 || ty < 0 || ty >= height)
                    continue;
                for (int ch = 0; ch < 3; ++ch)
                    sum[ch] += scratch[ty * stride + std::size_t(x) * bpp + ch];
                ++count;
            }
            // Without vertical taps the pixel keeps its horizontal blur.
            for (int ch = 0; ch < 3; ++ch)
                target[std::size_t(x) * bpp + ch] =
                    count > 0 ? BYTE(sum[ch] / count) : scratch[y * stride + std::size_t(x) * bpp + ch];
        }
        if (!report.Step())
            return nullptr;
    }
    return report.Finish() ? std::move(result) : nullptr;
}

std::unique_ptr<CKD_DibBuffer> BoxBlurDib(const CKD_DibBuffer* source, int radius, FilterProgressProc progress,
                                          void* user, bool continued)
{
    if (!source)
        return nullptr;
    auto result = CloneDibBuffer(source);
    if (BytesPerPixel(source) != 4 || radius < 1 || !HoldsRows(source))
        return result;

    const Taps taps = TapsOf(radius);
    const int width = GetDibWidth(source);
    const int height = GetDibHeight(source);
    const BYTE* in = source->bits.get();
    // Per pixel: the sum and the count of the horizontal taps. Taps to the left
    // of a row, or past the last pixel, are transparent; taps that run into the
    // next row are left out.
    std::vector<int> sums(std::size_t(width) * height);
    std::vector<int> counts(std::size_t(width) * height);
    FilterProgress report(progress, user, height / 50, continued);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            int count = 0;
            for (int o = taps.first; o <= taps.last; ++o) {
                const int tx = x + o;
                if (tx < 0 || (tx >= width && y == height - 1)) {
                    ++count;
                } else if (o != 0 && tx < width) {
                    sum += in[(std::size_t(y) * width + tx) * 4 + 3];
                    ++count;
                }
            }
            sums[std::size_t(y) * width + x] = sum;
            counts[std::size_t(y) * width + x] = count;
        }
        if (!report.Step())
            return nullptr;
    }
    BYTE* out = result->bits.get();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            int count = 0;
            for (int o = taps.first; o <= taps.last; ++o) {
                const int ty = y + o;
                if (ty < 0 || ty >= height) {
                    ++count;
                } else if (o != 0) {
                    sum += sums[std::size_t(ty) * width + x];
                    count += counts[std::size_t(ty) * width + x];
                }
            }
            if (count != 0)
                out[(std::size_t(y) * width + x) * 4 + 3] = BYTE(sum / count);
        }
        if (!report.Step())
            return nullptr;
    }
    return report.Finish() ? std::move(result) : nullptr;
}
