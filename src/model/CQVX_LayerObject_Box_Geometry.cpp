// The image geometry of CQVX_LayerObject_Box: where the image lies in the box
// and how placing, filling, fitting and turning change it.

#include "model/CQVX_LayerObject_Box.h"

#include "model/ImageCover.h"

#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// The sloppy border's inner area: 3/23 of the width and 1/6 of the height
// taken off, half on each side.
constexpr double kSloppyBorderInsetX = 0.13043478260869557;
constexpr double kSloppyBorderInsetY = 0.16666666666666663;

// The angle is normalised first, so 450 degrees counts as 90. Half turns do not count, because
// they leave width and height in place.
bool IsQuarterTurnAngle(double degrees)
{
    const double a = NormalizeDegrees(degrees);
    return IsAlmostEqual(a, 90.0, 5) || IsAlmostEqual(a, 270.0, 5);
}

// p turned about c by the angle (clockwise on the page, y growing downwards).
CKD_PointW TurnPoint(CKD_PointW p, CKD_PointW c, double radians)
{
    const double dx = p.x - c.x, dy = p.y - c.y;
    return CKD_PointW(dx * std::cos(radians) - dy * std::sin(radians) + c.x,
                      dx * std::sin(radians) + dy * std::cos(radians) + c.y);
}

} // namespace

// The area the image has to cover, in page units. A sloppy border on a 230 x 60 box takes 15 off
// the left and right and 5 off the top and bottom, leaving 200 x 50; other frame kinds use the
// whole box.
CKD_RectW CQVX_LayerObject_Box::GetFrameArea() const
{
    CKD_RectW frame = rect;
    if (frameKind == FRAMEKIND_SLOPPYBORDER) {
        const double dx = rect.Width() * kSloppyBorderInsetX * 0.5;
        const double dy = rect.Height() * kSloppyBorderInsetY * 0.5;
        frame = CKD_RectW(rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy);
    }
    return frame;
}

// Gives the image's rectangle in page units before any turn. Its size is the frame area times the
// magnification, then adjusted to the picture's proportions by draw mode; other modes keep the
// stretched size. Offsets count from the frame area's top-left corner. For a 100 x 100 frame and a
// 400 x 200 picture at magnification 1, DIBDRAW_FILL gives 200 x 100 and DIBDRAW_FIT gives 100 x
// 50.
CKD_RectW CQVX_LayerObject_Box::GetImageRect(bool withOffset) const
{
    const CKD_RectW frame = GetFrameArea();
    CKD_RectW r(frame.left, frame.top, 0.0, 0.0);
    if (withOffset) {
        r.left += imageOffsetX;
        r.top += imageOffsetY;
    }
    r.right = r.left + frame.Width() * magnificationX;
    r.bottom = r.top + frame.Height() * magnificationY;

    const double w = RoundToInt(naturalImageRect.Width());
    const double h = RoundToInt(naturalImageRect.Height());
    if (drawMode == DIBDRAW_FILL && w != 0.0 && h != 0.0) {
        // Keeps the top-left and covers the magnified frame area.
        if (h / r.Height() > w / r.Width())
            r.bottom = r.top + (h / w) * r.Width();
        else
            r.right = r.left + r.Height() / (h / w);
    } else if (drawMode == DIBDRAW_FIT && h != 0.0) {
        const double ratio =
            r.Width() > 0.0 && r.Height() > 0.0 ? std::max(w / r.Width(), h / r.Height()) : 1.0;
        // The larger ratio decides, so neither side goes past the magnified frame area: 400 / 100
        // = 4 and 200 / 100 = 2 give 400 / 4 by 200 / 4.
        r.right = r.left + w / ratio;
        r.bottom = r.top + h / ratio;
    }
    return r;
}

// The order is top-left, top-right, bottom-left, bottom-right, named by their places before the
// turn. It does not run around the edge, so joining the points in sequence would cross the shape.
std::vector<CKD_PointW> CQVX_LayerObject_Box::GetRotatedImageCorners() const
{
    const CKD_RectW r = GetImageRect(true);
    const CKD_PointW centre = r.CenterPoint();
    const double a = DegreesToRadians(imageRotation + imageTopAngle);
    return {TurnPoint(CKD_PointW(r.left, r.top), centre, a), TurnPoint(CKD_PointW(r.right, r.top), centre, a),
            TurnPoint(CKD_PointW(r.left, r.bottom), centre, a),
            TurnPoint(CKD_PointW(r.right, r.bottom), centre, a)};
}

// Resets the placement to measure the image at magnification 1, then derives the new one from the
// widths alone. A base width of 200 and a target of 300 give 1.5. The target's height is not used,
// since the height follows from the draw mode. A zero base width leaves the placement reset.
void CQVX_LayerObject_Box::SetImageRect(const CKD_RectW& target)
{
    imageOffsetX = imageOffsetY = 0.0;
    magnificationX = magnificationY = 1.0;
    const CKD_RectW r = GetImageRect(true);
    if (r.Width() == 0.0)
        return;
    // Size grows in step with the magnification while the top-left corner stays put, so the
    // offsets are plain differences of the corners.
    magnificationX = magnificationY = target.Width() / r.Width();
    imageOffsetX = target.left - r.left;
    imageOffsetY = target.top - r.top;
}

// Grows or shrinks the current magnification until the turned image covers the frame area, or lies
// within it for DIBDRAW_FIT, then centres it. Without an image or with an empty image rectangle
// nothing changes.
void CQVX_LayerObject_Box::FillBoxWithImage()
{
    if (!hasImage)
        return;
    const CKD_RectW image = GetImageRect(true);
    const CKD_RectW frame = GetFrameArea();
    if (image.Width() <= 0.0 || image.Height() <= 0.0)
        return;
    // The frame's extent along the turned image's width and height axes is
    // what the image must reach; x and y are the relative growth each needs.
    const double a = DegreesToRadians(NormalizeDegrees(imageTopAngle + imageRotation));
    const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    const double x = (frame.Width() * c + frame.Height() * s) / image.Width() - 1.0;
    const double y = (frame.Width() * s + frame.Height() * c) / image.Height() - 1.0;
    // A 300 x 200 image turned by 90 degrees in a 300 x 200 frame gives x = -0.33 and y = 0.5. The
    // larger value makes it 450 x 300, which covers the frame; the smaller makes it 200 x 133,
    // which fits inside.
    const double growth = drawMode != DIBDRAW_FIT ? std::max(x, y) : std::min(x, y);
    magnificationX *= 1.0 + growth;
    magnificationY *= 1.0 + growth;
    // Must follow the new magnification, because the offsets are computed from the resulting size.
    CenterImageInBox();
}

// Works out the factor from the size a filling image has at magnification 1 and multiplies the
// present magnification by it, so a second call scales again. The offsets are not touched;
// centring is left to the caller.
void CQVX_LayerObject_Box::FitImageInBox()
{
    if (!hasImage)
        return;
    const double boxWidth = rect.Width(), boxHeight = rect.Height();
    const CKD_RectW frame = GetFrameArea();
    const double naturalWidth = naturalImageRect.Width();
    if (naturalWidth == 0.0 || boxWidth == 0.0)
        return;
    const double q = naturalImageRect.Height() / naturalWidth;
    if (q == 0.0)
        return;
    const bool quarter = IsQuarterTurnAngle(imageRotation + imageTopAngle);
    double scale;
    if (boxHeight / boxWidth > q) {
        // k is the image's width when its height fills the box. In a 300 x 200 box with q 0.5, k
        // is 400 and the scale 0.75, so 400 x 200 becomes 300 x 150.
        const double k = boxHeight / q;
        scale = frame.Width() / k;
        if (quarter) {
            // On a quarter turn the image's width runs along the frame's height. If its height
            // would then exceed the frame's width, that side sets the scale instead.
            scale = frame.Height() / k;
            if (boxHeight * scale > frame.Width())
                scale = frame.Width() / boxHeight;
        }
    } else {
        const double k = boxWidth * q;
        scale = frame.Height() / k;
        if (quarter) {
            scale = frame.Width() / k;
            if (boxWidth * scale > frame.Height())
                scale = frame.Height() / boxWidth;
        }
    }
    magnificationX *= scale;
    magnificationY *= scale;
}

// An image larger than the frame area gets negative offsets: 450 in 300 gives -75. The size has to
// be final before this is called.
CKD_PointW CQVX_LayerObject_Box::CenterImageInBox()
{
    // Turning about the centre keeps the centre, so the unturned rectangle
    // centred on the frame area is centred at any angle.
    const CKD_RectW frame = GetFrameArea();
    const CKD_RectW image = GetImageRect(false);
    imageOffsetX = (frame.Width() - image.Width()) / 2;
    imageOffsetY = (frame.Height() - image.Height()) / 2;
    return CKD_PointW(imageOffsetX, imageOffsetY);
}

// Changes the top angle and enlarges the image where a quarter turn would leave the box uncovered,
// then limits the offsets. The old rectangle is taken first because the factor compares it with
// the box.
void CQVX_LayerObject_Box::RotateImage(double degrees)
{
    const double topAngle = NormalizeDegrees(imageTopAngle + degrees);
    const CKD_RectW before = GetImageRect(true);
    const CKD_RectW box = rect;

    double factor = 1.0;
    bool recentre = false;
    if (IsQuarterTurnAngle(topAngle)) {
        // The turned image must still span the box: its height becomes the
        // box's width, or its width the box's height.
        if (box.Width() - before.Height() > 0.01) {
            // A 300 x 200 image in a 300 x 200 box turns to 200 wide, so the factor is 300 / 200 =
            // 1.5.
            factor = box.Width() / before.Height();
            recentre = true;
        } else if (box.Height() - before.Width() > 0.01) {
            factor = box.Height() / before.Width();
            recentre = true;
        }
    }
    imageTopAngle = topAngle;
    magnificationX *= factor;
    magnificationY *= factor;

    CKD_RectW clampRect = before;
    if (recentre) {
        const double l = before.CenterPoint().x - box.CenterPoint().x;
        const double m = before.CenterPoint().y - box.CenterPoint().y;
        const CKD_RectW now = GetImageRect(true);
        const double g = magnificationX;
        imageOffsetX = box.Width() / 2 - now.Width() / 2 + g * l;
        imageOffsetY = box.Height() / 2 - now.Height() / 2 + g * m;
        clampRect = CKD_RectW(box.left, box.top, box.left + now.Width(), box.top + now.Height());
    }
    ClampImageOffset(clampRect);
}

// Limits the offsets to the band from GetImageCoverBounds. Just the size of the passed rectangle
// matters: it is moved to the frame area's corner, from which offsets are counted, and the
// caller's copy is changed too.
void CQVX_LayerObject_Box::ClampImageOffset(CKD_RectW& image)
{
    const CKD_RectW frame = GetFrameArea();
    image = CKD_RectW(frame.left, frame.top, frame.left + image.Width(), frame.top + image.Height());
    const CKD_RectW band = GetImageCoverBounds(frame, image);
    // Where the image is too small for the band, the bottom and the left limits win.
    if (image.top + imageOffsetY < band.top)
        imageOffsetY = band.top - image.top;
    // With image.bottom 300, an offset of 40 and a band ending at 320, the overshoot of 20 is
    // taken off and the offset becomes 20.
    if (image.bottom + imageOffsetY > band.bottom)
        imageOffsetY -= image.bottom + imageOffsetY - band.bottom;
    if (image.right + imageOffsetX > band.right)
        imageOffsetX -= image.right + imageOffsetX - band.right;
    if (image.left + imageOffsetX < band.left)
        imageOffsetX = band.left - image.left;
}

// Turns the frame back by the image's angle instead of turning the image, so the test compares
// upright rectangles. If the frame's corners lie inside the image, so does the whole frame. The
// caution kind is written just when an area is uncovered and the pointer is not null.
bool CQVX_LayerObject_Box::CheckUncoveredArea(int* cautionKind) const
{
    if (!hasImage)
        return false;
    const CKD_RectW frame = GetFrameArea();
    const CKD_RectW image = GetImageRect(true);
    const CKD_PointW centre = image.CenterPoint();
    // The frame's corners in the unturned image's coordinates.
    const double a = -DegreesToRadians(imageRotation + imageTopAngle);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    const CKD_PointW corners[4] = {CKD_PointW(frame.left, frame.top), CKD_PointW(frame.right, frame.top),
                                   CKD_PointW(frame.left, frame.bottom), CKD_PointW(frame.right, frame.bottom)};
    // The first corner sets all four limits, so the zeros they start with cannot widen the range.
    for (int i = 0; i < 4; ++i) {
        const CKD_PointW p = TurnPoint(corners[i], centre, a);
        minX = i ? std::min(minX, p.x) : p.x;
        maxX = i ? std::max(maxX, p.x) : p.x;
        minY = i ? std::min(minY, p.y) : p.y;
        maxY = i ? std::max(maxY, p.y) : p.y;
    }
    // One length unit of slack.
    if (maxX - 1 > image.right || maxY - 1 > image.bottom || image.left > minX + 1 || image.top > minY + 1) {
        if (cautionKind)
            *cautionKind = CAUTION_UNCOVERED;
        return true;
    }
    return false;
}
