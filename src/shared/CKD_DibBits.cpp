#include "shared/CKD_DibBits.h"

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
