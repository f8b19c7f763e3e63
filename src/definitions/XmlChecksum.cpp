#include "definitions/XmlChecksum.h"

#include "foundation/Base64AndDigests.h"
#include "shared/Sha256Context.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr qsizetype kBlockSize = 1024;
constexpr std::string_view kAttributeWord = "checksum";

enum class ValueSearch { NoWord, Found, Broken };

// Finds the checksum value in one block: the first occurrence of the word,
// then the text between the next two double quotes, all within the block.
// `open` and `close` receive the offsets of the two quotes.
ValueSearch FindValueInBlock(std::string_view block, size_t* open, size_t* close)
{
    const size_t word = block.find(kAttributeWord);
    if (word == std::string_view::npos)
        return ValueSearch::NoWord;
    *open = block.find('"', word + kAttributeWord.size());
    if (*open == std::string_view::npos)
        return ValueSearch::Broken;
    *close = block.find('"', *open + 1);
    if (*close == std::string_view::npos)
        return ValueSearch::Broken;
    return ValueSearch::Found;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool DigestMatchesHex(const BYTE digest[32], const char* hex)
{
    for (int i = 0; i < 32; ++i) {
        const int high = HexDigitValue(hex[2 * i]);
        const int low = HexDigitValue(hex[2 * i + 1]);
        if (high < 0 || low < 0 || digest[i] != BYTE(high * 16 + low))
            return false;
    }
    return true;
}

// Reads the device once in fixed blocks, hashing while it reads.
bool VerifyChecksumStream(QIODevice& device)
{
    CXmlChecksumStream stream;
    char block[kBlockSize];
    for (;;) {
        const qint64 count = device.read(block, kBlockSize);
        if (count < 0)
            return false;
        if (count == 0)
            break;
        stream.Add(QByteArrayView(block, qsizetype(count)));
    }
    return stream.Matches();
}

// The offsets of the first byte after the opening quote and of the closing
// quote of the value that the verifier would read.
bool FindChecksumValue(const QByteArray& bytes, qsizetype* begin, qsizetype* end)
{
    for (qsizetype start = 0; start < bytes.size(); start += kBlockSize) {
        const std::string_view block(bytes.constData() + start, size_t(std::min(kBlockSize, bytes.size() - start)));
        size_t open = 0;
        size_t close = 0;
        switch (FindValueInBlock(block, &open, &close)) {
        case ValueSearch::NoWord:
            continue;
        case ValueSearch::Broken:
            return false;
        case ValueSearch::Found:
            *begin = start + qsizetype(open) + 1;
            *end = start + qsizetype(close);
            return true;
        }
    }
    return false;
}

// The digest takes an int length; long texts go in pieces.
void HashPieces(Sha256Context& digest, const char* bytes, qsizetype size)
{
    constexpr qsizetype kPiece = qsizetype(1) << 20;
    for (qsizetype at = 0; at < size; at += kPiece)
        digest.Update(bytes + at, int(std::min(kPiece, size - at)));
}

} // namespace

void CXmlChecksumStream::TakeBlock(const char* block, qsizetype count)
{
    size_t open = 0;
    size_t close = 0;
    switch (FindValueInBlock(std::string_view(block, size_t(count)), &open, &close)) {
    case ValueSearch::NoWord:
        m_digest.Update(block, int(count));
        return;
    case ValueSearch::Broken:
        m_broken = true;
        return;
    case ValueSearch::Found:
        break;
    }
    if (close - open - 1 != size_t(kChecksumLength)) {
        m_broken = true;
        return;
    }
    std::memcpy(m_value, block + open + 1, kChecksumLength);
    m_digest.Update(block, int(open + 1));
    m_digest.Update(kChecksumMarker, int(kChecksumLength));
    m_digest.Update(block + close, int(count - qsizetype(close)));
    m_found = true;
}

void CXmlChecksumStream::Add(QByteArrayView bytes)
{
    const char* at = bytes.data();
    qsizetype left = bytes.size();
    // The value is looked for in the blocks the file test reads.
    while (left > 0 && !m_found && !m_broken) {
        const qsizetype take = std::min(left, kBlockSize - m_block.size());
        m_block.append(at, take);
        at += take;
        left -= take;
        if (m_block.size() == kBlockSize) {
            TakeBlock(m_block.constData(), m_block.size());
            m_block.clear();
        }
    }
    if (m_found && left > 0)
        HashPieces(m_digest, at, left);
}

bool CXmlChecksumStream::Matches()
{
    if (!m_found && !m_broken && !m_block.isEmpty())
        TakeBlock(m_block.constData(), m_block.size());
    m_block.clear();
    if (!m_found || m_broken)
        return false;
    BYTE result[32];
    m_digest.Final(result);
    return DigestMatchesHex(result, m_value);
}

bool VerifyFileChecksum(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return VerifyChecksumStream(file);
}

bool VerifyXmlChecksum(QIODevice& device)
{
    return VerifyChecksumStream(device);
}

bool VerifyXmlChecksum(const QByteArray& bytes)
{
    // The value the stream's test would read, found in the same blocks; the
    // rest is hashed where it lies.
    qsizetype begin = 0;
    qsizetype end = 0;
    if (!FindChecksumValue(bytes, &begin, &end) || end - begin != kChecksumLength)
        return false;
    Sha256Context digest;
    HashPieces(digest, bytes.constData(), begin);
    digest.Update(kChecksumMarker, int(kChecksumLength));
    HashPieces(digest, bytes.constData() + end, bytes.size() - end);
    BYTE result[32];
    digest.Final(result);
    return DigestMatchesHex(result, bytes.constData() + begin);
}

bool StampXmlChecksum(QByteArray& bytes)
{
    qsizetype begin = 0;
    qsizetype end = 0;
    if (!FindChecksumValue(bytes, &begin, &end))
        return false;
    QByteArray stamped = bytes;
    stamped.replace(begin, end - begin, kChecksumMarker, kChecksumLength);

    Sha256Context digest;
    HashPieces(digest, stamped.constData(), stamped.size());
    stamped.replace(begin, kChecksumLength, Sha256FinalHex(digest).toLatin1());

    // A longer value can push the closing quote past its block; such a file
    // would never verify, so it is refused rather than written.
    if (!VerifyXmlChecksum(stamped))
        return false;
    bytes = stamped;
    return true;
}
