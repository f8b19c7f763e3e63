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
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    return CKD_PointW(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c);
}

} // namespace

void CQVXImageWnd::SetGroupAngle(int groupIndex, double degrees)
{
    CQVXLayerManager* page = Page();
    if (!page || groupIndex < 0 || groupIndex >= page->GetGroupCount())
        return;
    CQVXGroupObject* group = page->GetGroupAt(groupIndex);
    auto* tracker = dynamic_cast<CQVXRectTracker*>(GetTracker(page->GetObjectCount() + groupIndex));
    if (!group || !tracker)
        return;

    CKD_RectW turnedBounds;
    GetRotatedBoundingRect(&turnedBounds, &group->rect, degrees);
    const CKD_PointW topLeft = PageToClient(turnedBounds.left, turnedBounds.top);
    const CKD_PointW bottomRight = PageToClient(turnedBounds.right, turnedBounds.bottom);
    tracker->SetBox(CKD_RectW(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y), group->angle + degrees);

    group->RotateSubgroups(degrees, group->rect, tracker);

    const CKD_PointW centre = group->rect.CenterPoint();
    const double radians = DegreesToRadians(degrees);
    std::vector<CKD_LayerObjBase*> members;
    group->CollectMembers(members);
    for (CKD_LayerObjBase* member : members) {
        if (!member)
            continue;
        if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(member)) {
            const CKD_PointW begin = TurnAbout(CKD_PointW(line->beginX, line->beginY), radians, centre);
            const CKD_PointW end = TurnAbout(CKD_PointW(line->endX, line->endY), radians, centre);
            line->beginX = begin.x;
            line->beginY = begin.y;
            line->endX = end.x;
            line->endY = end.y;
        } else {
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

CKD_PointW CQVXImageWnd::GetTopLeftForTurnedCorner(CKD_PointW in, const CKD_RectW& rect, double degrees, bool byY)
{
    const CKD_PointW corner = byY ? CKD_PointW(rect.left, in.y) : CKD_PointW(in.x, rect.top);
    const double halfWidth = rect.Width() / 2;
    const double halfHeight = rect.Height() / 2;
    const double reach = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
    double direction = std::atan2(halfHeight, halfWidth) * 360.0 / 6.283185307;
    while (direction < 0.0)
        direction += 360.0;
    while (direction >= 360.0)
        direction -= 360.0;
    const double turned = DegreesToRadians(direction + degrees);
    const CKD_PointW centre(corner.x + reach * std::cos(turned), corner.y + reach * std::sin(turned));
    return CKD_PointW(centre.x - halfWidth, centre.y - halfHeight);
}

void CQVXImageWnd::OnRectTrackerChange(CQVXRectTracker* tracker, const SQVXTrackerChange& change, bool shift)
{
    CQVXLayerManager* page = Page();
    // A cancelled drag ends with nothing turned.
    if (!page || !tracker || change.handle < 0 || (m_bCancellingTrack && change.final == 1))
        return;
    const int handle = change.handle;
    const bool rotation = handle >= CQVXRectTrackerBase::hitRotateFirst && handle <= CQVXRectTrackerBase::hitRotateLast;
    // During the drag the tracker reports its angle, at the end the turn.
    double turn = change.final == 1 ? change.angle : change.angle - change.startAngle;
    if (shift)
        turn = QVXStepTurn(change.startAngle, turn);

    const int count = page->GetObjectCount();
    CKD_LayerObjBase* dragged = nullptr;
    std::vector<int> turnedGroups;
    for (int i = 0; i < count; ++i) {
        if (!m_selection.IsSet(i))
            continue;
        CKD_LayerObjBase* object = page->GetObjectAt(i);
        auto* own = dynamic_cast<CQVXRectTracker*>(GetTracker(i));
        if (!object || !own)
            continue;
        if (own == tracker) {
            dragged = object;
            continue;
        }
        if (IsObjectLocked(*object))
            continue;
        const int group = m_session.GroupOfIndex(i);
        CQVXRectTracker* target = own;
        if (group >= 0) {
            target = dynamic_cast<CQVXRectTracker*>(GetTracker(count + group));
            if (target == tracker) {
                dragged = object;
                continue;
            }
            if (!target)
                continue;
        }
        if (rotation) {
            if (change.final == 0) {
                if (change.view)
                    target->DrawRotatePreview(change.view, turn);
            } else if (group < 0) {
                object->angle += turn;
            } else if (std::find(turnedGroups.begin(), turnedGroups.end(), group) == turnedGroups.end()) {
                turnedGroups.push_back(group);
                SetGroupAngle(group, turn);
            }
            continue;
        }
        if (change.final != 0 || !change.view)
            continue;
        if (handle == 8) {
            // The page in client pixels bounds the preview.
            target->m_pageRect = CKD_RectW(m_rcPage.left, m_rcPage.top, m_rcPage.right, m_rcPage.bottom);
            target->DrawMovePreview(change.view, QPointF(change.offset[0], change.offset[1]));
        } else if (handle <= 7) {
            double widthFactor = change.widthFactor;
            double heightFactor = change.heightFactor;
            // Texts and groups keep their aspect, following the axis the
            // mouse took first.
            if (group >= 0 || object->typeCode == LAYEROBJ_TEXT) {
                widthFactor = m_bScaleByHeight ? change.heightFactor : change.widthFactor;
                heightFactor = widthFactor;
            }
            target->DrawResizePreview(change.view, handle, widthFactor, heightFactor);
        }
    }

    if (change.final == 0 && dragged && !IsObjectLocked(*dragged)) {
        const CKD_PointW a = ClientToPage(tracker->m_callbackPosition[0], tracker->m_callbackPosition[1]);
        const CKD_PointW b = ClientToPage(tracker->m_callbackPosition[2], tracker->m_callbackPosition[3]);
        ShowRectValues(CKD_RectW(a.x, a.y, b.x, b.y), dragged->angle, change.startAngle + turn, handle);
    }
    if (change.final != 1 || !rotation || !dragged)
        return;
    // A single mirror draws the object turned the other way round.
    const double draggedTurn =
        dragged->mirror == LAYERMIRROR_HORIZONTAL || dragged->mirror == LAYERMIRROR_VERTICAL ? -turn : turn;
    const int group = m_session.GroupOf(dragged);
    if (group < 0) {
        dragged->angle += draggedTurn;
    } else if (std::find(turnedGroups.begin(), turnedGroups.end(), group) == turnedGroups.end()) {
        SetGroupAngle(group, draggedTurn);
        if (CQVXGroupObject* groupObject = page->GetGroupAt(group))
            groupObject->angle = change.startAngle + turn;
    }
    // The tracker is still finishing its drag: the commit, which makes new
    // trackers, waits until it has.
    if (tracker->IsDragging())
        m_bRotationCommitPending = true;
    else
        m_session.CommitChange(false);
}

namespace {

bool HasFixedTemplateBox(const CQVX_LayerObject_Box& box) { return box.templateBox && box.templateBox->movable == 0; }

} // namespace

std::vector<SQVXDragBoxRecord> CQVXImageWnd::RecordBoxesForDrag() const
{
    std::vector<SQVXDragBoxRecord> records;
    const CQVXLayerManager* page = Page();
    if (!page)
        return records;
    auto record = [&](int index) {
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(index));
        if (box && !IsObjectLocked(*box))
            records.push_back({index, box->rect, box->GetImageRect(true)});
    };
    std::vector<int> groups;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        if (!m_selection.IsSet(i))
            continue;
        const int group = m_session.GroupOfIndex(i);
        if (group < 0) {
            record(i);
            continue;
        }
        if (std::find(groups.begin(), groups.end(), group) != groups.end())
            continue;
        groups.push_back(group);
        const CQVXGroupObject* groupObject = page->GetGroupAt(group);
        if (!groupObject)
            continue;
        for (const CKD_LayerObjBase* member : groupObject->members) {
            for (int j = 0; j < page->GetObjectCount(); ++j) {
                if (page->GetObjectAt(j) == member) {
                    record(j);
                    break;
                }
            }
        }
    }
    return records;
}

void CQVXImageWnd::FinishTrackerDrag(int handle, bool shift, bool ctrl, bool changed,
                                     const std::vector<SQVXDragBoxRecord>& boxes)
{
    CQVXLayerManager* page = Page();
    if (!page)
        return;
    // A rotation was applied and committed by the change callback.
    if (handle >= CQVXRectTrackerBase::hitRotateFirst && handle <= CQVXRectTrackerBase::hitRotateLast) {
        InvalidateComposition();
        viewport()->update();
        return;
    }
    if (handle >= 0 && handle <= 7) {
        const EQVXResizedImage rule = QVXResizedImageRule(handle, shift, ctrl);
        for (const SQVXDragBoxRecord& record : boxes) {
            auto* box = dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(record.index));
            if (!box || IsObjectLocked(*box))
                continue;
            if (rule == EQVXResizedImage::Crop) {
                if (!HasFixedTemplateBox(*box))
                    CropImageToResizedBox(*box, record.box, record.image, handle);
                continue;
            }
            m_session.FollowBoxGrowth(box, record.box, record.image, handle);
            m_session.FollowBoxShrink(box, record.box, record.image, handle);
        }
    }
    if (QVXDragKeepsOnPage(handle)) {
        std::vector<int> groups;
        for (int i = 0; i < page->GetObjectCount(); ++i) {
            CKD_LayerObjBase* object = m_selection.IsSet(i) ? page->GetObjectAt(i) : nullptr;
            if (!object || IsObjectLocked(*object))
                continue;
            const int group = m_session.GroupOfIndex(i);
            if (group >= 0) {
                if (std::find(groups.begin(), groups.end(), group) == groups.end())
                    groups.push_back(group);
                continue;
            }
            switch (object->typeCode) {
            case LAYEROBJ_LINE:
                m_session.KeepLineOnPage(object);
                break;
            case LAYEROBJ_TEXT:
            case LAYEROBJ_RECTANGLE:
            case LAYEROBJ_ELLIPSE:
                m_session.KeepObjectOnPage(object);
                break;
            default:
                if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object)) {
                    if (!HasFixedTemplateBox(*box))
                        m_session.KeepObjectOnPage(object);
                }
                break;
            }
        }
        for (int group : groups)
            m_session.KeepGroupOnPage(page->GetGroupAt(group));
    }
    InvalidateComposition();
    viewport()->update();
    if (changed)
        m_session.CommitChange(false);
}
