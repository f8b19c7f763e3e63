#pragma once
// Opening a saved book on a worker thread: the container is read front to
// back (header with its checksum, the product, the material sets, organizer
// and Selvaro data, page thumbnails, page XML) and the pages are built by the
// parallel page import. Results go to the progress dialog as
// WM_QVX_PROJECTPROGRESS: 0 positions, 4 the import's result, then 1 done,
// 2 failed or 3 cancelled. On every failure and cancel the project is left
// empty. The worker shows no window; what it asks of the main window goes
// through the project services.

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

class CProject;
class QIODevice;
struct CQVXThumbPictInfo;
struct TQVXProjectThreadParam;

// Reads param->filePath into param->project. A file refused by its header is
// posted as a failure whose error code is the message the dialog names it
// with: kMsgProjectOpenNewerFormat for a format version above the program's
// (random bytes read as one just as often), kMsgProjectOpenNotABook for a
// header that is not a book's (short, checksum failed, sections outside the
// file). The import gets the processor
// count (std::thread::hardware_concurrency() in the program). 0 after
// success, -1 otherwise; the posted result is what counts.
int OpenProjectThreadProc(const std::shared_ptr<TQVXProjectThreadParam>& param, int processorCount);

// What attaching a book just read would do first on the window thread, done
// by the open's worker (as its job's afterOpen) while that thread waits: the
// book's working copy written (its workCopyWritten set) and the pictures of
// the page its window shows first (but for a page-set book) loaded into that
// page's history, where the window's copy of the page finds them.
void PrepareOpenedBook(CProject& book);

// Copies `length` bytes from the container's position into the page's
// thumbnail file, hashing them; false (file deleted) when the digest differs
// from the page table's or a write fails. Then the page picture shows the
// file fitted into 960 x 960, kept as the file's bytes until shown.
bool ReadPageThumbnailSection(QIODevice& container, quint64 length, const QByteArray& digest,
                              CQVXThumbPictInfo* pagePicture, int page, QString* outPath);
// Copies `length` bytes from the container's position into a new file.
bool CopyContainerSection(QIODevice& container, quint64 length, const QString& target);

// An open begun before the progress window that shows it: the worker reads
// `path` into the book on a thread of its own, its reports kept in the job
// (HoldReports) until a window takes the run over and names itself their
// receiver. Before its final report the worker also does what attaching the
// book would do first: the book's working copy is written (the book's
// workCopyWritten set) and its first page's pictures are loaded into that
// page's history. After the worker the thread posts kProjectProgressWorkerEnded.
// A run that no window takes over is cancelled and waited for when it goes;
// meanwhile the GUI thread (which destroys it) answers what the worker asks
// of it. GUI thread only.
class CProjectOpenRun {
public:
    CProjectOpenRun(std::unique_ptr<CProject> book, const QString& path, int processorCount);
    ~CProjectOpenRun();
    CProjectOpenRun(const CProjectOpenRun&) = delete;
    CProjectOpenRun& operator=(const CProjectOpenRun&) = delete;

    const QString& GetPath() const { return m_path; }
    CProject* GetBook() const { return m_book.get(); }
    // Whether the worker's thread is through (its reports all posted).
    bool IsThrough() const { return m_ended->load(); }
    // The window taking the run over: the book (which the worker fills until
    // its final report), the job and the thread (which it joins after it).
    std::unique_ptr<CProject> TakeBook() { return std::move(m_book); }
    std::shared_ptr<TQVXProjectThreadParam> GetJob() const { return m_job; }
    std::thread TakeThread() { return std::move(m_thread); }

private:
    QString m_path;
    std::unique_ptr<CProject> m_book;
    std::shared_ptr<TQVXProjectThreadParam> m_job;
    std::shared_ptr<std::atomic<bool>> m_ended;
    std::thread m_thread;
};
