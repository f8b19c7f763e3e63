/*
 * Draws page pictures on a small set of threads and hands each result to a store callback. A
 * request with a copy gets a rising ticket, and m_latest holds the ticket each page still waits
 * for. Workers look their page up by ticket, so a job whose ticket was replaced or dropped is
 * passed over and one whose page moved follows it. One mutex guards tickets, queue and counters,
 * and is let go while a picture is drawn.
 */
#include "project/CPagePictureMaker.h"

#include "model/CQVXLayerManager.h"
#include "model/CQVXThumbPictInfo.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>

CPagePictureMaker::CPagePictureMaker(Draw draw, Store store, int workers)
    : m_draw(std::move(draw)), m_store(std::move(store)), m_workers(std::max(1, workers)),
      m_notice(std::make_shared<SNotice>())
{
}

CPagePictureMaker::~CPagePictureMaker()
{
    Stop();
}

void CPagePictureMaker::SetNotice(std::function<void(int page)> made)
{
    m_notice->made = std::move(made);
}

void CPagePictureMaker::Request(int page, std::unique_ptr<CQVXLayerManager> copy)
{
    if (page < 0)
        return;
    std::lock_guard lock(m_mutex);
    if (m_latest.size() <= size_t(page))
        m_latest.resize(size_t(page) + 1, 0);
    if (!copy) {
        // The queued job stays in the deque, but PageOf no longer finds its ticket, so the worker
        // skips it or discards the picture it is drawing.
        m_latest[size_t(page)] = 0;
        m_changed.notify_all();
        return;
    }
    const std::uint64_t ticket = m_nextTicket++;
    m_latest[size_t(page)] = ticket;
    m_jobs.push_back(SJob{ticket, std::move(copy)});
    // A worker for each picture waiting, up to the maker's count.
    if (int(m_threads.size()) < m_workers && m_running - m_drawing < int(m_jobs.size())) {
        // With a limit of 2, one worker drawing and one job queued, 1 - 1 < 1 starts the second
        // thread.
        ++m_running;
        m_threads.emplace_back([this] { Work(); });
    }
    m_changed.notify_one();
}

void CPagePictureMaker::Reorder(const std::vector<int>& order, const std::function<void()>& reorderPictures)
{
    std::lock_guard lock(m_mutex);
    // Order {2, 0, 1} turns tickets {0, 7, 0} into {0, 0, 7}: old page 1 is now page 2. Pages past
    // the end of m_latest keep 0.
    std::vector<std::uint64_t> latest(order.size(), 0);
    for (size_t i = 0; i < order.size(); ++i) {
        const int from = order[i];
        if (from >= 0 && size_t(from) < m_latest.size())
            latest[i] = m_latest[size_t(from)];
    }
    m_latest = std::move(latest);
    if (reorderPictures)
        reorderPictures();
}

void CPagePictureMaker::WaitUntilMade(int page)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this, page] {
        if (page >= 0)
            return size_t(page) >= m_latest.size() || m_latest[size_t(page)] == 0;
        return std::all_of(m_latest.begin(), m_latest.end(), [](std::uint64_t ticket) { return ticket == 0; });
    });
}

bool CPagePictureMaker::IsMaking() const
{
    std::lock_guard lock(m_mutex);
    return std::any_of(m_latest.begin(), m_latest.end(), [](std::uint64_t ticket) { return ticket != 0; });
}

void CPagePictureMaker::Stop()
{
    std::vector<std::thread> threads;
    std::deque<SJob> dropped;
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        dropped.swap(m_jobs);
        std::fill(m_latest.begin(), m_latest.end(), 0);
        threads.swap(m_threads);
        // Notices already posted carry the old run number and do nothing when the event loop
        // reaches them.
        ++m_notice->run;
        m_changed.notify_all();
    }
    // Joined with the mutex free, since a worker back from m_draw needs it to finish.
    for (std::thread& thread : threads)
        thread.join();
    std::lock_guard lock(m_mutex);
    m_stopped = false;
}

int CPagePictureMaker::PageOf(std::uint64_t ticket) const
{
    const auto found = std::find(m_latest.begin(), m_latest.end(), ticket);
    return found == m_latest.end() ? -1 : int(found - m_latest.begin());
}

void CPagePictureMaker::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopped || !m_jobs.empty(); });
        if (m_stopped)
            break;
        SJob job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // A page asked for again is drawn once, from its latest copy.
        if (PageOf(job.ticket) < 0)
            continue;
        ++m_drawing;
        lock.unlock();
        std::unique_ptr<CQVXThumbPictInfo> picture = m_draw(*job.copy);
        job.copy.reset();
        lock.lock();
        --m_drawing;
        // Looked up again because the page may have moved or been requested anew while the lock
        // was off.
        const int page = m_stopped ? -1 : PageOf(job.ticket);
        if (page < 0)
            continue;
        // Waiters need the same mutex, so they see the 0 only after the store below. A null
        // picture clears the ticket too, leaving the old entry without a notice.
        m_latest[size_t(page)] = 0;
        if (picture) {
            m_store(page, std::move(picture));
            if (QCoreApplication* application = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    application,
                    [notice = m_notice, run = m_notice->run.load(), page] {
                        if (notice->run.load() == run && notice->made)
                            notice->made(page);
                    },
                    Qt::QueuedConnection);
        }
        m_changed.notify_all();
    }
    --m_running;
    m_changed.notify_all();
}
