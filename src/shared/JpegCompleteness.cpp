#include "shared/JpegCompleteness.h"

#include <QIODevice>

namespace {

// The Exif segment (and its thumbnail, which carries markers of its own)
// lies in the first 64 KB: a tail beyond them holds only the main picture.
constexpr qint64 kTail = 64 * 1024;
constexpr qint64 kWhole = 2 * kTail;

// The end marker follows the last start-of-scan in `bytes`; a tail with no
// start-of-scan at all only needs the end marker.
bool EndsItsScan(const QByteArray& bytes)
{
    const qsizetype end = bytes.lastIndexOf(QByteArray("\xFF\xD9", 2));
    if (end < 0)
        return false;
    const qsizetype scan = bytes.lastIndexOf(QByteArray("\xFF\xDA", 2));
    return scan < end;
}

} // namespace

bool IsJpegDataComplete(const QByteArray& bytes)
{
    if (bytes.size() > kWhole)
        return EndsItsScan(bytes.right(kTail));
    return bytes.contains(QByteArray("\xFF\xDA", 2)) && EndsItsScan(bytes);
}

bool IsJpegDataComplete(QIODevice& device)
{
    if (device.isSequential())
        return true;
    const qint64 kept = device.pos();
    const qint64 size = device.size();
    const qint64 from = size > kWhole ? size - kTail : 0;
    QByteArray bytes;
    if (device.seek(from))
        bytes = device.read(size - from);
    device.seek(kept);
    if (from > 0)
        return bytes.size() == size - from && EndsItsScan(bytes);
    return IsJpegDataComplete(bytes);
}
