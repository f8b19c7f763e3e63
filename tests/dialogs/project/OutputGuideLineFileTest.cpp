// The guide-line set file of a page: positions in the chosen unit from the
// definition's origin, read back by the guide-line pane's reader.

#include "dialogs/project/GuideLineFileWriter.h"

#include "model/CPageWhiteBase.h"
#include "model/CQVXLayoutGuideLine.h"
#include "model/LengthUnits.h"
#include "model/TQVXGuideLineSet.h"
#include "platform/ProfileFile.h"
#include "shared/NumericUtils.h"

#include "OutputSaveFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 200 x 100 mm at 300 dpi, the origin 60 and 30 pixels (5.08 and 2.54 mm) in.
void FillGuideSpec(CPageWhiteBase& spec, int originX, int originY)
{
    // The two halves of the specification use different units: the origin is in pixels at this
    // dpi, the finish area in thousandths of a millimetre.
    spec.dpi = 300;
    spec.originX = originX;
    spec.originY = originY;
    spec.finishArea = CKD_RectW(0, 0, 200000, 100000);
    // The name of this box set is what the writer puts under guidelinetype. Without a box set it
    // refuses to write.
    spec.boxAreas.push_back(FixtureBoxSet("Mount_A", {{"a", {0, 0, 1000, 1000}, {0, 0, 1000, 1000}}}));
}

QString OutputGuideLineFileValue(const CProfileFile& file, const char* section, const char* key)
{
    return file.GetString(QString::fromUtf8(section), QString::fromUtf8(key), QStringLiteral("<none>"), 256);
}

// With vertical lines only, the y count is still written as 0 but the Y-guideline section is left
// out. The second half covers the two refusals.
TEST(OutputGuideLineFile, MillimetreSetWithoutHorizontalLines)
{
    CPageWhiteBase spec;
    FillGuideSpec(spec, 0, 0);
    TQVXGuideLineSet set;
    set.unit = QVXUNIT_MILLIMETER;
    // Orientation 0 goes to the X section. Positions are thousandths of the set's unit, so 10000
    // in a millimetre set is written as 10.00000.
    set.lines = {{0, 10000}, {0, 20000}};
    CProfileFile file;
    ASSERT_TRUE(FillGuideLineFile(spec, set, GuideLineUnitRow(QVXUNIT_MILLIMETER), file));
    EXPECT_EQ(OutputGuideLineFileValue(file, "information", "guidelinetype"), QStringLiteral("Mount_A"));
    EXPECT_EQ(OutputGuideLineFileValue(file, "information", "unit"), QStringLiteral("mm"));
    EXPECT_EQ(OutputGuideLineFileValue(file, "guideline-count", "x"), QStringLiteral("2"));
    EXPECT_EQ(OutputGuideLineFileValue(file, "X-guideline", "x1"), QStringLiteral("10.00000"));
    EXPECT_EQ(OutputGuideLineFileValue(file, "X-guideline", "x2"), QStringLiteral("20.00000"));
    EXPECT_EQ(OutputGuideLineFileValue(file, "guideline-count", "y"), QStringLiteral("0"));
    EXPECT_FALSE(file.SectionNames().contains(QStringLiteral("Y-guideline"), Qt::CaseInsensitive));

    // No box definition, no unit row: nothing is written.
    CPageWhiteBase bare;
    // Shared by both refused calls, so the final check shows that neither left even the
    // information section behind.
    CProfileFile untouched;
    EXPECT_FALSE(FillGuideLineFile(bare, set, 1, untouched));
    EXPECT_FALSE(FillGuideLineFile(spec, set, 4, untouched));
    EXPECT_TRUE(untouched.SectionNames().isEmpty());
}

TEST(OutputGuideLineFile, UnitsAreMeasuredFromTheOriginInTheSetsOrder)
{
    CPageWhiteBase spec;
    FillGuideSpec(spec, 60, 30);
    TQVXGuideLineSet set; // the page's own set: thousandths of a millimetre
    set.unit = QVXUNIT_INTERNAL;
    // The sums spell out origin plus distance. The first line lies 25400 from the origin, which is
    // 1 inch, 25.4 mm, 300 pixels at 300 dpi, or 12.7 percent of the 200 mm width. The larger x
    // comes first and stays first, as the lines are not sorted. Orientation 2 is neither x nor y,
    // so that line appears in no count and no section.
    set.lines = {{0, 5080 + 25400}, {1, 2540 + 12700}, {2, 999}, {0, 5080 + 12700}};
    struct Case {
        int unit;
        const char* word;
        const char* x1;
        const char* x2;
        const char* y1;
    };
    const Case cases[] = {
        {QVXUNIT_INCH, "inch", "1.00000", "0.50000", "0.50000"},
        {QVXUNIT_MILLIMETER, "mm", "25.40000", "12.70000", "12.70000"},
        {QVXUNIT_PIXEL, "pixel", "300.00000", "150.00000", "150.00000"},
        {QVXUNIT_PERCENT, "%", "12.70000", "6.35000", "12.70000"}, // of 200 and 100 mm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        CProfileFile file;
        ASSERT_TRUE(FillGuideLineFile(spec, set, GuideLineUnitRow(c.unit), file));
        EXPECT_EQ(OutputGuideLineFileValue(file, "information", "unit"), QString::fromUtf8(c.word));
        EXPECT_EQ(OutputGuideLineFileValue(file, "guideline-count", "x"), QStringLiteral("2"));
        EXPECT_EQ(OutputGuideLineFileValue(file, "guideline-count", "y"), QStringLiteral("1"));
        EXPECT_EQ(OutputGuideLineFileValue(file, "X-guideline", "x1"), QString::fromUtf8(c.x1));
        EXPECT_EQ(OutputGuideLineFileValue(file, "X-guideline", "x2"), QString::fromUtf8(c.x2));
        EXPECT_EQ(OutputGuideLineFileValue(file, "Y-guideline", "y1"), QString::fromUtf8(c.y1));
        EXPECT_EQ(OutputGuideLineFileValue(file, "X-guideline", "x3"), QStringLiteral("<none>"));
    }
}

// Takes each set through the whole round trip: filled in one unit, saved, read by the layout class
// and converted back to page positions, which must match the original within the rounding of that
// unit.
TEST(OutputGuideLineFile, SavedSetsReadBackToTheirPlaceOnThePage)
{
    QTemporaryDir folder;
    CPageWhiteBase spec;
    FillGuideSpec(spec, 60, 30);
    TQVXGuideLineSet set;
    set.unit = QVXUNIT_INTERNAL;
    // The line at 177 lies left of the origin at 5080, so a negative distance makes the trip too.
    // The x lines come before the y lines because the file keeps them in separate sections and the
    // comparison below goes by index.
    set.lines = {{0, 31234}, {0, 177}, {1, 17777}, {1, 98765}};
    // The reader keeps thousandths of the unit: an inch loses up to 12.7 µm.
    const struct {
        int unit;
        double tolerance; // thousandths of a millimetre
    } cases[] = {{QVXUNIT_INCH, 14.0}, {QVXUNIT_MILLIMETER, 2.0}, {QVXUNIT_PIXEL, 2.0}, {QVXUNIT_PERCENT, 3.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        CProfileFile file;
        ASSERT_TRUE(FillGuideLineFile(spec, set, GuideLineUnitRow(c.unit), file));
        const QString path = folder.filePath(QStringLiteral("set%1.txt").arg(c.unit));
        ASSERT_TRUE(file.Save(path));
        CQVXLayoutGuideLine read;
        ASSERT_TRUE(read.ReadFile(path));
        EXPECT_EQ(read.guideLineType, QStringLiteral("Mount_A"));
        // The conversion gets only the dpi and not the page size, so a percent set stays in
        // percent and is finished below.
        const TQVXGuideLineSet onPage = read.ConvertedForPage(spec.dpi);
        // Has to stop the test on a mismatch, since the loop indexes both lists with the same i.
        ASSERT_EQ(onPage.lines.size(), set.lines.size());
        for (size_t i = 0; i < set.lines.size(); ++i) {
            const TQVXGuideLine& line = onPage.lines[i];
            const bool x = line.orientation == 0;
            double position = line.position;
            // Percent positions are thousandths of a percent of the finish area. The line at 31234
            // is 26154 from the origin, read back as 13077, and 13077 * 0.01 * 0.001 * 200000
            // gives 26154 again.
            if (onPage.unit == QVXUNIT_PERCENT)
                position = position * 0.01 * 0.001 * (x ? spec.finishArea.Width() : spec.finishArea.Height());
            // The file measures from the origin and the set from the page edge, so the origin is
            // added back: 60 / 300 * 25.4 / 0.001 is 5080 thousandths of a millimetre, give or
            // take the truncation.
            position += TruncateToInt(double(x ? spec.originX : spec.originY) / spec.dpi * 25.4 / 0.001);
            EXPECT_EQ(line.orientation, set.lines[i].orientation) << i;
            EXPECT_NEAR(position, set.lines[i].position, c.tolerance) << i;
        }
    }
}

} // namespace
