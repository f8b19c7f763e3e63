#include "panes/FolderPaneSorting.h"

#include "ui/CQVXFileThumbnailWnd.h"

#include "shared/CKD_ThumbnailDataManager.h"

#include "platform/LogicalCompare.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr qint64 kSameTimeMs = 500;

struct TFolderSortKey {
    const CKD_ThumbnailData* item = nullptr;
    int rank = 0;      // kind 4: 0 valid date, 1 no date, 2 date not readable
    qint64 number = 0; // size, or the date's group
};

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

void GroupCloseDates(std::vector<TFolderSortKey>& keys)
{
    std::vector<TFolderSortKey*> dated;
    for (TFolderSortKey& k : keys) {
        if (k.item && k.rank == 0)
            dated.push_back(&k);
    }
    std::stable_sort(dated.begin(), dated.end(),
                     [](const TFolderSortKey* a, const TFolderSortKey* b) { return a->number < b->number; });
    qint64 group = 0;
    qint64 previous = 0;
    for (size_t i = 0; i < dated.size(); ++i) {
        const qint64 time = dated[i]->number;
        if (i > 0 && time - previous >= kSameTimeMs)
            ++group;
        previous = time;
        dated[i]->number = group;
    }
}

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

    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) {
        const TFolderSortKey& a = keys[i];
        const TFolderSortKey& b = keys[j];
        if (!a.item || !b.item)
            return a.item && !b.item;
        const int r = CompareKeys(a, b);
        return ascending ? r < 0 : r > 0;
    });
    std::vector<std::shared_ptr<CKD_ThumbnailData>> sorted;
    sorted.reserve(items.size());
    for (size_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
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
    manager->RemoveAll();
    for (auto& item : items)
        manager->Add(std::move(item));
}
