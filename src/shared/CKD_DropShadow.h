#pragma once
// The drop-shadow settings of a layer object. Lengths are percentages of the
// object (distance of sqrt(width x height), size of each side); the angle is in
// degrees, 0 to the right and 90 straight up.

#include "shared/CKD_GradientFill.h"

#include "platform/WinTypes.h"

struct CKD_DropShadow {
    int enable = 0;
    int distance = 1;
    double angle = 0.0;
    int size = 1;
    // Blur radius in page pixels at zoom 1, and extra room around the shadow image.
    int diffusion = 0;
    // When enabled, colours the shadow instead of `color`.
    CKD_GradientFill gradient;
    // Its alpha is the shadow's opacity.
    COLORREF color = 0xFF000000;

    // A shadow that would paint something: wanted, and either a gradient or a
    // colour that is not fully transparent.
    bool IsActive() const { return enable != 0 && (gradient.enable != 0 || GetAValue(color) != 0); }
};
