#pragma once
// The drop shadow of page objects (rectangles, ellipses and image boxes): where
// the shadow lies and how a rendered object image becomes its shadow image.
// The distance and the diffusion are pixels at the page's dpi, turned into
// the page's unit at the zoom of the caller; on pages in the percent unit the
// distance is a percentage of the square root of the object's width times
// height. The size is a percentage added to 100, about the shadow's centre,
// and a positive angle moves the shadow up.

#include "shared/CKD_DropShadow.h"
#include "shared/CKD_RectW.h"

#include <QImage>

class CKD_LayerObjBase;

// The shadow rectangle of `rect` (the object's rectangle at the scale of
// `zoom`) for a shadow record on a page of a dpi and a unit: moved by the
// distance along the angle, grown by the size about its centre, at least one
// unit wide and high. Empty (all zero) for an inactive shadow. The object
// tells whether its page is a render copy.
CKD_RectW ComputeShadowRect(const CKD_LayerObjBase& object, const CKD_RectW& rect, double zoom,
                            const CKD_DropShadow& shadow, int dpi, int unit);

// Copies every setting of the shadow record, its gradient's included; the
// destination never takes or shares the source's cached brush.
void CopyDropShadowRecord(CKD_DropShadow* dst, const CKD_DropShadow* src);

// ComputeShadowRect with the object's own shadow and its page's dpi and unit.
CKD_RectW GetObjectShadowRect(const CKD_LayerObjBase& object, const CKD_RectW& rect, double zoom);

// The object's shadow diffusion in its page's unit (0 when there is none).
double GetObjectShadowDiffusion(const CKD_LayerObjBase& object);

// Turns the object's rendered ARGB image into its shadow image in place: the
// shadow's colour everywhere, its opacity (or gradient) applied to the
// image's own alpha, then softened by the diffusion. FALSE, image unchanged,
// when the shadow's gradient cannot be painted. A bitmap that holds only a
// part of the shadow image names where the whole lies in its pixels: the
// gradient and the diffusion are then the whole's, and the part's pixels
// farther than ShadowDiffusionReach from its cut edges are the whole's.
bool BuildShadowFromImage(QImage& bitmap, const CKD_LayerObjBase& object, double zoom, QRect whole = QRect());

// How many pixels the diffusion of a shadow image of the whole size carries
// a pixel's alpha away from it; 0 without a diffusion.
int ShadowDiffusionReach(const CKD_LayerObjBase& object, double zoom, QSize whole);

// The part of a shadow image of `whole` size to make so that its part
// `shown` comes out as in the whole: `shown` grown by the diffusion's reach,
// within the whole. A diffusion that reaches farther is cut to no more
// pixels than four times `drawn` (the part of the composite drawn) or 2^22,
// whichever is more: beyond, a pixel's alpha comes from so wide a blur that
// the cut edge changes it no more than by rounding. Empty for an empty `shown`.
QRect ShadowPartToMake(const CKD_LayerObjBase& object, double zoom, QSize whole, const QRect& shown, QSize drawn);
