// The photo area's take-in worker: a folder's files read beside the GUI and
// handed to the master list in batches, so that thousands of photos come in
// while the window keeps answering.

#include "organizer/CQVXOrganizerWnd.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ImageFileChecks.h"

#include <deque>

struct CQVXOrganizerWnd::TTakeInRun {
    std::uint64_t generation = 0;
    std::atomic<bool> stop{false};
    std::mutex lock; // guards the members below
    std::deque<QString> waiting;
    std::vector<std::shared_ptr<CQVXOrgThumbnailData>> made; // not yet in the list
    bool noticePosted = false;
    bool done = false; // the worker has left
    QObject* target = nullptr; // the worker is joined before the target goes
};

void CQVXOrganizerWnd::TakeInFiles(const QStringList& paths)
{
    if (m_selvaro) {
        AddFilesToPool(paths);
        return;
    }
    if (paths.isEmpty())
        return;
    if (m_takeIn) {
        bool left = false;
        {
            std::lock_guard lock(m_takeIn->lock);
            m_takeIn->waiting.insert(m_takeIn->waiting.end(), paths.begin(), paths.end());
            left = m_takeIn->done;
            m_takeIn->done = false;
        }
        // A worker that has already left gets a successor on the same run:
        // what it made still comes in by its notice, from the event loop and
        // before these, whether or not the notice has arrived yet.
        if (left) {
            m_takeInThread.join();
            m_takeInThread = std::thread(TakeInProc, m_takeIn);
        }
        return;
    }
    auto run = std::make_shared<TTakeInRun>();
    run->generation = ++m_takeInGeneration;
    run->waiting.assign(paths.begin(), paths.end());
    run->target = this;
    m_takeIn = run;
    m_takeInThread = std::thread(TakeInProc, run);
}

void CQVXOrganizerWnd::FinishTakeIn()
{
    EndTakeIn(true);
}

void CQVXOrganizerWnd::EndTakeIn(bool keepWaiting)
{
    if (!m_takeIn)
        return;
    m_takeIn->stop = true;
    if (m_takeInThread.joinable())
        m_takeInThread.join();
    const std::shared_ptr<TTakeInRun> run = std::move(m_takeIn);
    m_takeIn.reset();
    if (!keepWaiting)
        return;
    {
        std::lock_guard lock(m_lock);
        for (auto& item : run->made)
            m_pool.push_back(std::move(item));
    }
    QStringList rest(run->waiting.begin(), run->waiting.end());
    rest.removeIf([](const QString& path) { return !IsSupportedImageFile(path); });
    if (!AddFilesToPool(rest) && !run->made.empty())
        ShowAppendedPhotos();
}

void CQVXOrganizerWnd::TakeInProc(std::shared_ptr<TTakeInRun> run)
{
    int retries = 0;
    for (;;) {
        QString path;
        {
            std::lock_guard lock(run->lock);
            if (run->stop || run->waiting.empty()) {
                run->done = true;
                if (!run->noticePosted && !run->stop)
                    PostAppMessage(run->target, kTakenInMessage, WPARAM(run->generation), 0);
                return;
            }
            path = run->waiting.front();
            run->waiting.pop_front();
        }
        std::shared_ptr<CQVXOrgThumbnailData> item = IsSupportedImageFile(path) ? MakeItem(path, &retries) : nullptr;
        std::lock_guard lock(run->lock);
        if (item)
            run->made.push_back(std::move(item));
        // One notice at a time: the list takes all that was made since.
        if (!run->made.empty() && !run->noticePosted) {
            run->noticePosted = true;
            PostAppMessage(run->target, kTakenInMessage, WPARAM(run->generation), 0);
        }
    }
}

void CQVXOrganizerWnd::OnTakenIn(WPARAM run)
{
    if (!m_takeIn || std::uint64_t(run) != m_takeIn->generation)
        return;
    std::vector<std::shared_ptr<CQVXOrgThumbnailData>> made;
    bool done = false;
    {
        std::lock_guard lock(m_takeIn->lock);
        made.swap(m_takeIn->made);
        m_takeIn->noticePosted = false;
        done = m_takeIn->done;
    }
    if (done) {
        m_takeInThread.join();
        m_takeIn.reset();
    }
    if (made.empty())
        return;
    {
        std::lock_guard lock(m_lock);
        for (auto& item : made)
            m_pool.push_back(std::move(item));
    }
    ShowAppendedPhotos();
}
