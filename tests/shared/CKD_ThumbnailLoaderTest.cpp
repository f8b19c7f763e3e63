#include "shared/CKD_ThumbnailLoader.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"

#include "platform/AppMessage.h"

#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <vector>

namespace {

constexpr UINT kLoaded = 1524;

// Stands in for the window: it makes itself the loader's target and records which messages were
// accepted. Since it holds a reference, the loader has to be created first.
class CLoaderWindow : public CAppMessageObject {
public:
    explicit CLoaderWindow(CKD_ThumbnailLoader& loader)
        : m_loader(loader)
    {
        loader.SetTarget(this, kLoaded);
    }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kLoaded)
            return 0;
        // Has to be asked before wParam is used, because a message left in the queue by an earlier
        // run looks just like a current one. Zero is reserved for the end, so an item id must
        // never be 0.
        if (!m_loader.AcceptMessage(wParam, lParam)) {
            ++m_stale;
            return 0;
        }
        if (wParam == 0)
            ++m_ended;
        else
            m_items.push_back(ThumbnailItemId(wParam));
        return 0;
    }

    CKD_ThumbnailLoader& m_loader;
    std::vector<ThumbnailItemId> m_items;
    int m_ended = 0;
    int m_stale = 0;
};

std::unique_ptr<CKD_DibBuffer> LoadWithQt(const QString& path, CKD_ThumbnailData*)
{
    // A missing file gives a null QImage, and converting that leaves it null; the first test
    // relies on this for its failed item. The 24 matches the bits per pixel of RGB888.
    return QImageToDibBuffer(QImage(path).convertToFormat(QImage::Format_RGB888), 24, 0);
}

// Makes the call on a second thread while the caller waits, so the caller's own thread handles no
// events in the meantime.
bool ThumbnailLoaderReturnsWithinSeconds(const std::function<void()>& call, int seconds = 10)
{
    auto done = std::async(std::launch::async, call);
    return done.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready;
}

struct TFolder {
    QTemporaryDir dir;
    CKD_ThumbnailDataManager items;

    explicit TFolder(int count)
    {
        for (int i = 0; i < count; ++i) {
            const QString path = dir.path() + QString("/p%1.jpg").arg(i);
            // Each picture has a width of its own, 40 + i, so that a loaded picture can be matched
            // to its item.
            EXPECT_TRUE(WriteTestJpeg(path, 40 + i, 30));
            auto item = std::make_shared<CKD_ThumbnailData>();
            item->m_path = path;
            items.Add(item);
        }
    }
};

} // namespace

TEST(ThumbnailLoader, LoadsEveryItemAndReportsEachByIdThenTheEnd)
{
    TFolder folder(6);
    folder.items.GetAt(2)->m_path += ".gone"; // no file
    std::mutex dataLock;
    CKD_ThumbnailLoader loader(dataLock);
    CLoaderWindow window(loader);
    // The first load waits until the second start has been refused, so the
    // loader is certainly still running when it is asked again.
    std::promise<void> secondStartDone;
    // Shared, because the load function waits on it once per item; after the value is set, the
    // later waits return at once.
    std::shared_future<void> release = secondStartDone.get_future().share();
    loader.SetLoadFunction([release](const QString& path, CKD_ThumbnailData* item) {
        release.wait();
        return LoadWithQt(path, item);
    });
    ASSERT_TRUE(loader.Start(folder.items));
    EXPECT_FALSE(loader.Start(folder.items));
    secondStartDone.set_value();
    ASSERT_TRUE(WaitUntil([&] { return window.m_ended == 1; }));
    EXPECT_FALSE(loader.IsRunning());

    // The item without a file is reported like the others, so six ids arrive; the failure shows in
    // its state alone.
    ASSERT_EQ(window.m_items.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const CKD_ThumbnailData* item = folder.items.GetAt(i);
        EXPECT_EQ(window.m_items[size_t(i)], item->GetId());
        if (i == 2) {
            EXPECT_EQ(item->m_loadState, THUMBLOAD_FAILED);
            EXPECT_FALSE(item->m_picture);
        } else {
            EXPECT_EQ(item->m_loadState, THUMBLOAD_DONE);
            ASSERT_TRUE(item->m_picture);
            EXPECT_EQ(GetDibWidth(item->m_picture.get()), 40 + i);
        }
    }
}

TEST(ThumbnailLoader, ServesPriorityPathsFirstAndDropsUnknownOnes)
{
    TFolder folder(5);
    std::mutex dataLock;
    CKD_ThumbnailLoader loader(dataLock);
    CLoaderWindow window(loader);
    QStringList order;
    loader.SetLoadFunction([&](const QString& path, CKD_ThumbnailData* item) {
        order.append(path); // only the loader thread writes it while it runs
        return LoadWithQt(path, item);
    });
    const QString last = folder.items.GetAt(4)->m_path;
    const QString third = folder.items.GetAt(2)->m_path;
    // Both lists are given before Start and must survive it.
    loader.SetPriority({folder.dir.path() + "/nothing.jpg", last}, true);
    loader.SetPriority({third}, false);
    ASSERT_TRUE(loader.Start(folder.items));
    ASSERT_TRUE(WaitUntil([&] { return window.m_ended == 1; }));
    // The unknown path costs the walk nothing but its own pass: the first item
    // is loaded in it.
    EXPECT_EQ(order, QStringList({folder.items.GetAt(0)->m_path, last, third, folder.items.GetAt(1)->m_path,
                                  folder.items.GetAt(3)->m_path}));
}

TEST(ThumbnailLoader, MessagesOfAnEarlierRunAreRefused)
{
    TFolder folder(4);
    std::mutex dataLock;
    CKD_ThumbnailLoader loader(dataLock);
    CLoaderWindow window(loader);
    loader.SetLoadFunction(LoadWithQt);
    ASSERT_TRUE(loader.Start(folder.items));
    // The first run ends unseen (no events handled meanwhile): its messages,
    // its end included, wait in the queue when the stop comes.
    for (int i = 0; i < 1000 && loader.IsRunning(); ++i)
        QThread::msleep(5);
    ASSERT_FALSE(loader.IsRunning());
    loader.Stop();
    for (int i = 0; i < 4; ++i)
        folder.items.GetAt(i)->m_loadState = THUMBLOAD_PENDING;
    ASSERT_TRUE(loader.Start(folder.items));
    ASSERT_TRUE(WaitUntil([&] { return window.m_ended == 1; }));
    EXPECT_GE(window.m_stale, 1); // at least the first run's end
    EXPECT_EQ(window.m_items.size(), 4u);
}

TEST(ThumbnailLoader, StopsWithoutTheWindowsThread)
{
    std::mutex dataLock;
    CKD_ThumbnailLoader idle(dataLock);
    EXPECT_TRUE(ThumbnailLoaderReturnsWithinSeconds([&] { idle.Stop(); }, 1));

    // The window's thread handles no events while the loader posts, and is
    // blocked in the stop itself; the stop still returns, also with a pause on.
    TFolder folder(30);
    CKD_ThumbnailLoader loader(dataLock);
    CLoaderWindow window(loader);
    // Some pictures are loaded, and more are on their way, when the pause comes.
    std::promise<void> someLoaded;
    std::atomic<int> loads{0};
    loader.SetLoadFunction([&](const QString& path, CKD_ThumbnailData* item) {
        // Thirty items at 5 ms each take at least 150 ms, which leaves work to do when the third
        // load gives the signal.
        QThread::msleep(5);
        // True exactly once, as the counter runs on through the restart; setting the promise a
        // second time would throw.
        if (++loads == 3)
            someLoaded.set_value();
        return LoadWithQt(path, item);
    });
    ASSERT_TRUE(loader.Start(folder.items));
    ASSERT_EQ(someLoaded.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    loader.Pause();
    // A paused loader still counts as running; only the stop ends the run.
    EXPECT_TRUE(loader.IsRunning());
    EXPECT_TRUE(ThumbnailLoaderReturnsWithinSeconds([&] { loader.Stop(); }));
    EXPECT_FALSE(loader.IsRunning());

    // Restarting goes on with what is still pending.
    ASSERT_TRUE(loader.Start(folder.items));
    // The run completes without a call to resume, so the earlier pause does not carry over. The
    // end message of the stopped run is refused, which keeps the count at 1.
    ASSERT_TRUE(WaitUntil([&] { return window.m_ended == 1; }));
    for (int i = 0; i < folder.items.GetCount(); ++i)
        EXPECT_EQ(folder.items.GetAt(i)->m_loadState, THUMBLOAD_DONE);
}

TEST(ThumbnailLoader, StopReturnsWhileAPictureIsInHandAndTheStoppedRunWritesNothing)
{
    TFolder folder(3);
    std::mutex dataLock;
    auto loader = std::make_unique<CKD_ThumbnailLoader>(dataLock);
    CLoaderWindow window(*loader);
    // The first run's first picture is held until the test lets it go; every
    // picture says by its width which load made it.
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> loads{0};
    loader->SetLoadFunction([&, released](const QString& path, CKD_ThumbnailData*) {
        const int load = ++loads;
        if (load == 1) {
            entered.set_value();
            released.wait();
        }
        QImage image(path);
        return QImageToDibBuffer(image.scaled(10 * load, 10).convertToFormat(QImage::Format_RGB888), 24, 0);
    });
    ASSERT_TRUE(loader->Start(folder.items));
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    auto stop = std::async(std::launch::async, [&] { loader->Stop(); });
    const bool stopReturned = stop.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    EXPECT_TRUE(stopReturned);
    if (!stopReturned) {
        release.set_value();
        return;
    }
    EXPECT_FALSE(loader->IsRunning());

    // The window asks for the pictures anew and starts again while the
    // stopped run still holds its picture; that picture never reaches an item.
    ASSERT_TRUE(loader->Start(folder.items));
    ASSERT_TRUE(WaitUntil([&] { return window.m_ended == 1; }));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(folder.items.GetAt(i)->m_loadState, THUMBLOAD_DONE);
    release.set_value();
    // The loader goes once the stopped run has ended, which the window is
    // not told of: a stopped run posts nothing, since its window may go
    // right after the stop.
    loader.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.m_stale, 0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CKD_ThumbnailData* item = folder.items.GetAt(i);
        ASSERT_TRUE(item->m_picture);
        EXPECT_GT(GetDibWidth(item->m_picture.get()), 10);
    }
    EXPECT_EQ(window.m_items.size(), 3u);
}
