/*
 * Orders thumbnail items by a chosen key and maintains the list of groups they stand in.
 * MakeOrgSortOrder reads the sort fields of each record into a key table and returns a comparison
 * of positions in that table; SortOrgItems builds it from its items and hands it to
 * ReorderThumbnailItems. SortOrgItemsWithinGroups first splits the items by group and then sorts
 * each part the same way, so the group list must be complete before it runs.
 */
#include "organizer/OrgThumbnailSorting.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "platform/LogicalCompare.h"
#include "shared/ThumbnailSorting.h"

#include <QHash>

namespace {

// The values are sort ranks that CompareKeys compares as numbers, so their order matters.
enum EDateClass { DATE_VALID = 0, DATE_NULL = 1, DATE_INVALID = 2 };

struct TSortKey {
    bool present = false;
    int dateClass = DATE_VALID;
    qint64 number = 0; // size, or the date's group
    QString text;      // keywords
    QString name;
};

int CompareKeys(const TSortKey& a, const TSortKey& b, int key)
{
    if (a.present != b.present)
        return a.present ? -1 : 1;
    if (!a.present)
        return 0;
    int result = 0;
    switch (key) {
    // The name is compared in the last line for every known key, so nothing is left to do here.
    case ORGSORT_NAME:
        break;
    case ORGSORT_SIZE:
        result = a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
        break;
    case ORGSORT_SHOOTINGDATE:
        if (a.dateClass != b.dateClass)
            result = a.dateClass < b.dateClass ? -1 : 1;
        else if (a.dateClass == DATE_VALID)
            result = a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
        break;
    case ORGSORT_KEYWORDS:
        result = StrCmpLogicalW(a.text, b.text);
        break;
    // Returns before the name tie-break, so present records all count as equal under an unknown
    // key.
    default:
        return 0;
    }
    return result != 0 ? result : StrCmpLogicalW(a.name, b.name);
}

} // namespace

std::function<bool(size_t, size_t)> MakeOrgSortOrder(const std::vector<const CQVXOrgThumbnailData*>& records, int key,
                                                     bool ascending)
{
    // GroupCloseTimes gets pointers into these elements, so the vector has its full size from the
    // start; growing it later would leave them dangling. Shared ownership lets copies of the
    // returned function use one table.
    auto keys = std::make_shared<std::vector<TSortKey>>(records.size());
    std::vector<qint64*> times;
    for (size_t i = 0; i < records.size(); ++i) {
        const CQVXOrgThumbnailData* record = records[i];
        TSortKey& k = (*keys)[i];
        if (!record)
            continue;
        k.present = true;
        k.name = record->m_displayName;
        switch (key) {
        case ORGSORT_SIZE:
            k.number = record->m_fileSize;
            break;
        case ORGSORT_SHOOTINGDATE:
            if (record->m_shootingDate.isValid()) {
                k.number = record->m_shootingDate.toMSecsSinceEpoch();
                times.push_back(&k.number);
            } else {
                k.dateClass = record->m_shootingDate.isNull() ? DATE_NULL : DATE_INVALID;
            }
            break;
        case ORGSORT_KEYWORDS:
            k.text = record->m_keywords.join(QLatin1Char(','));
            break;
        default:
            break;
        }
    }
    GroupCloseTimes(times);
    return [keys, key, ascending](size_t i, size_t j) {
        const int c = CompareKeys((*keys)[i], (*keys)[j], key);
        // Equal keys must give false in both directions; negating c < 0 for descending would break
        // the strict order a sort needs.
        return ascending ? c < 0 : c > 0;
    };
}

void SortOrgItems(std::vector<std::shared_ptr<CKD_ThumbnailData>>& items, int key, bool ascending)
{
    std::vector<const CQVXOrgThumbnailData*> records;
    records.reserve(items.size());
    // A failed cast still adds its null, because position i here has to mean items[i].
    for (const auto& item : items)
        records.push_back(dynamic_cast<const CQVXOrgThumbnailData*>(item.get()));
    ReorderThumbnailItems(items, MakeOrgSortOrder(records, key, ascending));
}

bool AddOrgGroupKey(QStringList& groupKeys, const QString& key, bool selvaro, Qt::CaseSensitivity cs)
{
    if (groupKeys.contains(key, cs))
        return false;
    if (!selvaro) {
        // With 2 and 10 in the list, 3 passes 2 and goes in before 10, since digits compare by
        // value.
        for (qsizetype i = 0; i < groupKeys.size(); ++i) {
            if (StrCmpLogicalW(groupKeys.at(i), key) > 0) {
                groupKeys.insert(i, key);
                return true;
            }
        }
    }
    groupKeys.append(key);
    return true;
}

void SortOrgItemsWithinGroups(std::vector<std::shared_ptr<CKD_ThumbnailData>>& items, const QStringList& groupKeys,
                              const std::function<QString(const CQVXOrgThumbnailData&)>& groupOf, int key,
                              bool ascending, Qt::CaseSensitivity cs)
{
    std::vector<std::vector<std::shared_ptr<CKD_ThumbnailData>>> groups(size_t(groupKeys.size()));
    // The first group of each key, as a scan of the list finds it.
    const auto fold = [cs](const QString& k) { return cs == Qt::CaseInsensitive ? k.toCaseFolded() : k; };
    QHash<QString, size_t> groupOfKey;
    // Runs backwards so that, of keys that fold alike, the lowest index is written last and stays:
    // for A, b, a without case, index 0 replaces 2.
    for (qsizetype g = groupKeys.size() - 1; g >= 0; --g)
        groupOfKey.insert(fold(groupKeys.at(g)), size_t(g));
    for (const auto& item : items) {
        const auto* record = dynamic_cast<const CQVXOrgThumbnailData*>(item.get());
        if (!record)
            continue;
        const QString group = groupOf ? groupOf(*record) : QString();
        const auto found = groupOfKey.constFind(fold(group));
        if (found != groupOfKey.constEnd())
            groups[found.value()].push_back(item);
    }
    items.clear();
    for (auto& group : groups) {
        SortOrgItems(group, key, ascending);
        items.insert(items.end(), group.begin(), group.end());
    }
}
