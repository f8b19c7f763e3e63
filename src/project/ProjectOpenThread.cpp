/*
 * Opens a book container on a worker thread and fills a project from it: first the front with its
 * checksum, then the material sections, the page thumbnails on several threads, and last the page
 * XML through the import. Progress, failure and cancellation are posted through the shared thread
 * parameter, and the project's running flag set to zero is what asks the worker to stop. The
 * owning run object starts the thread and, when destroyed, cancels and joins it. Thumbnails are
 * copied to files of their own and checked against their digest before a page picture takes them.
 */
#include "project/ProjectOpenThread.h"

#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "project/CProject.h"
#include "project/CQVXXmlThreadWnd.h"
#include "project/IProjectFrame.h"
#include "project/IProjectOpenFrame.h"
#include "project/IProjectSettings.h"
#include "project/PageDataImport.h"
#include "project/ProjectContainer.h"
#include "project/TQVXProjectThreadParam.h"

#include "definitions/TQVXBookSpecKey.h"
#include "foundation/AppFolders.h"
#include "foundation/ImageFileChecks.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVXThumbPictInfo.h"
#include "platform/FileReplacing.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/ImageFileLoad.h"
#include "shared/JpegCompleteness.h"
#include "shared/Sha256Context.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr qint64 kSectionBlock = 65535;
constexpr int kThumbnailLimit = 960;
// A page thumbnail larger than this (none the program writes) is decoded at
// once rather than kept in memory as it is.
constexpr quint64 kKeptThumbnailLimit = 16 << 20;

// Finishes the context, so it is called once, after the last update. The digits come out in lower
// case, the form the stored digests are compared in.
QByteArray HexDigest(Sha256Context& context)
{
    BYTE hash[32];
    context.Final(hash);
    return QByteArray(reinterpret_cast<const char*>(hash), 32).toHex();
}

// The stored text up to its first zero byte.
QByteArray StoredText(const QByteArray& field)
{
    const qsizetype zero = field.indexOf('\0');
    return zero < 0 ? field : field.left(zero);
}

// Copies in blocks of at most 65535 bytes: 150000 bytes from a file go as 65535, 65535 and 18930.
// A container that ends early just ends the copy, and false reports trouble with the target alone;
// a caller that needs the full length has to check for it, as the thumbnail reader does by digest.
bool CopySection(QIODevice& container, quint64 length, const QString& target, Sha256Context* digest,
                 QByteArray* kept = nullptr)
{
    QFile file(target);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    quint64 remaining = length;
    while (remaining > 0) {
        const QByteArray block = container.read(qint64(std::min<quint64>(remaining, quint64(kSectionBlock))));
        if (block.isEmpty())
            break;
        if (digest)
            digest->Update(block.constData(), int(block.size()));
        if (file.write(block) != block.size())
            return false;
        if (kept)
            kept->append(block);
        remaining -= quint64(block.size());
    }
    return file.flush();
}

// Runs `work` for the pages 0 to count - 1 on up to `workers` threads, each
// taking the next page not started, and hands each page's outcome to
// `taken` on the calling thread in page order, as soon as it and the pages
// before it are through. Once `taken` answers false no page is started any
// more; every thread has ended when this returns false then, else true.
// `beforePage` runs on a worker before it starts a page; false: the worker
// leaves that page and starts no more.
bool ForPagesInTurn(int count, int workers, const std::function<bool()>& beforePage,
                    const std::function<bool(int)>& work, const std::function<bool(int, bool)>& taken)
{
    std::mutex mutex;
    std::condition_variable through;
    // One slot a page: -1 not through, 0 failed, 1 succeeded. With two workers, page 1 may finish
    // while page 0 is still being read; its outcome then waits in its slot until page 0 has been
    // taken.
    std::vector<int> outcomes(size_t(std::max(count, 0)), -1);
    std::atomic<int> next{0};
    std::atomic<bool> stopped{false};
    std::vector<std::thread> threads;
    const int started = std::min(workers, count);
    // Counts the workers still in their loop. It is set before the first thread starts and changed
    // only under the mutex afterwards, so the waiting thread can rely on zero meaning that no
    // further outcome will come.
    int running = started;
    for (int t = 0; t < started; ++t)
        threads.emplace_back([&] {
            for (;;) {
                // The atomic increment gives each page to one worker only. Numbers from `count` on
                // mean there is nothing left, and a stop is turned into the same case, so both
                // leave through the -1 path.
                const int k = stopped.load() ? count : next.fetch_add(1);
                const int outcome = k < count && beforePage() ? (work(k) ? 1 : 0) : -1;
                std::lock_guard lock(mutex);
                // Notifying before the outcome is stored is fine because the lock is held: the
                // waiting thread cannot test its condition until this block has ended and the slot
                // or the counter is up to date.
                through.notify_all();
                if (outcome < 0) {
                    --running;
                    return;
                }
                outcomes[size_t(k)] = outcome;
            }
        });
    bool completed = true;
    for (int k = 0; k < count; ++k) {
        int outcome = -1;
        {
            std::unique_lock lock(mutex);
            // A page no worker is left to start ends the run.
            through.wait(lock, [&] { return outcomes[size_t(k)] >= 0 || running == 0; });
            outcome = outcomes[size_t(k)];
        }
        // The lock is already released here, so the workers go on storing outcomes while `taken`
        // runs, which may itself take locks or post reports.
        if (outcome < 0 || !taken(k, outcome == 1)) {
            completed = false;
            stopped = true;
            break;
        }
    }
    // Joined on the stopped path too, since the threads use this function's local variables by
    // reference. A page already started is finished first.
    for (std::thread& thread : threads)
        thread.join();
    return completed;
}

// One open, step by step; every end goes through Fail, Cancel or Done.
class COpenRun {
public:
    COpenRun(TQVXProjectThreadParam& param, int processorCount)
        : m_param(param), m_project(*param.project), m_processorCount(processorCount)
    {
    }

    int Run();

private:
    // The path is put back after Close, so the project ends up closed but with the path it had
    // before the open. The error code is stored before the report is posted, so that a receiver
    // finds it there.
    int Fail(int errorCode = -1)
    {
        m_project.Close();
        m_project.projectFilePath = m_previousPath;
        m_param.errorCode.store(errorCode);
        m_param.Post(kProjectProgressFailed);
        return -1;
    }
    int Cancel()
    {
        m_project.Close();
        m_project.projectFilePath = m_previousPath;
        m_param.Post(kProjectProgressCancelled);
        return -1;
    }
    bool Cancelled() const
    {
        // The hook runs before the flag is read, so a hook that clears the flag takes effect at
        // this very check.
        if (m_param.onCancelCheck)
            m_param.onCancelCheck();
        return m_project.projectWorkerRunning.load() == 0;
    }
    void Post(int position)
    {
        // Remembered as the base for the later steps, which post a position relative to the last
        // one.
        m_progress = position;
        m_param.Post(kProjectProgressPosition, position);
    }
    void Wait() { m_param.WaitWhilePaused(); }
    // The pages the import could not read keep their sections as the file
    // holds them, for a save to write back.
    void KeepUnreadPages(const TQVXContainerFront& front, const TQVXContainerSections& sections)
    {
        // Starts from an empty list, so nothing from an earlier book remains. A page whose XML or
        // thumbnail cannot be read in full is left out rather than kept in part.
        m_project.keptPages.clear();
        QFile book(m_param.filePath);
        if (m_project.unreadPages.empty() || !book.open(QIODevice::ReadOnly))
            return;
        const auto read = [&book](qint64 offset, std::uint64_t length) {
            return book.seek(offset) ? book.read(qint64(length)) : QByteArray();
        };
        for (const int page : m_project.unreadPages) {
            if (page < 0 || size_t(page) >= front.pages.size())
                continue;
            const TQVXContainerPageRecord& record = front.pages[size_t(page)];
            TQVXKeptPage kept;
            kept.xml = read(sections.pageXmlOffsets[size_t(page)], record.xmlLength);
            kept.thumbnail = read(sections.thumbnailOffsets[size_t(page)], record.thumbnailLength);
            if (kept.xml.size() != qint64(record.xmlLength) || kept.thumbnail.size() != qint64(record.thumbnailLength))
                continue;
            kept.thumbnailDigest = record.thumbnailDigest;
            kept.file = m_param.filePath;
            kept.saveStyle = front.header.saveStyle;
            // The list grows only once a page is really kept, and then covers both the file's page
            // table and the project's pages: 10 records and 8 project pages give 10 entries, so
            // the file's page index always fits.
            m_project.keptPages.resize(std::max(m_project.keptPages.size(),
                                                std::max(front.pages.size(), size_t(m_project.GetPageCount()))));
            m_project.keptPages[size_t(page)] = std::move(kept);
        }
    }
    bool SeekTo(qint64 offset) { return m_file.pos() == offset || m_file.seek(offset); }
    // Threads that read pages' thumbnails side by side, each through its own
    // handle on the book: one a processor, at most eight.
    int PageWorkers() const { return std::clamp(m_processorCount, 1, 8); }

    TQVXProjectThreadParam& m_param;
    CProject& m_project;
    int m_processorCount;
    QFile m_file;
    QString m_previousPath;
    int m_progress = 0;
};

int COpenRun::Run()
{
    // Taken before Close, because Fail and Cancel restore it.
    m_previousPath = m_project.projectFilePath;
    m_project.Close();
    m_file.setFileName(m_param.filePath);
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_param.errorCode.store(-1);
        m_param.Post(kProjectProgressFailed);
        return -1;
    }
    const qint64 fileSize = m_file.size();
    // What a save killed midway left beside the book goes now.
    RemoveStaleReplacements(m_param.filePath, GetProcessStartTime());

    // The first byte alone decides whether this program reads the file.
    const QByteArray first = m_file.peek(1);
    // Peeking leaves the position at the start, where the front is read from next. The byte is
    // compared as unsigned; as a signed char, values from 128 up would be negative and pass for
    // old versions. So 28 is read, and 29 to 255 are refused.
    if (first.isEmpty())
        return Fail(kMsgProjectOpenNotABook);
    if (static_cast<unsigned char>(first[0]) >= kContainerRefusedVersion)
        return Fail(kMsgProjectOpenNewerFormat);

    TQVXContainerFront front;
    if (!ReadContainerFront(m_file, &front))
        return Fail(kMsgProjectOpenNotABook);
    const TQVXContainerHeader& header = front.header;
    const bool asTemplate = header.templateMark != 0;
    m_project.formatVersion = std::uint8_t(header.formatVersion);
    m_project.saveStyle = header.saveStyle;
    m_project.savedFromOrganizer = header.savedFromOrganizer;
    m_project.containerFlag = header.containerFlag;
    m_project.ProjectRoles().GetFrame().SetLoadingState(header.formatVersion, asTemplate);
    m_project.ProjectRoles().GetFrame().SetLoadingSaveStyle(header.saveStyle);
    m_project.organizerOpenFlag = header.organizerOpen;
    m_project.templateTitle = header.templateTitle;
    m_project.templateCheck = header.templateCheck;
    // The material-set readers resolve their relative paths beside the file.
    m_project.projectFilePath = QFileInfo(m_param.filePath).absoluteFilePath();

    if (Cancelled())
        return Cancel();
    Post(50);
    m_project.referenceFolders.append(front.referenceFolders);

    const int pageCount = header.pageCount;
    for (int k = 0; k < pageCount; ++k) {
        Wait();
        if (Cancelled())
            return Cancel();
        // The share is cut to a whole number: 30 pages add 1 each and go from 50 to 80, and more
        // than 50 pages add nothing. The fixed position posted after the loop evens this out. A
        // book without pages never reaches the division.
        Post(m_progress + int(50.0 / pageCount));
    }

    if (!front.ChecksumMatches() || StoredText(header.checksum) != front.computedChecksum)
        return Fail(kMsgProjectOpenNotABook);
    // Every section must lie inside the file before anything is copied.
    TQVXContainerSections sections;
    if (!LocateContainerSections(front, fileSize, &sections))
        return Fail(kMsgProjectOpenNotABook);
    if (!SeekTo(front.sectionsOffset))
        return Fail();

    Wait();
    if (Cancelled())
        return Cancel();
    Post(150);
    TQVXBookSpecKey key;
    key.fileId = header.ids[0];
    key.booktype = header.ids[1];
    key.size = header.ids[2];
    key.page = header.ids[3];
    key.finish = header.ids[4];
    key.colorspace = header.ids[5];
    m_project.SetFileId(key.fileId);
    if (!m_project.CreateFromBookSpecKey(key))
        return Fail();
    m_project.SetFileId(key.fileId);

    // This section and the next are read one after the other without a seek between them, so this
    // reader has to leave the file just behind its section. From version 5 on, the later sections
    // are sought by their own offsets.
    if (!m_project.ReadStencilSection(m_file, header.maskSetLength))
        return Fail();
    Wait();
    if (Cancelled())
        return Cancel();
    Post(200);
    if (!m_project.ReadSlopyBorderSection(m_file, header.sloppyBorderSetLength))
        return Fail();

    if (header.formatVersion >= 5) {
        if (!SeekTo(sections.organizerThumbSetOffset)
            || !m_project.ReadOrganizerDataSection(m_file, header.organizerThumbSetLength))
            return Fail();
        if (!SeekTo(sections.selvaroDataOffset))
            return Fail();
    }
    IProjectOpenFrame& frame = m_project.ProjectRoles().GetOpenFrame();
    // Selvaro data takes the place of the organizer thumbnails read just above, which are dropped.
    // A book without it hides the pane if an earlier one left it shown.
    if (header.selvaroDataLength != 0) {
        if (!m_project.ReadSelvaroSection(m_file, header.selvaroDataLength))
            return Fail();
        m_project.organizerThumbnails.reset();
        frame.ShowSelvaroPane(true);
    } else if (frame.IsSelvaroPaneShown()) {
        frame.ShowSelvaroPane(false);
    }

    const std::int32_t queueId = header.bookQueueId;
    // A positive number becomes the queue id and marks the book as queued. Zero is kept as the id
    // "0" only from version 7 on, without the mark; an older zero, like the default -1, leaves no
    // id.
    if (queueId > 0) {
        m_project.bookQueueId = QString::number(queueId);
        m_project.inBookQueue = 1;
    } else if (queueId == 0 && header.formatVersion >= 7) {
        m_project.bookQueueId = QStringLiteral("0");
    } else {
        m_project.bookQueueId.clear();
    }

    Wait();
    if (Cancelled())
        return Cancel();
    Post(250);

    // Each page's thumbnail is checked and loaded beside the others, and
    // handed to the book's page picture in page order.
    std::vector<CQVXThumbPictInfo> loaded(static_cast<size_t>(pageCount));
    // Each worker writes only to its own page's slot of `loaded`, which has its full size
    // beforehand, so the slots need no lock. The workers test the running flag directly; the
    // cancel hook is called only from the ordered step on this thread.
    const bool thumbnailsRead = ForPagesInTurn(
        pageCount, PageWorkers(),
        [this] {
            Wait();
            return m_project.projectWorkerRunning.load() != 0;
        },
        [&](int k) {
            // The read position belongs to the handle, so workers sharing one would disturb each
            // other's seeks.
            QFile book(m_param.filePath);
            // A bad thumbnail only leaves its page without a picture.
            return book.open(QIODevice::ReadOnly) && book.seek(qint64(sections.thumbnailOffsets[size_t(k)]))
                   && ReadPageThumbnailSection(book, front.pages[size_t(k)].thumbnailLength,
                                               StoredText(front.pages[size_t(k)].thumbnailDigest),
                                               &loaded[size_t(k)], k, nullptr);
        },
        [&](int k, bool read) {
            {
                // Held just for the move into the book's picture, not while a thumbnail is read.
                // The old bitmap and encoded data go even if the new entry has no picture; the
                // compressed data and path are replaced only if it has one.
                std::lock_guard lock(m_project.PagePictureMutex());
                CQVXThumbPictInfo* picture =
                    k < int(m_project.pagePictures.size()) ? m_project.pagePictures[size_t(k)].get() : nullptr;
                if (picture && read) {
                    CQVXThumbPictInfo& made = loaded[size_t(k)];
                    picture->picture = std::move(made.picture);
                    picture->encoded.clear();
                    picture->encodedFrom = nullptr;
                    if (made.HasPicture()) {
                        picture->compressed = std::move(made.compressed);
                        picture->compressedWidth = made.compressedWidth;
                        picture->compressedHeight = made.compressedHeight;
                        picture->compressedKey = made.compressedKey;
                        picture->path = made.path;
                    }
                }
            }
            if (Cancelled())
                return false;
            Post(m_progress + int(50.0 / pageCount));
            return true;
        });
    // An unreadable thumbnail still lets the run go on, so false here can only come from a
    // cancelled open.
    if (!thumbnailsRead)
        return Cancel();

    // The readers take each page's XML from the book itself; the sections
    // lie inside the file, as located above.
    std::vector<TQVXPageSection> pages(static_cast<size_t>(pageCount));
    for (int k = 0; k < pageCount; ++k) {
        Wait();
        if (Cancelled())
            return Cancel();
        pages[size_t(k)] = {qint64(sections.pageXmlOffsets[size_t(k)]), qint64(front.pages[size_t(k)].xmlLength)};
        Post(m_progress + int(300.0 / pageCount));
    }
    m_file.close();

    int result = kPageImportFailed;
    {
        // The window lives on this thread and only as long as the import; the block ends it before
        // the result is acted upon.
        CQVXXmlThreadWnd window;
        result = ImportPageDataSections(&window, &m_project, m_param.filePath, pages, &m_param, m_progress,
                                        QFileInfo(m_param.filePath).absolutePath(), m_processorCount);
    }
    // Only cancellation ends the run here. Any other result, kPageImportFailed included, is posted
    // as it is and the open goes on to its end.
    if (result == kPageImportCancelled)
        return Cancel();
    if (!asTemplate)
        KeepUnreadPages(front, sections);

    m_param.Post(kProjectProgressImportResult, result);
    // A template opens as a new book: it takes the save style from the settings and loses its
    // path, so that it is not tied to the template file. The path is cleared this late because
    // earlier steps resolve against it.
    m_project.saveStyle = asTemplate ? m_project.ProjectRoles().GetSettings().GetCurrentSaveStyle() : header.saveStyle;
    if (asTemplate)
        m_project.projectFilePath.clear();
    m_project.bookOpenMessagePending = m_project.bookType.message;
    m_project.conversionAllowed = m_project.bookType.convert;
    // Runs on the worker before the final report, so its work is complete by the time that report
    // is posted.
    if (m_param.afterOpen)
        m_param.afterOpen(m_project);
    frame.ClearProfileCache();
    m_param.errorCode.store(0);
    m_param.Post(kProjectProgressDone);
    return 0;
}

} // namespace

// Without a parameter or project there is nobody to report to, so -1 comes back with nothing
// posted. The run keeps plain references, which the caller's shared pointer must keep valid until
// it returns.
int OpenProjectThreadProc(const std::shared_ptr<TQVXProjectThreadParam>& param, int processorCount)
{
    if (!param || !param->project)
        return -1;
    COpenRun run(*param, processorCount);
    return run.Run();
}

void PrepareOpenedBook(CProject& book)
{
    book.SaveWorkCopy();
    book.workCopyWritten = true;
    // For every save style but the page set, the first page's image boxes have their pictures
    // requested from the page's history. The returned values are not used; the calls are made for
    // their effect on that list.
    CQVXLayerManagerList* firstPage = book.saveStyle != QVXSAVESTYLE_PAGE_SET ? book.GetPageHistory(0) : nullptr;
    if (const CQVXLayerManager* state = firstPage ? book.GetCurrentState(0) : nullptr) {
        for (int i = 0; i < state->GetObjectCount(); ++i) {
            const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(state->GetObjectAt(i));
            if (box && box->hasImage)
                firstPage->GetPicture(box->path);
        }
    }
}

CProjectOpenRun::CProjectOpenRun(std::unique_ptr<CProject> book, const QString& path, int processorCount)
    : m_path(path), m_book(std::move(book)), m_job(std::make_shared<TQVXProjectThreadParam>()),
      m_ended(std::make_shared<std::atomic<bool>>(false))
{
    m_job->project = m_book.get();
    m_job->mode = kProjectModeOpen;
    m_job->filePath = path;
    // Its window comes later: what attaching the book needs is prepared
    // meanwhile.
    m_job->afterOpen = PrepareOpenedBook;
    // Comes before the thread starts, so even the worker's first report is held. The running flag
    // is set early for a like reason: the worker takes zero as a cancellation and would give up at
    // its first check.
    m_job->HoldReports();
    m_book->projectWorkerRunning.store(1);
    // The thread holds its own references to the job and the end flag. The flag is set last, after
    // the final post, so whoever sees it knows that the worker posts nothing more.
    m_thread = std::thread([job = m_job, ended = m_ended, processorCount] {
        OpenProjectThreadProc(job, processorCount);
        job->Post(kProjectProgressWorkerEnded);
        ended->store(true);
    });
}

CProjectOpenRun::~CProjectOpenRun()
{
    if (!m_thread.joinable())
        return;
    // The order matters: the running flag is cleared before the pause is lifted, so a worker
    // waking from it finds the cancellation at its next check instead of carrying on.
    m_job->DetachReceiver();
    if (m_book)
        m_book->projectWorkerRunning.store(0);
    m_job->SetPaused(false);
    // The worker may be waiting for an answer of this thread.
    QCoreApplication* application = QCoreApplication::instance();
    // A plain join could wait forever if the worker is blocked on a call queued to this thread.
    // Sending the application object's pending queued calls in between lets such a call return;
    // the join then has almost nothing left to wait for.
    while (!m_ended->load()) {
        if (application)
            QCoreApplication::sendPostedEvents(application, QEvent::MetaCall);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_thread.join();
}

bool CopyContainerSection(QIODevice& container, quint64 length, const QString& target)
{
    return CopySection(container, length, target, nullptr);
}

// With no page picture given, only the checked file is made. True means the bytes matched the
// digest, not that they could be decoded. On a failed copy or digest the page picture stays
// untouched, and a file with the wrong digest is removed.
bool ReadPageThumbnailSection(QIODevice& container, quint64 length, const QByteArray& digest,
                              CQVXThumbPictInfo* pagePicture, int page, QString* outPath)
{
    const QString target = GetPageThumbnailPath(page);
    if (outPath)
        *outPath = target;
    if (target.isEmpty())
        return false;
    Sha256Context context;
    QByteArray bytes;
    const bool keep = pagePicture && length <= kKeptThumbnailLimit;
    if (keep)
        bytes.reserve(qsizetype(length));
    if (!CopySection(container, length, target, &context, keep ? &bytes : nullptr))
        return false;
    if (HexDigest(context) != digest) {
        QFile::remove(target);
        return false;
    }
    if (!pagePicture)
        return true;
    pagePicture->picture.reset();
    pagePicture->compressed.clear();
    int width = 0;
    int height = 0;
    GetImagePixelSize(target, &width, &height, true);
    // Scales the longer side to 960 and keeps the proportions: 1920 x 1080 becomes 960 x 540, and
    // 1200 x 2400 becomes 480 x 960. The product is formed in 64 bits so that large sizes do not
    // overflow. A very narrow image can round down to 0, which rules out the compressed path
    // below.
    if (width > kThumbnailLimit || height > kThumbnailLimit) {
        if (width >= height) {
            height = int(qint64(height) * kThumbnailLimit / width);
            width = kThumbnailLimit;
        } else {
            width = int(qint64(width) * kThumbnailLimit / height);
            height = kThumbnailLimit;
        }
    }
    // Bytes that would not decode leave the page without a picture, as a
    // decode at once would.
    if (keep && width > 0 && height > 0 && bytes.startsWith("\xFF\xD8") && IsJpegDataComplete(bytes)) {
        pagePicture->KeepCompressed(std::move(bytes), width, height);
        pagePicture->path = target;
        return true;
    }
    std::unique_ptr<CKD_DibBuffer> picture = LoadImageFileToDib(target, 2, width, height);
    if (picture) {
        pagePicture->picture = std::move(picture);
        pagePicture->path = target;
    }
    return true;
}
