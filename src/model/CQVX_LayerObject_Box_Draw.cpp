// Drawing of CQVX_LayerObject_Box: the photo trimmed to the box and turned
// with the image and the box, with its effects in a fixed order: overlay, key
// line, transparency and mask, sloppy-border frame, and the drop shadow
// composited behind the result. Also the placeholder of an empty box and the
// mark of a box whose image file is missing.
//
// All lengths here are device pixels: a page point p is drawn at p x zoom +
// origin. On screen, off-screen bitmaps are reduced to the preview size limit
// and stretched back; render copies are always drawn at full size.

#include "model/CQVX_LayerObject_Box.h"

#include "model/IModelEditorState.h"
#include "model/IModelPictures.h"
#include "model/IModelSettings.h"
#include "model/ObjectPage.h"

#include "model/ImageBoxPictures.h"
#include "model/ModelResources.h"
#include "foundation/AppFolders.h"
#include "foundation/PlaneGeometry.h"
#include "shared/DeviceParts.h"
#include "shared/GeometryUtils.h"
#include "shared/ImageFileLoad.h"
#include "shared/LayerColor.h"
#include "shared/LayerPixelEffects.h"
#include "shared/MaskPictures.h"
#include "shared/NumericUtils.h"

#include "platform/PaintModes.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Turns one box into device pixels, with DrawBox as the hub that Draw enters. A box with an active
// shadow goes to DrawShadowComposite, which renders the content itself; other boxes with a picture
// go to DrawContentAt, by way of DrawMirrored when flipped. DrawContentAt paints straight onto its
// target for a plain upright box, and otherwise builds a bitmap whose alpha can be edited before
// it is placed. The image and box rectangles are moved and scaled together whenever the drawing
// changes to another bitmap. The members smoothingMode and interpolationMode steer the painting
// and are set back at the end of DrawBox.
constexpr UINT kPngPlaceholderPattern = 484;

bool IsPresent(double degrees) { return !IsAlmostZero(degrees, 5); }

void TurnAbout(QPainter& painter, double degrees, CKD_PointW centre)
{
    painter.translate(centre.x, centre.y);
    painter.rotate(degrees);
    painter.translate(-centre.x, -centre.y);
}

CKD_RectW Moved(CKD_RectW r, double dx, double dy)
{
    r.Offset(dx, dy);
    return r;
}

CKD_RectW Scaled(const CKD_RectW& r, double s) { return CKD_RectW(r.left * s, r.top * s, r.right * s, r.bottom * s); }

CKD_RectW Widened(CKD_RectW r, double by)
{
    r.Inflate(by, by, by, by);
    return r;
}

} // namespace

// Turns the four corners about the rectangle's own centre. For (0, 0, 100, 50) at 90 degrees the
// centre is (50, 25), and the corner (0, 0) goes to (75, -25).
QPainterPath CQVX_LayerObject_Box::CreateRotatedRectRegion(const CKD_RectW& r, double degrees, int mirror)
{
    const CKD_PointW c = r.CenterPoint();
    const double t = DegreesToRadians(degrees);
    const double cs = std::cos(t), sn = std::sin(t);
    auto turn = [&](double x, double y) {
        return CKD_PointW((x - c.x) * cs - (y - c.y) * sn + c.x, (x - c.x) * sn + (y - c.y) * cs + c.y);
    };
    PointQuad corners = {turn(r.left, r.top), turn(r.right, r.top), turn(r.right, r.bottom),
                         turn(r.left, r.bottom)};
    // An upright rectangle is its own mirror image about its centre, so the flip matters for a
    // turned one alone.
    if (IsPresent(degrees) && mirror != 0) {
        PointQuad flipped;
        FlipQuad(corners, flipped, mirror, c);
        corners = flipped;
    }
    QPainterPath path;
    path.moveTo(corners[0].x, corners[0].y);
    for (int i = 1; i < 4; ++i)
        path.lineTo(corners[i].x, corners[i].y);
    path.closeSubpath();
    return path;
}

double CQVX_LayerObject_Box::GetImageAngle() const
{
    // Returns an exact 0.0 when both angles are negligible, because RenderImagePart and
    // ShadowCompositeToMake compare the result with 0.0 directly.
    if (IsAlmostZero(imageRotation, 5) && IsAlmostZero(imageTopAngle, 5))
        return 0.0;
    return imageRotation + imageTopAngle;
}

bool CQVX_LayerObject_Box::IsOnRenderCopy() const
{
    return GetObjectPageFacts(*this).renderCopy;
}

double CQVX_LayerObject_Box::KeyLinePixels(double zoom) const
{
    // A key line stays at least one device pixel wide however small the zoom: a width of 2 at zoom
    // 0.1 gives 0.2 and is drawn as 1. A width of 0 means no line.
    return keyLineWidth != 0 ? std::max(1.0, keyLineWidth * zoom) : 0.0;
}

bool CQVX_LayerObject_Box::Draw(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip)
{
    return DrawBox(painter, zoom, origin, clip, false);
}

double CQVX_LayerObject_Box::PreviewSideLimit(bool trimming)
{
    const int preview = GetModelSettings().GetPreviewSizeLimit();
    // While trimming, the limit is halved, so a preview limit of 1000 allows a longest side of 500
    // and each redraw handles fewer pixels.
    return trimming ? preview / 2.0 : double(preview);
}

// Returns true when the content or the shadow composite was drawn. A placeholder or a
// missing-image mark leaves the result false.
bool CQVX_LayerObject_Box::DrawBox(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip, bool trimming)
{
    const CKD_RectW box = DeviceRect(zoom, origin);
    const double boxAngle = GetRotation();
    const bool renderCopy = IsOnRenderCopy();
    bool result = false;

    painter.save();
    // A sloppy border already has its own soft edge: it never casts a shadow.
    const bool shadowActive = dropShadow.IsActive() && frameKind != FRAMEKIND_SLOPPYBORDER;
    if (shadowActive)
        result = DrawShadowComposite(painter, zoom, origin, clip, trimming);

    CKD_RectW clipRect = Widened(box, KeyLinePixels(zoom));
    if (frameKind == FRAMEKIND_SLOPPYBORDER) {
        // The clip is pulled in by two pixels from whole-pixel edges, so the photo ends inside the
        // border: a left edge of 10.4 becomes 12 and a right edge of 110.7 becomes 108.
        clipRect = CKD_RectW(RoundToInt(clipRect.left) + 2, RoundToInt(clipRect.top) + 2,
                             std::trunc(clipRect.right) - 2, std::trunc(clipRect.bottom) - 2);
    }

    if (hasImage == 0 && !renderCopy && templateBox) {
        // The template box is given device coordinates here, which is why it is drawn with zoom 1
        // and origin 0.
        templateBox->rect = box;
        templateBox->angle = boxAngle;
        templateBox->DrawPlaceholder(painter, 1.0, 1.0, CKD_PointW(0, 0));
    }

    // With an active shadow the composite already contains the picture; drawing the content again
    // would put a second layer over it.
    if (!shadowActive && hasImage != 0) {
        if (!picture) {
            if (!QFileInfo::exists(path))
                DrawMissingImageMark(painter, box, boxAngle);
        } else {
            // The clip is turned and flipped like the box itself and intersected with the
            // painter's existing clip. This is what trims a photo that is larger than its box.
            painter.setClipPath(CreateRotatedRectRegion(clipRect, boxAngle, mirror), Qt::IntersectClip);
            if (mirror == 0)
                result = DrawContentAt(painter, zoom, origin, clipRect, false, trimming);
            else
                result = DrawMirrored(painter, zoom, origin, clipRect);
        }
    }
    painter.restore();
    // Modes set on the box hold for one draw; the next starts again from high quality unless they
    // are set anew.
    smoothingMode = SmoothingModeAntiAlias;
    interpolationMode = InterpolationModeHighQualityBicubic;
    return result;
}

void CQVX_LayerObject_Box::DrawMissingImageMark(QPainter& painter, const CKD_RectW& box, double boxAngle) const
{
    painter.save();
    ApplyPaintModes(painter, SmoothingModeAntiAlias, InterpolationModeHighQualityBicubic);
    if (IsPresent(boxAngle))
        TurnAbout(painter, boxAngle, box.CenterPoint());
    const QRectF area = ToQRectF(box);
    // The pattern is optional: if it can't be loaded, the red frame and cross still mark the box.
    if (const auto pattern = LoadModelPng(kPngPlaceholderPattern))
        painter.drawImage(area, *pattern);
    painter.setPen(QPen(QColor(255, 0, 0), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    painter.drawLine(area.topLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomLeft());
    painter.restore();
}

// Draws the content unflipped into a bitmap with margins around the box, then flips the finished
// bitmap. Photo, overlay, key line and frame are thus mirrored together, and DrawContentAt needs
// no flipping of its own.
bool CQVX_LayerObject_Box::DrawMirrored(QPainter& painter, double zoom, CKD_PointW origin, const CKD_RectW& clipRect)
{
    const CKD_RectW box = DeviceRect(zoom, origin);
    const double bw = box.Width(), bh = box.Height();
    double mx = 0.1 * bw, my = 0.1 * bh;
    if (IsPresent(GetRotation())) {
        // A turned box can reach as far as its diagonal, which needs (d - bw) / 2 on each side;
        // 1.2 times the whole difference leaves room to spare. A box of 300 x 400 has d = 500, so
        // mx = 240 and my = 120.
        const double d = std::sqrt(bw * bw + bh * bh);
        mx = (d - bw) * 1.2;
        my = (d - bh) * 1.2;
    }
    double s = 1.0;
    if (!IsOnRenderCopy()) {
        const CKD_RectW image = Moved(Scaled(GetImageRect(true), zoom), origin.x, origin.y);
        // The reduction goes by the whole image, not the box: with a limit of 1000 and an image
        // side of 4000, s is 0.25 even if the box shows a small section.
        const double side = std::max(image.Width(), image.Height());
        const int limit = GetModelSettings().GetPreviewSizeLimit();
        if (side > limit)
            s = limit / side;
    }
    // Only the part of the flipped bitmap that reaches the device is made.
    const QSize whole(RoundToInt((bw + 2 * mx) * s), RoundToInt((bh + 2 * my) * s));
    if (whole.isEmpty())
        return false;
    const QRectF place(box.left - mx, box.top - my, bw + 2 * mx, bh + 2 * my);
    const QRect shown = GridPart(place, whole, PaintedArea(painter), 2);
    // Nothing of the box reaches the device, which counts as success, unlike an empty or failed
    // bitmap.
    if (shown.isEmpty())
        return true;
    // The flip comes last, so the pixels to draw now are those on the opposite side of the whole
    // bitmap from where they will be shown.
    const QRect part = MirroredPart(shown, whole, mirror);
    QImage bitmap = NewLayerBitmap(part.width(), part.height());
    if (bitmap.isNull())
        return false;
    bool result = false;
    {
        // The inner scope ends this painter before the bitmap is read for the flip.
        QPainter offscreen(&bitmap);
        ApplyPaintModes(offscreen, smoothingMode, interpolationMode);
        // With this origin the box's top left corner lands at (mx * s, my * s) of the whole
        // bitmap, less the corner of the part that is made.
        const CKD_PointW shifted(mx * s - rect.left * zoom * s - part.x(), my * s - rect.top * zoom * s - part.y());
        // The clip takes the same path as the content: relative to the bitmap's corner, then
        // reduced, then shifted to the part. The shift comes last because part is measured in
        // reduced pixels.
        const CKD_RectW clipInPart =
            Moved(Scaled(Moved(clipRect, mx - box.left, my - box.top), s), -part.x(), -part.y());
        result = DrawContent(offscreen, zoom * s, shifted, clipInPart, false);
    }
    painter.drawImage(PlaceOfPart(place, whole, shown), MirrorLayerImage(bitmap, mirror));
    return result;
}

bool CQVX_LayerObject_Box::DrawContent(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip,
                                       bool forShadow)
{
    return DrawContentAt(painter, zoom, origin, clip, forShadow, false);
}

// Draws photo, overlay and key line in the image's turned coordinates, then applies mask,
// transparency and frame to the pixels when a bitmap is used. The caller sets the clip that trims
// to the box. A box with nothing to draw returns true.
bool CQVX_LayerObject_Box::DrawContentAt(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip,
                                         bool forShadow, bool trimming)
{
    const bool framed = frameKind == FRAMEKIND_SLOPPYBORDER || frameKind == FRAMEKIND_MASK;
    // Masked and sloppy-bordered boxes get no key line; with kw at 0 the margins below leave no
    // room for one either.
    double kw = framed ? 0.0 : KeyLinePixels(zoom);
    if (hasImage == 0 || !picture)
        return true;

    const CKD_RectW box = DeviceRect(zoom, origin);
    CKD_RectW image = Moved(Scaled(GetImageRect(true), zoom), origin.x, origin.y);
    const double a = GetImageAngle();
    const double boxAngle = GetRotation();
    const int mode = drawMode == DIBDRAW_FILL ? DIBDRAW_FIT : drawMode;

    // Drawing straight onto the painter is possible when no step has to edit finished pixels and
    // the box is upright. A turned image alone doesn't need a bitmap.
    const bool direct = !transparency.enable && !framed && !IsPresent(boxAngle);
    // Declared before its painter so that it is destroyed after it, on early returns too.
    QImage bitmap;
    QPainter offscreen;
    QPainter* target = &painter;
    CKD_RectW boxInTarget = box;
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
    // The part of the whole off-screen bitmap that is made, and its place.
    QSize reduced;
    QRect part;
    QRectF bitmapAt;

    painter.save();
    if (direct) {
        if (IsPresent(a)) {
            ApplyPaintModes(painter, smoothingMode, InterpolationModeBicubic);
            TurnAbout(painter, a, image.CenterPoint());
        }
    } else {
        // The bitmap is a tenth larger than the box, with the box near its middle. A box 200 wide
        // gives a width of 220 and a left margin of 11; a key line of 4 makes these 229 and 15.
        width = 1.1 * box.Width();
        height = 1.1 * box.Height();
        double l = 0.05 * width, h = 0.05 * height;
        if (kw > 0) {
            l += kw;
            h += kw;
            width += 2 * kw + 1;
            height += 2 * kw + 1;
        }
        left = box.left - l;
        top = box.top - h;
        image = Moved(image, -left, -top);
        boxInTarget = Moved(box, -left, -top);
        // DrawMirrored and the shadow rendering pass a zoom they have already reduced where
        // needed, so reducing here as well would shrink their content twice.
        if (!IsOnRenderCopy() && mirror == 0 && !forShadow) {
            const double limit = PreviewSideLimit(trimming);
            const double side = std::max(image.Width(), image.Height());
            if (side > limit) {
                const double s = limit / side;
                image = Scaled(image, s);
                boxInTarget = Scaled(boxInTarget, s);
                // The line shrinks with the bitmap but keeps at least one bitmap pixel: at s =
                // 0.25 a line of 6 becomes 1.5 and a line of 2 becomes 1.
                kw = kw > 0 ? std::max(1.0, kw * s) : 0.0;
                reduced = QSize(RoundToInt(width * s), RoundToInt(height * s));
            }
        }
        const QSize whole = reduced.isEmpty() ? QSize(RoundToInt(width), RoundToInt(height)) : reduced;
        // The bitmap is drawn unturned below; turning the target shows it turned.
        if (IsPresent(boxAngle))
            TurnAbout(painter, boxAngle, box.CenterPoint());
        // Only the part of the bitmap that reaches the device is made: a box
        // far larger than the page costs no more than the page.
        part = GridPart(QRectF(left, top, width, height), whole, PaintedArea(painter), 2);
        if (part.isEmpty()) {
            painter.restore();
            return true;
        }
        // A shift by whole pixels keeps the part's pixels the same as the whole bitmap would have
        // there.
        image = Moved(image, -part.x(), -part.y());
        boxInTarget = Moved(boxInTarget, -part.x(), -part.y());
        bitmap = NewLayerBitmap(part.width(), part.height());
        if (bitmap.isNull()) {
            painter.restore();
            return false;
        }
        bitmapAt = PlaceOfPart(QRectF(left, top, width, height), whole, part);
        offscreen.begin(&bitmap);
        ApplyPaintModes(offscreen, smoothingMode, interpolationMode);
        target = &offscreen;
        // The target stays turned by the image angle through the photo, overlay and key line. The
        // box angle is added when the bitmap is placed: 10 degrees here and 30 for the box show
        // the photo at 40.
        if (IsPresent(a))
            TurnAbout(offscreen, a, image.CenterPoint());
    }

    // Every exit from here on goes through this, so the off-screen painter is ended and the
    // painter's saved state restored exactly once.
    auto finish = [&](bool ok) {
        if (offscreen.isActive())
            offscreen.end();
        painter.restore();
        return ok;
    };

    if (!DrawDibImage(*target, picture.get(), mode, image, clip))
        return finish(false);
    CKD_RectW drawn = image;
    // A picture may hold just a decoded part of its photo, so the proportions come from the size
    // of the whole.
    const int pw = GetDibWholeWidth(picture.get()), ph = GetDibWholeHeight(picture.get());
    if (pw > 0 && ph > 0) {
        const CKD_RectW whole(0, 0, pw, ph);
        FitDoubleRectKeepingAspect(&drawn, &image, &whole, nullptr);
    }
    // The overlay goes on before the key line, which would otherwise be tinted by it.
    if (!DrawImageOverlay(*target, boxInTarget, drawn, image.CenterPoint()))
        return finish(false);

    if (kw > 0) {
        CKD_RectW inner = drawn;
        inner.Inflate(-1, -1, -1, -1);
        const COLORREF colour = GetManagedColor(keyLineColor);
        const CKD_PointW none(0, 0);
        const CKD_PointW pc = drawn.CenterPoint(), bc = boxInTarget.CenterPoint();
        bool ok = true;
        // The target is turned by a, so giving the box the angle -a sets it upright again: 30 and
        // -30 cancel. This works only if image and box share a centre, since turns about different
        // centres would leave the box displaced.
        if (!IsPresent(a) || (IsAlmostZero(pc.x - bc.x, 5) && IsAlmostZero(pc.y - bc.y, 5))) {
            ok = FillBorderRegion(*target, inner, 0.0, boxInTarget, -a, colour, kw, none, none);
        } else {
            // Off-centre image: the box must stay upright while the image is turned.
            TurnAbout(*target, -a, image.CenterPoint());
            ok = FillBorderRegion(*target, inner, a, boxInTarget, 0.0, colour, kw, none, none);
            TurnAbout(*target, a, image.CenterPoint());
        }
        if (!ok)
            return finish(false);
    }
    if (direct)
        return finish(true);

    // The area takes in the key line and one pixel more, so the line at the box's edge lies inside
    // the area handed to the transparency step.
    const CKD_RectW boxArea = Widened(boxInTarget, kw + 1);
    std::unique_ptr<CKD_DibBuffer> ownMask;
    std::shared_ptr<CKD_DibBuffer> sharedMask;
    // Points into whichever of the two owners above was filled; both live until the function
    // returns. It stays null for a box without a mask.
    const CKD_DibBuffer* mask = nullptr;
    if (frameKind == FRAMEKIND_MASK) {
        if (IsOnRenderCopy()) {
            int size[2] = {0, 0};
            ownMask = LoadDibBufferFromFile(framePath, IMAGE_LOAD_FULL, nullptr, size, 0, 0, true, 0xFFFFFF);
            TakeMaskShapeFromTransparency(ownMask.get());
            mask = ownMask.get();
        } else {
            sharedMask = GetModelPictures().GetDecorationPicture(framePath, FRAMEKIND_MASK, frameColor, frameColor);
            mask = sharedMask.get();
        }
    }
    // The painter must let go of the bitmap before its pixels are edited directly.
    offscreen.end();
    ApplyImageTransparency(bitmap, mask, boxArea);

    if (frameKind == FRAMEKIND_SLOPPYBORDER) {
        const COLORREF managed = GetManagedColor(frameColor);
        // Output builds the frame at full size each time; the screen uses the book's reduced, cached one.
        std::shared_ptr<CKD_DibBuffer> frame;
        if (IsOnRenderCopy()) {
            const QString base = QDir(GetAppFolderPath(APPFOLDER_SLOPPYBORDERS)).filePath(QStringLiteral("BASE.png"));
            frame = CreateSloppyBorderImage(base, framePath, MakeOpaqueColor(managed), 1);
        } else {
            frame = GetModelPictures().GetDecorationPicture(framePath, FRAMEKIND_SLOPPYBORDER, GetColorRgb(managed),
                                                             GetColorRgb(frameColor));
        }
        if (frame)
            ApplySloppyBorderFrame(bitmap, frame.get(), boxInTarget);
    }

    // Placed while the painter is still turned by the box angle, so this must come before finish.
    // A reduced bitmap is stretched back to its full place here.
    painter.drawImage(bitmapAt, bitmap);
    return finish(true);
}

bool CQVX_LayerObject_Box::DrawImageOverlay(QPainter& painter, const CKD_RectW& boxRect,
                                            const CKD_RectW& pictureRect, CKD_PointW centre)
{
    if (!overlay.enable)
        return true;
    // The gradient is laid out over the box plus 5% on each side, not over the photo, so moving
    // the photo within its box leaves the colours in place. A box of 200 x 100 gives an area of
    // 220 x 110.
    CKD_RectW area = boxRect;
    const double dx = 0.05 * boxRect.Width(), dy = 0.05 * boxRect.Height();
    area.Inflate(dx, dy, dx, dy);
    CKD_GradientFill managed = GetManagedGradientFill(overlay);
    QPainterPath areaPath;
    areaPath.addRect(ToQRectF(area));
    const CKD_Brush* brush = managed.CreateBrush(ToQRectF(area), &areaPath, false);
    if (!brush)
        return false;

    const double a = GetImageAngle();
    QPainterPath filled;
    bool ok = false;
    if (!IsPresent(a)) {
        // One pixel of overlap on each side keeps an untinted seam from showing at the photo's
        // edge.
        filled.addRect(ToQRectF(Widened(pictureRect, 1)));
        ok = brush->FillPath(painter, filled);
    } else {
        // The area is turned itself, so the target's turn about the centre is taken off meanwhile.
        TurnAbout(painter, -a, centre);
        ApplyPaintModes(painter, smoothingMode, InterpolationModeBicubic);
        // Turning the path instead of the painter makes the filled shape follow the photo while
        // the gradient stays upright with the box.
        AddRotatedRectToPath(&pictureRect, a, &filled, nullptr);
        ok = brush->FillPath(painter, filled);
        TurnAbout(painter, a, centre);
    }
    return ok;
}

bool CQVX_LayerObject_Box::ApplyImageTransparency(QImage& bitmap, const CKD_DibBuffer* mask, CKD_RectW area)
{
    return ApplyTransparency(bitmap, mask, area);
}

// Cuts the photo to the opening of the border's base image, then draws the coloured frame over it.
// If the working bitmap can't be made, the photo is left uncut and without a frame.
void CQVX_LayerObject_Box::ApplySloppyBorderFrame(QImage& bitmap, const CKD_DibBuffer* frame, const CKD_RectW& area)
{
    const int reduction = IsOnRenderCopy() ? 1 : 4;
    const std::shared_ptr<CKD_DibBuffer> base = GetModelPictures().GetBorderBaseImage(reduction, QString());
    QImage window = NewLayerBitmap(bitmap.width(), bitmap.height());
    if (window.isNull())
        return;
    // Starts fully transparent, which counts as open below: without a base image only the outer
    // edges are cut.
    window.fill(QColor(255, 255, 255, 0));
    if (base) {
        QPainter painter(&window);
        const int oldMode = interpolationMode;
        // The test below looks for an alpha of exactly 255. Smoothing would blend alpha at the
        // opening's edge and shift the cut, so the member mode is switched for this one drawing
        // and then put back.
        interpolationMode = InterpolationModeNearestNeighbor;
        DrawDibImage(painter, base.get(), DIBDRAW_STRETCH, area, CKD_RectW());
        interpolationMode = oldMode;
    }

    const int l = RoundToInt(area.left), t = RoundToInt(area.top);
    const int r = RoundToInt(area.right), b = RoundToInt(area.bottom);
    // The cut goes in by 1% of each side, rounded down: an area from 0 to 250 has an inset of 2
    // and keeps columns 3 to 247. Below 100 pixels the inset is 0.
    const int insetX = int((r - l) * 0.01), insetY = int((b - t) * 0.01);
    const int left = l + insetX, top = t + insetY, right = r - insetX, bottom = b - insetY;
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        if (y < top + 1 || y >= bottom) {
            std::fill(row, row + bitmap.width(), QRgb(0));
            continue;
        }
        const auto* opening = reinterpret_cast<const QRgb*>(window.constScanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            // Clears the alpha and leaves the colour bits as they are. Opaque pixels of the base
            // image lie outside the opening.
            if (x < left + 1 || x >= right || qAlpha(opening[x]) == 255)
                row[x] &= 0x00FFFFFFu;
        }
    }
    // The frame is drawn last, stretched to the same area as the base image, so that it lines up
    // with the cut edge and covers it.
    QPainter painter(&bitmap);
    DrawDibImage(painter, frame, DIBDRAW_STRETCH, area, CKD_RectW());
}
