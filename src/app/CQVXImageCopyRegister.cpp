#include "app/CQVXImageCopyRegister.h"

#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "shared/PathUtilities.h"
#include "shared/ShellFileOperations.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <chrono>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;
// Enough for any run of names that earlier runs left behind.
constexpr int kMaxNameAttempts = 10000;

quint64 MillisecondsSinceStart()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return quint64(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

QString CopyFolder()
{
    const QString cache = GetAppFolderPath(APPFOLDER_CACHE);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/CopyImage");
}

// Fills the open, new target with the source's bytes; a target that did not
// receive them all is removed.
bool FillNewFile(const QString& source, QFile& target)
{
    QFile input(source);
    bool copied = input.open(QIODevice::ReadOnly);
    while (copied) {
        const QByteArray chunk = input.read(kCopyChunk);
        if (chunk.isEmpty()) {
            copied = input.error() == QFileDevice::NoError && input.atEnd();
            break;
        }
        copied = target.write(chunk) == chunk.size();
    }
    copied = target.flush() && copied;
    target.close();
    copied = copied && target.error() == QFileDevice::NoError;
    if (!copied)
        target.remove();
    return copied;
}

// Copies the source to a target that must not exist yet.
bool CopyToMissingFile(const QString& source, const QString& target)
{
    QFile file(target);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && FillNewFile(source, file);
}

} // namespace

CQVXImageCopyRegister::CQVXImageCopyRegister()
    : m_tickCount(MillisecondsSinceStart)
{
}

CQVXImageCopyRegister::CQVXImageCopyRegister(TickCount tickCount)
    : m_tickCount(std::move(tickCount))
{
}

const CQVX_FileManageData* CQVXImageCopyRegister::Find(const CQVX_FileManageData& record) const
{
    for (const CQVX_FileManageData& known : m_records) {
        if (known.IsSamePicture(record))
            return &known;
    }
    return nullptr;
}

QString CQVXImageCopyRegister::CreateCopy(const QString& source, const QString& folder)
{
    const QString extension = GetFileExtension(source);
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        const quint64 number = std::max(m_tickCount(), m_lastNumber + 1);
        m_lastNumber = number;
        const QString path = folder + u'/' + QString::number(number) + u'.' + extension;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return FillNewFile(source, file) ? path : QString();
        if (!FileExists(path))
            return QString(); // the folder refuses new files
    }
    return QString();
}

QString CQVXImageCopyRegister::CopyImageToWorkFolder(const QString& path)
{
    if (IsInCacheFolder(path))
        return path;
    CQVX_FileManageData record;
    if (!record.FillFromFile(path))
        return QString();
    const QString folder = CopyFolder();
    if (folder.isEmpty())
        return QString();

    std::lock_guard lock(m_mutex);
    if (const CQVX_FileManageData* known = Find(record)) {
        if (FileExists(known->copyPath))
            return known->copyPath;
        if (!CreateFolderTree(folder) || !CopyToMissingFile(path, known->copyPath))
            return QString();
        return known->copyPath;
    }
    if (!CreateFolderTree(folder))
        return QString();
    record.copyPath = CreateCopy(path, folder);
    if (record.copyPath.isEmpty())
        return QString();
    m_records.push_back(record);
    return record.copyPath;
}

QString CQVXImageCopyRegister::RestoreImageCopy(const QString& sourcePath, const QString& file)
{
    CQVX_FileManageData record;
    if (!record.FillFromFile(file))
        return QString();
    record.sourcePath = sourcePath;
    record.copyPath = file;

    std::lock_guard lock(m_mutex);
    const CQVX_FileManageData* known = Find(record);
    if (known == nullptr)
        return QString();
    if (!FileExists(known->copyPath)) {
        const QString folder = CopyFolder();
        if (folder.isEmpty() || !CreateFolderTree(folder) || !CopyToMissingFile(file, known->copyPath))
            return QString();
    }
    return known->copyPath;
}

void CQVXImageCopyRegister::ClearCopiedImages()
{
    std::lock_guard lock(m_mutex);
    QStringList copies;
    for (const CQVX_FileManageData& record : m_records) {
        if (FileExists(record.copyPath))
            copies.append(record.copyPath);
    }
    if (!copies.isEmpty())
        ShellDeleteFiles(copies, false, false);
    m_records.clear();
}

QString CQVXImageCopyRegister::GetOriginalImagePath(const QString& path) const
{
    if (!IsInCacheFolder(path))
        return path;
    std::lock_guard lock(m_mutex);
    for (const CQVX_FileManageData& record : m_records) {
        if (record.copyPath.compare(path, Qt::CaseInsensitive) == 0)
            return record.sourcePath;
    }
    return QString();
}
