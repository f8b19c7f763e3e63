#pragma once
// Small checks on definition files that need no parse: the id and version of
// a file read from its head, the product lists of the catalogue, and the paths
// that definition files name below the definition folder.

#include <QString>

// The first `id` attribute near the head of the file and the first `version`
// after it, found as plain bytes without parsing, so that a whole folder of
// definition files can be listed cheaply. True when both were found; on false
// both outputs keep their values.
bool ReadXmlFileIdAndVersion(const QString& path, QString* id, QString* version);

// True when the comma-separated `list` has an item (trimmed) equal to `value`
// or an item "ALL".
bool MatchListOrAll(const QString& value, const QString& list);

// Joins a path that a definition file gives (with or without a leading
// separator; "\" and "/" both separate folders) to the definition folder.
// False, with `path` untouched, when the result would lie outside the folder.
bool BuildDefinitionFilePath(const QString& definitionFolder, const QString& relativePath, QString* path);
