// The guide-line preview draws each line once, so XOR lines given twice stay
// visible.
#include "ui/CQVXGuideLinePreviewWnd.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

TEST(CQVXGuideLinePreviewWnd, ALineGivenTwiceIsDrawnOnceInXorMode)
{
    const std::vector<TQVXGuideLine> lines{{0, 10}, {1, 30}, {0, 10}, {0, 60}};
    CQVXGuideLinePreviewWnd preview(nullptr, &lines);
    preview.SetGuideLineLook(0x0000FF, true); // red; drawn XOR as its inverse
    QImage canvas(100, 100, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        preview.DrawGuideLines(painter, RECT{0, 0, 100, 100}, 1.0);
    }
    // White XOR cyan is red.
    EXPECT_EQ(canvas.pixelColor(10, 50), QColor(255, 0, 0));
    EXPECT_EQ(canvas.pixelColor(60, 50), QColor(255, 0, 0));
    EXPECT_EQ(canvas.pixelColor(50, 30), QColor(255, 0, 0));
    EXPECT_EQ(canvas.pixelColor(40, 50), QColor(255, 255, 255));

    // Without inversion the colour itself.
    preview.SetGuideLineLook(0x00FF00, false);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        preview.DrawGuideLines(painter, RECT{0, 0, 100, 100}, 2.0);
    }
    EXPECT_EQ(canvas.pixelColor(20, 50), QColor(0, 255, 0));
}
