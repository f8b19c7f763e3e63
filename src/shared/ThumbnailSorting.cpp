/*
 * Orders thumbnails by a chosen key, reading the keys up front so that the comparisons of a sort
 * touch no files. SortThumbnailItems collects the keys, with close times grouped for the date
 * order, then hands an index comparison to ReorderThumbnailItems, which does the moving.
 * CompareThumbnailData reads and compares keys the same way for one pair. Keys and items share
 * their indexes, so neither may change order until the sort is done.
 */
#include "shared/ThumbnailSorting.h"

#include "shared/CKD_ExifData.h"
#include "shared/CKD_ThumbnailData.h"
#include "shared/PathUtilities.h"

#include "platform/LogicalCompare.h"

#include <QDateTime>

#include <algorithm>
#include <numeric>

namespace {

// Last-write times closer than this count as the same time.
constexpr qint64 kSameTimeMs = 500;

struct TSortKey {
    const CKD_ThumbnailData* item = nullptr;
    int rank = 0;       // 0 key readable; higher ranks follow
    qint64 number = 0;  // time group or size
    QString text;       // extension or shooting date, case-folded
};

TSortKey ReadKey(const CKD_ThumbnailData* item, int key)
{
    TSortKey k;
    k.item = item;
    if (!item)
        return k;
    switch (key) {
    case THUMBSORT_FILEDATE: {
        QDateTime time;
        const bool readable = GetFileModifiedTime(item->m_path, &time) && time.isValid();
        k.rank = readable ? 0 : 1;
        k.number = readable ? time.toMSecsSinceEpoch() : 0;
        break;
    }
    case THUMBSORT_FILESIZE: {
        DWORD size = 0;
        k.rank = GetFileSizeOfPath(item->m_path, &size) ? 0 : 1;
        k.number = size;
        break;
    }
    case THUMBSORT_EXTENSION:
        k.text = GetFileExtension(item->m_path).toCaseFolded();
        break;
    case THUMBSORT_SHOOTINGDATE: {
        // With a date first, then readable files without one, then the rest.
        CKD_ExifData exif;
        if (!exif.ReadFromFile(item->m_path)) {
            k.rank = 2;
            break;
        }
        const PropertyItem* date = exif.FindItem(int(PropertyTagExifDTOrig));
        if (!date || !date->value) {
            k.rank = 1;
            break;
        }
        const auto* text = static_cast<const char*>(date->value);
        // The length bounds the search for the NUL, as the value may lack one. Exif dates run from
        // year to second in fixed widths, so text order is time order.
        k.text = QString::fromLatin1(text, qsizetype(qstrnlen(text, date->length))).toCaseFolded();
        break;
    }
    // A name sort leaves rank, number and text equal, so CompareKeys goes on to the display name.
    default:
        break;
    }
    return k;
}

// Replaces the times of readable keys by the number of their group.
void GroupCloseKeyTimes(std::vector<TSortKey>& keys)
{
    // These point into keys, which must not grow until the grouping is done.
    std::vector<qint64*> timed;
    for (TSortKey& k : keys) {
        if (k.item && k.rank == 0)
            timed.push_back(&k.number);
    }
    GroupCloseTimes(timed);
}

std::vector<TSortKey> ReadKeys(const std::vector<const CKD_ThumbnailData*>& items, int key)
{
    std::vector<TSortKey> keys;
    keys.reserve(items.size());
    for (const CKD_ThumbnailData* item : items)
        keys.push_back(ReadKey(item, key));
    if (key == THUMBSORT_FILEDATE)
        GroupCloseKeyTimes(keys);
    return keys;
}

int Sign(qint64 v)
{
    return (v > 0) - (v < 0);
}

// Ascending order of two keys of items that are both present.
int CompareKeys(const TSortKey& a, const TSortKey& b)
{
    // Rank decides first, so the placeholder number of an unreadable key is not compared with a
    // real one.
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    if (a.number != b.number)
        return a.number < b.number ? -1 : 1;
    if (const int r = a.text.compare(b.text))
        return Sign(r);
    return Sign(StrCmpLogicalW(a.item->m_displayName, b.item->m_displayName));
}

} // namespace

int CompareThumbnailData(const TKD_ThumbnailSortContext* context, const CKD_ThumbnailData* a,
                         const CKD_ThumbnailData* b)
{
    // Settled before the direction is applied, so a null goes last in descending order too.
    if (!a || !b)
        return a == b ? 0 : (a ? -1 : 1);
    const int key = context ? context->key : THUMBSORT_NAME;
    // Only these two times are grouped: 0 and 800 ms differ here, though a sort that also holds
    // 400 ms puts all three in one group.
    const std::vector<TSortKey> keys = ReadKeys({a, b}, key);
    const int r = CompareKeys(keys[0], keys[1]);
    return (!context || context->ascending) ? r : -r;
}

void SortThumbnailItems(std::vector<std::shared_ptr<CKD_ThumbnailData>>& items, int key, bool ascending)
{
    if (items.size() < 2)
        return;
    std::vector<const CKD_ThumbnailData*> pointers;
    pointers.reserve(items.size());
    for (const auto& item : items)
        pointers.push_back(item.get());
    const std::vector<TSortKey> keys = ReadKeys(pointers, key);

    ReorderThumbnailItems(items, [&](size_t i, size_t j) {
        const TSortKey& a = keys[i];
        const TSortKey& b = keys[j];
        if (!a.item || !b.item)
            return a.item && !b.item; // nulls last in either direction
        const int r = CompareKeys(a, b);
        // Equal items answer false in both directions and so keep their order. Descending turns
        // the ranks round as well, putting unreadable keys before readable ones.
        return ascending ? r < 0 : r > 0;
    });
}

void GroupCloseTimes(const std::vector<qint64*>& times)
{
    // Sorts a copy of the pointers, so the caller's vector keeps its order while the times behind
    // it are overwritten.
    std::vector<qint64*> timed = times;
    std::stable_sort(timed.begin(), timed.end(), [](const qint64* a, const qint64* b) { return *a < *b; });
    qint64 group = 0;
    qint64 previous = 0;
    for (size_t i = 0; i < timed.size(); ++i) {
        const qint64 time = *timed[i];
        // Compared with the time just before, not with the group's first: 0, 400, 800 and 1400 ms
        // become 0, 0, 0 and 1.
        if (i > 0 && time - previous >= kSameTimeMs)
            ++group;
        previous = time;
        *timed[i] = group;
    }
}

void ReorderThumbnailItems(std::vector<std::shared_ptr<CKD_ThumbnailData>>& items,
                           const std::function<bool(size_t, size_t)>& before)
{
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), before);
    std::vector<std::shared_ptr<CKD_ThumbnailData>> sorted;
    sorted.reserve(items.size());
    for (size_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}
