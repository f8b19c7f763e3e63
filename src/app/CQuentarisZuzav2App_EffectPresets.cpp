// The effect preset lists as the registry keeps them.

#include "app/CQuentarisZuzav2App.h"

#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/UserSettingSection.h"
#include "platform/RegistryChanges.h"
#include "shared/PathUtilities.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Loads the effect preset names of each kind from the registry into m_effectPresets and writes
// them back. Both directions build their keys with KindKey and ValueName: a count under SaveCount,
// the names under Value0, Value1 and so on. A stored name is taken over only while its file is
// still in the preset folder; without a stored count, that folder itself supplies the list.
const QString kSaveCount = QStringLiteral("SaveCount");

QString KindKey(int kind)
{
    return GetUserSettingSection(QStringLiteral("ImageEffect\\")
                                 + QString::fromUtf16(CQVXEffectPresetLists::RegistryName(kind)));
}

QString ValueName(int index)
{
    return QStringLiteral("Value%1").arg(index);
}

// A stored name must name a file of the preset folder itself.
bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\');
}

// The highest n of a stored "Value<n>", so that a damaged count does not make
// the load ask for millions of values that cannot be there.
int HighestValueIndex(const CRegistrySnapshot& registry, const QString& key)
{
    // Stays -1 when no numbered value exists, so that the loop of the load does not run.
    int highest = -1;
    for (const QString& name : registry.ValueNames(key)) {
        if (!name.startsWith(QStringLiteral("Value"), Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const int index = QStringView(name).mid(5).toInt(&ok);
        if (ok && index > highest)
            highest = index;
    }
    return highest;
}

} // namespace

void CQuentarisZuzav2App::LoadEffectPresetLists()
{
    const CRegistrySnapshot registry = m_registry.Read();
    for (int kind = 0; kind < EFFECTPRESET_COUNT; ++kind) {
        QStringList& list = m_effectPresets.List(kind);
        const QString key = KindKey(kind);
        const QString folder = GetAppFolderPath(CQVXEffectPresetLists::FolderId(kind));
        const int count = registry.GetInt(key, kSaveCount, 0);
        // A missing count and a stored 0 both come here, so a list saved empty is filled from the
        // folder at the next load.
        if (count == 0) {
            if (!folder.isEmpty())
                ListFileNames(folder, list, true);
            continue;
        }
        // A count of 5 with Value2 as the highest name gives 2, and so does a count of 3 with
        // Value9 present.
        const int last = std::min(count - 1, HighestValueIndex(registry, key));
        for (int i = 0; i <= last; ++i) {
            const QString name = registry.GetString(key, ValueName(i), QString());
            if (IsPlainFileName(name) && !folder.isEmpty() && QFileInfo(folder + kPathSeparator + name).isFile())
                list.append(name);
        }
    }
}

void CQuentarisZuzav2App::SaveEffectPresetLists()
{
    CRegistryChanges changes;
    // The whole key goes first: a list that shrank from 5 names to 3 would otherwise leave Value3
    // and Value4 behind.
    changes.DeleteKey(GetUserSettingSection(QStringLiteral("ImageEffect")));
    for (int kind = 0; kind < EFFECTPRESET_COUNT; ++kind) {
        const QString key = KindKey(kind);
        const QStringList& list = m_effectPresets.List(kind);
        changes.SetInt(key, kSaveCount, int(list.size()));
        for (int i = 0; i < list.size(); ++i)
            changes.SetString(key, ValueName(i), list[i]);
    }
    m_registry.Apply(changes);
}
