#pragma once
// The orders of a thumbnail list: by name, file date, file size, extension or
// shooting date. Ties on the key fall back to the name (natural order: digit
// runs as numbers, letters without case), so every order is a strict weak
// order that a sort can rely on. Descending reverses the whole order.
//
// Two last-write times less than half a second apart count as equal. To keep
// that a proper order, times are grouped before a sort: a time joins the group
// of the one before it (in time order) when it is less than half a second
// later; items of one group order by name, groups by time.
//
// Items whose key cannot be read (no file, empty file, no date) follow those
// whose key can, by name.

#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class CKD_ThumbnailData;
class CKD_ThumbnailDataManager;

enum EThumbnailSortKey {
    THUMBSORT_NAME = 0,
    THUMBSORT_FILEDATE = 1,
    THUMBSORT_FILESIZE = 2,
    THUMBSORT_EXTENSION = 3,
    THUMBSORT_SHOOTINGDATE = 4,
};

struct TKD_ThumbnailSortContext {
    int key = THUMBSORT_NAME;
    bool ascending = true;
    const CKD_ThumbnailDataManager* manager = nullptr; // not owned
    int userValue = 0;
};

// Negative, zero or positive as a goes before, with or after b.
using PFN_CompareThumbnailData = int (*)(const TKD_ThumbnailSortContext* context, const CKD_ThumbnailData* a,
                                         const CKD_ThumbnailData* b);

// The default order for one pair; reads both items' files on every call, so
// sorts go through SortThumbnailItems instead.
int CompareThumbnailData(const TKD_ThumbnailSortContext* context, const CKD_ThumbnailData* a,
                         const CKD_ThumbnailData* b);

// Stable sort in the default order with every key read once. Null entries go
// last.
void SortThumbnailItems(std::vector<std::shared_ptr<CKD_ThumbnailData>>& items, int key, bool ascending);

// Replaces each time (milliseconds) by the number of its group, grouped as
// above; the other sorts of the program group their dates the same way.
void GroupCloseTimes(const std::vector<qint64*>& times);

// Puts the items into the stable order in which `before` (taking two indexes
// into the items as they were) says whether the first goes before the second.
void ReorderThumbnailItems(std::vector<std::shared_ptr<CKD_ThumbnailData>>& items,
                           const std::function<bool(size_t, size_t)>& before);
