/*
 * Decides which key presses and focus changes of the field reach the toolbar as commands, and
 * keeps its colours in step with its enabled state. The line edit's modified flag ties the paths
 * together: typing sets it, Enter, Tab or a committing focus loss clears it, and a focus loss with
 * the flag clear sends nothing.
 */
#include "ui/CQVXToolBarEditCtrl.h"

#include "ui/CQVXToolBar.h"
#include "ui/CQVXToolBarEditBoxButton.h"
#include "ui/CQVXVisualManager.h"
#include "ui/ThemeDrawing.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>

CQVXToolBarEditCtrl::CQVXToolBarEditCtrl(CQVXToolBarEditBoxButton* button, QWidget* parent)
    : QLineEdit(parent), m_button(button)
{
    UpdateColors();
}

bool CQVXToolBarEditCtrl::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        CQVXToolBar* bar = m_button->GetParentBar();
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (bar && plain) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: {
                // Cleared before the command goes out: should its handler move the focus,
                // focusOutEvent finds nothing modified and does not send the command a second
                // time.
                setModified(false);
                const UINT command = m_button->m_nID;
                bar->SendCommand(command);
                emit bar->FieldEntered(command);
                return true;
            }
            case Qt::Key_Tab: {
                setModified(false);
                bar->SendCommand(m_button->m_nID);
                // The command goes out before the bar gets the Tab, and returning true keeps the
                // widget's own Tab handling from moving the focus as well.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(bar, &tab);
                return true;
            }
            case Qt::Key_Delete: {
                QKeyEvent forwarded(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
                QCoreApplication::sendEvent(bar, &forwarded);
                return true;
            }
            default:
                break;
            }
        }
    }
    if (event->type() == QEvent::ToolTip) {
        // The present tooltip is the proposal. When the button refuses, the event ends here and no
        // tip shows; otherwise the base class shows the text just set.
        QString text = toolTip();
        if (!m_button->OnUpdateToolTip(text))
            return true;
        setToolTip(text);
    }
    return QLineEdit::event(event);
}

void CQVXToolBarEditCtrl::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    QGuiApplication::inputMethod()->reset();
    selectAll();
}

void CQVXToolBarEditCtrl::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving a field one typed into takes the value, as Enter does; a field
    // only passed through, or already taken by Enter or Tab, sends nothing
    // (a relative value such as "+5" would be applied twice).
    if (event->reason() == Qt::PopupFocusReason || !isModified())
        return;
    setModified(false);
    if (CQVXToolBar* bar = m_button->GetParentBar())
        bar->SendCommand(m_button->m_nID);
}

void CQVXToolBarEditCtrl::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // setPalette raises a PaletteChange, which this test lets pass, so the call does not recurse.
    // The parent repaints because its frame is filled with this field's base colour.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::StyleChange) {
        UpdateColors();
        if (parentWidget())
            parentWidget()->update();
    }
}

void CQVXToolBarEditCtrl::UpdateColors()
{
    QPalette colors = palette();
    const QColor toolbar = ToQColor(CQVXVisualManager::GetInstance()->GetToolBarBackgroundColor());
    colors.setColor(QPalette::Disabled, QPalette::Base, toolbar);
    colors.setColor(QPalette::Active, QPalette::Base, Qt::white);
    colors.setColor(QPalette::Inactive, QPalette::Base, Qt::white);
    setPalette(colors);
}
