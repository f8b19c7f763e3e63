/*
 * Draws a shape with its mirror flags and drop shadow. DrawShapeWithShadow picks one of three
 * ways: straight onto the painter, through a flipped offscreen image, or through a composite of
 * shadow and shape. The offscreen ways work out where the whole image would lie on the device,
 * then make just the part that reaches the painted area. For a transparent shape,
 * KnockOutShadowUnderShape clears the shadow beneath it before the shape is drawn a second time.
 */
#include "model/ShapeDrawing.h"

#include "model/ObjectPage.h"
#include "model/ObjectShadow.h"

#include "shared/CKD_LayerObject_Shape.h"
#include "shared/DeviceParts.h"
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

// A bitmap of `part` with a painter in the shape's quality modes.
QImage NewShapeBitmap(const CKD_LayerObject_Shape& shape, const QRect& part, QPainter* painter)
{
    // An empty part gives a null bitmap and leaves the painter inactive, so callers must tell an
    // empty part from a failed allocation.
    QImage bitmap = part.isEmpty() ? QImage() : NewLayerBitmap(part.width(), part.height());
    if (!bitmap.isNull() && painter->begin(&bitmap))
        ApplyPaintModes(*painter, shape.smoothingMode, shape.interpolationMode);
    return bitmap;
}

// The shape drawn into a bitmap that holds `part` of a grid whose pixel
// (0, 0) lies at (mx, my) before the shape's rectangle, at the zoom.
bool DrawShapeInto(CKD_LayerObject_Shape& shape, QPainter& target, double zoom, double mx, double my,
                   const QRect& part, CKD_RectW clip, bool forShadow)
{
    const CKD_RectW& r = shape.rect;
    // The offset cancels the shape's own position and the part's corner. With left 50, zoom 2, mx
    // 12 and a part starting at column 5 it is 12 - 100 - 5 = -93, so the shape's left edge lands
    // at 100 - 93 = 7, which is 12 - 5.
    return shape.DrawContent(target, zoom, CKD_PointW(mx - r.left * zoom - part.x(), my - r.top * zoom - part.y()),
                             clip, forShadow);
}

// The shape flipped by its mirror flags through an image with room for its
// turn, without a shadow; only the part of the image that reaches the
// device is made.
bool DrawMirroredShape(CKD_LayerObject_Shape& shape, QPainter& painter, double zoom, CKD_RectW clip,
                       const CKD_RectW& device)
{
    const double w = device.Width(), h = device.Height();
    double mx = w * 0.1, my = h * 0.1;
    // A turned shape needs room for its diagonal in both directions: 300 x 400 has the diagonal
    // 500, so the margins become 100 and 50 and the image 500 x 500.
    if (!IsAlmostZero(shape.angle, 5)) {
        const double diagonal = std::sqrt(w * w + h * h);
        mx = (diagonal - w) / 2;
        my = (diagonal - h) / 2;
    }
    const QRectF place(device.left - mx, device.top - my, 2 * mx + w, 2 * my + h);
    const QSize whole(RoundToInt(place.width()), RoundToInt(place.height()));
    if (whole.isEmpty())
        return false;
    const QRect shown = GridPart(place, whole, PaintedArea(painter), 2);
    // Nothing of the shape reaches the painted area, which counts as success.
    if (shown.isEmpty())
        return true;
    // The shape is drawn unflipped and the bitmap flipped afterwards, so the part to draw is the
    // mirror image of the part shown. In a whole 100 wide, flipped horizontally, the columns 0 to
    // 9 shown come from the columns 90 to 99.
    const QRect part = MirroredPart(shown, whole, shape.mirror);
    QPainter offscreen;
    QImage bitmap = NewShapeBitmap(shape, part, &offscreen);
    if (bitmap.isNull())
        return false;
    const bool result = DrawShapeInto(shape, offscreen, zoom, mx, my, part, clip, false);
    offscreen.end();
    // Placed by the shown part, not the drawn one, since the flip has brought the pixels there.
    painter.drawImage(PlaceOfPart(place, whole, shown), MirrorLayerImage(bitmap, shape.mirror));
    return result;
}

// The shadow and the shape as one composite, so that a transparent shape can
// hide the shadow under it. The shadow source, the shape image and their
// composite are each a grid of pixels laid over its place on the device, and
// only the pixels of each that reach the painted part of the device are
// made: a shape far larger than the device costs no more than the device,
// and each part holds the pixels the whole would hold there.
bool DrawShadowComposite(CKD_LayerObject_Shape& shape, QPainter& painter, double zoom, CKD_PointW origin,
                         CKD_RectW clip, const CKD_RectW& device, double k)
{
    const double w = device.Width(), h = device.Height();

    const int p = shape.lineWidth;
    // A line is counted as at least one pixel wide: width 3 at zoom 0.1 gives 1.0, not 0.3. Width
    // 0 means no line and no extra margin.
    const double pw = p != 0 ? std::max(1.0, p * zoom) : 0.0;
    double mx = w * 0.1 + pw, my = h * 0.1 + pw;
    if (!IsAlmostZero(shape.angle, 5)) {
        const double diagonal = std::sqrt(w * w + h * h);
        mx += (diagonal - w) / 2;
        my += (diagonal - h) / 2;
        // When the outline is wider than the shape itself, a turned shape gets two more line
        // widths of room.
        if (w < 2 * pw || h < 2 * pw) {
            mx += 2 * pw;
            my += 2 * pw;
        }
    }
    if (shape.dropShadow.diffusion != 0) {
        mx += shape.GetShadowDiffusion();
        my += shape.GetShadowDiffusion();
    }

    const CKD_RectW shadow = shape.GetShadowRect(device, zoom);
    // The shadow's margins grow in the same proportion as the shadow: a width of 200 with a shadow
    // 240 wide gives 1.2, so a margin of 22 becomes 26.4. A shape of zero width takes 1.0 to avoid
    // dividing by zero.
    const double f = w != 0 ? shadow.Width() / w : 1.0;
    const QRectF shadowPlace(shadow.left - f * mx, shadow.top - f * my, 2 * mx * f + shadow.Width(),
                             2 * my * f + shadow.Height());
    const QRectF shapePlace(device.left - mx, device.top - my, 2 * mx + w, 2 * my + h);
    const QRectF compositePlace = shadowPlace.united(shapePlace);

    // The shadow source is made at the reduced scale k and stretched over its place when drawn.
    // With mx 22, w 200 and k 0.5 it is 122 pixels wide instead of 244.
    const QSize sourceSize(RoundToInt((2 * mx + w) * k), RoundToInt((2 * my + h) * k));
    const QSize shapeSize(RoundToInt(2 * mx + w), RoundToInt(2 * my + h));
    const QSize compositeSize(RoundToInt(compositePlace.width()), RoundToInt(compositePlace.height()));
    if (sourceSize.isEmpty() || shapeSize.isEmpty() || compositeSize.isEmpty())
        return shape.DrawContent(painter, zoom, origin, clip, false);
    // The composite's pixels are the device's, from the corner of both.
    const QRectF compositeAt(compositePlace.topLeft(), QSizeF(compositeSize));
    const QRect compositePart = GridPart(compositeAt, compositeSize, PaintedArea(painter), 2);
    if (compositePart.isEmpty())
        return true;
    const QRectF compositeIn = PlaceOfPart(compositeAt, compositeSize, compositePart);
    const QRect shapeShown = GridPart(shapePlace, shapeSize, compositeIn, 2);
    const QRect sourceShown = GridPart(shadowPlace, sourceSize, compositeIn, 2);
    // The shown part is first widened by the blur's reach, so that the softened pixels at its
    // edges come out right, and then mirrored, because the source is drawn unflipped. The zoom is
    // that of the source, k included.
    const QRect sourcePart = MirroredPart(
        ShadowPartToMake(shape, zoom * k, sourceSize, sourceShown, compositePart.size()), sourceSize, shape.mirror);
    const QRect shapePart = MirroredPart(shapeShown, shapeSize, shape.mirror);

    QPainter sourcePainter, shapePainter;
    QImage source = NewShapeBitmap(shape, sourcePart, &sourcePainter);
    QImage image = NewShapeBitmap(shape, shapePart, &shapePainter);
    // A null image is an error only when its part is not empty. The shape is then drawn directly,
    // without its shadow.
    if ((!sourcePart.isEmpty() && source.isNull()) || (!shapePart.isEmpty() && image.isNull()))
        return shape.DrawContent(painter, zoom, origin, clip, false);
    if (!source.isNull()) {
        DrawShapeInto(shape, sourcePainter, zoom * k, mx * k, my * k, sourcePart, clip, true);
        // Painting must end before the pixels are recoloured in place. The whole source is
        // described relative to the part: a part that starts at column 30 puts the whole's corner
        // at -30.
        sourcePainter.end();
        // A source that could not be recoloured is still drawn as the shadow.
        BuildShadowFromImage(source, shape, zoom * k, QRect(-sourcePart.topLeft(), sourceSize));
        source = MirrorLayerImage(source, shape.mirror);
    }
    // Stays true when no pixel of the shape itself has to be made; a failure while drawing the
    // shadow source does not change it.
    bool result = true;
    if (!image.isNull()) {
        result = DrawShapeInto(shape, shapePainter, zoom, mx, my, shapePart, clip, false);
        shapePainter.end();
        image = MirrorLayerImage(image, shape.mirror);
    }

    const int cw = compositePart.width(), ch = compositePart.height();
    // One bitmap takes the shadow alone, the other the shadow with the shape over it. Comparing
    // their alpha later shows where the shape lies.
    QImage alphaOnly = NewLayerBitmap(cw, ch);
    QImage combined = NewLayerBitmap(cw, ch);
    if (alphaOnly.isNull() || combined.isNull())
        return result;
    // Each part where the whole would lie, in the composite's pixels.
    const auto inComposite = [&](const QRectF& place, QSize size, const QRect& part) {
        return PlaceOfPart(place, size, part).translated(-compositeIn.topLeft());
    };
    // The source has been flipped by now, so its place is that of the mirrored part. The shape's
    // image already matches shapeShown after its flip.
    const QRectF shadowInComposite =
        inComposite(shadowPlace, sourceSize, MirroredPart(sourcePart, sourceSize, shape.mirror));
    const QRectF shapeInComposite = inComposite(shapePlace, shapeSize, shapeShown);
    const auto drawPart = [&](QPainter& target, const QRectF& at, const QImage& part) {
        if (!part.isNull())
            target.drawImage(at, part);
    };
    {
        QPainter alphaPainter(&alphaOnly);
        ApplyPaintModes(alphaPainter, shape.smoothingMode, shape.interpolationMode);
        drawPart(alphaPainter, shadowInComposite, source);
    }
    // Packed without row padding: the alpha of pixel (x, y) is at y * cw + x, as
    // KnockOutShadowUnderShape reads it.
    std::vector<std::uint8_t> shadowAlpha(std::size_t(cw) * std::size_t(ch));
    for (int y = 0; y < ch; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(alphaOnly.constScanLine(y));
        for (int x = 0; x < cw; ++x)
            shadowAlpha[std::size_t(y) * cw + x] = std::uint8_t(qAlpha(row[x]));
    }
    {
        QPainter combinedPainter(&combined);
        ApplyPaintModes(combinedPainter, shape.smoothingMode, shape.interpolationMode);
        drawPart(combinedPainter, shadowInComposite, source);
        drawPart(combinedPainter, shapeInComposite, image);
    }
    if (shape.transparency.enable)
        KnockOutShadowUnderShape(combined, shadowAlpha, shape.transparency.kind);
    {
        // The first drawing served to mark the shape's area. Drawn again over the cleared pixels,
        // a transparent shape shows what is behind the composite instead of its own shadow.
        QPainter combinedPainter(&combined);
        ApplyPaintModes(combinedPainter, shape.smoothingMode, shape.interpolationMode);
        drawPart(combinedPainter, shapeInComposite, image);
    }
    DrawLayerImage(painter, compositeIn, combined);
    return result;
}

} // namespace

bool DrawShapeWithShadow(CKD_LayerObject_Shape& shape, QPainter& painter, double zoom, CKD_PointW origin,
                         CKD_RectW clip)
{
    const CKD_RectW& r = shape.rect;
    const bool renderCopy = GetObjectPageFacts(shape).renderCopy;
    shape.shadowScale = 1.0;
    const double longer = std::max(r.right * zoom - r.left * zoom, r.bottom * zoom - r.top * zoom);
    // On a render copy the limit is above the longer side, so k is 1 and the shadow keeps full
    // resolution. In the editor a longer side of 1280 gives k = 320 / 1280 = 0.25, and one of 200
    // gives 1.
    const double limit = renderCopy ? longer * 1.2 : kEditorShadowSourceLimit;
    const double k = limit < longer ? limit / longer : 1.0;
    const CKD_RectW device(r.left * zoom + origin.x, r.top * zoom + origin.y, r.right * zoom + origin.x,
                           r.bottom * zoom + origin.y);

    painter.save();
    ApplyPaintModes(painter, shape.smoothingMode, shape.interpolationMode);
    bool result = false;
    // The shadow is tested before the mirror flags because the composite flips its images itself.
    if (shape.dropShadow.IsActive())
        result = DrawShadowComposite(shape, painter, zoom, origin, clip, device, k);
    else if (IsMirrored(shape.mirror))
        result = DrawMirroredShape(shape, painter, zoom, clip, device);
    else
        result = shape.DrawContent(painter, zoom, origin, clip, false);
    painter.restore();
    return result;
}

// Clears the alpha of composite pixels that differ from the shadow alone, which is where the shape
// was drawn. Solid transparency is decided pixel by pixel; other kinds work on runs along a row
// and keep the ends of a run. Too few alpha values for the image leave it unchanged.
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
            // Until the first change between rows with and without the shape, the row above is
            // kept; after that, the row's own pixels before they are edited.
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
            // The tolerance is a quarter of the composite's alpha: at alpha 200 it is 50, so a
            // shadow alpha of 160 leaves the pixel alone and 140 clears it. Otherwise the smallest
            // difference counts.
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
                // In a run over the columns 5 to 9 followed by a pixel outside it, 6 to 8 end up
                // cleared while 5 and 9 keep their alpha.
                ++run;
            } else {
                // So does the last.
                if (run != 0)
                    row[x - 1] = (row[x - 1] & 0x00FFFFFFu) | (QRgb(previousAlpha) << 24);
                run = 0;
            }
            // Taken from the value read before clearing, so the last pixel of a run can get its
            // alpha back.
            previousAlpha = a;
        }
        // Reached when runs start or stop between two rows; the saved pixels then replace the
        // row's edits. The first and last rows have nothing saved and keep theirs. Solid
        // transparency never sets held, so it does not come here.
        if (held != previousHeld) {
            if (haveSaved)
                std::copy(saved.begin(), saved.end(), row);
            ++transitions;
        }
        previousHeld = held;
    }
}
