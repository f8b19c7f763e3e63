/*
 * Picks the colour profile files and prepares the pictures for image boxes: preview load sizes,
 * toned copies and the tinted frame of a sloppy border. The profile functions all end in one
 * existence test with sRGB as the fallback, and the short overloads supply the installed profile
 * services. The picture functions hand back buffers the caller owns, so a shared cached picture is
 * cloned before it is altered.
 */
#include "model/ImageBoxPictures.h"

#include "model/IModelColourProfiles.h"
#include "model/IModelPictures.h"

#include "foundation/CIslInterface.h"
#include "foundation/ImageFileChecks.h"
#include "shared/DibOperations.h"
#include "shared/ImageFileLoad.h"

#include "platform/PaintModes.h"

#include <QFileInfo>

QString GetExistingProfileOrSrgb(const IModelColourProfiles& profiles, const QString& profilePath)
{
    if (!profilePath.isEmpty() && QFileInfo(profilePath).isFile())
        return profilePath;
    return profiles.GetSRGBProfilePath();
}

QString GetExistingProfileOrSrgb(const QString& profilePath)
{
    return GetExistingProfileOrSrgb(GetModelColourProfiles(), profilePath);
}

QString GetOutputProfilePath(const IModelColourProfiles& profiles)
{
    return GetExistingProfileOrSrgb(profiles, profiles.GetColorSpaceProfilePath());
}

QString GetOutputProfilePath() { return GetOutputProfilePath(GetModelColourProfiles()); }

QSize GetPreviewLoadSize(int width, int height, int limit)
{
    if (width <= limit && height <= limit)
        return QSize(width, height);
    // A picture of 6000 x 4000 with limit 1500 becomes 1500 x 1000. The product is formed in 64
    // bits because side times limit can exceed an int.
    if (width >= height)
        return QSize(limit, int(qint64(height) * limit / width));
    return QSize(int(qint64(width) * limit / height), limit);
}

std::unique_ptr<CKD_DibBuffer> ApplyColorTone(const CKD_DibBuffer* picture, const CQVXFilterData& tone)
{
    if (!picture || !picture->bits)
        return nullptr;
    if (tone.enabled) {
        // A tone that yields no pixels falls through to the plain clone below, so the caller still
        // gets a picture of its own.
        if (auto toned = CIslInterface::ApplyColorAdjustment(picture, &tone); toned && toned->bits)
            return toned;
    }
    return CloneDibBuffer(picture);
}

namespace {

// A 32-bit copy of the picture at the given size (the same record when it
// already is one).
std::unique_ptr<CKD_DibBuffer> As32BitOfSize(std::unique_ptr<CKD_DibBuffer> dib, int width, int height)
{
    if (!dib || !dib->bits)
        return nullptr;
    // The wider copy is built from the old buffer before the assignment frees that buffer. It can
    // be null, hence the second test of dib before resizing.
    if (GetDibBitCount(dib.get()) != 32)
        dib = WidenDibBuffer24To32(dib.get());
    if (dib && (GetDibWidth(dib.get()) != width || GetDibHeight(dib.get()) != height))
        dib = ResizeDibBuffer(dib.get(), width, height, InterpolationModeHighQualityBicubic);
    return dib;
}

} // namespace

std::unique_ptr<CKD_DibBuffer> CreateSloppyBorderImage(const QString& basePath, const QString& framePath,
                                                       COLORREF colour, int reduction)
{
    std::unique_ptr<CKD_DibBuffer> base;
    std::unique_ptr<CKD_DibBuffer> frame;
    if (reduction == 1) {
        base = LoadImageFileToDib(basePath, IMAGE_LOAD_FULL, 0, 0);
        frame = LoadImageFileToDib(framePath, IMAGE_LOAD_FULL, 0, 0);
    } else if (reduction > 1) {
        int width = 0, height = 0;
        // Integer division can reach 0: a side of 50 reduced by 100 has no pixels, so nothing is
        // loaded and the result is null. A reduction below 1 ends the same way.
        if (GetImagePixelSize(basePath, &width, &height, false) && width / reduction > 0 && height / reduction > 0) {
            const auto cached = GetModelPictures().GetBorderBaseImage(reduction, basePath);
            if (cached && cached->bits)
                base = CloneDibBuffer(cached.get());
            frame = LoadImageFileToDib(framePath, IMAGE_LOAD_FITTED, width / reduction, height / reduction);
        }
    }
    if (!base || !base->bits || !frame || !frame->bits)
        return nullptr;

    // The frame is walked row by row beside the base, so both must have the
    // base's size and depth.
    const int width = GetDibWidth(base.get()), height = GetDibHeight(base.get());
    base = As32BitOfSize(std::move(base), width, height);
    frame = As32BitOfSize(std::move(frame), width, height);
    if (!base || !frame)
        return nullptr;
    base->alpha = 1;
    frame->alpha = 1;

    auto result = CloneDibBuffer(base.get());
    for (int y = 0; y < height; ++y) {
        const BYTE* baseRow = GetDibRow(static_cast<const CKD_DibBuffer*>(base.get()), y);
        const BYTE* frameRow = GetDibRow(static_cast<const CKD_DibBuffer*>(frame.get()), y);
        BYTE* out = GetDibRow(result.get(), y);
        if (!baseRow || !frameRow || !out)
            return nullptr;
        for (int x = 0; x < width; ++x) {
            const BYTE baseAlpha = baseRow[4 * x + 3];
            const BYTE mask = frameRow[4 * x];
            out[4 * x] = GetBValue(colour);
            out[4 * x + 1] = GetGValue(colour);
            out[4 * x + 2] = GetRValue(colour);
            // The colour is the same in every pixel and only this byte shapes the border. With a
            // mask value of 200, a transparent base pixel gives 55 and an opaque one 200; a
            // half-transparent base pixel of 128 stays 128 whatever the mask says.
            out[4 * x + 3] = baseAlpha == 0 ? BYTE(255 - mask) : baseAlpha == 255 ? mask : baseAlpha;
        }
    }
    return result;
}
