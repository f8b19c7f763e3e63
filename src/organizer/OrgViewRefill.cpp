#include "organizer/OrgViewRefill.h"

#include "organizer/OrgThumbnailSorting.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "platform/LogicalCompare.h"

namespace {

const CQVXOrgThumbnailData* RecordOf(const std::shared_ptr<CKD_ThumbnailData>& item)
{
    return dynamic_cast<const CQVXOrgThumbnailData*>(item.get());
}

bool SameKey(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void PlaceCopy(TOrgItemList& items, std::shared_ptr<CQVXOrgThumbnailData> copy, const QString& key,
               const std::function<QString(const CQVXOrgThumbnailData&)>& keyOf)
{
    const int at = FindOrgGroupInsertIndex(items, key, keyOf);
    items.insert(items.begin() + at, std::move(copy));
}

} // namespace

std::shared_ptr<CQVXOrgThumbnailData> MakeOrgViewCopy(const CQVXOrgThumbnailData& master)
{
    auto copy = std::make_shared<CQVXOrgThumbnailData>();
    copy->CopyFrom(&master);
    copy->m_picture.reset();
    copy->m_loadState = THUMBLOAD_PENDING;
    copy->m_selected = false;
    return copy;
}

QString GetOrgCopyGroup(const CQVXOrgThumbnailData& copy, bool keywordView, bool selvaro)
{
    if (keywordView)
        return copy.m_groupKey;
    return selvaro ? copy.m_groupName : copy.m_folder;
}

int FindOrgGroupInsertIndex(const TOrgItemList& items, const QString& key,
                            const std::function<QString(const CQVXOrgThumbnailData&)>& keyOf)
{
    int groupEnd = -1;
    for (int i = 0; i < int(items.size()); ++i) {
        const CQVXOrgThumbnailData* record = RecordOf(items[size_t(i)]);
        const QString k = record && keyOf ? keyOf(*record) : QString();
        if (k.isEmpty())
            return i;
        if (SameKey(k, key)) {
            groupEnd = i;
            continue;
        }
        if (groupEnd >= 0)
            return groupEnd + 1;
        if (StrCmpLogicalW(k, key) > 0)
            return i;
    }
    return groupEnd >= 0 ? groupEnd + 1 : int(items.size());
}

TOrgItemList MakeOrgListCopies(const TOrgPhotoList& master, const QStringList& selectedPaths)
{
    TOrgItemList items;
    for (const auto& record : master) {
        if (!record)
            continue;
        auto copy = MakeOrgViewCopy(*record);
        copy->m_selected = selectedPaths.contains(copy->m_path);
        items.push_back(std::move(copy));
    }
    return items;
}

TOrgItemList MakeOrgFolderCopies(const TOrgPhotoList& master, const QStringList& selectedPaths, bool selvaro,
                                 const QStringList& selvaroFolders, QStringList& groupKeys)
{
    TOrgItemList items;
    const auto keyOf = [selvaro](const CQVXOrgThumbnailData& r) { return GetOrgCopyGroup(r, false, selvaro); };
    for (const auto& record : master) {
        if (!record)
            continue;
        if (!selvaro) {
            AddOrgGroupKey(groupKeys, record->m_folder, false);
            auto copy = MakeOrgViewCopy(*record);
            PlaceCopy(items, std::move(copy), record->m_folder, keyOf);
            continue;
        }
        for (const QString& folder : selvaroFolders)
            AddOrgGroupKey(groupKeys, folder, true);
        for (const QString& folder : record->m_selvaroFolders) {
            auto copy = MakeOrgViewCopy(*record);
            copy->m_groupName = folder;
            PlaceCopy(items, std::move(copy), folder, keyOf);
        }
    }
    for (const auto& item : items)
        item->m_selected = selectedPaths.contains(item->m_path);
    return items;
}

TOrgItemList MakeOrgKeywordCopies(const TOrgPhotoList& master, const std::vector<TOrgPathKey>& selected,
                                  const QString& noKeywordGroup, QStringList& groupKeys)
{
    TOrgItemList items;
    const auto keyOf = [](const CQVXOrgThumbnailData& r) { return r.m_groupKey; };
    bool withoutKeywords = false;
    for (const auto& record : master) {
        if (!record)
            continue;
        if (record->m_keywords.isEmpty()) {
            auto copy = MakeOrgViewCopy(*record);
            copy->m_groupKey.clear();
            items.push_back(std::move(copy));
            withoutKeywords = true;
            continue;
        }
        for (const QString& keyword : record->m_keywords) {
            auto copy = MakeOrgViewCopy(*record);
            copy->m_groupKey = keyword;
            AddOrgGroupKey(groupKeys, keyword, false);
            PlaceCopy(items, std::move(copy), keyword, keyOf);
        }
    }
    // Photos without keywords stand behind every keyword, also in the group
    // list, whatever their group's name.
    if (withoutKeywords) {
        groupKeys.removeIf([&noKeywordGroup](const QString& k) { return SameKey(k, noKeywordGroup); });
        groupKeys.append(noKeywordGroup);
    }
    for (const auto& item : items) {
        auto* record = static_cast<CQVXOrgThumbnailData*>(item.get());
        for (const TOrgPathKey& pair : selected) {
            if (pair.first == record->m_path && SameKey(pair.second, record->m_groupKey)) {
                record->m_selected = true;
                break;
            }
        }
    }
    return items;
}

QStringList GetOrgFolderNames(const TOrgItemList& items, bool selvaro)
{
    QStringList names;
    QString previous;
    bool first = true;
    for (const auto& item : items) {
        const CQVXOrgThumbnailData* record = RecordOf(item);
        if (!record)
            continue;
        const QString folder = selvaro ? record->m_groupName : record->m_folder;
        if (first || !SameKey(folder, previous))
            names.append(folder);
        previous = folder;
        first = false;
    }
    return names;
}
