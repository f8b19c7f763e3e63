#pragma once
// The box-choice bar's rules: its categories of box layouts (the template
// folder, its favourites, its other subfolders, the automatic layout's
// template folder), its box-count list and its three filter toggles.

#include "autolayout/AutoLayoutBoxMessages.h"

#include <QString>
#include <QStringList>

#include <vector>

enum EBoxCategoryIcon { BOXCATEGORY_TEMPLATE = 0, BOXCATEGORY_SUBFOLDER = 1, BOXCATEGORY_FAVORITE = 2 };

struct TBoxCategory {
    QString text;
    EBoxCategoryIcon icon = BOXCATEGORY_TEMPLATE;
    QString folder;
    friend bool operator==(const TBoxCategory&, const TBoxCategory&) = default;
};

struct TBoxCategoryTexts {
    QString templateFolder;  // the template folder's entry
    QString favorite;
    QString autoTemplate;    // the automatic layout's template folder
};

inline const QString kFavoriteFolderName = QStringLiteral("Favorite");

// In order: the template folder, its favourites, each other subfolder under
// its own name (as it is), the automatic layout's template folder. A
// subfolder named "Favorite" is the favourites entry and stands once.
std::vector<TBoxCategory> BuildBoxCategories(const QStringList& subfolderNames, const QString& templateFolder,
                                             const QString& autoTemplateFolder, const TBoxCategoryTexts& texts);
// The entry whose folder is exactly `folder`; -1 when none.
int FindBoxCategory(const std::vector<TBoxCategory>& categories, const QString& folder);

// The box-count list: the "all" entry, then 1 to `boxNumber`.
QStringList BoxCountEntries(const QString& allText, int boxNumber);

// The toggles A, B, C and whether B and C can be used.
struct TBoxToggles {
    bool a = false;
    bool b = false;
    bool c = false;
    bool bEnabled = false;
    bool cEnabled = false;
    void ToggleA();
    void ToggleB();
    void ToggleC() { c = !c; }
};
