#pragma once
// Drawing of the page's rectangles and ellipses with their drop shadow and
// mirroring as one composite (the figure itself is the shapes' DrawContent).
// Device pixels are page coordinates times the zoom plus the origin.

#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

#include <QImage>

#include <cstdint>
#include <vector>

class CKD_LayerObject_Shape;
class QPainter;

// Draws the shape with its drop shadow and mirroring. The shadow source is
// drawn at most 320 pixels on its longer side unless the page is a render
// copy. The off-screen bitmaps are made only for the part of the painter's
// device (within its clip) that they reach, whatever the shape's size, and
// give that part the pixels of the whole. Returns what drawing the shape
// itself returned.
bool DrawShapeWithShadow(CKD_LayerObject_Shape& shape, QPainter& painter, double zoom, CKD_PointW origin,
                         CKD_RectW clip);

// Clears the alpha of the composite's pixels that belong to a transparent
// shape, so that the shadow does not show through it; `shadowAlpha` holds the
// alpha of the shadow alone, one byte per composite pixel. A solid
// transparency (kind -1) clears every shape pixel; other kinds keep the
// edges of each run and of each band of rows where the shape starts or ends.
// A solid transparency counts a pixel as the shape's only where the two alphas
// differ by more than a quarter of the composite's, unless `exactEdges` (any
// difference counts, for objects whose own alpha has soft edges).
void KnockOutShadowUnderShape(QImage& composite, const std::vector<std::uint8_t>& shadowAlpha, int transparencyKind,
                              bool exactEdges = false);
