/*
 * Loads a file into memory in one read and tests whether a path names something other than a
 * folder.
 */
#include "shared/FileBytes.h"

#include <QFile>
#include <QFileInfo>

bool ReadWholeFile(const QString& path, QByteArray* bytes)
{
    bytes->clear();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    // A failed readAll shows only in error().
    return file.error() == QFileDevice::NoError;
}

bool IsExistingFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}
