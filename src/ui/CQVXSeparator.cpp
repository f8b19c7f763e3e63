/*
 * Paints a divider or small mark whose content follows one mode number. SetImage and paintEvent
 * both switch on it, so a picture loaded under one mode is kept but not shown under another.
 */
#include "ui/CQVXSeparator.h"

#include "ui/UiResources.h"

#include <QPainter>

CQVXSeparator::CQVXSeparator(QWidget* parent) : QWidget(parent) {}

void CQVXSeparator::SetImage(UINT resourceId)
{
    if (m_mode == 1)
        m_bitmap = LoadUiBitmap(resourceId);
    else if (m_mode == 2)
        m_icon = LoadUiIcon(resourceId).toImage();
    else
        return;
    // Reached only when a picture slot was replaced; the other modes have returned already.
    update();
}

void CQVXSeparator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    switch (m_mode) {
    case 0:
        painter.fillRect(rect(), QColor(GetRValue(m_colour), GetGValue(m_colour), GetBValue(m_colour)));
        break;
    case 1:
        if (!m_bitmap.isNull()) {
            // Source mode copies the bitmap's pixels, alpha included, instead of blending them
            // over the background.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPoint(0, 0), m_bitmap, QRect(0, 0, m_imageWidth, m_imageHeight));
        }
        break;
    case 2:
        if (!m_icon.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(rect(), m_icon);
        }
        break;
    default:
        break;
    }
}
