#pragma once
// The project folder beside a saved book (the file's path without its
// extension) when a new save replaces an older one: only the picture folders
// a save of this program makes there are ever cleared, and only when the file
// being replaced is a book that had such a folder, so a folder of the user's
// that merely shares the book's name keeps every file.

#include <QString>
#include <QStringList>

// The sub-folders of a project folder that saves fill.
QStringList ProjectPictureFolderNames();

// Whether the file is a book container (checksum intact, not a template)
// saved with a project folder: save style 2 or 3.
bool IsContainerWithProjectFolder(const QString& path);

// In each picture folder of the project folder, removes what the staged
// folder of the same name does not hold (everything when `staged` is empty
// or lacks that folder), so that the project folder holds exactly the last
// save's pictures; other entries of the project folder stay. False when
// something could not be removed.
bool RemoveEntriesNotStaged(const QString& projectFolder, const QString& staged);
