/*
 * Keeps a tree of grouped objects in which leaf entries point to page objects and nested groups
 * are owned by their parent. Most operations walk the members and call themselves on nested
 * groups, but they treat leaves differently: moving, resizing and turning touch only group frames,
 * while unit conversion changes the leaves too. The destructor casts each member to find the
 * nested groups, so leaf objects must still exist when a group is destroyed, or their entries must
 * have been set to null first.
 */
#include "model/CQVXGroupObject.h"

#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/TQVX_LayerObject_Shape.h"
#include "shared/CKD_LayerObject_Ellipse.h"
#include "shared/CKD_LayerObject_Rectangle.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <cmath>

namespace {

CQVXGroupObject* AsGroup(CKD_LayerObjBase* object) { return dynamic_cast<CQVXGroupObject*>(object); }

// p turned by `radians` about the origin.
CKD_PointW Turn(CKD_PointW p, double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return CKD_PointW(p.x * c - p.y * s, p.x * s + p.y * c);
}

bool HasNoArea(const CKD_RectW& r) { return r.Width() < 1e-10 && r.Height() < 1e-10; }

// A point or length of a line from one unit to another through the internal unit.
double ConvertLength(double value, int fromUnit, int toUnit, int dpi)
{
    return ConvertFromInternalLength(toUnit, ConvertToInternalLength(fromUnit, value, dpi), dpi);
}

void ConvertLine(CQVX_LayerObject_Line& line, int fromUnit, int toUnit, int dpi)
{
    line.beginX = ConvertLength(line.beginX, fromUnit, toUnit, dpi);
    line.beginY = ConvertLength(line.beginY, fromUnit, toUnit, dpi);
    line.endX = ConvertLength(line.endX, fromUnit, toUnit, dpi);
    line.endY = ConvertLength(line.endY, fromUnit, toUnit, dpi);
    // The width passes through an integer, so converting there and back may not restore it
    // exactly.
    line.width = TruncateToInt(ConvertLength(line.width, fromUnit, toUnit, dpi));
}

// The rectangle a member adds to the group's frame; false when it adds none.
bool MemberBounds(const CKD_LayerObjBase& member, CKD_RectW& out)
{
    if (const auto* nested = dynamic_cast<const CQVXGroupObject*>(&member)) {
        // A nested group counts by its own unlocked members, not by its stored frame, and adds
        // nothing when these leave no extent.
        out = nested->GetUnlockedBounds();
        return !HasNoArea(out);
    }
    if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(&member)) {
        // The end points may come in either order: a line from (30, 5) to (10, 20) gives left 10,
        // top 5, right 30, bottom 20. The line's width is not added.
        out = CKD_RectW(std::min(line->beginX, line->endX), std::min(line->beginY, line->endY),
                        std::max(line->beginX, line->endX), std::max(line->beginY, line->endY));
        return true;
    }
    switch (member.typeCode) {
    case LAYEROBJ_PICTURE:
    case LAYEROBJ_TEXT:
    case LAYEROBJ_RECTANGLE:
    case LAYEROBJ_ELLIPSE:
        // The rectangle is taken as stored, without regard to the member's angle.
        out = member.rect;
        return true;
    default:
        return false;
    }
}

} // namespace

CQVXGroupObject::CQVXGroupObject() { typeCode = LAYEROBJ_GROUP; }

CQVXGroupObject::~CQVXGroupObject()
{
    for (CKD_LayerObjBase* member : members) {
        if (CQVXGroupObject* nested = AsGroup(member))
            delete nested;
    }
}

std::unique_ptr<CKD_LayerObjBase> CQVXGroupObject::CreateNew() const { return std::make_unique<CQVXGroupObject>(); }

// Leaves members and pickedMembers as they are; a caller that wants the whole tree fills the
// members itself, as CopyMembersToPixelUnit does.
void CQVXGroupObject::CopyFrom(const CKD_LayerObjBase* src, int flag)
{
    CKD_LayerObjBase::CopyFrom(src, flag);
    typeCode = LAYEROBJ_GROUP;
}

// Does not clear `out` first. Members a, group(b, c), null, d append a, b, c, d and return 4.
int CQVXGroupObject::CollectMembers(std::vector<CKD_LayerObjBase*>& out,
                                    const std::vector<CKD_LayerObjBase*>* source) const
{
    int count = 0;
    for (CKD_LayerObjBase* member : source ? *source : members) {
        if (!member)
            continue;
        if (const CQVXGroupObject* nested = AsGroup(member)) {
            count += nested->CollectMembers(out, nullptr);
        } else {
            out.push_back(member);
            ++count;
        }
    }
    return count;
}

// The cast looks into each entry before it is compared, so oldObject must still be alive during
// the call. A null newObject leaves a null entry and does not shorten the list.
void CQVXGroupObject::ReplaceMember(const CKD_LayerObjBase* oldObject, CKD_LayerObjBase* newObject)
{
    for (CKD_LayerObjBase*& member : members) {
        if (CQVXGroupObject* nested = AsGroup(member))
            nested->ReplaceMember(oldObject, newObject);
        if (member == oldObject)
            member = newObject;
    }
}

void CQVXGroupObject::DeleteGroupsOnly(std::unique_ptr<CQVXGroupObject> group)
{
    // Nested groups go with the group itself; members stay with their page.
    group.reset();
}

void CQVXGroupObject::DeleteWithMembers(std::unique_ptr<CQVXGroupObject> group)
{
    if (!group)
        return;
    for (CKD_LayerObjBase*& member : group->members) {
        if (CQVXGroupObject* nested = AsGroup(member))
            DeleteWithMembers(std::unique_ptr<CQVXGroupObject>(nested));
        else
            delete member;
        // The group's destructor runs after this loop and casts every entry again, so a pointer
        // left here would be used, and for a nested group deleted, a second time.
        member = nullptr;
    }
}

void CQVXGroupObject::Offset(CKD_PointW offset)
{
    for (CKD_LayerObjBase* member : members) {
        if (CQVXGroupObject* nested = AsGroup(member))
            nested->Offset(offset);
    }
    rect.Offset(offset.x, offset.y);
}

void CQVXGroupObject::Resize(double scaleY, double scaleX, const CKD_RectW& oldRect, const CKD_RectW& newRect)
{
    const CKD_PointW oldCentre = oldRect.CenterPoint();
    const CKD_PointW newCentre = newRect.CenterPoint();
    // A frame without extent gives no fractions to map with.
    const bool mappable = oldRect.Width() != 0 && oldRect.Height() != 0;
    for (CKD_LayerObjBase* member : members) {
        CQVXGroupObject* nested = AsGroup(member);
        if (!nested)
            continue;
        // Deeper levels are mapped with the same two outer frames, not relative to their parent
        // group.
        nested->Resize(scaleY, scaleX, oldRect, newRect);
        if (!mappable)
            continue;
        // The nested group's angle is taken out before its place is measured and put back
        // afterwards, so the fractions run along its own turned axes.
        const double theta = DegreesToRadians(nested->angle);
        const CKD_PointW centre = nested->rect.CenterPoint();
        // The unturned offset from the old frame's centre, as a fraction of the
        // old frame, placed at the same fraction of the new frame.
        const CKD_PointW unturned = Turn(centre - oldCentre, -theta);
        // With an old frame 100 wide, an unturned offset of 25 gives (25 + 50) / 100 = 0.75; in a
        // new frame 200 wide this becomes 0.75 * 200 - 100 = 50 from the new centre.
        const double fractionX = (unturned.x + oldRect.Width() / 2) / oldRect.Width();
        const double fractionY = (unturned.y + oldRect.Height() / 2) / oldRect.Height();
        const CKD_PointW placed(fractionX * newRect.Width() - newRect.Width() / 2,
                                fractionY * newRect.Height() - newRect.Height() / 2);
        const CKD_PointW turned = Turn(placed, theta);
        const CKD_PointW moved(newCentre.x + turned.x, newCentre.y + turned.y);
        // The centre follows the two frames but the size follows the factors, so the two agree
        // only if the factors match the ratio of new to old frame.
        if (scaleX > 0 && scaleY > 0) {
            const double halfWidth = nested->rect.Width() * scaleX / 2;
            const double halfHeight = nested->rect.Height() * scaleY / 2;
            nested->rect = CKD_RectW(moved.x - halfWidth, moved.y - halfHeight, moved.x + halfWidth,
                                     moved.y + halfHeight);
        }
    }
}

void CQVXGroupObject::RotateSubgroups(double degrees, const CKD_RectW& centreRect, const CKD_RectTrackerBase* tracker)
{
    // The tracker is tested for presence only; nothing is read from it.
    if (!tracker)
        return;
    const CKD_PointW pivot = centreRect.CenterPoint();
    const double radians = DegreesToRadians(degrees);
    for (CKD_LayerObjBase* member : members) {
        CQVXGroupObject* nested = AsGroup(member);
        if (!nested)
            continue;
        nested->RotateSubgroups(degrees, centreRect, tracker);
        // The frame itself stays upright and keeps its size: only its centre travels about the
        // pivot, and the turn is recorded in the angle. About the pivot (0, 0), a centre at (10,
        // 0) turned by 90 degrees goes to (0, 10).
        const CKD_PointW centre = nested->rect.CenterPoint();
        const CKD_PointW turned = Turn(centre - pivot, radians);
        const double halfWidth = nested->rect.Width() / 2;
        const double halfHeight = nested->rect.Height() / 2;
        const CKD_PointW moved(pivot.x + turned.x, pivot.y + turned.y);
        nested->rect = CKD_RectW(moved.x - halfWidth, moved.y - halfHeight, moved.x + halfWidth, moved.y + halfHeight);
        nested->angle += degrees;
    }
}

CKD_RectW CQVXGroupObject::GetUnlockedBounds() const
{
    CKD_RectW bounds;
    for (const CKD_LayerObjBase* member : members) {
        CKD_RectW r;
        if (!member || IsObjectLocked(*member) || !MemberBounds(*member, r))
            continue;
        // Bounds without extent mean that nothing has counted so far. Merging with them would
        // stretch the result to the initial empty rectangle, so the first member's rectangle
        // replaces them.
        if (HasNoArea(bounds)) {
            bounds = r;
            continue;
        }
        bounds = CKD_RectW(std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                           std::max(bounds.bottom, r.bottom));
    }
    return bounds;
}

void CQVXGroupObject::CopyMembersToPixelUnit(CQVXGroupObject* out, int fromUnit, int dpi) const
{
    if (!out)
        return;
    for (const CKD_LayerObjBase* member : members) {
        if (!member)
            continue;
        if (const auto* nested = dynamic_cast<const CQVXGroupObject*>(member)) {
            auto copy = std::make_unique<CQVXGroupObject>();
            copy->CopyFrom(nested, 1);
            nested->CopyMembersToPixelUnit(copy.get(), fromUnit, dpi);
            // The recursive call fills only the members of the copy, so the nested frame is
            // converted here. The frame of `out` itself is left to the caller.
            ConvertRectUnits(fromUnit, QVXUNIT_PIXEL, &copy->rect, dpi);
            out->members.push_back(copy.release());
            continue;
        }
        if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(member)) {
            auto copy = std::make_unique<CQVX_LayerObject_Line>();
            copy->CopyFrom(line, 1);
            // A line is converted through its end points and width; its rect stays as copied.
            ConvertLine(*copy, fromUnit, QVXUNIT_PIXEL, dpi);
            out->members.push_back(copy.release());
            continue;
        }
        std::unique_ptr<CKD_LayerObjBase> copy = member->Clone(0);
        ConvertRectUnits(fromUnit, QVXUNIT_PIXEL, &copy->rect, dpi);
        // The copied box is made movable, so that turning it turns its frame and not just the
        // image inside.
        if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(copy.get()); box && box->templateBox)
            box->templateBox->movable = 1;
        out->members.push_back(copy.release());
    }
}

// Unlike Offset and Resize this changes the leaf objects themselves, so a caller that also
// converts the page's object list would convert the grouped ones twice.
void CQVXGroupObject::ConvertUnits(int fromUnit, int toUnit, int dpi)
{
    for (CKD_LayerObjBase* member : members) {
        if (!member)
            continue;
        if (CQVXGroupObject* nested = AsGroup(member))
            nested->ConvertUnits(fromUnit, toUnit, dpi);
        else if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(member))
            ConvertLine(*line, fromUnit, toUnit, dpi);
        else
            ConvertRectUnits(fromUnit, toUnit, &member->rect, dpi);
    }
    // Each nested group reaches this line in its own call, so every frame in the tree is converted
    // once.
    ConvertRectUnits(fromUnit, toUnit, &rect, dpi);
}
