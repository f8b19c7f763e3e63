#pragma once
// What happens to the image of a resized image box. B is the box rectangle
// and I the image rectangle (with its offset) before the drag, the handle h is
// 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, 4 top, 5 right,
// 6 bottom, 7 left; the box already holds its new rectangle N. Every operation
// ends by storing an image rectangle as the box's offset and magnification;
// none of them redraws or commits. Page units throughout.

#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

class CQVX_LayerObject_Box;

// Order four points by descending x (y), a three-pass exchange sort.
void SortCornersByX(CKD_PointW points[4]);
void SortCornersByY(CKD_PointW points[4]);

// The magnification at which the box's image, fitted into `frame` by its pixel
// aspect, is `width` wide (`height` high); 0 when the pixel size cannot be read.
double GetMagnificationForImageWidth(const CKD_RectW& frame, const CQVX_LayerObject_Box& box, double width);
double GetMagnificationForImageHeight(const CKD_RectW& frame, const CQVX_LayerObject_Box& box, double height);

// `image` becomes the box's offset and magnification. An image or box with no
// width leaves both as they were.
void StoreImageRect(CQVX_LayerObject_Box& box, const CKD_RectW& image);

// Cropping: the image stays where it is on the page and a dragged edge stops
// at the image's edge; the box rectangle is limited accordingly.
void CropImageToResizedBox(CQVX_LayerObject_Box& box, CKD_RectW before, CKD_RectW image, int handle);

// Following: the image adapts to the box grown along one axis or changed
// along both with a corner handle (growth), or shrunk along exactly one axis
// (shrink). Each works on its own copies of B and I.
void FollowBoxGrowth(CQVX_LayerObject_Box& box, CKD_RectW before, CKD_RectW image, int handle);
void FollowBoxShrink(CQVX_LayerObject_Box& box, CKD_RectW before, CKD_RectW image, int handle);
