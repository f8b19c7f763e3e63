#pragma once
// The image files of folders and drops that the organizer takes in. A folder
// is listed in natural name order; a sub-folder is taken after the user said
// so (or once the user said "all sub-folders" for this listing); links to
// folders are never followed, so a link loop cannot run away. Files whose
// names begin with "._" and files that are not usable images are skipped.

#include <QString>
#include <QStringList>

#include <functional>

// The sub-folder question: true to take the sub-folder in; *all set to take
// every further sub-folder without asking.
using FOrgSubfolderQuestion = std::function<bool(const QString& subfolderPath, bool* all)>;

// The sub-folder answer: 0 ask for each sub-folder, 1 take all.
struct TOrgListingState {
    int subfolderAnswer = 0;
    FOrgSubfolderQuestion ask; // null: sub-folders are skipped
};

// Appends the folder's images (and, with subfolders, those of the
// sub-folders the user takes). By name only, the files are not opened: their
// contents are left for whoever takes them in to judge. False, nothing added,
// for an empty folder path, no output or a folder that cannot be read.
bool ListOrgFolderImages(const QString& folder, QStringList* out, bool subfolders, TOrgListingState& state,
                         bool byNameOnly = false);

// The images of dropped paths in order: each folder listed with its
// sub-folders (the question coming again for every dropped folder), each
// file taken when it is a usable image without a "._" name.
QStringList CollectOrgDroppedImages(const QStringList& dropped, TOrgListingState& state);
