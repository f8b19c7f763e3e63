/*
 * Checks the two overloads of GetPhotoOrientation: one takes a width, height and angle, the other
 * reads the same facts from a layer box or a null pointer.
 */
#include "autolayout/PhotoOrientation.h"

#include "model/CQVX_LayerObject_Box.h"

#include <gtest/gtest.h>

TEST(PhotoOrientation, SquareWithinTenPercentAndTurnsSwapTheRest)
{
    // The angles sit on the quarter-turn boundaries: at 44.9 degrees a 100 by 89 photo is still
    // landscape, at 45 it counts as turned, and at 135 it is landscape again.
    struct Case {
        double w, h, angle;
        int expected;
    } cases[] = {
        {100, 95, 0, kOrientationSquare},
        {100, 90, 0, kOrientationLandscape},  // exactly 0.9 is not square
        {100, 89, 90, kOrientationPortrait},
        {100, 89, 44.9, kOrientationLandscape},
        {100, 89, 45, kOrientationPortrait},
        {100, 89, 135, kOrientationLandscape},
        {100, 89, 225, kOrientationPortrait},
        {100, 89, 315, kOrientationLandscape},
        {100, 89, -90, kOrientationPortrait},
        {60, 100, 0, kOrientationPortrait},
        {60, 100, 270, kOrientationLandscape},
        {90.6, 99.6, 0, kOrientationSquare},  // rounded to 91 and 100
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPhotoOrientation(c.w, c.h, c.angle), c.expected) << c.w << "x" << c.h << " at " << c.angle;
}

TEST(PhotoOrientation, BoxUsesItsRectangleAndThePhotosRotation)
{
    // A missing box gives its own result instead of one of the three shapes.
    EXPECT_EQ(GetPhotoOrientation(nullptr), kOrientationNone);
    CQVX_LayerObject_Box box;
    box.rect = CKD_RectW(0, 0, 300, 200);
    EXPECT_EQ(GetPhotoOrientation(&box), kOrientationLandscape);
    box.imageRotation = 90;
    EXPECT_EQ(GetPhotoOrientation(&box), kOrientationPortrait);
}
