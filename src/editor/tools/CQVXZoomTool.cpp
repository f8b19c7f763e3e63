// The zoom tools' click steps and rectangle.

#include "editor/tools/CQVXZoomTool.h"

#include "editor/CQVXPageSession.h"
#include "editor/CQVXToolInput.h"
#include "editor/IQVXDragCanvas.h"
#include "editor/IQVXSelectionDragView.h"
#include "editor/IQVXViewport.h"
#include "editor/QVXDragStates.h"
#include "platform/AppMessageNumbers.h"
#include "platform/Geometry.h"
#include "shared/NumericUtils.h"

#include <algorithm>

namespace {

constexpr double kZoomStep = 0.2;
constexpr double kZoomMax = 4.0;
constexpr double kZoomMin = 0.2;

}  // namespace

void CQVXZoomTool::Press(POINT point, Qt::KeyboardModifiers /*modifiers*/)
{
    m_input.BeginBand(QVXDRAG_ZOOMRECT, m_input.Roles().canvas.ClientToPage(point.x, point.y));
}

void CQVXZoomTool::Release(POINT point, Qt::KeyboardModifiers modifiers)
{
    const CQVXToolInput::TRoles& roles = m_input.Roles();
    // Without its own zoom rectangle running the tool ignores the release.
    if (roles.canvas.GetDragState() != QVXDRAG_ZOOMRECT)
        return;
    SQVXBandState& bandState = m_input.Band();
    // The band is copied before Clear, and state and band are reset before the page check, so no
    // rectangle is left behind when there is no page.
    const bool banded = bandState.drawn;
    const CKD_RectW band = bandState.last;
    roles.canvas.SetDragState(QVXDRAG_NONE);
    bandState.Clear();
    if (!m_input.Session().Page())
        return;
    IQVXViewport& view = roles.viewport;
    const double zoom = view.GetZoom();
    if (!banded) {
        // Alt reverses the direction for this click only. The step stops at the limits: 3.9 goes
        // to 4.0.
        const bool in = modifiers.testFlag(Qt::AltModifier) ? !m_in : m_in;
        const double next = in ? std::min(kZoomMax, zoom + kZoomStep) : std::max(kZoomMin, zoom - kZoomStep);
        view.ZoomTo(next, point);
        return;
    }
    // The rectangle may have been pulled in any direction, so its sides are put in order first.
    const double left = std::min(band.left, band.right);
    const double right = std::max(band.left, band.right);
    const double top = std::min(band.top, band.bottom);
    const double bottom = std::max(band.top, band.bottom);
    const double w = right - left;
    const double h = bottom - top;
    // This also keeps the divisions by w and h below away from zero.
    if (w <= 1.0 || h <= 1.0) {
        roles.canvas.UpdateView();
        return;
    }
    const RECT client = view.GetClientArea();
    const double W = RectWidth(client);
    const double H = RectHeight(client);
    // The smaller ratio is taken so that the whole rectangle fits. A 200 by 100 band in an 800 by
    // 600 view gives 4, not 6.
    double f = (H / W > h / w) ? W / w : H / h;
    double next = zoom * f;
    if (next >= kZoomMax) {
        next = kZoomMax;
        // The factor must match the zoom really used, since the scroll position is computed from
        // it: at zoom 2 a factor of 4 is cut to 2.
        f = kZoomMax / zoom;
    }
    // The band's corner measured from the page before the zoom.
    const RECT page = roles.selectionView.GetPageRect();
    const double fromPageX = left - page.left;
    const double fromPageY = top - page.top;
    view.ZoomTo(next, POINT{page.left, page.top});
    if (!view.IsFitToWindow()) {
        double x = fromPageX * f;
        double y = fromPageY * f;
        // Centres the band along the side with room left over: in the 800 by 600 example its
        // height becomes 400, so y goes back by 100. Negative positions are raised to 0.
        if (H / W > h / w)
            y -= (H - h * f) / 2.0;
        else
            x -= (W - w * f) / 2.0;
        view.ScrollTo(std::max(0, TruncateToInt(x)), std::max(0, TruncateToInt(y)));
    }
    roles.canvas.UpdateView();
}

void CQVXZoomTool::PaintFeedback(QPainter& painter, const RECT& /*client*/) const
{
    m_input.Band().Paint(painter);
}

void CQVXZoomTool::Leave(EQVXToolExit how)
{
    EndTool(WM_QVX_ENDZOOMTOOL, how);
}
