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
            case Qt::Key_Enter:
                bar->SendCommand(m_button->m_nID);
                return true;
            case Qt::Key_Tab: {
                bar->SendCommand(m_button->m_nID);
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

void CQVXToolBarEditCtrl::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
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
