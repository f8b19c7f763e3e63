#pragma once
// Replacing a file whole, so that a reader never meets a half-written file and
// a failed write never costs the old contents.

#include <QByteArray>
#include <QString>

// Writes the bytes to a new, randomly named hidden file beside the path
// (created exclusively, given the old file's mode and owner), flushes it to
// disk and renames it over the path; a link's target is the file replaced. On
// any failure, a short write included, the new file is removed, the old file
// stays byte for byte as it was, and the result is false.
bool WriteFileReplacing(const QString& path, const QByteArray& bytes);
