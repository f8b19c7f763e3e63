/*
 * Loads picture files into 32-bit dibs and applies colour changes to copies of them. Pixels are
 * decoded or rendered as CKitImage and carried to and from CKD_DibBuffer by DibToKitImage and
 * KitImageToDib. ApplyColorAdjustment joins the colour steps: channel mixer first, then toning,
 * then the adjustment chain, each working on the result of the one before. The source dib is only
 * read; results come back as new objects owned by the caller, and null means that no result could
 * be made.
 */
#include "foundation/CIslInterface.h"

#include "foundation/AppFolders.h"
#include "foundation/imagekit/KitColorChain.h"
#include "platform/PaintModes.h"
#include "shared/CKD_ExifData.h"
#include "shared/CQVXFilterData.h"
#include "shared/ColorFilters.h"
#include "shared/DibOperations.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <clocale>
#include <cstring>

namespace {

// In this mode LoadImage ignores the caller's size limits.
constexpr int kQuickMode = 1;
constexpr unsigned kQuickRetryLimit = 160;

std::unique_ptr<CKitImage> DecodeToKitImage(const QString& path)
{
    QImageReader reader(path);
    // Pixels stay in their stored order; an orientation noted in the file is not applied to them.
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    // Deeper formats (48- and 64-bit) are reduced to 8 bits per channel here.
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return nullptr;
    auto kit = std::make_unique<CKitImage>(image.width(), image.height());
    for (int y = 0; y < kit->Height(); ++y)
        std::memcpy(kit->Row(y), image.constScanLine(y), std::size_t(kit->Width()) * 4u);
    return kit;
}

} // namespace

// Takes 32-bit dibs only, so callers get null for a 24-bit one. A missing row ends the copy early,
// and the image is still returned.
std::unique_ptr<CKitImage> CIslInterface::DibToKitImage(const CKD_DibBuffer* dib)
{
    if (!dib || !dib->header || GetDibBitCount(dib) != 32)
        return nullptr;
    auto image = std::make_unique<CKitImage>(GetDibWidth(dib), GetDibHeight(dib));
    for (int y = 0; y < image->Height(); ++y) {
        const BYTE* row = GetDibRow(dib, y);
        if (!row)
            return image;
        std::memcpy(image->Row(y), row, std::size_t(image->Width()) * 4u);
    }
    return image;
}

// Creates the pixels only when the dib has none. A dib that already has them must match the
// image's size and be 32-bit; it is never resized or converted to fit.
bool CIslInterface::KitImageToDib(CKD_DibBuffer* dib, const CKitImage* image)
{
    if (!dib || !image)
        return false;
    const int width = image->Width();
    const int height = image->Height();
    if (!dib->bits && !CreateDibBuffer(dib, width, height, 32, RGB(255, 255, 255), 0))
        return false;
    if (GetDibWidth(dib) != width || GetDibHeight(dib) != height || GetDibBitCount(dib) != 32)
        return false;
    for (int y = 0; y < height; ++y) {
        BYTE* row = GetDibRow(dib, y);
        if (!row)
            return false;
        std::memcpy(row, image->Row(y), std::size_t(width) * 4u);
    }
    return true;
}

std::unique_ptr<CKD_DibBuffer> CIslInterface::LoadImage(QString path, int mode, CKD_ExifData* exif, int sizeOut[2],
                                                        unsigned maxWidth, unsigned maxHeight)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    std::unique_ptr<CKitImage> image = DecodeToKitImage(path);
    if (!image) {
        // The second try runs in mode 2, which no longer meets this test, so the call repeats only
        // once.
        if (mode == kQuickMode)
            return LoadImage(path, 2, exif, sizeOut, kQuickRetryLimit, kQuickRetryLimit);
        return nullptr;
    }
    if (exif)
        exif->ReadFromFile(path);
    // This is the size as decoded, before any reduction below. Like exif, it is filled in before
    // the dib is made, so it may be set even when null is returned.
    if (sizeOut) {
        sizeOut[0] = image->Width();
        sizeOut[1] = image->Height();
    }
    auto dib = std::make_unique<CKD_DibBuffer>();
    if (!KitImageToDib(dib.get(), image.get()))
        return nullptr;
    if (mode != kQuickMode && maxWidth != 0 && maxHeight != 0) {
        // The larger limit bounds both sides, and smaller pictures are not enlarged. With limits
        // 800 and 600, 4000 by 3000 becomes 800 by 600, and 3000 by 4000 becomes 600 by 800. A
        // very long, thin picture could round to 0 on its short side, so at least 1 is passed on.
        // If resizing fails, the full-size dib is returned.
        const int limit = int(std::max(maxWidth, maxHeight));
        const int width = GetDibWidth(dib.get());
        const int height = GetDibHeight(dib.get());
        if (width > limit || height > limit) {
            int newWidth = limit;
            int newHeight = limit;
            if (height < width)
                newHeight = int(double(height) * limit / width);
            else
                newWidth = int(double(limit) * width / height);
            if (auto resized = ResizeDibBuffer(dib.get(), std::max(newWidth, 1), std::max(newHeight, 1),
                                               InterpolationModeHighQualityBicubic))
                dib = std::move(resized);
        }
    }
    return dib;
}

// The gray row is not compared: it has an effect only with monochrome, which counts as active by
// itself.
bool CIslInterface::IsChannelMixerActive(const TQVXChannelMix& mix)
{
    const TQVXChannelMix neutral;
    return mix.monochrome || !(mix.red == neutral.red) || !(mix.green == neutral.green)
        || !(mix.blue == neutral.blue);
}

// Gives an unchanged copy, not null, when the mix is neutral or the dib is neither 24- nor 32-bit.
std::unique_ptr<CKD_DibBuffer> CIslInterface::ApplyChannelMixer(const CKD_DibBuffer* source,
                                                                const TQVXChannelMix& mix)
{
    if (!source || !source->bits)
        return nullptr;
    auto copy = CloneDibBuffer(source);
    const int bitCount = GetDibBitCount(copy.get());
    if (!IsChannelMixerActive(mix) || (bitCount != 24 && bitCount != 32))
        return copy;

    // Products of every input value with every coefficient, so that a pixel
    // costs three additions and a division per channel.
    const TQVXChannelMixRow rows[3] = {mix.red, mix.green, mix.blue};
    // Monochrome fills and reads only the first of the three output tables; the other two stay
    // unset.
    int tables[3][3][256];
    const int outputs = mix.monochrome ? 1 : 3;
    for (int out = 0; out < outputs; ++out) {
        const TQVXChannelMixRow& row = mix.monochrome ? mix.gray : rows[out];
        // Lanes are percentages shifted by 200: lane 300 keeps an input whole and 200 drops it. An
        // input of 100 with lane 250 adds 100 * 50 / 100 = 50, and lanes below 200 subtract.
        for (int in = 0; in < 3; ++in)
            for (int i = 0; i < 256; ++i)
                tables[out][in][i] = i * (row.lanes[in] - 200);
    }
    auto mixValue = [&](int out, const BYTE* p) {
        const int value = (tables[out][0][p[2]] + tables[out][1][p[1]] + tables[out][2][p[0]]) / 100;
        return BYTE(std::clamp(value, 0, 255));
    };
    const int bytesPerPixel = bitCount / 8;
    const int width = GetDibWidth(copy.get());
    for (int y = 0; y < GetDibHeight(copy.get()); ++y) {
        BYTE* p = GetDibRow(copy.get(), y);
        if (!p)
            break;
        for (int x = 0; x < width; ++x, p += bytesPerPixel) {
            if (mix.monochrome) {
                const BYTE grey = mixValue(0, p);
                p[0] = p[1] = p[2] = grey;
            } else {
                // All three results are worked out before any is stored, since each needs the
                // pixel's original blue, green and red.
                const BYTE red = mixValue(0, p);
                const BYTE green = mixValue(1, p);
                const BYTE blue = mixValue(2, p);
                p[0] = blue;
                p[1] = green;
                p[2] = red;
            }
        }
    }
    return copy;
}

// Null when the filter has no toning or the dib is not 32-bit. If no matching grey copy can be
// made, the toned image is returned without the blend.
std::unique_ptr<CKitImage> CIslInterface::ApplySepiaTone(const CKD_DibBuffer* image, const CQVXFilterData* filter)
{
    if (!image || !filter || !filter->toning)
        return nullptr;
    std::unique_ptr<CKitImage> kit = DibToKitImage(image);
    if (!kit)
        return nullptr;
    std::unique_ptr<CKitImage> toned = RenderKitChain(*kit, BuildToningChain(*filter));
    if (!toned)
        return nullptr;
    std::unique_ptr<CKD_DibBuffer> grey = ApplyMonotoneToDibCopy(kMonotoneGrey, image);
    if (!grey || !grey->bits)
        return toned;
    std::unique_ptr<CKitImage> greyKit = DibToKitImage(grey.get());
    if (!greyKit || greyKit->Width() != toned->Width() || greyKit->Height() != toned->Height())
        return toned;
    for (int y = 0; y < toned->Height(); ++y) {
        BYTE* out = toned->Row(y);
        const BYTE* g = greyKit->Row(y);
        const BYTE* in = kit->Row(y);
        for (int x = 0; x < toned->Width(); ++x, out += 4, g += 4, in += 4) {
            const int level = g[1];
            // The brighter the grey copy, the more of it replaces the toning: level 0 keeps the
            // toned value and 255 takes the grey one. Toned 200 with grey 100 at level 100 gives
            // (200 * 155 + 100 * 100) / 255 = 160.
            for (int c = 0; c < 3; ++c)
                out[c] = BYTE(std::min(255, (out[c] * (255 - level) + g[c] * level) / 255));
            out[3] = in[3];
        }
    }
    return toned;
}

std::unique_ptr<CKD_DibBuffer> CIslInterface::ApplyColorAdjustment(const CKD_DibBuffer* source,
                                                                   const CQVXFilterData* filter)
{
    if (!source || !filter)
        return nullptr;
    std::unique_ptr<CKitImage> first;
    if (IsChannelMixerActive(filter->channelMix)) {
        if (auto mixed = ApplyChannelMixer(source, filter->channelMix))
            first = filter->toning ? ApplySepiaTone(mixed.get(), filter) : DibToKitImage(mixed.get());
    } else if (filter->toning) {
        first = ApplySepiaTone(source, filter);
    }
    // Reached with nothing when neither step applies or when one failed; the adjustments then
    // start from the plain source.
    if (!first)
        first = DibToKitImage(source);
    if (!first)
        return nullptr;

    std::unique_ptr<CKitImage> rendered = RenderKitChain(*first, BuildAdjustmentChain(*filter));
    if (!rendered)
        return nullptr;
    // The clone supplies a dib of the source's size and depth, which KitImageToDib then
    // overwrites; a chain result of another size is refused there.
    auto copy = CloneDibBuffer(source);
    if (!KitImageToDib(copy.get(), rendered.get()))
        return nullptr;
    // The copy above replaced all four bytes of each pixel, so the source's fourth bytes are put
    // back.
    if (copy->bits && source->alpha && GetDibBitCount(copy.get()) == 32) {
        for (int y = 0; y < GetDibHeight(copy.get()); ++y) {
            BYTE* out = GetDibRow(copy.get(), y);
            const BYTE* in = GetDibRow(source, y);
            for (int x = 0; out && in && x < GetDibWidth(copy.get()); ++x)
                out[x * 4 + 3] = in[x * 4 + 3];
        }
    }
    return copy;
}
