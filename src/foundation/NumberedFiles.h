#pragma once
// Files the program makes for itself in the work folder's "CopyImage" folder
// (private copies of pictures, rendered texts) are named by a number: the
// milliseconds since the system started, or the next free number when that
// one is taken. A name is taken by creating the file exclusively, so a file
// left by an earlier run, or made a moment ago by another caller, never
// stands for a new one.

#include <QString>

#include <functional>

// Milliseconds since start-up; the clock new numbers come from.
using TNumberClock = std::function<quint64()>;

quint64 MillisecondsSinceStart();

// "CopyImage" below the work (cache) folder; empty when there is no work folder.
QString GetImageCopyFolder();

// Creates a new, empty file "<number>.<extension>" in the folder, which must
// exist; the number is the clock's reading, or one above `*lastNumber` when
// that is not larger, and `*lastNumber` receives it. A null lastNumber shares
// one process-wide last number (guarded); a null clock reads
// MillisecondsSinceStart. The path of the file, empty when the folder
// refuses new files. Any thread.
QString CreateNumberedFile(const QString& folder, const QString& extension, const TNumberClock& clock = {},
                           quint64* lastNumber = nullptr);
