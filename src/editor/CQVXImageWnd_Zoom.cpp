// Zoom and the visible part of the page: fitting the page into the view with
// balanced margins, zooming about an anchor, centring a page smaller than the
// view.

#include "editor/CQVXImageWnd.h"

#include "platform/Geometry.h"
#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"

#include <QStyle>

namespace {

// Room kept between the view's edges and a fitted page.
constexpr int kFitMargin = 3;

}  // namespace

void CQVXImageWnd::SetZoom(double zoom, POINT anchor)
{
    if (!m_pLayerManager)
        return;
    RECT view;
    GetViewClientRect(&view, true);
    InflateRect(view, -kFitMargin, -kFitMargin);
    const double pageWidth = m_pLayerManager->GetPageWidth();
    const double pageHeight = m_pLayerManager->GetPageHeight();

    if (zoom < 0) {
        const RECT content{0, 0, TruncateToInt(pageWidth), TruncateToInt(pageHeight)};
        FitRectKeepingAspect(&m_rcPage, &view, &content, nullptr);
        // The page grows by the difference at the side of the smaller margin.
        const LONG top = m_rcPage.top - view.top;
        const LONG bottom = view.bottom - m_rcPage.bottom;
        if (top > bottom)
            m_rcPage.bottom += top - bottom;
        else if (top < bottom)
            m_rcPage.top -= bottom - top;
        const LONG left = m_rcPage.left - view.left;
        const LONG right = view.right - m_rcPage.right;
        if (left > right)
            m_rcPage.right += left - right;
        else if (left < right)
            m_rcPage.left -= right - left;
        m_dScrollX = m_rcPage.left;
        m_dScrollY = m_rcPage.top;
        if (pageWidth > 0) {
            m_pLayerManager->SetZoom(RectWidth(m_rcPage) / pageWidth);
            if (m_dRulerScale > 0)
                m_dZoom = m_pLayerManager->GetZoom() / m_dRulerScale;
        }
        m_bFitToWindow = true;
    } else {
        if (anchor.x == -1 && anchor.y == -1)
            anchor = POINT{(view.left + view.right) / 2, (view.top + view.bottom) / 2};
        const double oldZoom = m_dZoom;
        // A zero zoom has no page point under the anchor to keep.
        if (oldZoom > 0) {
            m_dScrollX = anchor.x - (anchor.x - m_dScrollX) / oldZoom * zoom;
            m_dScrollY = anchor.y - (anchor.y - m_dScrollY) / oldZoom * zoom;
        }
        m_dZoom = zoom;
        const int left = RoundToInt(m_dScrollX - view.left);
        const int top = RoundToInt(m_dScrollY - view.top);
        m_rcPage = RECT{left, top, left + RoundToInt(m_dRulerScale * pageWidth * zoom),
                        top + RoundToInt(m_dRulerScale * pageHeight * zoom)};
        if (pageWidth > 0)
            m_pLayerManager->SetZoom(RectWidth(m_rcPage) / pageWidth);
        m_bFitToWindow = false;
    }

    UpdateScrollBars();
    if (!m_bHScrollShown && !m_bVScrollShown && !m_bFitToWindow) {
        // Bars hidden just now give their room back to the view.
        GetViewClientRect(&view, true);
        InflateRect(view, -kFitMargin, -kFitMargin);
        const LONG width = RectWidth(m_rcPage);
        const LONG height = RectHeight(m_rcPage);
        m_rcPage.left = (view.left + view.right) / 2 - width / 2;
        m_rcPage.top = (view.top + view.bottom) / 2 - height / 2;
        m_rcPage.right = m_rcPage.left + width;
        m_rcPage.bottom = m_rcPage.top + height;
        m_dScrollX = m_rcPage.left;
        m_dScrollY = m_rcPage.top;
    }
    UpdateTrackerRects();
    InvalidateComposition();
    viewport()->update();
    if (m_zoomListener)
        m_zoomListener();
}

CKD_RectW CQVXImageWnd::GetVisiblePageRect(bool withScrollBars) const
{
    const double zoom = m_pLayerManager ? m_pLayerManager->GetZoom() : 0.0;
    if (!(zoom > 0))
        return CKD_RectW();
    RECT client;
    GetViewClientRect(&client, true);
    if (withScrollBars) {
        const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        client.right += extent;
        client.bottom += extent;
    }
    return CKD_RectW((client.left - m_rcPage.left) / zoom, (client.top - m_rcPage.top) / zoom,
                     (client.right - m_rcPage.left) / zoom, (client.bottom - m_rcPage.top) / zoom);
}
