#pragma once
// The favourites file "FavoriteBook.ini" in the "FavoriteBook" folder of the
// per-user data folder: "Number" in "SectionInfo", then the nine keys of each
// favourite in "FavoriteBook<i>" from 0. Values are read up to 511
// characters. Files are written whole, as UTF-8 (older CP932 files still
// read), through a temporary file renamed over the old one.

#include "dialogs/project/TQVXFavorite.h"

#include <QString>

#include <memory>
#include <vector>

using FavoriteList = std::vector<std::unique_ptr<_tagFavorite>>;

// The file's path; the folder is created when missing. Empty without a
// per-user data folder.
QString GetFavoriteBookFilePath();

// Reads `Number` favourites; a missing section gives an empty favourite, and
// reading stops after the last "FavoriteBook<i>" section present, so a huge
// count costs nothing.
FavoriteList ReadFavoriteBookFile(const QString& path);

// False when the file could not be written; the old file then stays.
bool WriteFavoriteBookFile(const QString& path, const FavoriteList& favorites);
