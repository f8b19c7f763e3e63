#pragma once
// Reading image files into memory, and replacing a file whole. Files are opened once and closed at once:
// on Linux another program holding a file open does not stop us reading it.

#include <QByteArray>
#include <QString>

// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const QString& path, QByteArray* bytes);

// True when the path names an existing regular file (not a folder).
bool IsExistingFile(const QString& path);

// Writes the bytes to a new, randomly named hidden file beside the path
// (created exclusively, given the old file's mode and owner), flushes it to
// disk and renames it over the path; a link's target is the file replaced. On
// any failure, a short write included, the new file is removed, the old file
// stays byte for byte as it was, and the result is false.
bool WriteFileReplacing(const QString& path, const QByteArray& bytes);
