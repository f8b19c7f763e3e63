#pragma once
// The rules the box, guide-line and page-template save dialogs share for
// their category folders and file names. A dialog saves under one root
// folder: item 0 of its category list is the root itself, item 1 the root's
// "Favorite" sub-folder, and the items after them the root's other
// sub-folders by name. Paths are joined with "/" and never leave the root.

#include <QString>
#include <QStringList>

// The fixed name of the favourites' folder under a root.
inline constexpr char16_t kFavoriteFolderName[] = u"Favorite";

// root + "/" + relative, cleaned; empty when the root is empty, the relative
// part is empty or the result does not lie inside the root.
QString JoinUnderRoot(const QString& root, const QString& relative);

// The folder of a category item: 0 the root, 1 the Favorite folder, 2 and
// later root/text. Empty when refused (no root, no text, a path leaving it).
QString CategoryFolder(const QString& root, int item, const QString& text);

// The root's sub-folders by name in listing order, without one named
// "Favorite" in any case.
QStringList CategorySubfolders(const QString& root);

// The item selected when the dialog opens with `items` listed: the root as
// start folder (an empty start is the root) selects item 2 when there are
// three items or more, else item 0; otherwise the start folder's last name
// decides: "Favorite" in any case item 1, an item with exactly that text,
// else item 0.
int StartCategoryItem(const QString& root, const QString& start, const QStringList& items);

// Whether the delete button may act on the category text: not empty and,
// without case, neither the root item's text nor the Favorite item's.
bool IsDeletableCategory(const QString& text, const QString& rootText, const QString& favoriteText);

// A typed file name made into the file's title: a final ".extension" in any
// case is dropped. False when the title + "." + extension is no valid file
// name.
bool MakeOutputFileTitle(const QString& typed, const QString& extension, QString* title);

// A typed category name: valid as a whole (no separator, no leading or
// trailing dot).
bool IsValidCategoryName(const QString& name);
