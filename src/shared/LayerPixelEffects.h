#pragma once
// The per-pixel steps of the layer effects, on straight-alpha ARGB32 images:
// turning a rendering into its shadow, multiplying a transparency pattern and
// a mask into the alpha, and mirroring. Integer arithmetic per pixel, so the
// same page gives the same pixels everywhere.

#include <QImage>
#include <QRgb>

// A transparent ARGB32 image; a null image for a size that is not positive or
// cannot be allocated.
QImage NewLayerBitmap(int width, int height);

// The image flipped by layer mirror flags: 1 left-right, 16 top-bottom, 17 both.
// Any other value leaves it as it is.
QImage MirrorLayerImage(const QImage& image, int mirror);

// Recolours a rendering as its shadow. Colour comes from the pattern (same size
// as the bitmap) or, without one, from `colour`. The pixel's alpha a meets the
// pattern alpha p: a stays when it is 0 or p is 255; else 0 when p is 0, p when
// a is 255, otherwise min(255, a * p / 256 + 1).
void ApplyShadowPattern(QImage& bitmap, const QImage* pattern, QRgb colour);

// Multiplies the alpha of every non-transparent pixel by the pattern's alpha
// and then by the mask's blue channel (its grey value), each when given (ARGB32,
// the bitmap's size): a value v other than 255 turns a into v when v is 0 or a
// is 255, else into round(a * v / 255). Colours are not touched.
void MultiplyAlphaPattern(QImage& bitmap, const QImage* pattern, const QImage* mask);

// Softens the alpha of an ARGB32 bitmap in place by BoxBlurDib of `radius`,
// giving exactly the alpha that blurring the bitmap's bottom-up record and
// turning it back gives (the blur's taps lean one way, so the row order
// matters). Other formats are converted to ARGB32 first; colours stay.
void BlurLayerAlpha(QImage& bitmap, int radius);

class QPainter;
class QRectF;
class QSize;

// Draws a straight-alpha layer image into `target`, as painter.drawImage does,
// to the same bytes. Onto a premultiplied or opaque 32-bit image, moved or
// scaled only, the painter would premultiply every pixel as it blends; the
// layer is premultiplied here once, by the same rule, and takes the painter's
// faster path. The image may be converted in place.
void DrawLayerImage(QPainter& painter, const QRectF& target, QImage& image);

// The straight-alpha ARGB32 image premultiplied in place, as DrawLayerImage
// premultiplies it before drawing it: for a layer made ahead of its drawing.
void PremultiplyLayerImage(QImage& image);

// Whether DrawLayerImage would draw a straight-alpha ARGB32 image of `size`
// into `target` premultiplied: what a kept premultiplied form of the image may
// be drawn in place of it.
bool DrawsLayerPremultiplied(const QPainter& painter, const QRectF& target, const QSize& size);
