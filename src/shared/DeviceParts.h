#pragma once
// Off-screen bitmaps of page objects cut to the part of the device they can
// reach. An object's bitmap is a grid of pixels laid over its place on the
// device; only the grid's pixels under the painted part of the device are
// made, so an object far larger than the device costs no more than the
// device, and each part holds the pixels the whole grid would hold there.

#include <QRect>
#include <QRectF>
#include <QSize>

class QPainter;

// The part of the painter's coordinates that can reach its device: the
// device, narrowed by the painter's clip. Empty for a painter that cannot
// reach its device; a device other than an image, a pixmap or a widget is
// taken as reaching everywhere.
QRectF PaintedArea(const QPainter& painter);

// The part of a grid of `size` pixels laid over `place` (device
// coordinates) that `shown` needs, with `pad` pixels more on each side for
// the filtering between pixels; within the grid.
QRect GridPart(const QRectF& place, QSize size, const QRectF& shown, int pad);

// Where a part of a grid of `size` pixels laid over `place` lies.
QRectF PlaceOfPart(const QRectF& place, QSize size, const QRect& part);

// A part of an image the other way round under layer mirror flags (1
// left-right, 16 top-bottom, 17 both): the part of the image before the
// flip that becomes `part` after it.
QRect MirroredPart(const QRect& part, QSize size, int mirror);
