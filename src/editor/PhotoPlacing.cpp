/*
 * Works out what happens to photos placed on a page: whether a point hits a box's fill area,
 * whether the page has room, and which rectangle each photo gets. The planner turns a list of
 * photos into one step per photo, in order, using the limit check and the two page-fitting
 * functions. It takes the decision to fill a box as an argument instead of running the fill tests
 * itself. Nothing here keeps state or changes a box or page; results go back by value. Pointer
 * positions are client pixels, while rectangles are page units, linked by the zoom and the page
 * origin.
 */
#include "editor/PhotoPlacing.h"

#include "foundation/ImageFileChecks.h"
#include "foundation/ProgramMessages.h"
#include "foundation/StringFunctions.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/LengthUnits.h"

#include <cmath>

bool QVXIsPointInFillArea(const CQVX_LayerObject_Box& box, POINT point, double zoom, CKD_PointW origin)
{
    const CKD_RectW r = box.rect;
    double left = r.left * zoom + origin.x;
    double top = r.top * zoom + origin.y;
    double right = r.right * zoom + origin.x;
    double bottom = r.bottom * zoom + origin.y;
    // An empty template box is hot over its whole rectangle. Any other box is hot only in a square
    // around its centre, whose size is fixed in client pixels and so does not change with the
    // zoom.
    if (!(box.templateBox && box.hasImage == 0)) {
        const double cx = (left + right) / 2.0;
        const double cy = (top + bottom) / 2.0;
        const double half = kFillHotSquarePixels / 2.0;
        left = cx - half;
        right = cx + half;
        top = cy - half;
        bottom = cy + half;
    }
    return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}

bool QVXShouldFillBox(int fileCount, int mode, bool inFillArea, bool shift, bool locked)
{
    return fileCount == 1 && mode == QVXPLACE_DROP && inFillArea && !shift && !locked;
}

int QVXCheckPlacingLimits(int objectCount, int pictureCount, int fileCount, int maxObjects, int maxPictures)
{
    // Reaching the maximum exactly is allowed: with 98 objects and a maximum of 100, two files
    // pass and three do not. When both limits are exceeded, the object limit is the one reported.
    if (objectCount + fileCount > maxObjects)
        return QVXLIMIT_OBJECTS;
    if (pictureCount + fileCount > maxPictures)
        return QVXLIMIT_PICTURES;
    return QVXLIMIT_NONE;
}

namespace {

// The least move along one axis that brings [low, high) inside [0, limit);
// a span longer than the limit starts at 0.
double MoveOntoPage(double low, double high, double limit)
{
    // From 80 to 120 with a limit of 100 gives -20; from -5 to 30 gives 5.
    if (high - low >= limit || low < 0)
        return -low;
    if (high > limit)
        return limit - high;
    return 0.0;
}

} // namespace

// Shrinks a photo that is as large as the page or larger, keeping the proportions w to h. A
// dropped photo keeps its top-left until the final shift; otherwise a reduced axis starts at 0 and
// the other keeps its centre. Example: 300 x 200 dropped at (100, 10) on a 200 x 100 page becomes
// 150 x 100, then moves by (-50, -10) to end at (50, 0).
CKD_RectW QVXFitPhotoToPage(CKD_RectW rect, double w, double h, double pageWidth, double pageHeight, bool dropped)
{
    // Written as a negation so that NaN is turned away along with zero and negative sizes, before
    // either is used as a divisor.
    if (!(w > 0) || !(h > 0))
        return rect;
    double width = rect.right - rect.left;
    double height = rect.bottom - rect.top;
    // Must be taken before the sizes are changed below. A dropped photo that was not reduced is
    // left where it is, even if it hangs over the page's edge.
    const bool reduced = height >= pageHeight || width >= pageWidth;
    if (height >= pageHeight) {
        const double cx = (rect.left + rect.right) / 2.0;
        height = pageHeight;
        width = pageHeight * w / h;
        if (dropped) {
            rect.right = rect.left + width;
        } else {
            rect.top = 0;
            rect.left = cx - width / 2.0;
            rect.right = rect.left + width;
        }
        rect.bottom = rect.top + height;
    }
    // Tests the width left by the height step, so a photo too large both ways is reduced twice.
    // This second step can only lower the height further, so the page height still holds.
    if (width >= pageWidth) {
        const double cy = (rect.top + rect.bottom) / 2.0;
        width = pageWidth;
        height = pageWidth * h / w;
        if (dropped) {
            rect.bottom = rect.top + height;
        } else {
            rect.left = 0;
            rect.top = cy - height / 2.0;
            rect.bottom = rect.top + height;
        }
        rect.right = rect.left + width;
    }
    if (dropped && reduced) {
        // Kept at the drop point, a photo as wide or as high as the page
        // would reach past its edge by as much as the point lies inside it.
        rect.Offset(MoveOntoPage(rect.left, rect.right, pageWidth), MoveOntoPage(rect.top, rect.bottom, pageHeight));
    }
    return rect;
}

double QVXNormalizeAngle(double degrees)
{
    double a = std::fmod(degrees, 360.0);
    if (a < 0)
        a += 360.0;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which would fall outside
    // the range from 0 up to but not including 360. An angle of -90 gives 270.
    return a >= 360.0 ? 0.0 : a;
}

CKD_RectW QVXFitTurnedPhotoToPage(CKD_RectW rect, double w, double h, double angle, double pageWidth,
                                  double pageHeight)
{
    if (!(w > 0) || !(h > 0))
        return rect;
    const double a = QVXNormalizeAngle(angle);
    // Only quarter turns swap the sides; at any other angle the photo is fitted as if it were
    // unturned. The tolerance absorbs rounding in the angle.
    const bool across = std::fabs(a - 90.0) < 1e-9 || std::fabs(a - 270.0) < 1e-9;
    // The outline as it shows on the page, about the box's centre.
    double cx = (rect.left + rect.right) / 2.0;
    double cy = (rect.top + rect.bottom) / 2.0;
    double ow = across ? rect.bottom - rect.top : rect.right - rect.left;
    double oh = across ? rect.right - rect.left : rect.bottom - rect.top;
    const double pw = across ? h : w;
    const double ph = across ? w : h;
    if (oh >= pageHeight) {
        oh = pageHeight;
        ow = pageHeight * pw / ph;
        cy = oh / 2.0;
    }
    if (ow >= pageWidth) {
        ow = pageWidth;
        oh = pageWidth * ph / pw;
        cx = ow / 2.0;
    }
    // Back from the outline to the box's own unturned sides. A 400 x 200 photo at 90 degrees shows
    // as 200 x 400; on a 300 x 300 page the outline becomes 150 x 300 and the box 300 x 150.
    const double bw = across ? oh : ow;
    const double bh = across ? ow : oh;
    return CKD_RectW(cx - bw / 2.0, cy - bh / 2.0, cx + bw / 2.0, cy + bh / 2.0);
}

SQVXPlacingPlan QVXPlanPhotoPlacing(const std::vector<SQVXPlacingPhoto>& photos, const SQVXPlacingPage& page,
                                    POINT point, int mode, EQVXPlacingSource source, bool fillsBox)
{
    SQVXPlacingPlan plan;
    const int fileCount = int(photos.size());
    const bool dropped = mode == QVXPLACE_DROP || mode == QVXPLACE_DROP_ILLUST;
    const bool centreFirst = source == EQVXPlacingSource::Files
                                 ? (mode == QVXPLACE_HANDOVER || mode == QVXPLACE_HANDOVER_ILLUST)
                                 : mode == QVXPLACE_HANDOVER;
    // The whole call is measured against the page as it was.
    const int limit = QVXCheckPlacingLimits(page.objectCount, page.pictureCount, fileCount, page.maxObjects,
                                            page.maxPictures);
    bool limitHit = false;
    const double zoom = page.zoom;
    for (int i = 0; i < fileCount; ++i) {
        const SQVXPlacingPhoto& photo = photos[size_t(i)];
        SQVXPlacingStep step;
        step.photo = i;
        // An unreadable photo leaves before the cascade, so it does not shift the point for those
        // after it. It still counts in fileCount for the limits.
        if (photo.pixelWidth <= 0 || photo.pixelHeight <= 0) {
            step.message = kMsgFolderPictureCannotRead;
            step.argument = GetFileTitleFromPath(photo.path);
            plan.steps.push_back(step);
            continue;
        }
        // A maximum of 0 or less switches that test off.
        step.large = (page.maxImageWidth > 0 && photo.pixelWidth > page.maxImageWidth)
                     || (page.maxImageHeight > 0 && photo.pixelHeight > page.maxImageHeight);
        // Comes before the name and format checks, so a photo rejected by those still uses up its
        // cascade step.
        if (i > 0) {
            point.x += kPlacingCascadePixels;
            point.y += kPlacingCascadePixels;
        }
        if (!IsNotDotUnderscoreFile(photo.path)) {
            // The organizer skips these without a word.
            if (source != EQVXPlacingSource::Organizer) {
                step.message = kMsgFilesWhoseNamesBegin;
                step.argument = photo.path;
            }
            plan.steps.push_back(step);
            continue;
        }
        if (!photo.supported) {
            step.message = kMsgDefinitionUnusablePhoto;
            step.argument = photo.path;
            plan.steps.push_back(step);
            continue;
        }

        const double width = ConvertFromInternalLength(
            page.unit, ConvertToInternalLength(QVXUNIT_PIXEL, photo.pixelWidth * 1000.0, page.dpi), page.dpi);
        const double height = ConvertFromInternalLength(
            page.unit, ConvertToInternalLength(QVXUNIT_PIXEL, photo.pixelHeight * 1000.0, page.dpi), page.dpi);
        // Centres by the natural size, before any fitting to the page: a width of 300 at zoom 0.5
        // moves the point 75 pixels left. Later photos cascade from the moved point. If the first
        // photo is rejected above, nothing is centred.
        if (i == 0 && centreFirst) {
            point.x -= LONG(std::lround(width / 2.0 * zoom));
            point.y -= LONG(std::lround(height / 2.0 * zoom));
        }
        step.natural.left = (point.x - page.origin.x) / zoom;
        step.natural.top = (point.y - page.origin.y) / zoom;
        step.natural.right = step.natural.left + width;
        step.natural.bottom = step.natural.top + height;
        step.naturalInternal = step.natural;
        ConvertRectUnits(page.unit, QVXUNIT_INTERNAL, &step.naturalInternal, page.dpi);

        // Tested before the limits, so a full page does not stop a single photo from filling a
        // box.
        if (fillsBox && fileCount == 1) {
            step.action = EQVXPlacingAction::FillBox;
            plan.steps.push_back(step);
            continue;
        }
        // All or nothing: one file too many refuses each photo that gets this far, not just the
        // surplus.
        if (limit != QVXLIMIT_NONE) {
            limitHit = true;
            step.action = EQVXPlacingAction::Refused;
            plan.steps.push_back(step);
            continue;
        }

        step.action = EQVXPlacingAction::NewBox;
        step.rect = step.natural;
        // Only step.rect is fitted; step.natural keeps the full size.
        if (page.autoAdjust) {
            const double pageWidth = ConvertFromInternalLength(page.unit, page.pageWidth, page.dpi);
            const double pageHeight = ConvertFromInternalLength(page.unit, page.pageHeight, page.dpi);
            if (source == EQVXPlacingSource::Organizer)
                step.rect = QVXFitTurnedPhotoToPage(step.rect, photo.pixelWidth, photo.pixelHeight, photo.angle,
                                                    pageWidth, pageHeight);
            else if (source == EQVXPlacingSource::Selvaro)
                step.rect = QVXFitPhotoToPage(step.rect, photo.pixelWidth, photo.pixelHeight, pageWidth, pageHeight,
                                              mode == QVXPLACE_DROP);
            else
                step.rect = QVXFitPhotoToPage(step.rect, photo.pixelWidth, photo.pixelHeight, pageWidth, pageHeight,
                                              dropped);
        }
        plan.steps.push_back(step);
    }
    // The point as moved by centring and cascading, not the one passed in.
    plan.point = point;
    // The message is set only if a photo was actually refused, so rejected files or a filled box
    // alone do not raise it.
    if (limitHit)
        plan.limitMessage = limit == QVXLIMIT_OBJECTS ? kMsgTooManyObjects : kMsgTooManyPictures;
    return plan;
}
