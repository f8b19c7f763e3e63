/*
 * Draws one line of text from the colours and alignments stored in the widget. SetWindowText
 * schedules a repaint, whereas the public colour and alignment fields are plain data that
 * paintEvent reads the next time it runs, so a caller that changes them on a visible label must
 * call update itself.
 */
#include "definitions/widgets/CQVXXmlStatic.h"

#include "definitions/CQVXXmlUIControlBase.h"

#include <QPainter>

namespace {

QColor ToColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

Qt::Alignment ToAlignment(int horizontal, int vertical)
{
    // A horizontal value other than right or center gives left, and a vertical value other than
    // center or bottom gives top.
    Qt::Alignment alignment = Qt::AlignLeft;
    if (horizontal == OPTION_ALIGN_RIGHT)
        alignment = Qt::AlignRight;
    else if (horizontal == OPTION_ALIGN_CENTER)
        alignment = Qt::AlignHCenter;
    if (vertical == OPTION_VALIGN_CENTER)
        return alignment | Qt::AlignVCenter;
    if (vertical == OPTION_VALIGN_BOTTOM)
        return alignment | Qt::AlignBottom;
    return alignment | Qt::AlignTop;
}

} // namespace

CQVXXmlStatic::CQVXXmlStatic(QWidget* parent) : QWidget(parent)
{
}

void CQVXXmlStatic::SetWindowText(const QString& text)
{
    m_text = text;
    update();
}

void CQVXXmlStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    if (!IsOptionColorTransparent(backgroundColor)) {
        // Opaque text fills exactly the cells of the characters drawn.
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(ToColor(backgroundColor));
    } else {
        painter.setBackgroundMode(Qt::TransparentMode);
    }
    painter.setPen(ToColor(textColor));
    painter.drawText(rect(), int(ToAlignment(horizontalAlignment, verticalAlignment) | Qt::TextSingleLine), m_text);
}
