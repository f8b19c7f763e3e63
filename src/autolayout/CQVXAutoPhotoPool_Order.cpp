// The photo pool's order: moving photos and their sources, turning,
// searching and sorting.

#include "autolayout/CQVXAutoPhotoPool.h"

#include "autolayout/AutoPhotoPoolParts.h"
#include "autolayout/IAutoPoolHost.h"
#include "foundation/StringFunctions.h"
#include "platform/LogicalCompare.h"
#include "shared/DibOperations.h"
#include "shared/PathUtilities.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Only the text is upper-cased here; the needle must arrive in upper case, or a match is missed.
// The caller converts it once for the whole search.
bool UpperContains(const QString& text, const QString& upperNeedle)
{
    return text.toUpper().contains(upperNeedle);
}

} // namespace

// insertAt counts in the list as it stands after the chosen items are taken out. With A B C D E,
// insertAt 1 and indices {3, 0}, A and D leave, B C E remain, and the result is B A D C E. The
// block keeps pool order, whatever the order of the indices.
void CQVXAutoPhotoPool::MovePoolItems(int insertAt, const std::vector<int>& indices)
{
    std::lock_guard lock(m_lock);
    std::vector<int> sorted = indices;
    std::sort(sorted.begin(), sorted.end());
    // A repeated index would otherwise remove a second, unrelated item once the first had gone.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<ItemPtr> block;
    // Taken from the back, so an erase never shifts an index still to be handled; inserting at the
    // block's front restores the rising order.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        if (*it < 0 || *it >= int(m_items.size()))
            continue;
        block.insert(block.begin(), m_items[size_t(*it)]);
        m_items.erase(m_items.begin() + *it);
    }
    // Clamped only now, because the removals have shortened the list.
    insertAt = std::clamp(insertAt, 0, int(m_items.size()));
    m_items.insert(m_items.begin() + insertAt, block.begin(), block.end());
}

// Translates paths into pool indexes and leaves the move to MovePoolItems. Returns false, with the
// pool unchanged, when the target path or all of the given paths are absent.
bool CQVXAutoPhotoPool::MovePoolFiles(const QString& targetPath, const QStringList& paths, bool after)
{
    int target = -1;
    std::vector<int> collected;
    {
        // Held for the lookup only: MovePoolItems takes m_lock itself.
        std::lock_guard lock(m_lock);
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i]->m_path == targetPath) {
                target = int(i);
                break;
            }
        }
        if (target < 0)
            return false;
        // Each path stands for the first item that has it, and unknown paths are passed over. A
        // path given twice yields the same index twice, which MovePoolItems reduces to one.
        for (const QString& path : paths) {
            for (size_t i = 0; i < m_items.size(); ++i) {
                if (m_items[i]->m_path == path) {
                    collected.push_back(int(i));
                    break;
                }
            }
        }
    }
    const int n = int(paths.size());
    const int position = after ? std::max(0, target - n + 1) : target;
    if (collected.empty())
        return false;
    MovePoolItems(position, collected);
    return true;
}

// Puts items from start onwards into the order of the given sources, beginning where firstSource
// is first found. With sources p q r s, start 1, firstSource q and the list {r, q, s}, the result
// is p r q s. Items before start are never searched or moved.
bool CQVXAutoPhotoPool::ReorderPoolSources(int start, const QString& firstSource, const QStringList& sources)
{
    std::lock_guard lock(m_lock);
    start = std::max(0, start);
    int first = -1;
    for (int i = start; i < int(m_items.size()); ++i) {
        if (m_items[size_t(i)]->m_sourcePath == firstSource) {
            first = i;
            break;
        }
    }
    if (first < 0)
        return false;
    std::vector<ItemPtr> block;
    // Each entry removes one item, so a source named twice takes the first two items that have it.
    // An entry without a match is skipped.
    for (const QString& source : sources) {
        for (int i = start; i < int(m_items.size()); ++i) {
            if (m_items[size_t(i)]->m_sourcePath == source) {
                block.push_back(m_items[size_t(i)]);
                m_items.erase(m_items.begin() + i);
                break;
            }
        }
    }
    if (block.empty())
        return false;
    // The removals may have left fewer items than first, and an insertion past the end would be
    // invalid.
    first = std::min(first, int(m_items.size()));
    m_items.insert(m_items.begin() + first, block.begin(), block.end());
    return true;
}

void CQVXAutoPhotoPool::RotateShownItems(const std::vector<int>& shownPositions, double angle)
{
    for (int position : shownPositions) {
        // Locked anew for each photo, so other threads can reach the pool between two turns. The
        // shown position is translated under the same lock that guards the item's change.
        std::lock_guard lock(m_lock);
        const int j = PoolIndexOfShown(position);
        if (j < 0 || j >= int(m_items.size()))
            continue;
        CQVXAutoThumbnailData& item = *m_items[size_t(j)];
        if (!item.m_picture)
            continue;
        // The turned picture is made before the old one is given up. If turning fails, both
        // picture and angle stay as they were.
        auto turned = RotateDibBuffer(int(angle), item.m_picture.get());
        if (!turned)
            continue;
        item.ReplacePicture(std::move(turned));
        item.m_angle = NormalizePoolAngle(item.m_angle + angle);
    }
}

// Sets m_searchMatch on every item and moves none. Target 0 looks in the display names, 1 in the
// keywords, 2 in both; an empty text matches everything.
void CQVXAutoPhotoPool::ApplySearch(const QString& text)
{
    std::lock_guard lock(m_lock);
    if (text.isEmpty()) {
        for (const ItemPtr& item : m_items)
            item->m_searchMatch = 1;
        return;
    }
    const QString upper = text.toUpper();
    // A rating or label text in square brackets, while the Selvaro list is in use.
    QString bracketed;
    if (m_searchTarget != 0 && m_host && m_host->GetSelvaroList() && upper.startsWith(QLatin1Char('['))
        && upper.endsWith(QLatin1Char(']'))) {
        // All outer brackets are stripped, so "[[ab]]" becomes "AB". For "[]" nothing is left, and
        // the rating and label comparison is skipped.
        int from = 0;
        int to = upper.size();
        while (from < to && upper[from] == QLatin1Char('['))
            ++from;
        while (to > from && upper[to - 1] == QLatin1Char(']'))
            --to;
        bracketed = upper.mid(from, to - from);
    }
    for (const ItemPtr& item : m_items) {
        int match = 0;
        if (m_searchTarget == 0 || m_searchTarget == 2)
            match = UpperContains(item->m_displayName, upper) ? 1 : 0;
        if (!match && (m_searchTarget == 1 || m_searchTarget == 2)) {
            for (const QString& keyword : item->m_keywords) {
                if (UpperContains(keyword, upper)) {
                    match = 1;
                    break;
                }
            }
        }
        // Here the whole text must be equal, whereas names and keywords need only contain it. Case
        // is ignored because the search text was upper-cased before.
        if (!match && !bracketed.isEmpty()) {
            const QString rate = GetRateText(item->m_rate);
            const QString label = GetLabelText(item->m_label);
            if ((!rate.isEmpty() && rate.compare(bracketed, Qt::CaseInsensitive) == 0)
                || (!label.isEmpty() && label.compare(bracketed, Qt::CaseInsensitive) == 0))
                match = 1;
        }
        item->m_searchMatch = match;
    }
}

// Choice 0 only records key 128 and leaves the present order alone. The others sort by file size
// (2), shot date (3), keywords (4) or, for any other value, name; equal items fall back to the
// name.
void CQVXAutoPhotoPool::SortPool(int sortChoice, bool ascending)
{
    m_sortAscending = ascending;
    if (sortChoice == 0) {
        m_sortKey = 128;
        return;
    }
    switch (sortChoice) {
    case 2: m_sortKey = 2; break;
    case 3: m_sortKey = 4; break;
    case 4: m_sortKey = 5; break;
    default: m_sortKey = 0; break;
    }
    std::lock_guard lock(m_lock);
    // Shot dates less than half a second apart form one group (ordered by
    // name inside), so the order stays a strict weak one however the dates chain.
    std::map<const CQVXAutoThumbnailData*, int> group;
    if (m_sortKey == 4) {
        std::vector<const CQVXAutoThumbnailData*> dated;
        for (const ItemPtr& item : m_items) {
            if (item->m_shotDateStatus == AUTODATE_VALID && item->m_shotDate.isValid())
                dated.push_back(item.get());
        }
        // Sorted by date first, so each msecsTo below is zero or more and only neighbours need
        // comparing.
        std::stable_sort(dated.begin(), dated.end(), [](const auto* a, const auto* b) {
            return a->m_shotDate < b->m_shotDate;
        });
        int current = -1;
        const CQVXAutoThumbnailData* previous = nullptr;
        // Shots at 0, 400, 800 and 1500 ms get groups 0, 0, 0 and 1: each gap is measured from the
        // previous shot, not from the group's first. Comparing pairs directly would call 0 and 400
        // equal, 400 and 800 equal, yet 0 less than 800, which a sort can't work with.
        for (const auto* item : dated) {
            if (!previous || previous->m_shotDate.msecsTo(item->m_shotDate) >= kPoolHalfSecondMs)
                ++current;
            group[item] = current;
            previous = item;
        }
    }
    const int key = m_sortKey;
    auto compare = [&](const ItemPtr& a, const ItemPtr& b) -> int {
        // Digits compare as numbers, so "img2" comes before "img10".
        const int byName = StrCmpLogicalW(a->m_displayName, b->m_displayName);
        switch (key) {
        case 2:
            if (a->m_fileSize != b->m_fileSize)
                return a->m_fileSize < b->m_fileSize ? -1 : 1;
            return byName;
        case 4: {
            const auto ga = group.find(a.get());
            const auto gb = group.find(b.get());
            const bool va = ga != group.end();
            const bool vb = gb != group.end();
            if (va && vb) {
                if (ga->second != gb->second)
                    return ga->second < gb->second ? -1 : 1;
                return byName;
            }
            // Items without a valid shot date come after the dated ones when ascending, and before
            // them when descending.
            if (va != vb)
                return va ? -1 : 1;
            return byName;
        }
        case 5: {
            const int byKeywords = StrCmpLogicalW(a->m_keywords.join(QLatin1Char(',')),
                                                  b->m_keywords.join(QLatin1Char(',')));
            return byKeywords ? byKeywords : byName;
        }
        default:
            return byName;
        }
    };
    std::stable_sort(m_items.begin(), m_items.end(), [&](const ItemPtr& a, const ItemPtr& b) {
        const int result = compare(a, b);
        // Descending tests for result > 0 rather than negating the ascending test: equal items
        // must give false both ways, and they keep their present order.
        return ascending ? result < 0 : result > 0;
    });
}
