// The imprintable forms: drawings, graphics states, hatches and form objects.

#include "PdfWriterFixture.h"

#include "support/PdfChecks.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

// Compares the drawing text of the imprintable forms, byte for byte, with the expected PDF
// operators. Lines, rectangles and paths are turned from top-down page coordinates into PDF's
// bottom-up ones, and each opacity is reached through a named graphics state. Some tests use a
// bare writer and read its form or hatch text directly; others write a whole document through the
// fixture and also examine the objects in the finished file. State names and object numbers run on
// from page to page, so those checks depend on what was drawn earlier.
TEST(PdfForms, DashTextsGiveTheirDashOperators)
{
    // The last of two or three numbers becomes the dash phase: "1,2,3" gives the array 1 2 and
    // phase 3. A lone 5 has phase 0, empty parts are skipped, and four numbers, 0 or 10 give a
    // solid line.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"3,2", "[ 3 ] 2 d "},  {"1,2,3", "[ 1 2 ] 3 d "}, {"0", "[ ] 0 d "},     {"10", "[ ] 0 d "},
        {"", "[ ] 0 d "},       {"5", "[ 5 ] 0 d "},       {",,4,,1", "[ 4 ] 1 d "}, {"1,2,3,4", "[ ] 0 d "},
    };
    for (const auto& [dash, expected] : cases) {
        CPdfWriter writer;
        // With a page height of 100, y = 20 becomes 100 - 20 = 80. The colour parts are divided by
        // 255: 0x10 is 16 / 255 = 0.06, 0x20 gives 0.13 and 0x30 gives 0.19.
        writer.DrawLine(10, 20, 110, 20, QString::fromLatin1(dash), 0x102030, 40, 100);
        EXPECT_EQ(writer.formContent,
                  "\rq /GS1 gs\r0 w 0.06 0.13 0.19 RG " + expected + "10.00 80.00 m 110.00 80.00 l S Q")
            << dash;
    }
}

TEST(PdfForms, RectanglesAndPathsInTheirThreeCases)
{
    struct Case {
        const char* name;
        int stroke, strokeOpacity, fill, fillOpacity;
        QByteArray rectangle;
        QByteArray path;
        int states;
    };
    const QByteArray quad = " 10.00 40.00 m 10.00 80.00 l 40.00 80.00 l 40.00 40.00 l f";
    const QByteArray curve = "10.00 90.00 m 20.00 90.00 30.00 80.00 30.00 70.00 c 10.00 70.00 l 10.00 90.00 l ";
    // A fill opacity of 0 leaves only the stroke, and a stroke equal to the fill in colour and
    // opacity leaves only the fill. Otherwise both are drawn, the fill first, each under its own
    // state.
    const std::vector<Case> cases = {
        {"stroke only", 0xFF0000, 100, 0x0000FF, 0,
         "\rq /GS1 gs\r0 w 1.00 0.00 0.00 RG 0.00 0.00 1.00 rg\r[ ] 0 d  10.00 40.00 30.00 40.00 re S Q",
         "\rq /GS1 gs\r0 w 1.00 0.00 0.00 RG 0.00 0.00 1.00 rg\r[ ] 0 d " + curve + "S Q", 1},
        {"fill only", 0x00FF00, 50, 0x00FF00, 50,
         "\rq /GS1 gs\r0 w 0.00 1.00 0.00 RG 0.00 1.00 0.00 rg\r[ ] 0 d " + quad + " Q",
         "\rq /GS1 gs\r0 w 0.00 1.00 0.00 RG 0.00 1.00 0.00 rg\r[ ] 0 d " + curve + "f Q", 1},
        {"fill and stroke", 0xFF0000, 100, 0x0000FF, 50,
         "\rq /GS1 gs\r0 w 1.00 0.00 0.00 RG 0.00 0.00 1.00 rg\r[ ] 0 d " + quad +
             "\r/GS2 gs\r0 w 1.00 0.00 0.00 RG 0.00 0.00 1.00 rg\r[ ] 0 d 10.00 40.00 30.00 40.00 re S Q",
         "\rq /GS1 gs\r0 w 1.00 0.00 0.00 RG 0.00 0.00 1.00 rg\r[ ] 0 d " + curve +
             "f\r/GS2 gs\r0 w 1.00 0.00 0.00 RG 0.00 0.00 1.00 rg\r[ ] 0 d " + curve + "S Q",
         2},
    };
    for (const Case& c : cases) {
        SPdfDocumentFixture fixture;
        CPdfWriter writer;
        fixture.Fill(writer, 2, true, 0);
        ASSERT_TRUE(writer.BeginDocument());
        // Read before any page is drawn, while it is still the number of the first state.
        const int firstState = writer.nextGraphicsStateObject;
        QByteArray rectangleText;
        QByteArray pathText;
        const QString output = fixture.Finish(writer, [&](int page) {
            if (page == 0) {
                writer.DrawRectangle(10, 20, 30, 40, 1, QString(), c.stroke, c.strokeOpacity, c.fill,
                                     c.fillOpacity, 100);
                rectangleText = writer.formContent;
            } else {
                const std::array<double, 12> points{10, 10, 20, 10, 30, 20, 30, 30, 10, 30, 10, 10};
                writer.DrawPath(points, QString(), c.stroke, c.strokeOpacity, c.fill, c.fillOpacity, 100);
                pathText = writer.formContent;
            }
        });
        EXPECT_EQ(rectangleText, c.rectangle) << c.name;
        // GS2 has to be renamed before GS1. With one state per page GS1 becomes GS2, and the other
        // order would turn that into GS3.
        const QByteArray pathExpected = QByteArray(c.path).replace("/GS2", "/GS" + QByteArray::number(c.states + 2))
                                            .replace("/GS1", "/GS" + QByteArray::number(c.states + 1));
        EXPECT_EQ(pathText, pathExpected) << c.name;
        const QByteArray file = ReadTestFile(output);
        ExpectValidStructure(file);
        // Page 2's form lists only its own states, whose names run on.
        QByteArray pageTwoStates;
        // With two states per page, page 2 lists GS3 and GS4, at object numbers firstState + 2 and
        // firstState + 3.
        for (int k = 0; k < c.states; ++k)
            pageTwoStates += " /GS" + QByteArray::number(c.states + 1 + k) + " " +
                             QByteArray::number(firstState + c.states + k) + " 0 R";
        EXPECT_TRUE(ObjectText(file, writer.firstFormObject + 1).contains("/ExtGState <<" + pageTwoStates + " >>"))
            << c.name;
        const QByteArray firstStateText = ObjectText(file, firstState);
        // CA is the opacity for strokes and ca the one for fills; the fill comes first wherever
        // there is one.
        EXPECT_TRUE(firstStateText.contains(c.fillOpacity == 0 ? "<< /CA 1.0 >>" : "<< /ca 0.5 >>")) << c.name;
        QString report;
        EXPECT_TRUE(QpdfCheckPasses(output, &report)) << c.name << report.toStdString();
    }
}

TEST(PdfForms, APageWithoutShapesGetsAnEmptyForm)
{
    SPdfDocumentFixture fixture;
    CPdfWriter writer;
    fixture.Fill(writer, 1, true, 0);
    ASSERT_TRUE(writer.BeginDocument());
    const QByteArray file = ReadTestFile(fixture.Finish(writer));
    // A page without shapes still has its form object, with no states and a stream of length 0.
    EXPECT_TRUE(ObjectText(file, writer.firstFormObject)
                    .contains("/ExtGState << >>\r>>\r/BBox [ 0.00 0.00 200.00 100.00 ]\r/Length 0\r>>\rstream\r\n\rendstream"));
}

TEST(PdfForms, SlantRightHatchOfAWideRectangleHasNineLines)
{
    CPdfWriter writer;
    writer.MakeHatch(30, 3, 0, 0, 300, 60);
    QByteArray expected;
    // The lines start 30 apart and lean by 60 * tan 30° = 34.64. The ninth runs from 240 to
    // 274.64; a tenth would end at 304.64, beyond the width of 300, and is left out.
    for (int i = 0; i < 9; ++i)
        expected += QString::asprintf(" %0.2f 0.00 m %0.2f 60.00 l S", 30.0 * i, 34.64 + 30.0 * i).toLatin1();
    EXPECT_EQ(writer.hatch, expected);

    writer.MakeHatch(30, 2, 0, 0, 300, 60);
    // Kind 2 is the mirror image, starting at the right edge: 300 - 34.64 = 265.36.
    EXPECT_TRUE(writer.hatch.startsWith(" 300.00 0.00 m 265.36 60.00 l S 270.00 0.00 m 235.36 60.00 l S"));
    EXPECT_EQ(writer.hatch.count(" m "), 9);
}

TEST(PdfForms, HatchOfATallRectangleRunsUpwards)
{
    CPdfWriter writer;
    writer.MakeHatch(30, 3, 0, 0, 60, 300);
    // In a tall rectangle the lines cross the full width and step upwards instead. From the second
    // line on there are two spaces after the m, which the comparison includes.
    EXPECT_TRUE(writer.hatch.startsWith(" 0.00 0.00 m 60.00 34.64 l S 0.00 30.00 m  60.00 64.64 l S"));
    EXPECT_TRUE(writer.hatch.endsWith(" 0.00 240.00 m  60.00 274.64 l S"));
    EXPECT_EQ(writer.hatch.count(" m "), 9);

    writer.MakeHatch(30, 2, 0, 0, 60, 300);
    EXPECT_TRUE(writer.hatch.startsWith(" 60.00 0.00 m 0.00 34.64 l S 60.00 30.00 m  0.00 64.64 l S"));

    // A rectangle with a hatch kind appends its hatch after its drawing.
    CPdfWriter rectangle;
    rectangle.DrawRectangle(0, 0, 300, 60, 3, QString(), 0, 100, 0, 0, 60);
    EXPECT_EQ(rectangle.hatch.count(" m "), 9);
    // The hatch follows the closing Q, so it is drawn outside the rectangle's saved graphics
    // state.
    EXPECT_TRUE(rectangle.formContent.endsWith("re S Q" + rectangle.hatch));
}
