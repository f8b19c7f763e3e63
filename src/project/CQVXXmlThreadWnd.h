#pragma once
// CQVXXmlThreadWnd: the shared state of one parallel page import (no window).
// The page threads, each taking one file through its read, build and
// decoding, hand their outcome over through result slots; the scheduler
// collects them, moves the files through their states and starts the next
// threads.
//
// Threads: the result slots, the file states, the decode records and the
// readers stored in the per-file records are touched only under the one
// mutex. A thread that hands a result over wakes the scheduler through the
// condition variable. The thread objects themselves (busy markers) are
// started and joined by the scheduler's thread alone.
//
// Ownership: the object owns the slots' records, the decode records and the
// running threads; its destructor joins any thread still running.

#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CProject;
class CQVXXmlPageData;
class CQVXXmlThreadWnd;

// The slot values: page thread k at kXmlThreadSlotReader - k.
inline constexpr int kXmlThreadSlotReader = 0;

// The file states. A page thread takes a file from reading to done; read
// (not built, the import cancelled), and each step's result code added to
// the state before it, are where a file it let go may stand too.
enum : int {
    kXmlFileWaiting = 0,
    kXmlFileReading = 1,
    kXmlFileRead = 2,
    kXmlFileBuilt = 4,
    kXmlFileDone = 6,
};

// Reader result codes. 100 stood for a failed set-up of the thread's XML
// component, which this program does not need: it never occurs.
inline constexpr int kXmlReaderSetupFailed = 100;
inline constexpr int kXmlReaderFileRefused = 200;
inline constexpr int kXmlReaderParseFailed = 300;
// Page-builder result codes.
inline constexpr int kXmlBuilderNoPage = 100;
inline constexpr int kXmlBuilderOtherWhiteBase = 200;

// How a thread hands its outcome over.
struct TQVXXmlThreadResult {
    int fileIndex = 0;
    int slot = 0;
    int resultCode = 0;
    // The file's state when the thread let it go.
    int fileState = kXmlFileWaiting;
    // The ".base64" files of the page's records.
    QStringList list;
};

// One file of the import; owned by the scheduler's list.
struct CQVXXmlThreadData {
    CQVXXmlThreadWnd* window = nullptr; // not owned
    CProject* project = nullptr;        // not owned
    // Made by the reader thread, read by the page builder (both under the
    // window's mutex), freed at the import's end.
    std::unique_ptr<CQVXXmlPageData> reader;
    int fileIndex = 0;
    QString filePath;
    // With an offset the page is that many bytes of the file from there (a
    // section of a book file); without, the whole file.
    qint64 sectionOffset = -1;
    qint64 sectionLength = 0;
    int slot = -1;
    // The folder against which relative picture paths are resolved.
    QString baseFolder;

    CQVXXmlThreadData();
    ~CQVXXmlThreadData();
};

// The pictures of one file to decode; owned by the window.
struct CQVXXmlThreadDecodeData {
    CQVXXmlThreadWnd* window = nullptr; // not owned
    int fileIndex = 0;
    QStringList filesToDecode;
};

class CQVXXmlThreadWnd {
public:
    CQVXXmlThreadWnd();
    ~CQVXXmlThreadWnd();
    CQVXXmlThreadWnd(const CQVXXmlThreadWnd&) = delete;
    CQVXXmlThreadWnd& operator=(const CQVXXmlThreadWnd&) = delete;

    // Empty slots for that many page threads reading at once (1 unless
    // set), and as many again for threads waiting for their turn, which do
    // not count: a page read before the one whose turn it is leaves its
    // place to the next page.
    void SetReaderCount(int count);

    // A new file in state 0 with its empty decode record.
    void AddFile(int fileIndex);
    int GetFileCount() const;
    int GetFileState(int file) const;
    void SetFileState(int file, int state);

    // Applies every result waiting in the slots and joins the threads that
    // handed them over.
    void CollectResults();
    // Applies one result as the collector does; the caller holds the mutex.
    // Returns the thread that handed it over, to be joined outside the lock.
    std::thread OnThreadResult(std::unique_ptr<TQVXXmlThreadResult> result);

    // Thread side: puts the result into the slot its slot value names and
    // wakes the scheduler.
    void HandOver(std::unique_ptr<TQVXXmlThreadResult> result);
    // Returns once a result waits in a slot or a thread began to wait for
    // its turn, or after the timeout.
    void WaitForResult(std::chrono::milliseconds timeout);

    // Scheduler side: whether a page thread runs (or handed over a result
    // not yet collected).
    bool IsAnyThreadBusy() const;
    // The lowest free page-thread slot; -1 when all are taken or as many
    // threads read (not waiting for their turn) as may at once.
    int FreeReader() const;
    // Start a thread in a free slot (the caller checked it).
    void StartReader(int k, std::function<void()> work);

    // Under the mutex: the decode record's list.
    QStringList GetFilesToDecode(int file) const;

    // Under the mutex: the reader stored in a file's record.
    void StoreReader(CQVXXmlThreadData* data, std::unique_ptr<CQVXXmlPageData> reader);
    CQVXXmlPageData* GetReader(const CQVXXmlThreadData* data) const;

    // The turns in which files are named and the loading state is read or
    // set, in the order of a one-thread import: file 0's read, file 0's
    // build, file 1's read and so on. A read waits for its turn after
    // loading its file (its build follows in its own turn). Ending a
    // turn twice does nothing; every turn is ended however its read or build
    // ends, the build's by the read when the file will not be built, and
    // all at once when the import is cancelled.
    void WaitForReadTurn(int file);
    void EndReadTurn(int file);
    void EndBuildTurn(int file);
    void EndAllTurns();
    // Whether EndAllTurns was called: a turn that comes then is no build's.
    bool TurnsAbandoned() const;

    // Joins every thread still running (without collecting).
    void JoinAll();

private:
    void EndTurn(int turn);

    mutable std::mutex m_mutex;
    std::condition_variable m_resultReady;
    std::condition_variable m_turnEnded;
    std::vector<std::unique_ptr<TQVXXmlThreadResult>> m_readerResults;
    std::vector<int> m_fileStates;
    // Two turns a file: its read, then its build.
    std::vector<bool> m_turnsEnded;
    bool m_turnsAbandoned = false;
    int m_readingAtOnce = 1;
    // Threads waiting for their turn now, and how many waits began (the
    // scheduler's last look in m_waitsSeen).
    int m_turnWaiters = 0;
    int m_waitsBegun = 0;
    int m_waitsSeen = 0;
    std::vector<std::unique_ptr<CQVXXmlThreadDecodeData>> m_decodeRecords;
    std::vector<std::thread> m_readerThreads;
};
