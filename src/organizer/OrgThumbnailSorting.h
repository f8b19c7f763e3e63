#pragma once
// The organizer's photo order and its groups. The order is total, so any
// sort can rely on it: key 0 natural name order; key 2 file size; key 4
// shooting date, dates less than half a second apart grouped as the other
// lists of the program group them (src/shared/ThumbnailSorting.h), photos
// without a date after those with one (no date before a broken one); key 5
// the keywords joined with ","; every key breaks ties by natural name order.
// Any other key leaves the order as it is. Descending reverses the order.
//
// Groups (folders, keywords) compare without case and stand in natural
// order, or in the order they were announced in Selvaro mode.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CKD_ThumbnailData;
class CQVXOrgThumbnailData;

enum EOrgSortKey {
    ORGSORT_NAME = 0,
    ORGSORT_SIZE = 2,
    ORGSORT_SHOOTINGDATE = 4,
    ORGSORT_KEYWORDS = 5,
};

// Whether record i goes before record j, with every key read once here. The
// records must outlive the function; null records go last.
std::function<bool(size_t, size_t)> MakeOrgSortOrder(const std::vector<const CQVXOrgThumbnailData*>& records, int key,
                                                     bool ascending);

// Stable sort of a grid's items in that order (items that are not organizer
// records go last).
void SortOrgItems(std::vector<std::shared_ptr<CKD_ThumbnailData>>& items, int key, bool ascending);

// Enters a group into the list once (without case): appended in Selvaro
// mode, else before the first key that follows it in natural order. True
// when it was entered. Folder paths compare exactly (cs).
bool AddOrgGroupKey(QStringList& groupKeys, const QString& key, bool selvaro,
                    Qt::CaseSensitivity cs = Qt::CaseInsensitive);

// The items group after group in the order of the group list, each group
// sorted; an item whose group is not in the list is dropped.
void SortOrgItemsWithinGroups(std::vector<std::shared_ptr<CKD_ThumbnailData>>& items, const QStringList& groupKeys,
                              const std::function<QString(const CQVXOrgThumbnailData&)>& groupOf, int key,
                              bool ascending, Qt::CaseSensitivity cs = Qt::CaseInsensitive);
