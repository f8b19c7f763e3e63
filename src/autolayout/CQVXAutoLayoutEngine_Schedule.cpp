// Fill scheduling: the pass over all pages on worker threads, the handlers of
// the automatic layout's refresh messages and the photos handed back to the
// organizer.
//
// A pass fixes every page's start before any worker runs and hands the
// workers the pool photos copied under the pool lock; each worker fills only
// the current states of the pages it takes, the GUI thread among them, and
// the pass ends once every page is filled, so neither the pool nor a page is
// touched by two threads at once. The workers are started once and shared
// by every pass.

#include "autolayout/CQVXAutoLayoutEngine.h"

#include "autolayout/AutoLayoutCaptions.h"
#include "autolayout/CAutoFillWorkers.h"
#include "autolayout/AutoLayoutFillJob.h"
#include "autolayout/AutoLayoutHost.h"
#include "autolayout/AutoPoolPhotoSnapshot.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/SaveStyle.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/IModelWorkFiles.h"
#include "project/CProject.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/DibOperations.h"

#include <QFileInfo>

#include <atomic>
#include <cmath>
#include <system_error>

namespace {

// Rotations smaller than this, in degrees, count as none.
constexpr double kNoAngle = 1e-5;
// What a pass's processor time is expected to be made of, as measured on a
// quiet machine: a photo put in its box (its preview shared), and a photo
// whose pixel size the pool has not read yet, whose file the fill reads.
constexpr std::chrono::nanoseconds kBoxFillTime{350};
constexpr std::chrono::nanoseconds kPhotoMeasureTime{35000};

// The standard thread constructor throws when the system cannot start a thread. Here that becomes
// a false result, and the thread passed in stays as it was.
bool StartStdThread(std::function<void()> body, std::thread& thread)
{
    try {
        thread = std::thread(std::move(body));
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// The box pointer is set for every picture box, even one that is refused for its illustration,
// description or lock value, and is null for other objects. Callers may rely on it only after a
// true result.
bool IsFillableBox(const CKD_LayerObjBase* object, const CQVX_LayerObject_Box*& box)
{
    box = object && object->typeCode == LAYEROBJ_PICTURE ? dynamic_cast<const CQVX_LayerObject_Box*>(object) : nullptr;
    return box && box->illustration == 0 && box->description == 0 && box->lockValue == 0;
}

} // namespace

// The count includes the calling thread. One processor gives 1, two to four give 2, and five or
// more give 4; an unknown count of 0 also gives 1.
int CQVXAutoLayoutEngine::FillWorkerCountFor(int processorCount)
{
    if (processorCount >= 5)
        return 4;
    return processorCount >= 2 ? 2 : 1;
}

void CQVXAutoLayoutEngine::SetFillThreading(int processorCount, FillThreadStarter starter,
                                            std::chrono::microseconds helpAfter)
{
    m_fillWorkers = FillWorkerCountFor(processorCount);
    m_fillHelpAfter = helpAfter;
    m_startFillThread = starter ? std::move(starter) : FillThreadStarter(StartStdThread);
    // Dropping the helpers makes the next pass build them with the new count, starter and delay.
    // An empty starter falls back to standard threads.
    m_fillHelpers.reset();
}

void CQVXAutoLayoutEngine::RunFillJobs(std::vector<SFillJob>& jobs, std::vector<SAutoPoolPhoto>& photos)
{
    // Each call takes the next index in one atomic step, so no page is filled twice whichever
    // thread asks. The counter may run past the end, which tells each thread to stop. The function
    // refers to local variables and is valid only during this call.
    std::atomic<size_t> taken{0};
    const std::function<bool()> next = [&jobs, &photos, &taken] {
        const size_t job = taken.fetch_add(1);
        if (job >= jobs.size())
            return false;
        FillPageFromPhotos(jobs[job], photos);
        return true;
    };
    // One page or one worker: the calling thread fills the pages itself.
    if (m_fillWorkers <= 1 || jobs.size() <= 1) {
        while (next()) {
        }
        return;
    }
    // The helpers are created by the first pass that needs them and then kept. There is one fewer
    // than the worker count because the calling thread takes pages too.
    if (!m_fillHelpers)
        m_fillHelpers = std::make_unique<CAutoFillWorkers>(m_fillWorkers - 1, m_startFillThread, m_fillHelpAfter);
    m_fillHelpers->Run(next, ExpectedFillTime(jobs, photos));
}

// Estimates the processor time for the whole pass. With 10 boxes and 6 photos, 2 of them
// unmeasured, it is 6 times 350 plus 2 times 35000, or 72100 nanoseconds.
std::chrono::nanoseconds CQVXAutoLayoutEngine::ExpectedFillTime(const std::vector<SFillJob>& jobs,
                                                               const std::vector<SAutoPoolPhoto>& photos)
{
    size_t boxes = 0;
    for (const SFillJob& job : jobs)
        boxes += job.boxes.size();
    // Boxes beyond the number of photos cost nothing, and the limit also keeps the index below
    // within the photo list.
    boxes = std::min(boxes, photos.size());
    size_t unmeasured = 0;
    for (size_t i = 0; i < boxes; ++i)
        unmeasured += photos[i].pixelWidth <= 0 || photos[i].pixelHeight <= 0 ? 1 : 0;
    return kBoxFillTime * qint64(boxes) + kPhotoMeasureTime * qint64(unmeasured);
}

// Relies on the caller having checked the project. Each page is changed on a copy that is pushed
// only if a box held something, so pages that are already empty get no new state.
void CQVXAutoLayoutEngine::EmptyFillableBoxes()
{
    for (int page = 0; page < m_project->GetPageCount(); ++page) {
        std::unique_ptr<CQVXLayerManager> state = CopyCurrentState(page);
        if (!state)
            continue;
        std::vector<CQVX_LayerObject_Box*> boxes;
        CollectFreeImageBoxes(*state, boxes);
        bool emptied = false;
        for (CQVX_LayerObject_Box* box : boxes) {
            if (box->originalPath.isEmpty() && box->hasImage == 0)
                continue;
            box->ReleaseImage();
            box->hasImage = 0;
            emptied = true;
        }
        if (emptied)
            PushState(page, *state);
    }
}

void CQVXAutoLayoutEngine::PlaceCaptionsWhenOn()
{
    if (captionOption.captionType != 0)
        PlaceCaptions();
}

bool CQVXAutoLayoutEngine::FillAllPages()
{
    if (!m_project)
        return true;
    // Rendering stops before any box changes, because the fill writes directly into the current
    // page states.
    m_host.StopPageRendering();
    std::vector<SAutoPoolPhoto> photos = m_host.SnapshotAllPoolPhotos();
    // An empty pool means that boxes filled earlier must be cleared. The page cells are refreshed
    // directly here, while a real fill posts a refresh message.
    if (photos.empty()) {
        EmptyFillableBoxes();
        PlaceCaptionsWhenOn();
        m_host.RefreshPageCells();
        return true;
    }

    std::vector<SFillJob> jobs;
    int start = 0;
    for (int page = 0; page < m_project->GetPageCount(); ++page) {
        CQVXLayerManager* current = CurrentStateForMarks(page);
        if (!current || current->layout.automatic != 1)
            continue;
        SFillJob job;
        CollectFreeImageBoxes(*current, job.boxes);
        if (job.boxes.empty())
            continue;
        job.page = page;
        // Each page gets its own stretch of the photo list, fixed by page order and not by which
        // worker is faster. Pages with 4, 3 and 5 boxes start at 0, 4 and 7; pages without
        // automatic layout or fillable boxes use up no photos.
        job.start = start;
        const CPageWhiteBase* spec = PageSpec(page);
        job.dpi = spec ? spec->dpi : 0;
        job.state = current;
        // The boxes must be counted before the job is moved into the list, which empties its
        // vector.
        start += int(job.boxes.size());
        jobs.push_back(std::move(job));
    }
    RunFillJobs(jobs, photos);
    // Captions wait until the fill has returned, so they are placed on the finished pages.
    PlaceCaptionsWhenOn();
    m_host.PostAutoLayoutRefresh();
    return true;
}

LRESULT CQVXAutoLayoutEngine::OnRefill()
{
    FillAllPages();
    // The count is taken after the fill, so the marks in the pool match the new placement.
    MarkUnplacedPhotos(CountPlacedPhotos(true));
    return 0;
}

LRESULT CQVXAutoLayoutEngine::OnRefresh()
{
    // Stopping first turns this into a restart of the rendering; without a project it stays
    // stopped.
    m_host.StopPageRendering();
    if (m_project)
        m_host.StartPageRendering();
    return 0;
}

LRESULT CQVXAutoLayoutEngine::OnReplan()
{
    m_host.StopPageRendering();
    // Normal mode plans the book afresh, while the other modes apply the page templates and keep
    // the chosen page count. Both come before the fill, which needs the final pages and boxes.
    if (m_mode == AUTOLAYOUTMODE_NORMAL) {
        PlanBook();
    } else {
        ApplyBookPageTemplates();
        LoadBookSpecForPageCount(m_chosenPageCount);
    }
    m_host.RefreshPageCells();
    FillAllPages();
    MarkUnplacedPhotos(CountPlacedPhotos(true));
    m_host.UpdateBookDescription();
    return 0;
}

// Builds one list per page from its filled boxes, with each photo's rotation, picture and working
// copy, and replaces the list the project held for that page.
void CQVXAutoLayoutEngine::CollectPagePhotosForOrganizer()
{
    if (!m_project)
        return;
    const bool keepsCopies = m_project->saveStyle != QVXSAVESTYLE_LINKED;
    for (int page = 0; page < m_project->GetPageCount(); ++page) {
        const CQVXLayerManager* state = CurrentState(page);
        if (!state)
            continue;
        auto list = std::make_unique<CKD_ThumbnailDataManager>();
        QStringList taken;
        for (int i = 0; i < state->GetObjectCount(); ++i) {
            const CQVX_LayerObject_Box* box = nullptr;
            // A box is passed over if its image file is gone or its original was already taken
            // from this page. A photo used twice on one page is handed back once, but it may
            // appear again on another page.
            if (!IsFillableBox(state->GetObjectAt(i), box) || box->originalPath.isEmpty()
                || !QFileInfo(box->path).isFile() || taken.contains(box->originalPath))
                continue;
            // The original is preferred; the box's own file, already known to exist, stands in
            // when the original is gone.
            QString file = QFileInfo(box->originalPath).isFile() ? box->originalPath : box->path;
            std::unique_ptr<CQVXOrgThumbnailData> record = CreateOrgThumbnailData(file);
            if (!record)
                continue;
            taken << box->originalPath;
            double angle = box->imageRotation + box->imageTopAngle;
            if (std::fabs(box->imageRotation) < kNoAngle && std::fabs(box->imageTopAngle) < kNoAngle)
                angle = 0.0;
            // The inner remainder can be negative, so a full turn is added before the second one:
            // -90 becomes 270 and 370 becomes 10. The result lies from 0 up to but not including
            // 360.
            angle = std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0);
            record->m_rotation = angle;
            record->m_picture = LoadImageFileToDib(file, 1, 0, 0);
            // The picture is turned by whole degrees, while the record keeps the exact angle. If
            // turning gives nothing, the unturned picture stays.
            if (angle != 0.0 && record->m_picture) {
                if (std::unique_ptr<CKD_DibBuffer> turned = RotateDibBuffer(int(std::lround(angle)), record->m_picture.get()))
                    record->m_picture = std::move(turned);
            }
            // A working copy already in the record is kept. Otherwise books that keep copies get
            // one in the work folder, and linked books leave it empty.
            if (record->m_workingCopy.isEmpty())
                record->m_workingCopy =
                    keepsCopies ? m_project->ModelRoles().GetWorkFiles().CopyImageToWorkFolder(file) : QString();
            list->Add(std::shared_ptr<CKD_ThumbnailData>(std::move(record)));
        }
        // The list grows only as far as the page at hand. A page skipped for lack of a state
        // leaves its slot as it is.
        if (m_project->pageOrganizerLists.size() <= size_t(page))
            m_project->pageOrganizerLists.resize(size_t(page) + 1);
        m_project->pageOrganizerLists[size_t(page)] = std::move(list);
    }
}
