/*
 * Checks measuring, fitting, alignment and bounds of a plain text object against a fake measurer,
 * whose drawn text fills its whole measured box. The expected ink can therefore be given as an
 * exact rectangle. DrawnInk paints the object into a white image and returns both the ink's bounds
 * and the result of Draw.
 */
#include "shared/CKD_LayerObject_Text.h"

#include "support/FakeTextMetrics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Looks at red alone, which is enough because the image is filled with opaque white first.
QRect LayerObjectTextInkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Draws the text onto white and returns the ink's bounds; `drawn` gets Draw's result.
QRect DrawnInk(CKD_LayerObject_Text& text, bool* drawn)
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Without antialiasing the edges fall on whole pixels, so the bounds can be compared exactly.
    painter.setRenderHint(QPainter::Antialiasing, false);
    *drawn = text.Draw(painter, 1, CKD_PointW(), CKD_RectW());
    // Painting has to be finished before the pixels are read.
    painter.end();
    return LayerObjectTextInkBounds(image);
}

} // namespace

TEST(LayerObjectText, MeasuresWithAFinalEmptyLine)
{
    CFakeTextMetrics metrics;
    CKD_LayerObject_Text text;
    text.SetTextMetrics(&metrics);
    EXPECT_EQ(text.MeasureTextBounds(1, nullptr), CKD_RectW());
    text.text = "ab";
    int height = 0;
    EXPECT_EQ(text.MeasureTextBounds(2, &height), CKD_RectW(0, 0, 40, 40));
    // The height handed back is 20, half of the 40 in the rectangle measured at 2.
    EXPECT_EQ(height, 20);
    text.text = "ab\r\n";
    EXPECT_EQ(text.MeasureTextBounds(2, nullptr), CKD_RectW(0, 0, 40, 80));
}

TEST(LayerObjectText, FittingChoosesAnEvenSizeInsideTheRectangle)
{
    CFakeTextMetrics metrics;
    CKD_LayerObject_Text text;
    text.SetTextMetrics(&metrics);
    text.rect = CKD_RectW(10, 10, 110, 30);
    struct Case {
        QString text;
        bool drawn;
        QRect ink;
    };
    // The box is 100 x 20. At size 2 a character is 1 wide, so 120 of them need 120 and still do
    // not fit.
    const Case cases[] = {
        {"ab", true, QRect(10, 10, 18, 18)}, // 20 would reach the bottom edge
        {"   ", false, QRect()},            // blanks never fit
        {QString(120, QChar(u'a')), false,
         QRect()}, // too long even at 2
    };
    for (const Case& c : cases) {
        text.text = c.text;
        bool drawn = false;
        EXPECT_EQ(DrawnInk(text, &drawn), c.ink) << c.text.toStdString();
        EXPECT_EQ(drawn, c.drawn) << c.text.toStdString();
    }
    text.text.clear();
    // Preset to true, so that the check shows Draw's own answer.
    bool drawn = true;
    DrawnInk(text, &drawn);
    EXPECT_FALSE(drawn);
}

TEST(LayerObjectText, AlignmentAndFixedSize)
{
    CFakeTextMetrics metrics;
    CKD_LayerObject_Text text;
    text.SetTextMetrics(&metrics);
    text.rect = CKD_RectW(10, 10, 110, 60);
    text.autoFit = 0;
    text.font.lfHeight = 20;
    text.text = "ab";
    // The text is 20 wide in a box from 10 to 110: left at 10, centred at 10 + (100 - 20) / 2 =
    // 50, right at 110 - 20 = 90.
    const int lefts[] = {10, 50, 90};
    for (int alignment = 0; alignment < 3; ++alignment) {
        text.alignment = alignment;
        bool drawn = false;
        EXPECT_EQ(DrawnInk(text, &drawn), QRect(lefts[alignment], 10, 20, 20)) << alignment;
        EXPECT_TRUE(drawn);
    }
}

TEST(LayerObjectText, TurnedTextKeepsItsRectangleAsBounds)
{
    CKD_LayerObject_Text text;
    text.angle = 30;
    EXPECT_TRUE(text.SetBoundingRect(CKD_RectW(0, 0, 100, 50)));
    // The box around the turned shape would be about 112 x 93; the unturned rectangle is what is
    // reported.
    EXPECT_EQ(text.GetBoundingRect(), CKD_RectW(0, 0, 100, 50));
    EXPECT_EQ(text.typeCode, LAYEROBJ_TEXT);
}
