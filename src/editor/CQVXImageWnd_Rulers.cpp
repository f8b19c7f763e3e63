// The view's side of the rulers: what CQVXRulerPainter draws them from.

#include "editor/CQVXImageWnd.h"

#include "editor/CQVXRulerPainter.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"

#include <QPainter>

namespace {

// Draws the rulers and formats their labels by handing a snapshot of the view's state to a
// CQVXRulerPainter built for that one call. Because RulerPainter gathers the state afresh, a
// change of zoom, origin or unit shows at the next drawing without the rulers being told.
// DrawRulers also resets the cursor mark that the overlay draws. Colours come with red in the
// lowest byte: 0x0080FF gives red 255, green 128, blue 0.
QColor ColourOf(COLORREF colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

}  // namespace

void CQVXImageWnd::DrawRulers(QPainter* painter, bool noTicks)
{
    if (!m_bShowRulers || !painter)
        return;
    RulerPainter().Draw(*painter, noTicks);
    // The cursor marks were painted over; the next mouse move draws them.
    m_ptRulerMark = POINT{-1, -1};
}

QString CQVXImageWnd::FormatRulerLabel(int value) const
{
    return RulerPainter().FormatLabel(value);
}

CQVXRulerPainter CQVXImageWnd::RulerPainter() const
{
    SQVXRulerState state;
    state.unit = m_nRulerUnit;
    GetViewClientRect(&state.client, false);
    state.width = m_nRulerWidth;
    state.height = m_nRulerHeight;
    state.tickWidth = m_nRulerTickWidth;
    state.tickHeight = m_nRulerTickHeight;
    state.background = ColourOf(m_crRulerBackground);
    state.font = m_fontRuler;
    state.viewZoom = m_dZoom;
    state.interval = m_nRulerInterval;
    state.subdivisions = m_nRulerSubdivisions;
    state.zoom = m_pLayerManager ? m_pLayerManager->GetZoom() : 0.0;
    state.pageOrigin = PageOrigin();
    if (m_pGuideLines)
        state.zeroPoint = CKD_PointW(m_pGuideLines->originX, m_pGuideLines->originY);
    if (const auto* spec = m_session.GetPageSpec()) {
        state.finishedWidth = spec->finishArea.right - spec->finishArea.left;
        state.finishedHeight = spec->finishArea.bottom - spec->finishArea.top;
    }
    if (const CQVXLayerManager* page = Page()) {
        state.hasPage = true;
        state.pageUnit = page->GetUnit();
        // The page spec's resolution wins; the page's own is the fallback while no spec is set.
        state.dpi = m_session.GetPageSpec() ? m_session.GetPageSpec()->dpi : page->GetPageDpi();
    }
    return CQVXRulerPainter(state);
}
