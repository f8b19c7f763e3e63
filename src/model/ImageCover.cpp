#include "model/ImageCover.h"

#include <cmath>

CKD_RectW GetImageCoverBounds(const CKD_RectW& frame, const CKD_RectW& image)
{
    const double diagonal = std::hypot(image.Width(), image.Height());
    CKD_RectW band(frame.right - (diagonal + image.Width()) / 2, frame.bottom - (diagonal + image.Height()) / 2,
                   frame.left + (diagonal + image.Width()) / 2, frame.top + (diagonal + image.Height()) / 2);
    if (frame.Width() > band.Width()) {
        band.left = frame.left;
        band.right = frame.right;
    }
    if (frame.Height() > band.Height()) {
        band.top = frame.top;
        band.bottom = frame.bottom;
    }
    return band;
}
