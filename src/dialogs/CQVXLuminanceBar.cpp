/*
 * Paints a vertical band of luminances with a triangular mark beside it, and turns mouse positions
 * into a luminance. PickAt stores the new value through SetHLS before it sends the command, so the
 * parent can read it while handling the message. SetHLS itself sends nothing.
 */
#include "dialogs/CQVXLuminanceBar.h"

#include "dialogs/ColorHls.h"
#include "platform/AppMessageNumbers.h"
#include "ui/ControlIds.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace {

constexpr int MARK_ROOM = 7;

} // namespace

CQVXLuminanceBar::CQVXLuminanceBar(QWidget* parent) : QWidget(parent) {}

void CQVXLuminanceBar::SetHLS(double hue, double luminance, double saturation, bool redraw)
{
    m_dHue = hue;
    m_dLuminance = luminance;
    m_dSaturation = saturation;
    if (redraw)
        update();
}

QRect CQVXLuminanceBar::BandRect() const { return QRect(0, 0, std::max(width() - MARK_ROOM, 1), height()); }

void CQVXLuminanceBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect band = BandRect();
    const int h = band.height();
    for (int y = 0; y < h; ++y) {
        const double luminance = h > 1 ? 1.0 - double(y) / (h - 1) : 1.0;
        const COLORREF c = HlsToRgb(m_dHue, luminance, m_dSaturation);
        painter.setPen(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
        painter.drawLine(band.left(), y, band.left() + band.width() - 1, y);
    }
    const int my = h > 1 ? int((1.0 - m_dLuminance) * (h - 1)) : 0;
    const int mx = band.width() + 1;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // At a width of 27 the band takes 0 to 19 and the mark 21 to 26, the last pixel column.
    const int tip = mx + MARK_ROOM - 2;
    painter.drawPolygon(QPolygon({QPoint(mx, my), QPoint(tip, my - 4), QPoint(tip, my + 4)}));
}

void CQVXLuminanceBar::PickAt(QPoint point)
{
    // At least 2, so the division below never has a zero divisor. The clamp handles drags that
    // leave the bar.
    const int h = std::max(BandRect().height(), 2);
    SetHLS(m_dHue, std::clamp(1.0 - double(point.y()) / (h - 1), 0.0, 1.0), m_dSaturation);
    SendCommandToParent(this, BN_CLICKED);
}

void CQVXLuminanceBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        PickAt(event->position().toPoint());
}

void CQVXLuminanceBar::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        PickAt(event->position().toPoint());
}
