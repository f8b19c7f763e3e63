/*
 * Paints the label's text itself in a chosen font and colour. Because paintEvent does not call
 * QLabel's version, alignment, word wrap or a pixmap set on the label has no effect on what is
 * drawn.
 */
#include "dialogs/CColorStatic.h"

#include "dialogs/DialogSupport.h"

#include <QPainter>

CColorStatic::CColorStatic(QWidget* parent) : QLabel(parent), m_font(GetDialogFont()) {}

void CColorStatic::paintEvent(QPaintEvent* /*event*/)
{
    const QString caption = text();
    if (caption.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(QColor(GetRValue(m_crTextColor), GetGValue(m_crTextColor), GetBValue(m_crTextColor)));
    const QRect area = rect();
    const QString shown = painter.fontMetrics().elidedText(caption, Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
}
