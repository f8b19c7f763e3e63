#pragma once
// Colours of layer objects: a COLORREF (red in the low byte) with the opacity in
// the top byte, 255 opaque. Qt wants red in the high colour byte, so the value
// is turned around only at the moment a brush or pen is made.

#include "platform/WinTypes.h"

#include <QColor>
#include <QRgb>

// The layer colour as a Qt ARGB value (red and blue bytes exchanged).
constexpr QRgb LayerColorToArgb(COLORREF colour)
{
    return (colour & 0xFF00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
}

inline QColor LayerColorToQColor(COLORREF colour) { return QColor::fromRgba(LayerColorToArgb(colour)); }

// The same colour fully opaque, for callers that pass plain COLORREF values
// (top byte 0) through the objects' colour management.
constexpr COLORREF MakeOpaqueColor(COLORREF colour) { return colour | 0xFF000000u; }

// The 24 colour bits without the opacity.
constexpr COLORREF GetColorRgb(COLORREF colour) { return colour & 0x00FFFFFFu; }
