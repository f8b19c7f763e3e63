#pragma once
// Copying, moving, deleting and renaming sets of files, the dropped-files
// block of drag and drop, and filtered folder listings. Folders in a set are
// handled whole through the guarded walks of FileTree. Nothing here shows a
// window: every failure comes back through the result, and the caller on the
// GUI thread decides what to tell the user.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Listings stop growing once the list holds more than this many entries.
inline constexpr qsizetype kMaxListedFiles = 30000;

// Entry i of sources goes to entry i of targets (there must be at least as
// many targets). A file replaces one of the same name unless
// renameOnCollision asks for a free name ("name (2).ext"). True only when
// every entry arrived. showUI is accepted for the callers' sake; no window is
// shown here.
bool ShellCopyFiles(const QStringList& sources, const QStringList& targets, bool copy, bool renameOnCollision,
                    bool showUI);
bool CopyFilesIntoFolder(const QStringList& files, const QString& folder, bool copy, bool renameOnCollision,
                         bool showUI);

// Files, links and whole folders; with allowUndo they go to the trash. True
// only when every entry is gone.
bool ShellDeleteFiles(const QStringList& files, bool allowUndo, bool showUI);

// Renames currentPaths[i] to newPaths[i] in order, never over an existing
// entry. When one fails, the renames done before it are undone.
bool RenameFilesShell(const QStringList& newPaths, const QStringList& currentPaths);

// The dropped-files block: a 20-byte header (file list at 20, wide names),
// the paths as zero-terminated UTF-16LE and the closing zeros. Empty for an
// empty list.
QByteArray CreateHDropFromFiles(const QStringList& files);

// Appends folder + "/" + name for each entry whose name matches the patterns:
// "*.*" matches every name, "*rest" a name ending in rest, any other pattern a
// name beginning with it, all without case. With matchAny one pattern must
// match, else all of them (so no patterns take everything). With recurse only
// files are listed, each folder's own before those of its subfolders; links to
// folders are not descended. False when a folder cannot be read.
bool ListFilesInFolder(const QString& folder, QStringList& out, const QStringList& patterns, bool matchAny,
                       bool recurse);
