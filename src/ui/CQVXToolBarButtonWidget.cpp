/*
 * Turns mouse, keyboard and screen reader input into the same calls on the bar, a press followed
 * by a release, and keeps no pressed state of its own. The mouse handlers don't call QToolButton,
 * so Qt's own clicked signal and down state play no part in a mouse click. Painting likewise goes
 * to the bar's DrawButton, with only the focus mark added here.
 */
#include "ui/CQVXToolBarButtonWidget.h"

#include "ui/CQVXToolBar.h"
#include "ui/CQVXToolBarButtonAccessible.h"
#include "ui/CQVXToolBarButtonBase.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>

CQVXToolBarButtonWidget::CQVXToolBarButtonWidget(CQVXToolBar* bar, CQVXToolBarButtonBase* button)
    : QToolButton(bar), m_bar(bar), m_button(button)
{
    setAutoRaise(true);
    // Keeps clicks and Tab from moving the focus here; a setFocus call still can, and paintEvent
    // then draws the mark.
    setFocusPolicy(Qt::NoFocus);
    CQVXToolBarButtonAccessible::Install();
}

void CQVXToolBarButtonWidget::Press()
{
    // An ignored press gets no release.
    if (m_bar->OnLButtonDown(m_button))
        m_bar->OnLButtonUp(m_button, true);
}

QSize CQVXToolBarButtonWidget::sizeHint() const
{
    return m_bar->CalculateButtonSize(m_button);
}

bool CQVXToolBarButtonWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        QString text;
        // When the bar answers, the event ends here, and an empty text hides any tip still
        // showing. Otherwise the button's own text becomes the Qt tooltip, which the base class
        // then shows.
        if (m_bar->OnUserToolTip(m_button, text)) {
            auto* help = static_cast<QHelpEvent*>(event);
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), text, this);
            return true;
        }
        setToolTip(m_button->m_strText);
    }
    return QToolButton::event(event);
}

void CQVXToolBarButtonWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_bar->DrawButton(painter, m_button, this);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void CQVXToolBarButtonWidget::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is left out so that holding Space down counts as one press.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && event->modifiers() == Qt::NoModifier) {
        m_bar->OnLButtonDown(m_button);
        return;
    }
    QToolButton::keyPressEvent(event);
}

void CQVXToolBarButtonWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && event->modifiers() == Qt::NoModifier) {
        m_bar->OnLButtonUp(m_button, true);
        return;
    }
    QToolButton::keyReleaseEvent(event);
}

void CQVXToolBarButtonWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bar->OnLButtonDown(m_button);
}

void CQVXToolBarButtonWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release here even when the pointer has left the button, so the bar must be told
    // where it happened: on a button 22 wide, x = 25 is outside.
    if (event->button() == Qt::LeftButton)
        m_bar->OnLButtonUp(m_button, rect().contains(event->position().toPoint()));
}

void CQVXToolBarButtonWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of the second press, so the bar sees press, release, double click,
    // release.
    if (event->button() == Qt::LeftButton)
        m_bar->OnLButtonDblClk(m_button);
}
