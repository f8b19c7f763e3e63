#pragma once
// The theme's choices that depend only on state: which frame of a button
// strip to draw, which strip a bar's buttons use, and the combo box colours.

#include "platform/WinTypes.h"
#include "ui/ThemeStyle.h"

// What a bar is, as the bar declares it when it is built (see
// CQVXVisualManager::SetBarKind); an undeclared bar is Other.
enum class BarKind { Other = 0, MainToolBar, PropertyToolBar, PaneToolBar, MenuBar };

constexpr int kNoFrame = -1;

// The frame of a toolbar-button strip for a button in this state, or kNoFrame
// when the button gets no background.
int ButtonInteriorFrame(bool checked, bool disabled, bool pressed, bool highlighted);

// The strip the buttons of a bar of this kind are drawn from.
ThemeImage ButtonStripFor(BarKind kind);

COLORREF ComboBorderColor(const ThemeStyle& style, bool disabled, bool dropped, bool highlighted);

struct ComboButtonColors {
    COLORREF start;
    COLORREF finish;
    COLORREF border;  // kNoColor: no frame
};
ComboButtonColors ComboDropButtonColors(const ThemeStyle& style, bool disabled, bool dropped, bool highlighted);

// The frame of the combo-button strip, when the theme has one.
int ComboButtonImageFrame(bool disabled, bool dropped, bool highlighted);
