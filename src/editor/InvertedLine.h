#pragma once
// A line drawn over the page view by inverting what lies under the pen (not
// source XOR destination, no antialiasing): drawn twice it leaves the image as
// it was, and a coloured pen shows its own colour on white. The view's
// overlay and the tool input's drag feedback draw with it.

#include "platform/WinTypes.h"

class QPainter;
class QPen;

void QVXDrawInvertedLine(QPainter& painter, POINT from, POINT to, const QPen& pen);
