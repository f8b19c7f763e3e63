/*
 * Works out how far an image rectangle may lie from its frame and enlarges one that is too small,
 * using the image's diagonal because that length stays the same at any rotation.
 */
#include "model/ImageCover.h"

#include "model/CQVX_LayerObject_Box.h"

#include <cmath>

CKD_RectW GetImageCoverBounds(const CKD_RectW& frame, const CKD_RectW& image)
{
    const double diagonal = std::hypot(image.Width(), image.Height());
    // For a frame from 0 to 100 and a 300 by 400 image the diagonal is 500, so the band runs from
    // 100 - 400 = -300 to 0 + 400 = 400. At the left limit the image's centre is at -150, which is
    // 250, half the diagonal, from the frame's right edge.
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

CKD_RectW FitImageRectToFrame(CQVX_LayerObject_Box& box, const CKD_RectW& image)
{
    CKD_RectW result = image;
    const CKD_RectW frame = box.GetFrameArea();
    const double w = frame.Width();
    const double h = frame.Height();
    const double d = std::hypot(w, h);
    const double shorter = h < w ? h : w;
    // Written as a negated comparison so that a NaN size also returns here, with the magnification
    // untouched.
    if (!(shorter > std::hypot(image.Width(), image.Height())))
        return result;
    // The magnification and the aspect divide by these: a flat image or frame
    // would write an undefined magnification into the saved page.
    if (!(w > 0.0) || !(h > 0.0) || image.Width() == 0.0 || image.Height() == 0.0)
        return result;
    const double aspect = image.Height() / image.Width();
    double newWidth = 0.0;
    double newHeight = 0.0;
    double magnification = 0.0;
    // A 30 by 40 frame has diagonal 50, so the new width is 900 / 50 = 18 and the magnification 18
    // / 30 = 0.6.
    if (shorter == w) {
        newWidth = w * w / d;
        newHeight = newWidth * aspect;
        magnification = newWidth / w;
    } else {
        newHeight = h * h / d;
        newWidth = newHeight / aspect;
        magnification = newHeight / h;
    }
    result.InflateCentered(newWidth - image.Width(), newHeight - image.Height());
    box.magnificationX = magnification;
    box.magnificationY = magnification;
    return result;
}
