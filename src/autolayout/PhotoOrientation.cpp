/*
 * Classes a size as landscape, portrait or square after rotation; the box overload feeds its
 * rectangle and image rotation to the numeric one.
 */
#include "autolayout/PhotoOrientation.h"

#include "model/CQVX_LayerObject_Box.h"

#include <algorithm>
#include <cmath>

int GetPhotoOrientation(double width, double height, double angle)
{
    const double w = std::round(width);
    const double h = std::round(height);
    if (w == h || std::min(w, h) > 0.9 * std::max(w, h))
        return kOrientationSquare;
    double reduced = std::fmod(angle, 360.0);
    // fmod keeps the sign, so -90 becomes 270 and counts as a quarter turn.
    if (reduced < 0.0)
        reduced += 360.0;
    const bool swapped = (reduced >= 45.0 && reduced < 135.0) || (reduced >= 225.0 && reduced < 315.0);
    const bool landscape = w > h;
    // A quarter turn inverts the answer: 300 x 200 at 90 degrees is portrait.
    return landscape != swapped ? kOrientationLandscape : kOrientationPortrait;
}

int GetPhotoOrientation(const CQVX_LayerObject_Box* box)
{
    if (box == nullptr)
        return kOrientationNone;
    return GetPhotoOrientation(box->rect.Width(), box->rect.Height(), box->imageRotation);
}
