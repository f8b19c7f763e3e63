/*
 * Encodes a file on a helper thread and passes the text to a sink on the caller's thread. Blocks
 * travel from EncodeBlocks to WriteNextPiece through m_ready, and their used buffers go back
 * through m_spare. m_mutex guards both containers and the two flags, and m_changed wakes either
 * side. The constructor fixes sizes and counts before the helper starts, so both threads read them
 * without the lock.
 */
#include "foundation/CBase64FileChunks.h"

#include "foundation/Base64AndDigests.h"

#include <algorithm>

namespace {

// Bytes read at a time: a multiple of three, so that only a piece's last
// block can end in a part group.
constexpr qint64 kBlockBytes = 3 * 256 * 1024;
// Blocks the helper may have encoded ahead of the sink.
constexpr size_t kBlocksAhead = 3;

} // namespace

CBase64FileChunks::CBase64FileChunks(const QString& path, UINT pieceLength) : m_file(path)
{
    m_open = m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!m_open)
        return;
    m_size = m_file.size();
    if (m_size == 0) {
        m_whole = m_file.readAll();
        m_open = m_file.error() == QFileDevice::NoError;
        m_readWhole = true;
        m_size = m_whole.size();
    }
    // A piece length of 10 gives 3 groups, so 9 bytes and 12 characters a piece; a length of 0
    // still gives one group. The count rounds up: 20 bytes make pieces of 9, 9 and 2.
    const qint64 groups = std::max<qint64>(1, (qint64(pieceLength) + 3) / 4);
    m_pieceBytes = groups * 3;
    m_count = int((m_size + m_pieceBytes - 1) / m_pieceBytes);
}

CBase64FileChunks::~CBase64FileChunks()
{
    {
        // Set under the lock, or the helper could test its wait condition, miss the flag and sleep
        // through the notify. The join must finish before the members the helper uses are
        // destroyed.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_helper.joinable())
        m_helper.join();
}

// `at` matters only for m_whole: m_file is read on from where the last block ended, so blocks must
// be asked for in file order.
bool CBase64FileChunks::EncodeBlock(qint64 at, qint64 size, std::vector<char>& bytes, SBlock& block)
{
    bytes.resize(size_t(size));
    qint64 got = 0;
    if (m_readWhole) {
        std::copy_n(m_whole.constData() + at, size, bytes.data());
        got = size;
    }
    while (got < size) {
        const qint64 read = m_file.read(bytes.data() + got, size - got);
        if (read <= 0)
            return false;
        got += read;
    }
    // Leaves room for a part group: 4 bytes need 4 / 3 * 4 + 4 = 8 characters. block.size holds
    // the length really used.
    block.text.resize(size_t(size) / 3 * 4 + 4);
    block.size = EncodeBase64Block(reinterpret_cast<const BYTE*>(bytes.data()), qsizetype(size), block.text.data());
    return true;
}

void CBase64FileChunks::EncodeAhead()
{
    EncodeBlocks();
    {
        // Set whichever way EncodeBlocks returns; otherwise WriteNextPiece would wait forever on
        // an empty queue.
        std::lock_guard lock(m_mutex);
        m_helperDone = true;
    }
    m_changed.notify_all();
}

void CBase64FileChunks::EncodeBlocks()
{
    std::vector<char> bytes;
    for (int piece = 0; piece < m_count; ++piece) {
        const qint64 begin = qint64(piece) * m_pieceBytes;
        const qint64 end = std::min(m_size, begin + m_pieceBytes);
        for (qint64 at = begin; at < end;) {
            // A block stops at its piece's end: a piece of 900000 bytes goes as 786432 and 113568.
            const qint64 want = std::min(kBlockBytes, end - at);
            SBlock block;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_stopping || m_ready.size() < kBlocksAhead; });
                if (m_stopping)
                    return;
                if (!m_spare.empty()) {
                    block.text = std::move(m_spare.back());
                    m_spare.pop_back();
                }
            }
            const bool read = EncodeBlock(at, want, bytes, block);
            block.read = read;
            block.piece = piece;
            at += want;
            block.lastOfPiece = at >= end || !read;
            {
                std::lock_guard lock(m_mutex);
                m_ready.push_back(std::move(block));
            }
            m_changed.notify_all();
            // A file that ended early has no more blocks to give.
            if (!read)
                return;
        }
    }
}

bool CBase64FileChunks::WriteNextPiece(const Sink& sink)
{
    if (!m_open || m_written >= m_count)
        return false;
    // Counted before anything is written, so a refused piece is not tried again; the next call
    // takes the piece after it.
    const int piece = m_written++;
    if (!m_helper.joinable())
        m_helper = std::thread([this] { EncodeAhead(); });
    for (;;) {
        SBlock block;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_ready.empty() || m_helperDone; });
            if (m_ready.empty())
                return false;
            block = std::move(m_ready.front());
            m_ready.pop_front();
        }
        m_changed.notify_all();
        if (!block.read)
            return false;
        // What is left of a piece whose sink refused a block is passed over.
        if (block.piece < piece) {
            std::lock_guard lock(m_mutex);
            m_spare.push_back(std::move(block.text));
            continue;
        }
        const bool taken = sink(block.text.data(), block.size);
        const bool last = block.lastOfPiece;
        {
            std::lock_guard lock(m_mutex);
            m_spare.push_back(std::move(block.text));
        }
        if (!taken)
            return false;
        if (last)
            return true;
    }
}
