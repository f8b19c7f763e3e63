/*
 * Orders thumbnail items by keys read once per item before the first comparison.
 * SortFolderPaneItems collects the keys through ReadKey, evens out close dates and compares by
 * rank, number and display name; SortFolderPaneManager wraps this for a manager's items.
 */
#include "panes/FolderPaneSorting.h"

#include "ui/CQVXFileThumbnailWnd.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/CQVXSelvaroThumbData.h"

#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/ThumbnailSorting.h"

#include "platform/LogicalCompare.h"

namespace {

struct TFolderSortKey {
    const CKD_ThumbnailData* item = nullptr;
    int rank = 0;      // kind 4: 0 valid date, 1 no date, 2 date not readable
    qint64 number = 0; // size, or the date's group
};

// Kinds 0, 5 and 6 leave rank and number at 0, so the name decides alone.
TFolderSortKey ReadKey(const CKD_ThumbnailData* item, int kind)
{
    TFolderSortKey k;
    k.item = item;
    if (!item)
        return k;
    if (kind == FOLDERSORT_SIZE) {
        if (const auto* data = dynamic_cast<const CQVXThumbnailData*>(item))
            k.number = data->m_fileSize;
    } else if (kind == FOLDERSORT_DATE) {
        // Organizer and Selvaro photos keep one date: null when the photo has
        // none, set but not valid when it could not be read.
        const QDateTime* date = nullptr;
        if (const auto* org = dynamic_cast<const CQVXOrgThumbnailData*>(item))
            date = &org->m_shootingDate;
        else if (const auto* selvaro = dynamic_cast<const CQVXSelvaroThumbData*>(item))
            date = &selvaro->m_shootingDate;
        if (date) {
            if (date->isValid())
                k.number = date->toMSecsSinceEpoch();
            else
                k.rank = date->isNull() ? 1 : 2;
            return k;
        }
        // Here a flag stands beside the date: set with an invalid date means no date, not set
        // means unreadable.
        const auto* file = dynamic_cast<const CQVXFileThumbnailData*>(item);
        if (!file || (file->m_shootingDateValid && !file->m_shootingDate.isValid()))
            k.rank = 1;
        else if (!file->m_shootingDateValid)
            k.rank = 2;
        else
            k.number = file->m_shootingDate.toMSecsSinceEpoch();
    }
    return k;
}

// Grouping needs all dates at once, as closeness does not carry over: 0, 400 and 800 ms form one
// group, though the ends lie 800 ms apart. The pointers stay good because keys is not resized
// meanwhile.
void GroupCloseDates(std::vector<TFolderSortKey>& keys)
{
    std::vector<qint64*> dated;
    for (TFolderSortKey& k : keys) {
        if (k.item && k.rank == 0)
            dated.push_back(&k.number);
    }
    GroupCloseTimes(dated);
}

// Both items must be set; the caller sorts out null entries first.
int CompareKeys(const TFolderSortKey& a, const TFolderSortKey& b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    if (a.number != b.number)
        return a.number < b.number ? -1 : 1;
    const int r = StrCmpLogicalW(a.item->m_displayName, b.item->m_displayName);
    return (r > 0) - (r < 0);
}

} // namespace

void SortFolderPaneItems(std::vector<std::shared_ptr<CKD_ThumbnailData>>& items, int kind, bool ascending)
{
    if (items.size() < 2)
        return;
    std::vector<TFolderSortKey> keys;
    keys.reserve(items.size());
    for (const auto& item : items)
        keys.push_back(ReadKey(item.get(), kind));
    if (kind == FOLDERSORT_DATE)
        GroupCloseDates(keys);

    ReorderThumbnailItems(items, [&](size_t i, size_t j) {
        const TFolderSortKey& a = keys[i];
        const TFolderSortKey& b = keys[j];
        // Decided before the direction is looked at, so null entries go last in descending order
        // too.
        if (!a.item || !b.item)
            return a.item && !b.item;
        const int r = CompareKeys(a, b);
        // Descending tests r > 0 instead of negating r < 0, so equal items never count as before
        // each other.
        return ascending ? r < 0 : r > 0;
    });
}

void SortFolderPaneManager(CKD_ThumbnailDataManager* manager, int kind, bool ascending)
{
    if (!manager || manager->GetCount() < 2)
        return;
    std::vector<std::shared_ptr<CKD_ThumbnailData>> items;
    items.reserve(size_t(manager->GetCount()));
    for (int i = 0; i < manager->GetCount(); ++i)
        items.push_back(manager->GetShared(i));
    SortFolderPaneItems(items, kind, ascending);
    // The pointers in items keep the photos alive while the manager is empty.
    manager->RemoveAll();
    for (auto& item : items)
        manager->Add(std::move(item));
}
