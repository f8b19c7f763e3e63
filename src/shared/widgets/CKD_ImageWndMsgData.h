#pragma once
// The record an image window hands to its owner with every mouse
// notification: where the mouse is, on the client and on the image, what part
// of the image is visible and the colour under the mouse. Derived windows
// carry one more value in the extra field.

#include "platform/WinTypes.h"

#include <cstdint>

class CKD_ImageWndMsgData {
public:
    virtual ~CKD_ImageWndMsgData() = default;

    virtual void Clear()
    {
        clientPoint = POINT{};
        imageX = imageY = 0.0;
        visibleLeft = visibleTop = visibleRight = visibleBottom = 0.0;
        color = 0xFFFFFF;
        ClearExtra();
    }
    virtual void ClearExtra() { extra = 0; }

    POINT clientPoint{};
    double imageX = 0.0;
    double imageY = 0.0;
    double visibleLeft = 0.0;
    double visibleTop = 0.0;
    double visibleRight = 0.0;
    double visibleBottom = 0.0;
    // The bitmap pixel (GetDibPixel), 0xFFFFFFFF outside the bitmap.
    COLORREF color = 0xFFFFFF;
    std::int64_t extra = 0;
};
