// The organizer's photo area over tiny photos in a temporary folder: the
// Selvaro merge, the folder watch, removal, turning, re-reading in place and
// what closing keeps and hands to the book.

#include "organizer/CQVXOrganizerWnd.h"
#include "organizer/CQVXOrgThumbBaseDlg.h"
#include "organizer/CQVXOrgThumbnailBase.h"

#include "definitions/TQVXSelvaroPhotoList.h"
#include "foundation/AppFolders.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "project/CProject.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include "support/TestWait.h"
#include "support/organizer/FakeOrgBarHost.h"
#include "support/organizer/FakeOrgServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class OrgImageAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // The area is a child of the frame and goes with it. The services and the temporary folder
        // are declared before the frame, so they are destroyed after it and are still there while
        // the area is torn down.
        area = new CQVXOrganizerWnd(&frame, &services, &frame);
        area->resize(400, 300);
        frame.resize(400, 300);
        frame.show();
    }
    // The loader is stopped while the services, the folder and the frame still exist.
    void TearDown() override { area->StopImageLoader(); }

    QString WritePhoto(const QString& name, const QString& folder = QString())
    {
        const QString dir = folder.isEmpty() ? temp.path() : folder;
        QDir().mkpath(dir);
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = dir + QLatin1Char('/') + name;
        // The function returns a value, so only a non-fatal check can be used here; gtest's ASSERT
        // macros need a void function. An existing file of the same name is overwritten.
        EXPECT_TRUE(image.save(path, "JPEG"));
        return path;
    }

    QStringList PoolPaths() const
    {
        // The paths come in the pool's own order with duplicates kept, so comparing the result
        // checks order and count together.
        QStringList paths;
        for (const auto& item : area->GetMasterList())
            paths.append(item->m_path);
        return paths;
    }

    static std::unique_ptr<CKD_DibBuffer> Picture(int width, int height)
    {
        auto dib = std::make_unique<CKD_DibBuffer>();
        CreateDibBuffer(dib.get(), width, height, 24, 0xFFFFFF, 0);
        return dib;
    }

    CFakeOrgServices services;
    QTemporaryDir temp;
    CFakeOrgFrame frame;
    CQVXOrganizerWnd* area = nullptr; // a child of the frame
};

TEST_F(OrgImageAreaTest, ASelvaroPhotoInTwoFoldersBecomesOneItemWithBoth)
{
    const QString a = WritePhoto("a.jpg");
    const QString b = WritePhoto("b.jpg");
    TQVXSelvaroPhotoList list;
    auto first = std::make_unique<CSelvaroFolderList>();
    first->name = QStringLiteral("Summer");
    // The numbers after each path are its rate, label and rotation, as the checks at the end of
    // this test show.
    first->images = {{a, 4, 2, 90.0}, {b, 1, 5, 0.0}};
    auto second = std::make_unique<CSelvaroFolderList>();
    second->name = QStringLiteral("Best");
    // The second entry for the photo differs in every value and in the case of its path, so the
    // test can tell which entry won and whether the two were matched.
    second->images = {{a.toUpper(), 5, 1, 180.0}};
    list.AppendFolder(std::move(first));
    list.AppendFolder(std::move(second));
    QStringList paths;
    list.GetAllImagePaths(paths);
    paths[2] = a; // the file system is exact; the list compares without case

    area->SetAutoLoad(false);
    // The list has to be set before the photos are added, because the folder names are attached as
    // each photo enters the pool.
    area->SetSelvaroList(&list);
    ASSERT_TRUE(area->AddFilesToPool(paths));
    // Three paths give two items. Merging belongs to the Selvaro list: without one, a path added
    // twice stays as two items, as the removal test below relies on.
    ASSERT_EQ(PoolPaths(), (QStringList{a, b}));
    const auto& item = *area->GetMasterList()[0];
    EXPECT_EQ(item.m_selvaroFolders, (QStringList{"Summer", "Best"}));
    // The entry met first decides: 4, 2 and 90 from "Summer" stay, and 5, 1 and 180 from "Best"
    // are dropped. Only the folder name is added to the item.
    EXPECT_EQ(item.m_rate, 4);
    EXPECT_EQ(item.m_label, 2);
    EXPECT_EQ(item.m_rotation, 90.0);
    EXPECT_EQ(area->GetMasterList()[1]->m_selvaroFolders, QStringList{"Summer"});
    EXPECT_EQ(frame.m_modified, 1);
}

TEST_F(OrgImageAreaTest, TakenInPhotosComeInBesideTheCallerInTheirOrder)
{
    area->SetAutoLoad(false);
    const QString a = WritePhoto("a.jpg");
    const QString b = WritePhoto("b.jpg");
    const QString c = WritePhoto("c.jpg");
    const QString d = WritePhoto("d.jpg");
    // The name looks like a photo but the content is not one, so only reading the file can reject
    // it. gone.jpg, further down, is never written at all.
    const QString text = temp.filePath(QStringLiteral("notes.jpg"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    area->TakeInFiles({a, text, b, temp.filePath(QStringLiteral("gone.jpg")), c});
    // The second call comes before the first one's photos have reached the list; d must still end
    // up behind them.
    area->TakeInFiles({d});
    // Nothing is read on the caller's thread.
    EXPECT_TRUE(area->GetMasterList().empty());
    ASSERT_TRUE(WaitUntil([&] { return !area->IsTakingIn(); }));
    EXPECT_EQ(PoolPaths(), (QStringList{a, b, c, d}));
    EXPECT_GE(frame.m_modified, 1);
    // Nobody switched the view here: the area shows the list by itself once photos have come in.
    EXPECT_EQ(area->GetCurrentView(), ORGVIEW_LIST);
    EXPECT_EQ(area->GetViewDialog(ORGVIEW_LIST)->GetItemCount(), 4);
    EXPECT_EQ(area->GetWatchedFolders(), QStringList{temp.path()});
}

TEST_F(OrgImageAreaTest, PhotosStillComingInJoinAClosingListAndNotARemadeOne)
{
    area->SetAutoLoad(false);
    QStringList photos;
    for (int i = 0; i < 60; ++i)
        photos << WritePhoto(QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
    area->TakeInFiles(photos);
    // FinishTakeIn must bring in everything still under way before it returns. No events are
    // processed between the two calls, so the 60 photos cannot have arrived any other way.
    area->FinishTakeIn();
    EXPECT_FALSE(area->IsTakingIn());
    EXPECT_EQ(PoolPaths(), photos);
    // A notice of the ended worker that was still on its way adds nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(PoolPaths(), photos);

    // A list made anew (here from a book without photos) takes none of them.
    area->TakeInFiles(photos);
    // Unlike FinishTakeIn, this throws away what is still under way, along with the 60 items
    // already in the pool. The events are processed afterwards so that a late notice would have
    // its chance to add something.
    area->InitialUpdate();
    EXPECT_FALSE(area->IsTakingIn());
    QCoreApplication::processEvents();
    EXPECT_TRUE(area->GetMasterList().empty());

    // An area that goes while it takes photos in leaves nothing behind.
    auto* other = new CQVXOrganizerWnd(&frame, &services, &frame);
    other->SetAutoLoad(false);
    other->TakeInFiles(photos);
    // Nothing is checked after this. The test passes if the worker ends with its area and no late
    // notice reaches the deleted object.
    delete other;
    QCoreApplication::processEvents();
}

TEST_F(OrgImageAreaTest, WithASelvaroListPhotosAreTakenInAtOnce)
{
    const QString a = WritePhoto("a.jpg");
    TQVXSelvaroPhotoList list;
    auto folder = std::make_unique<CSelvaroFolderList>();
    folder->name = QStringLiteral("Summer");
    folder->images = {{a, 3, 0, 0.0}};
    list.AppendFolder(std::move(folder));
    area->SetAutoLoad(false);
    area->SetSelvaroList(&list);
    area->TakeInFiles({a});
    // There is no wait here on purpose: with a list set, the photo and its folder name must be
    // there as soon as TakeInFiles returns.
    EXPECT_FALSE(area->IsTakingIn());
    ASSERT_EQ(PoolPaths(), QStringList{a});
    EXPECT_EQ(area->GetMasterList()[0]->m_selvaroFolders, QStringList{"Summer"});
}

TEST_F(OrgImageAreaTest, TheCacheFolderIsNotWatched)
{
    const QString cache = GetAppFolderPath(APPFOLDER_CACHE);
    // With an empty folder the path below would become "/Image" at the root of the file system.
    ASSERT_FALSE(cache.isEmpty());
    const QString inCache = WritePhoto("c.jpg", cache + QStringLiteral("/Image"));
    const QString outside = WritePhoto("o.jpg");
    area->SetAutoLoad(false);
    ASSERT_TRUE(area->AddFilesToPool({inCache, outside}));
    EXPECT_EQ(area->GetWatchedFolders(), QStringList{temp.path()});
    // This photo lies outside the temporary folder, so it is not cleaned up with it.
    QFile::remove(inCache);
}

TEST_F(OrgImageAreaTest, RemovalByPathTakesEveryDuplicate)
{
    const QString a = WritePhoto("a.jpg");
    const QString b = WritePhoto("b.jpg");
    area->SetAutoLoad(false);
    ASSERT_TRUE(area->AddFilesToPool({a, b, a}));
    ASSERT_EQ(area->GetMasterList().size(), 3u);
    area->SwitchView(ORGVIEW_LIST);
    const int before = frame.m_modified;
    // The path is given in upper case and still removes both items of a, so paths are compared
    // without case. Two items removed in one call count as one modification.
    area->OnRemovePoolImages({a.toUpper()});
    EXPECT_EQ(PoolPaths(), QStringList{b});
    EXPECT_EQ(frame.m_modified, before + 1);
    area->OnRemovePoolImages({b});
    EXPECT_TRUE(area->GetMasterList().empty());
    // Removing the last photo leaves no view chosen, which the area reports as -1.
    EXPECT_EQ(area->GetCurrentView(), -1);
}

TEST_F(OrgImageAreaTest, TurningTurnsTheFirstItemOfThePathThatHasAPicture)
{
    const QString a = WritePhoto("a.jpg");
    area->SetAutoLoad(false);
    ASSERT_TRUE(area->AddFilesToPool({a, a}));
    area->LockFrameData();
    // Only the second of the two items gets a picture, written under the frame data lock. It is 4
    // wide and 2 high, so a quarter turn shows in its width, which becomes 2.
    area->GetMasterList()[1]->m_picture = Picture(4, 2);
    area->UnlockFrameData();
    area->SwitchView(ORGVIEW_LIST);
    area->GetViewDialog(ORGVIEW_LIST)->SelectPath(a);
    ASSERT_EQ(area->GetViewSelection(), QStringList{a});
    const int before = frame.m_modified;
    area->RotateSelection(90.0);
    EXPECT_EQ(area->GetMasterList()[0]->m_rotation, 0.0);
    EXPECT_EQ(area->GetMasterList()[1]->m_rotation, 90.0);
    EXPECT_EQ(GetDibWidth(area->GetMasterList()[1]->m_picture.get()), 2);
    EXPECT_EQ(frame.m_modified, before + 1);
}

TEST_F(OrgImageAreaTest, ReloadMakesThePhotoAnewAtTheEndWithItsSelvaroFolders)
{
    const QString a = WritePhoto("a.jpg");
    const QString b = WritePhoto("b.jpg");
    const QString c = WritePhoto("c.jpg");
    area->SetAutoLoad(false);
    // A file that exists but is not in the pool is not added by a reload.
    EXPECT_FALSE(area->ReloadFiles({b}));
    ASSERT_TRUE(area->AddFilesToPool({a, b, c, b}));
    // The pool is now a, b, c, b, so indexes 1 and 3 are the two items of b. Each gets its own
    // folder name, and the first also a rotation, to show what survives.
    area->GetMasterList()[1]->m_rotation = 270.0;
    area->GetMasterList()[1]->m_selvaroFolders = QStringList{"Best"};
    area->GetMasterList()[3]->m_selvaroFolders = QStringList{"Sea"};
    const int before = frame.m_modified;
    ASSERT_TRUE(area->ReloadFiles({b}));
    // Both items of the path go; one comes back, last.
    EXPECT_EQ(PoolPaths(), (QStringList{a, c, b}));
    EXPECT_EQ(area->GetMasterList()[2]->m_rotation, 0.0);
    // The folder names of both old items are joined in pool order, while the rotation of 270 is
    // lost with the item that had it.
    EXPECT_EQ(area->GetMasterList()[2]->m_selvaroFolders, (QStringList{"Best", "Sea"}));
    EXPECT_EQ(frame.m_modified, before + 1);
    EXPECT_FALSE(area->ReloadFiles({temp.filePath("gone.jpg")}));
    EXPECT_EQ(PoolPaths(), (QStringList{a, c, b}));
}

TEST_F(OrgImageAreaTest, TheSizeStepsResizeTheGridsButNotTheEnlargedStrip)
{
    area->SetViewGridSize(120);
    for (int view : {ORGVIEW_LIST, ORGVIEW_KEYWORD, ORGVIEW_FOLDER})
        EXPECT_EQ(area->GetViewDialog(view)->GetGridSize(), 120) << view;
    // The enlarged view keeps its cell width of 50 although the other three grids went to 120.
    EXPECT_EQ(area->GetViewDialog(ORGVIEW_LARGE)->GetGrid()->GetCellSize().cx, 50);
}

TEST_F(OrgImageAreaTest, RefreshReadsTheChosenPhotosInTheirPlacesAndDropsVanishedOnes)
{
    const QString a = WritePhoto("a.jpg");
    const QString b = WritePhoto("b.jpg");
    const QString c = WritePhoto("c.jpg");
    area->SetAutoLoad(false);
    ASSERT_TRUE(area->AddFilesToPool({a, b, c}));
    area->GetMasterList()[0]->m_rotation = 90.0;
    // This is kept only to compare addresses. The refresh replaces the item, so the pointer must
    // not be followed afterwards.
    const CQVXOrgThumbnailData* old = area->GetMasterList()[0].get();
    area->SwitchView(ORGVIEW_LIST);
    area->GetViewDialog(ORGVIEW_LIST)->SelectPath(a);
    area->RefreshSelection();
    EXPECT_EQ(PoolPaths(), (QStringList{a, b, c}));
    EXPECT_NE(area->GetMasterList()[0].get(), old);
    // A refresh keeps the rotation and the place in the list, where ReloadFiles resets the one and
    // moves the photo to the end.
    EXPECT_EQ(area->GetMasterList()[0]->m_rotation, 90.0);

    ASSERT_TRUE(QFile::remove(b));
    area->GetViewDialog(ORGVIEW_LIST)->SelectPath(b);
    const int before = frame.m_modified;
    area->RefreshSelection();
    EXPECT_EQ(PoolPaths(), (QStringList{a, c}));
    EXPECT_EQ(frame.m_modified, before + 1);
}

TEST_F(OrgImageAreaTest, ClosingKeepsLoadingPhotosAndHandsTheListOverOnlyWhenAsked)
{
    const QString waiting = WritePhoto("waiting.jpg");
    const QString gone = WritePhoto("gone.jpg");
    const QString broken = WritePhoto("broken.jpg");
    for (const bool handedOver : {false, true}) {
        CProject project;
        project.organizerThumbnails = std::make_unique<CKD_ThumbnailDataManager>();
        auto kept = std::make_shared<CQVXOrgThumbnailData>();
        // This entry marks the book's old list. Finding it after closing means that the list was
        // left alone.
        kept->m_path = QStringLiteral("/before.jpg");
        project.organizerThumbnails->Add(kept);

        auto* view = new CQVXOrganizerWnd(&frame, &services, &frame);
        view->SetProject(&project);
        view->SetPagesHandedOver(handedOver);
        // The broken photo fails to load; the others wait.
        view->SetLoadFunction([](const QString&) { return std::unique_ptr<CKD_DibBuffer>(); });
        ASSERT_TRUE(view->AddFilesToPool({broken}));
        ASSERT_TRUE(WaitUntil([&] { return view->GetMasterList()[0]->m_loadState == THUMBLOAD_FAILED; }));
        // The loader is stopped and loading turned off before the next photos are added; otherwise
        // the same load function would make them fail too.
        view->StopImageLoader();
        view->SetAutoLoad(false);
        ASSERT_TRUE(view->AddFilesToPool({waiting, gone}));
        ASSERT_TRUE(QFile::remove(gone));
        // Closing drops broken.jpg because its load failed and gone.jpg because its file has
        // vanished. waiting.jpg was never loaded either, but it has not failed and its file
        // exists, so it stays.
        view->CloseView();

        QStringList left;
        for (const auto& item : view->GetMasterList())
            left.append(item->m_path);
        EXPECT_EQ(left, QStringList{waiting});
        QStringList stored;
        for (int i = 0; i < project.organizerThumbnails->GetCount(); ++i)
            stored.append(project.organizerThumbnails->GetAt(i)->m_path);
        EXPECT_EQ(stored, handedOver ? QStringList{waiting} : QStringList{"/before.jpg"});
        // The view holds a pointer to the project, which ends with this round of the loop, so it
        // cannot be left for the frame to delete.
        delete view;
        // The next round needs the file that this one removed.
        WritePhoto("gone.jpg");
    }
}

TEST_F(OrgImageAreaTest, SortChoiceZeroSortsTheViewsByNameAndThePoolKeepsItsOrder)
{
    const QString b = WritePhoto("b.jpg");
    const QString a = WritePhoto("a.jpg");
    area->SetAutoLoad(false);
    ASSERT_TRUE(area->AddFilesToPool({b, a}));
    // The menu entry is not the sort key itself: entry 1 gives key 2 and entry 3 gives key 5.
    // Entry 7 has no key of its own and falls back to 0, the name.
    const struct {
        int entry;
        int key;
    } cases[] = {{0, 0}, {1, 2}, {2, 4}, {3, 5}, {7, 0}};
    for (const auto& c : cases) {
        area->SortViews(c.entry, false);
        EXPECT_EQ(area->GetSortKey(), c.key) << c.entry;
        EXPECT_FALSE(area->IsSortAscending());
    }
    area->SortViews(0, true);
    // Sorting by name would give a, b. The pool still has b first, so sorting changes the views
    // and not the list behind them.
    EXPECT_EQ(PoolPaths(), (QStringList{b, a}));
}

} // namespace
