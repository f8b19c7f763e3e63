/*
 * Paints two rulers along the top and left of a client area from a copied state: background bands,
 * ticks with numbers, and a dotted cross in the corner square. Each axis chooses its step, and
 * WalkRulerTicks turns that step and the zero point into the positions that Ticks returns and the
 * bands draw. The bands use an area one pixel larger than the client on each side, the cross the
 * client itself. Both drawing routines save and restore the painter.
 */
#include "editor/CQVXRulerPainter.h"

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

// FormatLabel takes an int, so a value beyond its range sticks at the nearest limit instead of
// wrapping: 3000000000 becomes 2147483647.
int ClampToInt(long long value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

}  // namespace

CQVXRulerPainter::CQVXRulerPainter(const SQVXRulerState& state) : m_state(state) {}

void CQVXRulerPainter::Draw(QPainter& painter, bool noTicks) const
{
    // The bands come first because they also fill the corner square and would cover the cross.
    DrawBands(painter, noTicks);
    DrawCorner(painter);
}

SQVXRulerStep CQVXRulerPainter::Step(bool horizontal) const
{
    const SQVXRulerState& s = m_state;
    // Only a percent step needs the finished size of its axis; the length units do without it.
    if (s.unit != QVXUNIT_PERCENT)
        return LengthRulerStep(s.viewZoom, s.unit, s.interval, s.zoom);
    const double extent = horizontal ? s.finishedWidth : s.finishedHeight;
    return PercentRulerStep(s.viewZoom, s.interval, s.subdivisions, extent, s.zoom);
}

RECT CQVXRulerPainter::Area() const
{
    RECT c = m_state.client;
    InflateRect(c, 1, 1);
    return c;
}

std::vector<SQVXRulerTick> CQVXRulerPainter::Ticks(bool horizontal) const
{
    const RECT c = Area();
    const SQVXRulerState& s = m_state;
    if (horizontal) {
        // The zero point is scaled before the page origin is added: 10 at zoom 2 with the origin
        // at 50 gives pixel 70.
        const double zero = s.zeroPoint.x * s.zoom + s.pageOrigin.x;
        return WalkRulerTicks(zero, c.left, c.right, Step(true), kLabelLead);
    }
    const double zero = s.pageOrigin.y + s.zeroPoint.y * s.zoom;
    return WalkRulerTicks(zero, c.top, c.bottom, Step(false), kLabelLead);
}

void CQVXRulerPainter::DrawBands(QPainter& painter, bool noTicks) const
{
    const RECT c = Area();
    const SQVXRulerState& s = m_state;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(s.font);
    const QFontMetrics metrics(s.font);

    // Horizontal ruler.
    painter.fillRect(QRect(c.left, c.top, c.right - c.left, s.height), s.background);
    // Ticks end on this line. With a band 20 high a short tick starts 15 below the top, a long one
    // 2 below.
    const int baseY = c.top + s.tickHeight;
    painter.drawLine(c.left + s.width, baseY, c.right - c.left, baseY);
    if (!noTicks) {
        for (const SQVXRulerTick& tick : Ticks(true)) {
            const int x = RoundToInt(tick.position);
            painter.drawLine(x, tick.isLong ? c.top + 2 : c.top + (3 * s.height) / 4, x, baseY);
            // Text is placed by its baseline, so adding the ascent puts the top of the number 2
            // pixels into the band.
            if (tick.isLong)
                painter.drawText(QPoint(x + 2, c.top + 2 + metrics.ascent()), FormatLabel(ClampToInt(tick.value)));
        }
    }

    // Vertical ruler; its numbers read downwards.
    painter.fillRect(QRect(c.left, c.top, s.width, c.bottom - c.top), s.background);
    const int baseX = c.left + s.tickWidth;
    painter.drawLine(baseX, c.top + s.height, baseX, c.bottom - c.top);
    if (!noTicks) {
        for (const SQVXRulerTick& tick : Ticks(false)) {
            const int y = RoundToInt(tick.position);
            painter.drawLine(tick.isLong ? c.left + 2 : c.left + (3 * s.width) / 4, y, baseX, y);
            if (tick.isLong) {
                painter.save();
                painter.translate(c.left, y + 2);
                painter.rotate(90);
                // Turned, the text's bottom lies on the band's left edge.
                painter.drawText(QPoint(0, -metrics.descent()), FormatLabel(ClampToInt(tick.value)));
                painter.restore();
            }
        }
    }

    // Corner and the inner borders of both rulers.
    painter.fillRect(QRect(c.left, c.top, s.width, s.height), s.background);
    // The corner fill before this wiped out ticks and numbers that had run into the square.
    painter.drawLine(c.left, c.top + s.height, c.right, c.top + s.height);
    painter.drawLine(c.left + s.width, c.top, c.left + s.width, c.bottom);
    painter.restore();
}

void CQVXRulerPainter::DrawCorner(QPainter& painter) const
{
    const SQVXRulerState& s = m_state;
    const int left = s.client.left;
    const int top = s.client.top;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    const int x = left + (2 * s.width) / 3;
    painter.drawLine(x, top, x, top + s.height);
    const int y = top + (2 * s.height) / 3;
    painter.drawLine(left, y, left + s.width, y);
    painter.restore();
}

QString CQVXRulerPainter::FormatLabel(int value) const
{
    const SQVXRulerState& s = m_state;
    const double c = value * 0.001;
    // Percent is cut, not rounded: 12900 gives 12.9 and shows as 12%.
    if (s.unit == QVXUNIT_PERCENT)
        return FormatText(u"%d%%", {TruncateToInt(c)});
    if (!s.hasPage)
        return QString();
    return QString::number(RoundToInt(
        ConvertFromInternalLength(s.unit, ConvertToInternalLength(s.pageUnit, c, s.dpi), s.dpi) * 0.001));
}
