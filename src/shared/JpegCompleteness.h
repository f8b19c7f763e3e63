#pragma once
// Whether a JPEG stream holds its whole picture. A file cut short (an
// interrupted copy or download) still has a header that names its size, and
// the decoder fills the missing rows with grey without failing; such a file
// counts as unreadable, so the user is told instead of seeing a grey box.

#include <QByteArray>

#include <functional>

class QIODevice;

// True when the stream's last scan is followed by its end-of-image marker.
// Entropy-coded data never holds the marker's byte pair (0xFF is stuffed),
// so the end marker after the last start-of-scan proves the data complete.
// Only the stream's tail is read; the device's position is kept.
bool IsJpegDataComplete(QIODevice& device);
// The same over bytes held in memory.
bool IsJpegDataComplete(const QByteArray& bytes);
// The same for a stream of `size` bytes whose first bytes, `start`, are
// already at hand: only what they do not hold is read, by `readAt(from,
// length)`, which answers short when a read fails.
bool IsJpegDataComplete(qint64 size, const QByteArray& start,
                        const std::function<QByteArray(qint64 from, qint64 length)>& readAt);
