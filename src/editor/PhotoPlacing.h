#pragma once
// The decisions of placing photos on a page, apart from the view so that they
// can be tested on pages built in code: whether a single photo fills the box
// under the point, whether the page's limits allow new boxes, how a photo
// larger than the page is reduced to it, and the whole plan of one call.

#include "platform/WinTypes.h"
#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

#include <QString>

#include <vector>

class CQVX_LayerObject_Box;

// Where the photos come from, and whether they are illustrations.
enum EQVXPlacingMode : int {
    QVXPLACE_DROP = 0,
    QVXPLACE_DROP_ILLUST = 1,
    QVXPLACE_HANDOVER = 2,
    QVXPLACE_HANDOVER_ILLUST = 3,
};

// The three placing operations share one design and differ in a few points.
enum class EQVXPlacingSource { Files, Organizer, Selvaro };

// Pixels between cascaded photos, and the side of the hot square in the
// middle of a filled box.
inline constexpr int kPlacingCascadePixels = 20;
inline constexpr int kFillHotSquarePixels = 75;

// A box shown at `zoom` from `origin` (client pixels): the whole box for an
// empty template slot, else the hot square centred on it; edges count.
bool QVXIsPointInFillArea(const CQVX_LayerObject_Box& box, POINT point, double zoom, CKD_PointW origin);

// A single dropped photo fills the box under the point, when the point lies
// in its fill area, Shift is not held and the box is not locked.
bool QVXShouldFillBox(int fileCount, int mode, bool inFillArea, bool shift, bool locked);

// Which limit one call of `fileCount` photos would break, with the counts
// taken before the first photo: 0 none, 1 objects, 2 pictures. The whole
// call is measured, so an oversized call places no new box at all.
enum EQVXPlacingLimit : int { QVXLIMIT_NONE = 0, QVXLIMIT_OBJECTS = 1, QVXLIMIT_PICTURES = 2 };
int QVXCheckPlacingLimits(int objectCount, int pictureCount, int fileCount, int maxObjects, int maxPictures);

// The automatic adjustment of a photo of w x h pixels placed as `rect` on a
// page of pageWidth x pageHeight (page units, the whole page with its bleed):
// first as high as the page when it is not lower, then as wide when it is not
// narrower. A dropped photo keeps its top-left as far as the page allows: a
// reduced one is moved by the least amount that puts it wholly on the page. A
// handed-over one starts at the top (left) edge and keeps its centre in the
// other direction.
CKD_RectW QVXFitPhotoToPage(CKD_RectW rect, double w, double h, double pageWidth, double pageHeight, bool dropped);

// The same for an organizer photo turned by `angle`: measured on the turned
// outline (width and height exchanged at 90 and 270 degrees); a reduced
// outline always starts at the top (left) edge and keeps its centre in the
// other direction. The result is the unturned box.
CKD_RectW QVXFitTurnedPhotoToPage(CKD_RectW rect, double w, double h, double angle, double pageWidth,
                                  double pageHeight);

// The angle brought into 0 to below 360 degrees.
double QVXNormalizeAngle(double degrees);

// What the caller read of one photo before the plan is made.
struct SQVXPlacingPhoto {
    QString path;
    // 0 when the file's size could not be read.
    int pixelWidth = 0;
    int pixelHeight = 0;
    // A kind the page can show (read only for files with a size).
    bool supported = false;
    // The turn the organizer or the photo list gives it, degrees.
    double angle = 0.0;
};

// The page a call places onto, as it is before the first photo.
struct SQVXPlacingPage {
    int dpi = 0;
    int unit = 0;       // the working copy's unit
    double zoom = 1.0;
    CKD_PointW origin;  // the page's top-left, client pixels
    double pageWidth = 0.0;   // internal units, with the bleed
    double pageHeight = 0.0;
    // Photo sizes beyond these (pixels; 0 no limit) ask for confirmation.
    int maxImageWidth = 0;
    int maxImageHeight = 0;
    int objectCount = 0;
    int pictureCount = 0;
    int maxObjects = 0;
    int maxPictures = 0;
    bool autoAdjust = false;
};

enum class EQVXPlacingAction {
    // The photo is left out; the message, when it has one, says why.
    Skip,
    // The photo goes into the box under the point.
    FillBox,
    NewBox,
    // A page limit keeps the photo off the page.
    Refused,
};

// What becomes of one photo, in the order of the photos.
struct SQVXPlacingStep {
    int photo = -1;  // index into the photos
    EQVXPlacingAction action = EQVXPlacingAction::Skip;
    // Larger than the page allows: the confirmation comes before the action.
    bool large = false;
    // A message-table number (0 none) and the text put into it.
    int message = 0;
    QString argument;
    // The photo at its natural size from the point, in the page's unit and
    // in the internal unit.
    CKD_RectW natural;
    CKD_RectW naturalInternal;
    // A new box's rectangle, reduced to the page when that is asked for.
    CKD_RectW rect;
};

struct SQVXPlacingPlan {
    std::vector<SQVXPlacingStep> steps;
    // The point after the cascade and the centring.
    POINT point{};
    // The message after the photos for a page limit that kept one off; 0 none.
    int limitMessage = 0;
};

// The plan of one call at the client point; fillsBox says that a single
// dropped photo would go into the box under the point (QVXShouldFillBox).
// A photo without a size takes no cascade step; every other one after the
// first does.
SQVXPlacingPlan QVXPlanPhotoPlacing(const std::vector<SQVXPlacingPhoto>& photos, const SQVXPlacingPage& page,
                                    POINT point, int mode, EQVXPlacingSource source, bool fillsBox);
