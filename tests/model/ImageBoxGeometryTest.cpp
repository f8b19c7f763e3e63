/*
 * Checks how an image is placed in its box: the frame area inside a border, the image rectangle,
 * and the operations that fill, fit, centre, turn and clamp it. The image rectangle starts at the
 * frame area's top-left, takes the size that covers or fits that area, and is then scaled by the
 * magnification and moved by the offset. GetImageRect reports it before rotation, so tests of a
 * turned image swap width and height or ask for the rotated corners. The caution checks read the
 * same state and report a kind through a pointer.
 */
#include "model/CQVX_LayerObject_Box.h"
#include "model/ImageCover.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A box at (100, 200) of the given size holding an image of the natural size,
// covering the box (the mode page data uses).
std::unique_ptr<CQVX_LayerObject_Box> ImageBoxGeometryMakeBox(double width, double height, double naturalWidth,
                                              double naturalHeight, EDibDrawMode fitMode = DIBDRAW_FILL)
{
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    box->rect = CKD_RectW(100, 200, 100 + width, 200 + height);
    box->naturalImageRect = CKD_RectW(0, 0, naturalWidth, naturalHeight);
    box->hasImage = 1;
    box->drawMode = fitMode;
    return box;
}

void ExpectRectNear(const CKD_RectW& actual, const CKD_RectW& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
}

} // namespace

TEST(ImageBoxGeometry, SloppyBorderInsetsTheFrameArea)
{
    auto box = ImageBoxGeometryMakeBox(230, 120, 230, 120);
    ExpectRectNear(box->GetFrameArea(), box->rect);
    box->frameKind = FRAMEKIND_MASK;
    ExpectRectNear(box->GetFrameArea(), box->rect);
    box->frameKind = FRAMEKIND_SLOPPYBORDER;
    // A border takes 15 off the left and right of this 230 x 120 box and 10 off the top and
    // bottom, leaving 200 x 100. The mask kind above leaves the whole rectangle.
    ExpectRectNear(box->GetFrameArea(), CKD_RectW(115, 210, 315, 310));
    // The image starts at the inner area's top-left.
    const CKD_RectW image = box->GetImageRect(false);
    EXPECT_NEAR(image.left, 115, 1e-9);
    EXPECT_NEAR(image.top, 210, 1e-9);
}

TEST(ImageBoxGeometry, ImageRectCoversOrFitsWithTheImagesAspect)
{
    struct Case {
        EDibDrawMode fitMode;
        double naturalWidth, naturalHeight;
        CKD_RectW expected; // relative to the frame's top-left
    };
    // Filling takes the larger of the two scales and fitting the smaller. For 400 x 300 in a 1200
    // square the scales are 3 and 4, so filling gives 1600 x 1200 and fitting 1200 x 900. The
    // surplus or gap lies at the right or bottom, since the rectangle starts at the top-left.
    const Case cases[] = {
        {DIBDRAW_FILL, 400, 300, CKD_RectW(0, 0, 1200 * 4.0 / 3.0, 1200)},
        {DIBDRAW_FILL, 300, 400, CKD_RectW(0, 0, 1200, 1600)},
        {DIBDRAW_FIT, 400, 300, CKD_RectW(0, 0, 1200, 900)},
        {DIBDRAW_FIT, 300, 400, CKD_RectW(0, 0, 900, 1200)},
        // Without a natural size nothing keeps an aspect.
        {DIBDRAW_FILL, 0, 0, CKD_RectW(0, 0, 1200, 1200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fitMode << " " << c.naturalWidth << "x" << c.naturalHeight);
        auto box = ImageBoxGeometryMakeBox(1200, 1200, c.naturalWidth, c.naturalHeight, c.fitMode);
        CKD_RectW expected = c.expected;
        expected.Offset(100, 200);
        ExpectRectNear(box->GetImageRect(false), expected);
        box->imageOffsetX = -30;
        box->imageOffsetY = 12;
        expected.Offset(-30, 12);
        ExpectRectNear(box->GetImageRect(true), expected);
        // Magnification scales the area it covers.
        box->magnificationX = box->magnificationY = 0.5;
        const CKD_RectW half = box->GetImageRect(true);
        EXPECT_NEAR(half.Width(), expected.Width() / 2, 1e-9);
        EXPECT_NEAR(half.Height(), expected.Height() / 2, 1e-9);
    }
}

TEST(ImageBoxGeometry, FillBoxWithImageCoversTheFrameAtAnyAngle)
{
    const double boxes[][2] = {{300, 200}, {200, 300}, {1500, 300}, {300, 1500}, {5000, 5000}};
    const double images[][2] = {{4000, 3000}, {3000, 4000}, {100, 1000}, {1000, 100}, {500, 500}};
    const double angles[] = {0, 30, 90, 200};
    for (const auto& size : boxes)
        for (const auto& natural : images)
            for (double angle : angles)
                for (int sloppy : {0, 1})
                    for (bool quarterTurned : {false, true}) {
                        SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1] << " image " << natural[0]
                                                        << "x" << natural[1] << " angle " << angle << " sloppy "
                                                        << sloppy << " top " << quarterTurned);
                        auto box = ImageBoxGeometryMakeBox(size[0], size[1], natural[0], natural[1]);
                        box->frameKind = sloppy ? FRAMEKIND_SLOPPYBORDER : FRAMEKIND_NONE;
                        // Two separate turns act on the image: a free rotation and the top angle
                        // that RotateImage changes. Filling has to allow for both.
                        box->imageRotation = angle;
                        box->imageTopAngle = quarterTurned ? 90 : 0;
                        // Start from an arbitrary placement.
                        box->imageOffsetX = -size[0] / 3;
                        box->imageOffsetY = size[1] / 5;
                        box->magnificationX = box->magnificationY = 0.4;
                        // No centring call follows, so filling has to set the offset as well as
                        // the magnification; the placement above would leave a gap.
                        box->FillBoxWithImage();
                        int kind = -1;
                        EXPECT_FALSE(box->CheckUncoveredArea(&kind));
                        EXPECT_EQ(box->magnificationX, box->magnificationY);
                        // It just covers: 2 percent less leaves a gap.
                        box->magnificationX = box->magnificationY = box->magnificationX * 0.98;
                        // Centring makes sure that the gap comes from the size and not from the
                        // offset. An image shown 300 wide in a 300 wide box shrinks to 294 and
                        // leaves 3 units on each side, above the one unit the check allows.
                        box->CenterImageInBox();
                        EXPECT_TRUE(box->CheckUncoveredArea(&kind));
                        EXPECT_EQ(kind, CQVX_LayerObject_Box::CAUTION_UNCOVERED);
                    }
}

TEST(ImageBoxGeometry, FillWithoutImageDoesNothing)
{
    auto box = ImageBoxGeometryMakeBox(300, 200, 400, 300);
    box->hasImage = 0;
    box->magnificationX = box->magnificationY = 0.25;
    box->FillBoxWithImage();
    box->FitImageInBox();
    EXPECT_EQ(box->magnificationX, 0.25);
    // The checks write the kind when they raise a caution. Without one the caller's value stays,
    // so -1 still means that nothing was reported.
    int kind = -1;
    EXPECT_FALSE(box->CheckUncoveredArea(&kind));
    EXPECT_FALSE(box->CheckResolution(&kind));
    EXPECT_EQ(kind, -1);
}

TEST(ImageBoxGeometry, FitAndCentreShowTheWholeImageInTheMiddle)
{
    const double images[][2] = {{4000, 3000}, {3000, 4000}, {1000, 100}};
    for (const auto& natural : images)
        for (double rotation : {0.0, 90.0})
            for (int sloppy : {0, 1}) {
                SCOPED_TRACE(testing::Message() << natural[0] << "x" << natural[1] << " rotation " << rotation
                                                << " sloppy " << sloppy);
                auto box = ImageBoxGeometryMakeBox(600, 400, natural[0], natural[1]);
                box->frameKind = sloppy ? FRAMEKIND_SLOPPYBORDER : FRAMEKIND_NONE;
                box->imageRotation = rotation;
                // Centring comes second because it works from the size that fitting has chosen.
                box->FitImageInBox();
                box->CenterImageInBox();
                const CKD_RectW frame = box->GetFrameArea();
                const CKD_RectW image = box->GetImageRect(true);
                // The turned image lies inside the frame area...
                const bool turned = rotation != 0.0;
                // The rectangle is the unturned one, so at 90 degrees its height is what spans the
                // frame's width.
                const double shownWidth = turned ? image.Height() : image.Width();
                const double shownHeight = turned ? image.Width() : image.Height();
                EXPECT_LE(shownWidth, frame.Width() + 1e-6);
                EXPECT_LE(shownHeight, frame.Height() + 1e-6);
                // ...around the same centre.
                EXPECT_NEAR(image.CenterPoint().x, frame.CenterPoint().x, 1e-6);
                EXPECT_NEAR(image.CenterPoint().y, frame.CenterPoint().y, 1e-6);
            }
    // Without a sloppy border the fit touches the box->
    auto box = ImageBoxGeometryMakeBox(600, 400, 4000, 3000);
    box->FitImageInBox();
    // In filling mode this image covers the box at 600 x 450, so fitting amounts to a
    // magnification of 400 / 450, about 0.889, which gives 533.33 x 400.
    ExpectRectNear(box->GetImageRect(false), CKD_RectW(100, 200, 100 + 400 * 4.0 / 3.0, 600));
}

TEST(ImageBoxGeometry, SetImageRectPlacesTheImage)
{
    auto box = ImageBoxGeometryMakeBox(300, 300, 400, 300);
    box->imageOffsetX = 17;
    // At magnification 1 the image is 400 x 300 here, so a 600 x 450 rectangle amounts to a
    // magnification of 1.5 and offsets of -50 and -50. The old offset of 17 has to be replaced,
    // not added to.
    box->SetImageRect(CKD_RectW(50, 150, 650, 600));
    ExpectRectNear(box->GetImageRect(true), CKD_RectW(50, 150, 650, 600));
}

TEST(ImageBoxGeometry, RotateImageTurnsInQuarterSteps)
{
    auto box = ImageBoxGeometryMakeBox(400, 300, 400, 300);
    for (int i = 0; i < 4; ++i)
        box->RotateImage(90);
    EXPECT_EQ(box->imageTopAngle, 0.0);
    box->RotateImage(-90);
    EXPECT_EQ(box->imageTopAngle, 270.0);
    // 270 - 1080 + 45 = -765, which comes back into the range from 0 up to 360 as 315.
    box->RotateImage(-360 * 3 + 45);
    EXPECT_EQ(box->imageTopAngle, 315.0);
}

TEST(ImageBoxGeometry, QuarterTurnEnlargesAnImageLessHighThanTheBoxIsWide)
{
    auto box = ImageBoxGeometryMakeBox(400, 300, 400, 300);
    ASSERT_NEAR(box->GetImageRect(true).Height(), 300, 1e-9);
    // After the turn the image height spans the box width. 300 is short of 400, so the turn raises
    // both magnifications to 400 / 300, which keeps the aspect and the cover.
    box->RotateImage(90);
    EXPECT_EQ(box->imageTopAngle, 90.0);
    const CKD_RectW image = box->GetImageRect(true);
    EXPECT_NEAR(image.Height(), 400, 1e-9);
    EXPECT_NEAR(box->magnificationX, 4.0 / 3.0, 1e-12);
    EXPECT_EQ(box->magnificationX, box->magnificationY);
    int kind = -1;
    EXPECT_FALSE(box->CheckUncoveredArea(&kind));
    // A half turn needs no enlargement.
    box->RotateImage(90);
    // The second quarter turn does not take the earlier enlargement back either.
    EXPECT_NEAR(box->magnificationX, 4.0 / 3.0, 1e-12);
}

TEST(ImageBoxGeometry, ResolutionCautionByEnlargement)
{
    struct Case {
        bool portrait;
        double percent;
        int expectedKind; // -1: no caution
    };
    // The limits themselves raise no caution: 200 and 10 pass, 201 and 9.9 do not.
    const Case cases[] = {
        {false, 201, CQVX_LayerObject_Box::CAUTION_ENLARGED}, {false, 9.9, CQVX_LayerObject_Box::CAUTION_REDUCED},
        {false, 100, -1},   {false, 200, -1},   {false, 10, -1},
        {true, 201, CQVX_LayerObject_Box::CAUTION_ENLARGED},  {true, 9.9, CQVX_LayerObject_Box::CAUTION_REDUCED},
        {true, 100, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.portrait ? "portrait " : "landscape ") << c.percent);
        // The displayed short side is 10000; the natural size gives the percentage.
        const double shortSide = 10000 * 100 / c.percent;
        auto box = c.portrait ? ImageBoxGeometryMakeBox(10000, 20000, shortSide, 2 * shortSide)
                                              : ImageBoxGeometryMakeBox(20000, 10000, 2 * shortSide, shortSide);
        int kind = -1;
        EXPECT_EQ(box->CheckResolution(&kind), c.expectedKind >= 0);
        EXPECT_EQ(kind, c.expectedKind);
    }
    // An unknown natural size counts as enlarged.
    auto box = ImageBoxGeometryMakeBox(300, 200, 0, 0);
    int kind = -1;
    EXPECT_TRUE(box->CheckResolution(&kind));
    EXPECT_EQ(kind, CQVX_LayerObject_Box::CAUTION_ENLARGED);
}

TEST(ImageBoxGeometry, UncoveredAreaAllowsOneUnit)
{
    auto box = ImageBoxGeometryMakeBox(300, 200, 300, 200);
    int kind = -1;
    // Overhanging on every side.
    box->magnificationX = box->magnificationY = 1.2;
    box->CenterImageInBox();
    EXPECT_FALSE(box->CheckUncoveredArea(&kind));
    // Exactly covering, then short by half a unit and by 1.5 units on the left.
    box->magnificationX = box->magnificationY = 1.0;
    box->imageOffsetX = box->imageOffsetY = 0;
    EXPECT_FALSE(box->CheckUncoveredArea(&kind));
    box->imageOffsetX = 0.5;
    EXPECT_FALSE(box->CheckUncoveredArea(&kind));
    box->imageOffsetX = 1.5;
    EXPECT_TRUE(box->CheckUncoveredArea(&kind));
    EXPECT_EQ(kind, CQVX_LayerObject_Box::CAUTION_UNCOVERED);
    // A turned image that covered unturned leaves the corners open.
    box->imageOffsetX = 0;
    // The magnification is still 1, so the image is just as large as the box and has nothing to
    // spare for a turn.
    box->imageRotation = 10;
    EXPECT_TRUE(box->CheckUncoveredArea(&kind));
}

TEST(ImageBoxGeometry, RotatedCornersFollowTheDrawnTurn)
{
    auto box = ImageBoxGeometryMakeBox(200, 100, 200, 100);
    box->imageRotation = 90;
    // Turned clockwise on the page (y down) about the centre (200, 250): the
    // top-left corner goes to the top-right.
    const std::vector<CKD_PointW> corners = box->GetRotatedImageCorners();
    // The top-left corner lies at (-100, -50) from the centre. A clockwise quarter turn maps (x,
    // y) to (-y, x), giving (50, -100) and so (250, 150). Index 3 is the bottom-right corner,
    // opposite index 0, so the points do not run round the outline.
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_NEAR(corners[0].x, 250, 1e-6);
    EXPECT_NEAR(corners[0].y, 150, 1e-6);
    EXPECT_NEAR(corners[3].x, 150, 1e-6);
    EXPECT_NEAR(corners[3].y, 350, 1e-6);
}

// The limits work out as if a circle round the image, with the diagonal as its diameter, had to
// reach the frame's far edge. The left is 40 - 50 - 30 = -40 and the top 30 - 50 - 40 = -60; the
// right is 0 + 50 + 30 = 80 and the bottom 0 + 50 + 40 = 90. In the second case the left would be
// 100 - 25 - 15 = 60, inside the frame, so the frame's own edge is used.
TEST(ImageCoverBounds, BandAroundTheFrame)
{
    // 60 x 80 has a diagonal of 100.
    ExpectRectNear(GetImageCoverBounds(CKD_RectW(0, 0, 40, 30), CKD_RectW(0, 0, 60, 80)),
                   CKD_RectW(-40, -60, 80, 90));
    // A band narrower than the frame becomes the frame's extent.
    ExpectRectNear(GetImageCoverBounds(CKD_RectW(0, 0, 100, 50), CKD_RectW(0, 0, 30, 40)),
                   CKD_RectW(0, 0, 100, 50));
}

TEST(ImageCoverBounds, ClampMovesTheRectangleAndLimitsTheOffset)
{
    auto box = ImageBoxGeometryMakeBox(40, 30, 60, 80);
    box->rect = CKD_RectW(0, 0, 40, 30);
    // Inside the band: only the rectangle moves to the frame's top-left.
    box->imageOffsetX = -10;
    box->imageOffsetY = -25;
    CKD_RectW image(500, 500, 560, 580);
    // The passed rectangle supplies the image size and comes back at the frame's top-left without
    // the offset, which is clamped separately in the box.
    box->ClampImageOffset(image);
    ExpectRectNear(image, CKD_RectW(0, 0, 60, 80));
    EXPECT_EQ(box->imageOffsetX, -10);
    EXPECT_EQ(box->imageOffsetY, -25);
    // Outside it: the offset comes back to the band's edges.
    box->imageOffsetX = 35;
    box->imageOffsetY = -100;
    box->ClampImageOffset(image);
    // The image has to stay within the band, so the largest horizontal offset is 80 - 60 = 20, and
    // the smallest vertical one is the band's top, -60.
    EXPECT_EQ(box->imageOffsetX, 20);
    EXPECT_EQ(box->imageOffsetY, -60);
    // A sloppy border clamps to its inner area.
    auto bordered = ImageBoxGeometryMakeBox(230, 120, 230, 120);
    bordered->frameKind = FRAMEKIND_SLOPPYBORDER;
    CKD_RectW small(0, 0, 100, 50);
    bordered->imageOffsetX = bordered->imageOffsetY = 500;
    bordered->ClampImageOffset(small);
    ExpectRectNear(small, CKD_RectW(115, 210, 215, 260));
    // The band is the 200 x 100 inner area itself, which leaves 200 - 100 = 100 and 100 - 50 = 50.
    EXPECT_NEAR(bordered->imageOffsetX, 100, 1e-9);
    EXPECT_NEAR(bordered->imageOffsetY, 50, 1e-9);
}
