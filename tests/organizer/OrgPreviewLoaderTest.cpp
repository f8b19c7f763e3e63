// The organizer's preview loader with a load of the test's own: repeated
// requests, abandoned loads, failed loads and a stop during a slow load.

#include "organizer/COrgPreviewLoader.h"

#include "shared/CKD_DibBuffer.h"
#include "support/TestWait.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace {

// Runs the preview loader with a load function that counts its calls, can hang on one chosen path
// and fails on another. The loader calls it away from the test's thread, so the list of loads is
// guarded by a mutex and the stop flag is atomic. A test sets the slow path before its first
// request, then waits on the counts or on the loader's state before it checks what was shown, kept
// or dropped. The loader is local to each test and so ends before the fixture whose members its
// load function uses.
class OrgPreviewLoaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* name : {"a.jpg", "b.jpg", "bad.jpg"}) {
            // The files stay empty, since the load below never reads them; it is enough that they
            // exist. "missing.jpg" is left out on purpose.
            QFile file(m_dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    QString Path(const char* name) const { return m_dir.filePath(name); }

    // Loads count per path; paths in `slow` wait until they are stopped or
    // released; "bad.jpg" fails.
    COrgPreviewLoader::LoadFunction Load()
    {
        return [this](const QString& path, const std::function<bool()>& stopAsked) -> std::unique_ptr<CKD_DibBuffer> {
            {
                // The lock ends with this block, before the slow wait; held longer, it would block
                // Loads() while a test polls for the start of that very load.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_loads.push_back(path);
            }
            if (path == m_slow) {
                while (!stopAsked() && !m_release)
                    std::this_thread::yield();
                // Set only when the wait ended by a stop, so a test can tell an abandoned load
                // from a finished one.
                if (stopAsked())
                    m_stopped = true;
            }
            if (path.endsWith("bad.jpg"))
                return nullptr;
            // An empty buffer is enough: any result but null counts as a loaded picture.
            return std::make_unique<CKD_DibBuffer>();
        };
    }
    int Loads(const QString& path)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return int(std::count(m_loads.begin(), m_loads.end(), path));
    }

    QTemporaryDir m_dir;
    std::mutex m_mutex;
    std::vector<QString> m_loads;
    QString m_slow;
    std::atomic<bool> m_release{false};
    std::atomic<bool> m_stopped{false};
};

TEST_F(OrgPreviewLoaderTest, SamePathTwiceLoadsOnce)
{
    COrgPreviewLoader loader(Load());
    int ready = 0;
    loader.onReady = [&](const TQVXOrgPreviewImage* preview) {
        ++ready;
        // The new preview must already be in place when the callback runs, as the same object.
        EXPECT_EQ(preview, loader.GetPreview());
    };
    const QString a = Path("a.jpg");
    ASSERT_TRUE(loader.WouldLoad(a));
    loader.LoadPreviewImage(a, 90.0);
    // Asked while the load may still run: a path on its way counts like one already shown.
    EXPECT_FALSE(loader.WouldLoad(a)); // being loaded
    ASSERT_TRUE(WaitUntil([&] { return loader.GetPreview() != nullptr; }));
    EXPECT_FALSE(loader.WouldLoad(a)); // shown
    // Paths compare exactly.
    EXPECT_TRUE(loader.WouldLoad(Path("A.jpg")));
    EXPECT_EQ(Loads(a), 1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(loader.GetPreview()->path, a);
    EXPECT_EQ(loader.GetPreview()->rotation, 90.0);
    EXPECT_TRUE(loader.GetLoadingPath().isEmpty());
}

TEST_F(OrgPreviewLoaderTest, NewPathAbandonsTheRunningLoad)
{
    COrgPreviewLoader loader(Load());
    std::vector<QString> shown;
    loader.onReady = [&](const TQVXOrgPreviewImage* preview) { shown.push_back(preview->path); };
    m_slow = Path("a.jpg");
    loader.LoadPreviewImage(Path("a.jpg"), 0.0);
    // The first load must have begun. Abandoned before that, it would never enter the slow wait,
    // and m_stopped would stay false.
    ASSERT_TRUE(WaitUntil([&] { return Loads(Path("a.jpg")) == 1; }));
    EXPECT_TRUE(loader.WouldLoad(Path("b.jpg")));
    loader.LoadPreviewImage(Path("b.jpg"), 0.0);
    // Checked right after the call without a wait: the new request returns only once the old load
    // has seen its stop.
    EXPECT_TRUE(m_stopped);
    ASSERT_TRUE(WaitUntil([&] { return loader.GetPreview() != nullptr; }));
    EXPECT_EQ(loader.GetPreview()->path, Path("b.jpg"));
    // The abandoned path must not be reported at all, not even before the new one.
    EXPECT_EQ(shown, std::vector<QString>{Path("b.jpg")});
}

TEST_F(OrgPreviewLoaderTest, FailedOrMissingLoadKeepsThePreview)
{
    COrgPreviewLoader loader(Load());
    loader.LoadPreviewImage(Path("a.jpg"), 0.0);
    ASSERT_TRUE(WaitUntil([&] { return loader.GetPreview() != nullptr; }));
    const TQVXOrgPreviewImage* before = loader.GetPreview();
    for (const QString& path : {Path("bad.jpg"), Path("missing.jpg")}) {
        SCOPED_TRACE(path.toStdString());
        loader.LoadPreviewImage(path, 0.0);
        // The old preview stays set throughout, so the end of the load has to be read from
        // IsLoading.
        ASSERT_TRUE(WaitUntil([&] { return !loader.IsLoading(); }));
        // The pointers are compared: the very same preview object must stay, not an equal copy.
        EXPECT_EQ(loader.GetPreview(), before);
        EXPECT_TRUE(loader.GetLoadingPath().isEmpty());
    }
    // A path without a file is turned down before the load function is called, while "bad.jpg"
    // fails inside it.
    EXPECT_EQ(Loads(Path("missing.jpg")), 0);
}

TEST_F(OrgPreviewLoaderTest, CancelReturnsDuringASlowLoad)
{
    COrgPreviewLoader loader(Load());
    int ready = 0;
    loader.onReady = [&](const TQVXOrgPreviewImage*) { ++ready; };
    m_slow = Path("a.jpg");
    loader.LoadPreviewImage(Path("a.jpg"), 0.0);
    ASSERT_TRUE(WaitUntil([&] { return Loads(Path("a.jpg")) == 1; }));
    loader.CancelPreviewLoad();
    // The load has already ended when the cancel returns, so no wait is needed here.
    EXPECT_TRUE(m_stopped);
    EXPECT_FALSE(loader.IsLoading());
    // The worker's queued report is dropped.
    QCoreApplication::processEvents();
    // Checked after the queued events have run; earlier, a report still waiting in the queue would
    // go unnoticed.
    EXPECT_EQ(loader.GetPreview(), nullptr);
    EXPECT_EQ(ready, 0);
}

} // namespace
