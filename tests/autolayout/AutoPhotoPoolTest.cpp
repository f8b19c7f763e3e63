/*
 * Runs CQVXAutoPhotoPool against real image files in a temporary folder and checks which items it
 * holds, in what order, and what it reports. A typical test writes photos with WritePhoto, adds
 * them to a pool bound to the fixture's FakeAutoPoolHost, and waits until the pool's loader is
 * idle before it looks at pictures. The host records progress, layout steps, changed files and
 * removed files, and the tests compare those records with the pool's own state. Loading and folder
 * watching go on beside the test, so results that arrive later are polled for with WaitUntil. The
 * closing test checks MatchPoolPaths on plain strings, without files or a pool.
 */
#include "autolayout/CQVXAutoPhotoPool.h"

#include "definitions/TQVXSelvaroPhotoList.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/StringFunctions.h"

#include "support/FakeAutoPoolHost.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using ItemPtr = CQVXAutoPhotoPool::ItemPtr;

// Sets Exif and IPTC values with exiv2 commands ("set Exif.Photo... Ascii ...").
bool RunExiv2(const QString& path, const QStringList& commands)
{
    // Every command gets its own -M, and all of them go to one exiv2 run on the file. If the
    // program is not installed, waitForFinished returns false, so the caller sees a failure just
    // as with a bad exit code.
    QStringList args{QStringLiteral("-q")};
    for (const QString& command : commands)
        args << QStringLiteral("-M") << command;
    args << QStringLiteral("mo") << path;
    QProcess exiv2;
    exiv2.start(QStringLiteral("exiv2"), args);
    return exiv2.waitForFinished(30000) && exiv2.exitCode() == 0;
}

// Returns the full path, which the tests then use as the photo's identity in the pool. Checks
// inside use EXPECT because gtest's ASSERT macros can't be used in a function that returns a
// value; a failed write is therefore reported, but the test goes on.
QString WritePhoto(const QDir& dir, const QString& name, int width = 40, int height = 30, const QString& date = {},
                   const QStringList& keywords = {})
{
    const QString path = dir.filePath(name);
    if (name.endsWith(QLatin1String(".jpg"))) {
        EXPECT_TRUE(WriteTestJpeg(path, width, height));
    } else {
        // For other names QImage::save picks the format from the suffix, so "b.png" becomes a PNG.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        EXPECT_TRUE(image.save(path));
    }
    // Without a date or keywords exiv2 is not run at all, and tests that need no metadata work
    // without the program.
    QStringList commands;
    if (!date.isEmpty())
        commands << QStringLiteral("set Exif.Photo.DateTimeOriginal Ascii %1").arg(date);
    for (const QString& keyword : keywords)
        commands << QStringLiteral("add Iptc.Application2.Keywords String %1").arg(keyword);
    if (!commands.isEmpty()) {
        EXPECT_TRUE(RunExiv2(path, commands));
    }
    return path;
}

// Lists every item by pool index, including items hidden by a search, since GetCount and GetAt
// don't skip those.
QStringList Names(const CQVXAutoPhotoPool& pool)
{
    QStringList out;
    for (int i = 0; i < pool.GetCount(); ++i)
        out << pool.GetAt(i)->m_displayName;
    return out;
}

// Counts the attempts to make items (made on several threads at once), and
// fails them for "fail" paths.
class CountingPool : public CQVXAutoPhotoPool {
public:
    using CQVXAutoPhotoPool::CQVXAutoPhotoPool;
    std::atomic<int> attempts{0};

protected:
    // Counts before it looks at the name, so failed attempts are in the total too. Returning
    // nullptr is how an item reports that it could not be made.
    ItemPtr MakePoolItem(const QString& path) override
    {
        ++attempts;
        if (path.contains(QLatin1String("fail")))
            return nullptr;
        return CQVXAutoPhotoPool::MakePoolItem(path);
    }
};

// Tests create their pools as locals of the test body, so the pools are destroyed before the host
// they point to and before the temporary folder is deleted. Keep the host a member, or declare it
// ahead of the pool.
class AutoPhotoPool : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        dir = QDir(temp.path());
    }
    // Covers only the loader. Layout steps may reach the host after this returns, so tests that
    // read host.steps wait for them separately.
    bool WaitIdle(CQVXAutoPhotoPool& pool)
    {
        return WaitUntil([&] { return !pool.IsLoaderRunning(); });
    }
    QTemporaryDir temp;
    QDir dir;
    FakeAutoPoolHost host;
};

TEST_F(AutoPhotoPool, AddingKeepsFirstDuplicatesAndSkipsPresentPathsLater)
{
    const QString a = WritePhoto(dir, QStringLiteral("a.jpg"));
    const QString b = WritePhoto(dir, QStringLiteral("b.png"));
    CQVXAutoPhotoPool pool(&host);
    // A path given twice in one call makes two items when the pool doesn't hold it yet: {a, a, b}
    // gives 3. The second call finds both paths present, adds nothing and returns false.
    EXPECT_TRUE(pool.AddImageFiles({a, a, b}));
    EXPECT_EQ(pool.GetCount(), 3);
    EXPECT_FALSE(pool.AddImageFiles({a, b}));
    EXPECT_EQ(pool.GetCount(), 3);
    // The call that added nothing opened no progress display, so the count stays at one.
    EXPECT_EQ(host.progressOpened, 1);
    ASSERT_TRUE(WaitIdle(pool));
    // Three items from the same folder lead to a single watch entry.
    EXPECT_EQ(pool.GetWatchedFolders(), QStringList{dir.path()});
}

TEST_F(AutoPhotoPool, RefusesFilesThatAreNoPhotos)
{
    WritePhoto(dir, QStringLiteral("real.jpg"));
    // The copy holds valid JPEG bytes, so it is the name "._x.jpg" that gets it refused.
    QFile::copy(dir.filePath(QStringLiteral("real.jpg")), dir.filePath(QStringLiteral("._x.jpg")));
    // Most entries fail by their suffix. "broken.jpg" has an accepted suffix but no JPEG content,
    // and "missing.jpg" doesn't exist, so a check of the name alone would let both through.
    const QStringList refused{
        WriteFixtureFile(dir.path(), QStringLiteral("book.qv2"), "x"),
        WriteFixtureFile(dir.path(), QStringLiteral("book.qv2l"), "x"),
        WriteFixtureFile(dir.path(), QStringLiteral("page.qvpage"), "x"),
        WriteFixtureFile(dir.path(), QStringLiteral("page.qvpagep"), "x"),
        WriteFixtureFile(dir.path(), QStringLiteral("book.qv2template"), "x"),
        WriteFixtureFile(dir.path(), QStringLiteral("doc.pdf"), "%PDF-1.4"),
        WriteFixtureFile(dir.path(), QStringLiteral("notes.txt"), "x"),
        WriteFixtureFile(dir.path(), QStringLiteral("broken.jpg"), "not a jpeg"),
        dir.filePath(QStringLiteral("._x.jpg")),
        dir.filePath(QStringLiteral("missing.jpg")),
    };
    for (const QString& path : refused) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(CQVXAutoPhotoPool::IsAcceptedPoolFile(path));
    }
    CQVXAutoPhotoPool pool(&host);
    EXPECT_FALSE(pool.AddImageFiles(refused));
    EXPECT_EQ(pool.GetCount(), 0);
    // The folder holds all the refused files next to "real.jpg", so adding it shows that the
    // folder scan applies the same filter as adding single files.
    EXPECT_TRUE(pool.AddFolder(dir.path(), false));
    EXPECT_EQ(Names(pool), QStringList{QStringLiteral("real.jpg")});
    ASSERT_TRUE(WaitIdle(pool));
}

TEST_F(AutoPhotoPool, LinkShowsUnderItsOwnNameWithTheTargetsFacts)
{
    QDir sub(dir.filePath(QStringLiteral("sub")));
    ASSERT_TRUE(dir.mkdir(QStringLiteral("sub")));
    const QString target = WritePhoto(dir, QStringLiteral("target.jpg"), 64, 48, {}, {QStringLiteral("sea")});
    const QString link = sub.filePath(QStringLiteral("link.jpg"));
    ASSERT_TRUE(QFile::link(target, link));
    // The item keeps two identities. Name, folder and m_sourcePath come from the link, while
    // m_path, size, pixel width, keywords and write time come from the file it points to. Reading
    // the facts from the link would tie later change checks to the wrong file.
    const ItemPtr item = CQVXAutoPhotoPool::CreateAutoThumbnailData(link);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->m_displayName, QStringLiteral("link.jpg"));
    EXPECT_EQ(item->m_folder, sub.path());
    EXPECT_EQ(item->m_sourcePath, link);
    EXPECT_EQ(item->m_path, target);
    EXPECT_EQ(item->m_fileSize, QFileInfo(target).size());
    EXPECT_EQ(item->GetPixelWidth(), 64);
    EXPECT_EQ(item->m_keywords, QStringList{QStringLiteral("sea")});
    EXPECT_EQ(item->m_lastWriteTime, QFileInfo(target).lastModified());
}

TEST_F(AutoPhotoPool, FailedItemsAreRetriedAtMostThreeTimesPerCall)
{
    const QString good = WritePhoto(dir, QStringLiteral("good.jpg"));
    CountingPool pool(&host);
    EXPECT_TRUE(pool.AddImageFiles({good}));
    ASSERT_TRUE(WaitIdle(pool));
    // Drops the attempt spent on the good photo, so that the total below belongs to the failing
    // call alone.
    pool.attempts = 0;
    // Fails by name only, so each path is an accepted photo.
    const QString fail1 = WritePhoto(dir, QStringLiteral("fail1.jpg"));
    const QString fail2 = WritePhoto(dir, QStringLiteral("fail2.jpg"));
    EXPECT_FALSE(pool.AddImageFiles({fail1, fail2}));
    // The two files get one first attempt each, and the call has three retries in all: 2 + 3 = 5.
    // A limit counted for each file would give 2 * 4 = 8.
    EXPECT_EQ(pool.attempts.load(), 1 + 3 + 1);
}

TEST_F(AutoPhotoPool, ShotDateValidImpossibleOrFileDate)
{
    const QString valid = WritePhoto(dir, QStringLiteral("v.jpg"), 20, 20, QStringLiteral("2022:03:04 05:06:07"));
    // 30 February fits the Exif date pattern but is no calendar date.
    const QString impossible = WritePhoto(dir, QStringLiteral("i.jpg"), 20, 20, QStringLiteral("2022:02:30 05:06:07"));
    const QString none = WritePhoto(dir, QStringLiteral("n.jpg"));
    const ItemPtr v = CQVXAutoPhotoPool::CreateAutoThumbnailData(valid);
    const ItemPtr i = CQVXAutoPhotoPool::CreateAutoThumbnailData(impossible);
    const ItemPtr n = CQVXAutoPhotoPool::CreateAutoThumbnailData(none);
    ASSERT_TRUE(v && i && n);
    EXPECT_EQ(v->m_shotDateStatus, AUTODATE_VALID);
    EXPECT_EQ(v->m_shotDate, QDateTime(QDate(2022, 3, 4), QTime(5, 6, 7)));
    // A date that is present but impossible marks the item invalid; the file's date is not used in
    // its place.
    EXPECT_EQ(i->m_shotDateStatus, AUTODATE_INVALID);
    // With no Exif date the file's modification time stands in, and it counts as a valid shot
    // date.
    EXPECT_EQ(n->m_shotDateStatus, AUTODATE_VALID);
    EXPECT_EQ(n->m_shotDate, QFileInfo(none).lastModified());
}

TEST_F(AutoPhotoPool, SourcesGiveNameAngleAndSelvaroValues)
{
    const QString copy = WritePhoto(dir, QStringLiteral("copy.jpg"));
    const QString source = dir.filePath(QStringLiteral("original.jpg"));
    // Declared before the pool, because the host keeps a bare pointer to it that must stay good
    // for as long as the pool may ask.
    TQVXSelvaroPhotoList selvaro;
    auto folder = std::make_unique<CSelvaroFolderList>();
    // Listed under the source path, not under the copy that is loaded, so the lookup has to go by
    // source.
    folder->images.push_back(CSelvaroImageFile{source, 4, 2, 180.0});
    selvaro.AppendFolder(std::move(folder));
    host.selvaro = &selvaro;
    CQVXAutoPhotoPool pool(&host);
    // Both entries name the same file, yet with their own sources they become two items. The
    // angles are chosen to pass 360.
    EXPECT_TRUE(pool.AddImageFilesWithSources({copy, copy}, {source, dir.filePath(QStringLiteral("other.jpg"))},
                                              {270u, 450u}));
    ASSERT_EQ(pool.GetCount(), 2);
    const ItemPtr first = pool.GetAt(0);
    EXPECT_EQ(first->m_displayName, QStringLiteral("original.jpg"));
    EXPECT_EQ(first->m_sourcePath, source);
    EXPECT_EQ(first->m_path, copy);
    // The given angle and the list's angle are added and brought below 360: 270 + 180 = 450, which
    // is 90. This is checked before waiting for the loader, so the call that adds the items must
    // already have set it.
    EXPECT_DOUBLE_EQ(first->m_angle, 90.0); // 270 + 180
    EXPECT_EQ(first->m_rate, 4);
    EXPECT_EQ(first->m_label, 2);
    // "other.jpg" is not in the list, so only its given angle counts: 450 - 360 = 90. Its label is
    // then 5.
    EXPECT_DOUBLE_EQ(pool.GetAt(1)->m_angle, 90.0); // 450
    EXPECT_EQ(pool.GetAt(1)->m_label, 5);
    ASSERT_TRUE(WaitIdle(pool));
    // An addition with sources plans the pages anew once loading has ended.
    ASSERT_TRUE(WaitUntil([&] { return !host.steps.empty(); }));
    // A plain addition reports PLAN, CELLS and FILL instead, so the kind of addition decides which
    // steps follow.
    EXPECT_EQ(host.steps, std::vector<int>{AUTOPOOLSTEP_REPLAN});
}

TEST_F(AutoPhotoPool, RemovalFindAndMoves)
{
    const QString a = WritePhoto(dir, QStringLiteral("a.jpg"));
    const QString b = WritePhoto(dir, QStringLiteral("b.jpg"));
    const QString c = WritePhoto(dir, QStringLiteral("c.jpg"));
    const QString d = WritePhoto(dir, QStringLiteral("d.jpg"));
    CQVXAutoPhotoPool pool(&host);
    ASSERT_TRUE(pool.AddImageFiles({a, b, a, c, a, d}));
    ASSERT_TRUE(WaitIdle(pool));

    // Each mention of a path takes that path's next item. The pool is a b a c a d, so the two a's
    // give indices 0 and 2, d gives 5, and the unknown x is skipped without leaving a gap.
    const auto found = pool.FindPoolItems({a, a, d, dir.filePath(QStringLiteral("x.jpg"))});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], pool.GetAt(0));
    EXPECT_EQ(found[1], pool.GetAt(2));
    EXPECT_EQ(found[2], pool.GetAt(5));

    // Hide b: shown positions are a0 a2 c a4 d; shown position 2 is c, 3 is the third a.
    pool.SetSearchTarget(0);
    pool.ApplySearch(QStringLiteral("a"));
    // GetAt goes by pool index even while a search hides items. Only three items match here, yet
    // index 4 is still the third a.
    const ItemPtr thirdA = pool.GetAt(4);
    pool.ApplySearch(QString());
    // Hides b by hand. This has to follow the empty search, which sets every flag back to 1.
    pool.GetAt(1)->m_searchMatch = 0;
    // The positions count shown items only. Read as a pool index, 3 would be c, whose path is not
    // a, and the wrong item or none would go.
    pool.RemoveFromPool({a}, {3});
    EXPECT_EQ(pool.GetCount(), 5);
    // Three are asked for and two remain, so the removal took one item and not all with that path.
    EXPECT_EQ(pool.FindPoolItems({a, a, a}).size(), 2u);
    for (int i = 0; i < pool.GetCount(); ++i)
        EXPECT_NE(pool.GetAt(i), thirdA);
}

TEST_F(AutoPhotoPool, MoveTable)
{
    QStringList paths;
    for (const char* name : {"p0.jpg", "p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg"})
        paths << WritePhoto(dir, QString::fromLatin1(name));
    struct Case {
        const char* what;
        std::function<void(CQVXAutoPhotoPool&)> move;
        QStringList order;
    };
    // Turns indices into file names, so {1, 3} becomes "p1.jpg", "p3.jpg".
    auto names = [](std::initializer_list<int> indices) {
        QStringList out;
        for (int i : indices)
            out << QStringLiteral("p%1.jpg").arg(i);
        return out;
    };
    // MovePoolItems counts its position in the list left after the moved items are taken out:
    // moving 0 and 2 leaves 1 3 4, and position 3 is its end. The MovePoolFiles rows fit an index
    // taken from the target before anything is lifted out, used as it is for false and less one,
    // but not below 0, for true. With target p3 and files 0 and 1, true gives 2, and inserting
    // there in 2 3 4 yields 2 3 0 1 4.
    const std::vector<Case> cases{
        {"items to front", [](auto& p) { p.MovePoolItems(0, {1, 3}); }, names({1, 3, 0, 2, 4})},
        {"items to end", [](auto& p) { p.MovePoolItems(3, {0, 2}); }, names({1, 3, 4, 0, 2})},
        {"files before", [&](auto& p) { p.MovePoolFiles(paths[3], {paths[0]}, false); }, names({1, 2, 3, 0, 4})},
        {"files after", [&](auto& p) { p.MovePoolFiles(paths[3], {paths[0], paths[1]}, true); },
         names({2, 3, 0, 1, 4})},
        {"after target 0", [&](auto& p) { p.MovePoolFiles(paths[0], {paths[2], paths[3]}, true); },
         names({2, 3, 0, 1, 4})},
        {"unknown target", [&](auto& p) { p.MovePoolFiles(QStringLiteral("/none"), {paths[2]}, true); },
         names({0, 1, 2, 3, 4})},
        {"sources", [&](auto& p) { p.ReorderPoolSources(1, paths[2], {paths[4], paths[2]}); },
         names({0, 1, 4, 2, 3})},
        {"sources before start", [&](auto& p) { p.ReorderPoolSources(2, paths[0], {paths[4]}); },
         names({0, 1, 2, 3, 4})},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each row starts from a new pool in the order p0 to p4, so rows don't build on each other
        // and can be rearranged.
        CQVXAutoPhotoPool pool(&host);
        ASSERT_TRUE(pool.AddImageFiles(paths));
        ASSERT_TRUE(WaitIdle(pool));
        // Two rows must leave the order alone: a target the pool doesn't hold, and a reorder whose
        // target p0 lies before the start position 2. In the "sources" row the target p2 is itself
        // among the moved files, which end up in the given order, 4 before 2.
        test.move(pool);
        EXPECT_EQ(Names(pool), test.order);
    }
}

TEST_F(AutoPhotoPool, TurningNeedsALoadedPicture)
{
    const QString a = WritePhoto(dir, QStringLiteral("a.jpg"), 40, 20);
    CQVXAutoPhotoPool pool(&host);
    ASSERT_TRUE(pool.AddImageFiles({a}));
    ASSERT_TRUE(WaitIdle(pool));
    ASSERT_TRUE(pool.GetAt(0)->m_picture);
    // Two turns of -90 make -180, which is stored as 180, so the angle stays in the range from 0
    // up to 360.
    pool.RotateShownItems({0}, -90);
    pool.RotateShownItems({0}, -90);
    EXPECT_DOUBLE_EQ(pool.GetAt(0)->m_angle, 180.0);
    // Without a picture the turn is ignored altogether. Changing the angle alone would leave it
    // out of step with the pixels loaded later.
    pool.GetAt(0)->m_picture.reset();
    pool.RotateShownItems({0}, 90);
    EXPECT_DOUBLE_EQ(pool.GetAt(0)->m_angle, 180.0);
}

TEST_F(AutoPhotoPool, SnapshotsShareThePreviewUncopiedAndANewPictureLeavesItAlone)
{
    const QString a = WritePhoto(dir, QStringLiteral("a.jpg"), 40, 20);
    CQVXAutoPhotoPool pool(&host);
    ASSERT_TRUE(pool.AddImageFiles({a}));
    ASSERT_TRUE(WaitIdle(pool));
    const std::vector<SAutoPoolPhoto> first = pool.SnapshotPoolPhotos({a});
    ASSERT_EQ(first.size(), 1u);
    ASSERT_TRUE(first[0].preview);
    const int width = GetDibWidth(first[0].preview.get());
    const int height = GetDibHeight(first[0].preview.get());
    EXPECT_GT(width, height);
    EXPECT_EQ(first[0].preview.get(), pool.GetAt(0)->m_picture.get()) << "the item's own picture, not a copy";
    EXPECT_EQ(pool.SnapshotPoolPhotos({a})[0].preview, first[0].preview) << "an unchanged picture is shared";

    // Turning gives the item a new picture instead of changing the shared one in place. An edit in
    // place would show up in every snapshot taken before.
    pool.RotateShownItems({0}, 90);
    const std::vector<SAutoPoolPhoto> turned = pool.SnapshotPoolPhotos({a});
    EXPECT_EQ(GetDibWidth(turned[0].preview.get()), height);
    EXPECT_EQ(GetDibWidth(first[0].preview.get()), width) << "the earlier snapshot keeps its pixels";
    EXPECT_EQ(GetDibHeight(first[0].preview.get()), height);

    // The item lets go of its picture, so new snapshots have no preview, while the earlier ones
    // keep theirs alive.
    pool.GetAt(0)->ReplacePicture(nullptr);
    EXPECT_FALSE(pool.SnapshotPoolPhotos({a})[0].preview);
    ASSERT_TRUE(turned[0].preview);
    EXPECT_EQ(GetDibWidth(turned[0].preview.get()), height) << "kept for those holding it";

    // A pool that goes leaves what its snapshots hold.
    std::vector<SAutoPoolPhoto> held;
    {
        // The inner scope destroys this pool while the snapshot is still held, so the preview must
        // not depend on its pool.
        CQVXAutoPhotoPool gone(&host);
        ASSERT_TRUE(gone.AddImageFiles({a}));
        ASSERT_TRUE(WaitIdle(gone));
        held = gone.SnapshotPoolPhotos({a});
    }
    ASSERT_EQ(held.size(), 1u);
    ASSERT_TRUE(held[0].preview);
    EXPECT_EQ(GetDibWidth(held[0].preview.get()), width);
}

TEST_F(AutoPhotoPool, AWholePoolSnapshotIsEveryItemInPoolOrder)
{
    const QString a = WritePhoto(dir, QStringLiteral("a.jpg"), 40, 20);
    const QString b = WritePhoto(dir, QStringLiteral("b.jpg"), 30, 60);
    CQVXAutoPhotoPool pool(&host);
    // The first and third items share a file but differ in source and angle, so a snapshot that
    // mixed them up would be noticed below.
    ASSERT_TRUE(pool.AddImageFilesWithSources({a, b, a}, {dir.filePath(QStringLiteral("s1.jpg")), b,
                                               dir.filePath(QStringLiteral("s3.jpg"))},
                                              {0, 0, 90}));
    ASSERT_TRUE(WaitIdle(pool));
    const std::vector<SAutoPoolPhoto> all = pool.SnapshotAllPoolPhotos();
    // Asking for the paths in pool order must give the same list as the whole snapshot. The second
    // a in the request has to take the third item, not the first one again.
    const std::vector<SAutoPoolPhoto> named = pool.SnapshotPoolPhotos({a, b, a});
    ASSERT_EQ(all.size(), 3u);
    ASSERT_EQ(named.size(), 3u);
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i].imagePath, pool.GetAt(int(i))->m_path);
        EXPECT_EQ(all[i].sourcePath, named[i].sourcePath);
        EXPECT_EQ(all[i].angle, named[i].angle);
        EXPECT_EQ(QSize(all[i].pixelWidth, all[i].pixelHeight), QSize(named[i].pixelWidth, named[i].pixelHeight));
        EXPECT_TRUE(all[i].preview);
        // Compares the pointers, not the pixels: both snapshots must share the same picture.
        EXPECT_EQ(all[i].preview, named[i].preview);
    }
    EXPECT_NE(all[0].sourcePath, all[2].sourcePath) << "a path added twice stays two items";
}

TEST_F(AutoPhotoPool, SnapshotsCarryThePixelSizeThePoolLastRead)
{
    const QString a = WritePhoto(dir, QStringLiteral("a.jpg"), 40, 20);
    const QString b = WritePhoto(dir, QStringLiteral("b.jpg"), 40, 20);
    // Written before the pool reads the file. Orientation 6 means a quarter turn, so the stored 40
    // x 20 is shown as 20 x 40.
    ASSERT_TRUE(RunExiv2(b, {QStringLiteral("set Exif.Image.Orientation Short 6")}));
    CQVXAutoPhotoPool pool(&host);
    ASSERT_TRUE(pool.AddImageFiles({a, b}));
    ASSERT_TRUE(WaitIdle(pool));
    // A path the pool no longer holds gives an invalid QSize, which fails the comparison instead
    // of indexing an empty vector.
    const auto size = [&](const QString& path) {
        const std::vector<SAutoPoolPhoto> photos = pool.SnapshotPoolPhotos({path});
        return photos.empty() ? QSize() : QSize(photos[0].pixelWidth, photos[0].pixelHeight);
    };
    EXPECT_EQ(size(a), QSize(40, 20));
    EXPECT_EQ(size(b), QSize(20, 40)) << "upright by the Exif orientation";

    pool.RotateShownItems({0}, 90);
    EXPECT_EQ(size(a), QSize(40, 20)) << "a turn is the angle's, not the file's";

    // A rewritten file: the folder watch and the refresh command read it anew.
    const QDateTime recorded = pool.GetAt(0)->m_lastWriteTime;
    struct Case {
        QSize written;
        int seconds;
        bool byRefresh;
    };
    // The offsets 5 and 10 keep each rewrite clearly apart from the time last recorded. With equal
    // offsets the second rewrite could pass as unchanged.
    for (const Case c : {Case{{80, 50}, 5, false}, Case{{30, 60}, 10, true}}) {
        SCOPED_TRACE(c.byRefresh);
        ASSERT_TRUE(WriteTestJpeg(a, c.written.width(), c.written.height()));
        QFile file(a);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Set after writing, since writing changes the modification time, and while the file is
        // open, as setFileTime requires. Relying on the clock could leave the new time too close
        // to the old one to count as a change.
        ASSERT_TRUE(file.setFileTime(recorded.addSecs(c.seconds), QFileDevice::FileModificationTime));
        file.close();
        if (c.byRefresh)
            pool.RefreshPaths({a});
        else
            pool.SyncFolder(dir.path());
        EXPECT_EQ(size(a), c.written);
    }

    // Items taken over from records the pool never read get their size when
    // the loader reads their pictures.
    std::vector<ItemPtr> stored = pool.PrepareClose();
    ASSERT_EQ(stored.size(), 2u);
    for (ItemPtr& item : stored) {
        // The round trip through the organizer record drops the pixel size that was read, as the
        // check for 0 confirms. Clearing the picture as well gives the loader a reason to open the
        // file again.
        item = CQVXAutoPhotoPool::FromOrganizerRecord(*CQVXAutoPhotoPool::ToOrganizerRecord(*item));
        item->m_picture.reset();
        EXPECT_EQ(item->m_readPixelWidth, 0);
    }
    CQVXAutoPhotoPool restored(&host);
    restored.TakeOver(stored);
    ASSERT_TRUE(WaitIdle(restored));
    const std::vector<SAutoPoolPhoto> photos = restored.SnapshotPoolPhotos({a, b});
    ASSERT_EQ(photos.size(), 2u);
    // The size is that of the last rewrite, 30 x 60, while b is again upright at 20 x 40.
    EXPECT_EQ(QSize(photos[0].pixelWidth, photos[0].pixelHeight), QSize(30, 60));
    EXPECT_EQ(QSize(photos[1].pixelWidth, photos[1].pixelHeight), QSize(20, 40));
}

TEST_F(AutoPhotoPool, SearchTable)
{
    // Each text sits where only one target can find it: "abc" is in this item's name but in the
    // next item's keyword, and in different case.
    const QString abc = WritePhoto(dir, QStringLiteral("ABC_001.jpg"), 20, 20, {}, {QStringLiteral("Beach")});
    const QString sea = WritePhoto(dir, QStringLiteral("sea.jpg"), 20, 20, {}, {QStringLiteral("xabcx")});
    const QString plain = WritePhoto(dir, QStringLiteral("plain.jpg"));
    TQVXSelvaroPhotoList selvaro;
    CQVXAutoPhotoPool pool(&host);
    ASSERT_TRUE(pool.AddImageFiles({abc, sea, plain}));
    ASSERT_TRUE(WaitIdle(pool));
    // Set directly on the item after loading, as these plain files carry no rating that the test
    // relies on.
    pool.GetAt(2)->m_rate = 3;
    const QString rate = GetRateText(3);
    struct Case {
        int target;
        QString text;
        bool selvaro;
        std::vector<int> flags;
    };
    // Target 0 looks in names, 1 in keywords and 2 in both. Matching ignores case and accepts part
    // of a word, as "xabcx" shows, and an empty text shows everything.
    std::vector<Case> cases{
        {0, QStringLiteral("abc"), false, {1, 0, 0}},
        {1, QStringLiteral("abc"), false, {0, 1, 0}},
        {2, QStringLiteral("abc"), false, {1, 1, 0}},
        {1, QStringLiteral("BEACH"), false, {1, 0, 0}},
        {0, QString(), false, {1, 1, 1}},
    };
    // The rating rows are added only when there is a text for rating 3. They match for targets 1
    // and 2 while the host has a list, and for neither a missing list nor target 0. Single and
    // double brackets both work.
    if (!rate.isEmpty()) {
        cases.push_back({1, QStringLiteral("[[%1]]").arg(rate.toLower()), true, {0, 0, 1}});
        cases.push_back({2, QStringLiteral("[%1]").arg(rate), true, {0, 0, 1}});
        cases.push_back({1, QStringLiteral("[%1]").arg(rate), false, {0, 0, 0}});
        cases.push_back({0, QStringLiteral("[%1]").arg(rate), true, {0, 0, 0}});
    }
    for (const Case& test : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(test.target).arg(test.text).toStdString());
        // The list is empty; whether the host has one at all is what switches rating search on. It
        // must be set before the search runs.
        host.selvaro = test.selvaro ? &selvaro : nullptr;
        pool.SetSearchTarget(test.target);
        pool.ApplySearch(test.text);
        std::vector<int> flags;
        for (int i = 0; i < pool.GetCount(); ++i)
            flags.push_back(pool.GetAt(i)->m_searchMatch);
        EXPECT_EQ(flags, test.flags);
    }
}

TEST_F(AutoPhotoPool, SortTable)
{
    CQVXAutoPhotoPool pool(&host);
    const QDateTime base(QDate(2020, 1, 1), QTime(12, 0));
    struct Spec {
        const char* name;
        qint64 size;
        qint64 dateMs; // -1 invalid
        const char* keywords;
    };
    // Values repeat on purpose to test ties: two files of 10 and two of 30 bytes, and two with
    // keyword "a". The names need number-aware order, where img2 comes before img10.
    const std::vector<Spec> specs{
        {"img10.jpg", 30, 0, "b"},
        {"img2.jpg", 10, 400, "a"},
        {"img1.jpg", 30, 2000, "a"},
        {"bad.jpg", 20, -1, "c"},
        {"zed.jpg", 10, 100, ""},
    };
    std::vector<ItemPtr> items;
    for (const Spec& spec : specs) {
        auto item = std::make_shared<CQVXAutoThumbnailData>();
        item->m_displayName = QString::fromLatin1(spec.name);
        item->m_path = dir.filePath(item->m_displayName);
        // The items arrive without pictures, so the loader needs a readable file behind each one.
        // The sizes sorted by are the made-up ones above, not those of these files.
        WriteTestJpeg(item->m_path, 8, 8);
        item->m_folder = dir.path();
        item->m_fileSize = spec.size;
        item->m_shotDate = spec.dateMs < 0 ? QDateTime() : base.addMSecs(spec.dateMs);
        item->m_shotDateStatus = spec.dateMs < 0 ? AUTODATE_INVALID : AUTODATE_VALID;
        // Skipping empty parts turns "" into an empty list. Otherwise the item would hold one
        // empty keyword.
        item->m_keywords = QString::fromLatin1(spec.keywords).split(u',', Qt::SkipEmptyParts);
        items.push_back(item);
    }
    pool.TakeOver(items);
    ASSERT_TRUE(WaitIdle(pool));
    struct Case {
        int choice;
        bool ascending;
        QStringList order;
    };
    // Ties are settled by name, so sizes 10, 10, 20, 30, 30 give img2, zed, bad, img1, img10. Each
    // descending row is the exact reverse of its ascending one, ties and invalid dates included.
    // The rows share one pool, and the last one expects the order left by the row before it, so
    // keep those two together.
    const std::vector<Case> cases{
        {1, true, {"bad.jpg", "img1.jpg", "img2.jpg", "img10.jpg", "zed.jpg"}},
        {1, false, {"zed.jpg", "img10.jpg", "img2.jpg", "img1.jpg", "bad.jpg"}},
        {2, true, {"img2.jpg", "zed.jpg", "bad.jpg", "img1.jpg", "img10.jpg"}},
        {2, false, {"img10.jpg", "img1.jpg", "bad.jpg", "zed.jpg", "img2.jpg"}},
        // 0, 100 and 400 ms form one group (by name), 2000 ms the next; invalid last.
        {3, true, {"img2.jpg", "img10.jpg", "zed.jpg", "img1.jpg", "bad.jpg"}},
        {3, false, {"bad.jpg", "img1.jpg", "zed.jpg", "img10.jpg", "img2.jpg"}},
        {4, true, {"zed.jpg", "img1.jpg", "img2.jpg", "img10.jpg", "bad.jpg"}},
        {4, false, {"bad.jpg", "img10.jpg", "img2.jpg", "img1.jpg", "zed.jpg"}},
        // No sort keeps the present order.
        {0, true, {"bad.jpg", "img10.jpg", "img2.jpg", "img1.jpg", "zed.jpg"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(test.choice).arg(test.ascending).toStdString());
        pool.SortPool(test.choice, test.ascending);
        EXPECT_EQ(Names(pool), test.order);
    }
    EXPECT_EQ(pool.GetSortKey(), 128);
}

TEST_F(AutoPhotoPool, ManyNearEqualDatesSortConsistently)
{
    CQVXAutoPhotoPool pool(&host);
    std::vector<ItemPtr> items;
    const QDateTime base(QDate(2020, 1, 1), QTime(12, 0));
    WriteTestJpeg(dir.filePath(QStringLiteral("x.jpg")), 8, 8);
    for (int i = 0; i < 400; ++i) {
        auto item = std::make_shared<CQVXAutoThumbnailData>();
        // 7919 and 400 share no factor, so the 400 names are all different but scattered: item 1
        // becomes n319, item 2 n238.
        item->m_displayName = QStringLiteral("n%1.jpg").arg((i * 7919) % 400);
        item->m_path = dir.filePath(QStringLiteral("x.jpg"));
        // The items come with a picture from the start, as this test sorts right after TakeOver
        // without waiting for the loader.
        item->m_picture = std::make_unique<CKD_DibBuffer>();
        // Neighbouring dates are 300 ms apart, up to 14700 ms. Treating close dates as equal pair
        // by pair breaks down here: 0 equals 300 and 300 equals 600, and so on, yet the ends
        // differ. A comparison like that is no valid order for std::sort, so the dates have to be
        // grouped first.
        item->m_shotDate = base.addMSecs(qint64(i % 50) * 300);
        // Every 37th item, from 0 to 370, has an invalid date, 11 in all. They must gather at the
        // end when ascending and at the front when descending.
        item->m_shotDateStatus = i % 37 ? AUTODATE_VALID : AUTODATE_INVALID;
        items.push_back(item);
    }
    pool.TakeOver(items);
    pool.SortPool(3, true);
    ASSERT_EQ(pool.GetCount(), 400);
    EXPECT_EQ(pool.GetAt(399)->m_shotDateStatus, AUTODATE_INVALID);
    pool.SortPool(3, false);
    EXPECT_EQ(pool.GetAt(0)->m_shotDateStatus, AUTODATE_INVALID);
}

// A JPEG's preview is decoded straight at the smallest of the decoder's
// scales that covers 480 pixels on the longer side; other files are fitted
// to that side, and a small picture stays as it is.
TEST_F(AutoPhotoPool, LoaderMakesSmallPreviewsAsItReadsAndReportsProgress)
{
    const QString big = WritePhoto(dir, QStringLiteral("big.jpg"), 2000, 1500);
    const QString small = WritePhoto(dir, QStringLiteral("small.png"), 30, 20);
    const QString gone = WritePhoto(dir, QStringLiteral("gone.jpg"));
    const QString tall = WritePhoto(dir, QStringLiteral("tall.jpg"), 500, 1000);
    CQVXAutoPhotoPool pool(&host);
    // Stop the run at once so the deleted file is met by the next run.
    ASSERT_TRUE(pool.AddImageFiles({big, small, gone, tall}));
    pool.StopImageLoader();
    // The stopped run may have loaded some pictures already. Clearing all of them makes the next
    // run read every file.
    for (int i = 0; i < pool.GetCount(); ++i) {
        pool.GetAt(i)->m_picture.reset();
        pool.GetAt(i)->m_loadState = THUMBLOAD_PENDING;
    }
    // Deleted only after adding, because a path without a file is refused at the start.
    ASSERT_TRUE(QFile::remove(gone));
    host.progress.clear();
    pool.StartImageLoader();
    ASSERT_TRUE(WaitIdle(pool));
    ASSERT_TRUE(pool.GetAt(0)->m_picture);
    // A quarter of 2000 is 500, which covers 480, while an eighth would be only 250. The height
    // follows: 1500 / 4 = 375.
    EXPECT_EQ(GetDibWidth(pool.GetAt(0)->m_picture.get()), 500);
    EXPECT_EQ(GetDibHeight(pool.GetAt(0)->m_picture.get()), 375);
    EXPECT_EQ(GetDibWidth(pool.GetAt(1)->m_picture.get()), 30);
    // The missing file marks only its own item as failed; the run goes on to the next one.
    EXPECT_EQ(pool.GetAt(2)->m_loadState, THUMBLOAD_FAILED);
    // The longer side is the height here: half of 1000 is 500, so the width is 250. A quarter
    // would give 250 for the height, which is too small.
    EXPECT_EQ(GetDibWidth(pool.GetAt(3)->m_picture.get()), 250);
    EXPECT_EQ(GetDibHeight(pool.GetAt(3)->m_picture.get()), 500);
}

TEST_F(AutoPhotoPool, ProgressRunsThroughLoadingAndLayoutSteps)
{
    const QStringList paths{WritePhoto(dir, QStringLiteral("a.jpg")), WritePhoto(dir, QStringLiteral("b.jpg")),
                            WritePhoto(dir, QStringLiteral("c.jpg"))};
    CQVXAutoPhotoPool pool(&host);
    ASSERT_TRUE(pool.AddImageFiles(paths));
    ASSERT_TRUE(WaitUntil([&] { return host.steps.size() == 3; }));
    // Loading rises by 266 for each photo, which is 800 / 3 rounded down, so it ends at 798 and
    // not at 800. That value comes once more before the layout steps move on to 850, 900 and 950.
    EXPECT_EQ(host.progress, (std::vector<int>{266, 532, 798, 798, 850, 900, 950}));
    EXPECT_EQ(host.steps, (std::vector<int>{AUTOPOOLSTEP_PLAN, AUTOPOOLSTEP_CELLS, AUTOPOOLSTEP_FILL}));
    // Photos are reported as loaded in pool order.
    EXPECT_EQ(host.loaded, (std::vector<int>{0, 1, 2}));
}

TEST_F(AutoPhotoPool, RemovalsDuringARunAreSafe)
{
    QStringList paths;
    for (int i = 0; i < 12; ++i)
        paths << WritePhoto(dir, QStringLiteral("r%1.jpg").arg(i), 300, 200);
    CQVXAutoPhotoPool pool(&host);
    ASSERT_TRUE(pool.AddImageFiles(paths));
    // Starts without waiting for the loader, so items disappear while it may be working on them.
    // Nothing is hidden, so shown position 0 is always pool index 0.
    while (pool.GetCount() > 0)
        pool.RemoveFromPool({pool.GetAt(0)->m_path}, {0});
    ASSERT_TRUE(WaitIdle(pool));
    EXPECT_EQ(pool.GetCount(), 0);
}

TEST_F(AutoPhotoPool, SyncRemakesChangedFilesAndDropsVanishedOnes)
{
    const QString a = WritePhoto(dir, QStringLiteral("a.jpg"), 40, 30);
    const QString b = WritePhoto(dir, QStringLiteral("b.jpg"));
    const QString source = dir.filePath(QStringLiteral("orig.jpg"));
    CQVXAutoPhotoPool pool(&host);
    ASSERT_TRUE(pool.AddImageFiles({b}));
    // Item b comes first, so a sits at index 1 with its own source and a 90 degree turn, which the
    // remake below has to carry over.
    ASSERT_TRUE(pool.AddImageFilesWithSources({a}, {source}, {90u}));
    ASSERT_TRUE(WaitIdle(pool));
    host.steps.clear();

    // Nothing changed: no report.
    pool.SyncFolder(dir.path());
    EXPECT_TRUE(host.changed.isEmpty());

    // A file date within half a second counts as unchanged.
    QFile file(a);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime recorded = pool.GetAt(1)->m_lastWriteTime;
    // 300 ms is inside the half-second limit, so the sync must not remake the item.
    ASSERT_TRUE(file.setFileTime(recorded.addMSecs(300), QFileDevice::FileModificationTime));
    file.close();
    pool.SyncFolder(dir.path());
    EXPECT_TRUE(host.changed.isEmpty());

    ASSERT_TRUE(WriteTestJpeg(a, 80, 50));
    QFile rewritten(a);
    ASSERT_TRUE(rewritten.open(QIODevice::ReadWrite));
    ASSERT_TRUE(rewritten.setFileTime(recorded.addSecs(5), QFileDevice::FileModificationTime));
    rewritten.close();
    // Holding the old item keeps its address in use, so the comparison with the new one can't be
    // fooled by reused memory.
    const ItemPtr old = pool.GetAt(1);
    pool.SyncFolder(dir.path());
    EXPECT_EQ(host.changed, QStringList{a});
    const ItemPtr fresh = pool.GetAt(1);
    ASSERT_NE(fresh, old);
    // The pixel width is the file's own, 80, and isn't swapped by the kept angle.
    EXPECT_EQ(fresh->GetPixelWidth(), 80);
    EXPECT_DOUBLE_EQ(fresh->m_angle, 90.0);
    EXPECT_EQ(fresh->m_displayName, QStringLiteral("orig.jpg"));
    EXPECT_EQ(fresh->m_sourcePath, source);
    // The new picture is there as soon as SyncFolder returns; there is no wait for the loader
    // here.
    ASSERT_TRUE(fresh->m_picture);
    // The landscape file's picture is turned upright by the kept angle.
    EXPECT_GT(GetDibHeight(fresh->m_picture.get()), GetDibWidth(fresh->m_picture.get()));

    ASSERT_TRUE(QFile::remove(b));
    pool.SyncFolder(dir.path());
    EXPECT_EQ(host.removed, QStringList{b});
    EXPECT_EQ(pool.GetCount(), 1);
    EXPECT_TRUE(WaitUntil([&] { return !host.steps.empty(); }));
}

TEST_F(AutoPhotoPool, WatcherReportsFileRenamesButNotFolderRenames)
{
    const QString a = WritePhoto(dir, QStringLiteral("a.jpg"));
    ASSERT_TRUE(dir.mkdir(QStringLiteral("sub")));
    CQVXAutoPhotoPool pool(&host);
    ASSERT_TRUE(pool.AddImageFiles({a}));
    ASSERT_TRUE(WaitIdle(pool));
    // Lets the first addition finish its layout before the renames, so its reports don't mix with
    // those of the watch.
    ASSERT_TRUE(WaitUntil([&] { return host.steps.size() == 3; }));
    host.removed.clear();
    // A renamed sub-folder reports nothing; the file rename that follows must
    // arrive, and then the file is gone from the pool.
    ASSERT_TRUE(dir.rename(QStringLiteral("sub"), QStringLiteral("sub2")));
    ASSERT_TRUE(dir.rename(QStringLiteral("a.jpg"), QStringLiteral("b.jpg")));
    // No sync is called here; the report has to come from the folder watch by itself. The new name
    // "b.jpg" isn't taken in, so the pool ends up empty.
    ASSERT_TRUE(WaitUntil([&] { return !host.removed.isEmpty(); }));
    EXPECT_EQ(host.removed, QStringList{a});
    EXPECT_EQ(pool.GetCount(), 0);
}

TEST_F(AutoPhotoPool, StopsAfterTheFolderWasDeletedAndWhileChangesFire)
{
    QDir sub(dir.filePath(QStringLiteral("w")));
    ASSERT_TRUE(dir.mkdir(QStringLiteral("w")));
    const QString a = WritePhoto(sub, QStringLiteral("a.jpg"));
    {
        CQVXAutoPhotoPool pool(&host);
        ASSERT_TRUE(pool.AddImageFiles({a}));
        ASSERT_TRUE(WaitIdle(pool));
        // The watched folder vanishes while the pool still exists, and the pool is destroyed right
        // after, so stopping the watch must cope with a folder that is gone.
        ASSERT_TRUE(sub.removeRecursively());
    }
    const QString b = WritePhoto(dir, QStringLiteral("b.jpg"));
    CQVXAutoPhotoPool pool(&host);
    ASSERT_TRUE(pool.AddImageFiles({b}));
    // The text file is no photo, but each write changes the watched folder. The pool is destroyed
    // without any wait after the last one.
    for (int i = 0; i < 20; ++i)
        WriteTestFile(dir.filePath(QStringLiteral("noise.txt")), QByteArray::number(i));
    SUCCEED(); // the destructor stops the watch while changes fire
}

TEST_F(AutoPhotoPool, CloseStoresEachPathOnceAndStartLoadsMissingPictures)
{
    const QString a = WritePhoto(dir, QStringLiteral("a.jpg"));
    const QString b = WritePhoto(dir, QStringLiteral("b.jpg"));
    const QString c = WritePhoto(dir, QStringLiteral("c.jpg"));
    std::vector<ItemPtr> stored;
    {
        CQVXAutoPhotoPool pool(&host);
        ASSERT_TRUE(pool.AddImageFiles({b, a, b, c}));
        // With sources a path already in the pool is added again, while AddImageFiles would skip
        // it. The pool now holds b a b c a.
        ASSERT_TRUE(pool.AddImageFilesWithSources({a}, {a}, {0u}));
        // Stopped at once: some photos may still be without a picture.
        stored = pool.PrepareClose();
    }
    // Each path keeps its first place: b a b c a becomes b, a, c. The items outlive the pool that
    // made them.
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0]->m_path, b);
    EXPECT_EQ(stored[1]->m_path, a);
    EXPECT_EQ(stored[2]->m_path, c);
    // Makes sure at least one picture is missing, however far the stopped loader got, so TakeOver
    // has something to load.
    stored[2]->m_picture.reset();
    stored[2]->m_loadState = THUMBLOAD_PENDING;
    CQVXAutoPhotoPool pool(&host);
    pool.TakeOver(stored);
    ASSERT_TRUE(WaitIdle(pool));
    for (int i = 0; i < pool.GetCount(); ++i)
        EXPECT_TRUE(pool.GetAt(i)->m_picture) << i;
}

} // namespace

TEST(AutoPoolPathMatch, EachPathTakesItsNextItemInPoolOrder)
{
    const QStringList pool{"a", "b", "a", "c"};
    struct Case {
        QStringList paths;
        std::vector<size_t> taken;
    };
    const Case cases[] = {
        {{"a", "b", "a", "c"}, {0, 1, 2, 3}}, // the whole pool in its order
        {{"b", "a", "c", "a"}, {1, 0, 3, 2}}, // as many paths, another order
        {{"a", "a", "a"}, {0, 2}},            // a path has only as many items as the pool holds
        {{"c", "x", "b"}, {3, 1}},            // a path not in the pool is skipped
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<size_t> taken;
        // Takes a count, a function that gives the path at an index, the wanted paths and a
        // callback for each match. The callback runs in the order of the wanted paths, not of the
        // pool: for b a c a it gets 1, 0, 3, 2. The explicit return type hands out a reference to
        // the list's string instead of a copy.
        MatchPoolPaths(
            size_t(pool.size()), [&](size_t i) -> const QString& { return pool[qsizetype(i)]; }, c.paths,
            [&](size_t i) { taken.push_back(i); });
        EXPECT_EQ(taken, c.taken) << c.paths.join(',').toStdString();
    }
}
