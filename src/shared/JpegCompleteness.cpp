#include "shared/JpegCompleteness.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// The Exif segment (and its thumbnail, which carries markers of its own)
// lies in the first 64 KB: a tail beyond them holds only the main picture.
constexpr qint64 kTail = 64 * 1024;
constexpr qint64 kWhole = 2 * kTail;
// A whole stream ends with its end marker, padding after it is short: the
// tail is read backwards in pieces, the first one small.
constexpr qint64 kFirstPiece = 4 * 1024;

enum class ELastMarker { kNone, kEnd, kScan };

// Which of the end-of-image and start-of-scan markers comes last in the bytes.
// The two byte pairs cannot overlap, so the first found from the back decides.
ELastMarker LastMarker(const char* data, qsizetype size)
{
    for (qsizetype at = size - 2; at >= 0; --at) {
        if (static_cast<unsigned char>(data[at]) != 0xFF)
            continue;
        const auto next = static_cast<unsigned char>(data[at + 1]);
        if (next == 0xD9)
            return ELastMarker::kEnd;
        if (next == 0xDA)
            return ELastMarker::kScan;
    }
    return ELastMarker::kNone;
}

bool HoldsScan(const char* data, qsizetype size)
{
    const char* end = data + size;
    for (const char* at = data; end - at >= 2; ++at) {
        at = static_cast<const char*>(std::memchr(at, 0xFF, std::size_t(end - at - 1)));
        if (at == nullptr)
            return false;
        if (static_cast<unsigned char>(at[1]) == 0xDA)
            return true;
    }
    return false;
}

using FReadAt = std::function<QByteArray(qint64 from, qint64 length)>;

// The bytes [from, from + length) of the stream: from `start` (its first bytes,
// already read) where it holds them, otherwise read. Short on a failed read.
QByteArray ReadRange(const FReadAt& readAt, const QByteArray& start, qint64 from, qint64 length)
{
    if (from + length <= start.size())
        return start.mid(from, length);
    return readAt(from, length);
}

// A start-of-scan somewhere in the first `size` bytes: `start` first, then
// the rest read in pieces, one byte of overlap keeping a marker that straddles
// two pieces.
bool HoldsScan(const FReadAt& readAt, const QByteArray& start, qint64 size)
{
    const qint64 atHand = std::min<qint64>(start.size(), size);
    if (HoldsScan(start.constData(), atHand))
        return true;
    qint64 at = std::max<qint64>(0, atHand - 1);
    while (size - at >= 2) {
        const qint64 length = std::min(kTail, size - at);
        const QByteArray bytes = readAt(at, length);
        if (bytes.size() != length)
            return false;
        if (HoldsScan(bytes.constData(), bytes.size()))
            return true;
        at += length - 1;
    }
    return false;
}

// The end marker follows the last start-of-scan in [from, size), and, for a
// range that starts the stream, a start-of-scan is there at all. The range is
// read from its end backwards with the same overlap; false when a read fails.
bool EndsItsScan(const FReadAt& readAt, const QByteArray& start, qint64 from, qint64 size)
{
    qint64 end = size;
    qint64 piece = kFirstPiece;
    while (end - from >= 2) {
        const qint64 begin = std::max(from, end - piece);
        const QByteArray bytes = ReadRange(readAt, start, begin, end - begin);
        if (bytes.size() != end - begin)
            return false;
        switch (LastMarker(bytes.constData(), bytes.size())) {
        case ELastMarker::kScan:
            return false;
        case ELastMarker::kEnd:
            return from > 0 || HoldsScan(readAt, start, size);
        case ELastMarker::kNone:
            break;
        }
        end = begin + 1;
        piece = kTail;
    }
    return false;
}

bool IsCompleteOfSize(const FReadAt& readAt, const QByteArray& start, qint64 size)
{
    return EndsItsScan(readAt, start, size > kWhole ? size - kTail : 0, size);
}

} // namespace

bool IsJpegDataComplete(const QByteArray& bytes)
{
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    if (size > kWhole)
        return LastMarker(data + size - kTail, kTail) == ELastMarker::kEnd;
    return LastMarker(data, size) == ELastMarker::kEnd && HoldsScan(data, size);
}

bool IsJpegDataComplete(QIODevice& device)
{
    if (device.isSequential())
        return true;
    const qint64 kept = device.pos();
    const auto readAt = [&device](qint64 from, qint64 length) {
        return device.seek(from) ? device.read(length) : QByteArray();
    };
    const bool complete = IsCompleteOfSize(readAt, QByteArray(), device.size());
    device.seek(kept);
    return complete;
}

bool IsJpegDataComplete(qint64 size, const QByteArray& start,
                        const std::function<QByteArray(qint64 from, qint64 length)>& readAt)
{
    return IsCompleteOfSize(readAt, start, size);
}
