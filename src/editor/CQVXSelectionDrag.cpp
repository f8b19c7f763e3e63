/*
 * Turns a press on a selected object's tracker into a drag, and the finished drag into a change of
 * the session's working copy. Begin finds the tracker, loads its snap targets and notes the
 * geometry at the press; Step passes on the mouse moves; End lets the tracker accept, compares its
 * geometry with the noted one and applies a move, a resize or a line edit, after which Finish
 * adjusts images, keeps objects on the page and commits. Rotations of boxes and groups are applied
 * by OnTrackerChange instead. The drag under way lives in m_drag, and the page stays unchanged
 * until the drag ends.
 */
#include "editor/CQVXSelectionDrag.h"

#include "editor/CQVXLineTracker.h"
#include "editor/CQVXPageSession.h"
#include "editor/CQVXRectTracker.h"
#include "editor/DragRules.h"
#include "editor/IQVXDragCanvas.h"
#include "editor/IQVXOperationView.h"
#include "editor/IQVXGuideDragView.h"
#include "editor/IQVXInputHost.h"
#include "editor/IQVXPageViewSettings.h"
#include "editor/IQVXSelectionDragView.h"
#include "editor/IQVXShapeDrawingView.h"
#include "editor/IQVXTrackerSet.h"
#include "editor/ObjectCommandRules.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXBox.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/ImageBoxResize.h"
#include "model/ObjectLock.h"
#include "model/PhotoFollowingMove.h"
#include "model/TQVXGuideLineSet.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The two trackers number their parts differently: 8 is the body of a rectangle, whose handles are
// 0 to 7, while 2 is the body of a line, whose ends are 0 and 1.
constexpr int kMoveCode = 8;
constexpr int kLineMoveCode = 2;

bool IsRotationCode(int code)
{
    return code >= CQVXRectTrackerBase::hitRotateFirst && code <= CQVXRectTrackerBase::hitRotateLast;
}

// A move that ends in a drop; when the page is too full for a photo to leave
// its frame, the user is told why.
bool MoveToDrop(CQVXLayerManager& page, const CKD_LayerSelection& moved, CKD_PointW offset,
                const TQVXSelectionDrop& drop, int* count, std::vector<std::pair<int, int>>& followed,
                IQVXInputHost* tools)
{
    // Nonzero is the message to show. It is independent of the result: the caller gets what the
    // move returned whether or not something was refused.
    int refused = 0;
    const bool result = MoveSelectionFollowingPhotos(page, moved, offset, drop, count, &refused, followed);
    if (refused != 0) {
        if (tools)
            tools->ShowMessage(refused);
    }
    return result;
}

// A photo that went into another box (merged, dragged out of its frame,
// exchanged) takes the selection with it: the panes and the property bar then
// speak of the box that shows it, and no index is left pointing at whatever
// the removal or the new box shifted into its place. True when the selection
// changed.
bool FollowMovedPhotos(CQVXPageSession& session, const std::vector<std::pair<int, int>>& followed)
{
    // Each pair is an index before the move and the index now. An empty list also ends here, so
    // front() further down has an element.
    const bool moved = std::any_of(followed.begin(), followed.end(), [](const auto& f) { return f.first != f.second; });
    if (!moved)
        return false;
    CKD_LayerSelection after;
    const int current = session.GetCurrentObjectIndex();
    int newCurrent = -1;
    // Unmoved photos stay selected too. With the pairs (2, 2) and (5, 3) and object 5 current, the
    // selection becomes 2 and 3 and the current object 3; a current object missing from the list
    // gives way to the first pair's new index.
    for (const auto& [before, now] : followed) {
        after.Set(now);
        if (before == current)
            newCurrent = now;
    }
    session.RestoreSelectionState(newCurrent >= 0 ? newCurrent : followed.front().second, after);
    session.NotifySelection();
    return true;
}

// Adds a snap line unless one on the same whole pixel exists. After x = 100.2 a line at 100.4 is
// dropped, as both round to 100; the line that stays keeps its fraction. A coordinate of 0 marks
// the direction: (x, 0) is vertical, (0, y) horizontal.
void AddLine(std::vector<CKD_PointW>* lines, double x, double y)
{
    const long rx = std::lround(x);
    const long ry = std::lround(y);
    for (const CKD_PointW& p : *lines) {
        if (std::lround(p.x) == rx && std::lround(p.y) == ry)
            return;
    }
    lines->emplace_back(x, y);
}

// The lines of a rectangle turned by its free angle: edges and centre while
// the angle is a whole quarter turn, else the turned corners and their mean.
void AddRectLines(std::vector<CKD_PointW>* lines, const CKD_RectW& rect, double angle, double zoom, CKD_PointW origin)
{
    // From page units to client pixels, the axes the trackers snap in.
    const CKD_RectW r(rect.left * zoom + origin.x, rect.top * zoom + origin.y, rect.right * zoom + origin.x,
                      rect.bottom * zoom + origin.y);
    // The angle is rounded first, so 89.7 counts as 90 and takes the six lines of the unturned
    // rectangle; 45 goes on to the turned corners.
    const long degrees = std::lround(angle);
    if (degrees % 90 == 0) {
        AddLine(lines, r.left, 0);
        AddLine(lines, r.right, 0);
        AddLine(lines, (r.left + r.right) / 2, 0);
        AddLine(lines, 0, r.top);
        AddLine(lines, 0, r.bottom);
        AddLine(lines, 0, (r.top + r.bottom) / 2);
        return;
    }
    const double radians = angle * 3.1415926535 / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const CKD_PointW centre = r.CenterPoint();
    const CKD_PointW corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    double sumX = 0.0;
    double sumY = 0.0;
    CKD_PointW turned[4];
    for (int i = 0; i < 4; ++i) {
        const double dx = corners[i].x - centre.x;
        const double dy = corners[i].y - centre.y;
        // Since y runs downwards, a positive angle turns clockwise on screen. For a square from 40
        // to 60 on both axes turned by 45 degrees, the corner (60, 40) has dx 10 and dy -10 and
        // lands at about (64.1, 50).
        turned[i] = CKD_PointW(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c);
        sumX += turned[i].x;
        sumY += turned[i].y;
    }
    for (const CKD_PointW& p : turned)
        AddLine(lines, p.x, 0);
    // The mean of the four turned corners is the centre again. In the 45 degree square it
    // coincides with two of the corners' lines, and AddLine drops the repeats.
    AddLine(lines, sumX / 4, 0);
    for (const CKD_PointW& p : turned)
        AddLine(lines, 0, p.y);
    AddLine(lines, 0, sumY / 4);
}

// Compares tracker coordinates almost exactly, far below a pixel, so that even a slight shift of a
// line's end counts as a change. EndBox compares whole pixels instead.
bool Same5(double a, double b)
{
    return std::abs(a - b) < 0.000005;
}

}  // namespace

CQVXSelectionDrag::CQVXSelectionDrag(CQVXPageSession& session, TRoles roles) : m_session(session), m_roles(roles) {}

// Looks the tracker up by index at each call instead of keeping a pointer, because a commit makes
// new trackers. Null while no drag runs or when the slot holds another kind of tracker.
CQVXRectTrackerBase* CQVXSelectionDrag::Tracker() const
{
    return m_drag.tracker >= 0 ? dynamic_cast<CQVXRectTrackerBase*>(m_roles.trackers.GetTracker(m_drag.tracker))
                               : nullptr;
}

void CQVXSelectionDrag::Cancel()
{
    CQVXRectTrackerBase* tracker = Tracker();
    if (!tracker)
        return;
    // Cleared after the tracker was fetched, since Tracker() reads the index from m_drag, and
    // before TrackCancel, so that callbacks during the cancel find no drag under way.
    m_drag = SDrag();
    // The closing call of a cancelled rotation turns nothing.
    m_cancelling = true;
    tracker->TrackCancel();
    m_cancelling = false;
    m_roles.values.UpdateTrackers(false);
    // The toolbar showed the drag's live values; nothing commits, so no
    // notice would put the restored ones back.
    m_roles.values.ShowSelectionValues();
    m_roles.canvas.Repaint(false);
}

// Ends whatever drag a tracker still believes to be running, including one that m_drag does not
// name. It leaves m_drag, the toolbar and the canvas alone, which Cancel takes care of for the
// drag it ends.
void CQVXSelectionDrag::CancelTrackers()
{
    const CQVXLayerManager* page = m_session.Page();
    // Tracker slots hold the objects first and the groups after them: with 4 objects and 2 groups
    // the groups' trackers are 4 and 5.
    const int count = page ? page->GetObjectCount() + page->GetGroupCount() : 0;
    m_cancelling = true;
    for (int i = 0; i < count; ++i) {
        if (auto* own = dynamic_cast<CQVXRectTrackerBase*>(m_roles.trackers.GetTracker(i)); own && own->IsDragging())
            own->TrackCancel();
    }
    m_cancelling = false;
}

void CQVXSelectionDrag::AddObjectAbsorbLines(const CKD_LayerObjBase* object, std::vector<CKD_PointW>* lines) const
{
    const CQVXLayerManager* page = m_session.Page();
    if (!page || !object || !lines)
        return;
    const double zoom = page->GetZoom();
    const CKD_PointW origin = m_roles.canvas.PageOrigin();
    if (dynamic_cast<const CQVXGroupObject*>(object)) {
        AddRectLines(lines, object->rect, object->angle, zoom, origin);
        return;
    }
    // A member of a group adds nothing of its own; the group's rectangle stands for it when the
    // group itself is passed in.
    if (page->FindGroupOfObject(object) >= 0)
        return;
    if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(object)) {
        const CKD_PointW a = m_roles.canvas.PageToClient(line->beginX, line->beginY);
        const CKD_PointW b = m_roles.canvas.PageToClient(line->endX, line->endY);
        const CKD_PointW mid((a.x + b.x) / 2, (a.y + b.y) / 2);
        // Compared in whole pixels. A level line from (10, 50) to (110, 50) gives vertical lines
        // at 10, 60 and 110 and a single horizontal one at 50, where the slanted case would
        // compute three.
        if (std::lround(a.y) == std::lround(b.y)) {
            AddLine(lines, a.x, 0);
            AddLine(lines, mid.x, 0);
            AddLine(lines, b.x, 0);
            AddLine(lines, 0, a.y);
        } else if (std::lround(a.x) == std::lround(b.x)) {
            AddLine(lines, 0, a.y);
            AddLine(lines, 0, mid.y);
            AddLine(lines, 0, b.y);
            AddLine(lines, a.x, 0);
        } else {
            AddLine(lines, a.x, 0);
            AddLine(lines, mid.x, 0);
            AddLine(lines, b.x, 0);
            AddLine(lines, 0, a.y);
            AddLine(lines, 0, mid.y);
            AddLine(lines, 0, b.y);
        }
        return;
    }
    AddRectLines(lines, object->rect, object->angle, zoom, origin);
}

void CQVXSelectionDrag::CollectAbsorbLines(std::vector<CKD_PointW>* lines) const
{
    const CQVXLayerManager* page = m_session.Page();
    if (!page || !lines)
        return;
    // What is dragged must not be a target, or it would snap to the place it is leaving.
    const CKD_LayerSelection dragged = m_session.GetEffectiveSelection();
    const bool showDescription = m_roles.settings.GetPageDisplay().showDescription != 0;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = page->GetObjectAt(i);
        // Explanation objects that the display settings hide are left out, so that nothing snaps
        // to something the user cannot see.
        if (!object || dragged.IsSet(i) || (!showDescription && QVXIsExplanationObject(*object)))
            continue;
        AddObjectAbsorbLines(object, lines);
    }
    for (int g = 0; g < page->GetGroupCount(); ++g) {
        const CQVXGroupObject* group = page->GetGroupAt(g);
        if (!group)
            continue;
        std::vector<CKD_LayerObjBase*> members;
        group->CollectMembers(members);
        // One dragged member rules out the whole group, because the group's rectangle spans the
        // dragged object as well.
        bool holdsDragged = false;
        for (int i = 0; i < page->GetObjectCount() && !holdsDragged; ++i) {
            holdsDragged = dragged.IsSet(i) &&
                           std::find(members.begin(), members.end(), page->GetObjectAt(i)) != members.end();
        }
        if (!holdsDragged)
            AddObjectAbsorbLines(group, lines);
    }
    // The white base's own stops are in page units. Horizontal stops become y values and vertical
    // stops x values, again without repeating a pixel already covered by an object.
    if (const CPageWhiteBase* spec = m_session.GetPageSpec()) {
        const double zoom = page->GetZoom();
        const CKD_PointW origin = m_roles.canvas.PageOrigin();
        for (double stop : spec->hGuideStops)
            AddLine(lines, 0, stop * zoom + origin.y);
        for (double stop : spec->vGuideStops)
            AddLine(lines, stop * zoom + origin.x, 0);
    }
}

// Returns the hit code, or -1 when nothing is hit, nothing is selected or a drag is already under
// way. A code does not prove that a drag started: it is also returned when the press pans the page
// or the tracker declines. *changed is merely cleared here; End reports the outcome.
int CQVXSelectionDrag::Begin(POINT point, int* changed, int previousCurrent)
{
    if (changed)
        *changed = 0;
    CQVXLayerManager* page = m_session.Page();
    if (!page || !m_session.GetSelection().Any() || IsRunning())
        return -1;
    // Group trackers take their places from the groups as painting does.
    m_roles.trackers.PrepareSelectionTrackers();
    const int count = page->GetObjectCount();
    int trackerIndex = -1;
    int objectIndex = -1;
    int code = -1;
    // Walks the selected objects from the lowest layer index up, and the first tracker hit wins.
    // Unselected objects are not asked, so the press must have updated the selection beforehand.
    for (int i = 0; i < count && code < 0; ++i) {
        if (!m_session.GetSelection().IsSet(i) || !page->GetObjectAt(i))
            continue;
        const int group = m_session.GroupOfIndex(i);
        // A grouped object is dragged by its group's tracker, found behind the objects' trackers:
        // with 7 objects, group 1 has tracker 8. objectIndex still names the member, which the
        // checks for the current object and the lock need.
        const int index = group >= 0 ? count + group : i;
        auto* tracker = dynamic_cast<CQVXRectTrackerBase*>(m_roles.trackers.GetTracker(index));
        if (!tracker)
            continue;
        const int hit = tracker->HitTestHandles(point);
        if (hit >= 0) {
            code = hit;
            trackerIndex = index;
            objectIndex = i;
        }
    }
    if (code < 0)
        return -1;
    auto* tracker = dynamic_cast<CQVXRectTrackerBase*>(m_roles.trackers.GetTracker(trackerIndex));
    const CKD_LayerObjBase* object = page->GetObjectAt(objectIndex);
    // A handle drags only the object that was current before the click, and
    // nothing drags a locked object: the press pans the page instead.
    if ((code != kMoveCode && objectIndex != previousCurrent) || IsObjectLocked(*object)) {
        m_roles.view.StartPan(point);
        return code;
    }

    const double zoom = page->GetZoom();
    const CKD_PointW origin = m_roles.canvas.PageOrigin();
    auto toClient = [&](const CKD_RectW& r) {
        return CKD_RectW(r.left * zoom + origin.x, r.top * zoom + origin.y, r.right * zoom + origin.x,
                         r.bottom * zoom + origin.y);
    };
    const CKD_RectW pageRect(0, 0, page->GetPageWidth(), page->GetPageHeight());
    // A white base without snap margins snaps at the page edges alone.
    const CPageWhiteBase* spec = m_session.GetPageSpec();
    // An adsorb area without width or height counts as no margins. The zone then equals the page
    // rectangle.
    const bool margins = spec && spec->adsorbArea.Width() > 0 && spec->adsorbArea.Height() > 0;
    tracker->m_snapZone = toClient(margins ? spec->adsorbArea : pageRect);
    tracker->m_pageRect = toClient(pageRect);

    // The tracker outlives single drags, so targets from an earlier one, computed for another zoom
    // or scroll position, have to go first.
    tracker->m_absorbPoints.clear();
    const TQVXGuideLineSet* guides = m_roles.guides.GetGuideLines();
    if (m_roles.guides.IsShowGuideLines() && m_roles.guides.IsAbsorbGuides() && guides) {
        for (const TQVXGuideLine& guide : guides->lines) {
            // Orientation 1 is a horizontal guide and fills y, 0 a vertical one and fills x. A
            // vertical guide at 20000 with zoom 0.01 and the page origin at 30 snaps at x = 230.
            if (guide.orientation == 1)
                tracker->m_absorbPoints.push_back({0.0, guide.position * zoom + origin.y, 0});
            else if (guide.orientation == 0)
                tracker->m_absorbPoints.push_back({guide.position * zoom + origin.x, 0.0, 0});
        }
    }
    if (m_session.Roles().settings.GetPageDisplay().showSmartGuide == 1) {
        std::vector<CKD_PointW> lines;
        CollectAbsorbLines(&lines);
        for (const CKD_PointW& line : lines)
            tracker->m_absorbPoints.push_back({line.x, line.y, 1});
    }

    // Collected in a local record that becomes m_drag once Track has succeeded, so a refused start
    // leaves no half-begun drag behind.
    SDrag drag;
    drag.tracker = trackerIndex;
    drag.code = code;
    drag.group = trackerIndex >= count;
    // Taken now, because the boxes' rectangles before the resize can no longer be read from the
    // page when Finish fits the images.
    drag.boxes = RecordBoxes();
    // The tracker's geometry is copied before Track, since the drag changes it in place; End
    // measures the change against this copy.
    if (auto* lineTracker = dynamic_cast<CQVXLineTracker*>(tracker)) {
        drag.line = true;
        drag.start = CKD_PointW(lineTracker->m_start.x(), lineTracker->m_start.y());
        drag.end = CKD_PointW(lineTracker->m_end.x(), lineTracker->m_end.y());
    } else if (auto* rectTracker = dynamic_cast<CQVXRectTracker*>(tracker)) {
        drag.box = rectTracker->m_box;
    }
    if (!tracker->Track(&m_roles.trackers.TrackerView(), point, false))
        return code;
    m_drag = std::move(drag);
    return code;
}

void CQVXSelectionDrag::Step(POINT point, Qt::KeyboardModifiers modifiers)
{
    // The point is held inside the client area even when the mouse has left the window. Without a
    // drag the call does nothing.
    if (CQVXRectTrackerBase* tracker = Tracker())
        tracker->TrackStep(m_roles.canvas.ClampToClient(point), modifiers);
}

// ----- Ending the drag ----------------------------------------------------------

bool CQVXSelectionDrag::End(POINT point, Qt::KeyboardModifiers modifiers)
{
    // Fetched while m_drag still names the tracker. Assigning a fresh SDrag two lines on is what
    // ends the drag, as moving from a record does not reset its index.
    CQVXRectTrackerBase* tracker = Tracker();
    const SDrag drag = std::move(m_drag);
    m_drag = SDrag();
    if (!tracker || !m_session.Page())
        return false;
    point = m_roles.canvas.ClampToClient(point);
    // Cleared right before TrackAccept, whose closing callback may set it, so that a request left
    // from earlier cannot cause a commit here.
    m_rotationCommitPending = false;
    tracker->TrackAccept(point);
    // A rotation is already written to the objects at this point, and the tracker has finished, so
    // the commit can replace it. Neither EndBox nor Finish has anything to add.
    if (m_rotationCommitPending) {
        m_rotationCommitPending = false;
        m_session.CommitChange(false);
        return true;
    }
    int changed = 0;
    if (drag.line)
        EndLine(drag, point, &changed);
    else
        EndBox(drag, point, &changed);
    if (!m_session.Page())
        return changed != 0;
    // Rotations were applied and committed by the change callback.
    if (drag.line && IsRotationCode(drag.code))
        return true;
    Finish(drag.code, modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
                      changed != 0, drag.boxes);
    return changed != 0;
}

void CQVXSelectionDrag::EndBox(const SDrag& drag, POINT point, int* changed)
{
    CQVXLayerManager* page = m_session.Page();
    auto* tracker = dynamic_cast<CQVXRectTracker*>(m_roles.trackers.GetTracker(drag.tracker));
    if (!tracker || IsRotationCode(drag.code))
        return;
    const CKD_RectW& before = drag.box;
    const CKD_RectW& after = tracker->m_box;
    // A drag that leaves all four edges on the same whole pixels is no change, for example a left
    // edge going from 100.1 to 100.2. This keeps a mere click from creating a history state.
    if (RoundToInt(before.left) == RoundToInt(after.left) && RoundToInt(before.top) == RoundToInt(after.top) &&
        RoundToInt(before.right) == RoundToInt(after.right) && RoundToInt(before.bottom) == RoundToInt(after.bottom))
        return;
    const double zoom = page->GetZoom();
    if (drag.code == kMoveCode) {
        // Zoom is client pixels per page unit, so dividing gives page units: 30 pixels at zoom
        // 0.01 are 3000.
        const CKD_PointW offset((after.left - before.left) / zoom, (after.top - before.top) / zoom);
        // Remembered because a move that takes a photo out of its frame or merges boxes changes
        // the number of objects, and with it the slots of the group trackers.
        const int objectsBefore = page->GetObjectCount();
        int count = 0;
        const TQVXSelectionDrop drop{m_roles.canvas.ClientToPage(point.x, point.y), m_roles.view.GetDropTarget() != -1, m_session.GetSelection()};
        std::vector<std::pair<int, int>> followed;
        // The move set holds all members of a touched group, while the drop carries the selection
        // as the user made it. The drop target is cleared only if the move succeeded.
        if (MoveToDrop(*page, m_session.GetMoveSet(), offset, drop, &count, followed, m_roles.tools)) {
            m_roles.view.ClearDropTarget();
            *changed = 1;
            // Has to come before UpdateTrackers, which should see the selection at its new
            // indices.
            const bool reselect = FollowMovedPhotos(m_session, followed);
            // Objects pulled out of a frame or merged need trackers of their own.
            if (m_session.Roles().settings.GetPageDisplay().showSmartGuide == 1 || page->GetObjectCount() != objectsBefore
                || reselect)
                m_roles.values.UpdateTrackers(true);
        }
        return;
    }
    if (drag.code < 0 || drag.code > 7)
        return;
    const int h = drag.code;
    // Handles 4 and 6 are the top and bottom sides and pass -1 for the width instead of a ratio; 5
    // and 7, right and left, do so for the height. Otherwise the factor is new over old, 200 to
    // 300 pixels giving 1.5, and 1 when the old size was 0.
    const double widthFactor = (h == 4 || h == 6) ? -1.0 : (before.Width() != 0 ? after.Width() / before.Width() : 1.0);
    const double heightFactor =
        (h == 5 || h == 7) ? -1.0 : (before.Height() != 0 ? after.Height() / before.Height() : 1.0);
    // Names the edges that follow the mouse. Corners count clockwise from the top left, so handle
    // 0 moves top and left, while handle 2 moves neither and the bottom and right edges follow.
    const bool topMoves = h == 0 || h == 1 || h == 4;
    const bool leftMoves = h == 0 || h == 3 || h == 7;
    bool resized = false;
    if (!drag.group) {
        resized = page->ResizeSelectionByHandle(m_session.GetUngroupedSelectionSet(), heightFactor, widthFactor, topMoves,
                                                leftMoves, h, 0, 0, m_roles.view.IsScaleByHeight());
    } else {
        // A group is scaled from its old frame to its new one, so both are handed over in page
        // units. Ungrouped objects in the same selection are left out of this call, as grouped
        // ones are in the other branch.
        const CKD_PointW a = m_roles.canvas.ClientToPage(before.left, before.top);
        const CKD_PointW b = m_roles.canvas.ClientToPage(before.right, before.bottom);
        const CKD_PointW c = m_roles.canvas.ClientToPage(after.left, after.top);
        const CKD_PointW d = m_roles.canvas.ClientToPage(after.right, after.bottom);
        resized = page->ResizeSelection(m_session.GetGroupedSelectionSet(), heightFactor, widthFactor,
                                        CKD_RectW(a.x, a.y, b.x, b.y), CKD_RectW(c.x, c.y, d.x, d.y),
                                        m_roles.view.IsScaleByHeight());
    }
    if (resized)
        *changed = 1;
}

void CQVXSelectionDrag::EndLine(const SDrag& drag, POINT point, int* changed)
{
    CQVXLayerManager* page = m_session.Page();
    auto* tracker = dynamic_cast<CQVXLineTracker*>(m_roles.trackers.GetTracker(drag.tracker));
    if (!tracker)
        return;
    const CKD_PointW start(tracker->m_start.x(), tracker->m_start.y());
    const CKD_PointW end(tracker->m_end.x(), tracker->m_end.y());
    if (IsRotationCode(drag.code)) {
        // An ungrouped line's tracker index is also its object index, which makes this lookup
        // valid; a group's slot lies beyond the objects.
        auto* line = dynamic_cast<CQVX_LayerObject_Line*>(page->GetObjectAt(drag.tracker));
        if (!line || (Same5(start.x, drag.start.x) && Same5(start.y, drag.start.y) && Same5(end.x, drag.end.x) &&
                      Same5(end.y, drag.end.y)))
            return;
        CKD_PointW a = m_roles.canvas.ClientToPage(start.x, start.y);
        CKD_PointW b = m_roles.canvas.ClientToPage(end.x, end.y);
        // The tracker runs from the drawn start: a mirror swaps it back.
        if (line->mirror & LAYERMIRROR_HORIZONTAL)
            std::swap(a.x, b.x);
        if (line->mirror & LAYERMIRROR_VERTICAL)
            std::swap(a.y, b.y);
        line->beginX = a.x;
        line->beginY = a.y;
        line->endX = b.x;
        line->endY = b.y;
        // The ends keep their direction, but the rectangle must be normalised: ends at (50, 5) and
        // (10, 25) give left 10, top 5, right 50 and bottom 25.
        line->rect = CKD_RectW(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        // Committed here because End returns for a rotated line without calling Finish.
        m_session.CommitChange(false);
        return;
    }
    if (Same5(start.x, drag.start.x) && Same5(start.y, drag.start.y) && Same5(end.x, drag.end.x) &&
        Same5(end.y, drag.end.y))
        return;
    const double zoom = page->GetZoom();
    if (drag.code == kLineMoveCode) {
        // In a move both ends shift alike, so the start alone gives the offset.
        const CKD_PointW offset((start.x - drag.start.x) / zoom, (start.y - drag.start.y) / zoom);
        int count = 0;
        const TQVXSelectionDrop drop{m_roles.canvas.ClientToPage(point.x, point.y), m_roles.view.GetDropTarget() != -1, m_session.GetSelection()};
        std::vector<std::pair<int, int>> followed;
        if (MoveToDrop(*page, m_session.GetMoveSet(), offset, drop, &count, followed, m_roles.tools)) {
            m_roles.view.ClearDropTarget();
            *changed = 1;
            if (FollowMovedPhotos(m_session, followed))
                m_roles.values.UpdateTrackers(true);
        }
        return;
    }
    if (drag.code != 0 && drag.code != 1)
        return;
    // Signed lengths: an end dragged past the other turns the factor negative, 100 pixels becoming
    // -50 giving -0.5.
    const double oldWidth = drag.end.x - drag.start.x;
    const double oldHeight = drag.end.y - drag.start.y;
    const double newWidth = end.x - start.x;
    const double newHeight = end.y - start.y;
    double xFactor = 0.0;
    double yFactor = 0.0;
    double extraWidth = 0.0;
    double extraHeight = 0.0;
    // A line without extent on an axis cannot be scaled there: it is lengthened.
    if (oldWidth != 0.0)
        xFactor = newWidth / oldWidth;
    else
        extraWidth = newWidth / zoom;
    if (oldHeight != 0.0)
        yFactor = newHeight / oldHeight;
    else
        extraHeight = newHeight / zoom;
    // Code 0 drags the start, 1 the end; the question is whether that end is the upper or the left
    // one. With the start at (10, 80) and the end at (60, 20), dragging the start moves left but
    // not top. On a tie the start counts as top and left.
    const bool topMoves = drag.code == 0 ? drag.end.y >= drag.start.y : drag.end.y < drag.start.y;
    const bool leftMoves = drag.code == 0 ? drag.end.x >= drag.start.x : drag.end.x < drag.start.x;
    if (page->ResizeSelectionByHandle(m_session.GetSelection(), yFactor, xFactor, topMoves, leftMoves, drag.code, extraHeight,
                                      extraWidth, m_roles.view.IsScaleByHeight()))
        *changed = 1;
}

// Called by the tracker after each step and once at the end of a drag. Steps draw the outlines of
// the other selected objects and show live values; the final call changes the page for rotations
// alone, since moves and resizes are applied by EndBox.
void CQVXSelectionDrag::OnTrackerChange(CQVXRectTracker* tracker, const SQVXTrackerChange& change, bool shift)
{
    CQVXLayerManager* page = m_session.Page();
    // A cancelled drag ends with nothing turned.
    if (!page || !tracker || change.handle < 0 || (m_cancelling && change.final == 1))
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
    // The other outlines go into the frame of the tracker's step.
    CQVXPreviewFrames* const frames = change.frames;
    for (int i = 0; i < count; ++i) {
        if (!m_session.GetSelection().IsSet(i))
            continue;
        CKD_LayerObjBase* object = page->GetObjectAt(i);
        auto* own = dynamic_cast<CQVXRectTracker*>(m_roles.trackers.GetTracker(i));
        if (!object || !own)
            continue;
        // The tracker being dragged draws its own outline, so its object is just remembered for
        // the values and the final turn.
        if (own == tracker) {
            dragged = object;
            continue;
        }
        if (IsObjectLocked(*object))
            continue;
        const int group = m_session.GroupOfIndex(i);
        CQVXRectTracker* target = own;
        if (group >= 0) {
            target = dynamic_cast<CQVXRectTracker*>(m_roles.trackers.GetTracker(count + group));
            // When a group is dragged, each of its selected members arrives here, and the last one
            // stands for the group below.
            if (target == tracker) {
                dragged = object;
                continue;
            }
            if (!target)
                continue;
        }
        if (rotation) {
            if (change.final == 0) {
                if (change.view && frames)
                    target->DrawRotatePreview(change.view, turn, frames);
            } else if (group < 0) {
                object->angle += turn;
            } else if (std::find(turnedGroups.begin(), turnedGroups.end(), group) == turnedGroups.end()) {
                turnedGroups.push_back(group);
                m_session.Roles().view.SetGroupAngle(group, turn);
            }
            continue;
        }
        if (change.final != 0 || !change.view || !frames)
            continue;
        if (handle == 8) {
            // The page in client pixels bounds the preview.
            const RECT shown = m_roles.view.GetPageRect();
            target->m_pageRect = CKD_RectW(shown.left, shown.top, shown.right, shown.bottom);
            target->DrawMovePreview(change.view, QPointF(change.offset[0], change.offset[1]), frames);
        } else if (handle <= 7) {
            double widthFactor = change.widthFactor;
            double heightFactor = change.heightFactor;
            // Texts and groups keep their aspect, following the axis the
            // mouse took first.
            if (group >= 0 || object->typeCode == LAYEROBJ_TEXT) {
                widthFactor = m_roles.view.IsScaleByHeight() ? change.heightFactor : change.widthFactor;
                heightFactor = widthFactor;
            }
            target->DrawResizePreview(change.view, handle, widthFactor, heightFactor, frames);
        }
    }

    if (change.final == 0 && dragged && !IsObjectLocked(*dragged)) {
        // The callback position holds two opposite corners in client pixels. The object's angle is
        // still the one before the drag, so the turned angle is passed beside it.
        const CKD_PointW a = m_roles.canvas.ClientToPage(tracker->m_callbackPosition[0], tracker->m_callbackPosition[1]);
        const CKD_PointW b = m_roles.canvas.ClientToPage(tracker->m_callbackPosition[2], tracker->m_callbackPosition[3]);
        m_roles.values.ShowRectValues(CKD_RectW(a.x, a.y, b.x, b.y), dragged->angle, change.startAngle + turn, handle);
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
        m_session.Roles().view.SetGroupAngle(group, draggedTurn);
        if (CQVXGroupObject* groupObject = page->GetGroupAt(group))
            groupObject->angle = change.startAngle + turn;
    }
    // The tracker is still finishing its drag: the commit, which makes new
    // trackers, waits until it has.
    if (tracker->IsDragging())
        m_rotationCommitPending = true;
    else
        m_session.CommitChange(false);
}

namespace {

// True for a box whose template forbids moving it. A box without a template is free.
bool HasFixedTemplateBox(const CQVX_LayerObject_Box& box) { return box.templateBox && box.templateBox->movable == 0; }

} // namespace

// Notes the box and image rectangles of the unlocked image boxes a resize can reach. Indices are
// kept instead of pointers, and Finish looks each box up again.
std::vector<SQVXDragBoxRecord> CQVXSelectionDrag::RecordBoxes() const
{
    std::vector<SQVXDragBoxRecord> records;
    const CQVXLayerManager* page = m_session.Page();
    if (!page)
        return records;
    auto record = [&](int index) {
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(index));
        if (box && !IsObjectLocked(*box))
            records.push_back({index, box->rect, box->GetImageRect(true)});
    };
    std::vector<int> groups;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        if (!m_session.GetSelection().IsSet(i))
            continue;
        const int group = m_session.GroupOfIndex(i);
        if (group < 0) {
            record(i);
            continue;
        }
        if (std::find(groups.begin(), groups.end(), group) != groups.end())
            continue;
        // The group is entered at its first selected member, and all its members are recorded,
        // selected or not, because resizing the group scales them too.
        groups.push_back(group);
        const CQVXGroupObject* groupObject = page->GetGroupAt(group);
        if (!groupObject)
            continue;
        for (const CKD_LayerObjBase* member : groupObject->members) {
            // The group knows its members by pointer, so the layer index has to be searched for.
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

// Completes a drag on the working copy in a fixed order: images are fitted to resized boxes,
// objects are brought back onto the page, and the commit comes last so that the history receives
// the corrected state.
void CQVXSelectionDrag::Finish(int handle, bool shift, bool ctrl, bool changed,
                                     const std::vector<SQVXDragBoxRecord>& boxes)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    // A rotation was applied and committed by the change callback.
    if (handle >= CQVXRectTrackerBase::hitRotateFirst && handle <= CQVXRectTrackerBase::hitRotateLast) {
        m_roles.canvas.Repaint(false);
        return;
    }
    if (handle >= 0 && handle <= 7) {
        // The handle and the modifiers at the release decide whether the image is cropped to the
        // new box or follows its size.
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
            // Both calls get the rectangles from before the drag, so the second does not build on
            // a box changed in between.
            m_session.FollowBoxGrowth(box, record.box, record.image, handle);
            m_session.FollowBoxShrink(box, record.box, record.image, handle);
        }
    }
    if (QVXDragKeepsOnPage(handle)) {
        // Groups are gathered first and handled after the loop, since correcting a group once for
        // each selected member would repeat the shift.
        std::vector<int> groups;
        for (int i = 0; i < page->GetObjectCount(); ++i) {
            CKD_LayerObjBase* object = m_session.GetSelection().IsSet(i) ? page->GetObjectAt(i) : nullptr;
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
            // Image boxes land here. One fixed by its template stays where the template put it,
            // and objects of other types are left alone.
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
    m_roles.canvas.Repaint(false);
    // Must stay last: the commit replaces the working copy, after which page and the object
    // pointers taken from it are no longer valid.
    if (changed)
        m_session.CommitChange(false);
}
