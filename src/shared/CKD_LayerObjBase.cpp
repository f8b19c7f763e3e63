#include "shared/CKD_LayerObjBase.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_LayerManager.h"
#include "shared/DibImage.h"
#include "shared/GeometryUtils.h"
#include "shared/LayerColor.h"
#include "shared/LayerPixelEffects.h"
#include "shared/NumericUtils.h"

#include "platform/Geometry.h"
#include "platform/PaintModes.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Accepts negative multiples and 360 as well; 0 and values such as 45 leave the rotation to the
// free angle.
bool IsQuarterTurn(int degrees) { return degrees != 0 && degrees % 90 == 0; }

// Draws `source` (pixels of the whole picture from its top-left) of a DIB into
// `target` in world units. The stored rows of a bottom-up DIB are drawn
// through a vertical flip, so nothing is copied. A DIB that holds a part of
// the picture draws what of `source` it holds where the whole would draw it.
bool DrawDibPart(QPainter& painter, const CKD_DibBuffer* dib, QRectF target, QRectF source)
{
    const QImage rows = WrapDibRows(dib);
    if (rows.isNull())
        return false;
    if (dib->partOfWhole.wholeWidth > 0) {
        const QRectF held(dib->partOfWhole.left, dib->partOfWhole.top, rows.width(), rows.height());
        const QRectF shown = source.intersected(held);
        if (shown.isEmpty() || source.isEmpty())
            return true;
        const double sx = target.width() / source.width();
        const double sy = target.height() / source.height();
        target = QRectF(target.left() + (shown.left() - source.left()) * sx,
                        target.top() + (shown.top() - source.top()) * sy, shown.width() * sx, shown.height() * sy);
        source = shown.translated(-held.topLeft());
    }
    if (IsDibTopDown(dib)) {
        painter.drawImage(target, rows, source);
        return true;
    }
    const QRectF stored(source.x(), rows.height() - source.y() - source.height(), source.width(), source.height());
    painter.save();
    painter.translate(0, target.top() + target.bottom());
    painter.scale(1, -1);
    painter.drawImage(target, rows, stored);
    painter.restore();
    return true;
}

} // namespace

CKD_LayerObjBase::CKD_LayerObjBase()
{
    // Reset leaves the shadow's gradient alone, so a new object clears it here.
    dropShadow.gradient.Reset();
    CKD_LayerObjBase::Reset();
}

std::unique_ptr<CKD_LayerObjBase> CKD_LayerObjBase::CreateNew() const { return std::make_unique<CKD_LayerObjBase>(); }

std::unique_ptr<CKD_LayerObjBase> CKD_LayerObjBase::Clone(int flag) const
{
    auto copy = CreateNew();
    copy->CopyFrom(this, flag);
    return copy;
}

void CKD_LayerObjBase::CopyFrom(const CKD_LayerObjBase* src, int /*flag*/)
{
    // Copying onto itself must not clear what it is about to copy.
    if (src == this)
        return;
    // A null source therefore leaves this object cleared.
    Clear();
    if (!src)
        return;
    // The copy still points to the source's owner. Put into another manager, it needs that manager
    // as owner, or it would convert colours with the old one's profiles.
    owner = src->owner;
    rect = src->rect;
    quarterTurn = src->quarterTurn;
    angle = src->angle;
    dropShadow = src->dropShadow;
    auxFlag = src->auxFlag;
    typeCode = src->typeCode;
    overlay = src->overlay;
    transparency = src->transparency;
    mirror = src->mirror;
    shadowScale = src->shadowScale;
}

void CKD_LayerObjBase::Reset()
{
    // Without an owner, colours are drawn unconverted.
    owner = nullptr;
    rect = CKD_RectW();
    quarterTurn = 0;
    angle = 0.0;
    auxFlag = 0;
    dropShadow.enable = 0;
    // Distance and size are percentages, read by GetShadowRect: the shadow moves by 1% of the
    // object's mean side and is 1% larger.
    dropShadow.distance = 1;
    dropShadow.angle = 0.0;
    dropShadow.size = 1;
    dropShadow.diffusion = 0;
    dropShadow.color = 0xFF000000;
    overlay.Reset();
    transparency.Reset();
    smoothingMode = SmoothingModeAntiAlias;
    interpolationMode = InterpolationModeBicubic;
    mirror = 0;
    shadowScale = 1.0;
}

// The quarter turn replaces the free angle and is not added to it: 90 with an angle of 10 gives
// 90.
double CKD_LayerObjBase::GetRotation() const { return IsQuarterTurn(quarterTurn) ? quarterTurn : angle; }

bool CKD_LayerObjBase::IsRotated() const { return IsQuarterTurn(quarterTurn) || !IsAlmostZero(angle, 5); }

CKD_RectW CKD_LayerObjBase::GetBoundingRect() const
{
    if (!IsRotated())
        return rect;
    CKD_RectW bounds;
    return *GetRotatedBoundingRect(&bounds, &rect, GetRotation());
}

// The reverse of GetBoundingRect: at 90 degrees, bounds 40 wide and 20 high come from a rectangle
// 20 wide and 40 high. When it returns false, the rectangle is unchanged.
bool CKD_LayerObjBase::SetBoundingRect(const CKD_RectW& bounds)
{
    if (!IsRotated()) {
        rect = bounds;
        return true;
    }
    CKD_RectW unrotated;
    // Some bounds fit no rectangle at the given angle: at 30 degrees, bounds of 100 by 10 would
    // need a height of about -83. The test below is written as a negation so that NaN, which fails
    // every comparison, is refused as well.
    GetUnrotatedRectFromBounds(&unrotated, &bounds, GetRotation());
    // Also refuses the angles at which no rectangle has these bounds (not finite).
    if (!(unrotated.Width() >= 0 && unrotated.Height() >= 0))
        return false;
    rect = unrotated;
    return true;
}

COLORREF CKD_LayerObjBase::GetManagedColor(COLORREF colour) const
{
    return owner ? owner->ConvertColor(colour) : colour;
}

CKD_GradientFill CKD_LayerObjBase::GetManagedGradientFill(const CKD_GradientFill& fill) const
{
    // Works on a copy, because converting the stored fill would shift its colours again at each
    // drawing.
    CKD_GradientFill managed(fill);
    if (owner && owner->IsColorManaged()) {
        managed.startColor = owner->ConvertColor(fill.startColor);
        managed.endColor = owner->ConvertColor(fill.endColor);
    }
    return managed;
}

// The rectangle before rotation, in device pixels: an edge at 300 with zoom 0.5 and origin 20
// lands at 170.
CKD_RectW CKD_LayerObjBase::DeviceRect(double zoom, CKD_PointW origin) const
{
    return CKD_RectW(rect.left * zoom + origin.x, rect.top * zoom + origin.y, rect.right * zoom + origin.x,
                     rect.bottom * zoom + origin.y);
}

CKD_PointW CKD_LayerObjBase::OffscreenMargins(double width, double height) const
{
    // Only the free angle turns the content inside its own rendering.
    if (IsAlmostZero(angle, 5))
        return CKD_PointW(0.1 * width, 0.1 * height);
    // A square with the diagonal as its side holds the content at any angle. For 300 by 400 the
    // diagonal is 500, so the margins are 100 and 50 and the bitmap becomes 500 by 500.
    const double diagonal = std::sqrt(width * width + height * height);
    return CKD_PointW((diagonal - width) / 2, (diagonal - height) / 2);
}

bool CKD_LayerObjBase::Draw(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip)
{
    const CKD_RectW device = DeviceRect(zoom, origin);
    painter.save();
    ApplyPaintModes(painter, smoothingMode, interpolationMode);
    // Drawn first so that it lies beneath the content.
    if (dropShadow.IsActive())
        DrawDropShadow(painter, device, zoom, clip);

    bool result = false;
    if (mirror == 0) {
        result = DrawContent(painter, zoom, origin, clip, false);
    } else {
        const double w = device.Width(), h = device.Height();
        const CKD_PointW margin = OffscreenMargins(w, h);
        QImage bitmap = NewLayerBitmap(RoundToInt(w + 2 * margin.x), RoundToInt(h + 2 * margin.y));
        if (!bitmap.isNull()) {
            QPainter offscreen(&bitmap);
            ApplyPaintModes(offscreen, smoothingMode, interpolationMode);
            // This origin cancels the object's page position, so its corner falls on the margin:
            // left 200 at zoom 0.5 with a margin of 10 gives an origin of -90, and 100 - 90 = 10.
            result = DrawContent(offscreen, zoom,
                                 CKD_PointW(margin.x - rect.left * zoom, margin.y - rect.top * zoom), clip, false);
            // Painting must have ended before the bitmap is read and then released.
            offscreen.end();
            QImage placed = MirrorLayerImage(bitmap, mirror);
            // Frees the unmirrored bitmap before drawing, as both can be large at a high zoom.
            bitmap = QImage();
            DrawLayerImage(painter,
                           QRectF(device.left - margin.x, device.top - margin.y, w + 2 * margin.x, h + 2 * margin.y),
                           placed);
        }
    }
    painter.restore();
    return result;
}

void CKD_LayerObjBase::DrawDropShadow(QPainter& painter, const CKD_RectW& device, double zoom, CKD_RectW clip)
{
    const double w = device.Width(), h = device.Height();
    CKD_PointW margin = OffscreenMargins(w, h);
    // The blur spreads the edge outwards, so the bitmap needs more room or the soft edge would be
    // cut off.
    if (dropShadow.diffusion != 0) {
        margin.x += GetShadowDiffusion();
        margin.y += GetShadowDiffusion();
    }
    // The shadow is rendered at this factor and stretched to its place afterwards. A width of 200
    // with margins of 20 at a factor of 0.5 takes 120 pixels. Zoom, margins and origin below must
    // all carry the factor.
    const double s = shadowScale;
    QImage bitmap = NewLayerBitmap(RoundToInt((w + 2 * margin.x) * s), RoundToInt((h + 2 * margin.y) * s));
    if (bitmap.isNull())
        return;
    QPainter offscreen(&bitmap);
    ApplyPaintModes(offscreen, smoothingMode, interpolationMode);
    DrawContent(offscreen, zoom * s,
                CKD_PointW(margin.x * s - rect.left * zoom * s, margin.y * s - rect.top * zoom * s), clip, true);
    offscreen.end();
    // A rendering that could not be recoloured must not show as the shadow.
    if (!BuildShadowImage(bitmap, zoom * s))
        return;
    const CKD_RectW shadow = GetShadowRect(device, zoom);
    // The margins grow with the shadow, so that the object's part of the bitmap lands exactly on
    // the shadow rectangle: a shadow 240 wide for an object 200 wide gives 1.2, and a margin of 20
    // becomes 24. An object of no width uses 1 to avoid dividing by zero.
    const double k = w != 0 ? shadow.Width() / w : 1.0;
    // Mirrored like the content, so that the outlines of both match.
    QImage placed = MirrorLayerImage(bitmap, mirror);
    bitmap = QImage();
    DrawLayerImage(painter,
                   QRectF(shadow.left - k * margin.x, shadow.top - k * margin.y, shadow.Width() + 2 * k * margin.x,
                          shadow.Height() + 2 * k * margin.y),
                   placed);
}

// Reports that nothing was drawn; Draw passes this result on.
bool CKD_LayerObjBase::DrawContent(QPainter&, double, CKD_PointW, CKD_RectW, bool) { return false; }

bool CKD_LayerObjBase::DrawShapeShadow(QPainter&, CKD_RectW, double) { return false; }

bool CKD_LayerObjBase::DrawDibImage(QPainter& painter, const CKD_DibBuffer* dib, int mode, CKD_RectW target,
                                    CKD_RectW /*clip*/)
{
    const int width = GetDibWholeWidth(dib), height = GetDibWholeHeight(dib);
    if (width <= 0 || height <= 0)
        return false;
    ApplyPaintModes(painter, smoothingMode, interpolationMode);
    const CKD_RectW whole(0, 0, width, height);
    switch (mode) {
    case DIBDRAW_FIT: {
        CKD_RectW fitted;
        FitDoubleRectKeepingAspect(&fitted, &target, &whole, nullptr);
        return DrawDibPart(painter, dib, ToQRectF(fitted), ToQRectF(whole));
    }
    case DIBDRAW_FILL: {
        const RECT shape = target.ToRect();
        const RECT frame{0, 0, width, height};
        RECT part;
        FitAspectRectInFrameInt(&part, &shape, &frame, nullptr);
        return DrawDibPart(painter, dib, ToQRectF(target),
                           QRectF(part.left, part.top, part.right - part.left, part.bottom - part.top));
    }
    case DIBDRAW_STRETCH:
        return DrawDibPart(painter, dib, ToQRectF(target), ToQRectF(whole));
    default:
        return false;
    }
}

bool CKD_LayerObjBase::DrawDibTransformed(QPainter& painter, const CKD_DibBuffer* dib, int mode, CKD_RectW target,
                                          double degrees)
{
    const int width = GetDibWholeWidth(dib), height = GetDibWholeHeight(dib);
    if (width <= 0 || height <= 0)
        return false;
    ApplyPaintModes(painter, smoothingMode, interpolationMode);
    const CKD_PointW centre = target.CenterPoint();
    painter.translate(centre.x, centre.y);
    painter.rotate(degrees);
    painter.translate(-centre.x, -centre.y);
    const RECT destination = target.ToRect();
    const RECT whole{0, 0, width, height};
    switch (mode) {
    case DIBDRAW_FIT: {
        RECT fitted;
        FitRectKeepingAspect(&fitted, &destination, &whole, nullptr);
        return DrawDibPart(painter, dib, ToQRectF(fitted), ToQRectF(whole));
    }
    case DIBDRAW_FILL: {
        RECT part;
        FitAspectRectInFrameInt(&part, &destination, &whole, nullptr);
        return DrawDibPart(painter, dib, ToQRectF(destination), ToQRectF(part));
    }
    case DIBDRAW_STRETCH:
        return DrawDibPart(painter, dib, ToQRectF(destination), ToQRectF(whole));
    default:
        return false;
    }
}

CKD_RectW CKD_LayerObjBase::GetShadowRect(CKD_RectW source, double /*zoom*/) const
{
    if (!dropShadow.IsActive())
        return CKD_RectW();
    const double w = source.Width(), h = source.Height();
    // The distance is a percentage of the side of a square with the same area: 400 by 100 gives
    // 200, so a distance of 10 moves the shadow by 20.
    const double distance = std::sqrt(std::max(0.0, w * h)) * dropShadow.distance / 100;
    const double theta = DegreesToRadians(dropShadow.angle);
    CKD_RectW shadow = source;
    // Device y grows downwards, hence the minus sign: an angle of 0 moves the shadow right, 90
    // moves it up.
    shadow.Offset(distance * std::cos(theta), -distance * std::sin(theta));
    // The size is the growth in percent, split evenly between opposite sides: 20 makes a width of
    // 400 into 480, 40 on each side. Negative sizes shrink the shadow.
    const double f = (100 + dropShadow.size) / 100.0;
    const double dx = (w * f - w) / 2, dy = (h * f - h) / 2;
    shadow.Inflate(dx, dy, dx, dy);
    // A size of -100 would leave no area, so each side keeps at least 1.
    if (shadow.Width() < 1)
        shadow.right = shadow.left + 1;
    if (shadow.Height() < 1)
        shadow.bottom = shadow.top + 1;
    return shadow;
}

bool CKD_LayerObjBase::DrawShadowPath(QPainter& painter, const QPainterPath& path)
{
    if (!dropShadow.IsActive())
        return false;
    painter.strokePath(path, QPen(LayerColorToQColor(GetManagedColor(dropShadow.color)), 5.0));
    return true;
}

bool CKD_LayerObjBase::FillOverlayPath(QPainter& painter, const QPainterPath& path)
{
    if (!overlay.enable)
        return false;
    CKD_GradientFill managed = GetManagedGradientFill(overlay);
    const CKD_Brush* brush = managed.CreateBrush(path.boundingRect(), &path, false);
    return brush && brush->FillPath(painter, path);
}

bool CKD_LayerObjBase::ApplyTransparency(QImage& bitmap, const CKD_DibBuffer* mask, CKD_RectW area)
{
    // False means the bitmap is unchanged, either because there is nothing to apply or because a
    // step failed.
    if (!transparency.enable && !mask)
        return false;
    const int width = bitmap.width(), height = bitmap.height();
    // The whole bitmap is used only when the area has neither width nor height.
    if (!(area.Width() >= 1e-10 || area.Height() >= 1e-10))
        area = CKD_RectW(0, 0, width, height);

    QImage pattern;
    if (transparency.enable) {
        pattern = NewLayerBitmap(width, height);
        if (pattern.isNull())
            return false;
        CKD_GradientFill managed = GetManagedGradientFill(transparency);
        const CKD_Brush* brush = managed.CreateBrush(ToQRectF(area), nullptr, true);
        // The painter exists only within this block, so it has finished before the pattern is read
        // below.
        QPainter painter(&pattern);
        ApplyPaintModes(painter, SmoothingModeAntiAlias, InterpolationModeHighQualityBicubic);
        if (!brush || !brush->FillRect(painter, ToQRectF(area)))
            return false;
    }
    QImage stencil;
    if (mask) {
        stencil = NewLayerBitmap(width, height);
        if (stencil.isNull())
            return false;
        QPainter painter(&stencil);
        if (!DrawDibImage(painter, mask, DIBDRAW_STRETCH, area, CKD_RectW()))
            return false;
    }
    // Reached only once each requested layer is ready, so a failure above never leaves the bitmap
    // half changed.
    MultiplyAlphaPattern(bitmap, pattern.isNull() ? nullptr : &pattern, stencil.isNull() ? nullptr : &stencil);
    return true;
}

bool CKD_LayerObjBase::BuildShadowImage(QImage& bitmap, double zoom)
{
    if (!dropShadow.IsActive())
        return false;
    const int width = bitmap.width(), height = bitmap.height();
    QImage pattern;
    // The gradient spans the whole bitmap, margins included, not just the object's rectangle.
    if (dropShadow.gradient.enable) {
        pattern = NewLayerBitmap(width, height);
        if (pattern.isNull())
            return false;
        CKD_GradientFill managed = GetManagedGradientFill(dropShadow.gradient);
        QPainterPath outline;
        outline.addRect(0, 0, width, height);
        const CKD_Brush* brush = managed.CreateBrush(QRectF(0, 0, width, height), &outline, true);
        QPainter painter(&pattern);
        if (!brush || !brush->FillPath(painter, outline))
            return false;
    }
    ApplyShadowPattern(bitmap, pattern.isNull() ? nullptr : &pattern,
                       LayerColorToArgb(GetManagedColor(dropShadow.color)));
    // The caller's zoom already includes shadowScale, so the blur fits the bitmap's resolution. A
    // diffusion of 3 at zoom 0.1 would round to 0 and is raised to 1, which keeps some softness.
    if (dropShadow.diffusion != 0) {
        // The softening scales with the zoom so the shadow looks the same at every size.
        BlurLayerAlpha(bitmap, std::max(1, RoundToInt(dropShadow.diffusion * zoom)));
    }
    return true;
}

// Paints a band around the area that two turned rectangles share, or that area itself for a width
// below 1. The colour is used as given, without the owner's conversion.
bool CKD_LayerObjBase::FillBorderRegion(QPainter& painter, CKD_RectW r1, double a1, CKD_RectW r2, double a2,
                                        COLORREF colour, double width, CKD_PointW off1, CKD_PointW off2)
{
    const double offset1[2] = {off1.x, off1.y};
    const double offset2[2] = {off2.x, off2.y};
    auto turned = [](const CKD_RectW& r, double degrees, const double offset[2]) {
        QPainterPath path;
        AddRotatedRectToPath(&r, degrees, &path, offset);
        return path;
    };
    const QPainterPath inner = turned(r1, a1, offset1).intersected(turned(r2, a2, offset2));
    const QColor fill = LayerColorToQColor(colour);
    if (width < 1) {
        painter.fillPath(inner, fill);
        return true;
    }
    // Both rectangles grow outwards before they are intersected again, so the band lies outside
    // the shared area. Two identical 100 by 100 rectangles with a width of 5 give an outer square
    // of 110 and a band 5 wide.
    r1.Inflate(width, width, width, width);
    r2.Inflate(width, width, width, width);
    const QPainterPath outer = turned(r1, a1, offset1).intersected(turned(r2, a2, offset2));
    painter.fillPath(outer.subtracted(inner), fill);
    return true;
}
