// The selection tracker drag as a state of the view: the press picks the
// tracker and starts it, mouse moves step it, the left release hands the
// result to the layer list and runs the after-drag steps; a cancel puts the
// trackers back and changes nothing. Also the view's side of the trackers'
// host interface, the object sets a drag works on and the snap lines.

#include "editor/CQVXImageWnd.h"

#include "editor/CMenuExtention.h"
#include "editor/CQVXLineTracker.h"
#include "editor/CQVXRectTracker.h"
#include "editor/IQVXPageViewSettings.h"
#include "editor/PropertyToolbarRules.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/IModelSettings.h"
#include "model/ObjectLock.h"
#include "platform/Geometry.h"
#include "shared/NumericUtils.h"
#include "ui/UiServices.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMoveCode = 8;
constexpr int kLineMoveCode = 2;

bool IsRotationCode(int code)
{
    return code >= CQVXRectTrackerBase::hitRotateFirst && code <= CQVXRectTrackerBase::hitRotateLast;
}

// A move that ends in a drop; when the page is too full for a photo to leave
// its frame, the user is told why.
bool MoveToDrop(CQVXLayerManager& page, const CKD_LayerSelection& moved, CKD_PointW offset,
                const TQVXSelectionDrop& drop, int* count)
{
    int refused = 0;
    const bool result = page.MoveSelection(moved, offset, drop, count, &refused);
    if (refused != 0) {
        if (IUiServices* ui = GetUiServices())
            ui->ShowMessage(refused, 0);
    }
    return result;
}

bool IsExplanation(const CKD_LayerObjBase& object)
{
    if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object))
        return box->description != 0;
    if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(&object))
        return text->description != 0;
    return false;
}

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
    const CKD_RectW r(rect.left * zoom + origin.x, rect.top * zoom + origin.y, rect.right * zoom + origin.x,
                      rect.bottom * zoom + origin.y);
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
        turned[i] = CKD_PointW(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c);
        sumX += turned[i].x;
        sumY += turned[i].y;
    }
    for (const CKD_PointW& p : turned)
        AddLine(lines, p.x, 0);
    AddLine(lines, sumX / 4, 0);
    for (const CKD_PointW& p : turned)
        AddLine(lines, 0, p.y);
    AddLine(lines, 0, sumY / 4);
}

bool Same5(double a, double b)
{
    return std::abs(a - b) < 0.000005;
}

}  // namespace

// ----- Object sets ----------------------------------------------------------

// ----- Snap lines -------------------------------------------------------------

void CQVXImageWnd::AddObjectAbsorbLines(const CKD_LayerObjBase* object, std::vector<CKD_PointW>* lines) const
{
    const CQVXLayerManager* page = Page();
    if (!page || !object || !lines)
        return;
    const double zoom = page->GetZoom();
    const CKD_PointW origin = PageOrigin();
    if (dynamic_cast<const CQVXGroupObject*>(object)) {
        AddRectLines(lines, object->rect, object->angle, zoom, origin);
        return;
    }
    if (page->FindGroupOfObject(object) >= 0)
        return;
    if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(object)) {
        const CKD_PointW a = PageToClient(line->beginX, line->beginY);
        const CKD_PointW b = PageToClient(line->endX, line->endY);
        const CKD_PointW mid((a.x + b.x) / 2, (a.y + b.y) / 2);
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

void CQVXImageWnd::CollectAbsorbLines(std::vector<CKD_PointW>* lines) const
{
    const CQVXLayerManager* page = Page();
    if (!page || !lines)
        return;
    const CKD_LayerSelection dragged = m_session.GetEffectiveSelection();
    const bool showDescription = GetModelSettings().GetShowDescription() != 0;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = page->GetObjectAt(i);
        if (!object || dragged.IsSet(i) || (!showDescription && IsExplanation(*object)))
            continue;
        AddObjectAbsorbLines(object, lines);
    }
    for (int g = 0; g < page->GetGroupCount(); ++g) {
        const CQVXGroupObject* group = page->GetGroupAt(g);
        if (!group)
            continue;
        std::vector<CKD_LayerObjBase*> members;
        group->CollectMembers(members);
        bool holdsDragged = false;
        for (int i = 0; i < page->GetObjectCount() && !holdsDragged; ++i) {
            holdsDragged = dragged.IsSet(i) &&
                           std::find(members.begin(), members.end(), page->GetObjectAt(i)) != members.end();
        }
        if (!holdsDragged)
            AddObjectAbsorbLines(group, lines);
    }
    if (m_session.GetPageSpec()) {
        const double zoom = page->GetZoom();
        const CKD_PointW origin = PageOrigin();
        for (double stop : m_session.GetPageSpec()->hGuideStops)
            AddLine(lines, 0, stop * zoom + origin.y);
        for (double stop : m_session.GetPageSpec()->vGuideStops)
            AddLine(lines, stop * zoom + origin.x, 0);
    }
}

// ----- Starting the drag -------------------------------------------------------

int CQVXImageWnd::TrackSelection(POINT point, int* changed, int previousCurrent)
{
    if (changed)
        *changed = 0;
    CQVXLayerManager* page = Page();
    if (!page || !m_selection.Any() || IsTrackingSelection())
        return -1;
    // Group trackers take their places from the groups as painting does.
    PrepareSelectionTrackers(nullptr);
    const int count = page->GetObjectCount();
    int trackerIndex = -1;
    int objectIndex = -1;
    int code = -1;
    for (int i = 0; i < count && code < 0; ++i) {
        if (!m_selection.IsSet(i) || !page->GetObjectAt(i))
            continue;
        const int group = m_session.GroupOfIndex(i);
        const int index = group >= 0 ? count + group : i;
        auto* tracker = dynamic_cast<CQVXRectTrackerBase*>(GetTracker(index));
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
    auto* tracker = dynamic_cast<CQVXRectTrackerBase*>(GetTracker(trackerIndex));
    const CKD_LayerObjBase* object = page->GetObjectAt(objectIndex);
    const bool inPage = point.x >= m_rcPage.left && point.x < m_rcPage.right && point.y >= m_rcPage.top &&
                        point.y < m_rcPage.bottom;
    // A handle drags only the object that was current before the click, and
    // nothing drags a locked object: the press pans the page instead.
    if ((code != kMoveCode && objectIndex != previousCurrent) || IsObjectLocked(*object)) {
        if (inPage) {
            m_bPanning = true;
            m_ptPanLast = point;
        }
        return code;
    }

    const double zoom = page->GetZoom();
    const CKD_PointW origin = PageOrigin();
    auto toClient = [&](const CKD_RectW& r) {
        return CKD_RectW(r.left * zoom + origin.x, r.top * zoom + origin.y, r.right * zoom + origin.x,
                         r.bottom * zoom + origin.y);
    };
    const CKD_RectW pageRect(0, 0, page->GetPageWidth(), page->GetPageHeight());
    // A white base without snap margins snaps at the page edges alone.
    const bool margins = m_session.GetPageSpec() && m_session.GetPageSpec()->adsorbArea.Width() > 0 && m_session.GetPageSpec()->adsorbArea.Height() > 0;
    tracker->m_snapZone = toClient(margins ? m_session.GetPageSpec()->adsorbArea : pageRect);
    tracker->m_pageRect = toClient(pageRect);

    tracker->m_absorbPoints.clear();
    if (m_display.showGuideLines && m_display.absorbGuides && m_pGuideLines) {
        for (const TQVXGuideLine& guide : m_pGuideLines->lines) {
            if (guide.orientation == 1)
                tracker->m_absorbPoints.push_back({0.0, guide.position * zoom + origin.y, 0});
            else if (guide.orientation == 0)
                tracker->m_absorbPoints.push_back({guide.position * zoom + origin.x, 0.0, 0});
        }
    }
    if (m_settings.GetPageDisplay().showSmartGuide == 1) {
        std::vector<CKD_PointW> lines;
        CollectAbsorbLines(&lines);
        for (const CKD_PointW& line : lines)
            tracker->m_absorbPoints.push_back({line.x, line.y, 1});
    }

    SQVXSelectionDrag drag;
    drag.tracker = trackerIndex;
    drag.code = code;
    drag.group = trackerIndex >= count;
    drag.boxes = RecordBoxesForDrag();
    if (auto* lineTracker = dynamic_cast<CQVXLineTracker*>(tracker)) {
        drag.line = true;
        drag.start = CKD_PointW(lineTracker->m_start.x(), lineTracker->m_start.y());
        drag.end = CKD_PointW(lineTracker->m_end.x(), lineTracker->m_end.y());
    } else if (auto* rectTracker = dynamic_cast<CQVXRectTracker*>(tracker)) {
        drag.box = rectTracker->m_box;
    }
    if (!tracker->Track(this, point, false))
        return code;
    m_selectionDrag = std::move(drag);
    return code;
}

CQVXRectTrackerBase* CQVXImageWnd::TrackerForDrag() const
{
    return m_selectionDrag.tracker >= 0 ? dynamic_cast<CQVXRectTrackerBase*>(GetTracker(m_selectionDrag.tracker))
                                        : nullptr;
}

void CQVXImageWnd::StepSelectionDrag(POINT point, Qt::KeyboardModifiers modifiers)
{
    if (CQVXRectTrackerBase* tracker = TrackerForDrag())
        tracker->TrackStep(ClampToClient(point), modifiers);
}

POINT CQVXImageWnd::ClampToClient(POINT point) const
{
    RECT client;
    GetViewClientRect(&client, false);
    point.x = std::clamp<LONG>(point.x, client.left, std::max(client.left, client.right - 1));
    point.y = std::clamp<LONG>(point.y, client.top, std::max(client.top, client.bottom - 1));
    return point;
}

void CQVXImageWnd::PanTo(POINT point)
{
    point = ClampToClient(point);
    const CQVXLayerManager* page = Page();
    if (!page)
        return;
    RECT area;
    GetViewClientRect(&area, true);
    const double dx = point.x - m_ptPanLast.x;
    const double dy = point.y - m_ptPanLast.y;
    m_ptPanLast = point;
    // An axis pans only while the page does not fit the view on it.
    const bool alongX = RectWidth(area) <= RectWidth(m_rcPage);
    const bool alongY = RectHeight(area) <= RectHeight(m_rcPage);
    double x = m_dScrollX + (alongX ? dx : 0.0);
    double y = m_dScrollY + (alongY ? dy : 0.0);
    // As the hand tool: the page's far edge may not come inside the view.
    if (alongX)
        x = std::clamp(x, double(area.right - RectWidth(m_rcPage)), double(area.left));
    if (alongY)
        y = std::clamp(y, double(area.bottom - RectHeight(m_rcPage)), double(area.top));
    if (x == m_dScrollX && y == m_dScrollY)
        return;
    m_dScrollX = x;
    m_dScrollY = y;
    UpdateTrackerRects();
    SyncScrollPositions();
    viewport()->update();
}

// ----- Ending the drag ----------------------------------------------------------

void CQVXImageWnd::EndSelectionDrag(POINT point, Qt::KeyboardModifiers modifiers)
{
    CQVXRectTrackerBase* tracker = TrackerForDrag();
    const SQVXSelectionDrag drag = std::move(m_selectionDrag);
    m_selectionDrag = SQVXSelectionDrag();
    if (!tracker || !Page())
        return;
    point = ClampToClient(point);
    m_bRotationCommitPending = false;
    tracker->TrackAccept(point);
    if (m_bRotationCommitPending) {
        m_bRotationCommitPending = false;
        m_session.CommitChange(false);
        return;
    }
    int changed = 0;
    if (drag.line)
        EndLineDrag(drag, point, &changed);
    else
        EndBoxDrag(drag, point, &changed);
    if (!Page())
        return;
    // Rotations were applied and committed by the change callback.
    if (drag.line && IsRotationCode(drag.code))
        return;
    FinishTrackerDrag(drag.code, modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
                      changed != 0, drag.boxes);
}

void CQVXImageWnd::EndBoxDrag(const SQVXSelectionDrag& drag, POINT point, int* changed)
{
    CQVXLayerManager* page = Page();
    auto* tracker = dynamic_cast<CQVXRectTracker*>(GetTracker(drag.tracker));
    if (!tracker || IsRotationCode(drag.code))
        return;
    const CKD_RectW& before = drag.box;
    const CKD_RectW& after = tracker->m_box;
    if (RoundToInt(before.left) == RoundToInt(after.left) && RoundToInt(before.top) == RoundToInt(after.top) &&
        RoundToInt(before.right) == RoundToInt(after.right) && RoundToInt(before.bottom) == RoundToInt(after.bottom))
        return;
    const double zoom = page->GetZoom();
    if (drag.code == kMoveCode) {
        const CKD_PointW offset((after.left - before.left) / zoom, (after.top - before.top) / zoom);
        const int objectsBefore = page->GetObjectCount();
        int count = 0;
        const TQVXSelectionDrop drop{ClientToPage(point.x, point.y), m_nDropTargetObject != -1, m_selection};
        if (MoveToDrop(*page, m_session.GetMoveSet(), offset, drop, &count)) {
            m_nDropTargetObject = -1;
            *changed = 1;
            // Objects pulled out of a frame or merged need trackers of their own.
            if (m_settings.GetPageDisplay().showSmartGuide == 1 || page->GetObjectCount() != objectsBefore)
                CreateTrackers();
        }
        return;
    }
    if (drag.code < 0 || drag.code > 7)
        return;
    const int h = drag.code;
    const double widthFactor = (h == 4 || h == 6) ? -1.0 : (before.Width() != 0 ? after.Width() / before.Width() : 1.0);
    const double heightFactor =
        (h == 5 || h == 7) ? -1.0 : (before.Height() != 0 ? after.Height() / before.Height() : 1.0);
    const bool topMoves = h == 0 || h == 1 || h == 4;
    const bool leftMoves = h == 0 || h == 3 || h == 7;
    bool resized = false;
    if (!drag.group) {
        resized = page->ResizeSelectionByHandle(m_session.GetUngroupedSelectionSet(), heightFactor, widthFactor, topMoves,
                                                leftMoves, h, 0, 0, m_bScaleByHeight);
    } else {
        const CKD_PointW a = ClientToPage(before.left, before.top);
        const CKD_PointW b = ClientToPage(before.right, before.bottom);
        const CKD_PointW c = ClientToPage(after.left, after.top);
        const CKD_PointW d = ClientToPage(after.right, after.bottom);
        resized = page->ResizeSelection(m_session.GetGroupedSelectionSet(), heightFactor, widthFactor,
                                        CKD_RectW(a.x, a.y, b.x, b.y), CKD_RectW(c.x, c.y, d.x, d.y),
                                        m_bScaleByHeight);
    }
    if (resized)
        *changed = 1;
}

void CQVXImageWnd::EndLineDrag(const SQVXSelectionDrag& drag, POINT point, int* changed)
{
    CQVXLayerManager* page = Page();
    auto* tracker = dynamic_cast<CQVXLineTracker*>(GetTracker(drag.tracker));
    if (!tracker)
        return;
    const CKD_PointW start(tracker->m_start.x(), tracker->m_start.y());
    const CKD_PointW end(tracker->m_end.x(), tracker->m_end.y());
    if (IsRotationCode(drag.code)) {
        auto* line = dynamic_cast<CQVX_LayerObject_Line*>(page->GetObjectAt(drag.tracker));
        if (!line || (Same5(start.x, drag.start.x) && Same5(start.y, drag.start.y) && Same5(end.x, drag.end.x) &&
                      Same5(end.y, drag.end.y)))
            return;
        CKD_PointW a = ClientToPage(start.x, start.y);
        CKD_PointW b = ClientToPage(end.x, end.y);
        // The tracker runs from the drawn start: a mirror swaps it back.
        if (line->mirror & LAYERMIRROR_HORIZONTAL)
            std::swap(a.x, b.x);
        if (line->mirror & LAYERMIRROR_VERTICAL)
            std::swap(a.y, b.y);
        line->beginX = a.x;
        line->beginY = a.y;
        line->endX = b.x;
        line->endY = b.y;
        line->rect = CKD_RectW(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        m_session.CommitChange(false);
        return;
    }
    if (Same5(start.x, drag.start.x) && Same5(start.y, drag.start.y) && Same5(end.x, drag.end.x) &&
        Same5(end.y, drag.end.y))
        return;
    const double zoom = page->GetZoom();
    if (drag.code == kLineMoveCode) {
        const CKD_PointW offset((start.x - drag.start.x) / zoom, (start.y - drag.start.y) / zoom);
        int count = 0;
        const TQVXSelectionDrop drop{ClientToPage(point.x, point.y), m_nDropTargetObject != -1, m_selection};
        if (MoveToDrop(*page, m_session.GetMoveSet(), offset, drop, &count)) {
            m_nDropTargetObject = -1;
            *changed = 1;
        }
        return;
    }
    if (drag.code != 0 && drag.code != 1)
        return;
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
    const bool topMoves = drag.code == 0 ? drag.end.y >= drag.start.y : drag.end.y < drag.start.y;
    const bool leftMoves = drag.code == 0 ? drag.end.x >= drag.start.x : drag.end.x < drag.start.x;
    if (page->ResizeSelectionByHandle(m_selection, yFactor, xFactor, topMoves, leftMoves, drag.code, extraHeight,
                                      extraWidth, m_bScaleByHeight))
        *changed = 1;
}

void CQVXImageWnd::CancelDrag()
{
    if (CQVXRectTrackerBase* tracker = TrackerForDrag()) {
        m_selectionDrag = SQVXSelectionDrag();
        // The closing call of a cancelled rotation turns nothing.
        m_bCancellingTrack = true;
        tracker->TrackCancel();
        m_bCancellingTrack = false;
        UpdateTrackerRects();
        viewport()->update();
    }
    m_bPanning = false;
    EndDragStates();
    if (m_nDragState == QVXDRAG_NONE)
        m_ptDragStart = CKD_PointW(-1.0, -1.0);
}

// ----- The trackers' host ---------------------------------------------------------

QPoint CQVXImageWnd::GetScrollPosition() const
{
    return QPoint(TruncateToInt(m_dScrollX), TruncateToInt(m_dScrollY));
}

QImage CQVXImageWnd::GrabClientArea()
{
    return GrabView();
}

void CQVXImageWnd::ShowTrackerFrame(const QImage& frame)
{
    m_imgTrackerFrame = frame;
    viewport()->update();
}

void CQVXImageWnd::EndSwapTarget(POINT) {}

SQVXTrackerObjectInfo CQVXImageWnd::GetCurrentObjectInfo() const
{
    SQVXTrackerObjectInfo info;
    const CQVXLayerManager* page = Page();
    const CKD_LayerObjBase* object = page ? page->GetObjectAt(m_nCurrentObject) : nullptr;
    if (!object)
        return info;
    info.isLine = object->typeCode == LAYEROBJ_LINE;
    if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(object)) {
        info.isText = true;
        info.justified = text->equalSpacing != 0;
        info.vertical = text->vertical != 0;
    }
    return info;
}

namespace {

TQVXFieldSpace FieldSpaceOf(const CQVXLayerManager& page, const TQVXGuideLineSet* guides, int unit,
                            const CPageWhiteBase* whiteBase)
{
    TQVXFieldSpace space;
    if (guides)
        space.origin = CKD_PointW(guides->originX, guides->originY);
    space.pageWidth = page.GetPageWidth();
    space.pageHeight = page.GetPageHeight();
    space.unit = unit;
    space.dpi = whiteBase ? whiteBase->dpi : page.GetPageDpi();
    return space;
}

}  // namespace

void CQVXImageWnd::ShowLineValues(const QPointF& start, const QPointF& end)
{
    const CQVXLayerManager* page = Page();
    if (!page || !m_pPropertyToolbar)
        return;
    const CKD_PointW a = ClientToPage(start.x(), start.y());
    const CKD_PointW b = ClientToPage(end.x(), end.y());
    TQVXGeometrySource source;
    source.kind = LAYEROBJ_LINE;
    source.isLine = true;
    source.rect = CKD_RectW(a.x, a.y, b.x, b.y);
    const TQVXFieldSpace space = FieldSpaceOf(*page, m_pGuideLines, m_nRulerUnit, m_session.GetPageSpec());
    const TQVXFieldStates fields = GeometryValues(source, m_pPropertyToolbar->GetMode(), space);
    m_pPropertyToolbar->ShowFieldStates(&fields);
    m_pPropertyToolbar->repaint();
}

void CQVXImageWnd::ShowRectValues(const CKD_RectW& rect, double objectAngle, double dragAngle, int hit)
{
    const CQVXLayerManager* page = Page();
    if (!page || !m_pPropertyToolbar)
        return;
    const TQVXFieldSpace space = FieldSpaceOf(*page, m_pGuideLines, m_nRulerUnit, m_session.GetPageSpec());
    const TQVXFieldStates fields =
        RectDragValues(rect, objectAngle, dragAngle, hit, m_pPropertyToolbar->GetMode(), space);
    m_pPropertyToolbar->ShowFieldStates(&fields);
    m_pPropertyToolbar->repaint();
}
