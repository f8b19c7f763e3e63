/*
 * Chooses page templates on a worker thread and posts copies of them, one message each, to a
 * target object, followed by an end message. Start hands the job to the thread, which owns it from
 * then on, and Run passes it through ChooseEntries. Pause, Resume and Stop only change a state
 * under a lock; the worker reads it in CanContinueListing between entries. A finished listing
 * still needs Stop before the next Start, since its thread must be joined.
 */
#include "panes/CPageTemplateListing.h"

#include "definitions/CQVXXmlBookIndex.h"
#include "foundation/CQVXThumbnailData.h"
#include "platform/AppMessage.h"
#include "project/CProject.h"
#include "shared/PathUtilities.h"

#include <QSet>

CPageTemplateListing::CPageTemplateListing() = default;

CPageTemplateListing::~CPageTemplateListing()
{
    Stop();
}

// Stays true after the worker has posted its end message, until Stop joins the thread.
bool CPageTemplateListing::IsRunning() const
{
    return m_thread.joinable();
}

bool CPageTemplateListing::Start(std::unique_ptr<TPageTemplateListingJob> job, QObject* target)
{
    if (IsRunning() || !job || !target)
        return false;
    {
        // The state must be set before the thread exists, or the worker could still read the
        // earlier stop and list nothing.
        std::lock_guard lock(m_stateLock);
        m_state = STATE_RUN;
    }
    m_pageIndex = job->pageIndex;
    const std::uint32_t generation = ++m_generation;
    m_thread = std::thread([this, job = std::move(job), target, generation]() mutable {
        Run(std::move(job), target, generation);
    });
    return true;
}

void CPageTemplateListing::Stop()
{
    {
        std::lock_guard lock(m_stateLock);
        m_state = STATE_STOP;
    }
    // Wakes a paused worker, which would otherwise wait on and block the join.
    m_stateChanged.notify_all();
    // The thread never waits for the GUI thread: a join without pumping ends.
    if (m_thread.joinable()) {
        m_thread.join();
        // What the stopped listing posted is dropped on arrival.
        ++m_generation;
    }
}

void CPageTemplateListing::Pause()
{
    std::lock_guard lock(m_stateLock);
    if (m_state == STATE_RUN)
        m_state = STATE_PAUSE;
}

void CPageTemplateListing::Resume()
{
    {
        std::lock_guard lock(m_stateLock);
        if (m_state == STATE_PAUSE)
            m_state = STATE_RUN;
    }
    m_stateChanged.notify_all();
}

// Holds the worker here while the listing is paused; false tells it to give up.
bool CPageTemplateListing::CanContinueListing()
{
    std::unique_lock lock(m_stateLock);
    m_stateChanged.wait(lock, [this] { return m_state != STATE_PAUSE; });
    return m_state != STATE_STOP;
}

std::vector<std::shared_ptr<CKD_ThumbnailData>> CPageTemplateListing::ChooseEntries(
    const TPageTemplateListingJob& job, const std::function<bool(const tagSAVEPAGETEMPLATEDATA&)>& fits,
    const std::function<bool()>& canContinue)
{
    const bool all = CompareFolderPaths(job.folder, job.templateFolder) == 0;
    std::vector<const tagSAVEPAGETEMPLATEDATA*> kept;
    for (const tagSAVEPAGETEMPLATEDATA& entry : job.entries) {
        if (!canContinue())
            break;
        if (!entry.data)
            continue;
        // Only the files directly in the chosen folder count, unless all.
        if (!all && CompareFolderPaths(GetFolderFromPath(entry.data->m_path), job.folder) != 0)
            continue;
        if (fits(entry))
            kept.push_back(&entry);
    }
    // The names are gathered in a pass of their own because a Favorite copy may come before its
    // original. If "Beach" is in the Favorite folder and a fitting "beach" elsewhere, only the
    // second is listed; a Favorite without such a twin stays.
    QSet<QString> outsideFavorite;
    if (all)
        for (const tagSAVEPAGETEMPLATEDATA* entry : kept)
            if (CompareFolderPaths(GetFolderFromPath(entry->data->m_path), job.favoriteFolder) != 0)
                outsideFavorite.insert(entry->data->m_displayName.toCaseFolded());
    std::vector<std::shared_ptr<CKD_ThumbnailData>> out;
    for (const tagSAVEPAGETEMPLATEDATA* entry : kept) {
        // The Favorite copy of a listed template is not shown twice.
        if (all && CompareFolderPaths(GetFolderFromPath(entry->data->m_path), job.favoriteFolder) == 0
            && outsideFavorite.contains(entry->data->m_displayName.toCaseFolded()))
            continue;
        out.push_back(std::shared_ptr<CKD_ThumbnailData>(entry->data->Clone()));
    }
    return out;
}

void CPageTemplateListing::Run(std::unique_ptr<TPageTemplateListingJob> job, QObject* target,
                               std::uint32_t generation)
{
    const auto fits = [this, &job](const tagSAVEPAGETEMPLATEDATA& entry) {
        // Without a book or a book index no template fits, and only the end message is posted.
        return job->project && job->bookIndex
               && job->project->CheckPageTemplateFits(entry.key, entry.name, *job->bookIndex, this) != 0;
    };
    const auto items = ChooseEntries(*job, fits, [this] { return CanContinueListing(); });
    for (const auto& item : items) {
        if (!CanContinueListing())
            break;
        PostAppMessageRecord(target, WM_QVX_TEMPLATELISTED, WPARAM(generation), item);
    }
    PostAppMessage(target, WM_QVX_TEMPLATELISTED, WPARAM(generation), 0);
}
