/*
 * Runs directory watchers on real temporary folders, and checks that thumbnail items survive
 * cloning and the way to an organizer record and back. A watcher reports to an owner object by
 * message, and the owner here stores what arrives so that a test can wait for a kind of change. To
 * show that something was not reported, the tests cause a later change that must be reported and
 * look at the record once it has arrived.
 */
#include "autolayout/CQVXAutoDirectoryWatcher.h"
#include "autolayout/CQVXAutoPhotoPool.h"
#include "autolayout/CQVXAutoThumbnailData.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "platform/AppMessage.h"

#include "support/TestFiles.h"
#include "support/TestWait.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kMessage = WM_APP + 0x321;

// Stores a kind and a folder for each message with the test's number. A zero lParam is stored as
// an empty folder, which keeps both lists the same length.
class RecordingOwner : public CAppMessageObject {
public:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kMessage) {
            kinds.push_back(int(wParam));
            folders.push_back(lParam ? *reinterpret_cast<const QString*>(lParam) : QString());
        }
        return 0;
    }
    bool Has(int kind) const { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }
    std::vector<int> kinds;
    QStringList folders;
};

} // namespace

TEST(AutoDirectoryWatcher, FileRenameGivesThreeWithTheFolderAndSubfolderRenameNothing)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QDir dir(temp.path());
    ASSERT_TRUE(dir.mkdir(QStringLiteral("sub")));
    // Both files exist before the watch starts, so the later write changes an existing file and no
    // creation gets mixed into the reports.
    const QString marker = WriteFixtureFile(temp.path(), QStringLiteral("marker.txt"), "a");
    WriteFixtureFile(temp.path(), QStringLiteral("a.jpg"), "x");
    // Declared before the watcher, so that the watcher is destroyed first and its owner outlives
    // it.
    RecordingOwner owner;
    CQVXAutoDirectoryWatcher watcher;
    watcher.StartWatch(temp.path(), false, &owner, kMessage);
    ASSERT_TRUE(watcher.IsWatching());

    ASSERT_TRUE(dir.rename(QStringLiteral("sub"), QStringLiteral("sub2")));
    // A write that must be reported after the rename's report would have been.
    ASSERT_TRUE(WriteTestFile(marker, "bb"));
    ASSERT_TRUE(WaitUntil([&] { return owner.Has(2); }));
    EXPECT_FALSE(owner.Has(3));
    EXPECT_FALSE(owner.Has(5));

    // The owner still holds the kinds of the first half. Waiting for 3 works here because the
    // checks above have shown that no 3 had come before this rename.
    ASSERT_TRUE(dir.rename(QStringLiteral("a.jpg"), QStringLiteral("b.jpg")));
    ASSERT_TRUE(WaitUntil([&] { return owner.Has(3); }));
    EXPECT_FALSE(owner.Has(5));
    for (const QString& folder : owner.folders)
        EXPECT_EQ(folder, temp.path());
}

TEST(AutoDirectoryWatcher, StopReturnsAfterTheFolderWentAndWhileChangesFire)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QDir dir(temp.path());
    ASSERT_TRUE(dir.mkdir(QStringLiteral("gone")));
    RecordingOwner owner;
    CQVXAutoDirectoryWatcher gone;
    gone.StartWatch(dir.filePath(QStringLiteral("gone")), false, &owner, kMessage);
    // The watched folder disappears while its watch is running; StopWatch must still return and
    // leave the watcher not watching.
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("gone"))).removeRecursively());
    gone.StopWatch();
    EXPECT_FALSE(gone.IsWatching());

    CQVXAutoDirectoryWatcher busy;
    busy.StartWatch(temp.path(), false, &owner, kMessage);
    // Fifty writes go to five names, n0.txt to n4.txt, so each file is written ten times and the
    // stop below comes while changes are being made.
    for (int i = 0; i < 50; ++i)
        WriteTestFile(dir.filePath(QStringLiteral("n%1.txt").arg(i % 5)), QByteArray::number(i));
    busy.StopWatch();
    const size_t seen = owner.kinds.size();
    // Nothing of the stopped watch arrives later, also nothing already queued.
    WriteTestFile(dir.filePath(QStringLiteral("late.txt")), "x");
    // A second watch on the same folder, with its own owner, shows when changes have come through.
    // Once it has reported, the count of the first owner must still be the one taken right after
    // the stop.
    RecordingOwner other;
    CQVXAutoDirectoryWatcher probe;
    probe.StartWatch(temp.path(), false, &other, kMessage);
    WriteTestFile(dir.filePath(QStringLiteral("late.txt")), "yy");
    ASSERT_TRUE(WaitUntil([&] { return !other.kinds.empty(); }));
    EXPECT_EQ(owner.kinds.size(), seen);
}

TEST(AutoThumbnailData, NewItemsAndClones)
{
    CQVXAutoThumbnailData item;
    EXPECT_EQ(item.m_label, 5);
    EXPECT_EQ(item.m_rate, 0);
    EXPECT_EQ(item.m_searchMatch, 1);
    EXPECT_EQ(item.m_usedMark, 0);
    EXPECT_EQ(item.m_notPlaced, 0);

    item.m_path = QStringLiteral("/p/a.jpg");
    item.m_keywords = QStringList{QStringLiteral("x"), QStringLiteral("y")};
    item.m_angle = 90;
    item.m_sourcePath = QStringLiteral("/s/a.jpg");
    item.m_shotDateStatus = AUTODATE_INVALID;
    item.m_rate = 3;
    // The picture is 4 by 3 pixels, so its width can tell later whether the buffer is still
    // intact.
    item.m_picture = std::make_unique<CKD_DibBuffer>();
    ASSERT_TRUE(CreateDibBuffer(item.m_picture.get(), 4, 3, 32, 0x00FF00, 255));
    auto clone = item.Clone();
    // The cast gives null if Clone made an object of another type. The result points into clone
    // and must not be used after the reset below.
    auto* copy = dynamic_cast<CQVXAutoThumbnailData*>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_keywords, item.m_keywords);
    EXPECT_EQ(copy->m_sourcePath, item.m_sourcePath);
    EXPECT_EQ(copy->m_shotDateStatus, AUTODATE_INVALID);
    EXPECT_EQ(copy->m_rate, 3);
    EXPECT_DOUBLE_EQ(copy->m_angle, 90);
    ASSERT_TRUE(copy->m_picture);
    EXPECT_NE(copy->m_picture.get(), item.m_picture.get());
    // Destroying the clone must leave the item's picture readable, which shows that the two do not
    // share one buffer.
    clone.reset();
    ASSERT_TRUE(item.m_picture);
    EXPECT_EQ(GetDibWidth(item.m_picture.get()), 4);
}

TEST(AutoThumbnailData, OrganizerRecordsKeepSourceAndWorkingCopy)
{
    CQVXAutoThumbnailData item;
    item.m_path = QStringLiteral("/work/copy.jpg");
    item.m_sourcePath = QStringLiteral("/photos/a.jpg");
    item.m_displayName = QStringLiteral("a.jpg");
    item.m_angle = 270;
    item.m_rate = 2;
    item.m_label = 3;
    item.m_keywords = QStringList{QStringLiteral("k")};
    // The two paths change places: the item's m_path is the working copy and goes to
    // m_workingCopy, while its m_sourcePath becomes the record's m_path. The way back has to undo
    // this exactly.
    const auto record = CQVXAutoPhotoPool::ToOrganizerRecord(item);
    EXPECT_EQ(record->m_path, item.m_sourcePath);
    EXPECT_EQ(record->m_workingCopy, item.m_path);
    EXPECT_DOUBLE_EQ(record->m_rotation, 270);
    const auto back = CQVXAutoPhotoPool::FromOrganizerRecord(*record);
    EXPECT_EQ(back->m_path, item.m_path);
    EXPECT_EQ(back->m_sourcePath, item.m_sourcePath);
    EXPECT_EQ(back->m_displayName, item.m_displayName);
    EXPECT_DOUBLE_EQ(back->m_angle, 270);
    EXPECT_EQ(back->m_rate, 2);
    EXPECT_EQ(back->m_label, 3);
    EXPECT_EQ(back->m_keywords, item.m_keywords);

    // With both paths equal there is no separate working copy, and the record leaves that field
    // empty.
    item.m_sourcePath = item.m_path;
    EXPECT_TRUE(CQVXAutoPhotoPool::ToOrganizerRecord(item)->m_workingCopy.isEmpty());
}
