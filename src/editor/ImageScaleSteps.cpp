/*
 * Works on a box's stored magnification and image offsets, reading the resulting image rectangle
 * back through GetImageRect rather than computing it here. The two centre-keeping functions run
 * after the magnification has changed and need the rectangle measured before it; they add the
 * difference to the offsets. The clamp works on plain rectangles, so its result has to be written
 * into a box separately.
 */
#include "editor/ImageScaleSteps.h"

#include "model/CQVX_LayerObject_Box.h"

#include <algorithm>
#include <cmath>

// A plain 300 by 400 box has the diagonal 500 and so the limit 300 / 500 = 0.6. A plain box
// without any extent is not below the limit.
bool QVXIsBelowScaleLimit(const CQVX_LayerObject_Box& box)
{
    const double w = box.rect.Width();
    const double h = box.rect.Height();
    const double m = std::min(w, h);
    if (!box.templateImage) {
        const double diagonal = std::sqrt(w * w + h * h);
        return diagonal > 0.0 && m / diagonal > box.magnificationX;
    }
    const CKD_RectW image = box.GetImageRect(true);
    return m >= std::hypot(image.Width(), image.Height());
}

// An image from 0 to 100 under a centre at 50 gives the fraction 0.5. Doubled in place to 0 to
// 200, it needs its left edge at 50 - 0.5 * 200 = -50, so the offset drops by 50.
void QVXKeepBoxCentreInImage(CQVX_LayerObject_Box& box, const CKD_RectW& before)
{
    if (before.Width() == 0.0 || before.Height() == 0.0)
        return;
    const CKD_PointW centre = box.rect.CenterPoint();
    const double u = (centre.x - before.left) / before.Width();
    const double v = (centre.y - before.top) / before.Height();
    const CKD_RectW after = box.GetImageRect(true);
    box.imageOffsetX += (centre.x - u * after.Width()) - after.left;
    box.imageOffsetY += (centre.y - v * after.Height()) - after.top;
}

void QVXKeepImageCentre(CQVX_LayerObject_Box& box, const CKD_RectW& before)
{
    const CKD_RectW after = box.GetImageRect(true);
    const CKD_PointW a = before.CenterPoint();
    const CKD_PointW b = after.CenterPoint();
    box.imageOffsetX += a.x - b.x;
    box.imageOffsetY += a.y - b.y;
}

void QVXSetImageRectOf(CQVX_LayerObject_Box& box, const CKD_RectW& image)
{
    const double offsetX = box.imageOffsetX;
    const double offsetY = box.imageOffsetY;
    const double magX = box.magnificationX;
    const double magY = box.magnificationY;
    box.imageOffsetX = box.imageOffsetY = 0.0;
    box.magnificationX = box.magnificationY = 1.0;
    // Measured with zero offsets and magnification 1, so the new values follow directly as a ratio
    // and a difference. A base without width allows no ratio, and the four old values are put
    // back.
    const CKD_RectW base = box.GetImageRect(false);
    if (base.Width() == 0.0) {
        box.imageOffsetX = offsetX;
        box.imageOffsetY = offsetY;
        box.magnificationX = magX;
        box.magnificationY = magY;
        return;
    }
    const double magnification = image.Width() / base.Width();
    box.magnificationX = box.magnificationY = magnification;
    box.imageOffsetX = image.left - base.left;
    box.imageOffsetY = image.top - base.top;
}

CKD_RectW QVXClampIntoBand(CKD_RectW image, const CKD_RectW& band)
{
    const double w = image.Width();
    const double h = image.Height();
    // An image wider than the band ends flush with one edge and sticks out at the other.
    if (image.left < band.left)
        image.left = band.left;
    else if (image.right > band.right)
        image.left = band.right - w;
    image.right = image.left + w;
    if (image.top < band.top)
        image.top = band.top;
    else if (image.bottom > band.bottom)
        image.top = band.bottom - h;
    image.bottom = image.top + h;
    return image;
}
