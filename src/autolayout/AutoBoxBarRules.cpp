/*
 * Builds the box-choice bar's category and count lists and steps its toggles. FindBoxCategory
 * returns a position in the list that BuildBoxCategories made, and the first entry wins when two
 * share a folder.
 */
#include "autolayout/AutoBoxBarRules.h"

std::vector<TBoxCategory> BuildBoxCategories(const QStringList& subfolderNames, const QString& templateFolder,
                                             const QString& autoTemplateFolder, const TBoxCategoryTexts& texts)
{
    // Only the paths below the template folder use this form; the folder's own entry keeps the
    // path as it was given.
    const QString base = templateFolder.endsWith(u'/') ? templateFolder : templateFolder + u'/';
    std::vector<TBoxCategory> categories;
    categories.push_back({texts.templateFolder, BOXCATEGORY_TEMPLATE, templateFolder});
    categories.push_back({texts.favorite, BOXCATEGORY_FAVORITE, base + kFavoriteFolderName});
    for (const QString& name : subfolderNames) {
        if (name == kFavoriteFolderName)
            continue;
        categories.push_back({name, BOXCATEGORY_SUBFOLDER, base + name});
    }
    categories.push_back({texts.autoTemplate, BOXCATEGORY_TEMPLATE, autoTemplateFolder});
    return categories;
}

int FindBoxCategory(const std::vector<TBoxCategory>& categories, const QString& folder)
{
    for (size_t i = 0; i < categories.size(); ++i)
        if (categories[i].folder == folder)
            return int(i);
    return -1;
}

QStringList BoxCountEntries(const QString& allText, int boxNumber)
{
    QStringList entries{allText};
    for (int n = 1; n <= boxNumber; ++n)
        entries.append(QString::number(n));
    return entries;
}

void TBoxToggles::ToggleA()
{
    a = !a;
    if (a) {
        // B and C keep their values while A is off. With B on and C off, turning A on makes B
        // usable and C not.
        cEnabled = !b;
        bEnabled = !c;
    } else {
        bEnabled = false;
        cEnabled = false;
    }
}

void TBoxToggles::ToggleB()
{
    const bool cWasOn = c;
    b = !b;
    if (b && cWasOn)
        c = false;
    cEnabled = !b;
}
