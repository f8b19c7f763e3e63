#pragma once
// Steps on the image inside an image box shared by the trimming controls, the
// arrow keys and the mouse wheel. Rectangles are in page length units.

#include "shared/CKD_RectW.h"

class CQVX_LayerObject_Box;

// The box's magnification is below the smallest the image may have: the
// smaller box side over the box's diagonal, or for a template image the
// image's diagonal no longer beyond the smaller box side.
bool QVXIsBelowScaleLimit(const CQVX_LayerObject_Box& box);
// After a change of magnification: the offset puts the box's centre at the
// same fraction of the image as in `before` (the image rectangle with its
// offset before the change).
void QVXKeepBoxCentreInImage(CQVX_LayerObject_Box& box, const CKD_RectW& before);
// The offset keeps the image's centre where it was in `before`.
void QVXKeepImageCentre(CQVX_LayerObject_Box& box, const CKD_RectW& before);
// The image takes the rectangle: magnification from its width, offset from
// its top-left.
void QVXSetImageRectOf(CQVX_LayerObject_Box& box, const CKD_RectW& image);
// The rectangle kept inside the band, its size unchanged: the left (top) edge
// first, else the right (bottom) one.
CKD_RectW QVXClampIntoBand(CKD_RectW image, const CKD_RectW& band);
