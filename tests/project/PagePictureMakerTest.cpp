// Page pictures made on workers: the book's pages drawn away from the window
// thread, kept as their JPEG and announced page by page on the window thread;
// a page asked for again, pages moved meanwhile and a stop.

#include "project/CPagePictureMaker.h"

#include "foundation/AppFolders.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXThumbPictInfo.h"
#include "model/CQVX_LayerObject_Box.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"

#include "support/ProjectFixture.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QDir>
#include <QImage>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace {

using PagePictureMakerTest = CProjectTest;

TEST_F(PagePictureMakerTest, PagesAreDrawnOnWorkersKeptAsJpegAndShownAsTheyCome)
{
    const QString photo = QDir(GetAppFolderPath(APPFOLDER_CACHE)).filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 640, 480, Qt::blue));
    // The photo covers the whole cover page, so the middle of the finished picture must show its
    // blue.
    ChangePage(0, [&](CQVXLayerManager& state) {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = CKD_RectW(0, 0, state.GetPageWidth(), state.GetPageHeight());
        box->path = box->originalPath = photo;
        box->hasImage = 1;
        state.AddObject(std::move(box));
    });
    const std::thread::id windowThread = std::this_thread::get_id();
    // Needs no lock: the notices run on the same thread that waits and reads it, which the
    // elsewhere flag checks.
    std::vector<int> shown;
    bool elsewhere = false;
    project->PagePictures().SetNotice([&](int page) {
        shown.push_back(page);
        elsewhere = elsewhere || std::this_thread::get_id() != windowThread;
    });
    for (int page = 0; page < project->GetPageCount(); ++page)
        project->RequestPageThumbnail(page);
    // The wait has to let the window thread handle its notices, since it is the thread they are
    // delivered on.
    ASSERT_TRUE(WaitUntil([&] { return shown.size() == 4u; }));
    EXPECT_FALSE(elsewhere) << "a notice ran off the window thread";
    EXPECT_FALSE(project->PagePictures().IsMaking());
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        const CQVXThumbPictInfo& picture = *project->pagePictures[size_t(page)];
        EXPECT_EQ(picture.rendered, 1);
        EXPECT_EQ(picture.picture, nullptr) << "held decoded";
        EXPECT_FALSE(picture.compressed.isEmpty());
        EXPECT_EQ(picture.whiteBase, project->bookSpec.GetPageWhiteBase(page));
    }
    // The cover shows its photo, drawn for the screen at the picture's size.
    const std::shared_ptr<const CKD_DibBuffer> cover = project->pagePictures[0]->Shown();
    ASSERT_NE(cover, nullptr);
    EXPECT_NEAR(GetDibWidth(cover.get()), 960, 1);
    const QColor middle = DibToQImage(cover.get()).pixelColor(GetDibWidth(cover.get()) / 2, GetDibHeight(cover.get()) / 2);
    // JPEG does not keep colours exactly, so the pixel is tested against limits and not for pure
    // blue.
    EXPECT_GT(middle.blue(), 200);
    EXPECT_LT(middle.red(), 60);
}

// A maker whose drawing waits, page by page, until the test lets it go on.
struct SHeldDrawing {
    // Guards the two counts and the stored map, which the drawing threads and the test both use.
    std::mutex mutex;
    std::condition_variable changed;
    int drawing = 0;   // drawings begun
    int released = 0;  // drawings let go
    std::map<int, QString> stored;

    // Both callbacks keep a pointer to this object, so it must outlive the maker. The tests
    // declare it before the maker, which means it is destroyed after it.
    CPagePictureMaker MakeMaker()
    {
        return CPagePictureMaker(
            [this](CQVXLayerManager& copy) {
                std::unique_lock lock(mutex);
                // Drawings are numbered from 0, and each waits until the released count is above
                // its own number: the first needs 1, the second 2. The wait gives up the mutex, so
                // the test can go on counting and releasing meanwhile.
                const int mine = drawing++;
                changed.notify_all();
                changed.wait(lock, [&] { return released > mine; });
                auto picture = std::make_unique<CQVXThumbPictInfo>();
                // The path carries the page's text, so the stored map tells which request a
                // picture was drawn from.
                picture->path = copy.layout.pageText;
                return picture;
            },
            [this](int page, std::unique_ptr<CQVXThumbPictInfo> picture) {
                std::lock_guard lock(mutex);
                stored[page] = picture->path;
            },
            1);
    }
    void WaitBegun(int count)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return drawing >= count; });
    }
    void Release(int count)
    {
        std::lock_guard lock(mutex);
        // The count only grows, so a release given before its drawing begins is not lost.
        released += count;
        changed.notify_all();
    }
    std::map<int, QString> Stored()
    {
        std::lock_guard lock(mutex);
        return stored;
    }
};

std::unique_ptr<CQVXLayerManager> Page(const QString& text)
{
    auto page = std::make_unique<CQVXLayerManager>();
    page->layout.pageText = text;
    return page;
}

TEST(PagePictureMaker, APageAskedAgainGetsItsLaterPictureAndMovedPagesKeepTheirs)
{
    SHeldDrawing held;
    CPagePictureMaker maker = held.MakeMaker();
    maker.Request(0, Page(QStringLiteral("first of 0")));
    // The first drawing must have begun before page 0 is asked for again; otherwise the test would
    // not cover a request that arrives while its page is being drawn.
    held.WaitBegun(1);
    // While page 0 is drawn, it is asked for again and page 1 too; then the
    // two trade places.
    maker.Request(0, Page(QStringLiteral("second of 0")));
    maker.Request(1, Page(QStringLiteral("page 1")));
    maker.Reorder({1, 0}, [] {});
    EXPECT_TRUE(maker.IsMaking());
    // Enough for the drawing in hand and for the two requests made after it.
    held.Release(3);
    maker.WaitUntilMade();
    // After the order {1, 0}, place 0 holds page 1 and place 1 holds the former page 0 with its
    // second text. The first drawing of page 0 must not be what remains, although it was begun
    // before the move.
    EXPECT_EQ(held.Stored(), (std::map<int, QString>{{0, QStringLiteral("page 1")}, {1, QStringLiteral("second of 0")}}));
    EXPECT_FALSE(maker.IsMaking());
}

TEST(PagePictureMaker, AStopStoresNothingMoreAndALaterRequestStartsAnew)
{
    SHeldDrawing held;
    CPagePictureMaker maker = held.MakeMaker();
    int noticed = 0;
    maker.SetNotice([&](int) { ++noticed; });
    maker.Request(0, Page(QStringLiteral("drawn while stopping")));
    maker.Request(1, Page(QStringLiteral("never begun")));
    held.WaitBegun(1);
    // The stop runs on a thread of its own, so this one stays free to release the drawing that is
    // still held.
    std::thread stopping([&] { maker.Stop(); });
    // Let go once the stop has dropped what was asked.
    ASSERT_TRUE(WaitUntil([&] { return !maker.IsMaking(); }));
    held.Release(1);
    stopping.join();
    // The held drawing did finish after the stop, but its picture was not stored, and the second
    // request was never drawn.
    EXPECT_TRUE(held.Stored().empty());
    EXPECT_FALSE(maker.IsMaking());

    maker.Request(1, Page(QStringLiteral("after the stop")));
    // This brings the released count to 2. Only one drawing had begun before, so the new one has
    // number 1 and can go on.
    held.Release(1);
    maker.WaitUntilMade(1);
    EXPECT_EQ(held.Stored(), (std::map<int, QString>{{1, QStringLiteral("after the stop")}}));
    // Only the picture made after the stop is announced. The notice may come later than the stored
    // picture, hence the wait.
    ASSERT_TRUE(WaitUntil([&] { return noticed == 1; }));
}

} // namespace
