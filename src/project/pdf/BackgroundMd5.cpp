/*
 * Computes an MD5 on a second thread while the caller goes on adding bytes. Add gathers small
 * writes in m_gathering, which the hashing thread never touches, and Push hands pieces over
 * through a queue guarded by m_lock. Finish sends the rest, lets the thread drain the queue and
 * joins it.
 */
#include "project/pdf/BackgroundMd5.h"

#include "project/pdf/Md5Context.h"

#include <utility>

namespace {

constexpr std::size_t kPiece = std::size_t(1) << 16;
// How far the hashing may fall behind the writing.
constexpr std::size_t kQueuedLimit = std::size_t(16) << 20;

} // namespace

// The thread may run Hash at once, so m_thread must stay the last member, after all that Hash
// uses.
CBackgroundMd5::CBackgroundMd5() : m_thread([this] { Hash(); }) {}

CBackgroundMd5::~CBackgroundMd5()
{
    if (m_thread.joinable())
        Finish();
}

void CBackgroundMd5::Add(const char* data, std::size_t size)
{
    if (m_gathering.size() + qsizetype(size) <= qsizetype(kPiece)) {
        m_gathering.append(data, qsizetype(size));
        return;
    }
    // Earlier bytes go first, since the digest depends on their order.
    if (!m_gathering.isEmpty())
        Push(std::exchange(m_gathering, QByteArray()));
    if (size < kPiece)
        m_gathering.append(data, qsizetype(size));
    else
        Push(QByteArray(data, qsizetype(size)));
}

void CBackgroundMd5::Push(QByteArray piece)
{
    std::unique_lock guard(m_lock);
    // Tested before the piece is counted, so the queue may pass the limit by one piece.
    m_changed.wait(guard, [this] { return m_queued < kQueuedLimit; });
    m_queued += std::size_t(piece.size());
    m_queue.push_back(std::move(piece));
    m_changed.notify_all();
}

std::array<std::uint8_t, 16> CBackgroundMd5::Finish()
{
    if (!m_gathering.isEmpty())
        Push(std::exchange(m_gathering, QByteArray()));
    {
        std::lock_guard guard(m_lock);
        m_ending = true;
        m_changed.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
    // The join makes the thread's write to m_digest visible here.
    return m_digest;
}

void CBackgroundMd5::Hash()
{
    Md5Context md5;
    for (;;) {
        QByteArray piece;
        {
            std::unique_lock guard(m_lock);
            m_changed.wait(guard, [this] { return !m_queue.empty() || m_ending; });
            // Empty here means m_ending is set, so the loop ends only after the last piece.
            if (m_queue.empty())
                break;
            piece = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Hashed without the lock, so the writer can queue meanwhile.
        md5.Update(piece.constData(), std::size_t(piece.size()));
        std::lock_guard guard(m_lock);
        m_queued -= std::size_t(piece.size());
        m_changed.notify_all();
    }
    m_digest = md5.Final();
}
