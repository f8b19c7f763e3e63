// The drop shadow of an image box: the box is rendered twice off-screen (a
// small copy for the shadow, a full one for the image), the shadow is placed
// by the page's unit, and where a partly transparent image covers its own
// shadow the shadow is knocked out so that it does not show through.

#include "model/CQVX_LayerObject_Box.h"

#include "model/CQVXLayerManager.h"
#include "model/IModelEditorState.h"
#include "model/IModelSettings.h"
#include "model/ObjectPage.h"
#include "model/ObjectShadow.h"
#include "model/ShapeDrawing.h"
#include "model/TQVXShadowComposite.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/DeviceParts.h"
#include "shared/LayerPixelEffects.h"
#include "shared/NumericUtils.h"

#include "platform/PaintModes.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

bool CQVX_LayerObject_Box::BuildShadowImage(QImage& bitmap, double zoom)
{
    return BuildShadowFromImage(bitmap, *this, zoom);
}

QByteArray CQVX_LayerObject_Box::ShadowCompositeKey(double zoom, CKD_PointW origin, const QRectF& shown,
                                                    bool trimming) const
{
    const CQVXLayerManager* page = GetObjectPage(*this);
    // Output draws each page once, as does a copy whose pictures load while
    // it draws; a knock-out, a mask or a sloppy border brings in more than
    // the box's own settings.
    if (!page || page->rendering.isCopy != 0 || page->rendering.loadsPictures != 0 || transparency.enable || frameKind != FRAMEKIND_NONE
        || (picture && picture->alpha))
        return QByteArray();
    // The key holds a copy of the picture: worth it for screen previews, not
    // for a full-size photo, whose copy and comparison cost more than a draw.
    const int previewLimit = GetModelSettings().GetPreviewSizeLimit();
    if (picture && picture->header
        && std::max(std::abs(picture->header->bmi.biWidth), std::abs(picture->header->bmi.biHeight)) > previewLimit)
        return QByteArray();
    const SObjectPageFacts facts = GetObjectPageFacts(*this);
    TQVXShadowComposite::CKey key;
    key.Add(zoom).Add(origin).Add(DeviceRect(zoom, origin)).Add(shown).Add(GetRotation()).Add(mirror);
    key.Add(smoothingMode).Add(interpolationMode).Add(facts.unit).Add(facts.dpi);
    key.Add(previewLimit).Add(trimming);
    key.Add(hasImage).Add(drawMode).Add(GetImageRect(true)).Add(GetImageAngle());
    key.Add(KeyLinePixels(zoom)).Add(GetManagedColor(keyLineColor)).Add(GetManagedGradientFill(overlay));
    key.Add(dropShadow.enable).Add(dropShadow.distance).Add(dropShadow.angle).Add(dropShadow.size);
    key.Add(dropShadow.diffusion).Add(GetManagedColor(dropShadow.color));
    key.Add(GetManagedGradientFill(dropShadow.gradient));
    return key.Bytes();
}

bool CQVX_LayerObject_Box::DrawShadowComposite(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip,
                                               bool trimming)
{
    const QRectF shown = PaintedArea(painter);
    const QByteArray key = ShadowCompositeKey(zoom, origin, shown, trimming);
    if (shadowComposite && shadowComposite->Fits(key, picture.get())
        && DrawsLayerPremultiplied(painter, shadowComposite->place, shadowComposite->composite.size())) {
        painter.save();
        painter.drawImage(shadowComposite->place, shadowComposite->composite);
        painter.restore();
        return true;
    }
    shadowComposite.reset();

    bool result = false;
    std::shared_ptr<TQVXShadowComposite> made = MakeShadowComposite(zoom, origin, clip, shown, key, trimming, &result);
    if (!made)
        return result;
    painter.save();
    DrawLayerImage(painter, made->place, made->composite);
    painter.restore();
    // Kept in the form it was drawn in; a composite left straight (another
    // kind of target) is made again each time.
    if (result && !key.isEmpty() && made->composite.format() == QImage::Format_ARGB32_Premultiplied)
        shadowComposite = std::move(made);
    return result;
}

QByteArray CQVX_LayerObject_Box::ShadowCompositeToMake(const QPainter& painter, double zoom, CKD_PointW origin,
                                                      bool trimming) const
{
    // A turned box or image is left to its drawing: Qt turns pictures on a
    // thread of the pool a step of a channel off from the same drawing on
    // the painting thread, here and there.
    if (!dropShadow.IsActive() || frameKind == FRAMEKIND_SLOPPYBORDER || !IsAlmostZero(GetRotation(), 5)
        || GetImageAngle() != 0.0 || !DrawsLayerPremultiplied(painter, QRectF(0, 0, 1, 1), QSize(1, 1)))
        return QByteArray();
    const QByteArray key = ShadowCompositeKey(zoom, origin, PaintedArea(painter), trimming);
    if (key.isEmpty() || (shadowComposite && shadowComposite->Fits(key, picture.get())))
        return QByteArray();
    return key;
}

void CQVX_LayerObject_Box::MakeKeptShadowComposite(double zoom, CKD_PointW origin, CKD_RectW clip,
                                                   const QRectF& shown, const QByteArray& key, bool trimming)
{
    bool result = false;
    std::shared_ptr<TQVXShadowComposite> made = MakeShadowComposite(zoom, origin, clip, shown, key, trimming, &result);
    if (!made || !result || key.isEmpty())
        return;
    // Kept as DrawShadowComposite keeps what it draws (ShadowCompositeToMake
    // asked for a painter that draws it premultiplied).
    PremultiplyLayerImage(made->composite);
    if (made->composite.format() == QImage::Format_ARGB32_Premultiplied)
        shadowComposite = std::move(made);
}

std::shared_ptr<TQVXShadowComposite> CQVX_LayerObject_Box::MakeShadowComposite(double zoom, CKD_PointW origin,
                                                                              CKD_RectW clip, const QRectF& shown,
                                                                              const QByteArray& key, bool trimming,
                                                                              bool* drawn)
{
    const CQVXLayerManager* page = GetObjectPage(*this);
    const bool renderCopy = page && page->rendering.isCopy != 0;
    // Screen pages hold thousandths of their unit; render copies whole pixels.
    const double unitScale = page && !renderCopy ? 1000.0 : 1.0;

    const CKD_RectW box = DeviceRect(zoom, origin);
    const double bw = box.Width(), bh = box.Height();
    const double kw = KeyLinePixels(zoom);
    const double boxAngle = GetRotation();
    const bool turned = !IsAlmostZero(boxAngle, 5);

    double mx = 0.1 * bw + kw, my = 0.1 * bh + kw;
    if (turned) {
        const double d = std::sqrt(bw * bw + bh * bh);
        mx += (d - bw) / 2;
        my += (d - bh) / 2;
        if (bw < 2 * kw || bh < 2 * kw) {
            mx += 2 * kw;
            my += 2 * kw;
        }
    }
    if (dropShadow.diffusion != 0) {
        const double diffusion = GetObjectShadowDiffusion(*this) * zoom * unitScale;
        mx += diffusion;
        my += diffusion;
    }
    const double W = bw + 2 * mx, H = bh + 2 * my;

    // The shadow is soft: a small rendering of it is enough on screen.
    const CKD_RectW image = GetImageRect(true);
    const double longer = std::max(image.Width(), image.Height()) * zoom;
    const double limit = renderCopy ? 1.2 * longer : GetModelSettings().GetPreviewSizeLimit() / 2.0;
    const double s = longer > limit ? limit / longer : 1.0;

    // The shadow image with its margins grown like the shadow rectangle.
    const CKD_RectW shadowRect = GetObjectShadowRect(*this, box, zoom);
    const double f = bw > 0 ? shadowRect.Width() / bw : 1.0;
    const double g = bh > 0 ? shadowRect.Height() / bh : 1.0;
    const QRectF shadowAt(shadowRect.left - f * mx, shadowRect.top - g * my, std::max(1.0, W * f),
                          std::max(1.0, H * g));
    const QRectF pictureAt(box.left - mx, box.top - my, W, H);
    const QRectF area = shadowAt.united(pictureAt);

    // The shadow, the picture and their composite are each a grid of pixels
    // laid over its place; only the pixels of each that reach the painted
    // part of the device are made, so a box far larger than the device costs
    // no more than the device. Each part keeps the pixels the whole grid
    // would have there: the picture is drawn shifted by whole pixels, and
    // the shadow takes in the diffusion's reach beyond its part.
    const QSize shadowSize(RoundToInt(W * s), RoundToInt(H * s));
    const QSize pictureSize(RoundToInt(W), RoundToInt(H));
    const QSize compositeSize(RoundToInt(area.width()), RoundToInt(area.height()));
    if (shadowSize.isEmpty() || pictureSize.isEmpty() || compositeSize.isEmpty())
        return nullptr;
    const QRectF compositeAt(area.topLeft(), QSizeF(compositeSize));
    const QRect compositePart = GridPart(compositeAt, compositeSize, shown, 2);
    if (compositePart.isEmpty()) {
        *drawn = true;
        return nullptr;
    }
    const QRectF compositeIn = PlaceOfPart(compositeAt, compositeSize, compositePart);
    const QRect pictureShown = GridPart(pictureAt, pictureSize, compositeIn, 2);
    const QRect shadowShown = GridPart(shadowAt, shadowSize, compositeIn, 2);
    const QRect shadowPart = MirroredPart(
        ShadowPartToMake(*this, zoom, shadowSize, shadowShown, compositePart.size()), shadowSize, mirror);
    const QRect picturePart = MirroredPart(pictureShown, pictureSize, mirror);

    QImage shadow = shadowPart.isEmpty() ? QImage() : NewLayerBitmap(shadowPart.width(), shadowPart.height());
    QImage picture = picturePart.isEmpty() ? QImage() : NewLayerBitmap(picturePart.width(), picturePart.height());
    if ((!shadowPart.isEmpty() && shadow.isNull()) || (!picturePart.isEmpty() && picture.isNull()))
        return nullptr;
    auto clipTo = [&](QPainter& target, double scale, const QRect& part) {
        const CKD_RectW area((mx - kw) * scale - part.x(), (my - kw) * scale - part.y(),
                             (mx + bw + kw) * scale - part.x(), (my + bh + kw) * scale - part.y());
        if (turned)
            target.setClipPath(CreateRotatedRectRegion(area, boxAngle, 0));
        else
            target.setClipRect(ToQRectF(area));
    };
    bool result = true;
    if (!picture.isNull()) {
        QPainter target(&picture);
        ApplyPaintModes(target, smoothingMode, interpolationMode);
        clipTo(target, 1.0, picturePart);
        result = DrawContentAt(target, zoom,
                               CKD_PointW(mx - rect.left * zoom - picturePart.x(), my - rect.top * zoom - picturePart.y()),
                               clip, false, trimming);
    }
    // The content of an upright box without transparency or frame is drawn
    // straight, the same for its shadow as for its picture (no reduction, no
    // trimming size): an unreduced shadow of the picture's very part starts
    // as a copy of the picture's pixels instead of drawing the photo again.
    const bool drawnAlike = s == 1.0 && shadowPart == picturePart && !turned && !transparency.enable
                            && frameKind != FRAMEKIND_SLOPPYBORDER && frameKind != FRAMEKIND_MASK;
    if (!shadow.isNull() && drawnAlike && !picture.isNull()) {
        for (int y = 0; y < picture.height(); ++y)
            std::memcpy(shadow.scanLine(y), picture.constScanLine(y), std::size_t(picture.width()) * 4);
    } else if (!shadow.isNull()) {
        QPainter target(&shadow);
        ApplyPaintModes(target, smoothingMode, interpolationMode);
        clipTo(target, s, shadowPart);
        DrawContent(target, zoom * s,
                    CKD_PointW(mx * s - rect.left * zoom * s - shadowPart.x(),
                               my * s - rect.top * zoom * s - shadowPart.y()),
                    clip, true);
    }
    if (!shadow.isNull()) {
        BuildShadowFromImage(shadow, *this, zoom, QRect(-shadowPart.topLeft(), shadowSize));
        shadow = MirrorLayerImage(shadow, mirror);
    }
    picture = MirrorLayerImage(picture, mirror);

    QImage composite = NewLayerBitmap(compositePart.width(), compositePart.height());
    *drawn = result;
    if (composite.isNull())
        return nullptr;
    // Each part where the whole would lie, in the composite's pixels.
    const QPointF corner = compositeIn.topLeft();
    const QRectF shadowIn = PlaceOfPart(shadowAt, shadowSize, MirroredPart(shadowPart, shadowSize, mirror))
                                .translated(-corner);
    const QRectF pictureIn = PlaceOfPart(pictureAt, pictureSize, pictureShown).translated(-corner);
    auto drawPart = [](QPainter& target, const QRectF& at, const QImage& part) {
        if (!part.isNull())
            target.drawImage(at, part);
    };

    const bool knockOut = transparency.enable || frameKind == FRAMEKIND_MASK || (this->picture && this->picture->alpha);
    std::vector<std::uint8_t> shadowAlpha;
    if (knockOut) {
        QImage alone = NewLayerBitmap(composite.width(), composite.height());
        if (!alone.isNull()) {
            QPainter target(&alone);
            ApplyPaintModes(target, smoothingMode, interpolationMode);
            drawPart(target, shadowIn, shadow);
        }
        shadowAlpha.resize(std::size_t(composite.width()) * composite.height());
        for (int y = 0; y < alone.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(alone.constScanLine(y));
            for (int x = 0, width = alone.width(); x < width; ++x)
                shadowAlpha[std::size_t(y) * composite.width() + x] = std::uint8_t(qAlpha(row[x]));
        }
    }
    {
        QPainter target(&composite);
        ApplyPaintModes(target, smoothingMode, interpolationMode);
        drawPart(target, shadowIn, shadow);
        drawPart(target, pictureIn, picture);
    }
    if (knockOut) {
        const bool exact = (this->picture && this->picture->alpha) || frameKind == FRAMEKIND_MASK;
        KnockOutShadowUnderShape(composite, shadowAlpha, transparency.kind, exact);
        QPainter target(&composite);
        ApplyPaintModes(target, smoothingMode, interpolationMode);
        drawPart(target, pictureIn, picture);
    }
    auto made = std::make_shared<TQVXShadowComposite>();
    made->settings = key;
    made->picture = TQVXFadedImage::PictureKey(this->picture.get());
    made->place = QRectF(compositeIn.topLeft(), QSizeF(composite.size()));
    made->composite = std::move(composite);
    return made;
}
