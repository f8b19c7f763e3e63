// The pictures of CQVX_LayerObject_Box: the image converted from its own
// profile to the book's colour space, the colour tone, and for the screen the
// display's profile; and the page template's image file of a box.

#include "model/CQVX_LayerObject_Box.h"

#include "model/ImageBoxPictures.h"
#include "model/IModelColourProfiles.h"
#include "model/IModelSettings.h"

#include "foundation/ImageFileChecks.h"
#include "shared/IccColorTransforms.h"
#include "shared/ImageFileLoad.h"

#include "platform/ColorTransform.h"

#include <cmath>

namespace {

// The three profiles a box's pictures pass through.
struct BoxProfiles {
    QString image;
    QString colorSpace;
    QString display;
};

BoxProfiles FindProfiles(const QString& imagePath)
{
    IModelColourProfiles& colourProfiles = GetModelColourProfiles();
    return BoxProfiles{GetExistingProfileOrSrgb(colourProfiles.GetImageProfilePath(imagePath)), GetOutputProfilePath(),
                       GetExistingProfileOrSrgb(colourProfiles.GetMonitorProfilePath())};
}

// A picture converted between two profiles; a copy when they are one file or
// the conversion fails.
std::unique_ptr<CKD_DibBuffer> ConvertOrCopy(const CKD_DibBuffer* dib, const QString& from, const QString& to)
{
    if (from != to) {
        if (auto converted = TransformDibByProfiles(dib, from, to, LCS_GM_IMAGES); converted && converted->bits)
            return converted;
    }
    return CloneDibBuffer(dib);
}

void ConvertInPlace(CKD_DibBuffer* dib, const QString& from, const QString& to)
{
    // A failed conversion keeps the picture as it was.
    if (from != to)
        TransformDibInPlaceByProfiles(dib, from, to, LCS_GM_IMAGES);
}

// A loaded picture in the book's colour space with the colour tone; null
// when nothing was loaded.
std::unique_ptr<CKD_DibBuffer> ToColorSpaceWithTone(std::unique_ptr<CKD_DibBuffer> dib, const BoxProfiles& profiles,
                                                    const CQVXFilterData* tone)
{
    if (!dib || !dib->bits)
        return nullptr;
    ConvertInPlace(dib.get(), profiles.image, profiles.colorSpace);
    if (tone)
        dib = ApplyColorTone(dib.get(), *tone);
    return dib;
}

} // namespace

void CQVX_LayerObject_Box::SetPicture(const CKD_DibBuffer* source)
{
    if (!source)
        return;
    colorSpacePicture.reset();
    picture.reset();
    if (!source->bits)
        return;
    const BoxProfiles profiles = FindProfiles(path);
    colorSpacePicture = ConvertOrCopy(source, profiles.image, profiles.colorSpace);
    std::unique_ptr<CKD_DibBuffer> toned;
    if (colorTone)
        toned = ApplyColorTone(colorSpacePicture.get(), *colorTone);
    const CKD_DibBuffer* shown = toned ? toned.get() : colorSpacePicture.get();
    picture = ConvertOrCopy(shown, profiles.colorSpace, profiles.display);
}

bool CQVX_LayerObject_Box::RebuildDisplayPicture()
{
    if (!colorSpacePicture || !colorSpacePicture->bits)
        return false;
    std::unique_ptr<CKD_DibBuffer> toned =
        colorTone ? ApplyColorTone(colorSpacePicture.get(), *colorTone) : CloneDibBuffer(colorSpacePicture.get());
    if (!toned || !toned->bits)
        return false;
    const BoxProfiles profiles = FindProfiles(path);
    picture = ConvertOrCopy(toned.get(), profiles.colorSpace, profiles.display);
    return true;
}

QSize CQVX_LayerObject_Box::RenderImageCover(double zoom) const
{
    // The picture is drawn into its image rectangle at this zoom: a photo
    // several times larger than that is decoded smaller, and never below it.
    const CKD_RectW drawn = GetImageRect(true);
    return QSize(int(std::ceil(std::abs(drawn.Width() * zoom))), int(std::ceil(std::abs(drawn.Height() * zoom))));
}

long long CQVX_LayerObject_Box::RenderImageBytes(double zoom) const
{
    const QSize cover = RenderImageCover(zoom);
    return GetCoveringLoadBytes(path, cover.width(), cover.height());
}

std::unique_ptr<CKD_DibBuffer> CQVX_LayerObject_Box::LoadRenderImage(bool output, double zoom) const
{
    const BoxProfiles profiles = FindProfiles(path);
    const QSize cover = RenderImageCover(zoom);
    const int width = cover.width();
    const int height = cover.height();
    auto dib = ToColorSpaceWithTone(LoadImageFileToDib(path, IMAGE_LOAD_FULL_COVERING, width, height), profiles,
                                    colorTone.get());
    if (dib && !output)
        ConvertInPlace(dib.get(), profiles.colorSpace, profiles.display);
    return dib;
}

std::unique_ptr<CKD_DibBuffer> CQVX_LayerObject_Box::LoadFilteredImage() const
{
    int width = 0, height = 0;
    GetImagePixelSize(path, &width, &height, true);
    const QSize size = GetPreviewLoadSize(width, height, GetModelSettings().GetPreviewSizeLimit());
    return ToColorSpaceWithTone(LoadImageFileToDib(path, IMAGE_LOAD_FITTED, size.width(), size.height()),
                                FindProfiles(path), colorTone.get());
}
