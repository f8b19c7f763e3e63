// The selection drag's side in the view: its start, step, end and cancel
// come from the view's events (CQVXSelectionDrag does the work); the pan a
// press on an unmovable handle starts; the trackers' host interface and the
// property toolbar's live values.

#include "editor/CQVXImageWnd.h"

#include "editor/CMenuExtention.h"
#include "editor/CQVXSelectionDrag.h"
#include "editor/CQVXShapeDrawing.h"
#include "editor/CQVXViewTrackerHost.h"
#include "editor/PropertyToolbarRules.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Text.h"
#include "platform/Geometry.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <cmath>

void CQVXImageWnd::StartPan(POINT point)
{
    const bool inPage = point.x >= m_rcPage.left && point.x < m_rcPage.right && point.y >= m_rcPage.top &&
                        point.y < m_rcPage.bottom;
    if (inPage) {
        m_bPanning = true;
        m_ptPanLast = point;
    }
}

IQVXTrackerView& CQVXImageWnd::TrackerHost()
{
    return *m_trackerHost;
}

void CQVXImageWnd::SetTrackerFrame(const QImage& frame)
{
    m_imgTrackerFrame = frame;
    viewport()->update();
}

void CQVXImageWnd::CancelDrag()
{
    m_selectionDrag->Cancel();
    m_bPanning = false;
    EndDragStates();
    if (m_nDragState == QVXDRAG_NONE) {
        m_ptDragStart = CKD_PointW(-1.0, -1.0);
        m_shapes->ForgetStart();
    }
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
