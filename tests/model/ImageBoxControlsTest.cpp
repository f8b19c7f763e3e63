/*
 * Checks the mouse controls and marks that an image box paints over itself, mostly by drawing them
 * on a transparent canvas and reading single pixels back. A zero alpha means nothing was painted
 * there, and a colour that differs between two drawings means a control changed state. Box
 * rectangles are in page units; a screen position is the page position times the zoom plus an
 * origin. The trim controls keep their pixel size at the zooms used here, 1 and 2.
 */
#include "model/CQVX_LayerObject_Box.h"
#include "foundation/ProgramMessages.h"
#include "model/CQVXLayerManager.h"

#include "support/FakeFoundationServices.h"
#include "support/FakeModelServices.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Starts fully transparent, so a drawing that paints nothing compares equal to a fresh canvas.
QImage Canvas(int width = 300, int height = 300)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A box with an image, its rectangle in page units.
std::unique_ptr<CQVX_LayerObject_Box> MakeBox(double left, double top, double right, double bottom)
{
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    box->rect = CKD_RectW(left, top, right, bottom);
    box->hasImage = 1;
    return box;
}

struct ShowCase {
    const char* what;
    double width, height, zoom;
    int hasImage;
    CKD_PointW point;
    bool expected;
};

TEST(ImageBoxControls, TrimControlsShowOnlyOnLargeEnoughBoxesUnderTheMouse)
{
    // With this origin a 75 by 75 box at zoom 1 covers 10 to 85 across and 20 to 95 down, so (85,
    // 95) still counts as inside and 85.5 does not. The 75 pixel minimum applies to the zoomed
    // size: 37.5 * 2 = 75 shows the controls, 37 * 2 = 74 does not.
    const CKD_PointW origin(10, 20);
    const ShowCase cases[] = {
        {"74 pixels wide", 74, 100, 1.0, 1, {50, 70}, false},
        {"74 pixels high", 100, 74, 1.0, 1, {50, 70}, false},
        {"75 by 75, mouse inside", 75, 75, 1.0, 1, {40, 60}, true},
        {"mouse on the bottom-right edge", 75, 75, 1.0, 1, {85, 95}, true},
        {"mouse just outside", 75, 75, 1.0, 1, {85.5, 60}, false},
        {"no image", 200, 200, 1.0, 0, {50, 70}, false},
        {"75 pixels only through the zoom", 37.5, 37.5, 2.0, 1, {40, 60}, true},
        {"74 pixels through the zoom", 37, 100, 2.0, 1, {40, 60}, false},
    };
    for (const ShowCase& c : cases) {
        auto box = MakeBox(0, 0, c.width, c.height);
        box->hasImage = c.hasImage;
        EXPECT_EQ(box->CanShowTrimControls(c.zoom, c.point, origin), c.expected) << c.what;
    }
}

TEST(ImageBoxControls, HitTestFindsTheControlsWithTheirEdgesAndOrder)
{
    // Box centre on screen: (110, 120).
    auto box = MakeBox(0, 0, 100, 100);
    const CKD_PointW origin(10, 20);
    const double zoom = 2.0;
    // Offsets are screen pixels from the centre and are not multiplied by the zoom. Result 0 is
    // the move button, 1 the right turn handle, 2 the left one, 3 the trim slider and -1 a miss.
    // Where the button and a handle overlap, the button wins.
    const struct {
        double dx, dy;
        int expected;
    } cases[] = {
        {0, -27, 0},    {0, 15, 0},       {21, -6, 0},     {0, 15.5, -1},  {0, 19.5, 3},   {-37.5, 33.5, 3},
        {37.6, 26, -1}, {-36, -14, 2},    {-14, -36, 2},   {36, -36, 1},   {30, -20, 1},   {40, 0, -1},
        {-20, -20, 0}, // where the move button and the left handle overlap
        {0, 34, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(box->HitTestTrimControls(zoom, CKD_PointW(110 + c.dx, 120 + c.dy), origin), c.expected)
            << c.dx << ", " << c.dy;
}

TEST(ImageBoxControls, PointingAtEitherTurnHandleLightsBoth)
{
    auto box = MakeBox(0, 0, 200, 200); // centre (100, 100)
    // The result is expected to be true even for the idle point (-50, -50) outside the box:
    // drawing does not repeat the mouse check of CanShowTrimControls.
    auto draw = [&](CKD_PointW point) {
        QImage image = Canvas();
        QPainter painter(&image);
        EXPECT_TRUE(box->DrawTrimControls(painter, 1.0, point, CKD_PointW(0, 0)));
        return image;
    };
    const QImage idle = draw(CKD_PointW(-50, -50));
    const QImage left = draw(CKD_PointW(100 - 25, 100 - 25));
    const QImage right = draw(CKD_PointW(100 + 25, 100 - 25));
    // The handles are centred 25 pixels to either side and 25 up; the samples lie 8 pixels further
    // out on them.
    const QPoint leftHandle(100 - 25 - 8, 100 - 25), rightHandle(100 + 25 + 8, 100 - 25);
    const QPoint moveButton(100 - 12, 100 - 6 + 12);

    ASSERT_NE(qAlpha(idle.pixel(leftHandle)), 0);
    for (const QImage* lit : {&left, &right}) {
        EXPECT_NE(lit->pixel(leftHandle), idle.pixel(leftHandle));
        EXPECT_NE(lit->pixel(rightHandle), idle.pixel(rightHandle));
        EXPECT_EQ(lit->pixel(moveButton), idle.pixel(moveButton));
    }
    const QImage moving = draw(CKD_PointW(100, 100));
    EXPECT_NE(moving.pixel(moveButton), idle.pixel(moveButton));
    EXPECT_EQ(moving.pixel(leftHandle), idle.pixel(leftHandle));
}

TEST(ImageBoxControls, SliderKnobFollowsTheTrimValue)
{
    auto box = MakeBox(0, 0, 200, 200); // knob row y = 126.5
    auto draw = [&](double value) {
        box->trimSliderValue = value;
        QImage image = Canvas();
        QPainter painter(&image);
        box->DrawTrimControls(painter, 1.0, CKD_PointW(-50, -50), CKD_PointW(0, 0));
        return image;
    };
    // One unit of the value moves the knob by 19 pixels, from x = 100 to 119 or 81. Comparing with
    // the colour at the resting knob shows that the knob itself arrived there.
    const QImage rest = draw(0.0), right = draw(1.0), left = draw(-1.0);
    EXPECT_NE(rest.pixel(119, 126), right.pixel(119, 126));
    EXPECT_EQ(right.pixel(119, 126), rest.pixel(100, 126)) << "the knob is 19 pixels right of the centre";
    EXPECT_EQ(left.pixel(81, 126), rest.pixel(100, 126));
    EXPECT_NE(rest.pixel(100, 126), right.pixel(100, 126));
}

TEST(ImageBoxControls, PlaceholderCoversTheSlotOrACentredSquareAndHidesWithShift)
{
    CFakeModelServices services;
    CFakeFoundationServices foundation;
    foundation.m_messages[kMsgPlaceholderCaption] = QStringLiteral("Drop a photo here");
    // Declared before the box, so the page that the box points to through owner is destroyed after
    // it.
    CQVXLayerManager page;

    auto box = MakeBox(0, 0, 100, 100); // 200 x 200 pixels at zoom 2
    box->hasImage = 0;
    box->owner = &page;
    bool shiftDown = false;
    auto draw = [&](bool* result) {
        QImage image = Canvas();
        QPainter painter(&image);
        *result = box->DrawPlaceholderMark(painter, 2.0, CKD_PointW(0, 0), CKD_PointW(0, 0), shiftDown);
        return image;
    };
    bool drawn = false;

    // Without a template slot: a square of 75 / page zoom x zoom centred on (100, 100).
    page.SetZoom(2.0); // side 75
    QImage image = draw(&drawn);
    EXPECT_TRUE(drawn);
    EXPECT_NE(qAlpha(image.pixel(100, 65)), 0);
    EXPECT_EQ(qAlpha(image.pixel(100, 60)), 0);
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);

    page.SetZoom(1.0); // side 150
    image = draw(&drawn);
    EXPECT_NE(qAlpha(image.pixel(100, 28)), 0);
    EXPECT_EQ(qAlpha(image.pixel(100, 22)), 0);

    // In a template slot the mark covers the whole box.
    box->templateBox = std::make_unique<CQVXBox>();
    image = draw(&drawn);
    EXPECT_NE(qAlpha(image.pixel(8, 100)), 0);
    EXPECT_NE(qAlpha(image.pixel(100, 192)), 0);
    EXPECT_EQ(qAlpha(image.pixel(205, 100)), 0);

    // The drawing lambda captures this flag by reference, so the next call sees the change.
    shiftDown = true;
    image = draw(&drawn);
    EXPECT_FALSE(drawn);
    EXPECT_EQ(image, Canvas());
}

TEST(ImageBoxControls, CautionMarksSitInTheTopCornersAndNeedAnImage)
{
    auto box = MakeBox(10, 10, 210, 160);
    QImage image = Canvas();
    {
        QPainter painter(&image);
        box->DrawCautionMark(painter, 1.0, 0, CKD_PointW(0, 0));
        box->DrawCautionMark(painter, 1.0, 1, CKD_PointW(0, 0));
    }
    EXPECT_NE(qAlpha(image.pixel(10 + 15, 10 + 20)), 0);
    EXPECT_NE(qAlpha(image.pixel(210 - 15, 10 + 20)), 0);
    EXPECT_EQ(qAlpha(image.pixel(110, 25)), 0);
    EXPECT_EQ(qAlpha(image.pixel(25, 45)), 0);

    box->hasImage = 0;
    QImage empty = Canvas();
    {
        QPainter painter(&empty);
        box->DrawCautionMark(painter, 1.0, 0, CKD_PointW(0, 0));
        box->DrawTemplateFixedMark(painter, 1.0, CKD_PointW(0, 0));
    }
    EXPECT_EQ(empty, Canvas());
}

TEST(ImageBoxControls, DescriptionMarkIsSeventyPercentOpaqueAndTurnsWithTheBox)
{
    auto box = MakeBox(0, 0, 100, 100);
    auto draw = [&] {
        QImage image = Canvas();
        QPainter painter(&image);
        box->DrawTemplateFixedMark(painter, 1.0, CKD_PointW(0, 0));
        return image;
    };
    QImage image = draw();
    // 70 percent of 255 is 178.5. The half turn below takes the sampled pixel (15, 9) to (100 -
    // 15, 100 - 9) = (85, 91).
    const int alpha = qAlpha(image.pixel(6 + 9, 6 + 3));
    EXPECT_NEAR(alpha, 178, 4);

    // A half turn about the box centre puts it into the bottom-right corner.
    box->angle = 180.0;
    image = draw();
    EXPECT_EQ(qAlpha(image.pixel(15, 9)), 0);
    EXPECT_NEAR(qAlpha(image.pixel(100 - 6 - 9, 100 - 6 - 3)), 178, 4);
}

} // namespace
