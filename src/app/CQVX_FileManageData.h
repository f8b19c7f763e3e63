#pragma once
// One image copy in the work folder: the source file as the caller named it,
// with the size and last-write time it had when it was copied, and the copy's
// path. Two records stand for the same picture when their source paths are
// identical (exact case), their sizes equal and their times lie less than half
// a second apart.

#include <QString>
#include <QtGlobal>

struct CQVX_FileManageData {
    QString sourcePath;
    quint32 size = 0;         // low 32 bits of the file size
    qint64 modifiedMs = 0;    // last write, milliseconds since the epoch
    bool timeValid = false;   // a record without a valid time equals no other
    QString copyPath;

    // Takes the file's size and time with `path` as source path; false, and
    // the record unchanged, when the file is missing, empty or its time
    // cannot be read.
    bool FillFromFile(const QString& path);
    bool IsSamePicture(const CQVX_FileManageData& other) const;
};
