/*
 * Tests the photo list, which numbers images from 0 across its folders and finds them by path
 * without regard to case. The shared sample holds one photo twice, under paths that differ only in
 * case, to show which copy a lookup picks.
 */
#include "definitions/TQVXSelvaroPhotoList.h"

#include <gtest/gtest.h>

namespace {

// The list takes the folder over when the pointer is passed to AppendFolder; the images are moved
// in, not copied.
std::unique_ptr<CSelvaroFolderList> Folder(const char* name, std::vector<CSelvaroImageFile> images)
{
    auto folder = std::make_unique<CSelvaroFolderList>();
    folder->name = QString::fromLatin1(name);
    folder->images = std::move(images);
    return folder;
}

// Two folders; /p/b.jpg stands in both, turned differently.
TQVXSelvaroPhotoList TwoFolders()
{
    TQVXSelvaroPhotoList list;
    list.AppendFolder(Folder("Day 1", {{QStringLiteral("/p/a.jpg"), 5, 1, 0.0}, {QStringLiteral("/p/B.jpg"), 3, 2, 90.0}}));
    // A folder without images uses up no image number: Day 1 holds images 0 and 1, and image 2
    // falls straight into Day 2.
    list.AppendFolder(Folder("Empty", {}));
    list.AppendFolder(Folder("Day 2", {{QStringLiteral("/p/b.jpg"), 1, 5, 270.0}}));
    list.SetAppVersion(QStringLiteral("Selvaro 5.1"));
    list.SetProduct({1, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    return list;
}

} // namespace

TEST(SelvaroPhotoList, ImagesAreCountedOverAllFoldersInOrder)
{
    const TQVXSelvaroPhotoList list = TwoFolders();
    EXPECT_EQ(list.GetImageCount(), 3);
    const std::pair<int, const char*> folders[] = {{0, "Day 1"}, {1, "Day 1"}, {2, "Day 2"}, {3, ""}, {-1, ""}};
    for (const auto& [n, name] : folders)
        EXPECT_EQ(list.GetFolderOfImage(n), QString::fromLatin1(name)) << n;
    ASSERT_NE(list.GetImageAt(2), nullptr);
    EXPECT_EQ(list.GetImageAt(2)->path, u"/p/b.jpg");
    EXPECT_EQ(list.GetImageAt(3), nullptr);
    EXPECT_EQ(list.GetImageAt(-1), nullptr);

    // The list passed in is extended, not replaced, and a photo standing in two folders is listed
    // twice.
    QStringList paths(QStringLiteral("kept"));
    list.GetAllImagePaths(paths);
    EXPECT_EQ(paths, QStringList({"kept", "/p/a.jpg", "/p/B.jpg", "/p/b.jpg"}));
}

TEST(SelvaroPhotoList, LookupsIgnoreCaseTheFirstFoundAndTheLastTurned)
{
    const TQVXSelvaroPhotoList list = TwoFolders();
    ASSERT_NE(list.FindImage(QStringLiteral("/P/B.JPG")), nullptr);
    // Two entries match: Day 1 has rate 3, Day 2 has rate 1. The 3 shows that the search stops at
    // the first.
    EXPECT_EQ(list.FindImage(QStringLiteral("/P/B.JPG"))->rate, 3);
    EXPECT_EQ(list.FindImage(QStringLiteral("/p/c.jpg")), nullptr);
    // Here the later entry counts: 270 from Day 2 wins over 90 from Day 1. A result of 0 can mean
    // an image that is not turned or a path that is not in the list.
    EXPECT_DOUBLE_EQ(list.GetImageAngle(QStringLiteral("/p/b.jpg")), 270.0);
    EXPECT_DOUBLE_EQ(list.GetImageAngle(QStringLiteral("/p/a.jpg")), 0.0);
    EXPECT_DOUBLE_EQ(list.GetImageAngle(QStringLiteral("/p/none.jpg")), 0.0);
}

TEST(SelvaroPhotoList, ClearEmptiesFoldersAndProductButKeepsTheVersion)
{
    TQVXSelvaroPhotoList list = TwoFolders();
    list.Clear();
    EXPECT_EQ(list.GetFolderCount(), 0);
    EXPECT_EQ(list.GetImageCount(), 0);
    EXPECT_EQ(list.GetFolder(0), nullptr);
    EXPECT_EQ(list.GetProduct().state, 0);
    EXPECT_TRUE(list.GetProduct().bookType.isEmpty() && list.GetProduct().finish.isEmpty());
    EXPECT_EQ(list.GetAppVersion(), u"Selvaro 5.1");
}
