/*
 * Keeps a private copy of each unchanged source picture and maps paths both ways, between source
 * and copy. A request fills a record from the file and looks it up in m_records; a hit returns the
 * registered path, remaking a copy that has gone, while a miss creates a numbered file and
 * registers it only after all bytes arrived. SetCopiesAside moves the records to m_setAside while
 * another book is made, and either TakeCopiesBack or DropCopiesSetAside ends that state. m_mutex
 * guards both lists and m_lastNumber.
 */
#include "app/CQVXImageCopyRegister.h"

#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/NumberedFiles.h"
#include "shared/PathUtilities.h"
#include "shared/ShellFileOperations.h"

#include <QFile>
#include <QStringList>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;

// Fills the open, new target with the source's bytes; a target that did not
// receive them all is removed.
bool FillNewFile(const QString& source, QFile& target)
{
    QFile input(source);
    bool copied = input.open(QIODevice::ReadOnly);
    while (copied) {
        const QByteArray chunk = input.read(kCopyChunk);
        if (chunk.isEmpty()) {
            // An empty chunk means the end or a read error; only the end without an error counts
            // as a full copy.
            copied = input.error() == QFileDevice::NoError && input.atEnd();
            break;
        }
        copied = target.write(chunk) == chunk.size();
    }
    // flush stands before && so that it runs after a failed copy too. A full disk may show only
    // when buffered bytes go out, hence the error check after close.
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
    // NewOnly fails on an existing file, and && then skips FillNewFile, whose clean-up would
    // remove that file.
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

// The caller holds m_mutex; the pointer may go stale once m_records changes.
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
    const QString path = CreateNumberedFile(folder, GetFileExtension(source), m_tickCount, &m_lastNumber);
    if (path.isEmpty())
        return QString();
    // The numbered file already exists to reserve its name, so it is opened with Truncate rather
    // than NewOnly.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QFile::remove(path);
        return QString();
    }
    return FillNewFile(source, file) ? path : QString();
}

QString CQVXImageCopyRegister::CopyImageToWorkFolder(const QString& path)
{
    if (IsInCacheFolder(path))
        return path;
    CQVX_FileManageData record;
    if (!record.FillFromFile(path))
        return QString();
    const QString folder = GetImageCopyFolder();
    if (folder.isEmpty())
        return QString();

    std::lock_guard lock(m_mutex);
    if (const CQVX_FileManageData* known = Find(record)) {
        if (FileExists(known->copyPath))
            return known->copyPath;
        // The copy is remade under its registered path, so paths handed out earlier name a file
        // again.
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
    // The lookup needs the original source path together with the size and time just read from
    // file.
    record.sourcePath = sourcePath;
    record.copyPath = file;

    std::lock_guard lock(m_mutex);
    const CQVX_FileManageData* known = Find(record);
    if (known == nullptr)
        return QString();
    if (!FileExists(known->copyPath)) {
        const QString folder = GetImageCopyFolder();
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
    m_setAside.clear();
}

void CQVXImageCopyRegister::SetCopiesAside()
{
    std::lock_guard lock(m_mutex);
    // Appending keeps records already set aside: with 2 there and 3 current, 5 are set aside
    // afterwards.
    m_setAside.insert(m_setAside.end(), m_records.begin(), m_records.end());
    m_records.clear();
}

void CQVXImageCopyRegister::TakeCopiesBack()
{
    std::lock_guard lock(m_mutex);
    m_records = std::move(m_setAside);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    m_setAside.clear();
}

void CQVXImageCopyRegister::DropCopiesSetAside()
{
    std::lock_guard lock(m_mutex);
    m_setAside.clear();
}

QString CQVXImageCopyRegister::GetOriginalImagePath(const QString& path) const
{
    if (!IsInCacheFolder(path))
        return path;
    std::lock_guard lock(m_mutex);
    // The book shown while another is made or read still asks of its own.
    for (const auto* records : {&m_records, &m_setAside}) {
        for (const CQVX_FileManageData& record : *records) {
            if (record.copyPath.compare(path, Qt::CaseInsensitive) == 0)
                return record.sourcePath;
        }
    }
    return QString();
}
