// Turning whole groups and placing turned rectangles by their visible corner.

#include "editor/CQVXImageWnd.h"

#include "editor/CQVXRectTracker.h"
#include "editor/DragRules.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXBox.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/ImageBoxResize.h"
#include "model/ObjectLock.h"
#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// p turned clockwise on the screen by `radians` about `centre`.
CKD_PointW TurnAbout(CKD_PointW p, double radians, CKD_PointW centre)
{
    // With y growing downwards, a positive angle turns clockwise: at 90 degrees, a point 10 to the
    // right of the centre ends up 10 below it.
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    return CKD_PointW(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c);
}

} // namespace

// Turns the group by `degrees` on top of its present angle; the value is a step, not the final
// angle. Nothing is committed here. Without a tracker for the group, nothing turns.
void CQVXImageWnd::SetGroupAngle(int groupIndex, double degrees)
{
    CQVXLayerManager* page = Page();
    if (!page || groupIndex < 0 || groupIndex >= page->GetGroupCount())
        return;
    CQVXGroupObject* group = page->GetGroupAt(groupIndex);
    // Trackers of groups follow those of the objects: with 5 objects, group 2 has tracker 7.
    auto* tracker = dynamic_cast<CQVXRectTracker*>(GetTracker(page->GetObjectCount() + groupIndex));
    if (!group || !tracker)
        return;

    CKD_RectW turnedBounds;
    GetRotatedBoundingRect(&turnedBounds, &group->rect, degrees);
    const CKD_PointW topLeft = PageToClient(turnedBounds.left, turnedBounds.top);
    const CKD_PointW bottomRight = PageToClient(turnedBounds.right, turnedBounds.bottom);
    // The tracker works in client pixels, hence the conversion. The step is added here because
    // group->angle is not raised until the end.
    tracker->SetBox(CKD_RectW(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y), group->angle + degrees);

    group->RotateSubgroups(degrees, group->rect, tracker);

    const CKD_PointW centre = group->rect.CenterPoint();
    const double radians = DegreesToRadians(degrees);
    std::vector<CKD_LayerObjBase*> members;
    group->CollectMembers(members);
    for (CKD_LayerObjBase* member : members) {
        if (!member)
            continue;
        // A line is defined by its ends, so both are turned. Moving its rectangle alone would
        // leave the line where it was.
        if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(member)) {
            const CKD_PointW begin = TurnAbout(CKD_PointW(line->beginX, line->beginY), radians, centre);
            const CKD_PointW end = TurnAbout(CKD_PointW(line->endX, line->endY), radians, centre);
            line->beginX = begin.x;
            line->beginY = begin.y;
            line->endX = end.x;
            line->endY = end.y;
        } else {
            // The centre travels round the group while the size stays; the member's own angle
            // supplies the rest of the turn. About (100, 100) by 90 degrees, a 20 by 10 box
            // centred at (150, 100) becomes (90, 145) to (110, 155).
            const CKD_PointW moved = TurnAbout(member->rect.CenterPoint(), radians, centre);
            const double halfWidth = member->rect.Width() / 2;
            const double halfHeight = member->rect.Height() / 2;
            member->rect =
                CKD_RectW(moved.x - halfWidth, moved.y - halfHeight, moved.x + halfWidth, moved.y + halfHeight);
        }
        member->angle += degrees;
    }
    group->angle += degrees;
    InvalidateComposition();
}

// Finds where the unturned rectangle must start so that its turned top-left corner lands on the
// typed value. Only one coordinate of `in` is used; the other comes from `rect`, as `byY` decides.
CKD_PointW CQVXImageWnd::GetTopLeftForTurnedCorner(CKD_PointW in, const CKD_RectW& rect, double degrees, bool byY)
{
    const CKD_PointW corner = byY ? CKD_PointW(rect.left, in.y) : CKD_PointW(in.x, rect.top);
    const double halfWidth = rect.Width() / 2;
    const double halfHeight = rect.Height() / 2;
    // The centre lies half a diagonal from the corner. For an 80 by 60 box that is 50; with the
    // corner at (0, 0) and 90 degrees, the centre is (-30, 40) and the result (-70, 10).
    const double reach = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
    double direction = std::atan2(halfHeight, halfWidth) * 360.0 / 6.283185307;
    // Sides that are not negative give a direction from 0 to 90 degrees, so the loops matter only
    // for an inverted rectangle.
    while (direction < 0.0)
        direction += 360.0;
    while (direction >= 360.0)
        direction -= 360.0;
    const double turned = DegreesToRadians(direction + degrees);
    const CKD_PointW centre(corner.x + reach * std::cos(turned), corner.y + reach * std::sin(turned));
    return CKD_PointW(centre.x - halfWidth, centre.y - halfHeight);
}

