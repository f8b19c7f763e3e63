// Page backgrounds (mounts) and their cached pictures, the pruning of frame
// materials before their sets are written, and the Selvaro data section.

#include "project/CProject.h"

#include "foundation/AppFolders.h"
#include "model/CQVX_LayerObject_Box.h"
#include "shared/CKD_DibBuffer.h"

#include "support/ProjectFixture.h"
#include "support/TestImages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Checks how a project keeps its mounts, drops unused frame materials and reads its Selvaro
// section. A mount is found by path, width and height together, and its display picture is loaded
// on request and then kept in the entry. The pruning tests first put framed boxes on pages and
// prune afterwards, because what survives, and in which order, depends on the pages. The section
// test reads from a memory buffer, then looks at the bytes the service received, the position in
// the buffer and the copy on disk.
class MountsTest : public CProjectTest {
protected:
    std::unique_ptr<CQVMount> Mount(const QString& path, int width, int height)
    {
        auto mount = std::make_unique<CQVMount>();
        mount->path = path;
        mount->width = width;
        mount->height = height;
        mount->file = path;
        return mount;
    }

    // AddMount gets the pointer by reference, since a unique_ptr cannot be copied, and whatever is
    // left in it is freed on return. False means that path and size are already listed.
    bool Add(const QString& path, int width, int height)
    {
        auto mount = Mount(path, width, height);
        return project->AddMount(mount);
    }

    QString Board(const char* name) const { return QDir(GetAppFolderPath(APPFOLDER_BOARD)).filePath(name); }
};

TEST_F(MountsTest, OneMountPerPathAndSize)
{
    EXPECT_TRUE(Add(Board("wood.jpg"), 2480, 3508));
    EXPECT_FALSE(Add(Board("wood.jpg"), 2480, 3508));
    EXPECT_TRUE(Add(Board("wood.jpg"), 4960, 3508));
    // Paths are identities: another case is another file.
    EXPECT_TRUE(Add(Board("Wood.jpg"), 2480, 3508));
    EXPECT_EQ(project->mounts.size(), 3u);

    // SetMount finds its entry by path and size, here the first one, and replaces the file name in
    // it. The path stays the key, so the count remains 3.
    auto update = Mount(Board("wood.jpg"), 2480, 3508);
    update->file = Board("converted.jpg");
    EXPECT_TRUE(project->SetMount(update));
    EXPECT_EQ(project->mounts.size(), 3u);
    EXPECT_EQ(project->mounts[0]->file, Board("converted.jpg"));
}

TEST_F(MountsTest, TheDisplayPictureIsAQuarterSizeAndReadOnce)
{
    const QString path = Board("large.jpg");
    ASSERT_TRUE(WriteTestJpeg(path, 4000, 3000));
    ASSERT_TRUE(Add(path, 4000, 3000));

    // Sizes are rounded to whole pixels.
    const std::shared_ptr<CKD_DibBuffer> display = project->GetMountPicture(path, 4000.4, 2999.5, false);
    // 2999.5 has to round up to 3000 to meet the mount; cut down to 2999 it would find none. A
    // quarter of 4000 x 3000 is 1000 x 750.
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(GetDibWidth(display.get()), 1000);
    EXPECT_EQ(GetDibHeight(display.get()), 750);

    const std::shared_ptr<CKD_DibBuffer> full = project->GetMountPicture(path, 4000, 3000, true);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(GetDibWidth(full.get()), 4000);

    // With the file gone, only a kept picture can still be returned. The display picture comes
    // back as the same object, while the full one is read from disk at each request and is now
    // null. The last two requests name no listed mount, one by its height and one by the case of
    // its path.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(project->GetMountPicture(path, 4000, 3000, false), display);
    EXPECT_EQ(project->GetMountPicture(path, 4000, 3000, true), nullptr);
    EXPECT_EQ(project->GetMountPicture(path, 4000, 3001, false), nullptr);
    EXPECT_EQ(project->GetMountPicture(Board("LARGE.jpg"), 4000, 3000, false), nullptr);
}

TEST_F(MountsTest, ReleasingFreesThePicturesOfBackgroundsNoPageShows)
{
    const QString used = Board("used.jpg");
    const QString old = Board("old.jpg");
    for (const QString& path : {used, old}) {
        // The image is 400 x 300 but the mount is listed as 2480 x 3508: a request must give the
        // listed size, not that of the file.
        ASSERT_TRUE(WriteTestJpeg(path, 400, 300));
        ASSERT_TRUE(Add(path, 2480, 3508));
        ASSERT_NE(project->GetMountPicture(path, 2480, 3508, false), nullptr);
    }
    ChangePage(2, [&](CQVXLayerManager& state) { state.board.originalPath = used; });

    project->ReleaseUnusedMounts();

    ASSERT_EQ(project->mounts.size(), 2u);
    EXPECT_NE(project->mounts[0]->picture, nullptr);
    EXPECT_EQ(project->mounts[0]->used, 1);
    // Only the picture is dropped. The entry stays in the list at its old index, so the mount can
    // still be found.
    EXPECT_EQ(project->mounts[1]->picture, nullptr);
    EXPECT_EQ(project->mounts[1]->path, old);
}

class MaterialPruningTest : public CProjectTest {
protected:
    static std::unique_ptr<CQVXDecoration> Material(int kind, const char* path, COLORREF colour, int current = 1)
    {
        auto material = std::make_unique<CQVXDecoration>();
        material->kind = kind;
        material->filePath = QString::fromLatin1(path);
        material->colour = colour;
        material->current = current;
        return material;
    }

    void AddFramedBox(int page, int frameKind, const char* framePath, COLORREF colour)
    {
        ChangePage(page, [&](CQVXLayerManager& state) {
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(10000, 10000, 50000, 50000);
            box->frameKind = frameKind;
            box->framePath = QString::fromLatin1(framePath);
            box->frameColor = colour;
            state.AddObject(std::move(box));
        });
    }

    // Joins path and colour in hexadecimal, in list order, so one comparison checks both the
    // survivors and their sequence: 0x112233 on /f/wave.png becomes "/f/wave.png:112233".
    static QStringList Keys(const std::vector<std::unique_ptr<CQVXDecoration>>& list)
    {
        QStringList keys;
        for (const auto& material : list)
            keys << material->filePath + u':' + QString::number(material->colour, 16);
        return keys;
    }
};

// The order comes from the page numbers, not from the old list or the order in which boxes were
// added: page 1 uses c.png, page 3 uses a.png, so c.png goes first. A.png differs in case and
// matches no mask.
TEST_F(MaterialPruningTest, MasksNoPageUsesGoAndTheOthersFollowTheirFirstUse)
{
    project->masks.push_back(Material(2, "/m/a.png", 0));
    project->masks.push_back(Material(2, "/m/b.png", 0));
    project->masks.push_back(Material(2, "/m/c.png", 0));
    AddFramedBox(3, 2, "/m/a.png", 0);
    AddFramedBox(1, 2, "/m/c.png", 0);
    AddFramedBox(1, 2, "/m/A.png", 0);
    AddFramedBox(2, 1, "/m/b.png", 0); // a border of that file is not the mask

    project->PruneUnusedMasks();

    EXPECT_EQ(Keys(project->masks), (QStringList{"/m/c.png:0", "/m/a.png:0"}));
}

// Box colours carry 0xFF in the top byte and the materials 0, so 0xFF445566 has to match 0x445566.
// Path and colour must both agree: wave.png in 0x778899 and torn.png in 0x112233 are dropped. Page
// 0 comes before page 2, which puts 445566 first.
TEST_F(MaterialPruningTest, BordersMatchByColourManagedWhileCurrentAndStoredOtherwise)
{
    project->sloppyBorders.push_back(Material(1, "/f/wave.png", 0x112233));
    project->sloppyBorders.push_back(Material(1, "/f/wave.png", 0x445566, 0));
    project->sloppyBorders.push_back(Material(1, "/f/wave.png", 0x778899));
    project->sloppyBorders.push_back(Material(1, "/f/torn.png", 0x112233));
    AddFramedBox(0, 1, "/f/wave.png", 0xFF445566);
    AddFramedBox(2, 1, "/f/wave.png", 0xFF112233);

    project->PruneUnusedSloppyBorders();

    EXPECT_EQ(Keys(project->sloppyBorders), (QStringList{"/f/wave.png:445566", "/f/wave.png:112233"}));
}

using SelvaroSectionTest = CProjectTest;

TEST_F(SelvaroSectionTest, TheSectionIsCopiedWholeAndLoaded)
{
    const QString copy = QDir(GetAppFolderPath(APPFOLDER_CACHE)).filePath(QStringLiteral("SelvaroData.slx"));
    for (const int length : {0, 65535, 65536, 131070}) {
        SCOPED_TRACE(length);
        QByteArray bytes(length + 7, '\0');
        // Adding i / 251 keeps the pattern from repeating every 256 bytes: a byte and the one 256
        // places on differ by 1 or 2. A block that is lost, doubled or swapped therefore shows in
        // the comparison.
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7 + i / 251);
        QBuffer container(&bytes);
        ASSERT_TRUE(container.open(QIODevice::ReadOnly));
        EXPECT_TRUE(project->ReadSelvaroSection(container, quint64(length)));
        EXPECT_EQ(services.selvaroBytes, bytes.left(length));
        // The rest of the container is left for the next section.
        EXPECT_EQ(container.pos(), length);
        EXPECT_FALSE(QFile::exists(copy));
    }

    // Data that does not load: false, and the copy stays.
    services.selvaroLoadResult = false;
    QByteArray bytes("[not a list");
    QBuffer container(&bytes);
    ASSERT_TRUE(container.open(QIODevice::ReadOnly));
    EXPECT_FALSE(project->ReadSelvaroSection(container, quint64(bytes.size())));
    // The loop above has checked that a successful load removes the copy, so the one found here
    // was left by this failed call.
    EXPECT_TRUE(QFile::exists(copy));
}

} // namespace
