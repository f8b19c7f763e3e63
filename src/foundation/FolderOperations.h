#pragma once
// Folder copy, delete and listing on top of the guarded walks of
// shared/FileTree, a temporary file name, a file's last-write time, and the
// two write functions whose error convention all file writers share.
//
// Write error codes: 0 after a successful write, FILEERROR_DISK_FULL (13)
// when the disk is full, another non-zero code for any other failure. Callers
// start the code at 0 and treat non-zero as failure. Nothing here shows a
// window; a failed path goes back to the caller.

#include <QDateTime>
#include <QFileDevice>
#include <QString>
#include <QStringList>

enum EFileError {
    FILEERROR_NONE = 0,
    FILEERROR_GENERIC = 1,
    FILEERROR_ACCESS_DENIED = 5,
    FILEERROR_DISK_FULL = 13,
};

bool FileExists(const QString& path);

// Makes sure the folder exists and creates a new, empty, uniquely named file
// in it whose name starts with the prefix.
bool CreateTempFileName(const QString& folder, const QString& prefix, QString& path);

// The folder and everything in it; the entry that could not be removed goes
// to failedPath.
bool DeleteFolderRecursive(const QString& folder, QString* failedPath = nullptr);

// Every file and subfolder of source into target, which must exist; files of
// the same name are replaced. False when anything could not be copied.
bool CopyFolderRecursive(const QString& source, const QString& target);

// Copies the files of one kind (extension without dot, any case; not "._"
// files, no folders) into the folder, made when missing, never replacing a
// file there. The number copied.
int CopyNewFilesOfKind(const QStringList& files, const QString& folder, const QString& extension);

// Both list nothing and give true once out holds more than 30,000 entries or
// for an empty folder text; false when the folder cannot be read.
bool ListSubfolders(const QString& folder, QStringList& out, bool fullPaths);
bool ListFileNames(const QString& folder, QStringList& out, bool withExtension);

// Files of the folder whose name holds the text with its exact case. An empty
// folder text gives true and leaves count as it was.
bool CountFilesContaining(const QString& folder, const QString& text, int* count);
// Full paths of the files, here and in every subfolder, whose name holds the
// text without regard to case. False for an empty folder or text.
bool FindFilesContaining(const QString& folder, QStringList& out, const QString& text);

// Waits up to half a second for the file to appear; local time.
bool GetFileLastWriteTime(const QString& path, QDateTime& time);

// Any device: files are flushed after each write, so a full disk shows at
// once; other devices (a buffer in memory) report a short write as generic.
bool WriteFileData(QIODevice* file, const void* data, qint64 size, int* error);
// The text as UTF-8 without a terminator; returns the number of bytes, and
// the error code tells whether they were written.
qint64 WriteUtf8Text(const QString& text, QIODevice* file, int* error);
// Creates (or empties) the file and writes the text as UTF-8 without a
// byte-order mark, each line feed as carriage return and line feed. False
// when the file cannot be created or not everything reached the disk.
bool WriteUtf8TextFile(const QString& path, const QString& text);
