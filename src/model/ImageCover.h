#pragma once
// Keeping an image covering its box: the band in which an image rectangle may
// lie so that, turned by any angle about its centre, it still reaches every
// edge of the frame. Rectangles are in page length units.

#include "shared/CKD_RectW.h"

// The band for image rectangle `image` in `frame`: its centre stays within half
// the image's diagonal of every frame edge. Where the frame is wider (or
// taller) than that band, the band is the frame's own extent.
CKD_RectW GetImageCoverBounds(const CKD_RectW& frame, const CKD_RectW& image);

class CQVX_LayerObject_Box;

// `image` enlarged about its centre when its diagonal falls short of the
// smaller side of the box's frame area; the box's magnification then follows
// the new size. The offset is left to the caller. An image or frame with no
// extent is returned unchanged so that no stored value becomes undefined.
CKD_RectW FitImageRectToFrame(CQVX_LayerObject_Box& box, const CKD_RectW& image);
