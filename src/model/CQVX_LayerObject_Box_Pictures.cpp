// The pictures of CQVX_LayerObject_Box: the image converted from its own
// profile to the book's colour space, the colour tone, and for the screen the
// display's profile; and the page template's image file of a box.

#include "model/CQVX_LayerObject_Box.h"

#include "model/ImageBoxPictures.h"
#include "model/IModelColourProfiles.h"
#include "model/IModelSettings.h"

#include "foundation/ImageFileChecks.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/GeometryUtils.h"
#include "shared/IccColorTransforms.h"
#include "shared/ImageFileLoad.h"
#include "shared/NumericUtils.h"

#include "platform/ColorTransform.h"

#include <algorithm>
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

QRect CQVX_LayerObject_Box::RenderImagePart(double zoom, const QRectF& area, const QSize& picture) const
{
    // Only a plain upright box maps its picture onto the device by a scale
    // and a shift alone, and shows nothing of it beyond its key line.
    const bool plain = hasImage != 0 && mirror == 0 && IsAlmostZero(GetRotation(), 5) && GetImageAngle() == 0.0
                       && !dropShadow.IsActive() && !transparency.enable && frameKind == FRAMEKIND_NONE;
    if (!plain || picture.isEmpty() || (drawMode != DIBDRAW_FIT && drawMode != DIBDRAW_FILL && drawMode != DIBDRAW_STRETCH))
        return QRect();
    // Where the whole picture is drawn, as DrawContentAt draws it.
    const CKD_RectW unzoomed = GetImageRect(true);
    const CKD_RectW image(unzoomed.left * zoom, unzoomed.top * zoom, unzoomed.right * zoom, unzoomed.bottom * zoom);
    CKD_RectW drawn = image;
    if (drawMode != DIBDRAW_STRETCH) {
        const CKD_RectW whole(0, 0, picture.width(), picture.height());
        FitDoubleRectKeepingAspect(&drawn, &image, &whole, nullptr);
    }
    if (!(drawn.Width() > 0) || !(drawn.Height() > 0))
        return QRect();
    const CKD_RectW box = DeviceRect(zoom, CKD_PointW(0, 0));
    const double line = KeyLinePixels(zoom);
    const QRectF shown = QRectF(box.left - line, box.top - line, box.Width() + 2 * line, box.Height() + 2 * line)
                             .intersected(area);
    if (shown.isEmpty())
        return QRect();
    // Picture pixels a device pixel, and the margin: the resample's reach
    // around each device pixel shown, the neighbours of a sharpening tone,
    // and a device pixel more for the edge's smoothing.
    const double sx = picture.width() / drawn.Width();
    const double sy = picture.height() / drawn.Height();
    const int mx = int(std::ceil(2 * std::max(1.0, sx))) + 2;
    const int my = int(std::ceil(2 * std::max(1.0, sy))) + 2;
    const int left = std::max(0, int(std::floor((shown.left() - drawn.left) * sx)) - mx);
    const int top = std::max(0, int(std::floor((shown.top() - drawn.top) * sy)) - my);
    const int right = std::min(picture.width(), int(std::ceil((shown.right() - drawn.left) * sx)) + mx);
    const int bottom = std::min(picture.height(), int(std::ceil((shown.bottom() - drawn.top) * sy)) + my);
    const QRect part(left, top, right - left, bottom - top);
    if (part.isEmpty() || part.size() == picture)
        return QRect();
    return part;
}

long long CQVX_LayerObject_Box::RenderImageBytes(bool output, double zoom, const QRectF* area) const
{
    const QSize cover = RenderImageCover(zoom);
    const TCoveringLoad load = GetCoveringLoad(path, cover.width(), cover.height(), output);
    const QRect part = area && load.decodesParts ? RenderImagePart(zoom, *area, load.size) : QRect();
    const QSize held = part.isEmpty() ? load.size : part.size();
    return 4LL * held.width() * held.height();
}

std::unique_ptr<CKD_DibBuffer> CQVX_LayerObject_Box::LoadRenderImage(bool output, double zoom, const QRectF* area) const
{
    const BoxProfiles profiles = FindProfiles(path);
    const QSize cover = RenderImageCover(zoom);
    const int width = cover.width();
    const int height = cover.height();
    std::unique_ptr<CKD_DibBuffer> decoded;
    if (area || output) {
        // The output's photo is decoded by the part decoder at the least of
        // its scales in eighths that covers the box, the whole too.
        const TCoveringLoad load = GetCoveringLoad(path, width, height, output);
        if (load.decodesParts) {
            QRect part = area ? RenderImagePart(zoom, *area, load.size) : QRect();
            if (part.isEmpty() && output)
                part = QRect(QPoint(0, 0), load.size);
            if (!part.isEmpty())
                decoded = LoadImageFilePartToDib(path, width, height, part, output);
        }
    }
    if (!decoded)
        decoded = LoadImageFileToDib(path, IMAGE_LOAD_FULL_COVERING, width, height);
    // The colour steps work pixel by pixel: their picture is the same part.
    const CKD_DibBuffer::SPartOfWhole partOfWhole = decoded ? decoded->partOfWhole : CKD_DibBuffer::SPartOfWhole();
    auto dib = ToColorSpaceWithTone(std::move(decoded), profiles, colorTone.get());
    if (dib)
        dib->partOfWhole = partOfWhole;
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
