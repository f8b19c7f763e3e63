#pragma once
// The page model's pictures by number (icons and PNG pictures of the marks and
// controls drawn on page objects). They live in a static library, so they are
// registered on first use.

#include "platform/WinTypes.h"

#include <QImage>

class QPainter;
class QRectF;

#include <memory>

// The icon ":/res/icon/<id>.svg" rendered at width x height (premultiplied
// ARGB), the way an icon is loaded at a chosen size; null when there is no
// such icon or the size is not positive.
QImage LoadModelIcon(UINT id, int width, int height);

// The icon ":/res/icon/<id>.svg" drawn into `target` with the painter's
// transform and opacity; false when there is no such icon.
bool DrawModelIcon(UINT id, QPainter& painter, const QRectF& target);

// The PNG picture ":/res/png/<id>.png"; null when there is none.
std::unique_ptr<QImage> LoadModelPng(UINT id);
