// The outline shapes of a white base drawn over a page picture, probed pixel
// by pixel: lines, dashes, the four fill kinds, paths and the finish-area clip.

#include "model/CPageWhiteBase.h"

#include "definitions/CQVXXmlBezierObj.h"
#include "definitions/CQVXXmlLineObj.h"
#include "definitions/CQVXXmlRectObj.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr int kRed = 0xFF0000;
constexpr int kGreen = 0x00FF00;
constexpr int kBlue = 0x0000FF;

std::unique_ptr<CQVXXmlLineObj> Line(int x1, int y1, int x2, int y2, const char* dash = "")
{
    auto line = std::make_unique<CQVXXmlLineObj>();
    line->dash = QString::fromLatin1(dash);
    line->color = kRed;
    line->opacity = 100;
    line->start = POINT{x1, y1};
    line->end = POINT{x2, y2};
    return line;
}

std::unique_ptr<CQVXXmlRectObj> Rect(int kind, RECT rect)
{
    auto shape = std::make_unique<CQVXXmlRectObj>();
    shape->kind = kind;
    shape->strokeColor = kBlue;
    shape->strokeOpacity = 100;
    shape->fillColor = kGreen;
    shape->fillOpacity = 100;
    shape->rect = rect;
    return shape;
}

// A 100 x 100 page drawn 1:1.
class WhiteBaseDrawingTest : public ::testing::Test {
protected:
    WhiteBaseDrawingTest()
    {
        base.pageWidth = 100;
        base.pageHeight = 100;
        base.finishArea = CKD_RectW(20, 20, 80, 80);
        image.fill(Qt::white);
    }

    void Draw()
    {
        QPainter painter(&image);
        EXPECT_TRUE(base.Draw(painter, RECT{0, 0, 100, 100}, POINT{0, 0}));
    }

    QColor At(int x, int y) const { return image.pixelColor(x, y); }
    bool IsWhite(int x, int y) const { return At(x, y) == QColor(Qt::white); }

    CPageWhiteBase base;
    QImage image{100, 100, QImage::Format_ARGB32};
};

TEST_F(WhiteBaseDrawingTest, DashOneGivesGapsAlongTheLine)
{
    struct Case {
        const char* dash;
        bool gaps;
    };
    const Case cases[] = {{"", false}, {"0", false}, {"1", true}, {"2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dash);
        base.outlineShapes.clear();
        image.fill(Qt::white);
        base.outlineShapes.push_back(Line(10, 50, 90, 50, c.dash));
        Draw();
        int white = 0;
        for (int x = 12; x < 88; ++x)
            white += IsWhite(x, 50) ? 1 : 0;
        EXPECT_EQ(white > 0, c.gaps) << white;
        EXPECT_GT(At(11, 50).red() - At(11, 50).green(), 60);
    }
}

TEST_F(WhiteBaseDrawingTest, FillKindsZeroToThree)
{
    for (int kind = 0; kind <= 3; ++kind) {
        SCOPED_TRACE(kind);
        base.outlineShapes.clear();
        image.fill(Qt::white);
        base.outlineShapes.push_back(Rect(kind, RECT{20, 20, 80, 80}));
        Draw();
        // The outline in every case (half on the pixels either side of x = 20).
        EXPECT_GT(At(19, 50).blue(), 200);
        EXPECT_LT(At(19, 50).red(), 200);
        int hatch = 0, along = 0, across = 0;
        for (int y = 40; y < 56; ++y) {
            for (int x = 40; x < 56; ++x) {
                hatch += At(x, y).blue() > 200 ? 1 : 0;
                along += At(x, y) == At(x + 1, y + 1) ? 1 : 0;
                across += At(x, y) == At(x + 1, y - 1) ? 1 : 0;
            }
        }
        switch (kind) {
        case 0:
            EXPECT_TRUE(IsWhite(50, 50));
            break;
        case 1:
            EXPECT_EQ(At(50, 50), QColor(0, 255, 0));
            EXPECT_EQ(hatch, 0);
            break;
        default:
            // Stroke-coloured hatch lines over the fill colour, slanting down
            // to the right (2) or up to the right (3).
            EXPECT_FALSE(IsWhite(50, 50));
            EXPECT_GT(hatch, 0);
            EXPECT_LT(hatch, 256);
            EXPECT_EQ(kind == 2 ? along : across, 256);
            EXPECT_LT(kind == 2 ? across : along, 256);
            break;
        }
    }
}

TEST_F(WhiteBaseDrawingTest, APathIsDrawnOnlyWhenItsSegmentsCloseTheArc)
{
    struct Case {
        const char* name;
        double firstStartY; // the arc starts at (80, 50)
        bool drawn;
    };
    const Case cases[] = {
        {"exact", 50.0, true},
        {"within 5 decimals", 50.000001, true},
        {"beyond 5 decimals", 50.00002, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base.outlineShapes.clear();
        image.fill(Qt::white);
        auto path = std::make_unique<CQVXXmlBezierObj>();
        path->strokeColor = kBlue;
        path->strokeOpacity = 100;
        path->fillColor = kGreen;
        path->fillOpacity = 100;
        path->firstLineSet = path->secondLineSet = path->arcSet = 1;
        // The segments given the other way round: P3 - F, then P0 - F.
        path->firstLine = {CKD_PointW(50, 80), CKD_PointW(80, 80)};
        path->secondLine = {CKD_PointW(80, c.firstStartY), CKD_PointW(80, 80)};
        path->arc = {CKD_PointW(80, 50), CKD_PointW(80, 66.5), CKD_PointW(66.5, 80), CKD_PointW(50, 80)};
        base.outlineShapes.push_back(std::move(path));
        base.outlineShapes.push_back(Line(10, 10, 10, 90));
        Draw();
        EXPECT_EQ(At(75, 75) == QColor(0, 255, 0), c.drawn);
        EXPECT_TRUE(IsWhite(55, 55));
        // The other shapes are drawn whatever the path does.
        EXPECT_FALSE(IsWhite(10, 50));
    }
}

TEST_F(WhiteBaseDrawingTest, DrawAreaMapsTheFinishAreaAndLimitsShapesToIt)
{
    base.outlineShapes.push_back(Rect(1, RECT{0, 0, 100, 100}));
    base.outlineShapes.push_back(Line(0, 95, 100, 95));
    QPainter painter(&image);
    // The finish area (60 x 60) onto 10 .. 70.
    EXPECT_TRUE(base.DrawArea(painter, RECT{10, 10, 70, 70}, POINT{0, 0}));
    painter.end();
    // Filled inside, outline at the target's edges, nothing outside.
    EXPECT_EQ(At(40, 40), QColor(0, 255, 0));
    EXPECT_GT(At(9, 40).blue(), 200);
    EXPECT_GT(At(70, 40).blue(), 200);
    EXPECT_TRUE(IsWhite(5, 40));
    EXPECT_TRUE(IsWhite(40, 75));
    EXPECT_TRUE(IsWhite(90, 90));
    // The line below the area lies on its bottom edge.
    EXPECT_GT(At(40, 70).red(), 100);
}

} // namespace
