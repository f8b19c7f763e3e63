#include "model/CQVX_LayerObject_Box.h"
#include "model/ImageBoxResize.h"
#include "model/ImageCover.h"

#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

// A box of the rectangle holding a square image that covers it; with an
// offset and magnification the image rectangle is offset + frame x magnification.
std::unique_ptr<CQVX_LayerObject_Box> SquareImageBox(const CKD_RectW& rect)
{
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    box->rect = rect;
    box->naturalImageRect = CKD_RectW(0, 0, 100, 100);
    box->hasImage = 1;
    box->drawMode = DIBDRAW_FILL;
    return box;
}

void ImageBoxResizeExpectRectNear(const CKD_RectW& actual, const CKD_RectW& expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
}

void ExpectDefinedTrim(const CQVX_LayerObject_Box& box)
{
    EXPECT_TRUE(std::isfinite(box.imageOffsetX));
    EXPECT_TRUE(std::isfinite(box.imageOffsetY));
    EXPECT_TRUE(std::isfinite(box.magnificationX));
    EXPECT_TRUE(std::isfinite(box.magnificationY));
}

// A corner turned about the rectangle's centre as the page draws it.
CKD_PointW Turned(const CKD_RectW& r, double degrees, CKD_PointW p)
{
    const double t = degrees * 3.1415926535 / 180.0;
    const CKD_PointW c = r.CenterPoint();
    return CKD_PointW(c.x + (p.x - c.x) * std::cos(t) - (p.y - c.y) * std::sin(t),
                      c.y + (p.x - c.x) * std::sin(t) + (p.y - c.y) * std::cos(t));
}

} // namespace

TEST(ImageBoxResizeTest, FitImageRectToFrameEnlargesOnlyAFarTooSmallImage)
{
    auto box = SquareImageBox(CKD_RectW(0, 0, 100, 100));
    const CKD_RectW small = FitImageRectToFrame(*box, CKD_RectW(45, 45, 55, 55));
    const double side = 100.0 / std::sqrt(2.0);
    ImageBoxResizeExpectRectNear(small, CKD_RectW(50 - side / 2, 50 - side / 2, 50 + side / 2, 50 + side / 2));
    EXPECT_NEAR(box->magnificationX, 0.70710678, 1e-6);
    EXPECT_NEAR(box->magnificationY, 0.70710678, 1e-6);

    auto large = SquareImageBox(CKD_RectW(0, 0, 100, 100));
    ImageBoxResizeExpectRectNear(FitImageRectToFrame(*large, CKD_RectW(10, 10, 90, 90)), CKD_RectW(10, 10, 90, 90));
    EXPECT_EQ(large->magnificationX, 1.0);

    // The sloppy border's inner area is 200 x 100 here: the height decides.
    auto sloppy = SquareImageBox(CKD_RectW(100, 200, 330, 320));
    sloppy->frameKind = FRAMEKIND_SLOPPYBORDER;
    const CKD_RectW inner = FitImageRectToFrame(*sloppy, CKD_RectW(0, 0, 10, 10));
    const double height = 100.0 * 100.0 / std::hypot(200.0, 100.0);
    EXPECT_NEAR(inner.Height(), height, 1e-9);
    EXPECT_NEAR(sloppy->magnificationX, height / 100.0, 1e-9);
}

TEST(ImageBoxResizeTest, CroppingLetsAnEdgeOutOnlyAsFarAsTheImageReaches)
{
    const CKD_RectW before(0, 0, 100, 100);
    const CKD_RectW image(-10, -10, 120, 120); // overhangs the right edge by 20
    struct SCase {
        const char* name;
        CKD_RectW imageRect;
        double draggedRight;
        double expectedRight;
    };
    const SCase cases[] = {
        {"out by 15", image, 115, 115},
        {"out by 50", image, 150, 120},
        {"inward", image, 60, 60},
        {"fitted image", before, 150, 100},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = SquareImageBox(CKD_RectW(0, 0, c.draggedRight, 100));
        CropImageToResizedBox(*box, before, c.imageRect, 5);
        ImageBoxResizeExpectRectNear(box->rect, CKD_RectW(0, 0, c.expectedRight, 100));
        // The image stays where it was on the page.
        ImageBoxResizeExpectRectNear(box->GetImageRect(true), c.imageRect);
    }
}

TEST(ImageBoxResizeTest, CroppingATurnedBoxKeepsItsFixedCornerOnThePage)
{
    const CKD_RectW before(0, 0, 100, 100);
    auto box = SquareImageBox(CKD_RectW(0, 0, 80, 100));
    box->angle = 30.0;
    CropImageToResizedBox(*box, before, before, 5);
    const CKD_PointW was = Turned(before, 30.0, before.TopLeft());
    const CKD_PointW now = Turned(box->rect, 30.0, box->rect.TopLeft());
    EXPECT_NEAR(now.x, was.x, 1e-6);
    EXPECT_NEAR(now.y, was.y, 1e-6);
    EXPECT_NEAR(box->rect.Width(), 80.0, 1e-9);
    ExpectDefinedTrim(*box);
}

TEST(ImageBoxResizeTest, FollowingAGrowthAlongOneAxis)
{
    struct SCase {
        const char* name;
        CKD_RectW before;
        CKD_RectW image;
        CKD_RectW after;
        int handle;
        double turn;
        CKD_RectW expected;
    };
    const SCase cases[] = {
        // The fitted image widened: scaled about its vertical centre.
        {"fitted, widened", {0, 0, 100, 100}, {0, 0, 100, 100}, {0, 0, 150, 100}, 5, 0.0, {0, -25, 150, 125}},
        // Overhanging 100 at both ends; the bottom dragged 130: 50 beyond the new bottom.
        {"overhang, bottom 130", {0, 0, 100, 100}, {-100, -100, 200, 200}, {0, 0, 100, 230}, 6, 0.0,
         {-100, -20, 200, 280}},
        {"overhang, bottom 90", {0, 0, 100, 100}, {-100, -100, 200, 200}, {0, 0, 100, 190}, 6, 0.0,
         {-100, -100, 200, 200}},
        // Turned by 10 degrees, its extent reaches 65.84 above; the top dragged
        // 100 up: moved up by the overshoot 34.16 plus 30.
        {"turned, top past the extent", {0, 0, 100, 100}, {-50, -50, 150, 150}, {0, -100, 100, 100}, 4, 10.0,
         {-50, -50 - (100 - 100 * (std::cos(0.17453292519) + std::sin(0.17453292519)) + 50 + 30),
          150, 150 - (100 - 100 * (std::cos(0.17453292519) + std::sin(0.17453292519)) + 50 + 30)}},
        // Gaps at both ends share the rest of the new extent in their ratio.
        // Gaps of 10 above and 30 below, doubled: the 80 left over shared 1 : 3.
        {"gaps both", {0, 0, 100, 100}, {10, 10, 70, 70}, {0, 0, 100, 200}, 6, 0.0, {-20, 20, 100, 140}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = SquareImageBox(c.after);
        box->imageRotation = c.turn;
        FollowBoxGrowth(*box, c.before, c.image, c.handle);
        ExpectDefinedTrim(*box);
        ImageBoxResizeExpectRectNear(box->GetImageRect(true), c.expected, 1e-4);
    }
}

TEST(ImageBoxResizeTest, FollowingBothAxesKeepsTheCentreAndNeverShrinksBelowOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString jpeg = folder.filePath("square.jpg");
    ASSERT_TRUE(WriteTestJpeg(jpeg, 100, 100));

    const CKD_RectW before(0, 0, 100, 100);
    const CKD_RectW image(-25, -25, 125, 125); // magnification 1.5, overhanging all round
    auto box = SquareImageBox(CKD_RectW(0, 0, 50, 80));
    box->path = jpeg;
    box->imageOffsetX = -25;
    box->imageOffsetY = -25;
    box->magnificationX = box->magnificationY = 1.5;

    // Smaller on both axes: not the one-axis shrink's business.
    FollowBoxShrink(*box, before, image, 2);
    EXPECT_EQ(box->imageOffsetX, -25);
    EXPECT_EQ(box->magnificationX, 1.5);

    FollowBoxGrowth(*box, before, image, 2);
    EXPECT_NEAR(box->magnificationX, 1.0, 1e-9);
    EXPECT_EQ(box->magnificationX, box->magnificationY);
    const CKD_RectW g = box->GetImageRect(true);
    // The box centre lies in the middle of the image, as it did.
    EXPECT_NEAR((box->rect.CenterPoint().x - g.left) / g.Width(), 0.5, 1e-9);
    EXPECT_NEAR((box->rect.CenterPoint().y - g.top) / g.Height(), 0.5, 1e-9);

    // Doubled: the magnification follows, the centre keeps its place.
    auto grown = SquareImageBox(CKD_RectW(0, 0, 200, 200));
    grown->path = jpeg;
    grown->imageOffsetX = -80;
    grown->imageOffsetY = -50;
    grown->magnificationX = grown->magnificationY = 2.0;
    FollowBoxGrowth(*grown, before, CKD_RectW(-80, -50, 120, 150), 2);
    EXPECT_GE(grown->magnificationX, 1.0);
    const CKD_RectW h = grown->GetImageRect(true);
    EXPECT_NEAR((100 - h.left) / h.Width(), (50.0 + 80.0) / 200.0, 1e-9);

    // Unreadable: nothing beyond the corner step.
    auto unreadable = SquareImageBox(CKD_RectW(0, 0, 50, 80));
    unreadable->path = folder.filePath("missing.jpg");
    unreadable->imageOffsetX = -25;
    unreadable->imageOffsetY = -25;
    unreadable->magnificationX = unreadable->magnificationY = 1.5;
    FollowBoxGrowth(*unreadable, before, image, 2);
    EXPECT_EQ(unreadable->magnificationX, 1.5);
    EXPECT_EQ(unreadable->imageOffsetX, -25);
}

TEST(ImageBoxResizeTest, FollowingAShrinkMovesATurnedImageInsideByHalfTheShrink)
{
    const CKD_RectW before(0, 0, 100, 200);
    const CKD_RectW image(30, 60, 70, 100);
    struct SCase {
        const char* name;
        CKD_RectW after;
        int handle;
        double shift;
    };
    const SCase cases[] = {
        {"top down 40", {0, 40, 100, 200}, 4, 20.0},
        {"bottom up 40", {0, 0, 100, 160}, 6, -20.0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = SquareImageBox(c.after);
        box->imageRotation = 10.0;
        FollowBoxShrink(*box, before, image, c.handle);
        CKD_RectW expected = image;
        expected.Offset(0, c.shift);
        ImageBoxResizeExpectRectNear(box->GetImageRect(true), expected);
    }
}

TEST(ImageBoxResizeTest, BoxOrImageWithoutExtentWritesNoUndefinedValue)
{
    auto box = SquareImageBox(CKD_RectW(0, 0, 100, 100));
    box->imageOffsetX = 3;
    box->magnificationX = box->magnificationY = 1.2;
    StoreImageRect(*box, CKD_RectW(10, 10, 10, 50));
    EXPECT_EQ(box->imageOffsetX, 3);
    EXPECT_EQ(box->magnificationX, 1.2);

    auto flat = SquareImageBox(CKD_RectW(0, 0, 0, 100));
    flat->imageOffsetX = 3;
    flat->magnificationX = flat->magnificationY = 1.2;
    FitImageRectToFrame(*flat, CKD_RectW(0, 0, 10, 10));
    FollowBoxGrowth(*flat, CKD_RectW(0, 0, 0, 50), CKD_RectW(0, 0, 0, 50), 6);
    FollowBoxShrink(*flat, CKD_RectW(0, 0, 0, 150), CKD_RectW(0, 0, 0, 150), 6);
    CropImageToResizedBox(*flat, CKD_RectW(0, 0, 0, 50), CKD_RectW(0, 0, 0, 50), 6);
    ExpectDefinedTrim(*flat);
    EXPECT_EQ(flat->magnificationX, 1.2);
    EXPECT_EQ(flat->imageOffsetX, 3);
}

TEST(ImageBoxResizeTest, FollowingAShrinkOfARightAngleImage)
{
    struct SCase {
        const char* name;
        CKD_RectW before;
        CKD_RectW image;
        CKD_RectW after;
        int handle;
        CKD_RectW expected;
    };
    const SCase cases[] = {
        // Equal to the box: keeps its size, centred on the new box.
        {"equal to the box", {0, 0, 100, 100}, {0, 0, 100, 100}, {0, 0, 100, 80}, 6, {0, -10, 100, 90}},
        // Wider, top on the box's top: halved, widened to the box again and,
        // being taller than the box, centred on it.
        {"wider, top aligned", {0, 0, 100, 100}, {-20, 0, 140, 160}, {0, 0, 100, 50}, 6, {10, -25, 110, 75}},
        // Narrower with gaps 40 and 120: the shrink of 40 is taken 1 : 3.
        {"narrower, gaps", {0, 0, 100, 200}, {20, 40, 60, 80}, {0, 40, 100, 200}, 4, {20, 70, 60, 110}},
        // As wide as the box: moves with the box's centre.
        {"as wide", {0, 0, 100, 200}, {0, 50, 100, 150}, {0, 0, 100, 160}, 6, {0, 30, 100, 130}},
        // Overhanging both ends: left alone.
        {"overhanging", {0, 0, 100, 100}, {-30, -30, 130, 130}, {0, 0, 100, 90}, 6, {-30, -30, 130, 130}},
        // Narrowed by half with a left-aligned image taller than the box:
        // scaled by 0.5 (80 x 80 from the box's left), then taking the box's
        // top and bottom (100 high) and, still as wide as the box, centred.
        {"width, left aligned", {0, 0, 100, 100}, {0, -20, 160, 140}, {0, 0, 50, 100}, 5, {-25, 0, 75, 100}},
        // Its scaled width exactly the box's: centred on the box as well.
        {"width, left aligned, just as wide", {0, 0, 100, 80}, {0, -10, 100, 90}, {0, 0, 50, 80}, 5, {-15, 0, 65, 80}},
        // Overhanging across at both sides, gap 10 at the bottom, bottom
        // edge up by half: scaled by 0.5 with the bottom at 50 - 5, widened
        // about its centre across to the box's width, its bottom staying.
        {"wider, gap at the bottom", {0, 0, 100, 100}, {-10, -30, 110, 90}, {0, 0, 100, 50}, 6, {0, -55, 100, 45}},
        // The same with the gap at the top and the top edge moved down.
        {"wider, gap at the top", {0, 0, 100, 100}, {-10, 10, 110, 130}, {0, 50, 100, 100}, 4, {0, 55, 100, 155}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = SquareImageBox(c.after);
        FollowBoxShrink(*box, c.before, c.image, c.handle);
        ImageBoxResizeExpectRectNear(box->GetImageRect(true), c.expected);
    }
}
