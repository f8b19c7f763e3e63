#include "ui/CQVXToolBarButtonWidget.h"

#include "ui/CQVXToolBar.h"
#include "ui/CQVXToolBarButtonBase.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

CQVXToolBarButtonWidget::CQVXToolBarButtonWidget(CQVXToolBar* bar, CQVXToolBarButtonBase* button)
    : QToolButton(bar), m_bar(bar), m_button(button)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

QSize CQVXToolBarButtonWidget::sizeHint() const
{
    return m_bar->CalculateButtonSize(m_button);
}

bool CQVXToolBarButtonWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        QString text;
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
}

void CQVXToolBarButtonWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bar->OnLButtonDown(m_button);
}

void CQVXToolBarButtonWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bar->OnLButtonUp(m_button, rect().contains(event->position().toPoint()));
}

void CQVXToolBarButtonWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bar->OnLButtonDblClk(m_button);
}
