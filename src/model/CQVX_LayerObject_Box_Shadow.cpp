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
#include "shared/LayerPixelEffects.h"
#include "shared/NumericUtils.h"

#include "platform/PaintModes.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

bool CQVX_LayerObject_Box::BuildShadowImage(QImage& bitmap, double zoom)
{
    return BuildShadowFromImage(bitmap, *this, zoom);
}

QByteArray CQVX_LayerObject_Box::ShadowCompositeKey(double zoom, CKD_PointW origin, bool wholePage) const
{
    const CQVXLayerManager* page = GetObjectPage(*this);
    // Output draws each page once; a knock-out, a mask or a sloppy border
    // brings in more than the box's own settings.
    if (!page || page->rendering.isCopy != 0 || transparency.enable || frameKind != FRAMEKIND_NONE
        || (picture && picture->alpha))
        return QByteArray();
    // The key holds a copy of the picture: worth it for screen previews, not
    // for a full-size photo, whose copy and comparison cost more than a draw.
    const int previewLimit = GetModelSettings().GetPreviewSizeLimit();
    if (picture && picture->header
        && std::max(std::abs(picture->header->bmi.biWidth), std::abs(picture->header->bmi.biHeight)) > previewLimit)
        return QByteArray();
    const SObjectPageFacts facts = GetObjectPageFacts(*this);
    const TQVXPageDrawOptions* editor = page->GetEditorDrawOptions();
    const CKD_RectW visible = !wholePage && editor ? editor->visiblePage : CKD_RectW();
    TQVXShadowComposite::CKey key;
    key.Add(zoom).Add(origin).Add(DeviceRect(zoom, origin)).Add(visible).Add(GetRotation()).Add(mirror);
    key.Add(smoothingMode).Add(interpolationMode).Add(facts.unit).Add(facts.dpi);
    key.Add(previewLimit).Add(GetModelEditorState().IsTrimmingDrag());
    key.Add(hasImage).Add(drawMode).Add(GetImageRect(true)).Add(GetImageAngle());
    key.Add(KeyLinePixels(zoom)).Add(GetManagedColor(keyLineColor)).Add(GetManagedGradientFill(overlay));
    key.Add(dropShadow.enable).Add(dropShadow.distance).Add(dropShadow.angle).Add(dropShadow.size);
    key.Add(dropShadow.diffusion).Add(GetManagedColor(dropShadow.color));
    key.Add(GetManagedGradientFill(dropShadow.gradient));
    return key.Bytes();
}

bool CQVX_LayerObject_Box::DrawShadowComposite(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip,
                                               bool wholePage)
{
    const QByteArray key = ShadowCompositeKey(zoom, origin, wholePage);
    if (shadowComposite && shadowComposite->Fits(key, picture.get())
        && DrawsLayerPremultiplied(painter, shadowComposite->place, shadowComposite->composite.size())) {
        painter.save();
        painter.drawImage(shadowComposite->place, shadowComposite->composite);
        painter.restore();
        return true;
    }
    shadowComposite.reset();

    bool result = false;
    std::shared_ptr<TQVXShadowComposite> made = MakeShadowComposite(zoom, origin, clip, wholePage, key, &result);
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

std::shared_ptr<TQVXShadowComposite> CQVX_LayerObject_Box::MakeShadowComposite(double zoom, CKD_PointW origin,
                                                                              CKD_RectW clip, bool wholePage,
                                                                              const QByteArray& key, bool* drawn)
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

    QImage shadow = NewLayerBitmap(RoundToInt(W * s), RoundToInt(H * s));
    QImage picture = NewLayerBitmap(RoundToInt(W), RoundToInt(H));
    if (shadow.isNull() || picture.isNull())
        return nullptr;
    auto clipTo = [&](QPainter& target, double scale) {
        const CKD_RectW area((mx - kw) * scale, (my - kw) * scale, (mx + bw + kw) * scale, (my + bh + kw) * scale);
        if (turned)
            target.setClipPath(CreateRotatedRectRegion(area, boxAngle, 0));
        else
            target.setClipRect(ToQRectF(area));
    };
    bool result = false;
    {
        QPainter target(&shadow);
        ApplyPaintModes(target, smoothingMode, interpolationMode);
        clipTo(target, s);
        DrawContent(target, zoom * s, CKD_PointW(mx * s - rect.left * zoom * s, my * s - rect.top * zoom * s), clip,
                    true);
    }
    {
        QPainter target(&picture);
        ApplyPaintModes(target, smoothingMode, interpolationMode);
        clipTo(target, 1.0);
        result = DrawContent(target, zoom, CKD_PointW(mx - rect.left * zoom, my - rect.top * zoom), clip, false);
    }
    BuildShadowImage(shadow, zoom);
    shadow = MirrorLayerImage(shadow, mirror);
    picture = MirrorLayerImage(picture, mirror);

    // The shadow image with its margins grown like the shadow rectangle.
    const CKD_RectW shadowRect = GetObjectShadowRect(*this, box, zoom);
    const double f = bw > 0 ? shadowRect.Width() / bw : 1.0;
    const double g = bh > 0 ? shadowRect.Height() / bh : 1.0;
    const QRectF shadowAt(shadowRect.left - f * mx, shadowRect.top - g * my, std::max(1.0, W * f),
                          std::max(1.0, H * g));
    const QRectF pictureAt(box.left - mx, box.top - my, W, H);

    QRectF area = shadowAt.united(pictureAt);
    const TQVXPageDrawOptions* editor = page ? page->GetEditorDrawOptions() : nullptr;
    if (!wholePage && editor) {
        const CKD_RectW visible = editor->visiblePage;
        const double vw = visible.Width() * zoom, vh = visible.Height() * zoom;
        const bool known = vw >= 1e-10 || vh >= 1e-10;
        if (known && area.width() > vw && area.height() > vh)
            area = QRectF(0, 0, vw, vh);
    }
    QImage composite = NewLayerBitmap(RoundToInt(area.width()), RoundToInt(area.height()));
    *drawn = result;
    if (composite.isNull())
        return nullptr;
    const QRectF shadowIn = shadowAt.translated(-area.topLeft());
    const QRectF pictureIn = pictureAt.translated(-area.topLeft());

    const bool knockOut = transparency.enable || frameKind == FRAMEKIND_MASK || (this->picture && this->picture->alpha);
    std::vector<std::uint8_t> shadowAlpha;
    if (knockOut) {
        QImage alone = NewLayerBitmap(composite.width(), composite.height());
        if (!alone.isNull()) {
            QPainter target(&alone);
            ApplyPaintModes(target, smoothingMode, interpolationMode);
            target.drawImage(shadowIn, shadow);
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
        target.drawImage(shadowIn, shadow);
        target.drawImage(pictureIn, picture);
    }
    if (knockOut) {
        const bool exact = (this->picture && this->picture->alpha) || frameKind == FRAMEKIND_MASK;
        KnockOutShadowUnderShape(composite, shadowAlpha, transparency.kind, exact);
        QPainter target(&composite);
        ApplyPaintModes(target, smoothingMode, interpolationMode);
        target.drawImage(pictureIn, picture);
    }
    auto made = std::make_shared<TQVXShadowComposite>();
    made->settings = key;
    made->picture = TQVXFadedImage::PictureKey(this->picture.get());
    made->place = QRectF(area.left(), area.top(), composite.width(), composite.height());
    made->composite = std::move(composite);
    return made;
}
