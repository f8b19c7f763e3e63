// A page picture drawn into a pane: fitted into the target keeping its
// proportions, with its white base's outline and a black frame.

#include "model/CPageWhiteBase.h"
#include "model/CQVXThumbPictInfo.h"

#include "definitions/CQVXXmlLineObj.h"
#include "shared/DibImage.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(PagePictureDrawTest, ThePictureIsFittedOutlinedAndFramed)
{
    CPageWhiteBase base;
    base.pageWidth = 200;
    base.pageHeight = 100;
    auto line = std::make_unique<CQVXXmlLineObj>();
    line->color = 0x0000FF;
    line->opacity = 100;
    line->start = POINT{100, 0};
    line->end = POINT{100, 100};
    base.outlineShapes.push_back(std::move(line));

    QImage red(40, 20, QImage::Format_ARGB32);
    red.fill(Qt::red);
    CQVXThumbPictInfo info;
    info.picture = QImageToDibBuffer(red, 32, 0);
    info.whiteBase = &base;

    QImage canvas(100, 100, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    info.Draw(painter, RECT{0, 0, 100, 100});
    painter.end();

    // 2:1 into a square: the band from y = 25 to 75.
    EXPECT_EQ(canvas.pixelColor(50, 10), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(20, 50), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(20, 25), QColor(Qt::black));
    // The outline's centre line, shifted by one pixel.
    EXPECT_GT(canvas.pixelColor(51, 50).blue(), 100);
    EXPECT_LT(canvas.pixelColor(51, 50).red(), 200);

    CQVXThumbPictInfo empty;
    QImage untouched(10, 10, QImage::Format_ARGB32);
    untouched.fill(Qt::white);
    QPainter other(&untouched);
    empty.Draw(other, RECT{0, 0, 10, 10});
    other.end();
    EXPECT_EQ(untouched.pixelColor(5, 5), QColor(Qt::white));
}

} // namespace
