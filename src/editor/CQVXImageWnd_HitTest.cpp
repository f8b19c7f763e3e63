// The tooltip's hit test: the topmost object whose turned bounds (or a line
// within five pixels) hold the client point.

#include "editor/CQVXImageWnd.h"

#include "foundation/PlaneGeometry.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Line.h"
#include "shared/GeometryUtils.h"

namespace {

// The tooltip finds a line within this many pixels.
constexpr double kTooltipLinePixels = 5.0;

}  // namespace

int CQVXImageWnd::FindObjectIndexAtPoint(POINT pt) const
{
    const CQVXLayerManager* page = Page();
    if (!page)
        return -1;
    for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
        const CKD_LayerObjBase* object = page->GetObjectAt(i);
        if (!object)
            continue;
        if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(object)) {
            const CKD_PointW begin = PageToClient(line->beginX, line->beginY);
            const CKD_PointW end = PageToClient(line->endX, line->endY);
            if (PointToSegmentDistance(CKD_PointW(pt.x, pt.y), begin, end) < kTooltipLinePixels)
                return i;
            continue;
        }
        CKD_RectW bounds;
        GetRotatedBoundingRect(&bounds, &object->rect, object->GetRotation());
        const CKD_PointW topLeft = PageToClient(bounds.left, bounds.top);
        const CKD_PointW bottomRight = PageToClient(bounds.right, bounds.bottom);
        if (pt.x >= topLeft.x && pt.x <= bottomRight.x && pt.y >= topLeft.y && pt.y <= bottomRight.y)
            return i;
    }
    return -1;
}
