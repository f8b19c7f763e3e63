/*
 * Turns the button's flags into one look, and that look into bitmap pieces, anew at each paint, so
 * no look is cached. Entering and leaving set the hover flag and repaint at once, while the
 * caption and the checked flag are plain fields whose writer must ask for the repaint. The caption
 * goes on last, over whichever pieces could be loaded.
 */
#include "ui/CQVXBmpTextBtn.h"

#include "ui/UiResources.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>

CQVXBmpTextBtn::CQVXBmpTextBtn(QWidget* parent) : QAbstractButton(parent)
{
    QFont caption = QApplication::font();
    caption.setPointSize(9);
    setFont(caption);
    setAttribute(Qt::WA_Hover);
}

CQVXBmpTextBtn::ELook CQVXBmpTextBtn::ChooseLook(bool checked, bool pressed, bool hover, bool inside)
{
    if (checked)
        return LOOK_CHECKED;
    // With inside false, a button that is down falls through to the normal look, since hover needs
    // inside as well.
    if (pressed && inside)
        return LOOK_PRESSED;
    if (hover && inside)
        return LOOK_HOVER;
    return LOOK_NORMAL;
}

unsigned CQVXBmpTextBtn::MiddlePiece(ELook look)
{
    switch (look) {
    case LOOK_CHECKED: return IDB_MIDDLE_CHECKED;
    case LOOK_PRESSED: return IDB_MIDDLE_PRESSED;
    case LOOK_HOVER: return IDB_MIDDLE_HOVER;
    default: return IDB_MIDDLE;
    }
}

unsigned CQVXBmpTextBtn::EdgePiece(ELook look)
{
    // Pressed and hover share the plain edge; they differ from normal in the middle piece only.
    return look == LOOK_CHECKED ? IDB_EDGE_CHECKED : IDB_EDGE;
}

CQVXBmpTextBtn::ELook CQVXBmpTextBtn::CurrentLook() const
{
    // The hover flag lives only between entering and leaving, and the button
    // is down only while the cursor is inside it, so both are inside.
    return ChooseLook(m_nChecked != 0, isDown(), m_nHover != 0, true);
}

void CQVXBmpTextBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ELook look = CurrentLook();
    const QImage middle = LoadUiBitmap(MiddlePiece(look), width(), 19);
    if (!middle.isNull())
        painter.drawImage(QPoint(0, 0), middle);
    QImage edge = LoadUiBitmap(EdgePiece(look), 1, 19);
    // A missing checked edge falls back to the plain one; if that fails too, the button is painted
    // without edges.
    if (edge.isNull())
        edge = LoadUiBitmap(IDB_EDGE, 1, 19);
    if (!edge.isNull()) {
        painter.drawImage(QPoint(0, 0), edge);
        painter.drawImage(QPoint(width() - 1, 0), edge);
    }
    painter.setPen(QColor(0x33, 0x33, 0x33));
    // At a width of 80 the caption gets 76 pixels before it is elided.
    const QRect text = rect().adjusted(2, 1, -2, -1);
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(m_strCaption, Qt::ElideRight, text.width()));
}

void CQVXBmpTextBtn::enterEvent(QEnterEvent* event)
{
    m_nHover = 1;
    repaint();
    QAbstractButton::enterEvent(event);
}

void CQVXBmpTextBtn::leaveEvent(QEvent* event)
{
    m_nHover = 0;
    repaint();
    QAbstractButton::leaveEvent(event);
}
