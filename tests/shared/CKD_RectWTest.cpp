/*
 * Pins down the arithmetic of rectangles and points with floating-point coordinates: edges are
 * stored unsorted, and rounding happens in ToRect.
 */
#include "shared/CKD_RectW.h"

#include <gtest/gtest.h>

TEST(CKD_RectW, InvertedRectangleIsKeptAsIs)
{
    const CKD_RectW r(10, 20, 4, 8);
    EXPECT_EQ(r, CKD_RectW(10, 20, 4, 8));
    // Width is right minus left, 4 - 10 = -6, so an inverted rectangle has negative extents.
    EXPECT_DOUBLE_EQ(r.Width(), -6);
    EXPECT_DOUBLE_EQ(r.Height(), -12);
    EXPECT_EQ(r.CenterPoint(), CKD_PointW(7, 14));
    EXPECT_EQ(r.TopLeft(), CKD_PointW(10, 20));
}

TEST(CKD_RectW, InflateDeflateAndOffset)
{
    CKD_RectW r(0, 0, 10, 10);
    r.Inflate(1, 2, 3, 4);
    EXPECT_EQ(r, CKD_RectW(-1, -2, 13, 14));
    r.Inflate(-1, -2, -3, -4);
    EXPECT_EQ(r, CKD_RectW(0, 0, 10, 10));

    r.InflateCentered(4, 6);
    // The amounts are totals, split between opposite sides: 4 moves left and right by 2 each.
    EXPECT_EQ(r, CKD_RectW(-2, -3, 12, 13));
    r.DeflateCentered(4, 6);
    EXPECT_EQ(r, CKD_RectW(0, 0, 10, 10));

    CKD_RectW odd(0.1, 0.2, 7.3, 9.7);
    odd.InflateCentered(0.7, 1.3);
    odd.DeflateCentered(0.7, 1.3);
    EXPECT_NEAR(odd.left, 0.1, 1e-12);
    EXPECT_NEAR(odd.bottom, 9.7, 1e-12);

    r.Offset(0, 0);
    EXPECT_EQ(r, CKD_RectW(0, 0, 10, 10));
    r.Offset(-2.5, 7);
    EXPECT_EQ(r, CKD_RectW(-2.5, 7, 7.5, 17));
    EXPECT_DOUBLE_EQ(r.Width(), 10);
    EXPECT_DOUBLE_EQ(r.Height(), 10);
}

TEST(CKD_RectW, ToRectRoundsEachEdgeAwayFromZero)
{
    // Edges are rounded one by one, so the size can change: a width of 9.99 becomes 10 - 1 = 9.
    EXPECT_EQ(CKD_RectW(0.5, -0.5, 10.49, 10.5).ToRect(), (RECT{1, -1, 10, 11}));
    EXPECT_EQ(CKD_RectW(-2.5, 2.5, -0.4, 0.4).ToRect(), (RECT{-3, 3, 0, 0}));
}

TEST(CKD_PointW, Difference)
{
    const CKD_PointW p(3.5, -2);
    EXPECT_EQ(p - p, CKD_PointW(0, 0));
    EXPECT_EQ(p - CKD_PointW(1, 1), CKD_PointW(2.5, -3));
}
