/*
 * Splits and joins path strings and wraps the Qt and POSIX file calls made on them. The string
 * functions look at the text alone: GetFolderFromPath, ExtractFileName and GetFileExtension find a
 * cut, and the title, extension and same-folder functions assemble their results from those cuts.
 * The file functions ask the disk on each call and keep no state between calls. CreateFolderTree
 * uses both sides, climbing with GetFolderFromPath and then making folders from the top down.
 */
#include "shared/PathUtilities.h"

#include "platform/CodePage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

#include <cstring>
#include <sys/stat.h>

namespace {

QString WithTrailingSeparator(const QString& path)
{
    return HasTrailingBackslash(path) ? path : path + kPathSeparator;
}

// stat follows symbolic links, so a link to a folder counts as a folder.
bool IsFolder(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// lstat looks at the entry itself, so a link whose target is gone still exists here, while
// IsFolder gives false for it.
bool ExistsAtAll(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

} // namespace

bool HasTrailingBackslash(const QString& path)
{
    return path.endsWith(kPathSeparator);
}

int CompareFolderPaths(const QString& a, const QString& b)
{
    return WithTrailingSeparator(a).compare(WithTrailingSeparator(b), Qt::CaseSensitive);
}

QString GetFileExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot before the last separator belongs to a folder: in "/a.b/c" the dot is at 2 and the
    // separator at 4, so the result is empty.
    if (dot < 0 || dot < path.lastIndexOf(kPathSeparator))
        return QString();
    return path.mid(dot + 1);
}

QString ExtractFileName(const QString& path)
{
    const qsizetype separator = path.lastIndexOf(kPathSeparator);
    if (separator < 0 || path == QStringLiteral("/"))
        return path;
    return path.mid(separator + 1);
}

QString ExtractFileTitle(const QString& path)
{
    const QString name = ExtractFileName(path);
    const QString extension = GetFileExtension(name);
    // A name that ends in a dot has an empty extension and is returned whole, dot included. For
    // "a.jpg" the cut is 5 - 3 - 1, which leaves "a".
    if (extension.isEmpty())
        return name;
    return name.left(name.size() - extension.size() - 1);
}

QString GetFolderFromPath(const QString& path)
{
    const qsizetype separator = path.lastIndexOf(kPathSeparator);
    if (separator < 0 || path == QStringLiteral("/"))
        return QString();
    if (separator == 0)
        return QStringLiteral("/");
    return path.left(separator);
}

QString ChangeFileExtension(const QString& path, const QString& extension)
{
    const QString current = GetFileExtension(path);
    // A trailing dot gives an empty extension just as a missing dot does, so it is tested
    // separately; "a." with "png" becomes "a.png" and not "a..png". The extension is passed
    // without its dot.
    const bool hasDot = !current.isEmpty() || ExtractFileName(path).endsWith(u'.');
    if (!hasDot)
        return path + u'.' + extension;
    return path.left(path.size() - current.size()) + extension;
}

QString BuildPathInSameFolder(const QString& path, const QString& name, bool noExtension)
{
    const QString folder = GetFolderFromPath(path);
    QString result = folder.isEmpty() ? name : WithTrailingSeparator(folder) + name;
    if (!noExtension)
        result += u'.' + GetFileExtension(path);
    return result;
}

bool EndsWithNewline(const QString& text)
{
    return text.endsWith(u'\n');
}

QString MultiByteToNewWideString(const char* text, UINT codePage)
{
    if (text == nullptr)
        return QString();
    const QByteArray bytes(text, qsizetype(std::strlen(text)));
    QString result;
    if (codePage == CP_SHIFT_JIS)
        result = Cp932ToString(bytes);
    else if (codePage == CP_UTF8)
        result = Utf8ToString(bytes);
    else
        return QString();
    // A null string is reserved for a null text or a code page not handled here, so an empty
    // conversion result is turned into an empty string that is not null.
    return result.isNull() ? QStringLiteral("") : result;
}

// Climbs from the path to its top, collecting the parents in chain, then creates what is missing
// in the opposite order because mkdir makes one level at a time. For "a/b/c" the chain is "a",
// "a/b", "a/b/c".
bool CreateFolderTree(const QString& path)
{
    if (path.isEmpty())
        return false;
    if (ExistsAtAll(path))
        return IsFolder(path);

    QStringList chain;
    QString current = path;
    for (;;) {
        // This catches a file on the way, and also a link with no target, before anything has been
        // created.
        if (ExistsAtAll(current) && !IsFolder(current))
            return false;
        chain.prepend(current);
        const QString parent = GetFolderFromPath(current);
        if (parent.isEmpty() || parent == current)
            break;
        current = parent;
    }
    // The top of the chain (the root, or the first folder of a relative path)
    // is never created here.
    if (!IsFolder(chain.front()))
        return false;
    for (qsizetype i = 1; i < chain.size(); ++i) {
        // Besides existing parents this passes over the second spelling of a folder: "/x/y/" puts
        // both "/x/y" and "/x/y/" in the chain, and making the first makes the second exist.
        if (IsFolder(chain[i]))
            continue;
        // mkdir also fails when another process has made the folder since the test above; the
        // second IsFolder accepts that case.
        if (::mkdir(QFile::encodeName(chain[i]).constData(), 0777) != 0 && !IsFolder(chain[i]))
            return false;
    }
    return true;
}

int GetImageFileKind(const QString& path)
{
    struct SKind {
        const char* extension;
        int kind;
    };
    static constexpr SKind kinds[] = {
        {"JPEG", IMAGEKIND_JPEG}, {"JPG", IMAGEKIND_JPEG},  {"JFIF", IMAGEKIND_JPEG}, {"TIFF", IMAGEKIND_TIFF},
        {"TIF", IMAGEKIND_TIFF},  {"PNG", IMAGEKIND_PNG},   {"BMP", IMAGEKIND_BMP},   {"GIF", IMAGEKIND_GIF},
        {"PSD", IMAGEKIND_PSD},   {"X3F", IMAGEKIND_X3F},   {"AVI", IMAGEKIND_AVI},   {"MPG", IMAGEKIND_MPEG},
        {"MPEG", IMAGEKIND_MPEG}, {"WMV", IMAGEKIND_WMV},   {"MP4", IMAGEKIND_MP4},
    };
    const QString extension = GetFileExtension(path);
    for (const SKind& k : kinds) {
        if (extension.compare(QLatin1String(k.extension), Qt::CaseInsensitive) == 0)
            return k.kind;
    }
    return IMAGEKIND_UNKNOWN;
}

bool GetFileSizeOfPath(const QString& path, DWORD* size)
{
    DWORD value = 0;
    QFile file(path);
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly))
        value = DWORD(quint64(file.size()) & 0xFFFFFFFFu);
    // The size is written on failure too, as 0, whereas GetFileModifiedTime leaves its output
    // alone when it fails.
    if (size != nullptr)
        *size = value;
    return value != 0;
}

bool GetFileModifiedTime(const QString& path, QDateTime* time)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    if (time != nullptr)
        *time = info.lastModified().toLocalTime();
    return true;
}

QString ResolveShortcutPath(const QString& shortcutPath)
{
    const QFileInfo info(shortcutPath);
    if (shortcutPath.isEmpty() || !info.isSymLink())
        return QString();
    return info.symLinkTarget();
}

bool IsFolderWritable(const QString& folder)
{
    if (folder.isEmpty() || !IsFolder(folder))
        return false;
    QTemporaryFile file(WithTrailingSeparator(folder) + QStringLiteral("$$$XXXXXX.tmp"));
    if (!file.open())
        return false;
    const QByteArray block(261, '\0');
    // flush pushes the buffered block to the file system, so a write error shows up here rather
    // than after the result has been decided.
    const bool written = file.write(block) == block.size() && file.flush();
    file.close();
    return written && file.remove();
}

bool OpenFileWithRetry(QFile* file, const QString& path, QIODevice::OpenMode mode, int timeoutMs)
{
    if (file == nullptr || path.isEmpty() || !ExistsAtAll(path))
        return false;
    const qint64 limit = timeoutMs == 0 ? 2000 : timeoutMs;
    QElapsedTimer clock;
    clock.start();
    file->setFileName(path);
    for (;;) {
        if (file->open(mode))
            return true;
        // The limit is tested after an attempt, so the file is tried at least once. With a limit
        // of 50 the first try fails at 0 ms, the thread sleeps 100 ms, and a second try is made
        // before giving up.
        if (limit >= 0 && clock.elapsed() >= limit)
            return false;
        QThread::msleep(100);
    }
}

// The file is really opened with the given mode, so a mode that truncates empties it.
bool WaitUntilFileOpenable(const QString& path, QIODevice::OpenMode mode, int timeoutMs)
{
    QFile file;
    if (!OpenFileWithRetry(&file, path, mode, timeoutMs))
        return false;
    file.close();
    return true;
}
