/*
 * Counts the worker's checks down under one mutex and parks the worker on a condition variable at
 * zero, until Release makes the count negative.
 */
#include "project/COutputPause.h"

void COutputPause::HoldAfter(int checks)
{
    std::lock_guard lock(m_mutex);
    m_checksLeft = checks < 0 ? 0 : checks;
}

void COutputPause::Release()
{
    {
        std::lock_guard lock(m_mutex);
        m_checksLeft = -1;
    }
    m_released.notify_all();
}

bool COutputPause::IsHolding() const
{
    std::lock_guard lock(m_mutex);
    return m_waiting;
}

void COutputPause::AtCheck()
{
    std::unique_lock lock(m_mutex);
    if (m_checksLeft < 0)
        return;
    // After HoldAfter(2) two calls pass, and the third waits.
    if (m_checksLeft > 0) {
        --m_checksLeft;
        return;
    }
    m_waiting = true;
    m_released.wait(lock, [this] { return m_checksLeft < 0; });
    m_waiting = false;
}
