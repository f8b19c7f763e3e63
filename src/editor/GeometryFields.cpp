/*
 * Applies a number typed into a geometry field to the selected objects, groups or box images, and
 * reports whether something changed. QVXApplyGeometryField sends line ends, loose lines, other
 * objects and groups to separate paths; QVXApplyScaleRatio sizes boxes by a percentage;
 * QVXApplyImageScale and QVXApplyImageField work on the image inside a box. Locked objects are
 * passed over. Field numbers are shared: 0 and 1 are the position, 2 and 3 width and height, 4 the
 * angle, with 5 and 6 for a line's second end. Position and size fields of objects and groups are
 * first compared as displayed, so confirming an unchanged field moves nothing.
 */
#include "editor/GeometryFields.h"

#include "editor/CQVXImageWnd.h"

#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/ImageCover.h"
#include "model/ObjectLock.h"
#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"

#include "editor/LayoutArrange.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Differences up to this size, in internal length units, count as rounding noise and not as a
// change.
constexpr double kNoMove = 1e-9;

// Rotates p about centre. With y pointing down, positive degrees turn clockwise on screen: (1, 0)
// about the origin by 90 becomes (0, 1).
CKD_PointW Turn(CKD_PointW p, double degrees, CKD_PointW centre)
{
    const double a = degrees * M_PI / 180.0;
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    return CKD_PointW(centre.x + dx * std::cos(a) - dy * std::sin(a), centre.y + dx * std::sin(a) + dy * std::cos(a));
}

// The two ends are what defines a line; its rect is derived from them and must be refreshed after
// each change of an end. Min and max keep it upright whichever way the line runs.
void SyncLineRect(CQVX_LayerObject_Line& line)
{
    line.rect = CKD_RectW(std::min(line.beginX, line.endX), std::min(line.beginY, line.endY),
                          std::max(line.beginX, line.endX), std::max(line.beginY, line.endY));
}

bool MovedApart(const CKD_RectW& a, const CKD_RectW& b)
{
    return std::fabs(a.left - b.left) > kNoMove || std::fabs(a.top - b.top) > kNoMove ||
           std::fabs(a.right - b.right) > kNoMove || std::fabs(a.bottom - b.bottom) > kNoMove;
}

// A line field; answers whether the line changed.
bool ApplyLineField(CQVX_LayerObject_Line& line, const CKD_RectW& rect, int field, const SQVXFieldUnit& unit,
                    const SQVXFieldHooks& hooks)
{
    // The old ends are kept so that the result is judged at the very end, after a hook has had its
    // chance to alter the line.
    const double beginX = line.beginX, beginY = line.beginY, endX = line.endX, endY = line.endY;
    if (field == 0 && !QVXIsSameDisplayedValue(line.beginX, rect.left, 0, unit)) {
        // Both ends shift by the same distance, so length and direction survive a change of
        // position.
        const double d = rect.left - line.beginX;
        line.beginX += d;
        line.endX += d;
        // The rect is brought up to date before the hook sees the line.
        SyncLineRect(line);
        if (hooks.keepLine)
            hooks.keepLine(&line);
    } else if (field == 1 && !QVXIsSameDisplayedValue(line.beginY, rect.top, 1, unit)) {
        const double d = rect.top - line.beginY;
        line.beginY += d;
        line.endY += d;
        SyncLineRect(line);
        if (hooks.keepLine)
            hooks.keepLine(&line);
    } else if (field == 2 && !QVXIsSameDisplayedValue(std::fabs(line.endX - line.beginX), rect.Width(), 0, unit)) {
        line.endX = line.beginX + rect.Width();
    } else if (field == 3 && !QVXIsSameDisplayedValue(std::fabs(line.endY - line.beginY), rect.Height(), 1, unit)) {
        line.endY = line.beginY + rect.Height();
    }
    SyncLineRect(line);
    return std::fabs(line.beginX - beginX) > kNoMove || std::fabs(line.beginY - beginY) > kNoMove ||
           std::fabs(line.endX - endX) > kNoMove || std::fabs(line.endY - endY) > kNoMove;
}

// Changes one field of an object that is neither a line nor in a group. Sizes need both sides of
// rect filled in, since the side that was not edited is written as well.
bool ApplyShapeField(CKD_LayerObjBase& object, const CKD_RectW& rect, double angle, int field,
                     const SQVXFieldUnit& unit, const SQVXFieldHooks& hooks)
{
    const CKD_RectW before = object.rect;
    const double rotation = object.GetRotation();
    const bool text = dynamic_cast<const CQVX_LayerObject_Text*>(&object) != nullptr;
    switch (field) {
    case 0:
    case 1: {
        const bool byY = field == 1;
        const double edge = byY ? object.rect.top : object.rect.left;
        const double typed = byY ? rect.top : rect.left;
        if (QVXIsSameDisplayedValue(edge, typed, byY ? 1 : 0, unit))
            return false;
        double place = typed;
        // An unturned object takes the typed value directly. For a turned one the typed corner is
        // first converted into the left or top of the unturned rect, which is what object.rect
        // stores.
        if (rotation != 0.0) {
            const CKD_PointW p = CQVXImageWnd::GetTopLeftForTurnedCorner(CKD_PointW(rect.left, rect.top), object.rect,
                                                                        rotation, byY);
            place = byY ? p.y : p.x;
        }
        if (byY)
            object.rect.Offset(0, place - object.rect.top);
        else
            object.rect.Offset(place - object.rect.left, 0);
        if (hooks.keepObject)
            hooks.keepObject(&object);
        break;
    }
    case 2:
    case 3: {
        // A text's width and height cannot be set through these fields.
        if (text)
            return false;
        const double w = rect.Width();
        const double h = rect.Height();
        const bool byHeight = field == 3;
        // Written as !(w > 0) so that NaN is refused along with zero and negative sizes.
        if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
            return false;
        if (byHeight ? QVXIsSameDisplayedValue(object.rect.Height(), h, 1, unit)
                     : QVXIsSameDisplayedValue(object.rect.Width(), w, 0, unit))
            return false;
        if (rotation == 0.0) {
            object.rect.right = object.rect.left + w;
            object.rect.bottom = object.rect.top + h;
        } else {
            // QVXResizeTurnedRect divides by the present sides, so an empty rect has to stop here.
            if (!(object.rect.Width() > 0) || !(object.rect.Height() > 0))
                return false;
            object.rect = QVXResizeTurnedRect(object.rect, rotation, w, h);
        }
        if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(&object)) {
            // Read after the resize, so that the clamp works with the box's new frame.
            CKD_RectW image = box->GetImageRect(true);
            box->ClampImageOffset(image);
        }
        break;
    }
    case 4: {
        if (angle == object.angle || !std::isfinite(angle))
            return false;
        // Brings the angle into one turn: 400 becomes 40 and -30 becomes 330.
        double a = std::fmod(angle, 360.0);
        if (a < 0)
            a += 360.0;
        // Compared in tenths of a degree: 12.34 typed over 12.31 is 123 both times and leaves the
        // object alone.
        if (RoundToInt(object.angle * 10) == RoundToInt(a * 10))
            return false;
        object.angle = a;
        // Returns directly because the comparison at the end looks at the rect alone and would
        // miss a turn.
        return true;
    }
    default:
        return false;
    }
    // Compares with the rect from before the edit, so an object that the hook puts back where it
    // was counts as unchanged.
    return MovedApart(before, object.rect);
}

// The cascade of a group: from the edited field on, X, Y, Height, Width,
// Angle, the first that applies.
bool ApplyGroupField(CQVXLayerManager& page, int groupIndex, const CKD_RectW& rect, double angle, int field,
                     const SQVXFieldUnit& unit, const SQVXFieldHooks& hooks)
{
    CQVXGroupObject* group = page.GetGroupAt(groupIndex);
    if (!group)
        return false;
    // Height comes before width here, so this is not the numeric order of the fields. Editing
    // field 3 tries height, width and angle, and leaves X and Y out of account.
    static const int order[] = {0, 1, 3, 2, 4};
    const int* start = std::find(std::begin(order), std::end(order), field);
    if (start == std::end(order))
        return false;
    const CKD_RectW r = group->rect;
    std::vector<CKD_PointW> corners;
    GetRotatedRectCorners(&r, group->angle, corners);
    // The outermost edges of the turned group. Moves are measured from these, so it is the
    // leftmost or topmost turned corner that is brought to the typed value; at angle 0 they equal
    // r.left and r.top.
    double minX = 1e300, minY = 1e300;
    for (const CKD_PointW& c : corners) {
        minX = std::min(minX, c.x);
        minY = std::min(minY, c.y);
    }
    const CKD_LayerSelection members = QVXGroupMemberSet(page, groupIndex);
    const auto move = [&](double dx, double dy) {
        if (std::fabs(dx) < kNoMove && std::fabs(dy) < kNoMove)
            return false;
        if (!page.MoveSelection(members, CKD_PointW(dx, dy), std::nullopt, nullptr))
            return false;
        // Called only after the members have really moved, so the hook sees the group's new place.
        if (hooks.keepGroup)
            hooks.keepGroup(groupIndex);
        return true;
    };
    // Groups are scaled by one factor for both directions, with the top-left of r held. Typing 200
    // over a height of 100 gives s = 2 and doubles the width too.
    const auto scale = [&](double s) {
        if (!std::isfinite(s) || !(s > 0) || std::fabs(s - 1.0) < 1e-12)
            return false;
        const CKD_RectW target(r.left, r.top, r.left + r.Width() * s, r.top + r.Height() * s);
        return page.ResizeSelection(members, s, s, r, target);
    };
    for (const int* step = start; step != std::end(order); ++step) {
        switch (*step) {
        case 0:
            if (!QVXIsSameDisplayedValue(rect.left, r.left, 0, unit))
                return move(rect.left - minX, 0);
            break;
        case 1:
            if (!QVXIsSameDisplayedValue(rect.top, r.top, 1, unit))
                return move(0, rect.top - minY);
            break;
        case 3:
            // A typed height of zero or less is treated as not edited and the cascade goes on.
            // Once the height differs, the return ends the cascade even if the scaling is refused.
            if (rect.Height() > 0 && !QVXIsSameDisplayedValue(rect.Height(), r.Height(), 1, unit))
                return r.Height() > 0 && scale(rect.Height() / r.Height());
            break;
        case 2:
            if (rect.Width() > 0 && !QVXIsSameDisplayedValue(rect.Width(), r.Width(), 0, unit))
                return r.Width() > 0 && scale(rect.Width() / r.Width());
            break;
        default:
            if (angle != group->angle && std::isfinite(angle)) {
                // The hook gets the difference, not the new angle: from 30 to 45 it is handed 15.
                // The group's angle is not written here.
                if (hooks.turnGroup)
                    hooks.turnGroup(groupIndex, angle - group->angle);
                return true;
            }
            break;
        }
    }
    return false;
}

} // namespace

// Tells whether two internal lengths look alike in the field's unit, by scaling both to the
// smallest step shown and rounding. Without this, confirming a rounded text would nudge the object
// to the rounded value. The axis matters for percent alone: 0 measures against the page width,
// otherwise the height.
bool QVXIsSameDisplayedValue(double oldValue, double newValue, int axis, const SQVXFieldUnit& unit)
{
    double factor = 0;
    switch (unit.unit) {
    // Steps of a tenth of a millimetre: 12340 and 12310 both round to 123 and count as the same.
    case 1: factor = 0.001 * 10; break;
    // Steps of a thousandth of an inch: 25400 gives 1000.
    case 2: factor = 0.001 / 25.4 * 1000; break;
    // Steps of a whole pixel: at 300 dpi, 25400 gives 300.
    case 3: factor = 0.001 / 25.4 * unit.dpi; break;
    case 5: {
        const double side = axis == 0 ? unit.pageWidth : unit.pageHeight;
        if (!(side > 0))
            return false;
        // Steps of a hundredth of a percent: 50000 on a side of 200000 gives 2500, which is 25.00
        // %.
        factor = 100.0 * 100.0 / side;
        break;
    }
    default:
        // An unknown unit makes any two values differ, so the typed one is applied.
        return false;
    }
    return RoundToInt(oldValue * factor) == RoundToInt(newValue * factor);
}

// Resizes a turned rect with its visible top-left corner held in place. Changing right and bottom
// alone would move the centre of rotation and make that corner jump. Both sides of rect must be
// non-zero. Example: (0, 0, 100, 50) at 90 degrees, set to 200 by 50, becomes (-50, 50, 150, 100);
// the turned corner is at (75, -25) before and after.
CKD_RectW QVXResizeTurnedRect(const CKD_RectW& rect, double degrees, double width, double height)
{
    const CKD_PointW centre = rect.CenterPoint();
    const CKD_PointW tl = Turn(CKD_PointW(rect.left, rect.top), degrees, centre);
    const CKD_PointW tr = Turn(CKD_PointW(rect.right, rect.top), degrees, centre);
    const CKD_PointW bl = Turn(CKD_PointW(rect.left, rect.bottom), degrees, centre);
    const double sw = width / rect.Width();
    const double sh = height / rect.Height();
    // The turned edges are stretched from tl along their own directions, which leaves the angle as
    // it is.
    const CKD_PointW ntr(tl.x + (tr.x - tl.x) * sw, tl.y + (tr.y - tl.y) * sw);
    const CKD_PointW nbl(tl.x + (bl.x - tl.x) * sh, tl.y + (bl.y - tl.y) * sh);
    const CKD_PointW nbr(ntr.x + nbl.x - tl.x, ntr.y + nbl.y - tl.y);
    const CKD_PointW nc((tl.x + ntr.x + nbl.x + nbr.x) / 4, (tl.y + ntr.y + nbl.y + nbr.y) / 4);
    // Turning back about the new centre, not the old one, gives the unturned rect that belongs to
    // these corners.
    const CKD_PointW a = Turn(tl, -degrees, nc);
    const CKD_PointW b = Turn(ntr, -degrees, nc);
    const CKD_PointW c = Turn(nbr, -degrees, nc);
    return CKD_RectW(a.x, a.y, b.x, c.y);
}

// Entry point for the object fields. Mode 4 edits the ends of lines by themselves; any other mode
// treats the selection as loose objects and groups.
bool QVXApplyGeometryField(CQVXLayerManager& page, const CKD_LayerSelection& selection, const CKD_RectW& rect,
                           double angle, int field, int mode, const SQVXFieldUnit& unit, const SQVXFieldHooks& hooks)
{
    std::vector<TQVXLayerObjWithIndex> selected;
    page.GetSelectedObjects(selection, selected);
    bool changed = false;
    if (mode == 4) {
        // Groups are not looked up in this mode, so a line inside a group has its ends changed
        // directly.
        for (const TQVXLayerObjWithIndex& entry : selected) {
            auto* line = dynamic_cast<CQVX_LayerObject_Line*>(entry.object);
            if (!line || IsObjectLocked(*line))
                continue;
            const auto set = [&](double& value, double typed, int axis) {
                if (QVXIsSameDisplayedValue(value, typed, axis, unit) || std::fabs(value - typed) <= kNoMove)
                    return;
                value = typed;
                changed = true;
            };
            if (field == 0)
                set(line->beginX, rect.left, 0);
            else if (field == 1)
                set(line->beginY, rect.top, 1);
            else if (field == 5)
                set(line->endX, rect.right, 0);
            else if (field == 6)
                set(line->endY, rect.bottom, 1);
            SyncLineRect(*line);
        }
        return changed;
    }
    std::vector<int> groups;
    for (const TQVXLayerObjWithIndex& entry : selected) {
        CKD_LayerObjBase* object = entry.object;
        if (!object || IsObjectLocked(*object))
            continue;
        const int group = page.FindGroupOfObject(object);
        if (group >= 0) {
            // A group is noted once however many of its members are selected; otherwise it would
            // be moved or scaled once per member.
            if (std::find(groups.begin(), groups.end(), group) == groups.end())
                groups.push_back(group);
            continue;
        }
        if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(object)) {
            // The call stands before "|| changed" on purpose: the other way round,
            // short-circuiting would skip the remaining objects after the first change.
            changed = ApplyLineField(*line, rect, field, unit, hooks) || changed;
            continue;
        }
        if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(object)) {
            // Boxes without a template box, or with one that is not movable, keep their place,
            // size and angle.
            if (!box->templateBox || box->templateBox->movable == 0)
                continue;
        }
        changed = ApplyShapeField(*object, rect, angle, field, unit, hooks) || changed;
    }
    // Groups come last, after the loose objects, in the order in which their first unlocked member
    // was met.
    for (int group : groups)
        changed = ApplyGroupField(page, group, rect, angle, field, unit, hooks) || changed;
    return changed;
}

// Scales boxes relative to their present size: 150 turns a width of 200 into 300, with the
// top-left corner held. Grouped and locked boxes are passed over silently, while fixed ones are
// reported through the hook.
bool QVXApplyScaleRatio(CQVXLayerManager& page, const CKD_LayerSelection& selection, double percent,
                        const std::function<void(CQVX_LayerObject_Box&)>& refused)
{
    std::vector<TQVXLayerObjWithIndex> selected;
    page.GetSelectedObjects(selection, selected);
    const double t = percent / 100.0;
    bool changed = false;
    for (const TQVXLayerObjWithIndex& entry : selected) {
        auto* box = dynamic_cast<CQVX_LayerObject_Box*>(entry.object);
        if (!box || page.FindGroupOfObject(box) >= 0 || IsObjectLocked(*box))
            continue;
        // Tested before the ratio, so a fixed box is reported even when the percentage would
        // change nothing.
        if (!box->templateBox || box->templateBox->movable == 0) {
            if (refused)
                refused(*box);
            continue;
        }
        if (!std::isfinite(t) || !(t > 0) || std::fabs(t - 1.0) < 1e-12)
            continue;
        // The offset is measured from the box's corner and grows by the same factor, so the image
        // keeps its relative place in the frame.
        box->imageOffsetX *= t;
        box->imageOffsetY *= t;
        const double w = box->rect.Width(), h = box->rect.Height();
        box->rect.right = box->rect.left + w * t;
        box->rect.bottom = box->rect.top + h * t;
        changed = true;
    }
    return changed;
}

// Sets the image's size as a percentage of its natural width, holding the image point under the
// box centre. oldPercent must describe the present size, because the offsets are scaled by
// newPercent / oldPercent.
bool QVXApplyImageScale(CQVXLayerManager& page, const CKD_LayerSelection& selection, double oldPercent,
                        double newPercent)
{
    std::vector<TQVXLayerObjWithIndex> selected;
    page.GetSelectedObjects(selection, selected);
    bool changed = false;
    for (const TQVXLayerObjWithIndex& entry : selected) {
        auto* box = dynamic_cast<CQVX_LayerObject_Box*>(entry.object);
        if (!box || IsObjectLocked(*box))
            continue;
        const double natural = box->naturalImageRect.Width();
        if (!(natural > 0) || !(oldPercent > 0) || !(newPercent > 0))
            continue;
        // Has to be read before magnification and offset are reset below.
        const CKD_RectW image = box->GetImageRect(true);
        const CKD_PointW centre = box->rect.CenterPoint();
        const double offsetX = box->imageOffsetX, offsetY = box->imageOffsetY;
        const double magX = box->magnificationX, magY = box->magnificationY;
        // With a neutral offset and magnification GetImageRect yields the width that magnification
        // 1 stands for. If that is unusable, all four values are put back.
        box->imageOffsetX = box->imageOffsetY = 0;
        box->magnificationX = box->magnificationY = 1;
        const double base = box->GetImageRect(true).Width();
        if (!(base > 0)) {
            box->imageOffsetX = offsetX;
            box->imageOffsetY = offsetY;
            box->magnificationX = magX;
            box->magnificationY = magY;
            continue;
        }
        // For a natural width of 4000, a base of 1000 and 50 %, the image should be 2000 wide, so
        // m is 2.
        const double m = (newPercent / 100.0 * natural) / base;
        box->magnificationX = box->magnificationY = m;
        const double ratio = newPercent / oldPercent;
        // Box from 0 with its centre at 100, image left at -50, 50 % to 100 %: the centre lay 150
        // into the image and now lies 300 in, so the offset is 100 - 300 = -200.
        box->imageOffsetX = (centre.x - box->rect.left) - (centre.x - image.left) * ratio;
        box->imageOffsetY = (centre.y - box->rect.top) - (centre.y - image.top) * ratio;
        changed = changed || std::fabs(m - magX) > 1e-12 || std::fabs(box->imageOffsetX - offsetX) > kNoMove ||
                  std::fabs(box->imageOffsetY - offsetY) > kNoMove;
    }
    return changed;
}

namespace {

// The image rectangle `image` becomes the box's magnification and offset.
bool SetImageRect(CQVX_LayerObject_Box& box, const CKD_RectW& image)
{
    // The reverse of GetImageRect: measures the image in its neutral state and derives the values
    // that lead to the wanted rect. Only the width sets the magnification, so the caller must keep
    // the proportions. On an unusable width the old values are restored and false is returned.
    const double offsetX = box.imageOffsetX, offsetY = box.imageOffsetY;
    const double magX = box.magnificationX, magY = box.magnificationY;
    box.imageOffsetX = box.imageOffsetY = 0;
    box.magnificationX = box.magnificationY = 1;
    const CKD_RectW base = box.GetImageRect(true);
    if (!(base.Width() > 0) || !(image.Width() > 0) || !std::isfinite(image.Width())) {
        box.imageOffsetX = offsetX;
        box.imageOffsetY = offsetY;
        box.magnificationX = magX;
        box.magnificationY = magY;
        return false;
    }
    box.magnificationX = box.magnificationY = image.Width() / base.Width();
    box.imageOffsetX = image.left - base.left;
    box.imageOffsetY = image.top - base.top;
    return true;
}

// The image moved back into the band where it covers the frame.
void KeepImageCovering(CQVX_LayerObject_Box& box)
{
    // Moves the image without resizing it.
    CKD_RectW frame = box.rect;
    // This frame kind is covered on a smaller area, inset evenly on both sides: about 65.2 left
    // and right for a box 1000 wide, and 50 above and below for a height of 600.
    if (box.frameKind == FRAMEKIND_SLOPPYBORDER) {
        const double dx = 0.13043478260869557 * 0.5 * box.rect.Width();
        const double dy = 0.16666666666666663 * 0.5 * box.rect.Height();
        frame = CKD_RectW(frame.left + dx, frame.top + dy, frame.right - dx, frame.bottom - dy);
    }
    CKD_RectW image = box.GetImageRect(true);
    const CKD_RectW band = GetImageCoverBounds(frame, image);
    if (image.left < band.left)
        image.Offset(band.left - image.left, 0);
    else if (image.right > band.right)
        image.Offset(band.right - image.right, 0);
    if (image.top < band.top)
        image.Offset(0, band.top - image.top);
    else if (image.bottom > band.bottom)
        image.Offset(0, band.bottom - image.bottom);
    SetImageRect(box, image);
}

// Turns a typed value into internal length: 12.5 in unit 1 gives 12500, 1 in unit 2 gives 25400.
// Unit 5 is a percentage of the box, not of the page, so 25 on a box 40000 wide gives 10000.
double ToInternal(double value, int field, const CQVX_LayerObject_Box& box, const SQVXFieldUnit& unit)
{
    switch (unit.unit) {
    case 1: return value * 1000.0;
    case 2: return value * 25.4 * 1000.0;
    // NaN without a resolution; the caller's finite test then skips the box.
    case 3: return unit.dpi > 0 ? value / unit.dpi * 25.4 * 1000.0 : std::nan("");
    case 5: return value / 100.0 * ((field == 0 || field == 2) ? box.rect.Width() : box.rect.Height());
    default: return value;
    }
}

} // namespace

// Edits the image inside each unlocked box of the selection, grouped ones included. Position is
// relative to the box, and width or height keeps the proportions.
bool QVXApplyImageField(CQVXLayerManager& page, const CKD_LayerSelection& selection, double value, int field,
                        const SQVXFieldUnit& unit)
{
    if (field < 0 || field > 4)
        return false;
    std::vector<TQVXLayerObjWithIndex> selected;
    page.GetSelectedObjects(selection, selected);
    bool changed = false;
    for (const TQVXLayerObjWithIndex& entry : selected) {
        auto* box = dynamic_cast<CQVX_LayerObject_Box*>(entry.object);
        if (!box || IsObjectLocked(*box))
            continue;
        // Field 4 is an angle and takes no length conversion.
        const double v = field == 4 ? value : ToInternal(value, field, *box, unit);
        if (!std::isfinite(v))
            continue;
        const CKD_RectW image = box->GetImageRect(true);
        if (field == 0 || field == 1) {
            // The typed position refers to the image's top-left corner as it appears after both
            // turns, so that corner is placed first and the unturned offset worked out from it.
            double turn = box->imageRotation + box->imageTopAngle;
            if (std::fabs(box->imageRotation) < 1e-5 && std::fabs(box->imageTopAngle) < 1e-5)
                turn = 0;
            const CKD_PointW centre = image.CenterPoint();
            const CKD_PointW corner = Turn(CKD_PointW(image.left, image.top), turn, centre);
            CKD_PointW placed = corner;
            CKD_PointW moved = centre;
            if (field == 0) {
                placed.x = box->rect.left + v;
                moved.x += placed.x - corner.x;
            } else {
                placed.y = box->rect.top + v;
                moved.y += placed.y - corner.y;
            }
            // The centre has moved along with the corner. Turning back about the old centre would
            // let a shift in x leak into y for a turned image.
            const CKD_PointW back = Turn(placed, -turn, moved);
            const double old = field == 0 ? box->imageOffsetX : box->imageOffsetY;
            box->imageOffsetX = back.x - box->rect.left;
            box->imageOffsetY = back.y - box->rect.top;
            const double now = field == 0 ? box->imageOffsetX : box->imageOffsetY;
            changed = changed || std::fabs(now - old) >= 1e-5;
        } else if (field == 2 || field == 3) {
            const double side = field == 2 ? image.Width() : image.Height();
            if (!(v > 0) || !(side > 0))
                continue;
            CKD_RectW sized = image;
            if (field == 2) {
                sized.right = sized.left + v;
                // An image of 400 by 300 with 200 typed as its width becomes 200 by 150.
                sized.bottom = sized.top + image.Height() * v / image.Width();
            } else {
                sized.bottom = sized.top + v;
                sized.right = sized.left + image.Width() * v / image.Height();
            }
            const CKD_RectW fitted = FitImageRectToFrame(*box, sized);
            const double offsetX = box->imageOffsetX, offsetY = box->imageOffsetY;
            SetImageRect(*box, CKD_RectW(fitted.left, fitted.top, fitted.right, fitted.bottom));
            // SetImageRect is wanted here for the magnification; the old offset is put back so
            // that the image is sized from its own top-left corner.
            box->imageOffsetX = offsetX;
            box->imageOffsetY = offsetY;
            // Old and typed side are compared as text with one decimal of a millimetre, so 40.04
            // against 40.01 is not reported as a change.
            changed = changed || QString::asprintf("%.1lf", side * 0.001) != QString::asprintf("%.1lf", v * 0.001);
        } else if (v != box->imageTopAngle) {
            box->imageTopAngle = v;
            changed = true;
        }
        // Runs after a change of position, size or angle alike, so none of them leaves the image
        // outside the band computed for the frame.
        KeepImageCovering(*box);
    }
    return changed;
}
