/*
 * Shifts the four edges in place to grow, shrink or move the rectangle, and rounds them to
 * integers.
 */
#include "shared/CKD_RectW.h"

#include "shared/NumericUtils.h"

void CKD_RectW::InflateCentered(double w, double h)
{
    left -= w / 2;
    right += w / 2;
    top -= h / 2;
    bottom += h / 2;
}

// Does not stop at zero: taking 10 off edges 0 and 4 leaves 5 and -1.
void CKD_RectW::DeflateCentered(double w, double h)
{
    left += w / 2;
    right -= w / 2;
    top += h / 2;
    bottom -= h / 2;
}

void CKD_RectW::Inflate(double l, double t, double r, double b)
{
    left -= l;
    top -= t;
    right += r;
    bottom += b;
}

void CKD_RectW::Offset(double dx, double dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

RECT CKD_RectW::ToRect() const
{
    return RECT{RoundToInt(left), RoundToInt(top), RoundToInt(right), RoundToInt(bottom)};
}
