#pragma once
// Where a fetched definition file is staged and how the staged tree goes
// into the definition folder.

#include <QString>

// The staged file of a target ("xml/a.xml" or "/xml/a.xml": a path below the
// staging folder with "/" separators). False for a target with an empty,
// "." or ".." part, a "\" or a NUL.
bool StagedTargetPath(const QString& staging, const QString& target, QString* path);

// Every file below the staging folder replaces (or joins) the file of the
// same relative path below root, all or nothing: each is first copied beside
// its target under a temporary name, then the targets are renamed over one
// after the other with the old files kept aside until all are in place. On
// any failure the old files are put back and nothing new stays. A target
// folder that resolves outside root (through a link, say) is refused. True
// also when there is no staging folder.
bool InstallStagedFiles(const QString& staging, const QString& root);

// The installer's file name: the last "/" segment of its address when that
// is a plain file name (no "\", control character, "." or ".."), else "update".
QString InstallerFileName(const QString& address);

// A free path for the name in the folder: the name itself, else
// "name (1).ext", "name (2).ext" and so on.
QString FreeFilePath(const QString& folder, const QString& name);
