#pragma once
// What the photo pool's source files share (CQVXAutoPhotoPool.cpp: the items,
// adding and taking over; CQVXAutoPhotoPool_Order.cpp: moving, turning,
// searching and sorting; CQVXAutoPhotoPool_Loading.cpp: the picture loader and
// the folder watch). Only they include it.

#include "platform/AppMessage.h"

#include <QtGlobal>

// From the folder watchers to the pool's receiver; lParam the folder (a
// QString, valid during the call).
constexpr UINT WM_QVX_POOLFOLDERCHANGED = WM_APP + 0x1A0;
// Reads of a photo that is still being written are tried this often.
constexpr int kPoolMaxRetries = 3;
// Files whose facts one thread reads at a time when photos are added.
constexpr int kPoolItemsABand = 8;
// Write times closer than this are one write.
constexpr qint64 kPoolHalfSecondMs = 500;

// The angle in [0, 360).
inline double NormalizePoolAngle(double angle)
{
    while (angle >= 360.0)
        angle -= 360.0;
    while (angle < 0.0)
        angle += 360.0;
    return angle;
}
