#pragma once
// The path-gradient fill, which Qt has no brush for: the centre colour at the
// centroid of the outline, blending along straight rays to the surround colour
// on the outline. A point's share of the surround colour is its distance from
// the centre divided by the distance of the outline along the same ray; points
// beyond the outline get the surround colour.

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QTransform>

class QPainter;

// The centroid of the area the path's outline encloses; the centre of its
// bounds when that area is empty.
QPointF PathGradientCentre(const QPainterPath& path);

// The blend of the path (in world units) sampled at the centres of the device
// pixels of `area`, as a straight ARGB image of the area's size; `toDevice`
// maps world units to device pixels. Colours are interpolated channel by
// channel, alpha included. A null image when the transform cannot be inverted.
QImage RenderPathGradient(const QPainterPath& path, QRgb centreColour, QRgb surroundColour, const QRect& area,
                          const QTransform& toDevice = QTransform());

// Fills `area` (world units) with the blend of `path`. The blend is computed
// in device pixels and only where the painter's device can show it, so it
// stays sharp under any transform and costs no more than the visible part.
void FillPathGradient(QPainter& painter, const QPainterPath& path, QRgb centreColour, QRgb surroundColour,
                      const QPainterPath& area);
