/*
 * Checks that CreateNumberedFile makes an empty file named by a number and the given extension,
 * and returns its path. The clock is fixed at 500, so new numbers have to come from the last one
 * handed out. The calls share `last`, so their order decides the names expected.
 */
#include "foundation/NumberedFiles.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Name(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

} // namespace

TEST(NumberedFiles, NamesAreTakenExclusivelyAndNeverRepeat)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteTestFile(dir.filePath(QStringLiteral("500.png")), "left by an earlier run"));
    quint64 last = 0;
    const TNumberClock clock = [] { return quint64(500); };

    // 500.png is already on disk, so the reading 500 moves on to 501. The second call gets the
    // same reading and must pass `last`, which gives 502.
    const QString first = CreateNumberedFile(dir.path(), QStringLiteral("png"), clock, &last);
    const QString second = CreateNumberedFile(dir.path(), QStringLiteral("png"), clock, &last);
    EXPECT_EQ(Name(first), QStringLiteral("501.png"));
    EXPECT_EQ(Name(second), QStringLiteral("502.png"));
    EXPECT_EQ(last, 502u);
    EXPECT_EQ(QFile(first).size(), 0);
    EXPECT_EQ(ReadTestFile(dir.filePath(QStringLiteral("500.png"))), QByteArray("left by an earlier run"));
    // A later clock reading is taken as it is.
    EXPECT_EQ(Name(CreateNumberedFile(dir.path(), QStringLiteral("jpg"), [] { return quint64(900); }, &last)),
              QStringLiteral("900.jpg"));

    // Without a last number of its own the callers share one.
    const QString a = CreateNumberedFile(dir.path(), QStringLiteral("png"), clock);
    const QString b = CreateNumberedFile(dir.path(), QStringLiteral("png"), clock);
    EXPECT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);

    // A folder that does not exist gives an empty path.
    EXPECT_EQ(CreateNumberedFile(dir.filePath(QStringLiteral("missing")), QStringLiteral("png"), clock, &last),
              QString());
    EXPECT_EQ(CreateNumberedFile(QString(), QStringLiteral("png")), QString());
}
