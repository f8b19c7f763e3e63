/*
 * Records the position before moving the editor, since moveEvent turns back whatever differs from
 * the record.
 */
#include "ui/CLVEdit.h"

#include <QMoveEvent>

CLVEdit::CLVEdit(QWidget* parent) : QLineEdit(parent) {}

void CLVEdit::SetFixedPosition(int x, int y)
{
    m_x = x;
    m_y = y;
    move(x, y);
}

void CLVEdit::moveEvent(QMoveEvent* event)
{
    QLineEdit::moveEvent(event);
    if (pos() != FixedPosition())
        move(FixedPosition());
}
