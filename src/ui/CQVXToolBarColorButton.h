#pragma once
// A toolbar button that shows a swatch of its colour as it will print on the
// user's display: from the active book's colour space (the built-in sRGB
// profile when no book is open or its profile is missing) to the display
// profile (sRGB when that is missing).

#include "ui/CQVXToolBarButtonBase.h"

class CQVXToolBarColorButton : public CQVXToolBarButtonBase {
public:
    CQVXToolBarColorButton() = default;
    CQVXToolBarColorButton(UINT command, int image, UINT style);

    void OnDraw(QPainter& painter, const TQVXButtonPaint& paint) override;

    COLORREF m_color = RGB(0, 0, 0);
};

// The swatch's colour for the display.
COLORREF ColorSwatchDisplayColor(COLORREF color);
