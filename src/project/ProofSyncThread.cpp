/*
 * Runs one proof upload from start to end on the calling thread and reports by posted messages. A
 * run first obtains a book queue or brings the existing one into the current page order, then
 * renders and sends the pages one after another, and closes by updating the queue. The project's
 * proof lists are both input and result: they decide whether to sort and which pages to send, and
 * they are rewritten as the service accepts each step. The project's running flag is read again
 * between steps, so a cancel takes effect at the next check and not in the middle of a request.
 */
#include "project/ProofSyncThread.h"

#include "foundation/ProgramMessages.h"
#include "project/CProject.h"
#include "project/IBookQueueRequests.h"

#include "foundation/AppFolders.h"
#include "foundation/FoundationServices.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "platform/TextFormat.h"

#include <QDateTime>
#include <QDir>

#include <chrono>
#include <thread>

namespace {


enum : WPARAM { kProgress = 0, kDone = 1, kFailed = 2, kImageFailed = 3, kCancelled = 4, kStatus1 = 5, kStatus2 = 6 };

// Grows the list with default entries up to the index: index 5 in a list of 2 makes it 6 long. The
// index must not be negative, and the reference holds only until the list grows again.
template <class T>
T& Entry(std::vector<T>& list, int index)
{
    if (index >= int(list.size()))
        list.resize(size_t(index) + 1);
    return list[size_t(index)];
}

// The reading counterpart of Entry: the proof lists may be shorter than the book, so a missing
// entry yields the fallback and the list stays as it is.
int EntryOr(const std::vector<int>& list, int index, int fallback)
{
    return index >= 0 && index < int(list.size()) ? list[size_t(index)] : fallback;
}

// Holds references only, so the job, its project and its client must outlive the run.
class CProofRun {
public:
    explicit CProofRun(TProofSyncJob& job) : m_job(job), m_project(*job.project), m_client(*job.client) {}
    int Run();

private:
    bool Running() const { return m_project.proofRunning.load() != 0; }
    void Post(WPARAM kind, LPARAM value = 0) { PostAppMessage(m_job.dialog.data(), WM_QVX_PROOFPROGRESS, kind, value); }
    void PostText(WPARAM kind, const QString& text)
    {
        PostAppMessageRecord(m_job.dialog.data(), WM_QVX_PROOFPROGRESS, kind, text);
    }
    // Posts the closing message and turns it into the thread's result: 0 for done, otherwise the
    // message kind itself, such as 4 after a cancel.
    int End(WPARAM kind)
    {
        Post(kind);
        return kind == kDone ? 0 : int(kind);
    }
    void Pause() const
    {
        if (m_job.pauseMilliseconds > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_job.pauseMilliseconds));
    }
    bool ProofRect(const CPageWhiteBase& base, CKD_RectW& rect) const;

    TProofSyncJob& m_job;
    CProject& m_project;
    IBookQueueRequests& m_client;
};

// False only for a white base without proof areas. A single area is used without asking the job;
// with several, the first choice whose page name matches, ignoring case, wins. Without a match the
// rectangle stays default-constructed and the result is still true.
bool CProofRun::ProofRect(const CPageWhiteBase& base, CKD_RectW& rect) const
{
    if (base.proofAreas.empty())
        return false;
    if (base.proofAreas.size() == 1) {
        rect = base.proofAreas.front().rect;
        return true;
    }
    rect = CKD_RectW();
    for (const TQVXSelectProofArea& area : m_job.areas) {
        if (area.pageName.compare(base.displayName, Qt::CaseInsensitive) == 0) {
            rect = area.rect;
            break;
        }
    }
    return true;
}

int CProofRun::Run()
{
    if (!m_client.GetSystemInfo() || !m_client.GetAccountInfo())
        return End(kFailed);

    const int pageCount = m_project.GetPageCount();
    bool sorted = false;
    if (m_project.bookQueueId.isEmpty()) {
        QString id;
        if (!m_client.NewBookQueue(id))
            return End(kFailed);
        m_project.bookQueueId = id;
    } else {
        bool moved = false;
        // A page counts as moved when its stored number differs from its index. Pages flagged for
        // upload are left out of the test, and a missing number counts as in place. With numbers
        // {1, 0, 2} and no flags, page 0 already settles it.
        for (int i = 0; i < pageCount && !moved; ++i)
            moved = EntryOr(m_project.proofUpdateFlags, i, 0) != 1 && EntryOr(m_project.proofNumbers, i, i) != i;
        if (moved) {
            std::vector<int> numbers(static_cast<size_t>(pageCount), 0);
            for (int i = 0; i < pageCount; ++i)
                numbers[size_t(i)] = EntryOr(m_project.proofNumbers, i, i);
            if (!m_client.SortPages(m_project.bookQueueId, numbers))
                return End(kFailed);
            // Renumbered only after the service accepted the order, so a failed request leaves the
            // old numbers for the next run to compare.
            for (int i = 0; i < pageCount; ++i)
                Entry(m_project.proofNumbers, i) = i;
            sorted = true;
        }
    }

    const QString folder = GetAppFolderPath(APPFOLDER_UPLOADIMAGE);
    QDir().mkpath(folder);
    double maxWidth = 0.0;
    double maxHeight = 0.0;
    m_client.GetUploadImageSize(maxWidth, maxHeight);

    const std::vector<int> chosen = ChooseProofPages(m_job, sorted);
    const int m = int(chosen.size());
    double progress = 0.0;
    for (int k = 1; k <= m && Running(); ++k) {
        const int page = chosen[size_t(k - 1)];
        PostText(kStatus1, FormatText(GetFoundationMessageText(kMsgProofPageCount), {k, m}));
        PostText(kStatus2, GetFoundationMessageText(kMsgProofRendering));
        const QString label = m_project.bookSpec.GetPageLabel(page);
        const QString path = folder + u'/' + label + QStringLiteral(".jpg");

        const CPageWhiteBase* base = m_project.bookSpec.GetPageWhiteBase(page);
        CKD_RectW rect;
        // A page without a proof area has nothing to send; it keeps its flag.
        if (!base || !ProofRect(*base, rect))
            continue;
        // Without a history there is no copy, and the run ends as an image failure.
        CQVXLayerManagerList* history = m_project.GetPageHistory(page);
        std::unique_ptr<CQVXLayerManager> copy = history ? history->CreateRenderCopy(nullptr, true) : nullptr;
        const bool saved = copy && copy->SaveImageFileFitted(path, maxWidth, maxHeight, rect);
        // The render copy is released here, before the pause and the upload, so it is not held
        // while the request runs.
        copy.reset();
        if (!saved)
            return End(kImageFailed);

        Pause();
        // Each page counts as two halves, render and upload: with 4 pages a half is 125. The sum
        // stays a double and is cut only when posted, so rounding does not add up. Skipped pages
        // add nothing; the closing 1000 makes up for them.
        progress += 1000.0 / (2 * m);
        Post(kProgress, LPARAM(progress));
        // A cancel after the render leaves before the upload, so this page's flag, number and time
        // stay unchanged.
        if (!Running())
            break;

        PostText(kStatus2, GetFoundationMessageText(kMsgProofSending));
        TBookQueuePage upload;
        upload.bookQueueId = m_project.bookQueueId;
        upload.pageNumber = page;
        upload.pageTitle = m_project.bookSpec.GetPageName(page);
        upload.imagePath = path;
        upload.fileName = label + QStringLiteral(".jpg");
        if (!m_client.UpdatePage(upload))
            return End(kFailed);

        Pause();
        Entry(m_project.proofUpdateFlags, page) = 0;
        Entry(m_project.proofNumbers, page) = page;
        Entry(m_project.proofTimes, page) = QDateTime::currentDateTime();
        progress += 1000.0 / (2 * m);
        Post(kProgress, LPARAM(progress));
    }

    // This also catches a flag cleared during the last upload: the run then ends as cancelled and
    // the closing queue update is not made, although the pages went out.
    if (!Running())
        return End(kCancelled);
    Post(kProgress, 1000);
    if (m_client.UpdateBookQueue(m_project.bookQueueId) && m_client.GetBookQueueInfo(m_project.bookQueueId))
        return End(kDone);
    return End(kFailed);
}

} // namespace

std::vector<int> ChooseProofPages(const TProofSyncJob& job, bool sorted)
{
    // The dialog's choice is final, even when the list is empty.
    if (job.pagesChosen)
        return job.pages;
    const CProject& project = *job.project;
    const int pageCount = project.GetPageCount();
    std::vector<int> pages;
    for (int i = 0; i < pageCount; ++i)
        if (EntryOr(project.proofUpdateFlags, i, 0) == 1)
            pages.push_back(i);
    // After a sort, no flagged pages means there is nothing to send, because the new order was the
    // whole change. Without a sort, the run falls back to sending the pages that have proof areas.
    if (pages.empty() && !sorted) {
        for (int i = 0; i < pageCount; ++i) {
            const CPageWhiteBase* base = project.bookSpec.GetPageWhiteBase(i);
            if (base && !base->proofAreas.empty())
                pages.push_back(i);
        }
    }
    return pages;
}

int ProofSyncThread(std::shared_ptr<TProofSyncJob> job)
{
    if (!job || !job->project || !job->client)
        return 1;
    // The shared pointer parameter keeps the job alive until Run returns; the run object itself
    // holds only references into it.
    CProofRun run(*job);
    return run.Run();
}
