#pragma once
// Owner drawing through the shared back buffer with a lambda instead of a
// callback and a data pointer. The painter the lambda gets draws in the
// target's coordinates.

#include "platform/WinTypes.h"

#include <functional>

class QPainter;
class QWidget;

void DrawThroughBackBuffer(QPainter& target, const RECT& rect, QWidget* control,
                           const std::function<void(QPainter&)>& draw);
