// The select tool's press, double click and cursor: the click selection, the
// drags a press starts and what the pointer shows over guide lines, trimming
// controls and the selected trackers.

#include "editor/tools/CQVXSelectTool.h"

#include "editor/CQVXLineTracker.h"
#include "editor/CQVXPageEffects.h"
#include "editor/CQVXPageSession.h"
#include "editor/CQVXRectTracker.h"
#include "editor/CQVXToolInput.h"
#include "editor/IQVXDragCanvas.h"
#include "editor/IQVXGuideDragView.h"
#include "editor/IQVXPageViewSettings.h"
#include "editor/IQVXShapeDrawingView.h"
#include "editor/IQVXTrackerSet.h"
#include "editor/IQVXViewport.h"
#include "editor/PageCursor.h"
#include "editor/QVXDragStates.h"
#include "editor/SQVXPageOperations.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/ObjectLock.h"
#include "model/TQVXGuideLineSet.h"
#include "shared/NumericUtils.h"

namespace {

// The tracker hit code for a point inside the tracker rather than on one of its handles. Press
// depends on the difference: a guide line wins over the inside but not over a handle, and only the
// inside starts a move at once after a selecting press.
constexpr int kInsideCode = 8;

// Explanation objects count as locked outside template editing.
bool IsExplanationLocked(const CKD_LayerObjBase& object) { return IsObjectLocked(object); }

}  // namespace

// ----- The press ---------------------------------------------------------------------

void CQVXSelectTool::Press(POINT point, Qt::KeyboardModifiers modifiers)
{
    const CQVXToolInput::TRoles& roles = m_input.Roles();
    CQVXPageSession& session = m_input.Session();
    SQVXPageDrags& drags = m_input.Drags();
    CQVXLayerManager* page = session.Page();
    // A click still waiting from an earlier press is dropped, so that FinishPendingClick cannot
    // run it with the old point.
    m_pendingClick = SPendingClick();

    // Guide lines, the ruler corner, trimming, objects.
    int trackerHit = -1;
    const bool onTracker = HitTestSelectionTrackers(point, &trackerHit);
    if (!onTracker || trackerHit == kInsideCode) {
        // The hit test below can itself add a guide line, so the lines are counted before and
        // after it. Two before and three after tell BeginGuide that the line is new. A missing set
        // counts as zero.
        auto guideCount = [&roles] {
            const TQVXGuideLineSet* guides = roles.guides.GetGuideLines();
            return guides ? int(guides->lines.size()) : 0;
        };
        const int guidesBefore = guideCount();
        const int guide = drags.guides->HitTest(point, true);
        if (guide >= 0) {
            drags.guides->BeginGuide(guide, guideCount() > guidesBefore);
            return;
        }
    }
    const QSize ruler = roles.guides.GetRulerSize();
    if (roles.guides.IsRulerShown() && point.x >= 0 && point.y >= 0 && point.x <= ruler.width() &&
        point.y <= ruler.height()) {
        drags.guides->BeginRulerOrigin();
        return;
    }
    if (drags.trim->Begin(point))
        return;

    // Click selection.
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    // The search runs from the last index down, so the topmost object wins; h stays -1 when
    // nothing is hit.
    int h = -1;
    for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
        if (session.HitTestObjectOrGroup(i, point)) {
            h = i;
            break;
        }
    }
    // The index from before this press is kept, because WriteCurrentObject may replace it below;
    // the selection drag is given this old value.
    const int c = session.GetCurrentObjectIndex();
    bool throughLocked = false;
    bool toAttributes = false;  // straight to the attributes (Ctrl)
    // Records the clicked object in its group's pickedMembers and empties the list of every other
    // group, so at most one group has picked members afterwards. Earlier picks in the same group
    // stay.
    auto noteClicked = [&](int index) {
        const int group = session.GroupOfIndex(index);
        for (int g = 0; g < page->GetGroupCount(); ++g) {
            CQVXGroupObject* each = page->GetGroupAt(g);
            if (!each)
                continue;
            if (g == group)
                each->pickedMembers.push_back(DWORD(index));
            else
                each->pickedMembers.clear();
        }
    };
    const CKD_LayerObjBase* current = page->GetObjectAt(c);
    // h and c are also equal when both are -1, hence the test for an actual object.
    if (h == c && current) {
        if (IsExplanationLocked(*current)) {
            // A press on the current object while it is locked looks for an object to take in its
            // place. If one is found and Ctrl is not held, it becomes current, and throughLocked
            // carries this to the attributes, ClickSelect and the pending click. If none is found,
            // the current object stays.
            int under = -1;
            for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
                if (session.HitTestObject(i, point, true)) {
                    under = i;
                    break;
                }
            }
            if (under >= 0 && !ctrl) {
                m_input.Session().WriteCurrentObject(under);
                session.SelectLayerObject(under, false);
                throughLocked = true;
            } else if (ctrl) {
                toAttributes = true;
            }
        } else {
            if (session.GroupOfIndex(c) >= 0)
                noteClicked(c);
            toAttributes = ctrl;
        }
    } else if (ctrl) {
        // Ctrl on another object leaves the current index alone here; ClickSelect gets the Ctrl
        // flag and decides.
        toAttributes = true;
    } else {
        int selectedCount = 0;
        for (int i = 0; i < page->GetObjectCount(); ++i)
            selectedCount += session.IsObjectSelected(i) ? 1 : 0;
        // A press on the tracker of a single selected object keeps that object current even if
        // another one was hit. If a handle of object 2 lies over object 5, object 2 stays current;
        // with two objects selected, object 5 would take over.
        if (!(onTracker && selectedCount == 1))
            m_input.Session().WriteCurrentObject(h);
        if (session.GroupOfIndex(session.GetCurrentObjectIndex()) >= 0) {
            noteClicked(session.GetCurrentObjectIndex());
        } else {
            for (int g = 0; g < page->GetGroupCount(); ++g)
                if (CQVXGroupObject* each = page->GetGroupAt(g))
                    each->pickedMembers.clear();
        }
        session.SelectLayerObject(session.GetCurrentObjectIndex(), false);
    }
    // Taken before ClickSelect runs, so it tells how things stood before the click selection.
    // Every path with Ctrl sets toAttributes, so a Ctrl press leaves this false and never gets as
    // far as the band at the end.
    const bool notSelected = !toAttributes && !session.IsObjectSelected(session.GetCurrentObjectIndex());
    // After a press through a locked object the attributes must come from the object that has just
    // become current, not from whatever a fresh hit test at the point returns.
    const CKD_LayerObjBase* attributes =
        throughLocked ? page->GetObjectAt(session.GetCurrentObjectIndex()) : session.GetObjectAtPoint(point);
    if (attributes)
        roles.settings.StoreLastObjectAttributes(attributes);

    int changed = 0;
    if (!notSelected && HitTestSelectionTrackers(point, nullptr)) {
        drags.selection->Begin(point, &changed, c);
        // Once a drag or a pan runs, it is still open whether the press was meant as a click. The
        // selection therefore waits for FinishPendingClick, which needs the point and both flags
        // as they were now. If neither started, the click selection runs at once.
        if (drags.selection->IsRunning() || m_input.IsPanning()) {
            m_pendingClick = SPendingClick{true, point, ctrl, throughLocked};
            return;
        }
    }
    session.ClickSelect(point, ctrl, false, changed != 0, throughLocked);
    if (!notSelected)
        return;
    // The press that selected an object starts its move at once when it
    // lies inside the object's tracker; anywhere else the band starts.
    int inside = -1;
    // The trackers are tested again because ClickSelect may have changed the selection. For the
    // same reason the drag gets the index that is current now and not c.
    if (HitTestSelectionTrackers(point, &inside) && inside == kInsideCode) {
        drags.selection->Begin(point, &changed, session.GetCurrentObjectIndex());
        if (drags.selection->IsRunning())
            return;
    }
    m_input.BeginBand(QVXDRAG_BAND, roles.canvas.ClientToPage(point.x, point.y));
}

void CQVXSelectTool::PaintFeedback(QPainter& painter, const RECT& client) const
{
    m_input.Band().Paint(painter);
    m_input.Drags().guides->PaintFeedback(painter, client);
}

void CQVXSelectTool::FinishPendingClick(bool dragChanged)
{
    // The stored click is copied and cleared first, so it can be carried out only once. The page
    // is checked again, as it may have gone between press and release.
    const SPendingClick click = m_pendingClick;
    m_pendingClick = SPendingClick();
    if (!click.pending || !m_input.Session().Page())
        return;
    // A drag that changed the page keeps its selection: the moved object
    // need not lie under the press point any more. (The history's length
    // tells nothing: a full history or one with undone steps keeps its
    // length when a change comes.)
    if (dragChanged)
        return;
    m_input.Session().ClickSelect(click.point, click.ctrl, false, false, click.throughLocked);
}

// ----- The double click ------------------------------------------------------------

void CQVXSelectTool::DoubleClick(POINT point)
{
    CQVXPageSession& session = m_input.Session();
    CQVXLayerManager* page = session.Page();
    int t = -1;
    for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
        if (session.HitTestObjectOrGroup(i, point)) {
            t = i;
            break;
        }
    }
    // With nothing hit t is still -1, and the null check below ends the double click.
    CKD_LayerObjBase* object = page->GetObjectAt(t);
    if (!object)
        return;
    if (auto* text = dynamic_cast<CQVX_LayerObject_Text*>(object)) {
        // A locked text ends the double click here; it does not go on to the effect dialog.
        if (text->locked)
            return;
        // The editor opens at the text's anchor on its top edge. For a rectangle from 100 to 300
        // that is 200 with alignment 1, 300 with alignment 2 and 100 otherwise, then converted to
        // client coordinates and rounded.
        double x = text->rect.left;
        if (text->alignment == 1)
            x = (text->rect.left + text->rect.right) / 2.0;
        else if (text->alignment == 2)
            x = text->rect.right;
        const CKD_PointW at = m_input.Roles().canvas.PageToClient(x, text->rect.top);
        m_input.Drags().shapes->EditText(POINT{RoundToInt(at.x), RoundToInt(at.y)}, false, t);
        return;
    }
    // The object found above only decides whether to go on; the dialog gets the one
    // GetObjectAtPoint returns, which need not be the same when a group was hit.
    if (CKD_LayerObjBase* under = session.GetObjectAtPoint(point))
        m_input.Roles().operations.effects->OpenEffectDialog(0, under, true);
}

// ----- The cursor and the trackers ----------------------------------------------------

bool CQVXSelectTool::HitTestSelectionTrackers(POINT point, int* hit) const
{
    // Set before the early returns, so the caller reads -1 whenever the result is false.
    if (hit)
        *hit = -1;
    const CQVXPageSession& session = m_input.Session();
    const CQVXLayerManager* page = session.Page();
    if (!page || !session.GetSelection().Any())
        return false;
    const int count = page->GetObjectCount();
    for (int i = 0; i < count; ++i) {
        if (!session.IsObjectSelected(i) || !page->GetObjectAt(i))
            continue;
        const int group = session.GroupOfIndex(i);
        // Group trackers follow the object trackers in the set: with five objects, group 1 has its
        // tracker at index 6. The object count used here must therefore match the set. Trackers
        // that are not of the rectangle base type are passed over.
        auto* tracker =
            dynamic_cast<CQVXRectTrackerBase*>(m_input.Roles().trackers.GetTracker(group >= 0 ? count + group : i));
        if (!tracker)
            continue;
        const int code = tracker->HitTest(point);
        if (code >= 0) {
            if (hit)
                *hit = code;
            return true;
        }
    }
    return false;
}

void CQVXSelectTool::QueryCursor(SQVXCursorQuery& q, POINT point) const
{
    const CQVXToolInput::TRoles& roles = m_input.Roles();
    const CQVXPageSession& session = m_input.Session();
    const SQVXPageDrags& drags = m_input.Drags();
    const CQVXLayerManager* page = session.Page();
    if (!page)
        return;
    q.dragState = roles.canvas.GetDragState();
    if (drags.trim->IsRunning())
        q.trimControl = drags.trim->Control();
    // Guide lines and trimming controls are looked up only while nothing is being dragged, so the
    // cursor of a running drag does not change with what it passes over.
    const bool idle = roles.canvas.GetDragState() == QVXDRAG_NONE && !m_input.IsDragRunning();
    if (idle && roles.guides.IsShowGuideLines() && roles.guides.GetGuideLines()) {
        const int guide = drags.guides->HitTest(point, false);
        if (guide >= 0)
            q.guideOrientation = roles.guides.GetGuideLines()->lines[size_t(guide)].orientation;
    }
    const CKD_LayerObjBase* hitObject = page->GetObjectAt(drags.trim->HoverBox());
    // A guide line comes before the trimming box under the pointer, and a locked object is only
    // marked as locked, without testing its controls.
    if (idle && q.guideOrientation < 0 && hitObject) {
        if (IsObjectLocked(*hitObject)) {
            q.trimBoxLocked = true;
        } else if (auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(hitObject)) {
            q.trimControl = box->HitTestTrimControls(page->GetZoom(), CKD_PointW(point.x, point.y),
                                                     roles.canvas.PageOrigin());
        }
    }
    const RECT area = roles.viewport.GetClientArea();
    const bool inArea = point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom;
    // The first match decides, so trackers are considered only when no guide line, trimming
    // control or locked box was found. The client area limits only the trackers; its right and
    // bottom edges lie outside.
    if (q.guideOrientation >= 0 || q.trimControl >= 0 || q.trimBoxLocked || !inArea)
        return;
    const int count = page->GetObjectCount();
    for (int i = 0; i < count && q.trackerKind == 0; ++i) {
        const CKD_LayerObjBase* object = page->GetObjectAt(i);
        if (!session.IsObjectSelected(i) || !object || IsObjectLocked(*object))
            continue;
        const int group = session.GroupOfIndex(i);
        // The same index rule as in HitTestSelectionTrackers: groups come after all objects.
        const CKD_RectTrackerBase* base = roles.trackers.GetTracker(group >= 0 ? count + group : i);
        if (auto* line = dynamic_cast<const CQVXLineTracker*>(base)) {
            const int hit = line->HitTest(point);
            if (hit == 0 || hit == 1 || hit == 2 || hit == 10 || hit == 11) {
                q.trackerKind = 1;
                q.hit = hit;
            }
        } else if (auto* box = dynamic_cast<const CQVXRectTracker*>(base)) {
            const int hit = box->HitTest(point);
            if (hit < 0)
                continue;
            // Codes below 10 are mapped through the box's rotation, so that the cursor fits the
            // handle as it appears on the screen. Codes from 10 up are passed on unchanged, and
            // those above 13 leave the search to the next object.
            const int visual = hit < 10 ? box->NormalizeRotatedHandle(hit) : hit;
            if (visual > 13 || (visual > 9 && visual < 10))
                continue;
            q.trackerKind = 2;
            q.hit = visual;
            q.imageBox = dynamic_cast<const CQVX_LayerObject_Box*>(object) != nullptr;
        }
    }
}
