#pragma once
// The decisions of placing photos on a page, apart from the view so that they
// can be tested on pages built in code: whether a single photo fills the box
// under the point, whether the page's limits allow new boxes, and how a photo
// larger than the page is reduced to it.

#include "platform/WinTypes.h"
#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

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
