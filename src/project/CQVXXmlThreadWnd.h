#pragma once
// CQVXXmlThreadWnd: the shared state of one parallel page import (no window).
// The reader, page-building and decoder threads hand their outcome over
// through result slots; the scheduler collects them, moves the files through
// their states and starts the next threads.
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

// The slot values: reader k at kXmlThreadSlotReader - k, the page builder,
// decoder k at kSlotDecoder + k.
inline constexpr int kXmlThreadSlotReader = 0;
inline constexpr int kXmlThreadSlotBuilder = 2;
inline constexpr int kXmlThreadSlotDecoder = 100;

// The file states.
enum : int {
    kXmlFileWaiting = 0,
    kXmlFileReading = 1,
    kXmlFileRead = 2,
    kXmlFileBuilding = 3,
    kXmlFileBuilt = 4,
    kXmlFileDecoding = 5,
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
    // From the page builder: the files to decode.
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
    int slot = 0;
    QStringList filesToDecode;
};

class CQVXXmlThreadWnd {
public:
    CQVXXmlThreadWnd();
    ~CQVXXmlThreadWnd();
    CQVXXmlThreadWnd(const CQVXXmlThreadWnd&) = delete;
    CQVXXmlThreadWnd& operator=(const CQVXXmlThreadWnd&) = delete;

    // Empty slots for that many decoders (1, 2 or 4).
    void SetDecoderCount(int count);
    // Empty slots for that many readers (1 unless set).
    void SetReaderCount(int count);

    // A new file in state 0 with its empty decode record.
    void AddFile(int fileIndex);
    int GetFileCount() const;
    int GetFileState(int file) const;
    void SetFileState(int file, int state);

    // Applies every result waiting in the slots (reader, decoders, builder)
    // and joins the threads that handed them over.
    void CollectResults();
    // Applies one result as the collector does; the caller holds the mutex.
    // Returns the thread that handed it over, to be joined outside the lock.
    std::thread OnThreadResult(std::unique_ptr<TQVXXmlThreadResult> result);

    // Thread side: puts the result into the slot its slot value names and
    // wakes the scheduler.
    void HandOver(std::unique_ptr<TQVXXmlThreadResult> result);
    // Returns once a result waits in a slot, or after the timeout.
    void WaitForResult(std::chrono::milliseconds timeout);

    // Scheduler side: whether a thread of that kind runs (or handed over a
    // result not yet collected).
    bool IsReaderBusy() const;
    // The lowest free reader slot, -1 when all are taken.
    int FreeReader() const;
    bool IsBuilderBusy() const { return m_builderThread.joinable(); }
    // The lowest free decoder slot, -1 when all are taken.
    int FreeDecoder() const;
    bool IsAnyThreadBusy() const;
    // Start a thread in a free slot (the caller checked it).
    void StartReader(int k, std::function<void()> work);
    void StartBuilder(std::function<void()> work);
    void StartDecoder(int k, std::function<void()> work);

    // Under the mutex: the decode record's list and slot.
    void SetDecodeSlot(int file, int slot);
    QStringList GetFilesToDecode(int file) const;
    int GetDecodeSlot(int file) const;

    // Under the mutex: the reader stored in a file's record.
    void StoreReader(CQVXXmlThreadData* data, std::unique_ptr<CQVXXmlPageData> reader);
    CQVXXmlPageData* GetReader(const CQVXXmlThreadData* data) const;

    // The turns in which files are named and the loading state is read or
    // set, in the order of a one-reader import: file 0's read, file 0's
    // build, file 1's read and so on. A read waits for its turn after
    // loading its file (the builds come in turn by themselves). Ending a
    // turn twice does nothing; every turn is ended however its read or build
    // ends, the build's by the reader when the file will not be built, and
    // all at once when the import is cancelled.
    void WaitForReadTurn(int file);
    void EndReadTurn(int file);
    void EndBuildTurn(int file);
    void EndAllTurns();

    // Joins every thread still running (without collecting).
    void JoinAll();

private:
    void EndTurn(int turn);

    mutable std::mutex m_mutex;
    std::condition_variable m_resultReady;
    std::condition_variable m_turnEnded;
    std::vector<std::unique_ptr<TQVXXmlThreadResult>> m_readerResults;
    std::unique_ptr<TQVXXmlThreadResult> m_builderResult;
    std::vector<std::unique_ptr<TQVXXmlThreadResult>> m_decoderResults;
    std::vector<int> m_fileStates;
    // Two turns a file: its read, then its build.
    std::vector<bool> m_turnsEnded;
    std::vector<std::unique_ptr<CQVXXmlThreadDecodeData>> m_decodeRecords;
    std::vector<std::thread> m_readerThreads;
    std::thread m_builderThread;
    std::vector<std::thread> m_decoderThreads;
    int m_decoderCount = -1;
};
