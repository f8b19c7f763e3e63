/*
 * Builds the item lists of the organizer's views from the master photo list. The folder and
 * keyword views make their copies with MakeOrgViewCopy, hand them to a COrgGroupPlacer and take
 * the finished order from it at the end; the list view keeps the master order and needs no placer.
 * Each view then marks its selected copies from what the caller remembered. The group list passed
 * in is added to and not cleared first, so groups already in it remain.
 */
#include "organizer/OrgViewRefill.h"

#include "organizer/OrgThumbnailSorting.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "platform/LogicalCompare.h"
#include "shared/CKD_DibBuffer.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

const CQVXOrgThumbnailData* RecordOf(const std::shared_ptr<CKD_ThumbnailData>& item)
{
    return dynamic_cast<const CQVXOrgThumbnailData*>(item.get());
}

bool SameKey(const QString& a, const QString& b, Qt::CaseSensitivity cs = Qt::CaseInsensitive)
{
    return a.compare(b, cs) == 0;
}

// Places copies where FindOrgGroupInsertIndex would put them one by one, but
// in one pass, so a refill stays linear: each copy at the end of its group,
// groups in natural order of the key they first came with (equal keys in
// arrival order), copies without a key behind them (placed ones in reverse
// arrival, as each goes before the key-less copies already there; appended
// ones after those).
class COrgGroupPlacer {
public:
    explicit COrgGroupPlacer(Qt::CaseSensitivity cs = Qt::CaseInsensitive) : m_case(cs) {}
    void Place(std::shared_ptr<CQVXOrgThumbnailData> copy, const QString& key)
    {
        if (key.isEmpty()) {
            m_placedWithoutKey.push_back(std::move(copy));
            return;
        }
        // Only the lookup uses the folded text; the group keeps the key as it first came, and Take
        // sorts by that.
        const QString folded = m_case == Qt::CaseInsensitive ? key.toCaseFolded() : key;
        auto found = m_groupOf.constFind(folded);
        if (found == m_groupOf.constEnd()) {
            found = m_groupOf.insert(folded, m_groups.size());
            m_groups.push_back(TGroup{key, {}});
        }
        m_groups[found.value()].items.push_back(std::move(copy));
    }
    void Append(std::shared_ptr<CQVXOrgThumbnailData> copy) { m_appended.push_back(std::move(copy)); }
    TOrgItemList Take()
    {
        // Sorting moves the groups, so the indexes in m_groupOf no longer hold afterwards; Take
        // comes last, once all copies are placed.
        std::stable_sort(m_groups.begin(), m_groups.end(),
                         [](const TGroup& a, const TGroup& b) { return StrCmpLogicalW(a.key, b.key) < 0; });
        TOrgItemList items;
        for (TGroup& group : m_groups)
            items.insert(items.end(), group.items.begin(), group.items.end());
        items.insert(items.end(), m_placedWithoutKey.rbegin(), m_placedWithoutKey.rend());
        items.insert(items.end(), m_appended.begin(), m_appended.end());
        return items;
    }

private:
    struct TGroup {
        QString key;
        TOrgItemList items;
    };
    std::vector<TGroup> m_groups;
    QHash<QString, size_t> m_groupOf;
    TOrgItemList m_placedWithoutKey;
    TOrgItemList m_appended;
    Qt::CaseSensitivity m_case;
};

} // namespace

std::shared_ptr<CQVXOrgThumbnailData> MakeOrgViewCopy(const CQVXOrgThumbnailData& master)
{
    auto copy = std::make_shared<CQVXOrgThumbnailData>();
    copy->CopyFrom(&master);
    // Set after CopyFrom, so nothing it brings over for these fields stays in the copy; the
    // pending state goes with the missing picture.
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

// Expects each group to lie in one run and the groups in natural order, as the scan stops at the
// first decisive item. With keys 1, 3, 3, 5, key 3 gives index 3 (behind its run), key 4 also
// gives 3 (before 5) and key 9 gives 4, the end. An item that is no organizer record counts as
// having no key.
int FindOrgGroupInsertIndex(const TOrgItemList& items, const QString& key,
                            const std::function<QString(const CQVXOrgThumbnailData&)>& keyOf,
                            Qt::CaseSensitivity cs)
{
    int groupEnd = -1;
    for (int i = 0; i < int(items.size()); ++i) {
        const CQVXOrgThumbnailData* record = RecordOf(items[size_t(i)]);
        const QString k = record && keyOf ? keyOf(*record) : QString();
        if (k.isEmpty())
            return i;
        if (SameKey(k, key, cs)) {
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
    const QSet<QString> selected(selectedPaths.begin(), selectedPaths.end());
    for (const auto& record : master) {
        if (!record)
            continue;
        auto copy = MakeOrgViewCopy(*record);
        copy->m_selected = selected.contains(copy->m_path);
        items.push_back(std::move(copy));
    }
    return items;
}

TOrgItemList MakeOrgFolderCopies(const TOrgPhotoList& master, const QStringList& selectedPaths, bool selvaro,
                                 const QStringList& selvaroFolders, QStringList& groupKeys)
{
    // Folders are paths and group exactly; Selvaro folders are names.
    COrgGroupPlacer placer(selvaro ? Qt::CaseInsensitive : Qt::CaseSensitive);
    bool announced = false;
    for (const auto& record : master) {
        if (!record)
            continue;
        if (!selvaro) {
            AddOrgGroupKey(groupKeys, record->m_folder, false, Qt::CaseSensitive);
            placer.Place(MakeOrgViewCopy(*record), record->m_folder);
            continue;
        }
        // The groups are announced from the given list, not from the records, and only once a
        // record exists: with an empty master list groupKeys stays as it was.
        if (!announced) {
            for (const QString& folder : selvaroFolders)
                AddOrgGroupKey(groupKeys, folder, true);
            announced = true;
        }
        // One copy per listed folder; a photo that lists none gets no copy and does not appear in
        // this view.
        for (const QString& folder : record->m_selvaroFolders) {
            auto copy = MakeOrgViewCopy(*record);
            copy->m_groupName = folder;
            placer.Place(std::move(copy), folder);
        }
    }
    TOrgItemList items = placer.Take();
    const QSet<QString> selected(selectedPaths.begin(), selectedPaths.end());
    // The path alone decides, so all copies of a chosen photo are selected together, in every
    // Selvaro folder it stands in.
    for (const auto& item : items)
        item->m_selected = selected.contains(item->m_path);
    return items;
}

TOrgItemList MakeOrgKeywordCopies(const TOrgPhotoList& master, const std::vector<TOrgPathKey>& selected,
                                  const QString& noKeywordGroup, QStringList& groupKeys)
{
    COrgGroupPlacer placer;
    bool withoutKeywords = false;
    for (const auto& record : master) {
        if (!record)
            continue;
        if (record->m_keywords.isEmpty()) {
            auto copy = MakeOrgViewCopy(*record);
            // The key stays empty rather than holding noKeywordGroup, so a kept selection matches
            // such a photo only by a pair with an empty second part.
            copy->m_groupKey.clear();
            placer.Append(std::move(copy));
            withoutKeywords = true;
            continue;
        }
        for (const QString& keyword : record->m_keywords) {
            auto copy = MakeOrgViewCopy(*record);
            copy->m_groupKey = keyword;
            AddOrgGroupKey(groupKeys, keyword, false);
            placer.Place(std::move(copy), keyword);
        }
    }
    // Photos without keywords stand behind every keyword, also in the group
    // list, whatever their group's name.
    if (withoutKeywords) {
        // A real keyword spelled like noKeywordGroup is taken from its place first, so the name
        // appears once, at the end.
        groupKeys.removeIf([&noKeywordGroup](const QString& k) { return SameKey(k, noKeywordGroup); });
        groupKeys.append(noKeywordGroup);
    }
    // A selection is kept by path (exactly) and keyword (without case).
    QSet<QString> chosen;
    // The null character separates path and keyword, so that ab with c and a with bc give
    // different entries.
    for (const TOrgPathKey& pair : selected)
        chosen.insert(pair.first + QChar(0) + pair.second.toCaseFolded());
    TOrgItemList items = placer.Take();
    for (const auto& item : items) {
        // The static cast holds because the placer takes in organizer records only.
        auto* record = static_cast<CQVXOrgThumbnailData*>(item.get());
        record->m_selected = chosen.contains(record->m_path + QChar(0) + record->m_groupKey.toCaseFolded());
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
        // Only neighbours are compared, so folders A, A, B, A give A, B, A. The first flag lets an
        // empty folder in front be listed, which would otherwise equal the empty previous.
        if (first || !SameKey(folder, previous, selvaro ? Qt::CaseInsensitive : Qt::CaseSensitive))
            names.append(folder);
        previous = folder;
        first = false;
    }
    return names;
}
