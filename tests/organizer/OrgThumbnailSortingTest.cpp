// The organizer's photo order and groups.

#include "organizer/OrgThumbnailSorting.h"

#include "foundation/CQVXOrgThumbnailData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

// Builds one photo record under "/p/" plus its name. Size, date and keywords default to zero, null
// and empty, so a test spells out just the fields its sort key reads.
std::shared_ptr<CQVXOrgThumbnailData> Record(const QString& name, qint64 size = 0, QDateTime date = {},
                                             QStringList keywords = {})
{
    auto r = std::make_shared<CQVXOrgThumbnailData>();
    r->m_displayName = name;
    r->m_path = QStringLiteral("/p/") + name;
    r->m_fileSize = size;
    r->m_shootingDate = date;
    r->m_keywords = keywords;
    return r;
}

QStringList OrgThumbnailSortingNames(const std::vector<std::shared_ptr<CKD_ThumbnailData>>& items)
{
    QStringList names;
    for (const auto& item : items)
        names.append(item->m_displayName);
    return names;
}

// Counts from noon on 1 January 2020 and takes negative offsets too: At(-5000) is 11:59:55.
QDateTime At(int ms)
{
    return QDateTime(QDate(2020, 1, 1), QTime(12, 0)).addMSecs(ms);
}

} // namespace

TEST(OrgSorting, KeysAndDirections)
{
    const QDateTime invalid(QDate(), QTime(10, 0)); // a broken date, not a missing one
    // Guards the premise of the date cases: a null date with a real time is neither valid nor
    // null, so the order can tell it from QDateTime().
    ASSERT_FALSE(invalid.isValid());
    ASSERT_FALSE(invalid.isNull());
    // Each case gets new records in the same mixed order, because SortOrgItems rearranges the
    // vector in place and key 3 is checked against that starting order.
    auto make = [&] {
        return std::vector<std::shared_ptr<CKD_ThumbnailData>>{
            Record(QStringLiteral("img10.jpg"), 100, At(0), {QStringLiteral("b")}),
            Record(QStringLiteral("img2.jpg"), 100, At(300), {QStringLiteral("a")}),
            Record(QStringLiteral("c.jpg"), 50, invalid, {QStringLiteral("a")}),
            Record(QStringLiteral("a.jpg"), 200, QDateTime(), {}),
            Record(QStringLiteral("b.jpg"), 10, At(-5000), {QStringLiteral("b"), QStringLiteral("a")}),
        };
    };
    // Ties fall back to the natural name order: for key 2 both 100-byte files compare equal, so
    // img2 precedes img10. Descending is the exact reverse, ties included. Key 3 leaves the order
    // alone in both directions. Key 5 compares more than the first keyword: b.jpg with "b", "a"
    // follows img10.jpg with "b" alone, although its name sorts earlier.
    struct {
        int key;
        bool ascending;
        QStringList expected;
    } cases[] = {
        {0, true, {"a.jpg", "b.jpg", "c.jpg", "img2.jpg", "img10.jpg"}},
        {0, false, {"img10.jpg", "img2.jpg", "c.jpg", "b.jpg", "a.jpg"}},
        {2, true, {"b.jpg", "c.jpg", "img2.jpg", "img10.jpg", "a.jpg"}},
        {2, false, {"a.jpg", "img10.jpg", "img2.jpg", "c.jpg", "b.jpg"}},
        // Half a second apart counts as one time: by name. No date, then a broken one.
        {4, true, {"b.jpg", "img2.jpg", "img10.jpg", "a.jpg", "c.jpg"}},
        {4, false, {"c.jpg", "a.jpg", "img10.jpg", "img2.jpg", "b.jpg"}},
        {5, true, {"a.jpg", "c.jpg", "img2.jpg", "img10.jpg", "b.jpg"}},
        {5, false, {"b.jpg", "img10.jpg", "img2.jpg", "c.jpg", "a.jpg"}},
        {3, true, {"img10.jpg", "img2.jpg", "c.jpg", "a.jpg", "b.jpg"}},
        {3, false, {"img10.jpg", "img2.jpg", "c.jpg", "a.jpg", "b.jpg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << (c.ascending ? " up" : " down"));
        auto items = make();
        SortOrgItems(items, c.key, c.ascending);
        EXPECT_EQ(OrgThumbnailSortingNames(items), c.expected);
    }
}

TEST(OrgSorting, ManyNearEqualDatesMakeAStrictWeakOrder)
{
    // A chain of times each 0.3 s after the last: neighbours are "equal",
    // the ends are not. std::sort must still see a consistent order.
    std::vector<std::shared_ptr<CQVXOrgThumbnailData>> owned;
    // The predicate compares indexes into this vector of plain pointers, so owned has to keep the
    // records alive while it is in use.
    std::vector<const CQVXOrgThumbnailData*> records;
    for (int i = 0; i < 600; ++i) {
        // 7919 shares no factor with 600, so the slots are a permutation of 0 to 599 and the times
        // arrive scrambled: i = 1 gives slot 119. The names repeat after 97 records, and the 12
        // slots divisible by 50 get no date.
        const int slot = (i * 7919) % 600;
        owned.push_back(Record(QStringLiteral("p%1.jpg").arg((i * 31) % 97), 0,
                               slot % 50 == 0 ? QDateTime() : At(slot * 300)));
        records.push_back(owned.back().get());
    }
    for (bool ascending : {true, false}) {
        const auto before = MakeOrgSortOrder(records, 4, ascending);
        std::vector<size_t> order(records.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::sort(order.begin(), order.end(), before);
        // In a sorted sequence no element may come before its predecessor.
        for (size_t k = 1; k < order.size(); ++k)
            EXPECT_FALSE(before(order[k], order[k - 1])) << k;
        // Irreflexive and transitive over a sample.
        for (size_t a = 0; a < 60; ++a) {
            EXPECT_FALSE(before(a, a));
            for (size_t b = 0; b < 60; ++b) {
                // Stepping c by 7 keeps the triple loop to 60 * 60 * 9 checks for each direction.
                for (size_t c = 0; c < 60; c += 7) {
                    if (before(a, b) && before(b, c)) {
                        EXPECT_TRUE(before(a, c));
                    }
                }
            }
        }
    }
}

// With false a new key goes to its natural place, with true it goes to the end. Either way a key
// that differs only in case is dropped and the first spelling stays: "trip9" wins over "Trip9",
// and "ZOO" adds nothing after "zoo".
TEST(OrgGroups, NaturalOrderOrAnnouncedOrder)
{
    QStringList keys;
    for (const char* k : {"Trip10", "trip9", "Trip9", "beach", "Trip10"})
        AddOrgGroupKey(keys, QString::fromLatin1(k), false);
    EXPECT_EQ(keys, (QStringList{"beach", "trip9", "Trip10"}));
    QStringList selvaro;
    for (const char* k : {"zoo", "Album 2", "album 1", "ZOO"})
        AddOrgGroupKey(selvaro, QString::fromLatin1(k), true);
    EXPECT_EQ(selvaro, (QStringList{"zoo", "Album 2", "album 1"}));
}

// The list decides the order of the groups and which photos stay. Group "Y" matches "y" regardless
// of case, while c.jpg is removed because "lost" is not listed, so five photos become four.
TEST(OrgGroups, SortWithinGroupsFollowsTheGroupList)
{
    std::vector<std::shared_ptr<CKD_ThumbnailData>> items;
    for (const auto& [name, group] : std::vector<std::pair<const char*, const char*>>{
             {"b.jpg", "x"}, {"z.jpg", "y"}, {"a.jpg", "x"}, {"c.jpg", "lost"}, {"y.jpg", "Y"}}) {
        auto r = Record(QString::fromLatin1(name));
        r->m_groupKey = QString::fromLatin1(group);
        items.push_back(r);
    }
    SortOrgItemsWithinGroups(
        items, QStringList{"y", "x"}, [](const CQVXOrgThumbnailData& r) { return r.m_groupKey; }, 0, true);
    EXPECT_EQ(OrgThumbnailSortingNames(items), (QStringList{"y.jpg", "z.jpg", "a.jpg", "b.jpg"}));
}
