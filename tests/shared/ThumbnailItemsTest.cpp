/*
 * Checks copying of thumbnail items, the list that manages them and its sort orders. The list
 * holds shared pointers, so an item can belong to several lists, and null entries are allowed.
 * Orders are compared as lists of display names, which the helpers here build and reverse. Items
 * carry only a path and a name; dates and sizes come from the files, so the tests for those keys
 * first write files with chosen sizes, times or Exif data.
 */
#include "shared/CKD_ThumbnailData.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/ThumbnailSorting.h"

#include "support/TestFiles.h"
#include "support/TiffFixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>

namespace {

using ItemPtr = CKD_ThumbnailDataManager::ItemPtr;

// Sets the path and name without touching the disk, so tests that sort by name can use a folder
// that does not exist.
ItemPtr MakeItem(const QString& folder, const QString& name)
{
    auto item = std::make_shared<CKD_ThumbnailData>();
    item->m_path = folder + "/" + name;
    item->m_displayName = name;
    return item;
}

// A file of the given size whose last write lies at the given time.
void MakeFile(const QString& path, int size, qint64 modifiedMs)
{
    // A failed ASSERT in a helper leaves only the helper, not the test that called it; the test
    // then goes on with a file that may be missing or have the wrong time.
    ASSERT_TRUE(WriteTestFile(path, QByteArray(size, 'p')));
    // Splits milliseconds into seconds and nanoseconds: 1700000001400 gives 1700000001 s and
    // 400000000 ns. This has to follow the write, which would set the time to now.
    const timespec time{time_t(modifiedMs / 1000), long(modifiedMs % 1000) * 1000000};
    const timespec times[2] = {time, time};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Shows null entries as "(null)", so that their places can be compared as well.
QStringList Names(const CKD_ThumbnailDataManager& manager)
{
    QStringList names;
    for (int i = 0; i < manager.GetCount(); ++i)
        names.append(manager.GetAt(i) ? manager.GetAt(i)->m_displayName : QString("(null)"));
    return names;
}

QStringList Reversed(QStringList list)
{
    std::reverse(list.begin(), list.end());
    return list;
}

} // namespace

TEST(ThumbnailItems, CopiesAreDeepAndKeepTheirOwnId)
{
    CKD_ThumbnailData item;
    item.m_path = "/p/a.jpg";
    item.m_displayName = "a.jpg";
    item.m_attributes = 0x20;
    item.m_fileKind = 0;
    item.m_selected = true;
    item.m_userValue = 1;
    item.m_userValue2 = 2;
    item.m_userValue3 = 3;
    item.m_loadState = THUMBLOAD_DONE;
    item.m_picture = std::make_unique<CKD_DibBuffer>();
    // The colour fills the whole 4 by 3 picture; below, the pixel at (3, 2), the last column and
    // row, is read from the copy.
    ASSERT_TRUE(CreateDibBuffer(item.m_picture.get(), 4, 3, 24, RGB(1, 2, 3), 0));

    const std::unique_ptr<CKD_ThumbnailData> copy = item.Clone();
    EXPECT_NE(copy->GetId(), item.GetId());
    EXPECT_EQ(copy->m_path, item.m_path);
    EXPECT_EQ(copy->m_displayName, item.m_displayName);
    EXPECT_EQ(copy->m_attributes, 0x20u);
    EXPECT_EQ(copy->m_fileKind, 0);
    EXPECT_TRUE(copy->m_selected);
    EXPECT_EQ(copy->m_userValue + copy->m_userValue2 + copy->m_userValue3, 6);
    EXPECT_EQ(copy->m_loadState, THUMBLOAD_DONE);
    ASSERT_TRUE(copy->m_picture);
    // Equal pixels in different memory: with shared memory a change to one picture would show in
    // the other.
    EXPECT_NE(copy->m_picture->bits.get(), item.m_picture->bits.get());
    EXPECT_EQ(GetDibPixel(copy->m_picture.get(), 3, 2), RGB(1, 2, 3));

    // Clearing keeps kind, selection and load state.
    copy->Clear();
    EXPECT_FALSE(copy->m_picture);
    EXPECT_TRUE(copy->m_path.isEmpty());
    // Clear sets the attributes to all bits on, not to 0.
    EXPECT_EQ(copy->m_attributes, DWORD(-1));
    EXPECT_EQ(copy->m_fileKind, 0);
    EXPECT_TRUE(copy->m_selected);
    EXPECT_EQ(copy->m_loadState, THUMBLOAD_DONE);
}

TEST(ThumbnailItems, ManagerAddsInsertsRemovesCopiesAndShares)
{
    CKD_ThumbnailDataManager list;
    // Add returns the index of the new entry. A null is stored and counted like an item, so the
    // next call returns 1.
    EXPECT_EQ(list.Add(MakeItem("/p", "a.jpg")), 0);
    EXPECT_EQ(list.Add(nullptr), 1);
    list.InsertAt(0, MakeItem("/p", "first.jpg"));
    // At this point the list holds three entries, so 3 is the position right after the last one,
    // which is allowed. Positions 9 and -1 are outside and the two calls that use them change
    // nothing.
    list.InsertArrayAt(3, {MakeItem("/p", "x.jpg"), MakeItem("/p", "y.jpg")});
    list.InsertAt(9, MakeItem("/p", "beyond.jpg"));
    list.InsertArrayAt(-1, {MakeItem("/p", "negative.jpg")});
    EXPECT_EQ(Names(list), QStringList({"first.jpg", "a.jpg", "(null)", "x.jpg", "y.jpg"}));
    // A null from GetAt can mean a null entry or a bad index; only the count tells them apart.
    EXPECT_EQ(list.GetAt(5), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);

    EXPECT_FALSE(list.RemoveAt(5));
    EXPECT_TRUE(list.RemoveAt(3));
    EXPECT_EQ(Names(list), QStringList({"first.jpg", "a.jpg", "(null)", "y.jpg"}));

    CKD_ThumbnailDataManager copy;
    copy.Add(MakeItem("/p", "old.jpg"));
    // CopyFrom replaces what the list held, so old.jpg is gone. It returns the count with nulls
    // included, and a null stays null in the copy.
    EXPECT_EQ(copy.CopyFrom(&list), 4);
    EXPECT_EQ(Names(copy), Names(list));
    EXPECT_NE(copy.GetAt(0), list.GetAt(0));
    EXPECT_EQ(copy.GetAt(2), nullptr);

    CKD_ThumbnailDataManager shared;
    // Sharing takes over the same objects instead of cloning them, so the pointers are equal.
    EXPECT_EQ(shared.ShareFrom(&list), 4);
    EXPECT_EQ(shared.GetAt(3), list.GetAt(3));
    // The shared item outlives its removal from the first list.
    CKD_ThumbnailData* kept = list.GetAt(3);
    // The plain pointer taken above stays valid only because the second list still owns the item.
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(shared.GetAt(3), kept);
    EXPECT_EQ(kept->m_displayName, "y.jpg");
}

TEST(ThumbnailItems, SortsByEveryKeyWithNameTieBreaks)
{
    QTemporaryDir dir;
    const QString f = dir.path();
    // A whole second, so the offsets below show directly which files share a second: d, IMG9 and
    // IMG10 all fall into second 1.
    const qint64 t = 1700000000000;
    MakeFile(f + "/IMG10.jpg", 300, t + 1000);
    MakeFile(f + "/IMG9.jpg", 300, t + 1400); // 0.4 s after IMG10: same time, so by name
    MakeFile(f + "/d.jpg", 200, t + 1200);
    MakeFile(f + "/b.TIF", 100, t + 500);
    MakeFile(f + "/a.bmp", 0, t + 9000); // empty: no size
    // c.jpg has no file: neither date nor size.
    const QStringList input = {"IMG10.jpg", "d.jpg", "c.jpg", "IMG9.jpg", "a.bmp", "b.TIF"};

    // Names count digits as numbers, so IMG9 comes before IMG10. Dates go by whole seconds: b (0),
    // then d, IMG9 and IMG10 by name, then a (9). Items without a value come last, ordered by
    // name. Extensions ignore case, and the unknown key 99 sorts by name.
    struct {
        int key;
        QStringList ascending;
    } cases[] = {
        {THUMBSORT_NAME, {"a.bmp", "b.TIF", "c.jpg", "d.jpg", "IMG9.jpg", "IMG10.jpg"}},
        {THUMBSORT_FILEDATE, {"b.TIF", "d.jpg", "IMG9.jpg", "IMG10.jpg", "a.bmp", "c.jpg"}},
        {THUMBSORT_FILESIZE, {"b.TIF", "d.jpg", "IMG9.jpg", "IMG10.jpg", "a.bmp", "c.jpg"}},
        {THUMBSORT_EXTENSION, {"a.bmp", "c.jpg", "d.jpg", "IMG9.jpg", "IMG10.jpg", "b.TIF"}},
        {99, {"a.bmp", "b.TIF", "c.jpg", "d.jpg", "IMG9.jpg", "IMG10.jpg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        for (bool ascending : {true, false}) {
            CKD_ThumbnailDataManager list;
            for (const QString& name : input)
                list.Add(MakeItem(f, name));
            list.Sort(c.key, ascending, nullptr, 0);
            // Descending is the full reverse here, so items without a date or size come first
            // then.
            EXPECT_EQ(Names(list), ascending ? c.ascending : Reversed(c.ascending));
        }
    }
}

TEST(ThumbnailItems, SortsByShootingDate)
{
    QTemporaryDir dir;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImage(8, 8, QImage::Format_RGB32).save(&buffer, "JPEG");
    // Puts Exif data into the same small JPEG each time, so the files differ only in that data.
    const auto withExif = [&](std::vector<TiffFixtureEntry> exif) {
        return InsertExifIntoJpeg(jpeg, BuildTiffFixture(false, {TiffShort(274, {1})}, exif));
    };
    const TiffFixtureEntry version = TiffUndefined(0x9000, "0230");
    WriteTestFile(dir.path() + "/a.jpg", withExif({version, TiffAscii(36867, "2020:05:01 10:00:00")}));
    WriteTestFile(dir.path() + "/b.jpg", withExif({version, TiffAscii(36867, "2019:01:01 00:00:00")}));
    WriteTestFile(dir.path() + "/c.jpg", withExif({version}));
    WriteTestFile(dir.path() + "/d.jpg", jpeg);
    WriteTestFile(dir.path() + "/e.jpg", withExif({version, TiffAscii(36867, "2020:05:01 10:00:00")}));
    // b is from 2019; a and e have the same date and go by name. c has Exif data without a date
    // and d has none at all; both count as undated and follow by name.
    const QStringList ascending = {"b.jpg", "a.jpg", "e.jpg", "c.jpg", "d.jpg"};
    for (bool up : {true, false}) {
        CKD_ThumbnailDataManager list;
        for (const char* name : {"e.jpg", "d.jpg", "c.jpg", "a.jpg", "b.jpg"})
            list.Add(MakeItem(dir.path(), name));
        list.Sort(THUMBSORT_SHOOTINGDATE, up, nullptr, 0);
        EXPECT_EQ(Names(list), up ? ascending : Reversed(ascending));
    }
}

TEST(ThumbnailItems, NamesThatDifferOnlyInCaseAreEqualAndKeepTheirOrder)
{
    const ItemPtr upper = MakeItem("/p", "a.JPG");
    const ItemPtr lower = MakeItem("/p", "A.jpg");
    TKD_ThumbnailSortContext context;
    EXPECT_EQ(CompareThumbnailData(&context, upper.get(), lower.get()), 0);
    for (bool ascending : {true, false}) {
        CKD_ThumbnailDataManager list;
        list.Add(upper);
        list.Add(MakeItem("/p", "b.jpg"));
        list.Add(lower);
        list.Sort(THUMBSORT_NAME, ascending, nullptr, 0);
        // The descending list is not the ascending one reversed: a.JPG stays before A.jpg both
        // times, because equal items keep the order in which they were added.
        EXPECT_EQ(Names(list), ascending ? QStringList({"a.JPG", "A.jpg", "b.jpg"})
                                         : QStringList({"b.jpg", "a.JPG", "A.jpg"}));
    }
}

TEST(ThumbnailItems, SortingManyRandomItemsIsSafeAndConsistent)
{
    QTemporaryDir dir;
    // The fixed seed gives the same names, sizes and times on every run, so a failure can be
    // repeated.
    std::mt19937 random(11);
    const qint64 t = 1700000000000;
    CKD_ThumbnailDataManager list;
    int nulls = 0;
    for (int i = 0; i < 1500; ++i) {
        // The running number makes each name unique, so no two items tie completely and the
        // reverse order is exact.
        const QString name = QString("p%1_%2.%3").arg(random() % 50).arg(i).arg(i % 3 ? "jpg" : "TIF");
        // Sizes from 0 to 3 and times within four seconds make many ties, and size 0 brings in
        // files that count as having no size.
        if (i % 5 != 0) // every fifth has no file
            MakeFile(dir.path() + "/" + name, int(random() % 4), t + qint64(random() % 4000));
        // Hits 0, 97 and so on up to 1455, which makes 16 nulls among the 1500 entries.
        if (i % 97 == 0)
            ++nulls;
        list.Add(i % 97 == 0 ? nullptr : MakeItem(dir.path(), name));
    }
    // Counts on the sort keys being consecutive numbers.
    for (int key = THUMBSORT_NAME; key <= THUMBSORT_EXTENSION; ++key) {
        SCOPED_TRACE(key);
        list.Sort(key, true, nullptr, 0);
        const QStringList ascending = Names(list);
        // Sorting a list that is already in order must leave it unchanged.
        list.Sort(key, true, nullptr, 0);
        EXPECT_EQ(Names(list), ascending);
        list.Sort(key, false, nullptr, 0);
        const QStringList descending = Names(list);
        // Nulls stay last either way; the rest is the exact reverse (names are unique).
        const qsizetype named = descending.size() - nulls;
        EXPECT_EQ(descending.mid(0, named), Reversed(ascending.mid(0, named)));
        EXPECT_EQ(descending.mid(named), QStringList(nulls, "(null)"));
    }

    // A derived order that is not even transitive must not take the sort
    // outside the list.
    const auto cyclic = [](const TKD_ThumbnailSortContext*, const CKD_ThumbnailData* a, const CKD_ThumbnailData* b) {
        // Puts the names into three groups where 0 comes before 1, 1 before 2 and 2 before 0
        // again. With such an order std::sort may read past the ends of its range. Null goes into
        // group 0, as the function can be handed one.
        const int ha = a ? int(qHash(a->m_displayName) % 3) : 0;
        const int hb = b ? int(qHash(b->m_displayName) % 3) : 0;
        return ha == hb ? 0 : ((ha + 1) % 3 == hb ? -1 : 1);
    };
    list.Sort(THUMBSORT_NAME, true, cyclic, 0);
    // No order can be right for a cycle, so only the number of entries is checked.
    EXPECT_EQ(list.GetCount(), 1500);
}
