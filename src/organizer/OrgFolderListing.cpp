/*
 * Turns folders and dropped paths into one list of image paths. A dropped folder goes through the
 * recursive listing, a dropped file through the image check that the listing uses by default. The
 * caller's state passes through the whole recursion, so taking all sub-folders, once said deep
 * inside, also holds for folders still to come further up.
 */
#include "organizer/OrgFolderListing.h"

#include "foundation/ImageFileChecks.h"
#include "platform/LogicalCompare.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

bool IsUsableImage(const QString& path)
{
    return IsNotDotUnderscoreFile(path) && IsSupportedImageFile(path);
}

} // namespace

bool ListOrgFolderImages(const QString& folder, QStringList* out, bool subfolders, TOrgListingState& state,
                         bool byNameOnly)
{
    if (folder.isEmpty() || !out)
        return false;
    const QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        return false;
    QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    // Files and sub-folders are sorted together, so a sub-folder's images land where its name
    // falls: 2.jpg, then those of folder 5, then 10.jpg.
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return StrCmpLogicalW(a.fileName(), b.fileName()) < 0;
    });
    for (const QFileInfo& entry : entries) {
        const QString path = entry.filePath();
        if (!entry.isDir()) {
            if (byNameOnly ? IsNotDotUnderscoreFile(path) : IsUsableImage(path))
                out->append(path);
            continue;
        }
        if (!subfolders || entry.isSymLink())
            continue;
        if (state.subfolderAnswer == 1) {
            // The result is not looked at: a sub-folder that cannot be read adds nothing and the
            // entries after it still follow.
            ListOrgFolderImages(path, out, true, state, byNameOnly);
            continue;
        }
        bool all = false;
        // A refusal skips this one sub-folder, whatever was put in all.
        if (state.ask && state.ask(path, &all)) {
            state.subfolderAnswer = all ? 1 : 0;
            ListOrgFolderImages(path, out, true, state, byNameOnly);
        }
    }
    return true;
}

QStringList CollectOrgDroppedImages(const QStringList& dropped, TOrgListingState& state)
{
    QStringList images;
    for (const QString& path : dropped) {
        const QFileInfo info(path);
        if (info.isDir()) {
            ListOrgFolderImages(path, &images, true, state);
            state.subfolderAnswer = 0;
        } else if (IsUsableImage(path)) {
            images.append(path);
        }
    }
    return images;
}
