/*
 * Turns a file into Base64 pieces. The constructor opens the file and works out from its size how
 * many bytes a piece covers and how many pieces there are; each write call then reads the next
 * range in blocks, encodes them and hands the text to the sink. Nothing seeks, so the file
 * position itself carries the order of the pieces.
 */
#include "foundation/CBase64FileChunks.h"

#include "foundation/Base64AndDigests.h"

#include <algorithm>

namespace {

// Bytes read at a time: a multiple of three, so that only a piece's last
// block can end in a part group.
constexpr qint64 kBlockBytes = 3 * 256 * 1024;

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
    // A length of 10 gives 3 groups: 9 bytes in, 12 characters out. Length 0 still gives one
    // group, so the division below never divides by zero.
    const qint64 groups = std::max<qint64>(1, (qint64(pieceLength) + 3) / 4);
    m_pieceBytes = groups * 3;
    m_count = int((m_size + m_pieceBytes - 1) / m_pieceBytes);
}

bool CBase64FileChunks::WriteNextPiece(const Sink& sink)
{
    if (!m_open || m_written >= m_count)
        return false;
    const qint64 begin = qint64(m_written) * m_pieceBytes;
    const qint64 end = std::min(m_size, begin + m_pieceBytes);
    ++m_written;
    m_bytes.resize(size_t(std::min(kBlockBytes, end - begin)));
    // Four spare characters hold a last part group: 4 bytes need 4 / 3 * 4 + 4 = 8.
    m_text.resize(m_bytes.size() / 3 * 4 + 4);
    for (qint64 at = begin; at < end;) {
        const qint64 want = std::min<qint64>(qint64(m_bytes.size()), end - at);
        qint64 got = 0;
        if (m_readWhole) {
            std::copy_n(m_whole.constData() + at, want, m_bytes.data());
            got = want;
        }
        while (got < want) {
            const qint64 read = m_file.read(m_bytes.data() + got, want - got);
            if (read <= 0)
                return false;
            got += read;
        }
        const qsizetype text =
            EncodeBase64Block(reinterpret_cast<const BYTE*>(m_bytes.data()), qsizetype(want), m_text.data());
        if (!sink(m_text.data(), text))
            return false;
        at += want;
    }
    return true;
}
