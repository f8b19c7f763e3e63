/*
 * Carries out copies, moves, deletes and renames of path lists one entry at a time. ShellCopyFiles
 * is the core of copying and moving: it settles each target name, then hands the pair to CopyOne
 * or MoveOne, which choose a tree walk or a single-file step by entry type. Copying and deleting
 * carry on past a failed entry and fold the failure into the result, while renaming stops at the
 * first one. Nothing is kept between calls; the recursive listing shares only the caller's output
 * list, whose size is also its limit.
 */
#include "shared/ShellFileOperations.h"

#include "shared/FileTree.h"
#include "shared/PathUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace {

// The C calls take bytes, so the name is encoded first. The temporary lives to the end of the
// calling expression, long enough for constData() inside the same call.
QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// Accepts absolute paths only, and refuses the root even when it is spelled another way: "/tmp/.."
// cleans to "/" and fails.
bool IsUsablePath(const QString& path)
{
    return !path.isEmpty() && path.startsWith(kPathSeparator) && QDir::cleanPath(path) != QStringLiteral("/");
}

// "name (2).ext", "name (3).ext", ... in the target's folder.
QString FreeNameFor(const QString& target)
{
    const QString title = ExtractFileTitle(target);
    const QString extension = GetFileExtension(target);
    // Gives up after "(9999)" and returns an empty string, which ShellCopyFiles counts as a failed
    // entry.
    for (int n = 2; n < 10000; ++n) {
        QString name = title + QStringLiteral(" (%1)").arg(n);
        if (!extension.isEmpty())
            name += u'.' + extension;
        const QString candidate = BuildPathInSameFolder(target, name, true);
        if (GetEntryType(candidate) == EEntryType::Missing)
            return candidate;
    }
    return QString();
}

bool CopyOne(const QString& source, const QString& target)
{
    switch (GetEntryType(source)) {
    case EEntryType::Folder:
        return CopyTree(source, target);
    // Links share the file branch, so a link never starts a tree copy.
    case EEntryType::File:
    case EEntryType::Link:
        return CopyFileReplacing(source, target);
    case EEntryType::Missing:
        break;
    }
    return false;
}

bool MoveOne(const QString& source, const QString& target)
{
    const EEntryType type = GetEntryType(source);
    if (type == EEntryType::Missing)
        return false;
    // Tested before anything moves, because the copy route ends by deleting the whole source tree.
    if (type == EEntryType::Folder && !IsSafeTreeRoot(source))
        return false;
    const EEntryType existing = GetEntryType(target);
    // A plain rename covers the usual case; a folder that meets a folder is
    // merged, and another file system needs a copy.
    if ((existing == EEntryType::Missing || (type != EEntryType::Folder && existing != EEntryType::Folder))
        && std::rename(Native(source).constData(), Native(target).constData()) == 0)
        return true;
    // The source is removed only after the copy has fully succeeded. If that removal then fails
    // the result is false, although the target already exists.
    if (!CopyOne(source, target))
        return false;
    if (type == EEntryType::Folder)
        return DeleteTree(source);
    return ::unlink(Native(source).constData()) == 0;
}

bool NameMatches(const QString& name, const QString& pattern)
{
    // Needs its own case: the suffix rule below would look for names ending in ".*". For "*.jpg"
    // that rule compares the ending ".jpg", so "A.JPG" matches, and a lone "*" leaves an empty
    // ending that fits every name.
    if (pattern == QStringLiteral("*.*"))
        return true;
    if (pattern.startsWith(u'*'))
        return name.endsWith(QStringView(pattern).mid(1), Qt::CaseInsensitive);
    return name.startsWith(pattern, Qt::CaseInsensitive);
}

bool IsTaken(const QString& name, const QStringList& patterns, bool matchAny)
{
    int matched = 0;
    for (const QString& pattern : patterns)
        matched += NameMatches(name, pattern) ? 1 : 0;
    // With "a" and "*.jpg", the name "ab.txt" matches one of two: taken under matchAny, otherwise
    // not. An empty pattern list takes everything without matchAny and nothing with it.
    return matchAny ? matched > 0 : matched == patterns.size();
}

} // namespace

bool ShellCopyFiles(const QStringList& sources, const QStringList& targets, bool copy, bool renameOnCollision,
                    bool showUI)
{
    // The loop indexes targets by the position in sources, so a shorter list is refused before any
    // entry is touched. Surplus targets are ignored.
    if (sources.isEmpty() || targets.size() < sources.size())
        return false;
    bool ok = true;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const QString& source = sources[i];
        QString target = targets[i];
        if (!IsUsablePath(source) || !IsUsablePath(target)) {
            ok = false;
            continue;
        }
        // Compares cleaned spellings, so "/a/./b" equals "/a/b". An entry aimed at itself fails,
        // unless renameOnCollision is set; then it goes to a free name beside the original.
        const bool sameEntry = QDir::cleanPath(source) == QDir::cleanPath(target);
        if (GetEntryType(target) != EEntryType::Missing && (renameOnCollision || sameEntry)) {
            if (!renameOnCollision) {
                ok = false; // an entry onto itself
                continue;
            }
            target = FreeNameFor(target);
        }
        // The earlier result comes last in the && chain, so this entry is still processed after a
        // previous failure.
        ok = !target.isEmpty() && (copy ? CopyOne(source, target) : MoveOne(source, target)) && ok;
    }
    return ok;
}

// Two files of the same name from different folders get the same target: the second replaces the
// first, or receives a numbered name with renameOnCollision.
bool CopyFilesIntoFolder(const QStringList& files, const QString& folder, bool copy, bool renameOnCollision,
                         bool showUI)
{
    QStringList targets;
    for (const QString& file : files)
        targets.append(JoinEntryName(folder, ExtractFileName(file)));
    return ShellCopyFiles(files, targets, copy, renameOnCollision, showUI);
}

bool ShellDeleteFiles(const QStringList& files, bool allowUndo, bool showUI)
{
    if (files.isEmpty())
        return false;
    bool ok = true;
    for (const QString& path : files) {
        const EEntryType type = GetEntryType(path);
        // The tree guard covers folders in both modes, so it also applies before a move to the
        // trash.
        if (!IsUsablePath(path) || type == EEntryType::Missing || (type == EEntryType::Folder && !IsSafeTreeRoot(path))) {
            ok = false;
            continue;
        }
        // Each branch acts first and reads ok afterwards, so one failure does not stop later
        // deletions. A link takes the unlink branch, which removes the link and not what it points
        // to.
        if (allowUndo)
            ok = QFile::moveToTrash(path) && ok;
        else if (type == EEntryType::Folder)
            ok = DeleteTree(path) && ok;
        else
            ok = ::unlink(Native(path).constData()) == 0 && ok;
    }
    return ok;
}

bool RenameFilesShell(const QStringList& newPaths, const QStringList& currentPaths)
{
    // Order matters because each new name must be free at its turn: b to c followed by a to b can
    // work, while a to b first fails as b still exists.
    for (qsizetype i = 0; i < newPaths.size(); ++i) {
        const bool renamed = i < currentPaths.size() && IsUsablePath(currentPaths[i]) && IsUsablePath(newPaths[i])
                             && GetEntryType(newPaths[i]) == EEntryType::Missing
                             && QFile::rename(currentPaths[i], newPaths[i]);
        if (!renamed) {
            for (qsizetype j = 0; j < i; ++j)
                QFile::rename(newPaths[j], currentPaths[j]);
            return false;
        }
    }
    return true;
}

QByteArray CreateHDropFromFiles(const QStringList& files)
{
    if (files.isEmpty())
        return QByteArray();
    qsizetype characters = 0;
    for (const QString& file : files)
        characters += file.size() + 1;
    // For the single path "/a", characters is 3 and the block 30 bytes: 20 of header, 6 for the
    // name with its terminator, and 4 zeros that close the list.
    QByteArray block(2 * characters + 24, '\0');
    DROPFILES header;
    header.fWide = 1;
    WriteRecordLE(block.data(), header);
    qsizetype offset = sizeof(DROPFILES);
    for (const QString& file : files) {
        for (const QChar c : file) {
            WriteLE<WORD>(block.data() + offset, c.unicode());
            offset += 2;
        }
        offset += 2; // the name's terminator, already zero
    }
    return block;
}

bool ListFilesInFolder(const QString& folder, QStringList& out, const QStringList& patterns, bool matchAny,
                       bool recurse)
{
    // A full list counts as success, not failure. The test is "more than", so the list can reach
    // 30001 entries; repeating it on entry keeps the recursion from reading further folders.
    if (out.size() > kMaxListedFiles || folder.isEmpty())
        return true;
    std::vector<SFolderEntry> entries;
    if (!ListFolderEntries(folder, entries))
        return false;
    QStringList subfolders;
    // Listed names are single path parts, never "." or "..": one prefix
    // joins them all.
    const QString prefix = HasTrailingBackslash(folder) ? folder : folder + kPathSeparator;
    for (const SFolderEntry& entry : entries) {
        const QString& name = entry.name;
        const EEntryType type = entry.type;
        if (type == EEntryType::Missing || name.isEmpty())
            continue;
        QString path;
        path.reserve(prefix.size() + name.size());
        path.append(prefix).append(name);
        // When recursing, folders are never matched against the patterns. Without recursion a
        // folder is treated like any other entry and is listed if its name matches.
        if (recurse && type == EEntryType::Folder) {
            subfolders.append(path);
            continue;
        }
        // A link to a folder is not descended, so a link loop cannot hold a
        // recursive listing.
        if (recurse && type == EEntryType::Link && QFileInfo(path).isDir())
            continue;
        if (!IsTaken(name, patterns, matchAny))
            continue;
        if (out.size() > kMaxListedFiles)
            break;
        out.append(path);
    }
    // Visited only after the loop, which puts a folder's own files ahead of deeper ones. One
    // unreadable subfolder ends the whole listing, but paths already appended stay in out.
    for (const QString& subfolder : subfolders) {
        if (!ListFilesInFolder(subfolder, out, patterns, matchAny, recurse))
            return false;
    }
    return true;
}
