#pragma once
// Where a new free page window (page windows not shown as tabs) goes in the
// page-window area: the cascade of document windows, each one a step (its
// title bar's height) below and to the right of the one opened before it,
// starting again at the area's top-left corner when the next one would leave
// the area, so that every new window opens whole in view. Pixels of the area.

#include <QPoint>
#include <QSize>

// `open`: the free windows already open in the area.
QPoint CascadedWindowPlace(QSize area, QSize window, int open, int step);
