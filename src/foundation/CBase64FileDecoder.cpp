/*
 * Collects Base64 text into blocks of a fixed length and writes their decoded bytes to a device.
 * Add decodes straight from the caller's text or fills a buffer first, DecodeBlock does the
 * decoding and writing, and Finish, called after the last Add, handles the short remainder. A
 * failed decode or write sets a flag that makes later calls of Add and Finish return false.
 */
#include "foundation/CBase64FileDecoder.h"

#include "foundation/Base64AndDigests.h"

#include <algorithm>

CBase64FileDecoder::CBase64FileDecoder(QIODevice& file, qsizetype blockChars)
    : m_file(file), m_blockChars(std::max<qsizetype>(4, (blockChars + 3) / 4 * 4))
{
    m_bytes.resize(size_t(m_blockChars / 4 * 3));
}

bool CBase64FileDecoder::Add(QByteArrayView text)
{
    const char* at = text.data();
    qsizetype left = text.size();
    while (left > 0 && !m_ended) {
        // Text after a block that ended in "=": not one clean text.
        if (m_lastBlockFilled)
            m_fillInside = true;
        // Whole blocks of the text itself need no copy.
        if (m_text.empty() && left >= m_blockChars) {
            DecodeBlock(at, m_blockChars);
            at += m_blockChars;
            left -= m_blockChars;
            continue;
        }
        if (m_text.capacity() < size_t(m_blockChars))
            m_text.reserve(size_t(m_blockChars));
        // With blocks of 8 and 5 characters held, at most 3 are taken, so the buffer never
        // outgrows a block.
        const qsizetype take = std::min(left, m_blockChars - qsizetype(m_text.size()));
        m_text.insert(m_text.end(), at, at + take);
        at += take;
        left -= take;
        if (qsizetype(m_text.size()) == m_blockChars) {
            DecodeBlock(m_text.data(), m_blockChars);
            m_text.clear();
        }
    }
    return !m_ended;
}

bool CBase64FileDecoder::Finish()
{
    if (!m_ended && !m_text.empty())
        DecodeBlock(m_text.data(), qsizetype(m_text.size()));
    m_text.clear();
    return !m_ended;
}

bool CBase64FileDecoder::DecodeBlock(const char* text, qsizetype size)
{
    const qsizetype decoded = DecodeBase64Block(text, size, m_bytes.data());
    if (decoded < 0) {
        m_ended = true;
        return false;
    }
    m_decodedBlock = true;
    // Fewer than three bytes per group means "=" fill: 8 characters giving 5 bytes instead of 6.
    m_lastBlockFilled = decoded < size / 4 * 3;
    const char* bytes = reinterpret_cast<const char*>(m_bytes.data());
    if (m_file.write(bytes, decoded) != decoded)
        m_ended = true;
    return !m_ended;
}
