/*
 * Plans which selected objects a group command joins and mirrors a page's layout inside an area.
 * Planning and the area queries only read the page, and the plan holds indices for the caller to
 * act on. QVXFlipLayout changes the page itself: it writes to ungrouped objects directly, then
 * shifts groups through the page's MoveSelection. The flip and the centre query share the same
 * centre and edge tests, so both place an object by one point, not by its whole extent.
 */
#include "editor/GroupRules.h"

#include "editor/ObjectCommandRules.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXBox.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"
#include "model/TQVXLayerObjWithIndex.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

bool Joins(const CKD_LayerObjBase& object)
{
    return !IsObjectLocked(object) && !QVXIsExplanationObject(object);
}

// fmod keeps the sign of its first argument, so a negative remainder needs one more turn: -20
// becomes 340.
double Normalised(double angle)
{
    double result = std::fmod(angle, 360.0);
    if (result < 0.0)
        result += 360.0;
    return result;
}

// Edges included.
bool Contains(const CKD_RectW& rect, double x, double y)
{
    return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

// A line's ends are rounded before averaging, as the flip rounds them, so the shift computed from
// this centre fits the coordinates written back. Ends at 10.4 and 21 give 15.5.
CKD_PointW CentreOf(const CKD_LayerObjBase& object)
{
    if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(&object)) {
        return CKD_PointW((RoundToInt(line->beginX) + RoundToInt(line->endX)) / 2.0,
                          (RoundToInt(line->beginY) + RoundToInt(line->endY)) / 2.0);
    }
    return CKD_PointW((object.rect.left + object.rect.right) / 2.0, (object.rect.top + object.rect.bottom) / 2.0);
}

int IndexOf(const CQVXLayerManager& page, const CKD_LayerObjBase* object)
{
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        if (page.GetObjectAt(i) == object)
            return i;
    }
    return -1;
}

} // namespace

SQVXGroupPlan QVXPlanGroup(const CQVXLayerManager& page, const CKD_LayerSelection& selection)
{
    SQVXGroupPlan plan;
    std::vector<TQVXLayerObjWithIndex> selected;
    page.GetSelectedObjects(selection, selected);
    for (const TQVXLayerObjWithIndex& entry : selected) {
        if (!entry.object || !Joins(*entry.object))
            continue;
        plan.joiners.push_back(entry.index);
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(entry.object);
        if (box && box->templateBox && !box->templateBox->movable)
            plan.boxesToFree.push_back(entry.index);
        const int group = page.FindGroupOfObject(entry.object);
        // Several selected members of one group add its number once, so that group counts as a
        // single member in IsGroupable.
        if (group < 0)
            plan.ungrouped.push_back(entry.index);
        else if (std::find(plan.groups.begin(), plan.groups.end(), group) == plan.groups.end())
            plan.groups.push_back(group);
    }
    return plan;
}

// Any flag other than 16 mirrors left-right. With flag 16, an angle of 200 gives -20, which
// becomes 340.
double QVXMirroredAngle(double angle, int flag)
{
    return Normalised((flag == 16 ? 180.0 : 360.0) - angle);
}

bool QVXFlippedAngle(const CKD_LayerObjBase& object, double* angle)
{
    const double t = object.GetRotation();
    // Both the effective rotation and the object's own angle are tested. The latter is cut to
    // whole degrees, so 90.7 counts as 90 and is kept; *angle is then left unwritten.
    if (std::fabs(t) < 0.00001 || int(object.angle) % 90 == 0)
        return false;
    // A rotation of 30 gives 330, 100 gives 80 and 300 gives 240.
    double flipped = 360.0 - t;
    if (t >= 45.0 && t <= 135.0)
        flipped = std::fabs(180.0 - t);
    else if (t >= 225.0 && t <= 315.0)
        flipped = 540.0 - t;
    *angle = Normalised(flipped);
    return true;
}

// Grouped objects are skipped in the first pass because the second moves them with their group;
// handling them in both would shift them twice.
bool QVXFlipLayout(CQVXLayerManager& page, const CKD_RectW& area, bool horizontal)
{
    const double axis = horizontal ? (area.left + area.right) / 2.0 : (area.top + area.bottom) / 2.0;
    bool moved = false;
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        CKD_LayerObjBase* object = page.GetObjectAt(i);
        if (!object || IsObjectLocked(*object) || page.FindGroupOfObject(object) >= 0)
            continue;
        const CKD_PointW centre = CentreOf(*object);
        const double across = horizontal ? centre.x : centre.y;
        if (!Contains(area, centre.x, centre.y) || across == axis)
            continue;
        // Moving by twice the distance to the axis puts the centre as far beyond it: axis 100 and
        // centre 40 give 120, so the new centre is 160.
        const double d = 2.0 * (axis - across);
        if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(object)) {
            const double bx = RoundToInt(line->beginX);
            const double by = RoundToInt(line->beginY);
            const double ex = RoundToInt(line->endX);
            const double ey = RoundToInt(line->endY);
            if (horizontal) {
                // Each end takes the other's old coordinate plus the shift, which is its own
                // mirror image. With axis 100, a line from 20 to 60 shifts by 120 and runs from
                // 180 to 140. The old values are copied first because both ends are overwritten.
                line->beginX = ex + d;
                line->endX = bx + d;
                line->beginY = by;
                line->endY = ey;
            } else {
                line->beginY = ey + d;
                line->endY = by + d;
                line->beginX = bx;
                line->endX = ex;
            }
        } else {
            // A shift is enough for the rectangle, since mirroring keeps its size; only the angle
            // has to be worked out separately.
            object->rect.Offset(horizontal ? d : 0.0, horizontal ? 0.0 : d);
            double angle = 0.0;
            if (QVXFlippedAngle(*object, &angle))
                object->angle = angle;
        }
        moved = true;
    }
    for (int g = 0; g < page.GetGroupCount(); ++g) {
        const CQVXGroupObject* group = page.GetGroupAt(g);
        if (!group)
            continue;
        const CKD_PointW centre = CentreOf(*group);
        const double across = horizontal ? centre.x : centre.y;
        if (!Contains(area, centre.x, centre.y) || across == axis)
            continue;
        const double d = 2.0 * (axis - across);
        // The members move by one common shift, so they keep their arrangement within the group
        // instead of being mirrored one by one.
        std::vector<CKD_LayerObjBase*> members;
        group->CollectMembers(members);
        CKD_LayerSelection set;
        for (const CKD_LayerObjBase* member : members)
            set.Set(IndexOf(page, member));
        // No drop point: a moved photo never changes boxes here.
        moved |= page.MoveSelection(set, CKD_PointW(horizontal ? d : 0.0, horizontal ? 0.0 : d), std::nullopt,
                                    nullptr);
    }
    return moved;
}

bool QVXGetFlipArea(const CQVXLayerManager& page, int area, CKD_RectW* rect)
{
    if (area >= 0) {
        if (area >= int(page.fillAreas.rects.size()))
            return false;
        *rect = page.fillAreas.rects[size_t(area)];
        return true;
    }
    // Without a page spec the page's internal size stands in. Either size is converted to the
    // page's unit, the one object coordinates are compared in.
    const CPageWhiteBase* whiteBase = page.GetPageSpec();
    const int dpi = page.GetPageDpi();
    const double width = whiteBase ? whiteBase->pageWidth : page.internalSize.width;
    const double height = whiteBase ? whiteBase->pageHeight : page.internalSize.height;
    *rect = CKD_RectW(0.0, 0.0, ConvertFromInternalLength(page.GetUnit(), width, dpi),
                      ConvertFromInternalLength(page.GetUnit(), height, dpi));
    return true;
}

// Grouped objects are tested by their own centres, whereas the flip uses the group's frame, and an
// object centred on the axis counts too. So true does not promise that a flip will move something.
bool QVXHasUnlockedObjectCentredIn(const CQVXLayerManager& page, const CKD_RectW& area)
{
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = page.GetObjectAt(i);
        if (!object || IsObjectLocked(*object))
            continue;
        const CKD_PointW centre = CentreOf(*object);
        if (Contains(area, centre.x, centre.y))
            return true;
    }
    return false;
}
