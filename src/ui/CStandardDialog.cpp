#include "ui/CStandardDialog.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

CStandardDialog::CStandardDialog(UINT templateId, QWidget* parent, COLORREF keyColour)
    : CQVXDialog(parent), m_templateId(templateId), m_keyColour(keyColour)
{
    // A child, not a window of its own: it moves and sizes with its parent.
    setWindowFlags(Qt::Widget);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
}

void CStandardDialog::accept()
{
    QPointer<CStandardDialog> self(this);
    CloseParent();
    if (self)
        CQVXDialog::accept();
}

void CStandardDialog::reject()
{
    QPointer<CStandardDialog> self(this);
    CloseParent();
    if (self)
        CQVXDialog::reject();
}

void CStandardDialog::CloseParent()
{
    if (QWidget* parent = parentWidget())
        parent->close();
}

void CStandardDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter ends a dialog even when it has no default button to press.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            const QList<QPushButton*> buttons = findChildren<QPushButton*>();
            const bool hasDefault = std::any_of(buttons.cbegin(), buttons.cend(), [](const QPushButton* button) {
                return button->isDefault() && button->isVisible();
            });
            if (!hasDefault) {
                accept();
                return;
            }
        }
    }
    CQVXDialog::keyPressEvent(event);
}
