#pragma once
// Keeping moved objects on the page: an object that has left the page wholly
// is pulled back until a sliver of 5 client pixels lies inside it. Plain
// geometry on rectangles, angles and points in page units; the page view
// applies the offsets to its working copy.

#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

// The page from (0, 0) to (width, height) and the sliver that must stay
// inside it, in page units.
struct SQVXPageArea {
    double width = 0.0;
    double height = 0.0;
    double margin = 0.0;
};

// The sliver is 5 client pixels at the zoom (client pixels per page unit).
SQVXPageArea MakePageArea(double width, double height, double zoom);

// 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left page corner,
// whichever is nearest; the lower code on a tie; -1 for an undefined point.
int GetNearestPageCorner(CKD_PointW point, double width, double height);

// The move that brings an object turned by `angle` back from beyond the inner
// rectangle along the two axes; (0, 0) when it still reaches into it.
CKD_PointW GetAxisKeepOffset(const CKD_RectW& rect, double angle, const SQVXPageArea& page);

// The further move for an object turned by an angle that is no multiple of 90
// degrees whose edge passes outside the inset corner nearest to its centre:
// perpendicular to that edge until the edge runs through the inset corner.
CKD_PointW GetCornerKeepOffset(const CKD_RectW& rect, double angle, const SQVXPageArea& page);

// Both moves for a single object: the axis move, then the corner rule on the
// moved object.
CKD_PointW GetObjectKeepOffset(const CKD_RectW& rect, double angle, const SQVXPageArea& page);

// The same for a line between two end points; a slanted line takes the corner
// rule only where it leans across the corner nearest to its midpoint.
CKD_PointW GetLineKeepOffset(CKD_PointW begin, CKD_PointW end, const SQVXPageArea& page);
