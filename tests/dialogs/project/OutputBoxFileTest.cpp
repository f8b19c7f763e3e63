// The box file of a page: which image boxes get a section, in which area,
// and their edges in percent of the area; the file read back by the box
// catalogue.

#include "dialogs/project/BoxFileWriter.h"

#include "model/CQVXBoxArray.h"
#include "model/CQVXLayoutBox.h"
#include "platform/ProfileFile.h"
#include "shared/CKD_RectW.h"

#include "support/FakeModelServices.h"

#include "OutputSaveFixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <vector>

namespace {

// One expected section of the written file. The values are kept as text with all five decimals, so
// the comparison pins the number format as well as the position.
struct TSection {
    const char* offset;
    const char* x1;
    const char* y1;
    const char* x2;
    const char* y2;
};

QString Value(const CProfileFile& file, const QString& section, const char* key)
{
    return file.GetString(section, QString::fromUtf8(key), QStringLiteral("<none>"), 256);
}

// Each case fills a fresh page and checks two results that can differ: an illustration or a
// template box counts towards enabling OK, yet gets no section in the file.
TEST(OutputBoxFile, BoxesGetSectionsByCentreAreaAndAngle)
{
    CFakeModelServices model;
    CPageWhiteBase spec;
    FillFixtureSpec(spec);
    // Percentages run over the inner rectangle, 300 units a side. In a, which starts at 100, an
    // edge at 150 gives (150 - 100) / 300 = 16.66667. An edge in the band between inner and outer
    // rectangle becomes 0 or 100, while one beyond the outer rectangle keeps its raw value: 520
    // gives 420 / 300 = 140.
    struct Case {
        const char* what;
        std::vector<TFixtureBox> boxes;
        bool okEnabled;
        std::vector<TSection> sections;
    };
    // The 90 degree case in numbers: the box 150, -100, 250, 100 turned about its centre covers
    // 100 to 300 across and -50 to 50 down. Clipping at 0 leaves 0 to 50 with the centre at (200,
    // 25). Turned back, that is 175, -75, 225, 125, which gives 25, -58.33333, 41.66667 and
    // 8.33333.
    const Case cases[] = {
        {"inside the inner rectangle of a", {{{150, 150, 350, 350}}}, true,
         {{"a", "16.66667", "16.66667", "83.33333", "83.33333"}}},
        {"centre on the right edge of b's outer rectangle: outside", {{{950, 100, 1050, 200}}}, false, {}},
        {"centre one left of the right edge: inside", {{{949, 100, 1049, 200}}}, true,
         {{"b", "100.00000", "0.00000", "100.00000", "33.33333"}}},
        {"an illustration enables OK without a section", {{{150, 150, 350, 350}, 0, 1, 0}}, true, {}},
        {"a box fixed by the page template likewise", {{{150, 150, 350, 350}, 0, 0, 1}}, true, {}},
        {"centre in a and b: hit a, but only b holds it", {{{455, 100, 505, 200}}}, true,
         {{"b", "0.00000", "0.00000", "0.00000", "33.33333"}}},
        {"held by neither: the hit area", {{{440, 100, 520, 200}}}, true,
         {{"a", "100.00000", "0.00000", "140.00000", "33.33333"}}},
        {"0 degrees clipped to the union", {{{-100, 100, 200, 300}}}, true,
         {{"a", "0.00000", "0.00000", "33.33333", "66.66667"}}},
        {"180 degrees clipped to the union", {{{-100, 100, 200, 300}, 180.0}}, true,
         {{"a", "0.00000", "0.00000", "33.33333", "66.66667"}}},
        {"90 degrees: the turned extent clipped, turned back", {{{150, -100, 250, 100}, 90.0}}, true,
         {{"a", "25.00000", "-58.33333", "41.66667", "8.33333"}}},
        {"270 degrees likewise", {{{150, -100, 250, 100}, 270.0}}, true,
         {{"a", "25.00000", "-58.33333", "41.66667", "8.33333"}}},
        {"45 degrees unclipped, beyond the outer rectangle below 0", {{{-100, 100, 200, 300}, 45.0}}, true,
         {{"a", "-66.66667", "0.00000", "33.33333", "66.66667"}}},
        {"45 degrees beyond the right: above 100", {{{800, 100, 1100, 300}, 45.0}}, true,
         {{"b", "66.66667", "0.00000", "166.66667", "66.66667"}}},
        {"edges in the bands give 0 and 100", {{{50, 50, 450, 450}}}, true,
         {{"a", "0.00000", "0.00000", "100.00000", "100.00000"}}},
        {"skipped boxes leave no gap in the numbering",
         {{{150, 150, 350, 350}}, {{150, 150, 350, 350}, 0, 1, 0}, {{950, 100, 1050, 200}}, {{650, 150, 850, 350}}},
         true,
         {{"a", "16.66667", "16.66667", "83.33333", "83.33333"},
          {"b", "16.66667", "16.66667", "83.33333", "83.33333"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQVXLayerManager page;
        FillFixturePage(page, spec, {});
        for (const TFixtureBox& box : c.boxes)
            page.AddObject(FixtureBox(box));
        const CQVXXmlBox& setA = *spec.boxAreas[0];
        EXPECT_EQ(CountBoxesInAreas(spec, page, setA) != 0, c.okEnabled);
        CProfileFile file;
        // The return value is the number of sections written, not of boxes on the page: the last
        // case has four boxes and two sections.
        EXPECT_EQ(FillBoxFile(spec, page, setA, file), int(c.sections.size()));
        EXPECT_EQ(Value(file, QStringLiteral("information"), "boxid"), QStringLiteral("SetA"));
        for (size_t k = 0; k < c.sections.size(); ++k) {
            const QString section = QStringLiteral("num%1").arg(k + 1);
            const TSection& expected = c.sections[k];
            EXPECT_EQ(Value(file, section, "offset"), QString::fromUtf8(expected.offset)) << k;
            EXPECT_EQ(Value(file, section, "X1"), QString::fromUtf8(expected.x1)) << k;
            EXPECT_EQ(Value(file, section, "Y1"), QString::fromUtf8(expected.y1)) << k;
            EXPECT_EQ(Value(file, section, "X2"), QString::fromUtf8(expected.x2)) << k;
            EXPECT_EQ(Value(file, section, "Y2"), QString::fromUtf8(expected.y2)) << k;
        }
        // The loop above reads only the expected sections, so a surplus one would go unnoticed
        // without this look at the next number.
        EXPECT_FALSE(file.HasKey(QStringLiteral("num%1").arg(c.sections.size() + 1), u"offset"));
    }
}

TEST(OutputBoxFile, GoldenFileUnderACommaLocaleReadsBackToItsPlace)
{
    CFakeModelServices model;
    // A default-constructed QLocale takes the current default, so this has to come before
    // setDefault.
    const QLocale oldDefault;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string oldNumeric = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    CPageWhiteBase spec;
    FillFixtureSpec(spec);
    CQVXLayerManager page;
    // The first box gives Y1 = (130 - 100) / 300 = 10 percent. The second covers 610 to 890 by 120
    // to 380 once turned, which needs no clipping, so its own edges are written: (620 - 600) / 300
    // = 6.66667.
    FillFixturePage(page, spec, {{{150, 130, 350, 370}}, {{620, 110, 880, 390}, 90.0}});
    CProfileFile file;
    FillBoxFile(spec, page, *spec.boxAreas[0], file);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Frame.txt"));
    ASSERT_TRUE(file.Save(path));

    // Both locales are put back before the file is read, so only filling and saving run under the
    // comma locale.
    std::setlocale(LC_NUMERIC, oldNumeric.c_str());
    QLocale::setDefault(oldDefault);

    QFile written(path);
    // Opened without the text flag, so the \r\n line ends reach the comparison unchanged.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // New sections follow a blank line, as the profile writer puts them.
    EXPECT_EQ(QString::fromUtf8(written.readAll()), QStringLiteral("[information]\r\nboxid=SetA\r\n"
                                            "\r\n[num1]\r\noffset=a\r\nX1=16.66667\r\nY1=10.00000\r\n"
                                            "X2=83.33333\r\nY2=90.00000\r\nrotate=0.0\r\n"
                                            "\r\n[num2]\r\noffset=b\r\nX1=6.66667\r\nY1=3.33333\r\n"
                                            "X2=93.33333\r\nY2=96.66667\r\nrotate=90.0\r\n"));

    CQVXLayoutBox layout;
    ASSERT_TRUE(layout.LoadFromFile(path));
    ASSERT_EQ(layout.locations.size(), 2u);
    EXPECT_EQ(layout.locations[0].offset, QStringLiteral("a"));
    CQVXBoxArray boxes;
    CKD_RectW bounds;
    ASSERT_TRUE(layout.LayoutOnPage(spec.boxAreas, spec.pageWidth, spec.pageHeight, boxes, nullptr, &bounds));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    const CKD_RectW& placed = boxes.boxes[0].rect;
    // Five decimals of a percent over 300 units round by at most 0.000015 units, far inside the
    // tolerance.
    EXPECT_NEAR(placed.left, 150, 0.001);
    EXPECT_NEAR(placed.top, 130, 0.001);
    EXPECT_NEAR(placed.right, 350, 0.001);
    EXPECT_NEAR(placed.bottom, 370, 0.001);
}

} // namespace
