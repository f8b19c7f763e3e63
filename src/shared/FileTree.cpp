/*
 * Lists, copies and deletes folder trees through POSIX and Qt calls. DeleteTree and CopyTree check
 * the folders they are given once, then hand over to DeleteContents and CopyContents, which call
 * themselves for subfolders and do not repeat those checks. The walks get names from
 * ListFolderEntryNames, build paths with JoinEntryName and choose the action by GetEntryType,
 * which does not follow a final link. A delete stops at its first failure, whereas a copy goes on
 * and reports it at the end.
 */
#include "shared/FileTree.h"

#include "shared/PathUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// Folder paths compared by whole components.
bool IsSameOrInside(const QString& inner, const QString& outer)
{
    // The added separator keeps /data/pictures from counting as inside /data/pic; the root already
    // ends in one.
    return inner == outer || inner.startsWith(outer == QStringLiteral("/") ? outer : outer + kPathSeparator);
}

// The canonical form of the nearest existing ancestor, with the missing
// components after it.
QString CanonicalOfPossiblyMissing(const QString& path)
{
    QString existing = QDir::cleanPath(path);
    QString rest;
    // Moves missing components from existing to rest: with only /data present, /data/new/sub
    // splits into /data and /new/sub. The path must be absolute, which CopyTree has checked, so
    // that the walk ends at the root at the latest.
    while (GetEntryType(existing) == EEntryType::Missing && existing != QStringLiteral("/")) {
        const qsizetype separator = existing.lastIndexOf(kPathSeparator);
        rest = existing.mid(separator) + rest;
        existing = separator > 0 ? existing.left(separator) : QStringLiteral("/");
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return canonical == QStringLiteral("/") ? rest : canonical + rest;
}

bool CopyLink(const QString& source, const QString& target)
{
    QByteArray text(4096, '\0');
    const ssize_t length = ::readlink(Native(source).constData(), text.data(), size_t(text.size()));
    // readlink does not say that it cut the text, so a full buffer counts as failure.
    if (length < 0 || length >= text.size())
        return false;
    text.truncate(qsizetype(length));
    return ::symlink(text.constData(), Native(target).constData()) == 0;
}

// A missing entry counts as removed. unlink does not remove folders, so a folder at this path
// gives false.
bool RemoveEntry(const QString& path)
{
    return GetEntryType(path) == EEntryType::Missing || ::unlink(Native(path).constData()) == 0;
}

bool CopyContents(const QString& source, const QString& target)
{
    QStringList names;
    if (!ListFolderEntryNames(source, names))
        return false;
    bool ok = true;
    // Each result is joined with ok on the right, so that an earlier failure does not skip the
    // remaining copies.
    for (const QString& name : names) {
        const QString from = JoinEntryName(source, name);
        const QString to = JoinEntryName(target, name);
        switch (GetEntryType(from)) {
        case EEntryType::Folder:
            if (GetEntryType(to) == EEntryType::Missing)
                ::mkdir(Native(to).constData(), 0777);
            // Asking for the type again covers a failed mkdir and also refuses a link or file
            // standing where the folder should go, so the copy does not pass through a link.
            ok = GetEntryType(to) == EEntryType::Folder && CopyContents(from, to) && ok;
            break;
        case EEntryType::Link:
            // symlink fails on an existing name, so the old entry goes first; a folder there stays
            // and makes this step fail.
            ok = RemoveEntry(to) && CopyLink(from, to) && ok;
            break;
        case EEntryType::File:
            ok = CopyFileReplacing(from, to) && ok;
            break;
        case EEntryType::Missing:
            ok = false;
            break;
        }
    }
    return ok;
}

// Works depth first, since rmdir takes only empty folders. The call that meets the failure sets
// failedPath, and the outer calls return without overwriting it.
bool DeleteContents(const QString& folder, QString* failedPath)
{
    QStringList names;
    if (!ListFolderEntryNames(folder, names)) {
        if (failedPath != nullptr)
            *failedPath = folder;
        return false;
    }
    for (const QString& name : names) {
        const QString path = JoinEntryName(folder, name);
        bool removed = false;
        // A link to a folder has type Link, so it is unlinked and its target is left alone.
        if (GetEntryType(path) == EEntryType::Folder) {
            if (!DeleteContents(path, failedPath))
                return false;
            removed = ::rmdir(Native(path).constData()) == 0;
        } else {
            removed = RemoveEntry(path);
        }
        if (!removed) {
            if (failedPath != nullptr)
                *failedPath = path;
            return false;
        }
    }
    return true;
}

} // namespace

bool IsSafeTreeRoot(const QString& folder)
{
    if (folder.isEmpty() || !folder.startsWith(kPathSeparator))
        return false;
    const QString home = QDir::cleanPath(QDir::homePath());
    const QString canonicalHome = QFileInfo(home).canonicalFilePath();
    const QString cleaned = QDir::cleanPath(folder);
    // The canonical form catches a path that reaches the root or the home
    // folder through a link in one of its parents.
    const QString canonical = QFileInfo(cleaned).canonicalFilePath();
    for (const QString& candidate : {cleaned, canonical}) {
        if (candidate.isEmpty())
            continue;
        // Tests whether home lies in the candidate, not the reverse: for /home/user, both /home
        // and /home/user are refused, while /home/user/pictures passes.
        if (candidate == QStringLiteral("/") || IsSameOrInside(home, candidate)
            || (!canonicalHome.isEmpty() && IsSameOrInside(canonicalHome, candidate)))
            return false;
    }
    return true;
}

bool ListFolderEntryNames(const QString& folder, QStringList& names)
{
    names.clear();
    std::vector<SFolderEntry> entries;
    if (!ListFolderEntries(folder, entries))
        return false;
    names.reserve(qsizetype(entries.size()));
    for (SFolderEntry& entry : entries)
        names.append(std::move(entry.name));
    return true;
}

// Reads the folder once, building a sort key along with each name, then sorts and moves the
// entries out. The caller's list is emptied first, so it stays empty when the folder cannot be
// opened.
bool ListFolderEntries(const QString& folder, std::vector<SFolderEntry>& entries)
{
    entries.clear();
    DIR* dir = ::opendir(Native(folder).constData());
    if (dir == nullptr)
        return false;
    struct SListed {
        SFolderEntry entry;
        bool ascii = true;
        // A plain ASCII name's first 16 letters folded, packed so that
        // comparing the numbers compares the letters (a shorter name pads
        // with zeros, below every letter).
        quint64 key[2] = {0, 0};
    };
    std::vector<SListed> listed;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        SListed item;
        qsizetype length = 0;
        for (; name[length] != '\0'; ++length) {
            const auto c = static_cast<unsigned char>(name[length]);
            item.ascii = item.ascii && c < 0x80;
            if (length < 16) {
                const quint64 folded = c >= 'A' && c <= 'Z' ? c + 32 : c;
                // The first letter goes to the highest byte: Ab becomes 0x61 shifted by 56 plus
                // 0x62 shifted by 48. Letters 9 to 16 fill key[1] in the same way.
                item.key[length / 8] |= folded << (8 * (7 - length % 8));
            }
        }
        // Plain ASCII reads the same in every 8-bit encoding.
        item.entry.name = item.ascii ? QString::fromLatin1(name, length) : QFile::decodeName(name);
        switch (entry->d_type) {
        case DT_REG:
            item.entry.type = EEntryType::File;
            break;
        case DT_DIR:
            item.entry.type = EEntryType::Folder;
            break;
        case DT_LNK:
            item.entry.type = EEntryType::Link;
            break;
        default:
            // Reached when the listing gives no type, and for pipes, sockets and devices, which
            // then count as files. The flag keeps a link from being followed.
            struct stat info {};
            if (::fstatat(::dirfd(dir), name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                item.entry.type = EEntryType::Missing;
            else if (S_ISLNK(info.st_mode))
                item.entry.type = EEntryType::Link;
            else
                item.entry.type = S_ISDIR(info.st_mode) ? EEntryType::Folder : EEntryType::File;
            break;
        }
        listed.push_back(std::move(item));
    }
    ::closedir(dir);
    // Letters without case first, then exact case. Plain ASCII names, the
    // usual case, fold by their letters alone, as Qt's comparison does.
    const auto asciiCompare = [](const QString& a, const QString& b) {
        const qsizetype length = std::min(a.size(), b.size());
        const char16_t* x = reinterpret_cast<const char16_t*>(a.constData());
        const char16_t* y = reinterpret_cast<const char16_t*>(b.constData());
        for (qsizetype i = 0; i < length; ++i) {
            const char16_t p = x[i] >= u'A' && x[i] <= u'Z' ? char16_t(x[i] + 32) : x[i];
            const char16_t q = y[i] >= u'A' && y[i] <= u'Z' ? char16_t(y[i] + 32) : y[i];
            if (p != q)
                return p < q ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    };
    std::sort(listed.begin(), listed.end(), [&asciiCompare](const SListed& a, const SListed& b) {
        // Keys compare only between two ASCII names, and equal keys say nothing beyond 16 letters,
        // so the full names follow. A.txt and a.txt tie on keys and folded letters; exact case
        // then puts A.txt first.
        if (a.ascii && b.ascii) {
            if (a.key[0] != b.key[0])
                return a.key[0] < b.key[0];
            if (a.key[1] != b.key[1])
                return a.key[1] < b.key[1];
        }
        const int folded = a.ascii && b.ascii ? asciiCompare(a.entry.name, b.entry.name)
                                              : a.entry.name.compare(b.entry.name, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.entry.name.compare(b.entry.name, Qt::CaseSensitive) < 0;
    });
    entries.reserve(listed.size());
    for (SListed& item : listed)
        entries.push_back(std::move(item.entry));
    return true;
}

EEntryType GetEntryType(const QString& path)
{
    struct stat info {};
    // Any lstat failure, such as a denied parent folder, also reads as Missing.
    if (path.isEmpty() || ::lstat(Native(path).constData(), &info) != 0)
        return EEntryType::Missing;
    if (S_ISLNK(info.st_mode))
        return EEntryType::Link;
    return S_ISDIR(info.st_mode) ? EEntryType::Folder : EEntryType::File;
}

bool DeleteTree(const QString& folder, QString* failedPath)
{
    if (!IsSafeTreeRoot(folder) || GetEntryType(folder) != EEntryType::Folder) {
        if (failedPath != nullptr)
            *failedPath = folder;
        return false;
    }
    if (!DeleteContents(folder, failedPath))
        return false;
    if (::rmdir(Native(folder).constData()) != 0) {
        if (failedPath != nullptr)
            *failedPath = folder;
        return false;
    }
    return true;
}

bool CopyTree(const QString& source, const QString& target)
{
    if (!IsSafeTreeRoot(source) || !IsSafeTreeRoot(target) || GetEntryType(source) != EEntryType::Folder)
        return false;
    // Canonical forms are compared so that links in either path cannot hide a target inside the
    // source, where the walk could meet its own copies. The target may not exist yet, hence
    // CanonicalOfPossiblyMissing. Equal paths are refused too.
    const QString sourceCanonical = QFileInfo(source).canonicalFilePath();
    if (sourceCanonical.isEmpty() || IsSameOrInside(CanonicalOfPossiblyMissing(target), sourceCanonical))
        return false;
    // Created only after the inside test, so that a refusal leaves no new folder behind.
    if (GetEntryType(target) == EEntryType::Missing && !CreateFolderTree(target))
        return false;
    if (GetEntryType(target) != EEntryType::Folder)
        return false;
    return CopyContents(source, target);
}

bool CopyFileReplacing(const QString& source, const QString& target)
{
    if (GetEntryType(target) == EEntryType::Folder || GetEntryType(source) == EEntryType::Missing)
        return false;
    // Copied under a temporary name first, then renamed over the target: a
    // failed copy leaves the old file, and a link at the target is replaced,
    // never written through.
    const QString folder = GetFolderFromPath(target);
    QString temporary;
    // The temporary file sits in the target's own folder because rename cannot move a file between
    // file systems. The number n steps past names already taken, for at most 1000 tries.
    for (int n = 0; n < 1000 && temporary.isEmpty(); ++n) {
        const QString candidate =
            JoinEntryName(folder.isEmpty() ? QStringLiteral(".") : folder,
                          QStringLiteral(".%1.%2.part").arg(ExtractFileName(target)).arg(n));
        if (!candidate.isEmpty() && GetEntryType(candidate) == EEntryType::Missing)
            temporary = candidate;
    }
    if (temporary.isEmpty() || !QFile::copy(source, temporary))
        return false;
    if (std::rename(Native(temporary).constData(), Native(target).constData()) != 0) {
        ::unlink(Native(temporary).constData());
        return false;
    }
    return true;
}

// Rejecting separators and the two dot names keeps the result directly inside the folder.
// GetEntryType reads the empty result as Missing, so RemoveEntry unlinks nothing for it.
QString JoinEntryName(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")
        || name.contains(kPathSeparator))
        return QString();
    return HasTrailingBackslash(folder) ? folder + name : folder + kPathSeparator + name;
}
