#pragma once
// A rectangle of the page geometry in doubles (left, top, right, bottom), in the
// caller's unit. It is never normalised: right may lie left of left, and width
// and height are then negative; callers that need a proper rectangle test the
// signs. The four edges are contiguous in this order so that a rectangle can be
// read as its top-left and bottom-right points. Pixels appear only at the edge,
// through ToRect.

#include "shared/CKD_PointW.h"

#include "platform/WinTypes.h"

#include <cstddef>
#include <type_traits>

struct CKD_RectW {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    CKD_RectW() = default;
    CKD_RectW(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    CKD_PointW TopLeft() const { return CKD_PointW(left, top); }
    // The edge plus half the extent, not the half sum of the edges.
    CKD_PointW CenterPoint() const { return CKD_PointW(left + (right - left) / 2, top + (bottom - top) / 2); }

    // Grows by a total of w and h, half on each side.
    void InflateCentered(double w, double h);
    void DeflateCentered(double w, double h);
    // Grows each side by its own amount; negative amounts shrink.
    void Inflate(double l, double t, double r, double b);
    void Offset(double dx, double dy);

    // Each edge rounded on its own with RoundToInt, so the integer width may
    // differ by one from the rounded double width.
    RECT ToRect() const;

    friend bool operator==(const CKD_RectW&, const CKD_RectW&) = default;
};

// A clip of no size (width and height both below 1e-10): callers take it as
// "no clip, draw everything".
inline bool IsRectDEmpty(const CKD_RectW& r) { return r.Width() < 1e-10 && r.Height() < 1e-10; }

// The rectangle lies wholly beside the clip; touching edges still meet it.
inline bool IsRectOutside(const CKD_RectW& r, const CKD_RectW& clip)
{
    return r.left > clip.right || r.top > clip.bottom || r.right < clip.left || r.bottom < clip.top;
}

static_assert(std::is_standard_layout_v<CKD_RectW> && sizeof(CKD_RectW) == 4 * sizeof(double));
static_assert(offsetof(CKD_RectW, right) == sizeof(CKD_PointW) && sizeof(CKD_PointW) == 2 * sizeof(double));
