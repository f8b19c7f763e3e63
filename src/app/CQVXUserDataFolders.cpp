/*
 * Makes the per-user folders from the installation, gives copied entries their resolved names and
 * merges a newer installation into the user's data. CreateUserDataFolders works through a fixed
 * table and sets the fill flag, which tells the start whether the copied names still need
 * resolving. First copies and renames end in MoveEntry, which refuses an existing target, while
 * the refresh and the product pictures copy into folders that may already be there. The public
 * steps return nothing: a folder or rename that fails is passed over, or ends that step early.
 */
#include "app/CQVXUserDataFolders.h"

#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "shared/FileTree.h"
#include "shared/PathUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace {

// ResolveNames adds it to the listed name and to the resolved one, so a resolver sees preset names
// without it.
const QString kPresetExtension = QStringLiteral(".qvxdata");

struct SFolderRow {
    int id;
    const char* installed; // below the installed folder; null: created empty
    bool fills;            // a made folder sets the fill flag
};

// The order of the work.
constexpr SFolderRow kFolderRows[] = {
    {APPFOLDER_DATA, nullptr, false},
    {APPFOLDER_MASK, "Data/Mask", true},
    {APPFOLDER_BOARD, "Data/Board", true},
    {APPFOLDER_SLOPPYBORDERS, "Data/SloppyBorders", true},
    {APPFOLDER_TEMPLATE, "Data/Template", true},
    {APPFOLDER_ILLUST, "Data/Illust", true},
    {APPFOLDER_GUIDELINE, "Data/GuideLine", true},
    {APPFOLDER_PAGETPL, "Data/PageTpl", true},
    {APPFOLDER_TEMPLATEAL, "Data/TemplateAL", false},
    {APPFOLDER_LAYOUTSET, "Data/LayoutSet", false},
    {APPFOLDER_DATA_ROOT, "Data/root", false},
    {APPFOLDER_ISLCACHE, nullptr, false},
    {APPFOLDER_PREVIEW, nullptr, false},
    {APPFOLDER_LAYOUTSETCACHE, nullptr, false},
    {APPFOLDER_USERDATA, "UserData", true},
};

// An empty path, as InstalledPath gives when the program folder is unknown, counts as no folder.
bool IsFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

// Like a move of the system: never over an existing entry.
bool MoveEntry(const QString& from, const QString& to)
{
    // A target that exists in any form, file or folder, gives false and leaves both entries alone.
    // Callers may pass JoinEntryName's result unchecked, since an empty path is refused too.
    return !from.isEmpty() && !to.isEmpty() && GetEntryType(to) == EEntryType::Missing && QDir().rename(from, to);
}

// Makes the folder as a copy of the installed one. True when the folder was
// made. An installed folder that is missing gives an empty folder.
bool MakeCopiedFolder(const QString& target, const QString& installed)
{
    if (!IsFolder(installed))
        return CreateFolderTree(target);
    const QString parent = QFileInfo(target).path();
    if (!CreateFolderTree(parent))
        return false;
    // The staging folder lies in the target's own parent, so the last step is a rename beside it
    // and not a second copy. For the target "Mask" its name is ".Mask-" and six random characters.
    QTemporaryDir staging(parent + QStringLiteral("/.") + QFileInfo(target).fileName() + QStringLiteral("-XXXXXX"));
    if (!staging.isValid())
        return false;
    // A complete copy has to outlive this object under its new name, so automatic removal is off
    // and the failure path deletes the folder itself.
    staging.setAutoRemove(false);
    if (CopyFolderRecursive(installed, staging.path()) && MoveEntry(staging.path(), target))
        return true;
    DeleteFolderRecursive(staging.path());
    return false;
}

// Whether every file and folder of `installed` is in `copy` with the same
// bytes (the copy may hold more).
bool HoldsCopyOf(const QString& copy, const QString& installed)
{
    std::vector<SFolderEntry> entries;
    // A folder that cannot be listed counts as different, which makes the caller copy again.
    if (!ListFolderEntries(installed, entries))
        return false;
    for (const SFolderEntry& entry : entries) {
        const QString from = JoinEntryName(installed, entry.name);
        const QString to = JoinEntryName(copy, entry.name);
        if (from.isEmpty() || to.isEmpty())
            return false;
        if (entry.type == EEntryType::Folder) {
            // The arguments stay in the order copy, installed. Swapped, the test would turn round,
            // and additional files in the user's folder would count as differences.
            if (GetEntryType(to) != EEntryType::Folder || !HoldsCopyOf(to, from))
                return false;
            continue;
        }
        // Sizes are compared first, so files of different length are never read. An entry that is
        // neither file nor folder makes the answer false.
        if (entry.type != EEntryType::File || GetEntryType(to) != EEntryType::File
            || QFileInfo(from).size() != QFileInfo(to).size())
            return false;
        QFile a(from);
        QFile b(to);
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
            return false;
    }
    return true;
}

} // namespace

QString CQVXUserDataFolders::InstalledPath(const QString& relative) const
{
    const QString base = m_installedFolder.isEmpty() ? GetAppFolderPath(APPFOLDER_PROGRAM) : m_installedFolder;
    // Without a base the result is empty and not "/Data/Mask", which would point at the root of
    // the file system.
    return base.isEmpty() ? QString() : base + u'/' + relative;
}

void CQVXUserDataFolders::CreateUserDataFolders()
{
    for (const SFolderRow& row : kFolderRows) {
        const QString folder = GetAppFolderPath(row.id);
        // Whatever already exists stays as it is, so the user's changes survive later starts; only
        // a missing folder is made.
        if (folder.isEmpty() || QFileInfo::exists(folder))
            continue;
        const bool made = row.installed == nullptr
                              ? CreateFolderTree(folder)
                              : MakeCopiedFolder(folder, InstalledPath(QString::fromLatin1(row.installed)));
        // The flag is never cleared here, so one folder is enough: making Mask sets it, making
        // only the preview folder does not.
        if (made && row.fills)
            m_filled = true;
    }
    // The product pictures follow the installation at every start; pictures
    // already in place are not written again (each copy waits for the disk).
    const QString products = GetAppFolderPath(APPFOLDER_PRODUCTIMAGE);
    if (!products.isEmpty() && CreateFolderTree(products)) {
        const QString installed = InstalledPath(QStringLiteral("Data/ProductImage"));
        // One missing or different file is enough to copy the whole tree again; pictures that only
        // the user's folder holds do not trigger it.
        if (IsFolder(installed) && !HoldsCopyOf(products, installed))
            CopyFolderRecursive(installed, products);
    }
}

void CQVXUserDataFolders::ResolveNames(const QString& folder, bool presetFiles, const Resolver& resolve)
{
    // All names are collected before the first rename, so the loop does not walk a folder that it
    // is changing.
    QStringList names;
    if (presetFiles)
        ListFileNames(folder, names, false);
    else
        ListSubfolders(folder, names, false);
    const QString extension = presetFiles ? kPresetExtension : QString();
    for (const QString& name : names) {
        const QString resolved = resolve(name);
        // A difference in case alone is no new name: where the file system ignores case, the
        // target would be the entry itself.
        if (resolved.compare(name, Qt::CaseInsensitive) == 0)
            continue;
        // A name that leaves the folder (or is none) is not a name.
        const QString target = JoinEntryName(folder, resolved + extension);
        // The resolved text is tested as well as the joined path, because the extension can hide a
        // bad name: an empty text would give the file name ".qvxdata".
        if (target.isEmpty() || resolved.isEmpty() || resolved.contains(u'/') || resolved == u"."
            || resolved == u"..")
            continue;
        // When two names resolve to the same text, the first rename takes it and the later entry
        // keeps its old name.
        MoveEntry(JoinEntryName(folder, name + extension), target);
    }
}

void CQVXUserDataFolders::ResolveCopiedDataNames(const Resolver& resolve) const
{
    for (int id : {APPFOLDER_TEMPLATE, APPFOLDER_MASK, APPFOLDER_SLOPPYBORDERS, APPFOLDER_GUIDELINE,
                   APPFOLDER_PAGETPL})
        ResolveNames(GetAppFolderPath(id), false, resolve);
    // Presets are single files, so their file names are resolved here instead of subfolder names.
    // None of these ids has a row of its own in kFolderRows.
    for (int id : {APPFOLDER_DROPSHADOW, APPFOLDER_EFFECT, APPFOLDER_KEYLINE, APPFOLDER_OVERLAY,
                   APPFOLDER_TRANSPARENT})
        ResolveNames(GetAppFolderPath(id), true, resolve);
}

void CQVXUserDataFolders::RenameOldTemplateFolders(const Resolver& resolve) const
{
    const QString data = GetAppFolderPath(APPFOLDER_DATA);
    if (data.isEmpty() || !CreateFolderTree(data))
        return;
    QStringList names;
    // The list comes from the installation, so only templates that are still installed are looked
    // for in the user's folder.
    ListSubfolders(InstalledPath(QStringLiteral("Data/Template")), names, false);
    const QString templates = GetAppFolderPath(APPFOLDER_TEMPLATE);
    for (const QString& name : names) {
        // The suffix is added before resolving, because the old name is a reference of its own:
        // for an installed "A" the folder resolve("A_OLD") moves to resolve("A"). If both exist,
        // both stay.
        const QString oldFolder = JoinEntryName(templates, resolve(name + QStringLiteral("_OLD")));
        const QString newFolder = JoinEntryName(templates, resolve(name));
        if (IsFolder(oldFolder) && !newFolder.isEmpty())
            MoveEntry(oldFolder, newFolder);
    }
}

void CQVXUserDataFolders::MergeInstalledMaterials(const Resolver& resolve) const
{
    const QString work = GetAppFolderPath(APPFOLDER_CACHE);
    const QString data = GetAppFolderPath(APPFOLDER_DATA);
    if (work.isEmpty() || data.isEmpty())
        return;
    const QString staging = work + QStringLiteral("/_Data");
    if (!CreateFolderTree(staging))
        return;
    for (const char* name : {"Mask", "SloppyBorders", "Template"}) {
        const QString folder = staging + u'/' + QLatin1String(name);
        if (!CreateFolderTree(folder))
            continue;
        CopyFolderRecursive(InstalledPath(QStringLiteral("Data/") + QLatin1String(name)), folder);
        // Names are resolved before the merge, so that installed entries meet the folders the user
        // already has under resolved names. Merged first, each would appear a second time under
        // its unresolved name.
        ResolveNames(folder, false, resolve);
    }
    // These four keep their installed names, just as ResolveCopiedDataNames leaves them out.
    for (const char* name : {"LayoutSet", "TemplateAL", "Illust", "Board"}) {
        const QString folder = staging + u'/' + QLatin1String(name);
        if (CreateFolderTree(folder))
            CopyFolderRecursive(InstalledPath(QStringLiteral("Data/") + QLatin1String(name)), folder);
    }
    if (CreateFolderTree(data))
        CopyFolderRecursive(staging, data);
    // Staging is removed whether or not the merge succeeded, so that its remains do not enter the
    // next refresh.
    DeleteFolderRecursive(staging);
    // rmdir removes the work folder only when it is empty.
    QDir().rmdir(work);
    const QString boxData = data + QStringLiteral("/boxData.xml");
    if (GetEntryType(boxData) == EEntryType::File)
        QFile::remove(boxData);
}
