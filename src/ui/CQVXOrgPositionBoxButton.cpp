/*
 * Repeats a scroll step while the cursor stays on the button.
 */
#include "ui/CQVXOrgPositionBoxButton.h"

#include <QTimer>

CQVXOrgPositionBoxButton::CQVXOrgPositionBoxButton(QWidget* parent)
    : CQVXOrgPositionButton(parent), m_repeat(new QTimer(this))
{
    m_repeat->setInterval(REPEAT_MS);
    connect(m_repeat, &QTimer::timeout, this, [this] { OnTimer(TIMER_REPEAT); });
}

void CQVXOrgPositionBoxButton::RestartRepeatTimer()
{
    m_repeat->stop();
    m_repeat->start(REPEAT_MS);
}

bool CQVXOrgPositionBoxButton::IsRepeatTimerActive() const { return m_repeat->isActive(); }

// Starting afresh puts the first step a full interval after the cursor arrives.
void CQVXOrgPositionBoxButton::OnHoverStart() { RestartRepeatTimer(); }

void CQVXOrgPositionBoxButton::OnTimer(UINT id)
{
    if (id != TIMER_REPEAT)
        return;
    // Leaving the button does not stop the timer itself; the next tick finds the hover gone, stops
    // it and makes no step.
    if (!m_bHover) {
        m_repeat->stop();
        return;
    }
    auto* owner = dynamic_cast<IQVXPositionBoxOwner*>(parentWidget());
    if (!owner)
        return;
    if (m_bDirection)
        owner->OnScrollLeft();
    else
        owner->OnScrollRight();
}
