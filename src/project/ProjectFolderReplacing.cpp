/*
 * Trims the picture folders of a project folder down to what a staging folder holds, and tells
 * from a file's container front whether it is a book that had such a folder. The sub-folder names
 * come from one fixed list, which bounds what the clearing can touch. Entries are compared by name
 * and kind, level by level; nothing is copied here.
 */
#include "project/ProjectFolderReplacing.h"

#include "foundation/SaveStyle.h"
#include "project/ProjectContainer.h"

#include "shared/FileTree.h"

#include <QFile>

namespace {

// Removes from the folder every entry the staged folder lacks; folders that
// both hold are walked in turn. Links are removed as links.
bool RemoveMissingEntries(const QString& folder, const QString& staged)
{
    QStringList names;
    if (!ListFolderEntryNames(folder, names))
        return false;
    bool ok = true;
    for (const QString& name : names) {
        const QString path = JoinEntryName(folder, name);
        const QString stagedPath = staged.isEmpty() ? QString() : JoinEntryName(staged, name);
        const EEntryType type = GetEntryType(path);
        const EEntryType stagedType = stagedPath.isEmpty() ? EEntryType::Missing : GetEntryType(stagedPath);
        if (type == EEntryType::Folder) {
            // The call stands before `&& ok`, so an entry that cannot be removed does not keep the
            // others from being tried. A folder whose staged counterpart is a file or is absent
            // goes as a whole tree.
            ok = (stagedType == EEntryType::Folder ? RemoveMissingEntries(path, stagedPath) : DeleteTree(path)) && ok;
        } else if (stagedType == EEntryType::Missing || stagedType == EEntryType::Folder) {
            // A file staged under the same name stays, whatever its contents; a name that is a
            // folder on the staged side is cleared to make way for it.
            ok = QFile::remove(path) && ok;
        }
    }
    return ok;
}

} // namespace

QStringList ProjectPictureFolderNames()
{
    return {QStringLiteral("Picture"), QStringLiteral("Illust"), QStringLiteral("BackGround"),
            QStringLiteral("Board"),   QStringLiteral("Mask"),   QStringLiteral("Slopy")};
}

bool IsContainerWithProjectFolder(const QString& path)
{
    QFile file(path);
    if (GetEntryType(path) != EEntryType::File || !file.open(QIODevice::ReadOnly))
        return false;
    TQVXContainerFront front;
    if (!ReadContainerFront(file, &front) || !front.ChecksumMatches())
        return false;
    const TQVXContainerHeader& header = front.header;
    return header.templateMark == 0
           && (header.saveStyle == QVXSAVESTYLE_COPIED || header.saveStyle == QVXSAVESTYLE_LINKED);
}

bool RemoveEntriesNotStaged(const QString& projectFolder, const QString& staged)
{
    bool ok = true;
    for (const QString& name : ProjectPictureFolderNames()) {
        const QString folder = JoinEntryName(projectFolder, name);
        if (GetEntryType(folder) != EEntryType::Folder)
            continue;
        const QString stagedFolder = staged.isEmpty() ? QString() : JoinEntryName(staged, name);
        if (stagedFolder.isEmpty() || GetEntryType(stagedFolder) != EEntryType::Folder)
            ok = DeleteTree(folder) && ok;
        else
            ok = RemoveMissingEntries(folder, stagedFolder) && ok;
    }
    return ok;
}
