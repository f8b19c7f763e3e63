// Saved guide-line set files: what refuses a file, how units and positions
// are read, and the listing of a folder tree.
#include "model/CQVXLayoutGuideLine.h"
#include "model/LengthUnits.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An argument may hold several keys, parted by \r\n inside the string; the line break after the
// last one is added here. An empty argument still leaves its section header in place.
QByteArray SetText(const QByteArray& unit, const QByteArray& counts, const QByteArray& xs, const QByteArray& ys)
{
    return "[information]\r\nguidelinetype=single\r\nunit=" + unit + "\r\n[guideline-count]\r\n" + counts
         + "\r\n[X-guideline]\r\n" + xs + "\r\n[Y-guideline]\r\n" + ys + "\r\n";
}

struct TSetCase {
    const char* label;
    QByteArray text;
    // The unit and lines below are compared only when this is true.
    bool readable;
    int unit;
    std::vector<TQVXGuideLine> lines;
};

class GuideLineSetFile : public testing::Test {
protected:
    QString Write(const QString& relative, const QByteArray& text)
    {
        const QString path = folder.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(WriteTestFile(path, text));
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(GuideLineSetFile, ReadsOrRefusesAsTheTableSays)
{
    // Positions are held in thousandths of the file's unit, after an axis of 0 for x and 1 for y:
    // x2=0.7 becomes {0, 700}. An unknown unit word gives unit 0 without refusing the file. Lines
    // must be numbered from 1 up to the count, so x=2 with only x1 and x3 is refused. The position
    // 99999999 would be 99,999,999,000 in thousandths, more than a 32-bit int holds.
    const std::vector<TSetCase> cases{
        {"plain millimetres", SetText("mm", "x=2\r\ny=1", "x1=10\r\nx2=0.7", "y1=-12.5"), true, QVXUNIT_MILLIMETER,
         {{0, 10000}, {0, 700}, {1, -12500}}},
        {"unit words compare exactly", SetText("MM", "x=1\r\ny=0", "x1=1", ""), true, 0, {{0, 1000}}},
        {"percent", SetText("%", "x=1\r\ny=0", "x1=50", ""), true, QVXUNIT_PERCENT, {{0, 50000}}},
        {"a missing key", "[information]\r\nunit=mm\r\n[guideline-count]\r\nx=0\r\ny=0\r\n", false, 0, {}},
        {"an empty value", SetText("", "x=0\r\ny=0", "", ""), false, 0, {}},
        {"x1 and x3 without x2", SetText("mm", "x=2\r\ny=0", "x1=1\r\nx3=3", ""), false, 0, {}},
        {"a huge count", SetText("mm", "x=2000000000\r\ny=0", "x1=1", ""), false, 0, {}},
        {"a position beyond the range", SetText("mm", "x=1\r\ny=0", "x1=99999999", ""), false, 0, {}},
        {"a file as the save dialog writes it", SetText("pixel", "x=1\r\ny=2", "x1=-3.00000", "y1=25.40000\r\ny2=0.00100"),
         true, QVXUNIT_PIXEL, {{0, -3000}, {1, 25400}, {1, 1}}},
    };
    for (const TSetCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new object for each case, so that nothing read earlier can pass for a result of this
        // one.
        CQVXLayoutGuideLine set;
        const QString path = Write(QStringLiteral("one.txt"), c.text);
        EXPECT_EQ(set.ReadFile(path), c.readable);
        if (!c.readable)
            continue;
        // The name comes from the file name without its extension; the text holds no name.
        EXPECT_EQ(set.name, QStringLiteral("one"));
        EXPECT_EQ(set.guideLineType, QStringLiteral("single"));
        EXPECT_EQ(set.path, path);
        EXPECT_EQ(set.set.unit, c.unit);
        EXPECT_EQ(set.set.lines, c.lines);
    }
}

TEST_F(GuideLineSetFile, AllKeepsOneSetPerNameAndACategoryKeepsEvery)
{
    Write(QStringLiteral("a/Grid.txt"), SetText("mm", "x=1\r\ny=0", "x1=1", ""));
    Write(QStringLiteral("b/GRID.txt"), SetText("mm", "x=1\r\ny=0", "x1=2", ""));
    Write(QStringLiteral("b/sub/grid.txt"), SetText("mm", "x=1\r\ny=0", "x1=3", ""));
    Write(QStringLiteral("b/broken.txt"), "[information]\r\n");
    Write(QStringLiteral("b/other.ini"), SetText("mm", "x=0\r\ny=0", "", ""));
    CQVXLayoutGuideLineArray all;
    // With true, names that differ only in case count as one set. Which of the three survives is
    // left open, hence the toLower below.
    all.LoadFolder(folder.path(), true);
    ASSERT_EQ(all.GetSize(), 1);
    EXPECT_EQ(all.GetAt(0)->name.toLower(), QStringLiteral("grid"));
    CQVXLayoutGuideLineArray category;
    category.LoadFolder(folder.filePath(QStringLiteral("b")), false);
    // The two are GRID.txt and sub/grid.txt, so subfolders are searched and equal names kept.
    // broken.txt lacks its keys and other.ini has another extension, so neither counts.
    EXPECT_EQ(category.GetSize(), 2);
    // The array is still filled here: loading a folder that does not exist must drop the old
    // entries too.
    category.LoadFolder(folder.filePath(QStringLiteral("missing")), false);
    EXPECT_EQ(category.GetSize(), 0);
}

TEST_F(GuideLineSetFile, ASetLeavesConvertedForItsPage)
{
    CQVXLayoutGuideLine set;
    ASSERT_TRUE(set.ReadFile(Write(QStringLiteral("px.txt"), SetText("pixel", "x=1\r\ny=1", "x1=300", "y1=-350"))));
    // Pixels become thousandths of a millimetre through the page resolution: 300 / 300 * 25400 is
    // 25400, and -350 / 300 * 25400 is -29633.3, stored as -29633.
    const TQVXGuideLineSet at300 = set.ConvertedForPage(300);
    EXPECT_EQ(at300.unit, QVXUNIT_MILLIMETER);
    EXPECT_EQ(at300.lines, (std::vector<TQVXGuideLine>{{0, 25400}, {1, -29633}}));
    const TQVXGuideLineSet at350 = set.ConvertedForPage(350);
    EXPECT_EQ(at350.lines, (std::vector<TQVXGuideLine>{{0, 21771}, {1, -25400}}));
    // The set itself keeps its file's unit and values.
    EXPECT_EQ(set.set.unit, QVXUNIT_PIXEL);
    EXPECT_EQ(set.set.lines.front().position, 300000);

    CQVXLayoutGuideLine percent;
    ASSERT_TRUE(percent.ReadFile(Write(QStringLiteral("pc.txt"), SetText("%", "x=1\r\ny=0", "x1=12.5", ""))));
    // Percentages come back unchanged, unit included.
    EXPECT_EQ(percent.ConvertedForPage(300), percent.set);
    CQVXLayoutGuideLine inches;
    ASSERT_TRUE(inches.ReadFile(Write(QStringLiteral("in.txt"), SetText("inch", "x=1\r\ny=0", "x1=1", ""))));
    // Inches need no resolution, so a page value of 0 does no harm: 1 inch is 25400.
    EXPECT_EQ(inches.ConvertedForPage(0).lines.front().position, 25400);
}

} // namespace
