#pragma once
// Replacing a file whole, so that a reader never meets a half-written file and
// a failed write never costs the old contents.

#include <QByteArray>
#include <QString>

class QIODevice;

// Writes the bytes to a new, randomly named hidden file beside the path
// (created exclusively, given the old file's mode and owner), flushes it to
// disk and renames it over the path; a link's target is the file replaced. On
// any failure, a short write included, the new file is removed, the old file
// stays byte for byte as it was, and the result is false.
bool WriteFileReplacing(const QString& path, const QByteArray& bytes);

// The same with the bytes the device yields from its current position to its
// end, copied in blocks, so that a large file is never held in memory whole.
// `systemError` (may be null) receives the system's error code of the step
// that failed (errno), 0 on success.
bool WriteFileReplacingFrom(const QString& path, QIODevice& source, int* systemError);
