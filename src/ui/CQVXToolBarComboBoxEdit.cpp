/*
 * Turns key presses and focus loss in the field into calls on the toolbar that hosts it. The bar
 * is looked up through the button for each event, and while there is none the keys keep their
 * ordinary line-edit meaning. Enter and a loss of focus send the same command, but Enter alone
 * also emits FieldEntered.
 */
#include "ui/CQVXToolBarComboBoxEdit.h"

#include "ui/CQVXToolBar.h"
#include "ui/CQVXToolBarButtonBase.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>

CQVXToolBarComboBoxEdit::CQVXToolBarComboBoxEdit(CQVXToolBarButtonBase* button, QWidget* parent)
    : QLineEdit(parent), m_button(button)
{
}

bool CQVXToolBarComboBoxEdit::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        CQVXToolBar* bar = m_button->GetParentBar();
        // The keypad flag is masked out, so keypad Enter and keypad Delete count as plain;
        // Shift+Delete does not and still reaches the line edit.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (bar && plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            const UINT command = m_button->m_nID;
            bar->SendCommand(command);
            emit bar->FieldEntered(command);
            return true;
        }
        if (bar && plain && key->key() == Qt::Key_Delete) {
            QKeyEvent forwarded(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &forwarded);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CQVXToolBarComboBoxEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    QGuiApplication::inputMethod()->reset();
}

void CQVXToolBarComboBoxEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The combo box's own list taking the focus is not leaving the field.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    if (CQVXToolBar* bar = m_button->GetParentBar())
        bar->SendCommand(m_button->m_nID);
}
