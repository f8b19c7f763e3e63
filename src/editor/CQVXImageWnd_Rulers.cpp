// The rulers of the page view: a horizontal one along the top and a vertical
// one along the left, ticks and numbers in the ruler unit counted from the
// rulers' zero point (the guide-line set's origin), and the dotted cross of
// the corner square that starts the zero-point drag. The tick walk itself is
// RulerTicks; this file only paints its result.

#include "editor/CQVXImageWnd.h"

#include "editor/RulerTicks.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/LengthUnits.h"
#include "platform/Geometry.h"
#include "platform/TextFormat.h"
#include "shared/NumericUtils.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <limits>

namespace {

// How far right of (below) its tick a number can still reach into view.
constexpr double kLabelLead = 100.0;

QColor ColourOf(COLORREF colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

int ClampToInt(long long value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

}  // namespace

void CQVXImageWnd::DrawRulers(QPainter* painter, bool noTicks)
{
    if (!m_bShowRulers || !painter)
        return;
    if (m_nRulerUnit == QVXUNIT_PERCENT)
        DrawPercentRulers(painter, noTicks);
    else
        DrawLengthRulers(painter, noTicks);
    RECT client;
    GetViewClientRect(&client, false);
    const int left = client.left;
    const int top = client.top;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
    const int x = left + (2 * m_nRulerWidth) / 3;
    painter->drawLine(x, top, x, top + m_nRulerHeight);
    const int y = top + (2 * m_nRulerHeight) / 3;
    painter->drawLine(left, y, left + m_nRulerWidth, y);
    painter->restore();
    // The cursor marks were painted over; the next mouse move draws them.
    m_ptRulerMark = POINT{-1, -1};
}

void CQVXImageWnd::DrawLengthRulers(QPainter* painter, bool noTicks)
{
    DrawRulerBands(*painter, noTicks);
}

void CQVXImageWnd::DrawPercentRulers(QPainter* painter, bool noTicks)
{
    DrawRulerBands(*painter, noTicks);
}

SQVXRulerStep CQVXImageWnd::RulerStep(bool horizontal) const
{
    const double zoom = m_pLayerManager ? m_pLayerManager->GetZoom() : 0.0;
    if (m_nRulerUnit != QVXUNIT_PERCENT)
        return LengthRulerStep(m_dZoom, m_nRulerUnit, m_nRulerInterval, zoom);
    double extent = 0.0;
    if (m_session.GetPageSpec()) {
        const CKD_RectW& finished = m_session.GetPageSpec()->finishArea;
        extent = horizontal ? finished.right - finished.left : finished.bottom - finished.top;
    }
    return PercentRulerStep(m_dZoom, m_nRulerInterval, m_nRulerSubdivisions, extent, zoom);
}

std::vector<SQVXRulerTick> CQVXImageWnd::GetRulerTicks(bool horizontal) const
{
    RECT c;
    GetViewClientRect(&c, false);
    InflateRect(c, 1, 1);
    const double zoom = m_pLayerManager ? m_pLayerManager->GetZoom() : 0.0;
    const CKD_PointW origin = PageOrigin();
    if (horizontal) {
        const double zero = (m_pGuideLines ? m_pGuideLines->originX : 0.0) * zoom + origin.x;
        return WalkRulerTicks(zero, c.left, c.right, RulerStep(true), kLabelLead);
    }
    const double zero = origin.y + (m_pGuideLines ? m_pGuideLines->originY : 0.0) * zoom;
    return WalkRulerTicks(zero, c.top, c.bottom, RulerStep(false), kLabelLead);
}

void CQVXImageWnd::DrawRulerBands(QPainter& painter, bool noTicks)
{
    RECT c;
    GetViewClientRect(&c, false);
    InflateRect(c, 1, 1);
    const QColor fill = ColourOf(m_crRulerBackground);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(m_fontRuler);
    const QFontMetrics metrics(m_fontRuler);

    // Horizontal ruler.
    painter.fillRect(QRect(c.left, c.top, c.right - c.left, m_nRulerHeight), fill);
    const int baseY = c.top + m_nRulerTickHeight;
    painter.drawLine(c.left + m_nRulerWidth, baseY, c.right - c.left, baseY);
    if (!noTicks) {
        for (const SQVXRulerTick& tick : GetRulerTicks(true)) {
            const int x = RoundToInt(tick.position);
            painter.drawLine(x, tick.isLong ? c.top + 2 : c.top + (3 * m_nRulerHeight) / 4, x, baseY);
            if (tick.isLong)
                painter.drawText(QPoint(x + 2, c.top + 2 + metrics.ascent()),
                                 FormatRulerLabel(ClampToInt(tick.value)));
        }
    }

    // Vertical ruler; its numbers read downwards.
    painter.fillRect(QRect(c.left, c.top, m_nRulerWidth, c.bottom - c.top), fill);
    const int baseX = c.left + m_nRulerTickWidth;
    painter.drawLine(baseX, c.top + m_nRulerHeight, baseX, c.bottom - c.top);
    if (!noTicks) {
        for (const SQVXRulerTick& tick : GetRulerTicks(false)) {
            const int y = RoundToInt(tick.position);
            painter.drawLine(tick.isLong ? c.left + 2 : c.left + (3 * m_nRulerWidth) / 4, y, baseX, y);
            if (tick.isLong) {
                painter.save();
                painter.translate(c.left, y + 2);
                painter.rotate(90);
                // Turned, the text's bottom lies on the band's left edge.
                painter.drawText(QPoint(0, -metrics.descent()), FormatRulerLabel(ClampToInt(tick.value)));
                painter.restore();
            }
        }
    }

    // Corner and the inner borders of both rulers.
    painter.fillRect(QRect(c.left, c.top, m_nRulerWidth, m_nRulerHeight), fill);
    painter.drawLine(c.left, c.top + m_nRulerHeight, c.right, c.top + m_nRulerHeight);
    painter.drawLine(c.left + m_nRulerWidth, c.top, c.left + m_nRulerWidth, c.bottom);
    painter.restore();
}

QString CQVXImageWnd::FormatRulerLabel(int value) const
{
    const double c = value * 0.001;
    if (m_nRulerUnit == QVXUNIT_PERCENT)
        return FormatText(u"%d%%", {TruncateToInt(c)});
    const CQVXLayerManager* page = Page();
    if (!page)
        return QString();
    const int dpi = m_session.GetPageSpec() ? m_session.GetPageSpec()->dpi : page->GetPageDpi();
    return QString::number(RoundToInt(
        ConvertFromInternalLength(m_nRulerUnit, ConvertToInternalLength(page->GetUnit(), c, dpi), dpi) * 0.001));
}
