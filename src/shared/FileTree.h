#pragma once
// The walks under every recursive delete, copy and move of the program, with
// the guards that keep them inside the folder they were asked to work in:
// they refuse an empty or relative path, the root, the home folder and any
// folder that holds it, and they never follow a symbolic link (a link is
// removed or copied as a link, and a link given as the folder itself is
// refused).

#include <QString>
#include <QStringList>

#include <vector>

// True for a folder path that a recursive operation may work in.
bool IsSafeTreeRoot(const QString& folder);

// The names in a folder, "." and ".." left out, hidden entries included, in
// one stable order (letters without case first, then exact case) so that
// listings do not depend on the file system. False when it cannot be read.
bool ListFolderEntryNames(const QString& folder, QStringList& names);

// The entry itself, without following a final link.
enum class EEntryType { Missing, File, Folder, Link };
EEntryType GetEntryType(const QString& path);

// The entries of ListFolderEntryNames, in its order, each with its type as
// the folder listing gives it (the entry asked for itself only where the file
// system does not say), so that a folder of thousands of files costs one
// pass over its entries.
struct SFolderEntry {
    QString name;
    EEntryType type = EEntryType::Missing;
};
bool ListFolderEntries(const QString& folder, std::vector<SFolderEntry>& entries);

// Deletes the folder and everything in it. On failure the path that could not
// be removed goes to failedPath; what was deleted before stays deleted.
bool DeleteTree(const QString& folder, QString* failedPath = nullptr);

// Copies the contents of source into target (created when missing), replacing
// files of the same name and merging folders. Entries that cannot be copied
// are skipped and make the result false. Refuses a target inside the source.
bool CopyTree(const QString& source, const QString& target);

// Replaces the target file (or link) with a copy of the source file, or of
// the file a source link points to; a failed copy leaves the old target.
bool CopyFileReplacing(const QString& source, const QString& target);

// The path joined with a name that must be a plain entry name (not empty, no
// separator, not "." or ".."); empty otherwise.
QString JoinEntryName(const QString& folder, const QString& name);
