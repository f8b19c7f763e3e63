#include "ui/CQVXEdit.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>

CQVXEdit::CQVXEdit(QWidget* parent) : QLineEdit(parent) {}

void CQVXEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A window coming back to the front had no other control before it.
    if (event->reason() != Qt::ActiveWindowFocusReason)
        QGuiApplication::inputMethod()->reset();
}
