// Drawing of the layer-editing view: the page with its frame, the grid, the
// objects, the trackers of the selection, and the rulers.

#include "shared/widgets/CKD_LayerImageWndOrg.h"

#include "platform/Geometry.h"
#include "shared/LayerColor.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

namespace {

// Each colour field drawn in this file goes through this helper, so what GetColorRgb leaves out of
// a COLORREF does not decide how the view looks.
QColor Opaque(COLORREF colour)
{
    return LayerColorToQColor(MakeOpaqueColor(GetColorRgb(colour)));
}

}  // namespace

void CKD_LayerImageWndOrg::paintEvent(QPaintEvent*)
{
    // The widget's backing store is the off-screen buffer: the view is drawn
    // there once and reaches the screen in one copy.
    QPainter painter(viewport());
    DrawView(&painter);
}

// Paints back to front: background, frame, page, grid, objects, trackers, rulers. The order is
// what keeps tracker handles visible on objects covered by others, and what hides page content
// that slides under the ruler bands.
void CKD_LayerImageWndOrg::DrawView(QPainter* painter)
{
    RECT client;
    GetViewClientRect(&client, false);
    painter->save();
    painter->fillRect(ToQRect(client), Opaque(m_crBackground));
    if (m_pLayerManager) {
        // The page frame: one pixel above and left of the page, two below and
        // right, so it reads as a thin shadow.
        const RECT frame{m_rcPage.left - 1, m_rcPage.top - 1, m_rcPage.right + 2, m_rcPage.bottom + 2};
        // Filled as a whole rectangle. The page fill that follows covers its middle and leaves the
        // border, so the two cannot be swapped.
        painter->fillRect(ToQRect(frame), Qt::black);
        const COLORREF page = m_pLayerManager->ConvertColor(COLORREF(m_pLayerManager->GetBackgroundColor()));
        painter->fillRect(ToQRect(m_rcPage), Opaque(page));
        DrawGrid(painter);
        // The objects may leave pen, brush or transform changed; the save and restore pair keeps
        // that away from the trackers and rulers drawn next.
        painter->save();
        m_pLayerManager->Draw(*painter, CKD_PointW(m_rcPage.left, m_rcPage.top),
                              CKD_RectW(client.left, client.top, client.right, client.bottom));
        painter->restore();
        for (int i = 0; i < int(m_trackers.size()); ++i) {
            if (IsObjectSelected(i) && !IsRectEmpty(m_trackers[i]->m_rect))
                m_trackers[i]->Draw(painter);
        }
        DrawRulers(painter, false);
    } else if (m_bShowRulers) {
        DrawRulers(painter, true);
    }
    painter->restore();
}

void CKD_LayerImageWndOrg::DrawGrid(QPainter* painter)
{
    if (!m_pLayerManager || !(m_bShowGridLines || m_bShowGridDots))
        return;
    const double step = m_nGridInterval * m_pLayerManager->GetZoom();
    // Written as a negation so that NaN returns too. With a step of zero the loops below would
    // never reach the page's edge.
    if (!(step > 0))
        return;
    // A zero here would divide by zero in the modulo and stop the column loop from advancing; 1
    // makes every row a major one.
    const int major = m_nGridSubdivisions > 0 ? m_nGridSubdivisions : 1;
    painter->save();
    painter->setPen(QPen(Opaque(m_crGridLine), 1, Qt::DotLine));
    const QColor dot = Opaque(m_crGridDot);
    for (int row = 0;; ++row) {
        // Computed from the row number instead of adding up steps, so truncation does not
        // accumulate: a step of 33.3 from 0 gives 33, 66, 99.
        const int y = int(m_rcPage.top + row * step);
        if (y >= m_rcPage.bottom)
            break;
        // Major rows lose their dots only while lines are shown; with dots alone they get dots
        // like the other rows.
        if (m_bShowGridLines && row % major == 0) {
            painter->drawLine(m_rcPage.left, y, m_rcPage.right, y);
        } else if (m_bShowGridDots) {
            painter->save();
            painter->setPen(dot);
            for (int column = 0;; ++column) {
                const int x = int(m_rcPage.left + column * step);
                if (x >= m_rcPage.right)
                    break;
                painter->drawPoint(x, y);
            }
            painter->restore();
        }
    }
    if (m_bShowGridLines) {
        for (int k = 0;; k += major) {
            const double x = m_rcPage.left + k * step;
            if (x >= m_rcPage.right)
                break;
            painter->drawLine(int(x), m_rcPage.top, int(x), m_rcPage.bottom);
        }
    }
    painter->restore();
}

// The value is in page units, a multiple of the ruler interval: 0, 500, 1000 with the default
// interval and subdivisions. Both rulers take their labels from here.
QString CKD_LayerImageWndOrg::FormatRulerLabel(int value) const
{
    return QString::number(value);
}

void CKD_LayerImageWndOrg::DrawRulers(QPainter* painter, bool bandsOnly)
{
    if (!m_bShowRulers)
        return;
    RECT band;
    GetViewClientRect(&band, false);
    // Pushes the outer edges one pixel out of view. For a client starting at 0 and a ruler height
    // of 20, the band fills rows -1 to 18 and its separator lies on row 19.
    InflateRect(band, 1, 1);
    const double step = m_nRulerInterval * (m_pLayerManager ? m_pLayerManager->GetZoom() : 1.0);
    const bool ticks = !bandsOnly && step > 0;
    const int major = m_nRulerSubdivisions > 0 ? m_nRulerSubdivisions : 1;
    const QColor fill = Opaque(m_crRulerBackground);
    const QFontMetrics metrics(m_fontRuler);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setFont(m_fontRuler);
    painter->setPen(QPen(Qt::black, 1));

    // Horizontal ruler along the top.
    painter->fillRect(QRect(band.left, band.top, RectWidth(band), m_nRulerHeight), fill);
    const int baseY = band.top + m_nRulerTickHeight;
    painter->drawLine(band.left + m_nRulerWidth, baseY, band.right, baseY);
    if (ticks) {
        for (int k = 0;; ++k) {
            // Counting starts at the page's edge, so label 0 sits on the page corner. With the
            // page at 40 and a step of 50, ticks fall on 40, 90, 140, and run on past the page's
            // end.
            const int x = int(m_rcPage.left + k * step);
            if (x >= band.right)
                break;
            // Ticks scrolled out on the left are skipped but still counted, since k decides both
            // the label and which ticks are long.
            if (x < band.left)
                continue;
            if (k % major == 0) {
                painter->drawLine(x, band.top + 2, x, baseY);
                painter->drawText(QPoint(x + 2, band.top + 2 + metrics.ascent()),
                                  FormatRulerLabel(k * m_nRulerInterval));
            } else {
                painter->drawLine(x, band.top + m_nRulerHeight / 2, x, baseY);
            }
        }
    }

    // Vertical ruler along the left; its labels read downwards.
    painter->fillRect(QRect(band.left, band.top, m_nRulerWidth, RectHeight(band)), fill);
    const int baseX = band.left + m_nRulerTickWidth;
    painter->drawLine(baseX, band.top + m_nRulerHeight, baseX, band.bottom);
    if (ticks) {
        for (int k = 0;; ++k) {
            const int y = int(m_rcPage.top + k * step);
            if (y >= band.bottom)
                break;
            if (y < band.top)
                continue;
            if (k % major == 0) {
                painter->drawLine(band.left + 2, y, baseX, y);
                painter->save();
                // After the quarter turn, text runs down the screen and its upward direction
                // points right, so a baseline at minus the descent lies that many pixels inside
                // the band.
                painter->translate(band.left, y + 2);
                painter->rotate(90);
                // The text's bottom lies on the band's left edge.
                painter->drawText(QPoint(0, -metrics.descent()), FormatRulerLabel(k * m_nRulerInterval));
                painter->restore();
            } else {
                painter->drawLine(band.left + m_nRulerWidth / 2, y, baseX, y);
            }
        }
    }

    // The corner and the separators between the bands and the view.
    painter->fillRect(QRect(band.left, band.top, m_nRulerWidth, m_nRulerHeight), fill);
    painter->drawLine(band.left, band.top + m_nRulerHeight, band.right, band.top + m_nRulerHeight);
    painter->drawLine(band.left + m_nRulerWidth, band.top, band.left + m_nRulerWidth, band.bottom);

    if (m_cursorInside) {
        RECT client;
        GetViewClientRect(&client, false);
        if (PtInRect(client, m_cursorPoint)) {
            painter->setPen(QPen(Opaque(m_crRulerMarker), 1));
            painter->drawLine(m_cursorPoint.x, band.top, m_cursorPoint.x, band.top + m_nRulerHeight);
            painter->drawLine(band.left, m_cursorPoint.y, band.left + m_nRulerWidth, m_cursorPoint.y);
        }
    }
    painter->restore();
}

// The cursor marks lie within the two bands, so a mouse move repaints these strips and not the
// page.
void CKD_LayerImageWndOrg::UpdateRulerMarks()
{
    RECT client;
    GetViewClientRect(&client, false);
    viewport()->update(QRect(0, 0, client.right, m_nRulerHeight));
    viewport()->update(QRect(0, 0, m_nRulerWidth, client.bottom));
}
