#pragma once
// The file rules of the page-data readers. Page data is outside input: names
// and paths in it never choose where the reader writes, and what a reader
// makes goes into new files of the cache folders only.

#include "platform/XmlDom.h"

#include <QString>
#include <QStringView>

#include <vector>

// The last component of a name from page data (either separator); empty for
// "", "." and "..".
QString SafeFileName(const QString& name);

// `folder` followed directly by `relative` (separators as "/"), when the
// cleaned result lies inside the folder; empty otherwise or for an empty folder.
QString JoinInsideFolder(const QString& folder, const QString& relative);

// An existing file that the program can read as an image.
bool IsReadableImageFile(const QString& path);

// Creates a new empty file for `name` in the folder: the name itself, or
// "title (n).ext" from n = 2 on, the first whose file and, with
// `withBase64Text`, whose ".base64" text are both free. The path of the file
// that was created (the ".base64" text when `createBase64Text`), empty when
// none could be made.
QString CreateFreeCacheFile(const QString& folder, const QString& name, bool withBase64Text, bool createBase64Text);

// A new empty file "title-n.ext" in the folder, n from `first` up to the
// first free one; empty when none could be made.
QString CreateNumberedCacheFile(const QString& folder, const QString& title, const QString& extension, int first);

// Copies the source's bytes into `target`, an existing file the caller made.
bool CopyIntoFile(const QString& source, const QString& target);

// Appends the text to the file as UTF-16LE code units (no byte-order mark).
bool AppendUtf16LeText(const QString& path, QStringView text);
// The same with the texts of the elements, one after the other, taken from
// the document tree without a copy of the whole text.
bool AppendElementTextsUtf16Le(const QString& path, const std::vector<CXmlElement>& elements);
