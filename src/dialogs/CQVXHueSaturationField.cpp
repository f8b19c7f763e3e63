/*
 * Shows hue and saturation as a picture and turns mouse positions into a choice. paintEvent builds
 * the picture once for a size and draws the cross over it; resizeEvent only throws the picture
 * away. PickAt stores the choice through SetHLS and then tells the parent, which can read the new
 * values from the getters. SetHLS itself sends no message.
 */
#include "dialogs/CQVXHueSaturationField.h"

#include "dialogs/ColorHls.h"
#include "platform/AppMessageNumbers.h"
#include "ui/ControlIds.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CQVXHueSaturationField::CQVXHueSaturationField(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
}

void CQVXHueSaturationField::SetHLS(double hue, double luminance, double saturation, bool redraw)
{
    m_dHue = hue;
    m_dLuminance = luminance;
    m_dSaturation = saturation;
    if (redraw)
        update();
}

void CQVXHueSaturationField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_field = QImage();
}

void CQVXHueSaturationField::paintEvent(QPaintEvent* /*event*/)
{
    const int w = width(), h = height();
    if (w <= 0 || h <= 0)
        return;
    // A dropped picture has size 0 x 0 and so is built again here. The chosen colour has no part
    // in it, so SetHLS need not discard it.
    if (m_field.size() != size()) {
        m_field = QImage(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            const double saturation = h > 1 ? 1.0 - double(y) / (h - 1) : 1.0;
            auto* line = reinterpret_cast<QRgb*>(m_field.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const COLORREF c = HlsToRgb(double(x) / w, 0.5, saturation);
                line[x] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
            }
        }
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_field);
    // The cross leaves the chosen point itself free: at width 200, hue 0.25 puts its centre at x =
    // 50.
    const int cx = int(m_dHue * w);
    const int cy = h > 1 ? int((1.0 - m_dSaturation) * (h - 1)) : 0;
    painter.setPen(Qt::black);
    painter.drawLine(cx - 6, cy, cx - 2, cy);
    painter.drawLine(cx + 2, cy, cx + 6, cy);
    painter.drawLine(cx, cy - 6, cx, cy - 2);
    painter.drawLine(cx, cy + 2, cx, cy + 6);
}

void CQVXHueSaturationField::PickAt(QPoint point)
{
    // A height of at least 2 keeps h - 1 from being zero. Drags outside the widget are clamped;
    // hue stops at the last column, 199 / 200 = 0.995 at width 200.
    const int w = std::max(width(), 1), h = std::max(height(), 2);
    const double hue = std::clamp(double(point.x()) / w, 0.0, double(w - 1) / w);
    const double saturation = std::clamp(1.0 - double(point.y()) / (h - 1), 0.0, 1.0);
    SetHLS(hue, m_dLuminance, saturation);
    SendCommandToParent(this, BN_CLICKED);
}

void CQVXHueSaturationField::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        PickAt(event->position().toPoint());
}

void CQVXHueSaturationField::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        PickAt(event->position().toPoint());
}
