/*
 * Passes the slider's user input on to its button, which sets the value for the command. QSlider
 * handles each event first, so value() is already the new one when the button hears of it.
 */
#include "ui/CQVXCustomSliderCtrl.h"

#include "ui/CQVXSliderButton.h"
#include "ui/CQVXToolBar.h"

#include <QMouseEvent>

CQVXCustomSliderCtrl::CQVXCustomSliderCtrl(CQVXSliderButton* button, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), m_button(button)
{
    setTickPosition(QSlider::NoTicks);
}

QObject* CQVXCustomSliderCtrl::GetOwner() const
{
    // The pointer clears itself when the owner is destroyed, and the parent then takes over.
    if (m_owner)
        return m_owner;
    return parent();
}

QSize CQVXCustomSliderCtrl::sizeHint() const
{
    const CQVXToolBar* bar = m_button->GetParentBar();
    if (!bar)
        return QSlider::sizeHint();
    return bar->CalculateButtonSize(m_button);
}

void CQVXCustomSliderCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const int before = value();
    QSlider::mouseMoveEvent(event);
    if ((event->buttons() & Qt::LeftButton) && value() != before)
        m_button->SetValue(value(), false);
}

void CQVXCustomSliderCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    // Reports even when the value is unchanged, since the moves before it were silent.
    if (isVisible() && event->button() == Qt::LeftButton)
        m_button->SetValue(value(), true);
}

void CQVXCustomSliderCtrl::keyPressEvent(QKeyEvent* event)
{
    const int before = value();
    QSlider::keyPressEvent(event);
    if (value() != before)
        m_button->SetValue(value(), true);
}
