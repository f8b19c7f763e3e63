#include "project/TQVXProjectThreadParam.h"

void TQVXProjectThreadParam::SetReceiver(QObject* receiver)
{
    std::lock_guard lock(m_receiverMutex);
    m_receiver = receiver;
    if (!receiver)
        return;
    // Posted under the lock: the worker's next report comes after these.
    for (const auto& [kind, value] : m_held)
        PostAppMessage(receiver, WM_QVX_PROJECTPROGRESS, kind, value);
    m_held.clear();
    m_holding = false;
}

void TQVXProjectThreadParam::HoldReports()
{
    std::lock_guard lock(m_receiverMutex);
    m_holding = m_receiver.isNull();
}

void TQVXProjectThreadParam::DetachReceiver()
{
    std::lock_guard lock(m_receiverMutex);
    m_receiver = nullptr;
    m_holding = false;
    m_held.clear();
}

bool TQVXProjectThreadParam::Post(WPARAM kind, LPARAM value)
{
    // Held while posting, so that a dialog that detaches while it closes
    // cannot be destroyed between the check and the post.
    std::lock_guard lock(m_receiverMutex);
    QObject* receiver = m_receiver.data();
    if (!receiver && m_holding) {
        if (kind == kProjectProgressPosition && !m_held.empty() && m_held.back().first == kProjectProgressPosition)
            m_held.back().second = value;
        else
            m_held.emplace_back(kind, value);
        return true;
    }
    return receiver != nullptr && PostAppMessage(receiver, WM_QVX_PROJECTPROGRESS, kind, value);
}

void TQVXProjectThreadParam::SetPaused(bool paused)
{
    {
        std::lock_guard lock(m_pauseMutex);
        m_paused.store(paused);
    }
    m_pauseChanged.notify_all();
}

void TQVXProjectThreadParam::WaitWhilePaused()
{
    if (!m_paused.load()) {
        return;
    }
    std::unique_lock lock(m_pauseMutex);
    ++m_waiting;
    m_pauseChanged.wait(lock, [this] { return !m_paused.load(); });
    --m_waiting;
}
