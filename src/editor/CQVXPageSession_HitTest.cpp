// Hit tests on the working copy's objects: turned outlines, lines with a
// three-pixel tolerance and the group handles.

#include "editor/CQVXPageSession.h"

#include "editor/IQVXPageCanvas.h"
#include "editor/IQVXPageMapping.h"

#include "foundation/PlaneGeometry.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/ObjectLock.h"
#include "shared/CKD_RectTrackerBase.h"
#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"

#include <QPolygon>

#include <algorithm>

namespace {

// Tolerance of a line hit, in screen pixels.
constexpr double kLineHitPixels = 3.0;

// The turned rectangle with its corners rounded to whole page units, tested
// as a polygon: a region of it would be rasterised at page-unit size, which
// for a page in thousandths of a millimetre is far too large to build.
bool InTurnedRect(const CKD_LayerObjBase& object, const CKD_PointW& pagePoint)
{
    const CKD_RectW& r = object.rect;
    const CKD_PointW corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    CKD_PointW turned[4];
    // The corners turn about the centre of the rectangle. A 40 by 20 rectangle at the origin has
    // its centre at (20, 10); after a quarter turn it covers x from 10 to 30 and y from -10 to 30.
    RotatePoints(corners, turned, 4, object.GetRotation(), r.CenterPoint());
    QPolygon polygon;
    for (const CKD_PointW& p : turned)
        polygon << QPoint(RoundToInt(p.x), RoundToInt(p.y));
    return polygon.containsPoint(QPoint(RoundToInt(pagePoint.x), RoundToInt(pagePoint.y)), Qt::OddEvenFill);
}

}  // namespace

// Locked objects are never hit here, whereas HitTestObjectOrGroup does not look at the lock. The
// outline is tested in page units first; the tracker is then asked in client pixels, which also
// catches handles outside the outline.
bool CQVXPageSession::HitTestObject(int index, POINT pt, bool all) const
{
    const CQVXLayerManager* page = Page();
    const CKD_LayerObjBase* object = page && index >= 0 ? page->GetObjectAt(index) : nullptr;
    if (!object || IsObjectLocked(*object))
        return false;
    if (!all) {
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object);
        if (!box || box->illustration != 0)
            return false;
    }
    if (InTurnedRect(*object, m_roles.mapping.ClientToPage(pt.x, pt.y)))
        return true;
    const CKD_RectTrackerBase* tracker = m_roles.mapping.Tracker(index);
    return tracker && tracker->HitTest(pt) != CKD_RectTrackerBase::hitNothing;
}

// Works in two stages: a corner handle of a group under the point settles the answer for every
// object, and without one the object's own outline and tracker decide.
bool CQVXPageSession::HitTestObjectOrGroup(int index, POINT pt) const
{
    const CQVXLayerManager* page = Page();
    const CKD_LayerObjBase* object = page && index >= 0 ? page->GetObjectAt(index) : nullptr;
    if (!object)
        return false;
    const int objectCount = page->GetObjectCount();
    for (int g = 0; g < page->GetGroupCount(); ++g) {
        const CQVXGroupObject* group = page->GetGroupAt(g);
        // Trackers are numbered objects first, then groups: with 5 objects, group 1 has tracker 6.
        const CKD_RectTrackerBase* tracker = m_roles.mapping.Tracker(objectCount + g);
        if (!group || !tracker)
            continue;
        const int hit = tracker->HitTest(pt);
        // Relies on the four corner codes being consecutive, from hitTopLeft to hitBottomLeft.
        // Other parts of the group's tracker fall through to the next group.
        if (hit < CKD_RectTrackerBase::hitTopLeft || hit > CKD_RectTrackerBase::hitBottomLeft)
            continue;
        // A corner handle of a group decides for the group's members.
        std::vector<CKD_LayerObjBase*> members;
        group->CollectMembers(members);
        // An object outside the group is refused even if the point lies within its outline, so it
        // cannot take the handle away from the group.
        if (std::find(members.begin(), members.end(), object) == members.end())
            return false;
        // If the current object is in this group, it alone answers, so a search from the top ends
        // on it. Otherwise every member answers and the search stops at the one with the highest
        // index.
        if (GroupOfIndex(GetCurrentObjectIndex()) == g)
            return index == GetCurrentObjectIndex();
        return true;
    }

    const CKD_PointW point = m_roles.mapping.ClientToPage(pt.x, pt.y);
    const CKD_RectTrackerBase* tracker = m_roles.mapping.Tracker(index);
    const bool onTracker = tracker && tracker->HitTest(pt) != CKD_RectTrackerBase::hitNothing;
    if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(object)) {
        const double zoom = page->GetZoom();
        // Turns screen pixels into page units, so the reach looks the same at every zoom: at zoom
        // 0.05 it is 3 / 0.05 = 60 units. A zoom of 0 gives no reach instead of a division by
        // zero.
        const double tolerance = zoom > 0 ? kLineHitPixels / zoom : 0.0;
        const double margin = tolerance * 0.5 * 0.5;
        const CKD_PointW begin(line->beginX, line->beginY);
        const CKD_PointW end(line->endX, line->endY);
        const bool insideBox = point.x >= std::min(begin.x, end.x) - margin &&
                               point.x <= std::max(begin.x, end.x) + margin &&
                               point.y >= std::min(begin.y, end.y) - margin &&
                               point.y <= std::max(begin.y, end.y) + margin;
        if (PointToSegmentDistance(point, begin, end) <= tolerance && !insideBox)
            return true;
        return onTracker;
    }
    return InTurnedRect(*object, point) || onTracker;
}

CKD_LayerObjBase* CQVXPageSession::GetObjectAtPoint(POINT pt) const
{
    const CQVXLayerManager* page = Page();
    if (!page)
        return nullptr;
    // Runs from the highest index down, so where objects overlap the one with the highest index
    // wins.
    for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
        if (HitTestObjectOrGroup(i, pt))
            return page->GetObjectAt(i);
    }
    return nullptr;
}
