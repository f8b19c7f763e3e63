#pragma once
// Plane geometry on points of doubles shared by the page editor, the trackers,
// the image box and the book-spec reader: turning points, mirroring an
// object's corners, hit distances, turned rectangles as regions, lasso overlap
// and the Bezier points of rounded corners. Angles are degrees, positive
// clockwise on the screen (y grows downwards), turned into radians with the
// ten-digit pi of the drawing code.

#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

#include <QRegion>

#include <array>
#include <vector>

// The four corners of a turned object, in order.
using PointQuad = std::array<CKD_PointW, 4>;

// target[i] = source[i] turned about the centre; source and target may be the
// same array. Nothing happens for a count of 0 or less.
void RotatePoints(const CKD_PointW* source, CKD_PointW* target, int count, double degrees, const CKD_PointW& centre);

// Mirror modes of FlipQuad: the vertical line through the centre swaps x, the
// horizontal line swaps y.
constexpr int FLIP_HORIZONTAL = 1;
constexpr int FLIP_VERTICAL = 16;
constexpr int FLIP_BOTH = FLIP_HORIZONTAL | FLIP_VERTICAL;

// out = quad mirrored about the centre by mode; any other mode copies the quad.
void FlipQuad(const PointQuad& quad, PointQuad& out, int mode, const CKD_PointW& centre);

// Distance from the point to the segment. A segment whose ends coincide is
// treated as the point it is.
double PointToSegmentDistance(const CKD_PointW& point, const CKD_PointW& start, const CKD_PointW& end);

// The rectangle turned about its centre, corners rounded to pixels, as an
// even-odd filled region.
QRegion CreateRotatedRectRgn(const CKD_RectW& rect, double degrees);

// Whether a lasso outline meets the quad: an outline edge crosses or touches a
// quad edge, or every outline point lies inside the quad. An empty outline
// meets nothing.
bool PolygonOverlapsQuad(const CKD_PointW* polygon, int count, const PointQuad& quad);

// Appends start, end, first and second control point of one quarter (0 to 3,
// counter-clockwise from the right) of the ellipse; another quarter number
// appends four (0, 0) points and a null list nothing.
void AppendQuarterEllipseBezier(const CKD_PointW& centre, double radiusX, double radiusY, int quarter,
                                std::vector<CKD_PointW>* out);

// An 8-bit alpha as the percent written to page-data files.
int AlphaToPercent(int alpha);
