/*
 * Records a source file's size and last-write time and compares two such records to tell whether
 * they stand for the same picture.
 */
#include "app/CQVX_FileManageData.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstdlib>

namespace {

// The limit itself is outside: times 499 ms apart match, 500 ms apart do not.
constexpr qint64 kSameTimeMs = 500;

} // namespace

bool CQVX_FileManageData::FillFromFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0)
        return false;
    const QDateTime modified = info.lastModified();
    if (!modified.isValid())
        return false;
    sourcePath = path;
    // The size wraps at 4 GiB: 4294967301 bytes are kept as 5.
    size = quint32(quint64(info.size()) & 0xFFFFFFFFu);
    modifiedMs = modified.toMSecsSinceEpoch();
    timeValid = true;
    return true;
}

bool CQVX_FileManageData::IsSamePicture(const CQVX_FileManageData& other) const
{
    return sourcePath == other.sourcePath && size == other.size && timeValid && other.timeValid
           && std::llabs(modifiedMs - other.modifiedMs) < kSameTimeMs;
}
