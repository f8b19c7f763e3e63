#include "shared/CKD_DibBits.h"

#include <mutex>

std::uint64_t CKD_DibBits::Stamp() const noexcept
{
    static std::atomic<std::uint64_t> last{0};
    std::uint64_t stamp = m_stamp.load(std::memory_order_relaxed);
    if (stamp != 0)
        return stamp;
    const std::uint64_t fresh = last.fetch_add(1, std::memory_order_relaxed) + 1;
    // Two readers of unchanged bytes agree on whichever stamp was set first.
    return m_stamp.compare_exchange_strong(stamp, fresh, std::memory_order_relaxed) ? fresh : stamp;
}

void CKD_DibBits::CopyShared()
{
    // Taken once per shared record at most, so one lock for all of them costs
    // nothing and keeps the record small.
    static std::mutex copying;
    const std::lock_guard<std::mutex> lock(copying);
    if (!m_isShared.load(std::memory_order_relaxed))
        return;
    std::unique_ptr<BYTE[]> copy(new BYTE[m_sharedSize]);
    std::memcpy(copy.get(), m_shared.get(), m_sharedSize);
    m_bytes = std::move(copy);
    m_read.store(m_bytes.get(), std::memory_order_release);
    m_isShared.store(false, std::memory_order_release);
}
