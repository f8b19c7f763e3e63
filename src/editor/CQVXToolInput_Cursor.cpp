// The cursor the pointer shows with the frame's tool over the page's guide
// lines, trim controls and selected trackers, the trackers' hit test, and
// scrolling at the view's edge.

#include "editor/CQVXToolInput.h"

#include "editor/CQVXLineTracker.h"
#include "editor/CQVXPageSession.h"
#include "editor/CQVXRectTracker.h"
#include "editor/IQVXDragCanvas.h"
#include "editor/IQVXGuideDragView.h"
#include "editor/IQVXInputHost.h"
#include "editor/IQVXTrackerSet.h"
#include "editor/IQVXViewport.h"
#include "editor/PageCursor.h"
#include "editor/QVXDragStates.h"
#include "editor/QVXTools.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/ObjectLock.h"
#include "model/TQVXGuideLineSet.h"

#include <QCursor>

namespace {

constexpr double kEdgeScroll = 10.0;

}  // namespace

bool CQVXToolInput::HitTestSelectionTrackers(POINT point, int* hit) const
{
    if (hit)
        *hit = -1;
    const CQVXLayerManager* page = m_session.Page();
    if (!page || !m_session.GetSelection().Any())
        return false;
    const int count = page->GetObjectCount();
    for (int i = 0; i < count; ++i) {
        if (!m_session.IsObjectSelected(i) || !page->GetObjectAt(i))
            continue;
        const int group = m_session.GroupOfIndex(i);
        auto* tracker =
            dynamic_cast<CQVXRectTrackerBase*>(m_roles.trackers.GetTracker(group >= 0 ? count + group : i));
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

bool CQVXToolInput::OnSetCursor(POINT point, Qt::KeyboardModifiers modifiers)
{
    SQVXCursorQuery q;
    q.tool = CurrentTool();
    q.dragState = m_roles.canvas.GetDragState();
    q.shift = modifiers.testFlag(Qt::ShiftModifier);
    q.ctrl = modifiers.testFlag(Qt::ControlModifier);
    q.alt = modifiers.testFlag(Qt::AltModifier);
    q.dragState = m_bHandPanning ? QVXDRAG_BAND : m_roles.canvas.GetDragState();
    const CQVXLayerManager* page = m_session.Page();
    if (page && (q.tool == QVXTOOL_SELECT || q.tool == -1)) {
        q.dragState = m_roles.canvas.GetDragState();
        if (m_drags.trim->IsRunning())
            q.trimControl = m_drags.trim->Control();
        const bool idle = m_roles.canvas.GetDragState() == QVXDRAG_NONE && !IsDragRunning();
        if (idle && m_roles.guides.IsShowGuideLines() && m_roles.guides.GetGuideLines()) {
            const int guide = m_drags.guides->HitTest(point, false);
            if (guide >= 0)
                q.guideOrientation = m_roles.guides.GetGuideLines()->lines[size_t(guide)].orientation;
        }
        const CKD_LayerObjBase* hitObject = page->GetObjectAt(m_drags.trim->HoverBox());
        if (idle && q.guideOrientation < 0 && hitObject) {
            if (IsObjectLocked(*hitObject)) {
                q.trimBoxLocked = true;
            } else if (auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(hitObject)) {
                q.trimControl = box->HitTestTrimControls(page->GetZoom(), CKD_PointW(point.x, point.y),
                                                         m_roles.canvas.PageOrigin());
            }
        }
        const RECT area = m_roles.viewport.GetClientArea();
        const bool inArea = point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom;
        if (q.guideOrientation < 0 && q.trimControl < 0 && !q.trimBoxLocked && inArea) {
            const int count = page->GetObjectCount();
            for (int i = 0; i < count && q.trackerKind == 0; ++i) {
                const CKD_LayerObjBase* object = page->GetObjectAt(i);
                if (!m_session.IsObjectSelected(i) || !object || IsObjectLocked(*object))
                    continue;
                const int group = m_session.GroupOfIndex(i);
                const CKD_RectTrackerBase* base = m_roles.trackers.GetTracker(group >= 0 ? count + group : i);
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
                    const int visual = hit < 10 ? box->NormalizeRotatedHandle(hit) : hit;
                    if (visual > 13 || (visual > 9 && visual < 10))
                        continue;
                    q.trackerKind = 2;
                    q.hit = visual;
                    q.imageBox = dynamic_cast<const CQVX_LayerObject_Box*>(object) != nullptr;
                }
            }
        }
    }
    const SQVXCursor cursor = QVXChoosePageCursor(q);
    if (!cursor.set) {
        if (m_roles.canvas.GetDragState() == QVXDRAG_NONE)
            m_roles.canvas.SetDragCursor(nullptr);
        return false;
    }
    const QCursor shown = cursor.resource ? QVXMakeResourceCursor(cursor.resource) : QCursor(cursor.shape);
    m_roles.canvas.SetDragCursor(&shown);
    return true;
}

// ----- Scrolling at the edge ----------------------------------------------------------

QPointF CQVXToolInput::AutoScrollAtEdge(const QPointF& point, bool always)
{
    const CQVXLayerManager* page = m_session.Page();
    IQVXViewport& view = m_roles.viewport;
    if (!page || view.IsFitToWindow() || !view.HasScrollBars())
        return QPointF();
    const int state = m_roles.canvas.GetDragState();
    if (!always && state != QVXDRAG_BAND && state != QVXDRAG_NEWSHAPE)
        return QPointF();
    const RECT area = view.GetClientArea();
    if (point.x() >= area.left && point.x() < area.right && point.y() >= area.top && point.y() < area.bottom)
        return QPointF();
    const CKD_PointW p = m_roles.canvas.ClientToPage(point.x(), point.y());
    double dx = 0.0;
    double dy = 0.0;
    if (p.x >= 0 && p.x <= page->GetPageWidth())
        dx = point.x() < area.left ? kEdgeScroll : point.x() >= area.right ? -kEdgeScroll : 0.0;
    if (p.y >= 0 && p.y <= page->GetPageHeight())
        dy = point.y() < area.top ? kEdgeScroll : point.y() >= area.bottom ? -kEdgeScroll : 0.0;
    if (dx == 0.0 && dy == 0.0)
        return QPointF();
    view.SetScrollOffset(view.GetScrollOffset() + QPointF(dx, dy), true, true);
    return QPointF(dx, dy);
}

