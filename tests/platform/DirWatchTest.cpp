/*
 * Makes real changes in temporary folders and checks what CDirWatch::Wait returns: a positive mask
 * of kinds for changes, 0 after a wake and -1 when there is no live watch. A table pairs each
 * change with the kinds that must and must not appear. Its setup step has to run before Open, or
 * the events of the setup would be counted with those of the change.
 */
#include "platform/DirWatch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>

namespace {

// The file is closed on return, so its events are queued before the caller waits. A failed open
// returns from this helper only; the calling test goes on.
void WriteBytes(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(path);
    ASSERT_TRUE(file.open(mode));
    file.write(bytes);
}

// Everything the queue holds after an action (inotify queues events as the
// calls return, so a short wait only guards against a slow machine).
int CollectKinds(CDirWatch& watch)
{
    int kinds = 0;
    // One change may arrive as several masks, so they are joined until a wait gives 0 or less.
    for (int r = watch.Wait(300); r > 0; r = watch.Wait(100))
        kinds |= r;
    return kinds;
}

using Action = std::function<void(const QString& root)>;

// Kinds in neither mask may come or not. An empty setup is skipped.
struct TChangeCase {
    const char* name;
    Action setup;
    Action change;
    bool subtree;
    int required;
    int forbidden;
};

constexpr int DirWatchB(CDirWatch::Kind k) { return CDirWatch::Bit(k); }

// Growing takes the file from 10 to 110 bytes, so the size must be told; the rewrite in place puts
// one byte over the first of 10, so the size stays and its bit is forbidden.
const TChangeCase kChangeCases[] = {
    {"create file", nullptr, [](const QString& r) { WriteBytes(r + "/new.jpg", "x"); }, false,
     DirWatchB(CDirWatch::KindFileName), DirWatchB(CDirWatch::KindFolderName)},
    {"grow file", [](const QString& r) { WriteBytes(r + "/a.jpg", "0123456789"); },
     [](const QString& r) { WriteBytes(r + "/a.jpg", QByteArray(100, 'y'), QIODevice::Append); }, false,
     DirWatchB(CDirWatch::KindSize) | DirWatchB(CDirWatch::KindLastWrite), DirWatchB(CDirWatch::KindFileName)},
    {"rewrite in place", [](const QString& r) { WriteBytes(r + "/a.jpg", "0123456789"); },
     [](const QString& r) { WriteBytes(r + "/a.jpg", "Z", QIODevice::ReadWrite); }, false,
     DirWatchB(CDirWatch::KindLastWrite), DirWatchB(CDirWatch::KindSize) | DirWatchB(CDirWatch::KindFileName)},
    {"attribute change", [](const QString& r) { WriteBytes(r + "/a.jpg", "0123456789"); },
     [](const QString& r) { ::chmod(QFile::encodeName(r + "/a.jpg").constData(), 0400); }, false,
     DirWatchB(CDirWatch::KindAttributes), DirWatchB(CDirWatch::KindSize) | DirWatchB(CDirWatch::KindLastWrite)},
    {"touch", [](const QString& r) { WriteBytes(r + "/a.jpg", "0123456789"); },
     [](const QString& r) {
         // Access and modification time, in seconds since the epoch. inotify reports this as an
         // attribute event, as it does for chmod, so the watch itself has to tell a changed time
         // from changed permissions.
         const timespec times[2] = {{1000000, 0}, {1000000, 0}};
         ::utimensat(AT_FDCWD, QFile::encodeName(r + "/a.jpg").constData(), times, 0);
     },
     false, DirWatchB(CDirWatch::KindLastWrite), DirWatchB(CDirWatch::KindSize)},
    {"rename file", [](const QString& r) { WriteBytes(r + "/a.jpg", "1"); },
     [](const QString& r) { QFile::rename(r + "/a.jpg", r + "/b.jpg"); }, false, DirWatchB(CDirWatch::KindFileName),
     DirWatchB(CDirWatch::KindFolderName)},
    {"delete file", [](const QString& r) { WriteBytes(r + "/a.jpg", "1"); },
     [](const QString& r) { QFile::remove(r + "/a.jpg"); }, false, DirWatchB(CDirWatch::KindFileName), 0},
    {"new sub-folder", nullptr, [](const QString& r) { QDir(r).mkdir("sub"); }, false,
     DirWatchB(CDirWatch::KindFolderName), DirWatchB(CDirWatch::KindFileName)},
    {"rename sub-folder", [](const QString& r) { QDir(r).mkdir("sub"); },
     [](const QString& r) { QDir(r).rename("sub", "other"); }, false, DirWatchB(CDirWatch::KindFolderName),
     DirWatchB(CDirWatch::KindFileName)},
    {"file in sub-folder, no sub-tree", [](const QString& r) { QDir(r).mkdir("sub"); },
     [](const QString& r) { WriteBytes(r + "/sub/in.jpg", "1"); }, false, 0,
     DirWatchB(CDirWatch::KindFileName) | DirWatchB(CDirWatch::KindSize) | DirWatchB(CDirWatch::KindLastWrite)},
    {"file in sub-folder, sub-tree", [](const QString& r) { QDir(r).mkdir("sub"); },
     [](const QString& r) { WriteBytes(r + "/sub/in.jpg", "1"); }, true, DirWatchB(CDirWatch::KindFileName), 0},
};

} // namespace

TEST(DirWatch, ReportsTheKindOfEachChange)
{
    for (const TChangeCase& c : kChangeCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        if (c.setup)
            c.setup(dir.path());
        CDirWatch watch;
        ASSERT_TRUE(watch.Open(dir.path(), c.subtree));
        c.change(dir.path());
        const int kinds = CollectKinds(watch);
        // With a required mask of 0 this holds whatever came; the row without the sub-tree rests
        // on the forbidden mask.
        EXPECT_EQ(kinds & c.required, c.required) << "kinds " << kinds;
        EXPECT_EQ(kinds & c.forbidden, 0) << "kinds " << kinds;
    }
}

TEST(DirWatch, FilesOfAFolderMadeWhileWatchingAreSeenWithTheSubtree)
{
    QTemporaryDir dir;
    CDirWatch watch;
    ASSERT_TRUE(watch.Open(dir.path(), true));
    QDir(dir.path()).mkdir("late");
    // inotify does not descend by itself, so the creation must be read before the new folder can
    // be watched. Draining the queue here also keeps the mkdir out of the next check.
    EXPECT_TRUE(CollectKinds(watch) & DirWatchB(CDirWatch::KindFolderName));
    WriteBytes(dir.path() + "/late/in.jpg", "1");
    EXPECT_TRUE(CollectKinds(watch) & DirWatchB(CDirWatch::KindFileName));
}

TEST(DirWatch, RefusesWhatCannotBeWatched)
{
    QTemporaryDir dir;
    WriteBytes(dir.path() + "/file", "1");
    CDirWatch watch;
    EXPECT_FALSE(watch.Open(dir.path() + "/missing", false));
    EXPECT_FALSE(watch.Open(dir.path() + "/file", false));
    EXPECT_FALSE(watch.Open(QString(), false));
    EXPECT_EQ(watch.Wait(0), -1);
}

TEST(DirWatch, WakeEndsTheCurrentAndANotYetStartedWait)
{
    QTemporaryDir dir;
    CDirWatch watch;
    ASSERT_TRUE(watch.Open(dir.path(), false));
    // Sent before the wait begins, so the wake has to be kept for the next call.
    watch.Wake();
    EXPECT_EQ(watch.Wait(), 0);

    // The pause makes it likely, not certain, that the wait has begun; the result is 0 in either
    // order.
    std::thread waker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        watch.Wake();
    });
    EXPECT_EQ(watch.Wait(), 0);
    waker.join();
}

TEST(DirWatch, AFolderThatGoesAwayEndsTheWatch)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/shown";
    QDir(dir.path()).mkdir("shown");
    CDirWatch watch;
    ASSERT_TRUE(watch.Open(folder, false));
    QDir(folder).removeRecursively();
    int result = 0;
    // The removal may be told as ordinary changes first, so up to 10 waits of 200 ms are allowed
    // for the -1 to come.
    for (int i = 0; i < 10 && result >= 0; ++i)
        result = watch.Wait(200);
    EXPECT_EQ(result, -1);
}
