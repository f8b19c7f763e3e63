#include "shared/widgets/CKD_LayerImageWndOrg.h"

#include "platform/Geometry.h"
#include "shared/DrawingFunctions.h"
#include "shared/GeometryUtils.h"
#include "shared/LayerSelectionRules.h"
#include "shared/NumericUtils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace {

POINT EventPoint(const QMouseEvent* event)
{
    return ToPOINT(event->position().toPoint());
}

}  // namespace

CKD_LayerImageWndOrg::CKD_LayerImageWndOrg(QWidget* parent) : QAbstractScrollArea(parent)
{
    // With no frame, the bars are all that separates the widget's size from the viewport's, and
    // UpdateScrollBars relies on this. The bars start off because SetScrollBarsShown alone decides
    // when they show.
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, moves with no button pressed would not arrive, and neither the hover
    // cursor nor the ruler marks would follow the mouse.
    viewport()->setMouseTracking(true);
    // A click must give focus, or Escape could not reach keyPressEvent to cancel a drag.
    setFocusPolicy(Qt::ClickFocus);
    m_fontRuler = QApplication::font();
    m_fontRuler.setPointSize(8);
    m_fontRuler.setStyleStrategy(QFont::PreferAntialias);
}

CKD_LayerImageWndOrg::~CKD_LayerImageWndOrg()
{
    RemoveAllTrackers();
}

// The table is indexed by the tracker's hit code: 0 to 3 are diagonals, 4 to 7 alternate vertical
// and horizontal, 8 and 9 move. Any other code, such as the negative one for a miss, gives the
// arrow.
Qt::CursorShape CKD_LayerImageWndOrg::CursorForHit(int hit)
{
    static constexpr Qt::CursorShape kCursors[10] = {
        Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
        Qt::SizeHorCursor,   Qt::SizeVerCursor,   Qt::SizeHorCursor,   Qt::SizeAllCursor,   Qt::SizeAllCursor,
    };
    return hit >= 0 && hit < 10 ? kCursors[hit] : Qt::ArrowCursor;
}

void CKD_LayerImageWndOrg::RedrawNow()
{
    // A change made while the view paints (drawing the page drops a hidden
    // object from the selection) shows with the next pass: a paint inside
    // the paint under way would end that one's painter. A view that has not
    // painted yet shows nothing to keep up to date: its first paint comes
    // with the next pass, not inside the command that opened it.
    if (m_painting || !m_paintedOnce) {
        viewport()->update();
        return;
    }
    viewport()->repaint();
}

bool CKD_LayerImageWndOrg::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::Paint)
        return QAbstractScrollArea::viewportEvent(event);
    const QScopedValueRollback painting(m_painting, true);
    m_paintedOnce = true;
    return QAbstractScrollArea::viewportEvent(event);
}

// ---- selection ----------------------------------------------------------

int CKD_LayerImageWndOrg::GetCurrentObjectIndex() const
{
    return m_nCurrentObject;
}

// The trackers are rebuilt first, so that one exists for each object added since the last call;
// this also ends a tracker drag. An index already selected leaves the selection alone even when
// add is false, so other selected objects stay selected.
void CKD_LayerImageWndOrg::SelectObject(int index, bool add)
{
    if (!m_pLayerManager)
        return;
    CreateTrackers();
    UpdateTrackerRects();
    if (!IsObjectSelected(index))
        KD_SelectLayerObject(m_selection, m_nCurrentObject, index, add);
    RedrawNow();
}

// The selection pointer must not be null. With add, the old and new sets are merged. When the rule
// function returns false, the trackers and the view are left untouched.
void CKD_LayerImageWndOrg::SetSelection(const CKD_LayerSelection* selection, bool add)
{
    CKD_LayerSelection next = *selection;
    if (add)
        next |= m_selection;
    if (!KD_SetLayerSelection(m_selection, m_nCurrentObject, next))
        return;
    CreateTrackers();
    UpdateTrackerRects();
    RedrawNow();
}

void CKD_LayerImageWndOrg::DeselectObject(int index)
{
    KD_DeselectLayerObject(m_selection, m_nCurrentObject, index);
    if (m_pLayerManager)
        RedrawNow();
}

// Without a page or a current object the answer is 0, whatever bits are set. Otherwise every bit
// the selection can hold is tested, not just those below the object count.
int CKD_LayerImageWndOrg::GetSelectedCount() const
{
    if (!m_pLayerManager || m_nCurrentObject < 0)
        return 0;
    int count = 0;
    for (int i = 0; i < CKD_LayerSelection::kBits; ++i)
        count += IsObjectSelected(i) ? 1 : 0;
    return count;
}

bool CKD_LayerImageWndOrg::IsObjectSelected(int index) const
{
    return m_selection.IsSet(index);
}

// ---- page and objects ---------------------------------------------------

void CKD_LayerImageWndOrg::CreateLayerManager(double width, double height, double scale, COLORREF background)
{
    // The order matters: the drag is cancelled while its tracker and page still exist, and the
    // page is dropped before deselecting so that DeselectObject skips its redraw.
    CancelDrag();
    SetLayerManager(nullptr);
    DeselectObject(-1);
    SetLayerManager(std::make_unique<CKD_LayerManager>());
    m_pLayerManager->SetPageSize(width, height);
    // The colour's top byte is forced to 255, which makes the page background opaque.
    m_pLayerManager->SetBackgroundColor(int(background | 0xFF000000u));
    m_pLayerManager->SetColorProfiles(m_bColorManagement, m_strSourceProfile, m_strTargetProfile);
    // The scale must be set before SetZoom, which divides by it to get the view zoom of the fitted
    // page.
    m_dRulerScale = scale;
    SetZoom(-1.0, POINT{-1, -1});
}

// The page takes the object over. Without a page the object is destroyed and -1 returned. No
// tracker is made here; the next CreateTrackers call does that.
int CKD_LayerImageWndOrg::AddLayerObject(std::unique_ptr<CKD_LayerObjBase> object)
{
    if (!m_pLayerManager)
        return -1;
    return m_pLayerManager->AddObject(std::move(object));
}

int CKD_LayerImageWndOrg::GetObjectCount() const
{
    return m_pLayerManager ? m_pLayerManager->GetObjectCount() : 0;
}

std::unique_ptr<CKD_DibBuffer> CKD_LayerImageWndOrg::RenderPageToDib()
{
    if (!m_pLayerManager)
        return nullptr;
    // The rectangle is the page as laid out in the view, so the size of the result follows the
    // current zoom.
    RECT page = m_rcPage;
    // The callback captures nothing and receives the page through the user pointer.
    return RenderToDibBuffer(
        nullptr, &page,
        [](QPainter* painter, RECT*, void* user) {
            static_cast<CKD_LayerManager*>(user)->Draw(*painter, CKD_PointW(0, 0), CKD_RectW());
        },
        m_pLayerManager);
}

// Takes ownership and destroys the page owned before. The layout is not redone: the page rectangle
// stays as it was until SetZoom runs.
void CKD_LayerImageWndOrg::SetLayerManager(std::unique_ptr<CKD_LayerManager> page)
{
    m_ownedLayerManager = std::move(page);
    m_pLayerManager = m_ownedLayerManager.get();
}

// Shows a page that stays the caller's, who must keep it alive while it is shown. It must not be
// the page this window owns, because the reset destroys that one.
void CKD_LayerImageWndOrg::ShowLayerManager(CKD_LayerManager* page)
{
    m_pLayerManager = page;
    m_ownedLayerManager.reset();
}

// ---- zoom, geometry and scrolling ---------------------------------------

void CKD_LayerImageWndOrg::GetViewClientRect(RECT* rect, bool excludeRulers) const
{
    *rect = RECT{0, 0, viewport()->width(), viewport()->height()};
    if (excludeRulers && m_bShowRulers) {
        rect->left += m_nRulerWidth;
        rect->top += m_nRulerHeight;
    }
}

// Measures the whole widget, scroll bars included, so the result does not change when a bar
// appears or goes.
void CKD_LayerImageWndOrg::GetViewWindowRect(RECT* rect, bool excludeRulers) const
{
    *rect = RECT{0, 0, width(), height()};
    if (excludeRulers && m_bShowRulers) {
        rect->left += m_nRulerWidth;
        rect->top += m_nRulerHeight;
    }
}

// Any negative zoom fits the page. The view zoom is relative to the ruler scale, while the page's
// own zoom is pixels per page unit. For example, a page 1000 wide shown 600 pixels wide at scale
// 0.5 has page zoom 0.6 and view zoom 1.2.
void CKD_LayerImageWndOrg::SetZoom(double zoom, POINT anchor)
{
    if (!m_pLayerManager)
        return;
    RECT view;
    GetViewClientRect(&view, true);
    const double pageWidth = m_pLayerManager->GetPageWidth();
    const double pageHeight = m_pLayerManager->GetPageHeight();
    if (zoom < 0) {
        // A margin of 3 pixels is left on each side of a fitted page.
        RECT inner = view;
        InflateRect(inner, -3, -3);
        const RECT content{0, 0, TruncateToInt(pageWidth), TruncateToInt(pageHeight)};
        FitRectKeepingAspect(&m_rcPage, &inner, &content, nullptr);
        m_dScrollX = m_rcPage.left;
        m_dScrollY = m_rcPage.top;
        // A page without width or a zero scale would divide by zero; both zooms then keep their
        // old values.
        if (pageWidth > 0 && m_dRulerScale > 0) {
            m_pLayerManager->SetZoom(RectWidth(m_rcPage) / pageWidth);
            m_dZoom = m_pLayerManager->GetZoom() / m_dRulerScale;
        }
        // Set before UpdateScrollBars, because hiding bars there can resize the viewport, and
        // resizeEvent chooses by this flag whether to fit again.
        m_bFitToWindow = true;
    } else {
        // The default anchor is the centre of the area left free by the rulers.
        if (anchor.x == -1 && anchor.y == -1)
            anchor = POINT{(view.left + view.right) / 2, (view.top + view.bottom) / 2};
        const double oldZoom = m_dZoom;
        // A zero zoom has no page point under the anchor to keep.
        if (oldZoom > 0) {
            // Keeps the page point under the anchor in place. With anchor 400, offset 100 and zoom
            // going from 1 to 2, the offset becomes 400 - 300 * 2 = -200; the point 300 into the
            // page is now 600 in and still falls at 400.
            m_dScrollX = anchor.x - (anchor.x - m_dScrollX) / oldZoom * zoom;
            m_dScrollY = anchor.y - (anchor.y - m_dScrollY) / oldZoom * zoom;
        }
        m_dZoom = zoom;
        const double shownWidth = TruncateToInt(pageWidth) * m_dRulerScale * zoom;
        const double shownHeight = TruncateToInt(pageHeight) * m_dRulerScale * zoom;
        m_rcPage = RECT{RoundToInt(m_dScrollX), RoundToInt(m_dScrollY), RoundToInt(m_dScrollX + shownWidth),
                        RoundToInt(m_dScrollY + shownHeight)};
        // The page zoom comes from the rounded rectangle, so objects scale to exactly the width
        // shown.
        if (pageWidth > 0)
            m_pLayerManager->SetZoom(RectWidth(m_rcPage) / pageWidth);
        m_bFitToWindow = false;
    }
    UpdateScrollBars();
    UpdateTrackerRects();
    viewport()->update();
}

void CKD_LayerImageWndOrg::ZoomIn()
{
    // A step from a fitted page ends fit mode, because the zoom passed is not negative.
    SetZoom(m_dZoom * 1.2, POINT{-1, -1});
}

void CKD_LayerImageWndOrg::ZoomOut()
{
    SetZoom(m_dZoom / 1.2, POINT{-1, -1});
}

// Rulers change the free area, so the page is laid out again: a fitted page is refitted, another
// keeps its zoom.
void CKD_LayerImageWndOrg::SetRulerSettings(bool show, int step, int majorInterval, COLORREF markerColor)
{
    m_bShowRulers = show;
    m_nRulerInterval = step;
    m_nRulerSubdivisions = majorInterval;
    m_crRulerMarker = markerColor;
    SetZoom(m_bFitToWindow ? -1.0 : m_dZoom, POINT{-1, -1});
}

// Only stores the values. The new sizes reach the layout with the next SetZoom, such as the one in
// SetRulerSettings, so call this first.
void CKD_LayerImageWndOrg::SetRulerMetrics(int width, int height, int verticalTickBase, int horizontalTickBase,
                                           COLORREF color)
{
    m_nRulerWidth = width;
    m_nRulerHeight = height;
    m_nRulerTickWidth = verticalTickBase;
    m_nRulerTickHeight = horizontalTickBase;
    m_crRulerBackground = color;
}

void CKD_LayerImageWndOrg::SetScrollBarsShown(bool horizontal, bool vertical)
{
    m_bHScrollShown = horizontal;
    m_bVScrollShown = vertical;
    // Changing a policy can move a bar; the flag makes scrollContentsBy ignore that. It ends up
    // false in any case, so a caller needing it set must set it after this call.
    m_syncingBars = true;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_syncingBars = false;
}

// The inverse of ScrollTo: 0 means the page's left edge touches the ruler. With a ruler 20 wide
// and an offset of -80 the position is 100, and ScrollTo(100) gives -80 again.
int CKD_LayerImageWndOrg::ScrollPositionX() const
{
    return RoundToInt(-m_dScrollX) + (m_bShowRulers ? m_nRulerWidth : 0);
}

int CKD_LayerImageWndOrg::ScrollPositionY() const
{
    return RoundToInt(-m_dScrollY) + (m_bShowRulers ? m_nRulerHeight : 0);
}

void CKD_LayerImageWndOrg::UpdateScrollBars()
{
    RECT window;
    GetViewWindowRect(&window, true);
    // The first test uses the widget without bars, so bars already shown cannot keep themselves
    // alive by narrowing the view.
    bool needV = RectHeight(m_rcPage) > RectHeight(window);
    bool needH = RectWidth(m_rcPage) > RectWidth(window);
    if (!needV && !needH) {
        SetScrollBarsShown(false, false);
        return;
    }
    // Showing bars resizes the viewport. With the flag off, resizeEvent does not call SetZoom
    // again from inside this method.
    m_bKeepZoomOnResize = false;
    SetScrollBarsShown(needH, needV);
    // A shown bar narrows the client, which may call for the other one too.
    RECT client;
    GetViewClientRect(&client, true);
    // For example, without rulers, a 790 by 700 page in an 800 by 600 widget needs only the
    // vertical bar at first; if that bar takes 17 pixels, 783 remain and the horizontal one is
    // needed too.
    needV = RectHeight(m_rcPage) > RectHeight(client);
    needH = RectWidth(m_rcPage) > RectWidth(client);
    if (needV != m_bVScrollShown || needH != m_bHScrollShown) {
        SetScrollBarsShown(needH, needV);
        GetViewClientRect(&client, true);
    }
    m_syncingBars = true;
    if (m_bHScrollShown) {
        QScrollBar* bar = horizontalScrollBar();
        // The range is the part that does not fit: a page 1500 wide in a view of 800 scrolls from
        // 0 to 700.
        bar->setRange(0, std::max(0, int(RectWidth(m_rcPage) - RectWidth(client))));
        bar->setPageStep(std::max(1, int(client.right)));
        bar->setSingleStep(1);
        bar->setValue(ScrollPositionX());
    }
    if (m_bVScrollShown) {
        QScrollBar* bar = verticalScrollBar();
        bar->setRange(0, std::max(0, int(RectHeight(m_rcPage) - RectHeight(client))));
        bar->setPageStep(std::max(1, int(client.bottom)));
        bar->setSingleStep(1);
        bar->setValue(ScrollPositionY());
    }
    m_syncingBars = false;
    m_bKeepZoomOnResize = true;
}

// Moves the bars to match the offset, with the flag set so that scrollContentsBy does not write
// the bars' clamped values back.
void CKD_LayerImageWndOrg::SyncScrollPositions()
{
    m_syncingBars = true;
    if (m_bHScrollShown)
        horizontalScrollBar()->setValue(ScrollPositionX());
    if (m_bVScrollShown)
        verticalScrollBar()->setValue(ScrollPositionY());
    m_syncingBars = false;
}

// A negative coordinate leaves that axis as it is. The page rectangle must be rebuilt from the new
// offset before the repaint.
void CKD_LayerImageWndOrg::ScrollTo(int x, int y)
{
    if (x >= 0)
        m_dScrollX = -x + (m_bShowRulers ? m_nRulerWidth : 0);
    if (y >= 0)
        m_dScrollY = -y + (m_bShowRulers ? m_nRulerHeight : 0);
    UpdateTrackerRects();
    SyncScrollPositions();
    viewport()->update();
}

void CKD_LayerImageWndOrg::scrollContentsBy(int dx, int dy)
{
    // The bars clamp their own values; offsets set by code are not clamped,
    // so only a change the user made moves the page.
    if (m_syncingBars)
        return;
    // The new position is read from the bar itself instead of being summed from the deltas, so no
    // error builds up.
    if (dx != 0 && m_bHScrollShown)
        ScrollTo(horizontalScrollBar()->value(), -1);
    if (dy != 0 && m_bVScrollShown)
        ScrollTo(-1, verticalScrollBar()->value());
}

void CKD_LayerImageWndOrg::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    const QSize size = viewport()->size();
    if (size == m_lastViewportSize)
        return;
    // Stored before SetZoom, which can resize the viewport again through the scroll bars and so
    // re-enter this method.
    m_lastViewportSize = size;
    if (!m_pLayerManager || size.isEmpty())
        return;
    // With the zoom unchanged, SetZoom leaves the offset where it was apart from floating-point
    // rounding, and in effect just refreshes the bars and trackers.
    if (m_bFitToWindow)
        SetZoom(-1.0, POINT{-1, -1});
    else if (m_bKeepZoomOnResize)
        SetZoom(m_dZoom, POINT{-1, -1});
}

// ---- trackers -----------------------------------------------------------

void CKD_LayerImageWndOrg::UpdateTrackerRects()
{
    // The page rectangle follows the offset but keeps its size, so code that scrolls need only
    // change the offset and call this.
    m_rcPage = RECT{RoundToInt(m_dScrollX), RoundToInt(m_dScrollY),
                    RoundToInt(m_dScrollX) + RectWidth(m_rcPage), RoundToInt(m_dScrollY) + RectHeight(m_rcPage)};
    if (!m_pLayerManager)
        return;
    const double zoom = m_pLayerManager->GetZoom();
    for (int i = 0; i < int(m_trackers.size()); ++i) {
        const CKD_LayerObjBase* object = m_pLayerManager->GetObjectAt(i);
        RECT r{};
        if (object) {
            const CKD_RectW bounds = object->GetBoundingRect();
            // Page units become client pixels: a left edge at 40 with zoom 1.5 and the page at 10
            // gives 70. A tracker without an object gets an empty rectangle.
            r = RECT{RoundToInt(bounds.left * zoom + m_rcPage.left), RoundToInt(bounds.top * zoom + m_rcPage.top),
                     RoundToInt(bounds.right * zoom + m_rcPage.left), RoundToInt(bounds.bottom * zoom + m_rcPage.top)};
        }
        m_trackers[i]->m_rect = r;
    }
}

// Makes one tracker per object, in the same order. Their rectangles are not placed yet, so
// UpdateTrackerRects must follow.
void CKD_LayerImageWndOrg::CreateTrackers()
{
    RemoveAllTrackers();
    const int count = GetObjectCount();
    for (int i = 0; i < count; ++i) {
        auto tracker = std::make_unique<CKD_RectTrackerBase>();
        tracker->Construct();
        tracker->m_nStyle = CKD_RectTrackerBase::dottedLine | CKD_RectTrackerBase::resizeOutside;
        m_trackers.push_back(std::move(tracker));
    }
}

void CKD_LayerImageWndOrg::RemoveAllTrackers()
{
    // A drag cannot outlive its tracker.
    if (m_drag == Drag::Tracker) {
        m_drag = Drag::None;
        m_dragIndex = -1;
    }
    m_trackers.clear();
}

// The pointer stays the window's and is valid until the trackers are next rebuilt or removed. An
// index out of range gives null.
CKD_RectTrackerBase* CKD_LayerImageWndOrg::GetTracker(int index) const
{
    if (index < 0 || index >= int(m_trackers.size()))
        return nullptr;
    return m_trackers[index].get();
}

// Does nothing here. ApplyTrackedRect calls it once the object has its new rectangle, before the
// redraw.
void CKD_LayerImageWndOrg::OnObjectRectChanged() {}

// ---- mouse and keyboard -------------------------------------------------

void CKD_LayerImageWndOrg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pLayerManager && m_drag == Drag::None) {
        const POINT point = EventPoint(event);
        // Trackers are tried from the lowest index up, and only selected objects count. If one is
        // hit but does not start tracking, the search goes on.
        for (int i = 0; i < int(m_trackers.size()); ++i) {
            if (!IsObjectSelected(i) || !m_pLayerManager->GetObjectAt(i))
                continue;
            CKD_RectTrackerBase* tracker = m_trackers[i].get();
            const int hit = tracker->HitTest(point);
            if (hit < 0)
                continue;
            // Copied before tracking starts, so that ApplyTrackedRect can measure the change or go
            // back to it.
            const RECT before = tracker->m_rect;
            if (tracker->BeginTrack(point, false)) {
                m_drag = Drag::Tracker;
                m_dragIndex = i;
                m_dragHit = hit;
                m_dragStartRect = before;
                viewport()->setCursor(CursorForHit(hit));
                break;
            }
        }
        // A press on the page that no tracker took pans, even over an unselected object.
        if (m_drag == Drag::None && PtInRect(m_rcPage, point)) {
            m_drag = Drag::Pan;
            m_panLast = point;
        }
        // A press that starts a drag is this window's own, not its parent's.
        if (m_drag != Drag::None) {
            event->accept();
            return;
        }
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void CKD_LayerImageWndOrg::mouseMoveEvent(QMouseEvent* event)
{
    const POINT point = EventPoint(event);
    if (m_drag != Drag::None && !(event->buttons() & Qt::LeftButton)) {
        // The release went elsewhere: the drag is lost.
        CancelDrag();
    }
    if (m_drag == Drag::Tracker) {
        m_trackers[m_dragIndex]->TrackMove(point);
        viewport()->update();
    } else if (m_drag == Drag::Pan) {
        RECT view;
        GetViewClientRect(&view, true);
        // Only an axis along which the page overflows the view pans.
        if (RectWidth(m_rcPage) > RectWidth(view))
            m_dScrollX += point.x - m_panLast.x;
        if (RectHeight(m_rcPage) > RectHeight(view))
            m_dScrollY += point.y - m_panLast.y;
        // Updated for both axes, even one that did not pan, so that it would not jump if it began
        // to overflow during the drag.
        m_panLast = point;
        UpdateTrackerRects();
        SyncScrollPositions();
        viewport()->update();
    } else {
        UpdateHoverCursor(point);
    }
    // The cursor state must be stored before the ruler marks are updated.
    m_cursorInside = true;
    m_cursorPoint = point;
    if (m_bShowRulers)
        UpdateRulerMarks();
    if (m_drag != Drag::None) {
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CKD_LayerImageWndOrg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (m_drag == Drag::Tracker) {
            // The drag state is cleared before the result is applied, so a redraw or notification
            // raised from there finds no drag under way.
            const int index = m_dragIndex;
            m_drag = Drag::None;
            m_dragIndex = -1;
            if (m_trackers[index]->EndTrack(EventPoint(event)))
                ApplyTrackedRect(index, m_dragHit, m_dragStartRect);
            viewport()->update();
            UpdateHoverCursor(EventPoint(event));
            event->accept();
            return;
        }
        if (m_drag == Drag::Pan) {
            m_drag = Drag::None;
            event->accept();
            return;
        }
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

// Takes the tracker's final rectangle, fits it to the page and passes it to the object. As r
// refers to the tracker's own rectangle, each correction shows in the tracker too.
void CKD_LayerImageWndOrg::ApplyTrackedRect(int index, int hit, const RECT& before)
{
    CKD_RectTrackerBase* tracker = m_trackers[index].get();
    CKD_LayerObjBase* object = m_pLayerManager->GetObjectAt(index);
    RECT& r = tracker->m_rect;
    if (hit == CKD_RectTrackerBase::hitMiddle) {
        // Moved: slid back inside the page, the far edges first so that a
        // rectangle larger than the page keeps its top-left on the page.
        if (r.right > m_rcPage.right)
            OffsetRect(r, m_rcPage.right - r.right, 0);
        // For example, with the page's bottom at 800, a rectangle from 750 to 850 moves up 50 and
        // ends at 700 to 800, its height unchanged.
        if (r.bottom > m_rcPage.bottom)
            OffsetRect(r, 0, m_rcPage.bottom - r.bottom);
        if (r.left < m_rcPage.left)
            OffsetRect(r, m_rcPage.left - r.left, 0);
        if (r.top < m_rcPage.top)
            OffsetRect(r, 0, m_rcPage.top - r.top);
    } else {
        // Resized: clipped to the page. Nothing of it left on the page is no
        // rectangle to give the object.
        RECT clipped;
        r = IntersectRect(clipped, r, m_rcPage) ? clipped : before;
    }
    // No net change, or no object at this index, leaves the object alone and sends no
    // notification.
    if (r == before || !object)
        return;
    const double zoom = m_pLayerManager->GetZoom();
    // A move adds only the distance, so the object keeps its exact size instead of taking one
    // rounded to pixels: 30 pixels at zoom 1.5 shift it by 20 units.
    if (hit == CKD_RectTrackerBase::hitMiddle) {
        const double dx = (r.left - before.left) / zoom;
        const double dy = (r.top - before.top) / zoom;
        object->rect.left += dx;
        object->rect.right += dx;
        object->rect.top += dy;
        object->rect.bottom += dy;
        OnObjectRectChanged();
    } else {
        // A resize turns the edges into page units measured from the page's corner. The object may
        // refuse them, and the tracker then returns to its old rectangle.
        const CKD_RectW bounds((r.left - m_rcPage.left) / zoom, (r.top - m_rcPage.top) / zoom,
                               (r.right - m_rcPage.left) / zoom, (r.bottom - m_rcPage.top) / zoom);
        if (object->SetBoundingRect(bounds))
            OnObjectRectChanged();
        else
            r = before;
    }
    RedrawNow();
}

// Can be called without a check: when no drag is under way it changes nothing.
void CKD_LayerImageWndOrg::CancelDrag()
{
    if (m_drag == Drag::Tracker) {
        m_trackers[m_dragIndex]->CancelTrack();
        viewport()->update();
    }
    // A pan has nothing to undo: it just stops where it is.
    m_drag = Drag::None;
    m_dragIndex = -1;
}

void CKD_LayerImageWndOrg::keyPressEvent(QKeyEvent* event)
{
    // Escape is taken only during a drag; otherwise the base class gets it.
    if (event->key() == Qt::Key_Escape && m_drag != Drag::None) {
        CancelDrag();
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CKD_LayerImageWndOrg::focusOutEvent(QFocusEvent* event)
{
    // Once focus is lost, the release or Escape that would end the drag may never arrive.
    CancelDrag();
    QAbstractScrollArea::focusOutEvent(event);
}

void CKD_LayerImageWndOrg::hideEvent(QHideEvent* event)
{
    CancelDrag();
    QAbstractScrollArea::hideEvent(event);
}

void CKD_LayerImageWndOrg::leaveEvent(QEvent* event)
{
    // Only the ruler marks react to leaving; a drag goes on while the button is held.
    m_cursorInside = false;
    if (m_bShowRulers)
        UpdateRulerMarks();
    QAbstractScrollArea::leaveEvent(event);
}

void CKD_LayerImageWndOrg::UpdateHoverCursor(POINT point)
{
    if (m_pLayerManager && m_selection.Any()) {
        RECT view;
        GetViewClientRect(&view, true);
        if (PtInRect(view, point)) {
            // Searches in the same order as mousePressEvent, so where trackers overlap, the cursor
            // belongs to the one a press tries first.
            for (int i = 0; i < int(m_trackers.size()); ++i) {
                if (!IsObjectSelected(i))
                    continue;
                const int hit = m_trackers[i]->HitTest(point);
                if (hit >= 0) {
                    viewport()->setCursor(CursorForHit(hit));
                    return;
                }
            }
        }
    }
    // Reached when no selected tracker is under the point; this also clears the cursor set for a
    // finished drag.
    viewport()->unsetCursor();
}
