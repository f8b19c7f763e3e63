#pragma once
// Fitting one aspect ratio into another and turning rectangles about their
// centre: the shared arithmetic of image boxes, thumbnails, views and shadows.
// Angles are degrees, positive clockwise on the screen (y grows downwards): a
// point (x, y) relative to the centre goes to (x cos a - y sin a, x sin a + y cos a).
// A ratio stored by the fitting functions is content size / shown size, the
// factor that turns a shown length into a content length.
// Each function that yields a rectangle writes it to `out` and returns `out`.

#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

#include "platform/WinTypes.h"

#include <vector>

class QPainterPath;

// The angle brought into [0, 360).
double NormalizeDegrees(double degrees);

// The content's aspect fitted into the frame and centred. With a frame that has
// no positive width or height both ratios stay 1. `ratio` may be null.
RECT* FitRectKeepingAspect(RECT* out, const RECT* frame, const RECT* content, double* ratio);
CKD_RectW* FitDoubleRectKeepingAspect(CKD_RectW* out, const CKD_RectW* frame, const CKD_RectW* content,
                                      double* ratio);

// Which side limits an aspect fit.
enum EAspectFit { ASPECTFIT_EXACT = 0, ASPECTFIT_WIDTH = 1, ASPECTFIT_HEIGHT = 2 };

// The largest rectangle of the shape's aspect inside an area of the frame's size
// whose origin is (0, 0); `fit` (may be null) receives an EAspectFit value.
RECT* FitAspectRectInFrameInt(RECT* out, const RECT* shape, const RECT* frame, int* fit);
CKD_RectW* FitAspectRectInFrame(CKD_RectW* out, const CKD_RectW* shape, const CKD_RectW* frame, int* fit);

// The axis-aligned bounds of r turned about its centre.
CKD_RectW* GetRotatedBoundingRect(CKD_RectW* out, const CKD_RectW* r, double degrees);

// The rectangle, centred like the bounds, whose turned bounds are the bounds.
// There is no answer at odd multiples of 45 degrees: the result is not finite.
CKD_RectW* GetUnrotatedRectFromBounds(CKD_RectW* out, const CKD_RectW* bounds, double degrees);

// Appends the four corners of r turned about its centre (the list is never
// cleared). Unturned: top-left, top-right, bottom-right, bottom-left; turned:
// bottom-right, top-right, top-left, bottom-left of the rectangle that remains
// after whole quarter turns.
void GetRotatedRectCorners(const CKD_RectW* r, double degrees, std::vector<CKD_PointW>& out);

// Adds the turned corners, moved by offset, to the path as one closed polygon in
// single precision. Nothing happens for a null path.
void AddRotatedRectToPath(const CKD_RectW* r, double degrees, QPainterPath* path, const double offset[2]);
