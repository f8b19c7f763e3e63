#include "shared/DibBlur.h"

#include "platform/ParallelBands.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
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

// n / d by one multiplication, exact for 0 <= n < 2^24 and 1 <= d <= 2^16:
// with m = ceil(2^40 / d) the error n (m - 2^40 / d) / 2^40 stays below 1 / d,
// so it never carries the quotient past the next whole number. The blurs
// divide averages of bytes, so n is at most 255 d.
class ByteMean {
public:
    static bool Fits(long long d) { return d >= 1 && d <= 65536; }
    explicit ByteMean(long long d) : m(((std::uint64_t(1) << 40) + std::uint64_t(d) - 1) / std::uint64_t(d)) {}
    BYTE Of(long long n) const { return BYTE((std::uint64_t(n) * m) >> 40); }

private:
    std::uint64_t m;
};

// Bands of rows worth handing to another thread: about 64K pixels each.
int MinimumBandRows(int width) { return std::max(1, 65536 / std::max(1, width)); }

// Runs `rows(begin, end)` over all rows of a pass, spread over threads. With a
// progress function the rows go in slices of one report each, and every row's
// step is counted on the calling thread after its slice, so the reports (and
// a cancel) come exactly as they would row by row.
bool RunPass(int height, int width, FilterProgressProc progress, bool continued, FilterProgress& report,
             const std::function<void(int, int)>& rows)
{
    const int slice = progress ? std::max(1, height / 50) * (continued ? 2 : 1) : height;
    for (int y0 = 0; y0 < height; y0 += slice) {
        const int y1 = std::min(height, y0 + slice);
        RunInBands(y1 - y0, MinimumBandRows(width), [&](int begin, int end) { rows(y0 + begin, y0 + end); });
        for (int y = y0; y < y1; ++y)
            if (!report.Step())
                return false;
    }
    return true;
}

// The clipped window of taps around `at` in 0..size-1.
inline int WindowLow(int at, const Taps& taps) { return std::max(0, at + taps.first); }
inline int WindowHigh(int at, const Taps& taps, int size) { return std::min(size - 1, at + taps.last); }

// The alpha blur on rows given in stored order (the last one ends the pixel
// bytes), in place. Each tap is added once as it enters the window and taken
// away as it leaves, so the cost does not grow with the radius; the counts
// follow from the position alone. Stored holds one row tap sum, Sum the
// column window of them.
template <typename Stored, typename Sum>
bool BlurAlphaRows(BYTE* firstRow, std::ptrdiff_t rowStep, int width, int height, int radius,
                   FilterProgressProc progress, bool continued, FilterProgress& report)
{
    const Taps taps = TapsOf(radius);
    const int n = radius + 1;
    auto alphaRow = [&](int y) { return firstRow + std::ptrdiff_t(y) * rowStep + 3; };
    // Horizontal taps past the end of a row that are left out: all but on the
    // last stored row, where they run beyond the pixel bytes and count as 0.
    auto beyond = [&](int x) { return std::max(0, x + taps.last - (width - 1)); };

    // Where the alpha is not 0: the first and last such column of each row.
    // Shadow images are mostly empty margins; beyond the ink and the blur's
    // reach every sum is 0 and every result stays 0, as the alpha was.
    // Inside the ink, shadows are mostly solid (of the shadow colour's alpha):
    // per row the longest run of one alpha (first past last for none) and
    // that alpha. A box of taps that all hold one alpha averages to it.
    std::vector<int> inkFirst(std::size_t(height), 0), inkLast(std::size_t(height), 0);
    std::vector<int> solidFirst(std::size_t(height), 0), solidLast(std::size_t(height), -1);
    std::vector<int> solidAlpha(std::size_t(height), 0);
    RunInBands(height, MinimumBandRows(width), [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const BYTE* a = alphaRow(y);
            int first = 0, last = width - 1;
            while (first < width && a[std::size_t(first) * 4] == 0)
                ++first;
            while (last >= first && a[std::size_t(last) * 4] == 0)
                --last;
            inkFirst[std::size_t(y)] = first;
            inkLast[std::size_t(y)] = last;
            int bestFirst = 0, bestLast = -1, bestAlpha = 0;
            for (int x = first; x <= last;) {
                const BYTE alpha = a[std::size_t(x) * 4];
                const int runFirst = x;
                while (x <= last && a[std::size_t(x) * 4] == alpha)
                    ++x;
                if (x - runFirst > bestLast - bestFirst + 1) {
                    bestFirst = runFirst;
                    bestLast = x - 1;
                    bestAlpha = alpha;
                }
            }
            solidFirst[std::size_t(y)] = bestFirst;
            solidLast[std::size_t(y)] = bestLast;
            solidAlpha[std::size_t(y)] = bestAlpha;
        }
    });
    int inkLeft = width, inkRight = -1;
    // inked[y]: the rows with ink before row y.
    std::vector<int> inked(std::size_t(height) + 1, 0);
    for (int y = 0; y < height; ++y) {
        const bool ink = inkLast[std::size_t(y)] >= 0;
        if (ink) {
            inkLeft = std::min(inkLeft, inkFirst[std::size_t(y)]);
            inkRight = std::max(inkRight, inkLast[std::size_t(y)]);
        }
        inked[std::size_t(y) + 1] = inked[std::size_t(y)] + (ink ? 1 : 0);
    }
    // The columns whose taps reach the ink.
    const int c0 = std::max(0, inkLeft - taps.last);
    const int c1 = std::min(width - 1, inkRight - taps.first);

    // Per pixel the sum of its horizontal taps (centre left out), in the
    // columns c0..c1; the others are never read.
    const std::unique_ptr<Stored[]> sums(new Stored[std::size_t(width) * height]);
    const bool horizontal = RunPass(height, width, progress, continued, report, [&](int begin, int end) {
        for (int y = begin; y < end && c0 <= c1; ++y) {
            const BYTE* a = alphaRow(y);
            Stored* out = sums.get() + std::size_t(y) * width;
            if (inkLast[std::size_t(y)] < 0) {
                std::fill(out + c0, out + c1 + 1, Stored(0));
                continue;
            }
            int window = 0;
            for (int x = WindowLow(c0, taps); x <= WindowHigh(c0, taps, width); ++x)
                window += a[std::size_t(x) * 4];
            // Where the whole window lies in the row's solid run every sum is
            // the same, and the window at the run's end is full.
            const int solidFrom = std::max(c0, solidFirst[std::size_t(y)] - taps.first);
            const int solidTo = std::min(c1, solidLast[std::size_t(y)] - taps.last);
            const int solid = solidAlpha[std::size_t(y)];
            for (int x = c0; x <= c1; ++x) {
                if (x == solidFrom && solidFrom <= solidTo) {
                    std::fill(out + solidFrom, out + solidTo + 1, Stored(solid * (n - 1)));
                    x = solidTo;
                    window = solid * n;
                } else {
                    out[x] = Stored(window - a[std::size_t(x) * 4]);
                }
                const int entering = x + taps.last + 1;
                if (entering < width)
                    window += a[std::size_t(entering) * 4];
                const int leaving = x + taps.first;
                if (leaving >= 0)
                    window -= a[std::size_t(leaving) * 4];
            }
        }
    });
    if (!horizontal)
        return false;

    return RunPass(height, width, progress, continued, report, [&](int begin, int end) {
        if (c0 > c1)
            return;
        // Column sums of the stored rows inside the window of row `begin`.
        std::vector<Sum> window(std::size_t(width), 0);
        // The window takes in one row and lets another go (-1 for none) in
        // one sweep; rows without ink hold 0 and are passed over.
        auto move = [&](int entering, int leaving) {
            const bool in = entering >= 0 && inkLast[std::size_t(entering)] >= 0;
            const bool out = leaving >= 0 && inkLast[std::size_t(leaving)] >= 0;
            Sum* __restrict w = window.data();
            const Stored* __restrict a = sums.get() + std::size_t(in ? entering : 0) * width;
            const Stored* __restrict b = sums.get() + std::size_t(out ? leaving : 0) * width;
            // Bounds in locals: the stores could otherwise reach them.
            const int from = c0, to = c1;
            if (in && out)
                for (int x = from; x <= to; ++x)
                    w[x] += Sum(a[x]) - Sum(b[x]);
            else if (in)
                for (int x = from; x <= to; ++x)
                    w[x] += a[x];
            else if (out)
                for (int x = from; x <= to; ++x)
                    w[x] -= b[x];
        };
        for (int t = WindowLow(begin, taps); t <= WindowHigh(begin, taps, height); ++t)
            move(t, -1);
        for (int y = begin; y < end; ++y) {
            const int low = WindowLow(y, taps), high = WindowHigh(y, taps, height);
            // Without ink in the window the row stays as it is, all 0.
            if (inked[std::size_t(high) + 1] != inked[std::size_t(low)]) {
                // Taps above the first or past the last row count 1 with 0;
                // every row tap inside adds its row's count, n - 1 less what
                // it left out.
                const Sum outside = n - (high - low + 1);
                const Sum rows = high - low;
                const Sum leftOut = rows - (y != height - 1 && high == height - 1 ? 1 : 0);
                const Stored* centre = sums.get() + std::size_t(y) * width;
                BYTE* a = alphaRow(y);
                // Up to the columns whose taps run past the row's end the
                // count is the same: one multiplication instead of a division.
                const Sum inner = outside + rows * (n - 1);
                const int plain = std::min(c1 + 1, width - taps.last);
                auto blend = [&](int from, int to) {
                    int x = from;
                    if (ByteMean::Fits(inner)) {
                        const ByteMean mean(inner);
                        for (; x <= to && x < plain; ++x)
                            a[std::size_t(x) * 4] = mean.Of(window[x] - centre[x]);
                    }
                    for (; x <= to; ++x) {
                        const Sum count = inner - leftOut * beyond(x);
                        if (count != 0)
                            a[std::size_t(x) * 4] = BYTE((window[x] - centre[x]) / count);
                    }
                };
                // A pixel whose whole box of taps lies in the image and in
                // the runs of one alpha of its rows averages to that alpha,
                // which it holds already.
                int solidFrom = c1 + 1, solidTo = c1;
                if (low == y + taps.first && high == y + taps.last) {
                    int left = 0, right = width - 1;
                    for (int t = low; t <= high && left <= right; ++t) {
                        left = std::max(left, solidFirst[std::size_t(t)]);
                        right = std::min(right, solidLast[std::size_t(t)]);
                        if (solidAlpha[std::size_t(t)] != solidAlpha[std::size_t(low)])
                            right = -1;
                    }
                    solidFrom = std::max(c0, left - taps.first);
                    solidTo = std::min(c1, right - taps.last);
                }
                if (solidFrom <= solidTo) {
                    blend(c0, solidFrom - 1);
                    blend(solidTo + 1, c1);
                } else {
                    blend(c0, c1);
                }
            }
            if (y + 1 < end)
                move(y + 1 + taps.last < height ? y + 1 + taps.last : -1, low == y + taps.first ? low : -1);
        }
    });
}

bool BlurAlphaRows(BYTE* firstRow, std::ptrdiff_t rowStep, int width, int height, int radius,
                   FilterProgressProc progress, bool continued, FilterProgress& report)
{
    // A row's taps fit 16 bits up to radius 257 (as the record's own sums
    // do); plain ints hold a column window of up to 2900 x 2900 taps of 255.
    if (radius <= 257)
        return BlurAlphaRows<std::uint16_t, int>(firstRow, rowStep, width, height, radius, progress, continued,
                                                 report);
    if (radius < 2900)
        return BlurAlphaRows<int, int>(firstRow, rowStep, width, height, radius, progress, continued, report);
    return BlurAlphaRows<int, long long>(firstRow, rowStep, width, height, radius, progress, continued, report);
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
    const BYTE* in = source->bits.get();
    std::vector<BYTE> scratch(in, in + source->byteSize);
    FilterProgress report(progress, user, height / 50, continued);

    // Horizontal pass: source into scratch, taps inside the same row, the
    // centre left out; a pixel without other taps keeps its value. The window
    // sum slides along the row.
    const bool horizontal = RunPass(height, width, progress, continued, report, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const BYTE* row = in + y * stride;
            BYTE* target = scratch.data() + y * stride;
            // The taps of a whole window inside the row.
            const ByteMean whole(std::max(1, radius));
            const bool fast = ByteMean::Fits(radius);
            for (int ch = 0; ch < 3; ++ch) {
                int window = 0;
                for (int x = 0; x <= WindowHigh(0, taps, width); ++x)
                    window += row[std::size_t(x) * bpp + ch];
                for (int x = 0; x < width; ++x) {
                    const std::size_t at = std::size_t(x) * bpp + ch;
                    const int count = WindowHigh(x, taps, width) - WindowLow(x, taps);
                    if (fast && count == radius)
                        target[at] = whole.Of(window - row[at]);
                    else if (count > 0)
                        target[at] = BYTE((window - row[at]) / count);
                    const int entering = x + taps.last + 1;
                    if (entering < width)
                        window += row[std::size_t(entering) * bpp + ch];
                    const int leaving = x + taps.first;
                    if (leaving >= 0)
                        window -= row[std::size_t(leaving) * bpp + ch];
                }
            }
        }
    });
    if (!horizontal)
        return nullptr;

    // Vertical pass: scratch into the result over the stored rows around;
    // each band keeps running column sums.
    BYTE* out = result->bits.get();
    const std::size_t rowBytes = std::size_t(width) * bpp;
    const bool vertical = RunPass(height, width, progress, continued, report, [&](int begin, int end) {
        std::vector<int> window(rowBytes, 0);
        auto add = [&](int t, int sign) {
            const BYTE* row = scratch.data() + t * stride;
            for (std::size_t i = 0; i < rowBytes; ++i)
                window[i] += sign * row[i];
        };
        for (int t = WindowLow(begin, taps); t <= WindowHigh(begin, taps, height); ++t)
            add(t, 1);
        for (int y = begin; y < end; ++y) {
            const int low = WindowLow(y, taps), high = WindowHigh(y, taps, height);
            const int count = high - low;
            const BYTE* centre = scratch.data() + y * stride;
            BYTE* target = out + y * stride;
            if (ByteMean::Fits(count)) {
                const ByteMean mean(count);
                for (int x = 0; x < width; ++x)
                    for (int ch = 0; ch < 3; ++ch) {
                        const std::size_t at = std::size_t(x) * bpp + ch;
                        target[at] = mean.Of(window[at] - centre[at]);
                    }
            } else {
                for (int x = 0; x < width; ++x)
                    for (int ch = 0; ch < 3; ++ch) {
                        const std::size_t at = std::size_t(x) * bpp + ch;
                        // Without vertical taps the pixel keeps its horizontal blur.
                        target[at] = count > 0 ? BYTE((window[at] - centre[at]) / count) : centre[at];
                    }
            }
            if (y + 1 < end) {
                if (y + 1 + taps.last < height)
                    add(y + 1 + taps.last, 1);
                if (low == y + taps.first)
                    add(low, -1);
            }
        }
    });
    if (!vertical)
        return nullptr;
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
    const int width = GetDibWidth(source);
    const int height = GetDibHeight(source);
    FilterProgress report(progress, user, height / 50, continued);
    // The copy's own alpha is read before any of it is written.
    if (!BlurAlphaRows(result->bits.get(), std::ptrdiff_t(width) * 4, width, height, radius, progress, continued,
                       report))
        return nullptr;
    return report.Finish() ? std::move(result) : nullptr;
}

void BoxBlurAlphaRows(BYTE* firstRow, std::ptrdiff_t rowStep, int width, int height, int radius)
{
    if (!firstRow || width <= 0 || height <= 0 || radius < 1)
        return;
    FilterProgress report(nullptr, nullptr, 1, false);
    BlurAlphaRows(firstRow, rowStep, width, height, radius, nullptr, false, report);
}
