#include "model/ShapeDrawing.h"

#include "model/CQVXLayerManager.h"
#include "model/ObjectPage.h"
#include "model/TQVXPageDrawOptions.h"

#include "shared/CKD_LayerObject_Shape.h"
#include "shared/LayerPixelEffects.h"
#include "shared/NumericUtils.h"

#include "platform/PaintModes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The editor draws the shadow source at most this many pixels on its longer side.
constexpr double kEditorShadowSourceLimit = 320.0;

bool IsMirrored(int mirror)
{
    return mirror == LAYERMIRROR_HORIZONTAL || mirror == LAYERMIRROR_VERTICAL || mirror == LAYERMIRROR_BOTH;
}

QImage NewShapeBitmap(const CKD_LayerObject_Shape& shape, double width, double height, QPainter* painter)
{
    QImage bitmap = NewLayerBitmap(RoundToInt(width), RoundToInt(height));
    if (!bitmap.isNull() && painter->begin(&bitmap))
        ApplyPaintModes(*painter, shape.smoothingMode, shape.interpolationMode);
    return bitmap;
}

// The visible part of the page in its editing view, in device pixels at the
// zoom; empty when the page is not being edited or shows nothing.
CKD_RectW VisibleDeviceSize(const TQVXPageDrawOptions* editor, double zoom)
{
    if (!editor)
        return CKD_RectW();
    const CKD_RectW visible = editor->visiblePage;
    if (!(visible.Width() >= 1e-10 || visible.Height() >= 1e-10))
        return CKD_RectW();
    return CKD_RectW(0, 0, visible.Width() * zoom, visible.Height() * zoom);
}

// The shape flipped by its mirror flags through an image with room for its
// turn, without a shadow.
bool DrawMirroredShape(CKD_LayerObject_Shape& shape, QPainter& painter, double zoom, CKD_RectW clip,
                       const CKD_RectW& device)
{
    const double w = device.Width(), h = device.Height();
    double mx = w * 0.1, my = h * 0.1;
    if (!IsAlmostZero(shape.angle, 5)) {
        const double diagonal = std::sqrt(w * w + h * h);
        mx = (diagonal - w) / 2;
        my = (diagonal - h) / 2;
    }
    QPainter offscreen;
    QImage bitmap = NewShapeBitmap(shape, 2 * mx + w, 2 * my + h, &offscreen);
    if (bitmap.isNull())
        return false;
    const bool result = shape.DrawContent(
        offscreen, zoom, CKD_PointW(mx - shape.rect.left * zoom, my - shape.rect.top * zoom), clip, false);
    offscreen.end();
    painter.drawImage(QRectF(device.left - mx, device.top - my, 2 * mx + w, 2 * my + h),
                      MirrorLayerImage(bitmap, shape.mirror));
    return result;
}

// The shadow and the shape as one composite, so that a transparent shape can
// hide the shadow under it.
bool DrawShadowComposite(CKD_LayerObject_Shape& shape, QPainter& painter, double zoom, CKD_PointW origin,
                         CKD_RectW clip, const CKD_RectW& device, double k, bool notLimited,
                         const TQVXPageDrawOptions* editor)
{
    const double w = device.Width(), h = device.Height();
    const CKD_RectW& r = shape.rect;

    const int p = shape.lineWidth;
    const double pw = p != 0 ? std::max(1.0, p * zoom) : 0.0;
    double mx = w * 0.1 + pw, my = h * 0.1 + pw;
    if (!IsAlmostZero(shape.angle, 5)) {
        const double diagonal = std::sqrt(w * w + h * h);
        mx += (diagonal - w) / 2;
        my += (diagonal - h) / 2;
        if (w < 2 * pw || h < 2 * pw) {
            mx += 2 * pw;
            my += 2 * pw;
        }
    }
    if (shape.dropShadow.diffusion != 0) {
        mx += shape.GetShadowDiffusion();
        my += shape.GetShadowDiffusion();
    }

    QPainter sourcePainter, shapePainter;
    QImage source = NewShapeBitmap(shape, (2 * mx + w) * k, (2 * my + h) * k, &sourcePainter);
    QImage image = NewShapeBitmap(shape, 2 * mx + w, 2 * my + h, &shapePainter);
    if (source.isNull() || image.isNull())
        return shape.DrawContent(painter, zoom, origin, clip, false);
    shape.DrawContent(sourcePainter, zoom * k, CKD_PointW(mx * k - r.left * zoom * k, my * k - r.top * zoom * k),
                      clip, true);
    sourcePainter.end();
    const bool result =
        shape.DrawContent(shapePainter, zoom, CKD_PointW(mx - r.left * zoom, my - r.top * zoom), clip, false);
    shapePainter.end();

    // A source that could not be recoloured is still drawn as the shadow.
    shape.BuildShadowImage(source, zoom * k);
    source = MirrorLayerImage(source, shape.mirror);
    image = MirrorLayerImage(image, shape.mirror);

    const CKD_RectW shadow = shape.GetShadowRect(device, zoom);
    const double f = w != 0 ? shadow.Width() / w : 1.0;
    const QRectF shadowPlace(shadow.left - f * mx, shadow.top - f * my, 2 * mx * f + shadow.Width(),
                             2 * my * f + shadow.Height());
    const QRectF shapePlace(device.left - mx, device.top - my, 2 * mx + w, 2 * my + h);
    QRectF composite = shadowPlace.united(shapePlace);
    QPointF offset = composite.topLeft();
    if (!notLimited) {
        const CKD_RectW visible = VisibleDeviceSize(editor, zoom);
        if (visible.Width() > 0 && composite.width() > visible.Width() && composite.height() > visible.Height()) {
            // The images keep their device positions in a composite at the view's origin.
            composite = QRectF(0, 0, visible.Width(), visible.Height());
            offset = QPointF(0, 0);
        }
    }

    const int cw = RoundToInt(composite.width()), ch = RoundToInt(composite.height());
    QImage alphaOnly = NewLayerBitmap(cw, ch);
    QImage combined = NewLayerBitmap(cw, ch);
    if (alphaOnly.isNull() || combined.isNull())
        return result;
    const QRectF shadowInComposite = shadowPlace.translated(-offset);
    const QRectF shapeInComposite = shapePlace.translated(-offset);
    {
        QPainter alphaPainter(&alphaOnly);
        ApplyPaintModes(alphaPainter, shape.smoothingMode, shape.interpolationMode);
        alphaPainter.drawImage(shadowInComposite, source);
    }
    std::vector<std::uint8_t> shadowAlpha(std::size_t(cw) * std::size_t(ch));
    for (int y = 0; y < ch; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(alphaOnly.constScanLine(y));
        for (int x = 0; x < cw; ++x)
            shadowAlpha[std::size_t(y) * cw + x] = std::uint8_t(qAlpha(row[x]));
    }
    {
        QPainter combinedPainter(&combined);
        ApplyPaintModes(combinedPainter, shape.smoothingMode, shape.interpolationMode);
        combinedPainter.drawImage(shadowInComposite, source);
        combinedPainter.drawImage(shapeInComposite, image);
    }
    if (shape.transparency.enable)
        KnockOutShadowUnderShape(combined, shadowAlpha, shape.transparency.kind);
    {
        QPainter combinedPainter(&combined);
        ApplyPaintModes(combinedPainter, shape.smoothingMode, shape.interpolationMode);
        combinedPainter.drawImage(shapeInComposite, image);
    }
    DrawLayerImage(painter, QRectF(offset, QSizeF(composite.width(), composite.height())), combined);
    return result;
}

} // namespace

bool DrawShapeWithShadow(CKD_LayerObject_Shape& shape, QPainter& painter, double zoom, CKD_PointW origin,
                         CKD_RectW clip, bool notLimited, const TQVXPageDrawOptions* editor)
{
    const CKD_RectW& r = shape.rect;
    const bool renderCopy = GetObjectPageFacts(shape).renderCopy;
    shape.shadowScale = 1.0;
    const double longer = std::max(r.right * zoom - r.left * zoom, r.bottom * zoom - r.top * zoom);
    const double limit = renderCopy ? longer * 1.2 : kEditorShadowSourceLimit;
    const double k = limit < longer ? limit / longer : 1.0;
    const CKD_RectW device(r.left * zoom + origin.x, r.top * zoom + origin.y, r.right * zoom + origin.x,
                           r.bottom * zoom + origin.y);

    painter.save();
    ApplyPaintModes(painter, shape.smoothingMode, shape.interpolationMode);
    bool result = false;
    if (shape.dropShadow.IsActive())
        result = DrawShadowComposite(shape, painter, zoom, origin, clip, device, k, notLimited, editor);
    else if (IsMirrored(shape.mirror))
        result = DrawMirroredShape(shape, painter, zoom, clip, device);
    else
        result = shape.DrawContent(painter, zoom, origin, clip, false);
    painter.restore();
    return result;
}

void KnockOutShadowUnderShape(QImage& composite, const std::vector<std::uint8_t>& shadowAlpha, int transparencyKind,
                              bool exactEdges)
{
    const int width = composite.width(), height = composite.height();
    if (std::size_t(width) * std::size_t(height) > shadowAlpha.size())
        return;
    const bool solid = transparencyKind == CKD_GradientFill::Solid;
    std::vector<QRgb> saved(std::size_t(std::max(0, width)));
    int transitions = 0;
    bool previousHeld = false;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(composite.scanLine(y));
        bool haveSaved = false;
        if (y != 0 && y != height - 1) {
            const auto* from =
                transitions == 0 ? reinterpret_cast<const QRgb*>(composite.constScanLine(y - 1)) : row;
            std::copy(from, from + width, saved.begin());
            haveSaved = true;
        }
        const std::uint8_t* shadowRow = shadowAlpha.data() + std::size_t(y) * width;
        bool held = false;
        int run = 0;
        int previousAlpha = 0;
        for (int x = 0; x < width; ++x) {
            const int a = qAlpha(row[x]);
            const int s = shadowRow[x];
            const int threshold = solid && !exactEdges ? a / 4 : 0;
            const bool inShape = std::abs(a - s) > threshold;
            if (solid) {
                if (inShape)
                    row[x] &= 0x00FFFFFFu;
            } else if (inShape) {
                held = true;
                // The first pixel of a run keeps its alpha.
                if (run != 0)
                    row[x] &= 0x00FFFFFFu;
                ++run;
            } else {
                // So does the last.
                if (run != 0)
                    row[x - 1] = (row[x - 1] & 0x00FFFFFFu) | (QRgb(previousAlpha) << 24);
                run = 0;
            }
            previousAlpha = a;
        }
        if (held != previousHeld) {
            if (haveSaved)
                std::copy(saved.begin(), saved.end(), row);
            ++transitions;
        }
        previousHeld = held;
    }
}
