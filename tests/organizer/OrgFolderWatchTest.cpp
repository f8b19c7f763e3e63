// The folder watch the organizer's windows keep per photo folder: a file
// renamed reaches the owner as kind 3 with the folder, a sub-folder renamed
// does not; a stop returns while changes keep coming; several owners of one
// folder each hear every change.

#include "autolayout/CQVXAutoDirectoryWatcher.h"

#include "platform/AppMessage.h"

#include "support/TestFiles.h"
#include "support/TestWait.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// The organizer window's, a page cell's and the pane list's messages.
constexpr UINT kOwnerMessages[] = {WM_APP + 0x41, WM_APP + 0x40, WM_APP + 0x45};

class CWatchOwner : public CAppMessageObject {
public:
    explicit CWatchOwner(UINT message) : m_message(message) {}
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == m_message) {
            kinds.push_back(int(wParam));
            folders.append(lParam ? *reinterpret_cast<const QString*>(lParam) : QString());
        }
        return 0;
    }
    bool Has(int kind) const { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }
    UINT m_message;
    std::vector<int> kinds;
    QStringList folders;
};

} // namespace

TEST(OrgFolderWatch, FileRenameIsKindThreeWithTheFolderAndSubfolderRenameNothing)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QDir dir(temp.path());
    ASSERT_TRUE(dir.mkdir(QStringLiteral("album")));
    WriteFixtureFile(temp.path(), QStringLiteral("a.jpg"), "x");
    const QString marker = WriteFixtureFile(temp.path(), QStringLiteral("marker.txt"), "a");
    CWatchOwner owner(kOwnerMessages[0]);
    CQVXAutoDirectoryWatcher watcher;
    watcher.StartWatch(temp.path(), false, &owner, owner.m_message);
    ASSERT_TRUE(watcher.IsWatching());

    ASSERT_TRUE(dir.rename(QStringLiteral("album"), QStringLiteral("album2")));
    ASSERT_TRUE(WriteTestFile(marker, "bb")); // reported after the rename would have been
    ASSERT_TRUE(WaitUntil([&] { return owner.Has(2); }));
    EXPECT_FALSE(owner.Has(3));

    ASSERT_TRUE(dir.rename(QStringLiteral("a.jpg"), QStringLiteral("b.jpg")));
    ASSERT_TRUE(WaitUntil([&] { return owner.Has(3); }));
    for (const QString& folder : owner.folders)
        EXPECT_EQ(folder, temp.path());
    for (int kind : owner.kinds)
        EXPECT_TRUE(kind >= 1 && kind <= 4) << kind;
}

TEST(OrgFolderWatch, ThreeOwnersOfOneFolderEachHearAndStopsReturnUnderChanges)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QDir dir(temp.path());
    std::vector<std::unique_ptr<CWatchOwner>> owners;
    std::array<CQVXAutoDirectoryWatcher, 3> watchers;
    for (size_t i = 0; i < watchers.size(); ++i) {
        owners.push_back(std::make_unique<CWatchOwner>(kOwnerMessages[i]));
        watchers[i].StartWatch(temp.path(), false, owners[i].get(), kOwnerMessages[i]);
        ASSERT_TRUE(watchers[i].IsWatching());
    }
    WriteFixtureFile(temp.path(), QStringLiteral("new.jpg"), "x");
    ASSERT_TRUE(WaitUntil([&] {
        for (const auto& owner : owners) {
            if (!owner->Has(3))
                return false;
        }
        return true;
    }));

    // One owner stops while changes keep coming; the others still hear.
    for (int i = 0; i < 40; ++i)
        WriteTestFile(dir.filePath(QStringLiteral("n%1.txt").arg(i % 4)), QByteArray::number(i));
    watchers[0].StopWatch();
    EXPECT_FALSE(watchers[0].IsWatching());
    const size_t heard = owners[0]->kinds.size();
    for (auto& owner : owners)
        owner->kinds.clear();
    ASSERT_TRUE(dir.rename(QStringLiteral("new.jpg"), QStringLiteral("old.jpg")));
    ASSERT_TRUE(WaitUntil([&] { return owners[1]->Has(3) && owners[2]->Has(3); }));
    EXPECT_TRUE(owners[0]->kinds.empty());
    (void)heard;
    watchers[1].StopWatch();
    watchers[2].StopWatch();
}
