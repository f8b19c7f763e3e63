/*
 * Runs reader threads for the files of a book and keeps their work in file order. A scheduling
 * thread picks a slot with FreeReader, fills it with StartReader, sleeps in WaitForResult and
 * takes finished work in CollectResults; a reader delivers through HandOver. Each file has two
 * turns, read and build, and WaitForReadTurn holds a reader until both turns of all earlier files
 * have ended. m_mutex guards the results, file states, decode records and turns, while the thread
 * objects are left to the scheduling thread.
 */
#include "project/CQVXXmlThreadWnd.h"

#include "pagedata/CQVXXmlPageData.h"

#include <algorithm>

CQVXXmlThreadData::CQVXXmlThreadData() = default;
CQVXXmlThreadData::~CQVXXmlThreadData() = default;

CQVXXmlThreadWnd::CQVXXmlThreadWnd() : m_readerResults(1), m_readerThreads(1) {}

CQVXXmlThreadWnd::~CQVXXmlThreadWnd()
{
    JoinAll();
}

// Must run while no reader is active: pending results are dropped, and shrinking the list would
// destroy a joinable std::thread, which terminates the program. There are twice as many slots as
// simultaneous reads, because a reader waiting for its turn keeps its slot without counting as
// reading; a count of 4 gives 8 slots.
void CQVXXmlThreadWnd::SetReaderCount(int count)
{
    std::lock_guard lock(m_mutex);
    m_readingAtOnce = std::max(count, 1);
    m_readerResults.clear();
    m_readerResults.resize(size_t(2 * m_readingAtOnce));
    m_readerThreads.resize(size_t(2 * m_readingAtOnce));
}

// The other methods find a file by its position in these lists, and fileIndex is only stored in
// the record, so files are to be added in index order. File n owns turns 2n and 2n + 1.
void CQVXXmlThreadWnd::AddFile(int fileIndex)
{
    std::lock_guard lock(m_mutex);
    m_fileStates.push_back(kXmlFileWaiting);
    m_turnsEnded.push_back(false);
    m_turnsEnded.push_back(false);
    auto record = std::make_unique<CQVXXmlThreadDecodeData>();
    record->window = this;
    record->fileIndex = fileIndex;
    m_decodeRecords.push_back(std::move(record));
}

int CQVXXmlThreadWnd::GetFileCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_fileStates.size());
}

int CQVXXmlThreadWnd::GetFileState(int file) const
{
    std::lock_guard lock(m_mutex);
    return file >= 0 && file < int(m_fileStates.size()) ? m_fileStates[size_t(file)] : -1;
}

void CQVXXmlThreadWnd::SetFileState(int file, int state)
{
    std::lock_guard lock(m_mutex);
    if (file >= 0 && file < int(m_fileStates.size()))
        m_fileStates[size_t(file)] = state;
}

void CQVXXmlThreadWnd::CollectResults()
{
    std::vector<std::thread> finished;
    {
        std::lock_guard lock(m_mutex);
        for (auto& slot : m_readerResults) {
            if (slot)
                finished.push_back(OnThreadResult(std::move(slot)));
        }
    }
    // Each has handed over its last result and only returns now.
    for (std::thread& thread : finished) {
        if (thread.joinable())
            thread.join();
    }
}

// Called with m_mutex held. Reader slots count down from kXmlThreadSlotReader, so that value maps
// to thread 0 and one less to thread 1. Moving the thread out frees its slot for FreeReader.
std::thread CQVXXmlThreadWnd::OnThreadResult(std::unique_ptr<TQVXXmlThreadResult> result)
{
    std::thread finished;
    if (!result)
        return finished;
    const int file = result->fileIndex;
    const int k = kXmlThreadSlotReader - result->slot;
    if (k >= 0 && k < int(m_readerThreads.size()))
        finished = std::move(m_readerThreads[size_t(k)]);
    if (file >= 0 && file < int(m_fileStates.size())) {
        m_decodeRecords[size_t(file)]->filesToDecode = result->list;
        m_fileStates[size_t(file)] = result->fileState;
    }
    return finished;
}

void CQVXXmlThreadWnd::HandOver(std::unique_ptr<TQVXXmlThreadResult> result)
{
    {
        std::lock_guard lock(m_mutex);
        const int k = kXmlThreadSlotReader - result->slot;
        if (k >= 0 && k < int(m_readerResults.size()))
            m_readerResults[size_t(k)] = std::move(result);
    }
    m_resultReady.notify_all();
}

void CQVXXmlThreadWnd::WaitForResult(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    // Wakes for an uncollected result or for a turn wait begun since the last call, which may have
    // made room for another reader.
    m_resultReady.wait_for(lock, timeout, [this] {
        return m_waitsBegun != m_waitsSeen
               || std::any_of(m_readerResults.begin(), m_readerResults.end(),
                              [](const std::unique_ptr<TQVXXmlThreadResult>& slot) { return slot != nullptr; });
    });
    m_waitsSeen = m_waitsBegun;
}

// A thread that has finished its work still counts as busy until CollectResults has taken and
// joined it.
bool CQVXXmlThreadWnd::IsAnyThreadBusy() const
{
    return std::any_of(m_readerThreads.begin(), m_readerThreads.end(),
                       [](const std::thread& thread) { return thread.joinable(); });
}

int CQVXXmlThreadWnd::FreeReader() const
{
    int free = -1;
    int running = 0;
    for (size_t k = 0; k < m_readerThreads.size(); ++k) {
        if (m_readerThreads[k].joinable())
            ++running;
        else if (free < 0)
            free = int(k);
    }
    std::lock_guard lock(m_mutex);
    // Readers waiting for a turn are not counted: with a limit of 4, 5 running and 2 waiting leave
    // 3, so another may start. The result is -1 at the limit or when no slot is free.
    return running - m_turnWaiters < m_readingAtOnce ? free : -1;
}

void CQVXXmlThreadWnd::StartReader(int k, std::function<void()> work)
{
    // The slot must be free, as FreeReader reports it; assigning over a joinable std::thread
    // terminates the program.
    m_readerThreads[size_t(k)] = std::thread(std::move(work));
}

QStringList CQVXXmlThreadWnd::GetFilesToDecode(int file) const
{
    std::lock_guard lock(m_mutex);
    return file >= 0 && file < int(m_decodeRecords.size()) ? m_decodeRecords[size_t(file)]->filesToDecode
                                                            : QStringList();
}

void CQVXXmlThreadWnd::StoreReader(CQVXXmlThreadData* data, std::unique_ptr<CQVXXmlPageData> reader)
{
    std::lock_guard lock(m_mutex);
    data->reader = std::move(reader);
}

// The pointer stays owned by data and lasts until StoreReader replaces it; the lock covers
// fetching it, not using it.
CQVXXmlPageData* CQVXXmlThreadWnd::GetReader(const CQVXXmlThreadData* data) const
{
    std::lock_guard lock(m_mutex);
    return data->reader.get();
}

void CQVXXmlThreadWnd::WaitForReadTurn(int file)
{
    std::unique_lock lock(m_mutex);
    const auto turnCame = [this, file] {
        // File 2 waits for turns 0 to 3; file 0 has none to wait for and passes at once.
        const auto end = std::ptrdiff_t(std::clamp(2 * file, 0, int(m_turnsEnded.size())));
        return std::all_of(m_turnsEnded.begin(), m_turnsEnded.begin() + end, [](bool ended) { return ended; });
    };
    if (turnCame())
        return;
    // While this one waits the scheduler may start the next page's read.
    ++m_turnWaiters;
    ++m_waitsBegun;
    m_resultReady.notify_all();
    m_turnEnded.wait(lock, turnCame);
    --m_turnWaiters;
}

void CQVXXmlThreadWnd::EndTurn(int turn)
{
    {
        std::lock_guard lock(m_mutex);
        if (turn >= 0 && turn < int(m_turnsEnded.size()))
            m_turnsEnded[size_t(turn)] = true;
    }
    // All waiters are woken, since each waits for a different number of turns.
    m_turnEnded.notify_all();
}

void CQVXXmlThreadWnd::EndReadTurn(int file) { EndTurn(2 * file); }

void CQVXXmlThreadWnd::EndBuildTurn(int file) { EndTurn(2 * file + 1); }

// Releases every waiting reader when the work is given up; TurnsAbandoned then tells it that its
// turn did not come in the normal way.
void CQVXXmlThreadWnd::EndAllTurns()
{
    {
        std::lock_guard lock(m_mutex);
        m_turnsAbandoned = true;
        std::fill(m_turnsEnded.begin(), m_turnsEnded.end(), true);
    }
    m_turnEnded.notify_all();
}

bool CQVXXmlThreadWnd::TurnsAbandoned() const
{
    std::lock_guard lock(m_mutex);
    return m_turnsAbandoned;
}

// Takes no lock, as readers may need m_mutex to finish. A reader held in WaitForReadTurn returns
// only once its turns have ended, so they must end, for instance through EndAllTurns, for this
// join to complete.
void CQVXXmlThreadWnd::JoinAll()
{
    for (std::thread& thread : m_readerThreads) {
        if (thread.joinable())
            thread.join();
    }
}
