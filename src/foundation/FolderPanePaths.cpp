/*
 * Both searches walk the subkeys of the user-setting key, skip names without the pane mark and
 * read each remaining pane's stored folder. One stops at the first folder whose title matches; the
 * other pairs each pane with its docking key and collects the visible ones.
 */
#include "foundation/FolderPanePaths.h"

#include "foundation/StringFunctions.h"
#include "foundation/UserSettingSection.h"
#include "platform/Registry.h"

namespace {

const QString kFolderPaneMark = QStringLiteral("FolderPane");
const QString kFolderPath = QStringLiteral("FolderPath");

QString FolderNameOfTitle(const QString& title)
{
    const qsizetype open = title.indexOf(u'[');
    const qsizetype start = open < 0 ? 0 : open + 1;
    // The count leaves out the last character, taken to be the closing bracket: "Album [Rome]" has
    // 12 characters and start 7, so 4 are kept, "Rome".
    return title.mid(start, title.size() - 1 - start);
}

} // namespace

QString GetFolderPanePath(const CRegistry& registry, const QString& title)
{
    const QString userSetting = QString::fromUtf16(kUserSettingKey);
    if (!registry.KeyExists(userSetting))
        return QString();
    const QString folderName = FolderNameOfTitle(title);
    for (const QString& subKey : registry.SubKeyNames(userSetting)) {
        if (!subKey.contains(kFolderPaneMark))
            continue;
        const QString path = registry.GetString(GetUserSettingSection(subKey), kFolderPath, QString());
        if (GetFileTitleFromPath(path).compare(folderName, Qt::CaseInsensitive) == 0)
            return path;
    }
    return QString();
}

void ListVisibleFolderPanePaths(const CRegistry& registry, QStringList& out)
{
    const QString userSetting = QString::fromUtf16(kUserSettingKey);
    for (const QString& subKey : registry.SubKeyNames(userSetting)) {
        if (!subKey.contains(kFolderPaneMark))
            continue;
        const QString path = registry.GetString(GetUserSettingSection(subKey), kFolderPath, QString());
        const qsizetype hyphen = subKey.indexOf(u'-');
        if (path.isEmpty() || hyphen < 0)
            continue;
        // The text after the first hyphen links the two keys: "FolderPane-12" leads to
        // "Workspace\BasePane-12". A pane key without a hyphen was skipped above.
        const QString dockingKey = QStringLiteral("Workspace\\BasePane-") + subKey.mid(hyphen + 1);
        if (!registry.KeyExists(dockingKey))
            continue;
        if (registry.GetInt(dockingKey, QStringLiteral("IsVisible"), 1) != 0)
            out.append(path);
    }
}
