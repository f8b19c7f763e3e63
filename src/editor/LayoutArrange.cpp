/*
 * Aligns, resizes and spaces the selected objects of a page, treating a group as one unit even
 * when just some of its members are selected. The operations measure through the edge and size
 * functions, then shift loose objects directly and pass groups to the page's own move and resize
 * calls as a set of member indices. Spacing and distribution first sort the objects along the axis
 * and place each unit by where the previous one now ends, so their order of steps matters. They
 * compare the page with a snapshot taken beforehand to report a change, while aligning and size
 * matching note changes as they make them.
 */
#include "editor/LayoutArrange.h"

#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/ObjectLock.h"
#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Shifts smaller than this are no move: an aligned object stays unchanged.
constexpr double kNoMove = 1e-9;

// A null object gives null, which the snapshot relies on for empty places.
const CQVX_LayerObject_Line* AsLine(const CKD_LayerObjBase* object)
{
    return dynamic_cast<const CQVX_LayerObject_Line*>(object);
}

// Text and groups are left out: size matching passes over text and scales groups by a path of
// their own.
bool IsResizableShape(const CKD_LayerObjBase* object)
{
    return dynamic_cast<const CQVX_LayerObject_Box*>(object) ||
           dynamic_cast<const CQVX_LayerObject_Rectangle*>(object) ||
           dynamic_cast<const CQVX_LayerObject_Ellipse*>(object);
}

// For a line the flag makes no difference, as its edges come from the end points.
CKD_RectW Extent(const CKD_LayerObjBase& object, bool rotated)
{
    CKD_RectW r;
    QVXGetObjectEdge(&object, 0, &r.left, rotated);
    QVXGetObjectEdge(&object, 1, &r.top, rotated);
    QVXGetObjectEdge(&object, 2, &r.right, rotated);
    QVXGetObjectEdge(&object, 3, &r.bottom, rotated);
    return r;
}

// A line's centre comes from its end points, which hold its position; other kinds use the stored
// rectangle, whose centre is independent of the angle.
CKD_PointW CentreOf(const CKD_LayerObjBase& object)
{
    if (const CQVX_LayerObject_Line* line = AsLine(&object))
        return CKD_PointW((line->beginX + line->endX) / 2, (line->beginY + line->endY) / 2);
    return object.rect.CenterPoint();
}

// The end points are rounded before they are ordered, so a selection's bounds take whole numbers
// from a line but exact values from other objects.
CKD_RectW RoundedLineBox(const CQVX_LayerObject_Line& line)
{
    const double x1 = RoundToInt(line.beginX), y1 = RoundToInt(line.beginY);
    const double x2 = RoundToInt(line.endX), y2 = RoundToInt(line.endY);
    return CKD_RectW(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

// Empty bounds are replaced, others united.
void AddBounds(CKD_RectW& bounds, const CKD_RectW& add)
{
    if (IsRectDEmpty(bounds)) {
        bounds = add;
        return;
    }
    bounds.left = std::min(bounds.left, add.left);
    bounds.top = std::min(bounds.top, add.top);
    bounds.right = std::max(bounds.right, add.right);
    bounds.bottom = std::max(bounds.bottom, add.bottom);
}

void ShiftObject(CKD_LayerObjBase& object, double dx, double dy)
{
    // A line's end points and its rectangle have to move together, or code reading one would
    // disagree with code reading the other.
    if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(&object)) {
        line->beginX += dx;
        line->beginY += dy;
        line->endX += dx;
        line->endY += dy;
    }
    object.rect.Offset(dx, dy);
}

// Moves the whole group through the page, whichever members were selected. False means that the
// shift was below the threshold or that the page reported no move; callers use it to skip
// follow-up work.
bool MoveGroup(CQVXLayerManager& page, int group, double dx, double dy)
{
    if (std::fabs(dx) < kNoMove && std::fabs(dy) < kNoMove)
        return false;
    return page.MoveSelection(QVXGroupMemberSet(page, group), CKD_PointW(dx, dy), std::nullopt, nullptr);
}

bool Noted(const std::vector<int>& groups, int group)
{
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// The selected objects, then the unselected members of their groups.
std::vector<CKD_LayerObjBase*> BuildEntries(const CQVXLayerManager& page, const CKD_LayerSelection& selection)
{
    std::vector<TQVXLayerObjWithIndex> selected;
    page.GetSelectedObjects(selection, selected);
    std::vector<CKD_LayerObjBase*> entries;
    for (const TQVXLayerObjWithIndex& entry : selected)
        entries.push_back(entry.object);
    // Groups already expanded, so that several selected members of one group do not collect its
    // members again.
    std::vector<int> looked;
    for (const TQVXLayerObjWithIndex& entry : selected) {
        const int group = page.FindGroupOfObject(entry.object);
        if (group < 0 || Noted(looked, group))
            continue;
        looked.push_back(group);
        std::vector<CKD_LayerObjBase*> members;
        page.GetGroupAt(group)->CollectMembers(members);
        for (CKD_LayerObjBase* member : members) {
            // Selected members are in the list already; a second entry would be placed and shifted
            // twice.
            if (member && std::find(entries.begin(), entries.end(), member) == entries.end())
                entries.push_back(member);
        }
    }
    return entries;
}

// Sorts by the turned edge `key`, then by `tie` where the keys agree. Two objects with left edges
// at 10 and tops at 50 and 20 end up with the top at 20 first. The array is reordered in place,
// and a null entry keeps its slot because no pair containing it is swapped.
void BubbleSort(CKD_LayerObjBase** objects, int count, int key, int tie)
{
    for (int pass = 0; pass < count - 1; ++pass) {
        for (int i = 0; i + 1 < count; ++i) {
            CKD_LayerObjBase* p = objects[i];
            CKD_LayerObjBase* q = objects[i + 1];
            if (!p || !q)
                continue;
            double pk = 0, qk = 0;
            QVXGetObjectEdge(p, key, &pk, true);
            QVXGetObjectEdge(q, key, &qk, true);
            bool swap = pk > qk;
            // Keys that round to the same whole number count as a tie, so objects that look
            // aligned are ordered by their other edge.
            if (!swap && RoundToInt(pk) == RoundToInt(qk)) {
                double pt = 0, qt = 0;
                QVXGetObjectEdge(p, tie, &pt, true);
                QVXGetObjectEdge(q, tie, &qt, true);
                swap = pt > qt;
            }
            if (swap)
                std::swap(objects[i], objects[i + 1]);
        }
    }
}

// Where every object and group stands, to tell what an operation moved.
struct SPlaces {
    // The first two vectors are indexed like the page's objects, so both receive an entry for null
    // objects and the second one also for objects that are not lines.
    std::vector<CKD_RectW> objects;
    std::vector<CKD_PointW> lineStarts;
    std::vector<CKD_RectW> groups;
};

SPlaces TakePlaces(const CQVXLayerManager& page)
{
    SPlaces places;
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = page.GetObjectAt(i);
        places.objects.push_back(object ? object->rect : CKD_RectW());
        const CQVX_LayerObject_Line* line = AsLine(object);
        places.lineStarts.push_back(line ? CKD_PointW(line->beginX, line->beginY) : CKD_PointW());
    }
    for (int g = 0; g < page.GetGroupCount(); ++g)
        places.groups.push_back(page.GetGroupAt(g)->rect);
    return places;
}

// Much coarser than the no-move threshold: an object shifted away and back may differ by a
// rounding error and still counts as unmoved.
bool Differs(double a, double b) { return std::fabs(a - b) >= 1e-5; }

bool Differs(const CKD_RectW& a, const CKD_RectW& b)
{
    return Differs(a.left, b.left) || Differs(a.top, b.top) || Differs(a.right, b.right) ||
           Differs(a.bottom, b.bottom);
}

bool PlacesChanged(const CQVXLayerManager& page, const SPlaces& before)
{
    // The places are compared by index, which means nothing once the number of objects differs.
    if (int(before.objects.size()) != page.GetObjectCount())
        return true;
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = page.GetObjectAt(i);
        if (!object)
            continue;
        const CQVX_LayerObject_Line* line = AsLine(object);
        // One end point is enough for a line, since the operations that use the snapshot shift
        // both ends by the same amount.
        if (line) {
            if (Differs(line->beginX, before.lineStarts[i].x) || Differs(line->beginY, before.lineStarts[i].y))
                return true;
        } else if (Differs(object->rect, before.objects[i])) {
            return true;
        }
    }
    for (int g = 0; g < page.GetGroupCount() && g < int(before.groups.size()); ++g) {
        if (Differs(page.GetGroupAt(g)->rect, before.groups[g]))
            return true;
    }
    return false;
}

} // namespace

// A box is also held by its template when that marks it as not movable; a box without a template
// box depends on the lock alone.
bool QVXIsLayoutMovable(const CKD_LayerObjBase& object)
{
    if (IsObjectLocked(object))
        return false;
    const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object);
    return !(box && box->templateBox && box->templateBox->movable == 0);
}

// Edges are numbered 0 left, 1 top, 2 right and 3 bottom. The value is written only on success.
// With `rotated` set, the outermost corner of the turned rectangle counts, otherwise that of the
// rectangle as stored.
bool QVXGetObjectEdge(const CKD_LayerObjBase* object, int edge, double* value, bool rotated)
{
    if (!object || !value || edge < 0 || edge > 3)
        return false;
    if (const CQVX_LayerObject_Line* line = AsLine(object)) {
        switch (edge) {
        case 0: *value = std::min(line->beginX, line->endX); break;
        case 1: *value = std::min(line->beginY, line->endY); break;
        case 2: *value = std::max(line->beginX, line->endX); break;
        default: *value = std::max(line->beginY, line->endY); break;
        }
        return true;
    }
    std::vector<CKD_PointW> corners;
    GetRotatedRectCorners(&object->rect, rotated ? object->angle : 0.0, corners);
    // The seeds lie beyond any page coordinate, so the first corner replaces them; low edges take
    // the minimum, high edges the maximum.
    double result = edge < 2 ? 1e300 : -1e300;
    for (const CKD_PointW& c : corners) {
        const double v = (edge == 0 || edge == 2) ? c.x : c.y;
        result = edge < 2 ? std::min(result, v) : std::max(result, v);
    }
    *value = result;
    return true;
}

// Gives the sides as they appear to the nearest quarter turn, not the extent of the turned
// outline: a 100 by 50 box at 30 degrees stays 100 by 50, at 90 degrees it is 50 by 100. Either
// output pointer may be null. A non-finite angle or another kind of object fails and leaves the
// outputs alone.
bool QVXGetObjectVisualSize(const CKD_LayerObjBase* object, double* width, double* height)
{
    if (!object)
        return false;
    double w = 0, h = 0;
    if (const CQVX_LayerObject_Line* line = AsLine(object)) {
        w = std::fabs(line->beginX - line->endX);
        h = std::fabs(line->beginY - line->endY);
    } else if (IsResizableShape(object) || dynamic_cast<const CQVX_LayerObject_Text*>(object) ||
               dynamic_cast<const CQVXGroupObject*>(object)) {
        double a = object->angle;
        if (!std::isfinite(a))
            return false;
        // The remainder keeps the sign, so -60 becomes 300 here and falls into the range that
        // swaps the sides.
        a = std::fmod(a, 360.0);
        if (a < 0)
            a += 360.0;
        w = object->rect.Width();
        h = object->rect.Height();
        if ((a >= 45 && a < 135) || (a >= 225 && a < 315))
            std::swap(w, h);
    } else {
        return false;
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
    return true;
}

// Unites the turned extents of the selected objects, using the whole group for a grouped one. An
// empty selection still succeeds and gives 0, from the bounds it starts with.
bool QVXGetSelectionEdge(const CQVXLayerManager& page, const CKD_LayerSelection& selection, int edge,
                         double* value)
{
    if (edge < 0 || edge > 3 || !value)
        return false;
    CKD_RectW bounds(0, 0, 0, 0);
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = page.GetObjectAt(i);
        if (!object || !selection.IsSet(i))
            continue;
        // An ungrouped object passes a negative index on here, and the code below relies on
        // getting null back for it.
        const CQVXGroupObject* group = page.GetGroupAt(page.FindGroupOfObject(object));
        // A line in a group adds its own rounded box as well as the group's extent, whereas other
        // members are represented by the group alone.
        if (const CQVX_LayerObject_Line* line = AsLine(object)) {
            AddBounds(bounds, RoundedLineBox(*line));
            if (group)
                AddBounds(bounds, Extent(*group, true));
        } else {
            AddBounds(bounds, Extent(group ? *group : *object, true));
        }
    }
    const double edges[] = {bounds.left, bounds.top, bounds.right, bounds.bottom};
    *value = edges[edge];
    return true;
}

// Uses the rectangles as stored, without the angle, unlike the selection edge above. With nothing
// selected the result is (0, 0).
CKD_PointW QVXGetSelectionCenter(const CQVXLayerManager& page, const CKD_LayerSelection& selection)
{
    CKD_RectW bounds(0, 0, 0, 0);
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = page.GetObjectAt(i);
        if (!object || !selection.IsSet(i))
            continue;
        const CQVXGroupObject* group = page.GetGroupAt(page.FindGroupOfObject(object));
        if (group)
            AddBounds(bounds, group->rect);
        else if (const CQVX_LayerObject_Line* line = AsLine(object))
            AddBounds(bounds, RoundedLineBox(*line));
        else
            AddBounds(bounds, object->rect);
    }
    return CKD_PointW((bounds.right - bounds.left) * 0.5 + bounds.left, (bounds.bottom - bounds.top) * 0.5 + bounds.top);
}

// Objects sharing a left edge are ordered from top to bottom; the function below does the reverse,
// ordering equal tops from left to right.
void QVXSortObjectsByLeft(CKD_LayerObjBase** objects, int count) { BubbleSort(objects, count, 0, 1); }
void QVXSortObjectsByTop(CKD_LayerObjBase** objects, int count) { BubbleSort(objects, count, 1, 0); }

// Translates a group into the index set that the page's move and resize calls take. Members are
// matched by pointer, and indices from kBits on are left out because the set cannot hold them. An
// unknown group gives an empty set.
CKD_LayerSelection QVXGroupMemberSet(const CQVXLayerManager& page, int group)
{
    CKD_LayerSelection members;
    const CQVXGroupObject* g = page.GetGroupAt(group);
    if (!g)
        return members;
    std::vector<CKD_LayerObjBase*> leaves;
    g->CollectMembers(leaves);
    const int count = page.GetObjectCountEx(true);
    for (const CKD_LayerObjBase* leaf : leaves) {
        for (int i = 0; i < count && i < CKD_LayerSelection::kBits; ++i) {
            if (leaf && page.GetObjectAt(i) == leaf) {
                members.Set(i);
                break;
            }
        }
    }
    return members;
}

// The reference is taken once from the whole selection before anything moves, so all objects are
// measured against the same line. Loose objects are shifted in the first loop and groups
// afterwards, once per group. Returns true only if something moved.
bool QVXAlignSelection(CQVXLayerManager& page, const CKD_LayerSelection& selection, int kind)
{
    if (kind < QVXALIGN_LEFT || kind > QVXALIGN_BOTTOM)
        return false;
    const bool vertical = kind >= QVXALIGN_TOP;
    const int sub = kind % 3; // 0 low edge, 1 centre, 2 high edge
    double reference = 0;
    if (sub == 1) {
        const CKD_PointW centre = QVXGetSelectionCenter(page, selection);
        // The edge index is the axis plus 2 for the high side, so aligning to the bottom edge
        // reads 1 + 2 = 3.
        reference = vertical ? centre.y : centre.x;
    } else if (!QVXGetSelectionEdge(page, selection, (vertical ? 1 : 0) + (sub == 2 ? 2 : 0), &reference)) {
        return false;
    }
    // Has to measure the same feature as the reference, a centre against a centre or an edge
    // against an edge; mixing them would shift objects by part of their size.
    const auto valueOf = [&](const CKD_LayerObjBase& object) {
        if (sub == 1) {
            const CKD_PointW c = CentreOf(object);
            return vertical ? c.y : c.x;
        }
        double v = 0;
        QVXGetObjectEdge(&object, (vertical ? 1 : 0) + (sub == 2 ? 2 : 0), &v, true);
        return v;
    };

    std::vector<TQVXLayerObjWithIndex> selected;
    page.GetSelectedObjects(selection, selected);
    bool changed = false;
    std::vector<int> groups;
    for (const TQVXLayerObjWithIndex& entry : selected) {
        CKD_LayerObjBase* object = entry.object;
        if (!object || !QVXIsLayoutMovable(*object))
            continue;
        const int group = page.FindGroupOfObject(object);
        // A group is queued as soon as one selected member is movable. Shifting the member here
        // would pull it out of its group.
        if (group >= 0) {
            if (!Noted(groups, group))
                groups.push_back(group);
            continue;
        }
        const double d = reference - valueOf(*object);
        if (std::fabs(d) < kNoMove)
            continue;
        ShiftObject(*object, vertical ? 0 : d, vertical ? d : 0);
        changed = true;
    }
    for (int group : groups) {
        // A group whose left edge is at 35 moves by -25 to reach a reference of 10.
        const double d = reference - valueOf(*page.GetGroupAt(group));
        if (MoveGroup(page, group, vertical ? 0 : d, vertical ? d : 0))
            changed = true;
    }
    return changed;
}

// Takes the target side from the current object, or from its group when it has one, and gives it
// to the other selected objects about their own centres. Boxes, rectangles and ellipses change one
// side, lines one span, and groups scale in both directions. Text outside a group keeps its size.
bool QVXMatchSizeToCurrent(CQVXLayerManager& page, const CKD_LayerSelection& selection, int current, bool height)
{
    const CKD_LayerObjBase* currentObject = current >= 0 ? page.GetObjectAt(current) : nullptr;
    if (!currentObject)
        return false;
    const CQVXGroupObject* currentGroup = page.GetGroupAt(page.FindGroupOfObject(currentObject));
    double w = 0, h = 0;
    if (!QVXGetObjectVisualSize(currentGroup ? currentGroup : currentObject, &w, &h))
        return false;
    double target = height ? h : w;
    // The negated test also catches NaN, so a side that is missing or tiny, such as the height of
    // a level line, becomes 100 instead of flattening the others.
    if (!(target >= 0.001))
        target = 100;

    std::vector<TQVXLayerObjWithIndex> selected;
    page.GetSelectedObjects(selection, selected);
    bool changed = false;
    std::vector<int> groups;
    for (const TQVXLayerObjWithIndex& entry : selected) {
        CKD_LayerObjBase* object = entry.object;
        if (!object || object == currentObject || !QVXIsLayoutMovable(*object))
            continue;
        const int group = page.FindGroupOfObject(object);
        if (group >= 0) {
            if (!Noted(groups, group))
                groups.push_back(group);
            continue;
        }
        if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(object)) {
            // References into the line, so that the arithmetic below serves both axes and changes
            // the end points directly.
            double& a = height ? line->beginY : line->beginX;
            double& b = height ? line->endY : line->endX;
            // Half of the difference goes to each end, which keeps the midpoint. Ends at 10 and 30
            // with a target of 40 give e = 10 and become 0 and 40; a target smaller than the span
            // makes e negative and draws them together.
            const double e = (target - std::fabs(a - b)) / 2;
            if (std::fabs(e) < kNoMove)
                continue;
            // The end further along grows outwards; with equal ends the first gives way.
            if (a > b) {
                a += e;
                b -= e;
            } else {
                a -= e;
                b += e;
            }
            // The rectangle is rebuilt from the new end points, as it does not follow them by
            // itself.
            line->rect = CKD_RectW(std::min(line->beginX, line->endX), std::min(line->beginY, line->endY),
                                   std::max(line->beginX, line->endX), std::max(line->beginY, line->endY));
            changed = true;
            continue;
        }
        if (!IsResizableShape(object))
            continue;
        const double angle = object->angle;
        // Sorts the angle into the nearest quarter turn, with the same limits as the visual size,
        // to decide which stored side is seen as width. An angle in neither set of ranges leaves
        // the object unchanged.
        const bool upright = (angle >= 0 && angle < 45) || (angle >= 135 && angle < 225) || (angle >= 315 && angle < 360);
        const bool across = (angle >= 45 && angle < 135) || (angle >= 225 && angle < 315);
        if (!upright && !across)
            continue;
        // Across: the stored other side is what shows as this one.
        const bool storedHeight = height != across;
        // Matching the width of a box turned by 90 degrees sets its stored height, because that
        // side lies horizontally on the page.
        const double before = storedHeight ? object->rect.Height() : object->rect.Width();
        if (std::fabs(before - target) < kNoMove)
            continue;
        auto* box = dynamic_cast<CQVX_LayerObject_Box*>(object);
        // Has to be read before the rectangle changes, since the correction below compares the
        // image's place before and after.
        const CKD_RectW imageBefore = box ? box->GetImageRect(true) : CKD_RectW();
        const CKD_PointW centre = object->rect.CenterPoint();
        CKD_RectW r = object->rect;
        if (storedHeight)
            r.bottom = r.top + target;
        else
            r.right = r.left + target;
        const CKD_PointW moved = r.CenterPoint();
        // Changing the right or bottom edge alone moves the centre; this puts it back, so a turned
        // object does not drift on the page.
        r.Offset(centre.x - moved.x, centre.y - moved.y);
        object->rect = r;
        changed = true;
        if (box) {
            // The image keeps its place under the box centre.
            const CKD_RectW imageAfter = box->GetImageRect(true);
            if (imageBefore.Width() > 0 && imageAfter.Width() > 0) {
                // Fractions of the image lying left of the box centre. If the centre was at 0.5
                // and is now at 0.7 of an image 100 wide, the offset grows by 20 and the same part
                // of the picture is centred again.
                const double cb = (centre.x - imageBefore.left) / imageBefore.Width();
                const double ca = (centre.x - imageAfter.left) / imageAfter.Width();
                box->imageOffsetX += (ca - cb) * imageAfter.Width();
            }
            if (imageBefore.Height() > 0 && imageAfter.Height() > 0) {
                const double cb = (centre.y - imageBefore.top) / imageBefore.Height();
                const double ca = (centre.y - imageAfter.top) / imageAfter.Height();
                box->imageOffsetY += (ca - cb) * imageAfter.Height();
            }
        }
    }
    for (int group : groups) {
        CQVXGroupObject* g = page.GetGroupAt(group);
        const double side = height ? g->rect.Height() : g->rect.Width();
        // A group without extent on this axis has no usable factor, and the negated comparison
        // drops NaN as well.
        if (!(side > 0) || !std::isfinite(side))
            continue;
        // One factor serves both axes, so the group keeps its proportions: 200 by 100 matched to a
        // width of 100 gives f = 0.5 and ends at 100 by 50.
        const double f = target / side;
        if (std::fabs(f - 1.0) < 1e-12)
            continue;
        const CKD_RectW oldRect = g->rect;
        const CKD_PointW c = oldRect.CenterPoint();
        // Scaling both halves about the old centre leaves the group in place while it grows or
        // shrinks.
        const CKD_RectW newRect(c.x - oldRect.Width() * f / 2, c.y - oldRect.Height() * f / 2,
                                c.x + oldRect.Width() * f / 2, c.y + oldRect.Height() * f / 2);
        if (page.ResizeSelection(QVXGroupMemberSet(page, group), f, f, oldRect, newRect))
            changed = true;
    }
    return changed;
}

// Works in two passes: the first lines the units up from the first one onwards, the second shifts
// the row until the current object is back at its place. A gap may be negative, which makes
// neighbours overlap, but it has to be finite. `keepOnPage` may be empty; otherwise it is called
// after the second shift, with either an object or a group and null for the other.
bool QVXSetInterval(CQVXLayerManager& page, const CKD_LayerSelection& selection, int current, double gap,
                    bool vertical, const QVXKeepOnPageFn& keepOnPage)
{
    std::vector<CKD_LayerObjBase*> sorted = BuildEntries(page, selection);
    if (sorted.size() < 2)
        return false;
    CKD_LayerObjBase* currentObject = current >= 0 ? page.GetObjectAt(current) : nullptr;
    if (!currentObject || !std::isfinite(gap))
        return false;
    const SPlaces before = TakePlaces(page);
    // Noted before the walk, which may move the current object; the second pass needs the original
    // centre to find its shift.
    const CKD_PointW currentCentre = CentreOf(*currentObject);
    if (vertical)
        QVXSortObjectsByTop(sorted.data(), int(sorted.size()));
    else
        QVXSortObjectsByLeft(sorted.data(), int(sorted.size()));
    const int lowEdge = vertical ? 1 : 0;
    const int highEdge = vertical ? 3 : 2;
    // Objects that must not be moved. The current object is exempt even when it is locked: it
    // takes part in the walk and returns to its place at the end.
    const auto stays = [&](const CKD_LayerObjBase* object) {
        return !QVXIsLayoutMovable(*object) && object != currentObject;
    };

    // The placement walk: each object after the previous one by the gap.
    std::vector<int> groups;
    CKD_LayerObjBase* previous = sorted[0];
    bool previousIsGroup = false;
    for (size_t i = 1; i < sorted.size(); ++i) {
        // The first object may belong to a group, in which case the group has to be measured in
        // its place and recorded, or its other members would be placed after it.
        if (!previousIsGroup) {
            const int g = page.FindGroupOfObject(previous);
            if (g >= 0) {
                if (!Noted(groups, g))
                    groups.push_back(g);
                previous = page.GetGroupAt(g);
                previousIsGroup = true;
            }
        }
        CKD_LayerObjBase* w = sorted[i];
        const int wGroup = page.FindGroupOfObject(w);
        // A group takes its position from its first member in the sorted order; later members are
        // already placed with it.
        if (wGroup >= 0 && Noted(groups, wGroup))
            continue;
        if (wGroup >= 0)
            groups.push_back(wGroup);
        // Nothing is spaced from a fixed object. The next unit becomes the new starting point
        // where it stands, and the gap applies from there on.
        if (!previousIsGroup && stays(previous)) {
            previous = wGroup >= 0 ? page.GetGroupAt(wGroup) : w;
            previousIsGroup = wGroup >= 0;
            continue;
        }
        // A fixed object is stepped over without becoming the predecessor, so the following unit
        // is spaced from the last one before it.
        if (wGroup < 0 && stays(w))
            continue;
        CKD_LayerObjBase* unit = wGroup >= 0 ? page.GetGroupAt(wGroup) : w;
        double prevHigh = 0, unitLow = 0;
        QVXGetObjectEdge(previous, highEdge, &prevHigh, true);
        QVXGetObjectEdge(unit, lowEdge, &unitLow, true);
        // With the previous unit ending at 50, a gap of 10 and this unit starting at 100, d is -40
        // and the unit starts at 60. The previous edge is read after that unit was placed, so
        // shifts carry along the row.
        const double d = prevHigh + gap - unitLow;
        if (wGroup >= 0)
            MoveGroup(page, wGroup, vertical ? 0 : d, vertical ? d : 0);
        else
            ShiftObject(*w, vertical ? 0 : d, vertical ? d : 0);
        previous = unit;
        previousIsGroup = wGroup >= 0;
    }

    // The current object goes back to its place and the row with it.
    const CKD_PointW now = CentreOf(*currentObject);
    // Applied to the whole row alike, which keeps the gaps just set.
    const double dx = currentCentre.x - now.x;
    const double dy = currentCentre.y - now.y;
    std::vector<int> handled;
    for (CKD_LayerObjBase* object : sorted) {
        const int g = page.FindGroupOfObject(object);
        if (g >= 0) {
            if (Noted(handled, g))
                continue;
            handled.push_back(g);
            // A group that was not moved is not handed to the page check either, whereas a loose
            // object is checked even after a zero shift.
            if (!MoveGroup(page, g, dx, dy))
                continue;
            if (keepOnPage)
                keepOnPage(nullptr, page.GetGroupAt(g));
            continue;
        }
        if (stays(object))
            continue;
        ShiftObject(*object, dx, dy);
        if (keepOnPage)
            keepOnPage(object, nullptr);
    }
    // The walk and the shift back can cancel out, so the result is judged by the final places and
    // not by the moves made.
    return PlacesChanged(page, before);
}

// Spreads the movable units so that the gaps between neighbours are equal. The first and the last
// one in sorted order keep their places, and those between them are placed one after another.
// Fixed units are neither moved nor counted, so movable ones may come to lie over them.
bool QVXDistribute(CQVXLayerManager& page, const CKD_LayerSelection& selection, bool vertical)
{
    std::vector<CKD_LayerObjBase*> sorted = BuildEntries(page, selection);
    if (sorted.size() < 2)
        return false;
    const SPlaces before = TakePlaces(page);
    if (vertical)
        QVXSortObjectsByTop(sorted.data(), int(sorted.size()));
    else
        QVXSortObjectsByLeft(sorted.data(), int(sorted.size()));

    // One thing to be spaced: a loose object, or a whole group with its index. The bounds are
    // measured before any move and serve to compute the gap.
    struct SUnit {
        int group = -1;
        CKD_LayerObjBase* object = nullptr; // the object, or the group
        CKD_RectW bounds;
        bool movable = false;
    };
    std::vector<SUnit> units;
    std::vector<int> groups;
    for (CKD_LayerObjBase* object : sorted) {
        const int g = page.FindGroupOfObject(object);
        if (g >= 0 && Noted(groups, g))
            continue;
        SUnit unit;
        unit.group = g;
        // For a group, its first member in sorted order decides whether the unit may move, as
        // later members are skipped above.
        unit.movable = QVXIsLayoutMovable(*object);
        if (g >= 0) {
            groups.push_back(g);
            unit.object = page.GetGroupAt(g);
            unit.bounds = unit.object->GetBoundingRect();
        } else {
            unit.object = object;
            // A line is measured by its end points here, as in the placement below.
            unit.bounds = AsLine(object) ? Extent(*object, false) : object->GetBoundingRect();
        }
        units.push_back(unit);
    }
    std::vector<size_t> movable;
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i].movable)
            movable.push_back(i);
    }
    // With fewer than three units there is none between the two outer ones to move.
    if (movable.size() < 3)
        return false;
    const auto low = [&](const CKD_RectW& r) { return vertical ? r.top : r.left; };
    const auto high = [&](const CKD_RectW& r) { return vertical ? r.bottom : r.right; };
    // Room between the outer units less the sizes of those between them. From 100 to 300 with
    // inner units of 50 and 60, 90 remains, shared by three gaps of 30. Too little room makes the
    // gap negative, and the units overlap by equal amounts.
    double space = low(units[movable.back()].bounds) - high(units[movable.front()].bounds);
    for (size_t k = 1; k + 1 < movable.size(); ++k)
        space -= high(units[movable[k]].bounds) - low(units[movable[k]].bounds);
    const double gap = space / double(movable.size() - 1);

    const int lowEdge = vertical ? 1 : 0;
    const int highEdge = vertical ? 3 : 2;
    const CKD_LayerObjBase* previous = units[movable.front()].object;
    // The bounds leave out both outer units, which mark the ends of the row.
    for (size_t k = 1; k + 1 < movable.size(); ++k) {
        SUnit& unit = units[movable[k]];
        double prevHigh = 0, unitLow = 0;
        // Edges are measured anew because the previous unit may just have moved, so the bounds
        // stored in it are out of date.
        QVXGetObjectEdge(previous, highEdge, &prevHigh, true);
        QVXGetObjectEdge(unit.object, lowEdge, &unitLow, true);
        const double d = prevHigh + gap - unitLow;
        if (unit.group >= 0)
            MoveGroup(page, unit.group, vertical ? 0 : d, vertical ? d : 0);
        else if (std::fabs(d) >= kNoMove)
            ShiftObject(*unit.object, vertical ? 0 : d, vertical ? d : 0);
        previous = unit.object;
    }
    return PlacesChanged(page, before);
}
