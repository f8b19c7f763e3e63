/*
 * Recolours copies of DIB images according to a filter record. ApplyFilterToDib clones the source,
 * tones it grey or sepia if asked, and stops there for an inactive filter. Otherwise
 * BuildToneTables turns the settings into lookup tables, ApplyToneTables runs each pixel through
 * them, and a sharpening or softening pass may follow. The order matters because each stage reads
 * the previous one's output. A cancel discards the half-done copy.
 */
#include "shared/ColorFilters.h"

#include "shared/ColorFilterTables.h"
#include "shared/DibBlur.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Table = std::array<BYTE, 256>;

// Adds just under a half and truncates towards zero, as the tables always have.
int Round(double x) { return int(x + 0.4999999); }
BYTE Limit(int x) { return BYTE(std::clamp(x, 0, 255)); }

Table Identity()
{
    Table t;
    for (int i = 0; i < 256; ++i)
        t[i] = BYTE(i);
    return t;
}

bool Any(const std::array<int, 3>& values) { return values[0] || values[1] || values[2]; }

double Cube(double x) { return x * x * x; }

// The per-call tables of one filter record.
struct ToneTables {
    // The flags let whole stages be skipped; within a stage that runs, a table whose setting is 0
    // stays an identity and changes nothing.
    bool gammaOn = false;
    bool toneOn = false;
    bool hsvOn = false;
    bool channelsOn = false;
    Table gamma = Identity();
    Table tone = Identity();
    Table lightness = Identity();
    Table saturation = Identity();
    Table luminance = Identity();
    std::array<int, 360> hue{};
    Table channel[3] = {Identity(), Identity(), Identity()}; // red, green, blue
};

ToneTables BuildToneTables(const CKD_FilterData& f)
{
    ToneTables t;
    t.gammaOn = f.HasGamma();
    if (t.gammaOn)
        for (int i = 0; i < 256; ++i)
            t.gamma[i] = Limit(Round(255.0 * std::pow(i / 255.0, 1.0 / f.gamma)));

    t.toneOn = f.exposure != 0 || f.contrast != 0;
    if (t.toneOn) {
        for (int i = 0; i < 256; ++i) {
            // v stays unlimited between the two steps: exposure 100 takes 240 to 300, and contrast
            // -100 then gives 0.75 * 172 + 128 = 257, stored as 255. Limiting 300 first would have
            // given 223.
            int v = i;
            if (f.exposure != 0)
                v = Round((f.exposure * 0.5 + 200.0) / 200.0 * i);
            if (f.contrast != 0)
                v = Round((f.contrast * 0.5 + 200.0) / 200.0 * (v - 128) + 128);
            t.tone[i] = Limit(v);
        }
    }

    if (f.lightTone != 0 || f.darkTone != 0) {
        // Negative light and positive dark settings act at a quarter of their strength, fraction
        // dropped. The cubes keep light to the bright end and dark to the dark end: light 40 adds
        // 40 at 255 but only 5 at 128.
        const int light = f.lightTone < 0 ? f.lightTone / 4 : f.lightTone;
        const int dark = f.darkTone < 1 ? f.darkTone : f.darkTone / 4;
        for (int i = 0; i < 256; ++i) {
            int v = i;
            if (f.lightTone != 0)
                v = i + Round(light * Cube(i) / Cube(255));
            if (f.darkTone != 0)
                v = v + Round(dark * Cube(255 - v) / Cube(255));
            t.lightness[i] = Limit(v);
        }
    }
    if (f.saturation != 0)
        for (int i = 0; i < 256; ++i)
            t.saturation[i] = Limit(Round(i * (f.saturation + 200.0) / 200.0));
    if (f.luminance != 0)
        for (int i = 0; i < 256; ++i)
            t.luminance[i] = Limit(Round((f.luminance + 200.0) / 200.0 * i));
    // Hue is scaled, not rotated, so 0 stays put: setting 20 moves 300 to 330, while 340 would
    // reach 374 and stops at 360. That value needs int entries and the extra hue row in
    // ColorFilterTables.
    for (int h = 0; h < 360; ++h)
        t.hue[h] = f.hue != 0 ? std::clamp(Round(h * (f.hue + 200.0) / 200.0), 0, 360) : h;
    t.hsvOn = f.saturation != 0 || f.lightTone != 0 || f.darkTone != 0 || f.hue != 0 || f.luminance != 0;

    const bool levels = Any(f.channelLevels);
    const bool offsets = Any(f.channelOffsets);
    const bool balance = Any(f.channelBalance);
    t.channelsOn = levels || offsets || balance;
    for (int ch = 0; ch < 3; ++ch) {
        const int balanceFactor = f.channelBalance[ch] < 0 ? f.channelBalance[ch] / 4 : f.channelBalance[ch];
        for (int i = 0; i < 256; ++i) {
            // One non-zero level in any channel makes all three ignore their offsets.
            int v = i;
            if (levels)
                v = Limit(i - f.channelLevels[ch]);
            else if (offsets)
                v = Limit(i + f.channelOffsets[ch]);
            // The shift grows with the cube of the value: balance 40 lifts 200 by 19, while -40 is
            // first cut to -10 and lowers it by 4.
            if (balance)
                v = Limit(v + Round(Cube(v) * balanceFactor / Cube(255)));
            t.channel[ch][i] = BYTE(v);
        }
    }
    return t;
}

// Gamma, tone, HSV and channel tables over every pixel; false when cancelled.
bool ApplyToneTables(CKD_DibBuffer* image, const ToneTables& t, FilterProgress& report)
{
    const int bpp = GetDibBitCount(image) / 8;
    const int width = GetDibWidth(image);
    const int height = GetDibHeight(image);
    for (int y = 0; y < height; ++y) {
        BYTE* p = GetDibRow(image, y);
        for (int x = 0; x < width; ++x, p += bpp) {
            BYTE b = p[0], g = p[1], r = p[2];
            if (t.gammaOn) {
                b = t.gamma[b], g = t.gamma[g], r = t.gamma[r];
            }
            if (t.toneOn) {
                b = t.tone[b], g = t.tone[g], r = t.tone[r];
            }
            if (t.hsvOn) {
                int h = 0, s = 0, v = 0;
                // The conversion keeps hue at 359 or below, inside the 360 entries of the hue
                // table. Lightness and luminance both rework the value, one after the other.
                ConvertRgbToHsv(r, g, b, &h, &s, &v);
                v = t.lightness[v];
                h = t.hue[h];
                s = t.saturation[s];
                v = t.luminance[v];
                ConvertHsvToRgb(h, s, v, &r, &g, &b);
            }
            if (t.channelsOn) {
                r = t.channel[0][r], g = t.channel[1][g], b = t.channel[2][b];
            }
            p[0] = b, p[1] = g, p[2] = r;
            if (!report.Step())
                return false;
        }
    }
    return true;
}

} // namespace

CKD_DibBuffer* ApplyMonotoneToDib(int kind, CKD_DibBuffer* target)
{
    if (!target)
        return nullptr;
    const int bpp = GetDibBitCount(target) / 8;
    if (kind == kMonotoneNone || (bpp != 3 && bpp != 4))
        return target;
    const int width = GetDibWidth(target);
    const int height = GetDibHeight(target);
    for (int y = 0; y < height; ++y) {
        BYTE* p = GetDibRow(target, y);
        if (!p)
            break;
        for (int x = 0; x < width; ++x, p += bpp) {
            const double luma = 0.298912 * p[2] + 0.586611 * p[1] + 0.114478 * p[0];
            double r = luma, g = luma, b = luma;
            // Any kind other than none and sepia comes out grey. The casts below truncate, so
            // sepia turns luma 100 into 120, 97 and 58.
            if (kind == kMonotoneSepia) {
                r = luma + 20.01;
                g = luma - 2.46;
                b = luma - 41.28;
            }
            p[2] = BYTE(std::clamp(r, 0.0, 255.0));
            p[1] = BYTE(std::clamp(g, 0.0, 255.0));
            p[0] = BYTE(std::clamp(b, 0.0, 255.0));
        }
    }
    return target;
}

std::unique_ptr<CKD_DibBuffer> ApplyMonotoneToDibCopy(int kind, const CKD_DibBuffer* image)
{
    if (!image)
        return nullptr;
    auto copy = CloneDibBuffer(image);
    // Works in place on the clone, so the caller's image keeps its pixels.
    ApplyMonotoneToDib(kind, copy.get());
    return copy;
}

std::unique_ptr<CKD_DibBuffer> ApplyFilterToDib(const CKD_DibBuffer* source, const CKD_FilterData* filter,
                                                FilterProgressProc progress, void* user)
{
    if (!source)
        return nullptr;
    auto image = CloneDibBuffer(source);
    const int bpp = GetDibBitCount(image.get()) / 8;
    if (bpp != 3 && bpp != 4)
        return image;
    // The product is taken in 64 bits so that it cannot wrap; if the rows would need more bytes
    // than the buffer holds, the copy is returned untouched.
    if (std::uint64_t(GetDibStride(image.get())) * std::uint64_t(GetDibHeight(image.get())) > image->byteSize)
        return image;
    if (!filter)
        return image;
    // Must come before the activity test, or an inactive filter would lose its toning.
    if (filter->monotoneMode != kMonotoneNone)
        ApplyMonotoneToDib(filter->monotoneMode, image.get());
    if (!filter->IsActive())
        return image;

    const CKD_FilterData& f = *filter;
    const bool sharpenOrSoften = f.sharpness != 0 || f.softening != 0;
    const bool toneSet = f.exposure || f.contrast || f.lightTone || f.darkTone || f.hue || f.saturation
                      || f.luminance || Any(f.channelLevels) || Any(f.channelOffsets) || Any(f.channelBalance)
                      || f.HasGamma();
    if (toneSet) {
        // Counted in pixels, one Step each: 1000 x 1000 pixels in 4000000 bytes give 10000, a
        // hundredth of the image, or 20000 when another pass follows.
        const long long interval = (long long)(image->byteSize / 400) * (sharpenOrSoften ? 2 : 1);
        FilterProgress report(progress, user, interval, false);
        if (!ApplyToneTables(image.get(), BuildToneTables(f), report))
            return nullptr;
    }

    const bool continued =
        f.exposure || f.contrast || f.lightTone || f.darkTone || f.saturation || Any(f.channelLevels);
    // Sharpening takes precedence: with both set, softening is not run. Either pass returns a new
    // buffer, or null on a cancel.
    if (f.sharpness != 0)
        return SharpenDib(image.get(), f.sharpness, progress, user, continued);
    if (f.softening != 0)
        return BoxBlurDibColor(image.get(), f.softening, progress, user, continued);
    // Sharpening and softening finish their own progress, so the closing 100 is sent here only
    // when neither ran; a false answer still cancels.
    if (progress && !progress(100, user))
        return nullptr;
    return image;
}
