#pragma once
// Where a photo window (the automatic layout's and the organizer's) puts its
// top bar, its bottom bar and its view dialogs.

#include <QRect>
#include <QSize>

struct SPhotoWindowLayout {
    QRect top;
    QRect bottom;
    QRect views;
};

// The places in a window of `size`; no width or height below 0.
SPhotoWindowLayout LayOutPhotoWindow(QSize size);
