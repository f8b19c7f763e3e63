#pragma once
// The reader of Selvaro photo-list files (".slx"): UTF-8 JSON, optionally
// after a byte-order mark, naming the picked photos with rating, label and
// rotation, their folders and optionally a book product. The file comes from
// outside the program, so every key is checked for its type before use and
// numbers are clamped before they become integers.

#include <QByteArray>
#include <QString>

#include <functional>

class TQVXSelvaroPhotoList;

// Fills the list from the file's bytes. Photos whose files do not exist (as
// fileExists tells) are left out. False for text that is not one JSON object,
// a required key missing or of the wrong type at any level, a missing
// "Folder" object or "AppVersion" text; the list is then left empty: no
// folders, no product, no version text.
bool ReadSelvaroPhotoList(const QByteArray& bytes, TQVXSelvaroPhotoList& list,
                          const std::function<bool(const QString&)>& fileExists);
