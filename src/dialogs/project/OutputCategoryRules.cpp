/*
 * Maps the entries of a category list to folders under a root and checks the names typed for them.
 * Sub-folder paths are built by JoinUnderRoot, which answers an empty string for a path that does
 * not end up below the root, so callers must test for empty. The Favorite folder has its own fixed
 * item and is therefore kept out of the listed sub-folders.
 */
#include "dialogs/project/OutputCategoryRules.h"

#include "foundation/FolderOperations.h"
#include "foundation/StringFunctions.h"

#include <QDir>

QString JoinUnderRoot(const QString& root, const QString& relative)
{
    if (root.isEmpty() || relative.isEmpty())
        return QString();
    const QString base = QDir::cleanPath(root);
    const QString joined = QDir::cleanPath(base + u'/' + relative);
    // The closing slash keeps siblings out: for root "C:/Box", "../Box2" cleans to "C:/Box2",
    // which lacks the prefix "C:/Box/". A root such as "C:/" already ends in one. Cleaning comes
    // first so that ".." is resolved before the test.
    const QString prefix = base.endsWith(u'/') ? base : base + u'/';
    return joined.startsWith(prefix) && joined.size() > prefix.size() ? joined : QString();
}

QString CategoryFolder(const QString& root, int item, const QString& text)
{
    if (root.isEmpty() || item < 0)
        return QString();
    if (item == 0)
        return QDir::cleanPath(root);
    if (item == 1)
        return JoinUnderRoot(root, QString::fromUtf16(kFavoriteFolderName));
    return JoinUnderRoot(root, text);
}

QStringList CategorySubfolders(const QString& root)
{
    QStringList names;
    QStringList listed;
    if (root.isEmpty() || !ListSubfolders(root, listed, false))
        return names;
    for (const QString& name : listed)
        if (name.compare(QString::fromUtf16(kFavoriteFolderName), Qt::CaseInsensitive) != 0)
            names.append(name);
    return names;
}

int StartCategoryItem(const QString& root, const QString& start, const QStringList& items)
{
    // Three items mean that at least one sub-folder follows the root and Favorite, and the first
    // of these is chosen.
    if (start.isEmpty() || QDir::cleanPath(start) == QDir::cleanPath(root))
        return items.size() >= 3 ? 2 : 0;
    const QString last = GetFileNameFromPath(QDir::cleanPath(start));
    if (last.compare(QString::fromUtf16(kFavoriteFolderName), Qt::CaseInsensitive) == 0)
        return 1;
    // Only the last folder name is compared, and with case: "A4" does not match an item "a4" and
    // falls back to 0.
    const int found = int(items.indexOf(last));
    return found >= 0 ? found : 0;
}

bool IsDeletableCategory(const QString& text, const QString& rootText, const QString& favoriteText)
{
    return !text.isEmpty() && text.compare(rootText, Qt::CaseInsensitive) != 0
        && text.compare(favoriteText, Qt::CaseInsensitive) != 0;
}

bool MakeOutputFileTitle(const QString& typed, const QString& extension, QString* title)
{
    QString name = typed;
    // Only the matching extension is cut: with "box", "card.BOX" becomes "card" but "card.v2"
    // stays whole. The title is written only after the name has passed.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0 && name.mid(dot + 1).compare(extension, Qt::CaseInsensitive) == 0)
        name = RemoveFileExtension(name);
    if (!IsValidFileName(name + u'.' + extension, VALIDNAME_WITHOUT_EXTENSION))
        return false;
    *title = name;
    return true;
}

bool IsValidCategoryName(const QString& name)
{
    return IsValidFileName(name, VALIDNAME_WHOLE_TEXT);
}
