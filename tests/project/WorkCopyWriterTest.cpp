// The working copy's writer: the order files land in, a file handed over
// again while it waits, bytes a file already holds, failures, and what waits
// when the writer goes.

#include "platform/CWorkCopyWriter.h"

#include "support/TestFiles.h"
#include "support/TestWait.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

// Writes the files for real and keeps each batch as "name=bytes" entries;
// the first batch waits for Open() (so that files queue up behind it), and
// the batches named in `failing` fail.
class CBatchRecorder {
public:
    explicit CBatchRecorder(bool holdFirst = false, std::vector<int> failing = {})
        : m_held(holdFirst), m_failing(std::move(failing))
    {
    }
    CWorkCopyWriter::WriteFiles Function()
    {
        return [this](const std::vector<SReplacedFile>& files) {
            std::unique_lock lock(m_mutex);
            ++m_entered;
            m_opened.wait(lock, [this] { return !m_held || !m_batches.empty(); });
            QStringList batch;
            for (const SReplacedFile& file : files)
                batch << file.path.section(u'/', -1) + u'=' + QString::fromUtf8(file.bytes);
            const int index = int(m_batches.size());
            m_batches.push_back(batch);
            if (std::find(m_failing.begin(), m_failing.end(), index) != m_failing.end())
                return false;
            return WriteFilesReplacing(files);
        };
    }
    void Open()
    {
        std::lock_guard lock(m_mutex);
        m_held = false;
        m_opened.notify_all();
    }
    // How many batches the writer has begun.
    int Entered()
    {
        std::lock_guard lock(m_mutex);
        return m_entered;
    }
    std::vector<QStringList> Batches()
    {
        std::lock_guard lock(m_mutex);
        return m_batches;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_held;
    std::vector<int> m_failing;
    int m_entered = 0;
    std::vector<QStringList> m_batches;
};

class WorkCopyWriterTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }
    SReplacedFile File(const char* name, const char* bytes) const { return {Path(name), QByteArray(bytes)}; }

    QTemporaryDir m_folder;
};

// While the first file is being written, the others queue in the order
// they came; one handed over again takes its earlier version's place at the
// end, unless it brings the same bytes. The writer writes what waits before
// it goes.
TEST_F(WorkCopyWriterTest, FilesLandInOrderAndALaterVersionReplacesTheWaitingOne)
{
    CBatchRecorder recorder(true);
    {
        CWorkCopyWriter writer(recorder.Function());
        EXPECT_TRUE(writer.Write({File("a", "1")}));
        ASSERT_TRUE(WaitUntil([&] { return recorder.Entered() == 1; }));
        EXPECT_TRUE(writer.Write({File("b", "1"), File("a", "2")}));
        EXPECT_TRUE(writer.Write({File("c", "1"), File("b", "1")}));
        EXPECT_TRUE(writer.Write({File("b", "2")}));
        EXPECT_TRUE(writer.IsWriting());
        recorder.Open();
    }
    EXPECT_EQ(recorder.Batches(),
              (std::vector<QStringList>{{QStringLiteral("a=1")},
                                        {QStringLiteral("a=2"), QStringLiteral("c=1"), QStringLiteral("b=2")}}));
    EXPECT_EQ(ReadTestFile(Path("a")), QByteArray("2"));
    EXPECT_EQ(ReadTestFile(Path("b")), QByteArray("2"));
    EXPECT_EQ(ReadTestFile(Path("c")), QByteArray("1"));
}

// Bytes the file holds as the writer left it are not written again; a file
// removed or changed from outside since then is.
TEST_F(WorkCopyWriterTest, AFileIsWrittenAgainOnlyWhenItNoLongerHoldsTheBytes)
{
    CBatchRecorder recorder;
    CWorkCopyWriter writer(recorder.Function());
    const auto handOver = [&](const char* bytes) {
        writer.Write({File("page", bytes)});
        EXPECT_TRUE(writer.Finish());
        return recorder.Batches().size();
    };
    EXPECT_EQ(handOver("one"), 1u);
    EXPECT_EQ(handOver("one"), 1u);
    EXPECT_EQ(handOver("two"), 2u);
    ASSERT_TRUE(QFile::remove(Path("page")));
    EXPECT_EQ(handOver("two"), 3u);
    EXPECT_EQ(ReadTestFile(Path("page")), QByteArray("two"));
    {
        QFile spoilt(Path("page"));
        ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly));
        spoilt.write("spoilt");
    }
    EXPECT_EQ(handOver("two"), 4u);
    EXPECT_EQ(ReadTestFile(Path("page")), QByteArray("two"));
}

// A failed write shows in the next handover and in Finish, once; the same
// bytes handed over again are written again.
TEST_F(WorkCopyWriterTest, AFailedWriteIsReportedOnceAndWrittenAgainLater)
{
    CBatchRecorder recorder(false, {0});
    CWorkCopyWriter writer(recorder.Function());
    EXPECT_TRUE(writer.Write({File("page", "one")}));
    ASSERT_TRUE(WaitUntil([&] { return !writer.IsWriting(); }));
    EXPECT_FALSE(writer.Write({File("other", "x")}));
    EXPECT_FALSE(writer.Finish());
    EXPECT_TRUE(writer.Finish());
    EXPECT_FALSE(QFile::exists(Path("page")));

    EXPECT_TRUE(writer.Write({File("page", "one")}));
    EXPECT_TRUE(writer.Finish());
    EXPECT_EQ(ReadTestFile(Path("page")), QByteArray("one"));
    EXPECT_EQ(recorder.Batches().size(), 3u);
}

} // namespace
