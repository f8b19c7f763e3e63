#include "autolayout/CAutoFillWorkers.h"

#include <time.h>

namespace {

// The time the calling thread has run on a processor.
std::chrono::nanoseconds ThreadCpuTime()
{
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
        return std::chrono::nanoseconds::max();
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

} // namespace

CAutoFillWorkers::CAutoFillWorkers(int helpers, Starter starter, std::chrono::microseconds helpAfter)
    : m_helpers(helpers), m_starter(std::move(starter)), m_helpAfter(helpAfter)
{
}

CAutoFillWorkers::~CAutoFillWorkers()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void CAutoFillWorkers::Run(const std::function<bool()>& next, std::chrono::nanoseconds expected)
{
    if (m_helpers <= 0 || expected < m_helpAfter) {
        while (next()) {
        }
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::chrono::nanoseconds startCpu = ThreadCpuTime();
    bool helped = false;
    while (next()) {
        // A pass long by the clock only because a busy machine took the
        // processor from it is still short: helpers woken then would get the
        // processor no sooner, and the pass would wait for their last jobs.
        // The cheap clock first; the thread's own time only once it says so.
        if (helped || std::chrono::steady_clock::now() - start < m_helpAfter
            || ThreadCpuTime() - startCpu < m_helpAfter)
            continue;
        helped = true;
        if (!m_started) {
            m_started = true;
            for (int i = 0; i < m_helpers && m_starter; ++i) {
                std::thread thread;
                if (m_starter([this] { Help(); }, thread) && thread.joinable())
                    m_threads.push_back(std::move(thread));
            }
        }
        if (m_threads.empty())
            continue;
        {
            std::lock_guard lock(m_mutex);
            m_next = &next;
            ++m_pass;
        }
        m_changed.notify_all();
    }
    if (!helped || m_threads.empty())
        return;
    // Helpers that wake from now on find the pass closed.
    std::unique_lock lock(m_mutex);
    m_next = nullptr;
    m_changed.wait(lock, [this] { return m_active == 0; });
}

void CAutoFillWorkers::Help()
{
    std::uint64_t joined = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return m_stopping || (m_next && m_pass != joined); });
        if (m_stopping)
            return;
        joined = m_pass;
        const std::function<bool()>* next = m_next;
        ++m_active;
        lock.unlock();
        while ((*next)()) {
        }
        lock.lock();
        --m_active;
        m_changed.notify_all();
    }
}
