#pragma once
// The path-gradient fill, which Qt has no brush for: the centre colour at the
// centroid of the outline, blending along straight rays to the surround colour
// on the outline. A point's share of the surround colour is its distance from
// the centre divided by the distance of the outline along the same ray; points
// beyond the outline get the surround colour.

#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QRgb>

// The centroid of the area the path's outline encloses; the centre of its
// bounds when that area is empty.
QPointF PathGradientCentre(const QPainterPath& path);

// The blend sampled at the pixel centres of `area` (world units), as a straight
// ARGB image of the area's size. Colours are interpolated channel by channel,
// alpha included.
QImage RenderPathGradient(const QPainterPath& path, QRgb centreColour, QRgb surroundColour, const QRect& area);

// A brush that paints the blend in the path's own coordinates; fill the path
// with it. Null brush style for a path without points.
QBrush MakePathGradientBrush(const QPainterPath& path, QRgb centreColour, QRgb surroundColour);
