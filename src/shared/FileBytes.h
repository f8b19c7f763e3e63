#pragma once
// Reading image files into memory. Files are opened once and closed at once:
// on Linux another program holding a file open does not stop us reading it.

#include <QByteArray>
#include <QString>

// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const QString& path, QByteArray* bytes);

// True when the path names an existing regular file (not a folder).
bool IsExistingFile(const QString& path);
