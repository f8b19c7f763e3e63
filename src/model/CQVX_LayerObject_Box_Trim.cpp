// While the user trims an image box, the parts of the image that the box cuts
// away are shown at half opacity around it; this draws them.

#include "model/CQVX_LayerObject_Box.h"

#include "model/IModelEditorState.h"
#include "model/IModelSettings.h"
#include "model/TQVXFadedImage.h"

#include "foundation/PlaneGeometry.h"
#include "shared/CKD_Brush.h"
#include "shared/CKD_LayerManager.h"
#include "shared/LayerPixelEffects.h"
#include "shared/NumericUtils.h"

#include "platform/PaintModes.h"

#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

bool IsPresent(double degrees) { return !IsAlmostZero(degrees, 5); }

void TurnAbout(QPainter& painter, double degrees, CKD_PointW centre)
{
    painter.translate(centre.x, centre.y);
    painter.rotate(degrees);
    painter.translate(-centre.x, -centre.y);
}

// Draws the target rectangle's rows `rows` at a time within the painter's
// clip (all at once without rows, clip or on a transformed painter). Each
// row's pixels are the same however the rows are split.
template <typename Draw>
void InBands(QPainter& painter, const QRectF& target, int rows, const Draw& draw)
{
    if (rows <= 0 || !painter.hasClipping() || !painter.deviceTransform().isIdentity()) {
        draw();
        return;
    }
    const QRect area = target.toAlignedRect() & painter.clipBoundingRect().toAlignedRect();
    for (int top = area.top(); top <= area.bottom(); top += rows) {
        painter.save();
        painter.setClipRect(QRect(area.left(), top, area.width(), rows), Qt::IntersectClip);
        draw();
        painter.restore();
    }
}

} // namespace

bool CQVX_LayerObject_Box::DrawImageOutsideBox(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip,
                                               bool trimming)
{
    painter.save();
    ApplyPaintModes(painter, smoothingMode, interpolationMode);
    // The page outside the box, and any part of the box outside the page.
    const double pageWidth = owner ? owner->GetPageWidth() : 0.0;
    const double pageHeight = owner ? owner->GetPageHeight() : 0.0;
    const CKD_RectW page(origin.x, origin.y, origin.x + pageWidth * zoom, origin.y + pageHeight * zoom);
    QRegion area = CreateRotatedRectRgn(page, 0.0) ^ CreateRotatedRectRgn(DeviceRect(zoom, origin), GetRotation());
    // Only the rows the turned image reaches, up to its right edge, can
    // change: the rest of its faded square is transparent, and blending that
    // through the region costs more than the image. Each row keeps its left
    // end, as a row's sampling follows from where it starts.
    if (hasImage != 0 && picture) {
        QRect reach = FadedImageBounds(zoom, origin, trimming);
        reach.setLeft(std::min(reach.left(), area.boundingRect().left()));
        area &= reach;
    }
    if (area.isEmpty()) {
        painter.restore();
        return true;
    }
    CKD_GradientFill fill;
    fill.Reset();
    fill.enable = 1;
    fill.kind = CKD_GradientFill::Solid;
    fill.strength = 0;
    fill.angle = -45.0;
    fill.coverage = 1.0;
    fill.startColor = 0xFF000000;
    fill.endColor = 0x7F000000;
    painter.setClipRegion(area, Qt::IntersectClip);
    // A few rows at a time: the raster engine hands a drawing of many spans
    // to its threads, and waiting for them costs more than these thin strips.
    constexpr int kBandRows = 20;
    DrawImageWithFill(painter, &fill, zoom, origin, clip, trimming, kBandRows);
    painter.restore();
    return true;
}

bool CQVX_LayerObject_Box::DrawImageWithFill(QPainter& painter, const CKD_GradientFill* fill, double zoom,
                                             CKD_PointW origin, CKD_RectW clip, bool trimming, int bandRows)
{
    if (!fill)
        return false;
    if (hasImage == 0 || !picture)
        return true;
    const CKD_RectW image = DeviceImageRect(zoom, origin);
    const int mode = drawMode == DIBDRAW_FILL ? DIBDRAW_FIT : drawMode;
    const double boxAngle = GetRotation();
    const double a = GetImageAngle();

    if (!fill->enable && !IsPresent(boxAngle)) {
        painter.save();
        if (IsPresent(a))
            TurnAbout(painter, a, image.CenterPoint());
        const bool ok = DrawDibImage(painter, picture.get(), mode, image, clip);
        painter.restore();
        return ok;
    }

    // A square of the image's diagonal holds the image at any turn.
    const double d = std::sqrt(image.Width() * image.Width() + image.Height() * image.Height());
    const CKD_PointW c = image.CenterPoint();
    const CKD_RectW square(c.x - d / 2, c.y - d / 2, c.x + d / 2, c.y + d / 2);
    const double s = FadedImageScale(image, trimming);
    const CKD_GradientFill managedFill = GetManagedGradientFill(*fill);
    // The image's place in its bitmap: an image moved on the device without
    // a change of it (a trimming step) is the same bitmap drawn elsewhere.
    const QSize bitmapSize(RoundToInt(square.Width() * s), RoundToInt(square.Height() * s));
    const CKD_RectW inBitmap((image.left - square.left) * s, (image.top - square.top) * s,
                             (image.right - square.left) * s, (image.bottom - square.top) * s);
    if (fadedImage
        && fadedImage->Fits(picture.get(), inBitmap, bitmapSize, s, a, mode, smoothingMode, interpolationMode,
                            managedFill)) {
        painter.save();
        if (IsPresent(boxAngle))
            TurnAbout(painter, boxAngle, DeviceRect(zoom, origin).CenterPoint());
        const bool kept = DrawsLayerPremultiplied(painter, ToQRectF(square), fadedImage->bitmap.size());
        if (kept)
            InBands(painter, ToQRectF(square), bandRows,
                    [&] { painter.drawImage(ToQRectF(square), fadedImage->bitmap); });
        painter.restore();
        if (kept)
            return true;
    }
    fadedImage.reset();

    QImage bitmap = NewLayerBitmap(bitmapSize.width(), bitmapSize.height());
    if (bitmap.isNull())
        return false;
    bool ok = false;
    {
        QPainter target(&bitmap);
        ApplyPaintModes(target, smoothingMode, interpolationMode);
        if (IsPresent(a))
            TurnAbout(target, a, inBitmap.CenterPoint());
        ok = DrawDibImage(target, picture.get(), mode, inBitmap, clip);
    }
    if (!ok)
        return false;
    CKD_GradientFill fade(*fill);
    ApplyGradientAlpha(bitmap, fade, inBitmap);
    painter.save();
    if (IsPresent(boxAngle))
        TurnAbout(painter, boxAngle, DeviceRect(zoom, origin).CenterPoint());
    InBands(painter, ToQRectF(square), bandRows, [&] { DrawLayerImage(painter, ToQRectF(square), bitmap); });
    painter.restore();
    // Kept in the form it was composited in; a bitmap left straight (another
    // kind of target) is made again each time.
    if (bitmap.format() == QImage::Format_ARGB32_Premultiplied) {
        auto kept = std::make_shared<TQVXFadedImage>();
        kept->picture = TQVXFadedImage::PictureKey(picture.get());
        kept->place = inBitmap;
        kept->scale = s;
        kept->imageAngle = a;
        kept->mode = mode;
        kept->smoothingMode = smoothingMode;
        kept->interpolationMode = interpolationMode;
        kept->fill = managedFill;
        // Its own pixels: the layer bitmap may be a pooled store.
        kept->bitmap = bitmap.copy();
        fadedImage = std::move(kept);
    }
    return true;
}

CKD_RectW CQVX_LayerObject_Box::DeviceImageRect(double zoom, CKD_PointW origin) const
{
    const CKD_RectW imagePage = GetImageRect(true);
    return CKD_RectW(imagePage.left * zoom + origin.x, imagePage.top * zoom + origin.y,
                     imagePage.right * zoom + origin.x, imagePage.bottom * zoom + origin.y);
}

double CQVX_LayerObject_Box::FadedImageScale(const CKD_RectW& image, bool trimming) const
{
    if (IsOnRenderCopy() || mirror != 0)
        return 1.0;
    const double limit = PreviewSideLimit(trimming);
    const double side = std::max(image.Width(), image.Height());
    return side > limit ? limit / side : 1.0;
}

QRect CQVX_LayerObject_Box::FadedImageBounds(double zoom, CKD_PointW origin, bool trimming) const
{
    const CKD_RectW image = DeviceImageRect(zoom, origin);
    const double boxAngle = GetRotation();
    const double a = GetImageAngle();
    // The image turned in its bitmap, then the bitmap turned with the box.
    QTransform turn;
    if (IsPresent(boxAngle)) {
        const CKD_PointW c = DeviceRect(zoom, origin).CenterPoint();
        turn.translate(c.x, c.y).rotate(boxAngle).translate(-c.x, -c.y);
    }
    if (IsPresent(a)) {
        const CKD_PointW c = image.CenterPoint();
        turn.translate(c.x, c.y).rotate(a).translate(-c.x, -c.y);
    }
    // Smoothed edges reach a bitmap pixel beyond the image, and the bitmap's
    // scaling to the device spreads each of its pixels over 1/s of them.
    const int margin = int(std::ceil(2.0 / FadedImageScale(image, trimming))) + 2;
    return turn.mapRect(ToQRectF(image)).toAlignedRect().adjusted(-margin, -margin, margin, margin);
}

bool CQVX_LayerObject_Box::ApplyGradientAlpha(QImage& bitmap, const CKD_GradientFill& fill, CKD_RectW area)
{
    if (!fill.enable)
        return false;
    QImage pattern = NewLayerBitmap(bitmap.width(), bitmap.height());
    if (pattern.isNull())
        return false;
    if (area.Width() < 1e-10 && area.Height() < 1e-10)
        area = CKD_RectW(0, 0, bitmap.width(), bitmap.height());
    CKD_GradientFill managed = GetManagedGradientFill(fill);
    const CKD_Brush* brush = managed.CreateBrush(ToQRectF(area), nullptr, true);
    if (!brush)
        return false;
    {
        QPainter painter(&pattern);
        ApplyPaintModes(painter, SmoothingModeAntiAlias, InterpolationModeHighQualityBicubic);
        brush->FillRect(painter, ToQRectF(area));
    }
    MultiplyAlphaPattern(bitmap, &pattern, nullptr);
    return true;
}
