/*
 * Works out where the picture of an image box lies after the box was dragged to a new size. The
 * new frame must already be in box.rect; the old frame, the old image rectangle and the handle are
 * passed in. Cropping limits the frame to the picture, while growth and shrinking pick a new image
 * rectangle from how the picture's edges lay against the old frame. One-axis changes go through
 * SAxisView, with separate rules for right-angle turns and for other turns, which are judged on
 * the turned bounds. StoreImageRect then converts the chosen rectangle to offset and
 * magnification, whereas growth on both axes works on those values directly.
 */
#include "model/ImageBoxResize.h"

#include "model/CQVX_LayerObject_Box.h"
#include "model/ImageCover.h"

#include "shared/GeometryUtils.h"
#include "shared/ImageFileLoad.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.1415926535;
// A side of the box must differ by more than this before a rule reacts to it, so rounding alone
// does not move the picture. kAligned is the finer test for an image edge lying on a box edge.
constexpr double kChanged = 0.001;
constexpr double kAligned = 0.0001;
constexpr double kEqualSize = 0.01;
constexpr double kTurnedShrinkTolerance = 2.0001;
// An image overhanging both ends is pushed this far past the moving edge instead of just onto it.
// kTurnedPush does the same for turned bounds, and kTurnedMargin is added to a wanted length
// before the scale is taken.
constexpr double kRightAnglePush = 50.0;
constexpr double kTurnedPush = 30.0;
constexpr double kTurnedMargin = 4.0;
constexpr double kAngleTolerance = 0.00001;

// One axis of a rectangle seen with the moving edge at the high end: along a
// flipped axis the coordinates are negated so that every rule reads the same.
struct SSpan {
    double lo = 0.0;
    double hi = 0.0;
    double Length() const { return hi - lo; }
    double Mid() const { return lo + (hi - lo) / 2; }
};

// Lets one set of rules serve all four sides. For a box from 10 to 60 whose low edge moves, the
// flipped Along gives -60 to -10, so the moving edge is the high end; Make negates and swaps back.
// Across is never flipped.
struct SAxisView {
    bool vertical = false;
    bool flip = false;

    SSpan Along(const CKD_RectW& r) const
    {
        const double s = vertical ? r.top : r.left;
        const double e = vertical ? r.bottom : r.right;
        return flip ? SSpan{-e, -s} : SSpan{s, e};
    }
    SSpan Across(const CKD_RectW& r) const
    {
        return vertical ? SSpan{r.left, r.right} : SSpan{r.top, r.bottom};
    }
    CKD_RectW Make(SSpan along, SSpan across) const
    {
        if (flip)
            along = SSpan{-along.hi, -along.lo};
        return vertical ? CKD_RectW(across.lo, along.lo, across.hi, along.hi)
                        : CKD_RectW(along.lo, across.lo, along.hi, across.hi);
    }
    // Moves a rectangle along the axis by `d` in the view's direction.
    CKD_RectW Shift(CKD_RectW r, double d) const
    {
        const double real = flip ? -d : d;
        if (vertical)
            r.Offset(0.0, real);
        else
            r.Offset(real, 0.0);
        return r;
    }
};

SSpan ScaleAbout(SSpan span, double k)
{
    const double half = span.Length() * k / 2;
    const double mid = span.Mid();
    return SSpan{mid - half, mid + half};
}

CKD_RectW ScaleRectAboutCentre(const CKD_RectW& r, double k)
{
    CKD_RectW out = r;
    out.InflateCentered(r.Width() * (k - 1.0), r.Height() * (k - 1.0));
    return out;
}

bool IsFinite(const CKD_RectW& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

double ImageTurn(const CQVX_LayerObject_Box& box)
{
    // fmod keeps the sign, so a sum of -90 becomes 270, while 420 becomes 60.
    double turn = std::fmod(box.imageRotation + box.imageTopAngle, 360.0);
    if (turn < 0.0)
        turn += 360.0;
    return turn;
}

bool IsRightAngle(double turn)
{
    // 360 is in the list because a turn just below a full circle, such as 359.999999, is within
    // the tolerance of 360 but far from 0.
    for (double q : {0.0, 90.0, 180.0, 270.0, 360.0})
        if (std::abs(turn - q) < kAngleTolerance)
            return true;
    return false;
}

// The bounds of the image rectangle turned by its turn about its centre.
CKD_RectW TurnedExtent(const CKD_RectW& image, double turn)
{
    std::vector<CKD_PointW> corners;
    GetRotatedRectCorners(&image, turn, corners);
    CKD_PointW byX[4] = {corners[0], corners[1], corners[2], corners[3]};
    CKD_PointW byY[4] = {corners[0], corners[1], corners[2], corners[3]};
    SortCornersByX(byX);
    SortCornersByY(byY);
    // The sorts put the largest value first, so index 3 holds left and top and index 0 right and
    // bottom. The bounds share the centre of the unturned image, which lets callers place the
    // image by the centre of its bounds.
    return CKD_RectW(byX[3].x, byY[3].y, byX[0].x, byY[0].y);
}

// A corner of the rectangle turned by the box angle about its centre.
CKD_PointW TurnedCorner(const CKD_RectW& r, double degrees, CKD_PointW corner)
{
    const double t = degrees * 2.0 * kPi / 360.0;
    const CKD_PointW c = r.CenterPoint();
    const double dx = corner.x - c.x;
    const double dy = corner.y - c.y;
    return CKD_PointW(c.x + dx * std::cos(t) - dy * std::sin(t), c.y + dx * std::sin(t) + dy * std::cos(t));
}

CKD_PointW Difference(CKD_PointW a, CKD_PointW b) { return CKD_PointW(a.x - b.x, a.y - b.y); }

void OffsetBoth(CKD_RectW& b, CKD_RectW& i, CKD_PointW d)
{
    b.Offset(d.x, d.y);
    i.Offset(d.x, d.y);
}

// Keeps R's size and moves it into the band in which it covers N.
CKD_RectW KeepInCoverBand(const CKD_RectW& box, CKD_RectW r)
{
    // The band is computed for r as passed in, and at most one edge per axis is corrected. Only
    // the position changes, so the scale the caller chose survives.
    const CKD_RectW band = GetImageCoverBounds(box, r);
    if (r.left < band.left)
        r.Offset(band.left - r.left, 0.0);
    else if (r.right > band.right)
        r.Offset(band.right - r.right, 0.0);
    if (r.top < band.top)
        r.Offset(0.0, band.top - r.top);
    else if (r.bottom > band.bottom)
        r.Offset(0.0, band.bottom - r.bottom);
    return r;
}

void StoreFollowed(CQVX_LayerObject_Box& box, const CKD_RectW& r)
{
    // box.rect must already hold the new frame, since the cover band is taken from it.
    StoreImageRect(box, KeepInCoverBand(box.rect, r));
}

// Handles 0 to 3 are the corners clockwise from the top left, 4 is the top side and 7 the left.
// Handles 5 and 6 move neither top nor left, so the top-left corner is their fixed point.
bool HeightMovesTop(int handle) { return handle == 0 || handle == 1 || handle == 4; }
bool WidthMovesLeft(int handle) { return handle == 0 || handle == 3 || handle == 7; }

// The image scaled by k along and across (about its centre across), placed
// along at [lo, lo + k x length].
CKD_RectW ScaleAlong(const SAxisView& v, const CKD_RectW& image, double k, double lo)
{
    const SSpan along = v.Along(image);
    return v.Make(SSpan{lo, lo + along.Length() * k}, ScaleAbout(v.Across(image), k));
}

// Scaled to span [lo, hi] along, centred across.
CKD_RectW SpanAlong(const SAxisView& v, const CKD_RectW& image, double lo, double hi)
{
    const double length = v.Along(image).Length();
    if (length == 0.0)
        return image;
    // The factor applies across as well, which keeps the aspect: an image 60 long spanned to 90
    // also becomes 1.5 times as wide.
    return ScaleAlong(v, image, (hi - lo) / length, lo);
}

// One-axis growth of a right-angle image.
CKD_RectW GrowRightAngle(const SAxisView& v, const CKD_RectW& before, const CKD_RectW& image,
                         const CKD_RectW& after)
{
    const SSpan b = v.Along(before);
    const SSpan n = v.Along(after);
    const SSpan i = v.Along(image);
    // growth is how far the moving edge travelled and r the ratio of new to old length, taken as 1
    // when the old box had no length.
    const double growth = n.hi - b.hi;
    const double r = b.Length() != 0.0 ? n.Length() / b.Length() : 1.0;

    const bool topLeftOn = image.left == before.left && image.top == before.top;
    // An image starting exactly at the box's top-left corner is stretched over the whole new
    // length. In the vertical view this holds only while its bottom does not pass the old box; the
    // horizontal view does not ask about the right edge.
    const bool firstRule =
        topLeftOn && (!v.vertical || (v.flip ? image.bottom <= before.bottom + kChanged : image.bottom <= before.bottom));
    if (firstRule)
        return SpanAlong(v, image, n.lo, n.hi);

    // Each end of the image is aligned with the box, inside it (gap) or past it (over), and the
    // three exclude each other. The rules below are tried in order and the first match decides;
    // without a match the image stays.
    const bool alignedFixed = std::abs(i.lo - b.lo) <= kAligned;
    const bool alignedMoving = std::abs(i.hi - b.hi) <= kAligned;
    const bool gapFixed = !alignedFixed && i.lo > b.lo;
    const bool gapMoving = !alignedMoving && i.hi < b.hi;
    const bool overFixed = !alignedFixed && i.lo < b.lo;
    const bool overMoving = !alignedMoving && i.hi > b.hi;
    // A fixed top or left edge counts only when exact.
    const bool alignedFixedStrict = v.flip ? alignedFixed : i.lo == b.lo;

    if (alignedFixed && alignedMoving)
        return SpanAlong(v, image, n.lo, n.hi);
    // The image stays on the moving edge and its gap grows with the box: in a box of 0 to 100
    // grown to 150, an image at 20 to 100 goes to 30 to 150.
    if (gapFixed && alignedMoving)
        return ScaleAlong(v, image, r, n.hi - i.Length() * r);
    if (gapFixed && gapMoving) {
        const double a = i.lo - b.lo;
        const double g = b.hi - i.hi;
        const double remaining = n.Length() - r * i.Length();
        // The free length is shared in the ratio of the old gaps. For a box of 0 to 100 grown to
        // 150 and an image at 20 to 80, the image becomes 90 long, 60 remain, and it lands at 30
        // to 120.
        return ScaleAlong(v, image, r, n.lo + remaining * a / (a + g));
    }
    if (alignedFixedStrict && gapMoving)
        return ScaleAlong(v, image, r, n.lo);
    // The image travels with the moving edge unless that would uncover the fixed end. With growth
    // 50 and a box of 0 to 150, an image at -80 to 90 moves to -30 to 140; one at -30 to 90 would
    // start at 20, so it is stretched over 0 to 140.
    if (overFixed && !overMoving) {
        const SSpan moved{i.lo + growth, i.hi + growth};
        if (moved.lo > n.lo)
            return SpanAlong(v, image, n.lo, moved.hi);
        return v.Shift(image, growth);
    }
    if (overFixed && overMoving) {
        if (!(i.Length() > n.Length()))
            return SpanAlong(v, image, n.lo, n.hi);
        if (i.hi >= n.hi)
            return image;
        // With the box grown from 100 to 150, an image at -200 to 120 is shifted by 80 to -120 to
        // 200. If the shift would open a gap at the fixed end, the image is fitted to the box
        // instead.
        const double shift = n.hi + kRightAnglePush - i.hi;
        if (i.lo + shift > n.lo)
            return SpanAlong(v, image, n.lo, n.hi);
        return v.Shift(image, shift);
    }
    // Only the moving end has to be reached again: an image at 20 to 120 in a box grown to 150 is
    // spanned over 20 to 150. An exactly aligned fixed end takes the new box's own edge.
    if ((alignedFixed || gapFixed) && overMoving) {
        if (i.hi >= n.hi)
            return image;
        return SpanAlong(v, image, i.lo == b.lo ? n.lo : i.lo, n.hi);
    }
    return image;
}

// Scaled by k about its centre and moved along so that its centre lies
// midway in [lo, hi].
CKD_RectW ScaleAndCentre(const SAxisView& v, const CKD_RectW& image, double k, double lo, double hi)
{
    const CKD_RectW scaled = ScaleRectAboutCentre(image, k);
    // lo and hi may bound the turned extent although the unturned rectangle is moved, because both
    // have the same centre.
    return v.Shift(scaled, (lo + (hi - lo) / 2) - v.Along(scaled).Mid());
}

// One-axis growth of a turned image, judged on its turned extent.
CKD_RectW GrowTurned(const SAxisView& v, const CKD_RectW& before, const CKD_RectW& image, const CKD_RectW& after,
                     double turn)
{
    const SSpan b = v.Along(before);
    const SSpan n = v.Along(after);
    const SSpan e = v.Along(TurnedExtent(image, turn));
    const double growth = n.hi - b.hi;
    if (e.Length() == 0.0)
        return image;
    if (e.lo < b.lo && e.hi > b.hi) {
        if (e.hi >= n.hi)
            return image;
        // The extent is moved to end 30 past the moving edge. When that would pull its other end
        // inside the box, the image is scaled to the new length and centred.
        const double shift = n.hi - e.hi + kTurnedPush;
        if (e.lo + shift > n.lo)
            return ScaleAndCentre(v, image, n.Length() / e.Length(), n.lo, n.hi);
        return v.Shift(image, shift);
    }
    if (std::abs(e.lo - b.lo) <= kAligned && std::abs(e.hi - b.hi) <= kAligned)
        return ScaleAndCentre(v, image, n.Length() / e.Length(), n.lo, n.hi);
    if (e.hi < b.hi && e.lo < b.lo) {
        if (e.lo + growth > n.lo) {
            // For a box of 0 to 100 grown to 150 and an extent of -10 to 80, a plain shift would
            // start at 40. The extent is therefore scaled by 134 / 90 and centred on 0 to 130,
            // reaching 2 past each end.
            const double nearEnd = e.hi + growth;
            return ScaleAndCentre(v, image, (nearEnd - n.lo + kTurnedMargin) / e.Length(), n.lo, nearEnd);
        }
        return v.Shift(image, growth);
    }
    if (e.hi > b.hi && e.lo > b.lo) {
        if (e.hi >= n.hi)
            return image;
        // The fixed end keeps its gap: an extent of 20 to 120 in a box grown to 150 is scaled by
        // 1.34 and centred on 20 to 150, again with 2 to spare at each end.
        return ScaleAndCentre(v, image, (n.hi - e.lo + kTurnedMargin) / e.Length(), e.lo, n.hi);
    }
    if (e.hi < b.hi && e.lo > b.lo) {
        // Both gaps keep their size: with growth 50, an extent of 20 to 80 becomes 20 to 130 in a
        // box that went from 100 to 150.
        const double nearEnd = e.hi + growth;
        return ScaleAndCentre(v, image, (nearEnd - e.lo) / e.Length(), e.lo, nearEnd);
    }
    return image;
}

// Both axes changed with a corner handle.
void FollowBothAxes(CQVX_LayerObject_Box& box, const CKD_RectW& before, const CKD_RectW& image, bool turned)
{
    const CKD_RectW after = box.rect;
    if (before.Width() == 0.0 || before.Height() == 0.0 || image.Width() == 0.0 || image.Height() == 0.0)
        return;
    const double sx = after.Width() / before.Width();
    const double sy = after.Height() / before.Height();
    // Each axis asks which magnification would make the image grow as much as the box did on that
    // axis. A 0 means that the picture could not be read or the frame has no extent, and the box
    // is left alone.
    const double mx = GetMagnificationForImageWidth(after, box, image.Width() * sx);
    const double my = GetMagnificationForImageHeight(after, box, image.Height() * sy);
    if (mx == 0.0 || my == 0.0 || !std::isfinite(mx) || !std::isfinite(my))
        return;
    // One magnification serves both axes to keep the aspect, and it does not go below 1, where the
    // picture just covers the frame. The offsets were scaled per axis and are corrected to match:
    // with mx 3 and my 2, an offsetX of 30 becomes 20.
    const double m = std::max(1.0, std::min(mx, my));
    double offsetX = box.imageOffsetX * sx;
    double offsetY = box.imageOffsetY * sy;
    if (m != mx)
        offsetX *= m / mx;
    if (m != my)
        offsetY *= m / my;
    box.imageOffsetX = offsetX;
    box.imageOffsetY = offsetY;
    box.magnificationX = m;
    box.magnificationY = m;

    CKD_RectW g = box.GetImageRect(true);
    if (g.Width() == 0.0 || g.Height() == 0.0)
        return;
    // This is how far the box centre has moved within the image, as a fraction of the image's
    // width. If it was at 0.5 and is now at 0.6, an unturned image is moved right by a tenth of
    // its width.
    const double placeX = (after.left - g.left + after.Width() / 2) / g.Width() -
                          (before.left - image.left + before.Width() / 2) / image.Width();
    const double placeY = (after.top - g.top + after.Height() / 2) / g.Height() -
                          (before.top - image.top + before.Height() / 2) / image.Height();
    box.imageOffsetX += placeX * (turned ? m * after.Width() : g.Width());
    box.imageOffsetY += placeY * (turned ? m * after.Height() : g.Height());

    g = box.GetImageRect(true);
    // An edge that touched or passed the old box is brought back to the new one if it now falls
    // short. For a turned image only the right and bottom edges are treated.
    const auto reached = [](double imageEdge, double boxEdge, bool beyond) {
        return beyond || std::abs(imageEdge - boxEdge) <= kChanged;
    };
    if (!turned && reached(image.left, before.left, image.left < before.left) && g.left > after.left)
        box.imageOffsetX -= g.left - after.left;
    if (reached(image.right, before.right, image.right > before.right) && g.right < after.right)
        box.imageOffsetX += after.right - g.right;
    if (!turned && reached(image.top, before.top, image.top < before.top) && g.top > after.top)
        box.imageOffsetY -= g.top - after.top;
    if (reached(image.bottom, before.bottom, image.bottom > before.bottom) && g.bottom < after.bottom)
        box.imageOffsetY += after.bottom - g.bottom;
}

} // namespace

// Sorts in descending order. Each pass carries the smallest remaining point to the end, so the
// next pass can stop one place earlier.
void SortCornersByX(CKD_PointW points[4])
{
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < 3 - pass; ++i)
            if (points[i].x < points[i + 1].x)
                std::swap(points[i], points[i + 1]);
}

void SortCornersByY(CKD_PointW points[4])
{
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < 3 - pass; ++i)
            if (points[i].y < points[i + 1].y)
                std::swap(points[i], points[i + 1]);
}

namespace {

// Whether the image at magnification 1 meets the frame's width; false for an
// unreadable image or a frame without extent.
bool ReadFit(const CKD_RectW& frame, const CQVX_LayerObject_Box& box, double& pw, double& ph, bool& meetsWidth)
{
    int width = 0, height = 0;
    if (!GetImagePixelSize(box.path, &width, &height, true) || width <= 0 || height <= 0)
        return false;
    if (!(frame.Width() > 0.0) || !(frame.Height() > 0.0))
        return false;
    pw = width;
    ph = height;
    // A 200 x 300 picture in a 100 x 100 frame gives 3 > 2, so it meets the width and measures 100
    // x 150 at magnification 1.
    meetsWidth = ph / frame.Height() > pw / frame.Width();
    return true;
}

} // namespace

double GetMagnificationForImageWidth(const CKD_RectW& frame, const CQVX_LayerObject_Box& box, double width)
{
    double pw = 0.0, ph = 0.0;
    bool meetsWidth = false;
    if (!ReadFit(frame, box, pw, ph, meetsWidth))
        return 0.0;
    // When the picture meets the height, the wanted width is first converted to a height: a 300 x
    // 200 picture shown 300 wide is 200 high, which in a frame 100 high is magnification 2.
    return meetsWidth ? width / frame.Width() : (ph / pw) * width / frame.Height();
}

double GetMagnificationForImageHeight(const CKD_RectW& frame, const CQVX_LayerObject_Box& box, double height)
{
    double pw = 0.0, ph = 0.0;
    bool meetsWidth = false;
    if (!ReadFit(frame, box, pw, ph, meetsWidth))
        return 0.0;
    return meetsWidth ? (pw / ph) * height / frame.Width() : height / frame.Height();
}

void StoreImageRect(CQVX_LayerObject_Box& box, const CKD_RectW& image)
{
    if (!IsFinite(image) || image.Width() == 0.0)
        return;
    const double oldX = box.imageOffsetX, oldY = box.imageOffsetY;
    const double oldMx = box.magnificationX, oldMy = box.magnificationY;
    // The neutral state gives the reference rectangle to compare with. If that runs from 10 to 110
    // and the wanted image from 30 to 230, magnification is 2 and offsetX 20. The wanted height is
    // not used, so the picture's own aspect decides it.
    box.imageOffsetX = 0.0;
    box.imageOffsetY = 0.0;
    box.magnificationX = 1.0;
    box.magnificationY = 1.0;
    const CKD_RectW g = box.GetImageRect(true);
    const double m = image.Width() / g.Width();
    if (g.Width() == 0.0 || !std::isfinite(m) || !IsFinite(g)) {
        // Offset and magnification are saved with the page: keep them defined.
        box.imageOffsetX = oldX;
        box.imageOffsetY = oldY;
        box.magnificationX = oldMx;
        box.magnificationY = oldMy;
        return;
    }
    box.magnificationX = m;
    box.magnificationY = m;
    box.imageOffsetX = image.left - g.left;
    box.imageOffsetY = image.top - g.top;
}

void CropImageToResizedBox(CQVX_LayerObject_Box& box, CKD_RectW before, CKD_RectW image, int handle)
{
    const CKD_RectW after = box.rect;
    const CKD_RectW remembered = before;
    const bool turnedBox = box.angle != 0.0;
    // A turned box rotates about its centre, so resizing it also moves the unturned rectangle. The
    // old frame and image are shifted until the corner opposite the drag coincides in both frames;
    // only then can edges be compared.
    if (turnedBox) {
        CKD_PointW d(0.0, 0.0);
        switch (handle) {
        case 2: case 5: case 6:
            d = Difference(after.TopLeft(), before.TopLeft());
            break;
        case 0: case 4: case 7:
            d = CKD_PointW(after.right - before.right, after.bottom - before.bottom);
            break;
        case 1:
            d = CKD_PointW(after.left - before.left, after.bottom - before.bottom);
            break;
        case 3:
            d = CKD_PointW(after.right - before.right, after.top - before.top);
            break;
        default:
            break;
        }
        OffsetBoth(before, image, d);
    }
    const double turn = ImageTurn(box);
    const CKD_RectW e = IsRightAngle(turn) ? image : TurnedExtent(image, turn);

    CKD_RectW result = after;
    if (std::abs(after.Height() - before.Height()) > kChanged) {
        // The frame may grow only as far as the picture reaches. With the top dragged from 100 to
        // 40, an image top of 70 stops it at 70, one of 20 allows 40, and one of 100 or more
        // leaves it at 100. An edge dragged inwards is kept as dragged.
        if (after.top < before.top)
            result.top = e.top >= before.top ? before.top : (e.top >= after.top ? e.top : after.top);
        else if (after.bottom >= before.bottom)
            result.bottom = e.bottom <= before.bottom ? before.bottom : (e.bottom <= after.bottom ? e.bottom : after.bottom);
    }
    if (std::abs(after.Width() - before.Width()) > kChanged) {
        if (after.left < before.left)
            result.left = e.left >= before.left ? before.left : (e.left >= after.left ? e.left : after.left);
        else if (after.right > before.right)
            result.right = e.right <= before.right ? before.right : (e.right <= after.right ? e.right : after.right);
    }
    box.rect = result;

    if (turnedBox) {
        // The fixed corner stays where it was on the page.
        CKD_PointW oldCorner, newCorner;
        switch (handle) {
        case 2: case 5: case 6:
            oldCorner = remembered.TopLeft();
            newCorner = result.TopLeft();
            break;
        case 1:
            oldCorner = CKD_PointW(remembered.left, remembered.bottom);
            newCorner = CKD_PointW(result.left, result.bottom);
            break;
        case 3:
            oldCorner = CKD_PointW(remembered.right, remembered.top);
            newCorner = CKD_PointW(result.right, result.top);
            break;
        default:
            oldCorner = CKD_PointW(remembered.right, remembered.bottom);
            newCorner = CKD_PointW(result.right, result.bottom);
            break;
        }
        // Each corner is turned about the centre of its own rectangle, as the centre moves with
        // the size. The remembered frame is used because before was shifted above. Box and image
        // then move together, so the picture keeps its place in the frame.
        const CKD_PointW d = Difference(TurnedCorner(remembered, box.angle, oldCorner),
                                        TurnedCorner(result, box.angle, newCorner));
        box.rect.Offset(d.x, d.y);
        image.Offset(d.x, d.y);
    }
    // Stored last, once box.rect is final, and without the cover band that the follow functions
    // apply.
    StoreImageRect(box, image);
}

void FollowBoxGrowth(CQVX_LayerObject_Box& box, CKD_RectW before, CKD_RectW image, int handle)
{
    const CKD_RectW after = box.rect;
    // For side handles of a turned box, the old frame and image are first shifted so that the
    // corner that stays fixed agrees with the new frame. Corner handles are not shifted here.
    if (box.angle != 0.0) {
        if (handle == 5 || handle == 6)
            OffsetBoth(before, image, Difference(after.TopLeft(), before.TopLeft()));
        else if (handle == 4 || handle == 7)
            OffsetBoth(before, image, CKD_PointW(after.right - before.right, after.bottom - before.bottom));
    }
    const double turn = ImageTurn(box);
    const bool rightAngle = IsRightAngle(turn);
    if (rightAngle && handle < 4) {
        // An image that reached the old right or bottom edge is kept reaching the new one. These
        // offsets feed FollowBothAxes or stand alone; the one-axis rules replace them when they
        // store a rectangle.
        const CKD_RectW g = box.GetImageRect(true);
        if ((image.right > before.right || std::abs(image.right - before.right) <= kChanged) && g.right < after.right)
            box.imageOffsetX += after.right - g.right;
        if ((image.bottom > before.bottom || std::abs(image.bottom - before.bottom) <= kChanged) &&
            g.bottom < after.bottom)
            box.imageOffsetY += after.bottom - g.bottom;
    }

    const double dW = after.Width() - before.Width();
    const double dH = after.Height() - before.Height();
    if (dH > kChanged && std::abs(dW) < kChanged) {
        // The flip turns a moving top into the high end, as the growth rules expect. A corner
        // handle that changed only one side is handled here too.
        const SAxisView v{true, HeightMovesTop(handle)};
        StoreFollowed(box, rightAngle ? GrowRightAngle(v, before, image, after) : GrowTurned(v, before, image, after, turn));
    } else if (dW > kChanged && std::abs(dH) < kChanged) {
        const SAxisView v{false, WidthMovesLeft(handle)};
        StoreFollowed(box, rightAngle ? GrowRightAngle(v, before, image, after) : GrowTurned(v, before, image, after, turn));
    } else if (std::abs(dW) > kChanged && std::abs(dH) > kChanged && handle < 4 &&
               ((image.top < before.top && image.bottom > before.bottom) ||
                (image.left < before.left && image.right > before.right))) {
        // Runs when the image overhung both ends of at least one axis. Other corner drags that
        // change both sides keep the placement reached above.
        FollowBothAxes(box, before, image, !rightAngle);
    }
}

namespace {

// Widens a scaled image that no longer spans N across, keeping its aspect.
// `keep` says where along it stays: -1 its low end, 1 its high end, 0 its centre.
CKD_RectW WidenAcross(const SAxisView& v, const CKD_RectW& scaled, const SSpan& nAcross, int keep, int side)
{
    const SSpan across = v.Across(scaled);
    const SSpan along = v.Along(scaled);
    if (across.Length() <= 0.0 || across.Length() >= nAcross.Length())
        return scaled;
    // If N is 100 across and the scaled image only 80, both directions grow by 1.25, so a length
    // of 40 along becomes 50.
    const double k = nAcross.Length() / across.Length();
    SSpan newAcross = ScaleAbout(across, k);
    if (side > 0) // overhanging at the low side only: extended there
        newAcross = SSpan{across.hi - nAcross.Length(), across.hi};
    else if (side < 0)
        newAcross = SSpan{across.lo, across.lo + nAcross.Length()};
    const double length = along.Length() * k;
    SSpan newAlong = ScaleAbout(along, k);
    if (keep < 0)
        newAlong = SSpan{along.lo, along.lo + length};
    else if (keep > 0)
        newAlong = SSpan{along.hi - length, along.hi};
    return v.Make(newAlong, newAcross);
}

CKD_RectW ShrinkRightAngle(const SAxisView& v, const CKD_RectW& before, const CKD_RectW& image,
                           const CKD_RectW& after, bool lowMoves)
{
    const SSpan b = v.Along(before), n = v.Along(after), i = v.Along(image);
    const SSpan bc = v.Across(before), nc = v.Across(after), c = v.Across(image);
    const double s = b.Length() - n.Length();
    const double r = n.Length() / b.Length();
    // a and g are the gaps at the low and high end, negative where the image overhangs. The view
    // is not flipped for shrinking, so lowMoves tells which edge moved. The division for r relies
    // on FollowBoxShrink having refused a zero length.
    const double a = i.lo - b.lo;
    const double g = b.hi - i.hi;
    const bool wider = c.Length() > bc.Length() && std::abs(c.Length() - bc.Length()) > kEqualSize;
    const bool asWide = std::abs(c.Length() - bc.Length()) <= kEqualSize;
    const bool overLow = c.lo < bc.lo, overHigh = c.hi > bc.hi;

    if (std::abs(i.Length() - b.Length()) <= kEqualSize && image.left == before.left && image.top == before.top)
        return v.Make(SSpan{n.Mid() - i.Length() / 2, n.Mid() + i.Length() / 2}, nc);
    if (wider) {
        CKD_RectW scaled;
        int keep = 0, side = 0;
        if (i.lo == b.lo) {
            scaled = ScaleAlong(v, image, r, n.lo);
            if (!v.vertical) {
                // A left-aligned image of a narrowed box that no longer
                // spans it from top to bottom takes the box's top and bottom;
                // one still at least as wide as the box is centred on it.
                const SSpan along = v.Along(scaled);
                const SSpan across = v.Across(scaled);
                const bool reachesBox = along.Length() >= n.Length();
                CKD_RectW widened = scaled;
                if (across.Length() > 0.0 && across.Length() <= nc.Length()) {
                    // Box 100 x 100 narrowed to 50, image 100 wide and 120 high: scaling by 0.5
                    // gives 50 x 60, too low for the box, so it is widened by 100 / 60 to about 83
                    // x 100. It reached the box's width, so it is centred at about -17 to 67.
                    const double k = nc.Length() / across.Length();
                    widened = v.Make(SSpan{along.lo, along.lo + along.Length() * k}, nc);
                }
                if (reachesBox)
                    widened = v.Shift(widened, n.Mid() - v.Along(widened).Mid());
                return widened;
            }
            const bool tallerThanBox = v.Along(scaled).Length() > n.Length();
            CKD_RectW widened = WidenAcross(v, scaled, nc, -1, 0);
            if (tallerThanBox)
                widened = v.Shift(widened, n.Mid() - v.Along(widened).Mid());
            return widened;
        } else if (a > 0.0 && g > 0.0) {
            if (lowMoves) {
                // With the box cut from 0 to 100 down to 40 to 100, an image at 20 to 80 is scaled
                // by 0.6 and starts at 40 + 12, giving 52 to 88.
                scaled = ScaleAlong(v, image, r, n.lo + r * a);
            } else {
                // For the high edge moving from 100 to 60, the same image shrinks about its centre
                // to 32 to 68 and is shifted by -20, giving 12 to 48.
                scaled = v.Shift(ScaleRectAboutCentre(image, r), -s * a / (a + g));
            }
        } else if ((g > 0.0 || a > 0.0) && (overLow || overHigh)) {
            const bool gapHigh = g > 0.0;
            const SSpan along{0.0, i.Length() * r};
            SSpan across = ScaleAbout(c, r);
            // An image overhanging on one side only shrinks towards the side where it does not
            // overhang, so that edge stays put. side passes this on in case WidenAcross has to
            // enlarge it again.
            if (overHigh && !overLow) {
                across = SSpan{c.lo, c.lo + c.Length() * r};
                side = -1;
            } else if (overLow && !overHigh) {
                across = SSpan{c.hi - c.Length() * r, c.hi};
                side = 1;
            }
            // The one gap shrinks with the box: from 100 to 80, an image at -20 to 90 has its gap
            // of 10 cut to 8 and comes to lie at -16 to 72.
            const double lo = gapHigh ? n.hi - r * g - along.Length() : n.lo + r * a;
            scaled = v.Make(SSpan{lo, lo + along.Length()}, across);
            keep = gapHigh ? 1 : -1;
        } else {
            // A wider image without a usable gap matches none of the moving rules below and is
            // returned unchanged.
            goto notWider;
        }
        return WidenAcross(v, scaled, nc, keep, side);
    }
notWider:
    if (asWide)
        return v.Shift(image, n.Mid() - b.Mid());
    if (a > 0.0 && g > 0.0) {
        if (i.Length() > n.Length())
            return v.Shift(image, n.Mid() - i.Mid());
        // The size is kept and each gap gives up its share of the shrink. From 100 to 80 with an
        // image at 10 to 60, the gaps 10 and 40 become 6 and 24.
        const double lo = n.lo + a - s * a / (a + g);
        return v.Shift(image, lo - i.lo);
    }
    if (a < 0.0 && g < 0.0)
        return image;
    if (c.Length() < bc.Length())
        return v.Shift(image, n.Mid() - b.Mid());
    return image;
}

// Scaled by k about its centre, widened to span N across, centred on [lo, hi].
CKD_RectW ScaleWidenCentre(const SAxisView& v, const CKD_RectW& image, double k, const SSpan& nAcross, double turn,
                           double lo, double hi)
{
    CKD_RectW scaled = ScaleRectAboutCentre(image, k);
    // Coverage across is tested on the turned bounds after scaling. Widening may make the image
    // longer than [lo, hi], but it is still centred there.
    const SSpan extent = v.Across(TurnedExtent(scaled, turn));
    if (extent.Length() > 0.0 && extent.Length() < nAcross.Length())
        scaled = ScaleRectAboutCentre(scaled, nAcross.Length() / extent.Length());
    return v.Shift(scaled, (lo + (hi - lo) / 2) - v.Along(scaled).Mid());
}

CKD_RectW ShrinkTurned(const SAxisView& v, const CKD_RectW& before, const CKD_RectW& image, const CKD_RectW& after,
                       bool lowMoves, double turn)
{
    const CKD_RectW extent = TurnedExtent(image, turn);
    const SSpan b = v.Along(before), n = v.Along(after), e = v.Along(extent);
    const SSpan bc = v.Across(before), nc = v.Across(after), ec = v.Across(extent);
    const double s = b.Length() - n.Length();
    const double r = n.Length() / b.Length();
    const double ey = e.Length();
    if (ey == 0.0)
        return image;
    const double l = e.lo, h = e.hi;
    const bool widerExtent = ec.Length() > bc.Length();

    const bool onBoth = std::abs(l - b.lo) <= kAligned && std::abs(h - b.hi) <= kAligned;
    // An extent lying on both ends is fitted to the new length. The vertical view asks for a
    // moving top or a wider extent, the horizontal one for an extent longer than the old box.
    if (onBoth && (v.vertical ? (lowMoves || widerExtent) : (ey > b.Length())))
        return ScaleWidenCentre(v, image, n.Length() / ey, nc, turn, n.lo, n.hi);
    if (std::abs(h - b.hi) <= kTurnedShrinkTolerance && l > b.lo && widerExtent) {
        // The gap at the low end keeps its size. For an extent of 20 to 100 in a box of 0 to 100
        // cut by 30, the factor is 54 / 80 either way, centred on 50 to 100 when the low edge
        // moves and on 20 to 70 otherwise.
        return lowMoves ? ScaleWidenCentre(v, image, (n.hi - l - s + kTurnedMargin) / ey, nc, turn, l + s, n.hi)
                        : ScaleWidenCentre(v, image, (n.hi - l + kTurnedMargin) / ey, nc, turn, l, n.hi);
    }
    // The mirrored case keeps the gap at the high end. The vertical view tests that gap on the
    // unturned image, the horizontal one on the extent.
    const double farEnd = v.vertical ? v.Along(image).hi : h;
    if (std::abs(l - b.lo) <= kTurnedShrinkTolerance && farEnd < b.hi && widerExtent) {
        return lowMoves ? ScaleWidenCentre(v, image, (h - n.lo + kTurnedMargin) / ey, nc, turn, n.lo, h)
                        : ScaleWidenCentre(v, image, (h - s - n.lo + kTurnedMargin) / ey, nc, turn, n.lo, h - s);
    }
    const bool overhangsAcross =
        (ec.lo < bc.lo || ec.hi > bc.hi) && ec.lo != bc.lo && ec.hi != bc.hi;
    // The image shrinks in the ratio of the box and its centre moves by half the shrink. An extent
    // edge that coincides exactly with a box edge across rules this case out.
    if (widerExtent && overhangsAcross && (l > b.lo || h < b.hi)) {
        return lowMoves ? ScaleWidenCentre(v, image, r, nc, turn, l + s, h)
                        : ScaleWidenCentre(v, image, r, nc, turn, l, h - s);
    }
    if (widerExtent && l > b.lo && h < b.hi) {
        // The shrink is taken wholly from the image, so both gaps stay: an extent of 20 to 80 in a
        // box cut from 100 to 70 is scaled by 0.5 to 20 to 50.
        return lowMoves ? ScaleWidenCentre(v, image, (ey - s) / ey, nc, turn, l + s, h)
                        : ScaleWidenCentre(v, image, (ey - s) / ey, nc, turn, l, h - s);
    }
    if (l < b.lo && h > b.hi && std::abs(ec.Length() - bc.Length()) > kEqualSize)
        return image;
    if (std::abs(ec.Length() - bc.Length()) <= kAligned || ec.Length() < bc.Length())
        return v.Shift(image, lowMoves ? s / 2 : -s / 2);
    return image;
}

} // namespace

void FollowBoxShrink(CQVX_LayerObject_Box& box, CKD_RectW before, CKD_RectW image, int handle)
{
    const CKD_RectW after = box.rect;
    if (box.angle != 0.0) {
        if (handle == 5 || handle == 6)
            OffsetBoth(before, image, Difference(after.TopLeft(), before.TopLeft()));
        else if (handle == 4 || handle == 7)
            OffsetBoth(before, image, CKD_PointW(after.right - before.right, after.bottom - before.bottom));
    }
    const double dW = after.Width() - before.Width();
    const double dH = after.Height() - before.Height();
    SAxisView v;
    bool lowMoves = false;
    // Only a shrink along one axis is followed. When both sides changed, or neither shrank, the
    // stored placement is left untouched.
    if (dH < -kChanged && std::abs(dW) <= kChanged) {
        v = SAxisView{true, false};
        lowMoves = HeightMovesTop(handle);
    } else if (dW < -kChanged && std::abs(dH) <= kChanged) {
        v = SAxisView{false, false};
        lowMoves = WidthMovesLeft(handle);
    } else {
        return;
    }
    // The shrink rules divide by the old length along the axis, so a frame without extent must
    // stop here.
    if (v.Along(before).Length() == 0.0 || v.Across(before).Length() == 0.0)
        return;
    const double turn = ImageTurn(box);
    StoreFollowed(box, IsRightAngle(turn) ? ShrinkRightAngle(v, before, image, after, lowMoves)
                                          : ShrinkTurned(v, before, image, after, lowMoves, turn));
}
