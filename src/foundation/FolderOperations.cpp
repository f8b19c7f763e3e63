/*
 * Lists, searches, copies and deletes files and folders, and writes data and UTF-8 text with a
 * simple error code. The listings share one helper that asks a callback what to keep of each
 * entry, and the text writers all pass through WriteFileData, which sorts failures into error
 * codes. Whole-tree copying and deleting are left to the shared tree functions. The lists passed
 * in are appended to and not emptied, so results of several folders can be gathered in one.
 */
#include "foundation/FolderOperations.h"

#include "foundation/ImageFileChecks.h"
#include "foundation/StringFunctions.h"
#include "platform/CodePage.h"
#include "shared/FileTree.h"
#include "shared/PathUtilities.h"
#include "shared/ShellFileOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

namespace {

void SetError(int* error, int code)
{
    if (error != nullptr)
        *error = code;
}

// Appends what take gives for each entry (nothing for an empty text). Lists
// nothing once out holds more than the cap, or for an empty folder text.
template <typename Take>
bool ListCapped(const QString& folder, QStringList& out, Take take)
{
    // The cap is tested once per call, so a single large folder can take the list past it; later
    // calls then add nothing and still return true.
    if (out.size() > kMaxListedFiles || folder.isEmpty())
        return true;
    QStringList names;
    if (!ListFolderEntryNames(folder, names))
        return false;
    for (const QString& name : names) {
        const QString item = take(JoinEntryName(folder, name), name);
        if (!item.isEmpty())
            out.append(item);
    }
    return true;
}

} // namespace

bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool CreateTempFileName(const QString& folder, const QString& prefix, QString& path)
{
    const QString pattern = JoinEntryName(folder, prefix + QStringLiteral("XXXXXX.tmp"));
    if (pattern.isEmpty() || !CreateFolderTree(folder))
        return false;
    QTemporaryFile file(pattern);
    // The file has to outlive this object: it stays on disk, empty, to hold the name, and the
    // caller has to delete it.
    file.setAutoRemove(false);
    if (!file.open())
        return false;
    // The placeholder letters are replaced on opening, so the final name is known only now; on
    // failure path is unchanged.
    path = file.fileName();
    file.close();
    return true;
}

bool DeleteFolderRecursive(const QString& folder, QString* failedPath)
{
    return DeleteTree(folder, failedPath);
}

bool CopyFolderRecursive(const QString& source, const QString& target)
{
    // The target folder must already exist; otherwise nothing is copied and the result is false.
    return GetEntryType(target) == EEntryType::Folder && CopyTree(source, target);
}

bool ListSubfolders(const QString& folder, QStringList& out, bool fullPaths)
{
    return ListCapped(folder, out, [fullPaths](const QString& path, const QString& name) {
        // The empty text makes ListCapped drop the entry. isDir follows links, so a link to a
        // folder is listed as a folder.
        return QFileInfo(path).isDir() ? (fullPaths ? path : name) : QString();
    });
}

bool ListFileNames(const QString& folder, QStringList& out, bool withExtension)
{
    return ListCapped(folder, out, [withExtension](const QString& path, const QString& name) {
        if (QFileInfo(path).isDir())
            return QString();
        return withExtension ? name : RemoveFileExtension(name);
    });
}

bool CountFilesContaining(const QString& folder, const QString& text, int* count)
{
    if (folder.isEmpty())
        return true;
    QStringList names;
    if (!ListFolderEntryNames(folder, names))
        return false;
    int found = 0;
    for (const QString& name : names) {
        // Looks at this folder only and respects case, unlike FindFilesContaining, which descends
        // and ignores case.
        if (!QFileInfo(JoinEntryName(folder, name)).isDir() && name.contains(text, Qt::CaseSensitive))
            ++found;
    }
    if (count != nullptr)
        *count = found;
    return true;
}

bool FindFilesContaining(const QString& folder, QStringList& out, const QString& text)
{
    if (folder.isEmpty() || text.isEmpty())
        return false;
    QStringList names;
    if (!ListFolderEntryNames(folder, names))
        return false;
    for (const QString& name : names) {
        const QString path = JoinEntryName(folder, name);
        const EEntryType type = GetEntryType(path);
        // Links to folders are not descended: a link loop must not hold the search.
        if (type == EEntryType::Folder)
            FindFilesContaining(path, out, text);
        else if (!QFileInfo(path).isDir() && name.contains(text, Qt::CaseInsensitive))
            out.append(path);
    }
    return true;
}

bool GetFileLastWriteTime(const QString& path, QDateTime& time)
{
    // Waits for a file that is not there yet: up to 25 pauses of 20 ms, about half a second,
    // during which the calling thread is blocked.
    for (int attempt = 0; !FileExists(path); ++attempt) {
        if (attempt == 25)
            return false;
        QThread::msleep(20);
    }
    time = QFileInfo(path).lastModified().toLocalTime();
    return true;
}

bool WriteFileData(QIODevice* file, const void* data, qint64 size, int* error)
{
    if (file == nullptr || !file->isWritable() || size < 0 || (data == nullptr && size > 0)) {
        SetError(error, FILEERROR_GENERIC);
        return false;
    }
    auto* fileDevice = qobject_cast<QFileDevice*>(file);
    // An error left from an earlier operation would otherwise be reported as the cause of this
    // one.
    if (fileDevice)
        fileDevice->unsetError();
    const qint64 written = file->write(static_cast<const char*>(data), size);
    // Writes are flushed at once so that a full disk shows here, not at close.
    if (written == size && (!fileDevice || fileDevice->flush())) {
        SetError(error, FILEERROR_NONE);
        return true;
    }
    // Devices that are not files have no file error to ask for, so they end in the generic code.
    switch (fileDevice ? fileDevice->error() : QFileDevice::WriteError) {
    case QFileDevice::ResourceError:
        SetError(error, FILEERROR_DISK_FULL);
        break;
    case QFileDevice::PermissionsError:
        SetError(error, FILEERROR_ACCESS_DENIED);
        break;
    default:
        SetError(error, FILEERROR_GENERIC);
        break;
    }
    return false;
}

qint64 WriteUtf8Text(const QString& text, QIODevice* file, int* error)
{
    const QByteArray bytes = StringToUtf8(text);
    WriteFileData(file, bytes.constData(), bytes.size(), error);
    // This is the length of the encoded text even when writing failed; success shows only in
    // error.
    return bytes.size();
}

bool WriteUtf8TextFile(const QString& path, const QString& text)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QString lines = text;
    // The file is opened without text mode, so the line ends are made here. The text should carry
    // bare line feeds, as an existing "\r\n" would become "\r\r\n".
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    int error = FILEERROR_NONE;
    WriteUtf8Text(lines, &file, &error);
    file.close();
    // Asked after closing, so that an error raised by the close itself counts too.
    return error == FILEERROR_NONE && file.error() == QFileDevice::NoError;
}

int CopyNewFilesOfKind(const QStringList& files, const QString& folder, const QString& extension)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return 0;
    int copied = 0;
    for (const QString& path : files) {
        const QFileInfo info(path);
        if (!info.isFile() || !IsNotDotUnderscoreFile(path)
            || GetFileExtension(path).compare(extension, Qt::CaseInsensitive) != 0)
            continue;
        const QString target = QDir(folder).filePath(info.fileName());
        // Existing files are neither overwritten nor counted. Of two sources with the same file
        // name, the first one copied wins.
        if (QFileInfo::exists(target))
            continue;
        if (QFile::copy(path, target))
            ++copied;
    }
    return copied;
}
