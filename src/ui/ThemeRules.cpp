/*
 * Maps button, bar and combo box states to strip frames, image slots and colours. The functions
 * keep no state of their own and take colours from the ThemeStyle passed in. The three combo box
 * functions test disabled, then dropped, then highlighted, so border, button colours and frame
 * agree for the same flags.
 */
#include "ui/ThemeRules.h"

// Disabled answers at once, with 0 when checked and kNoFrame otherwise; after that, pressed wins
// over highlighted.
int ButtonInteriorFrame(bool checked, bool disabled, bool pressed, bool highlighted)
{
    int index = kNoFrame;
    if (checked) {
        if (disabled)
            return 0;
        // The 3 is only a marker for the step below: checked and highlighted ends as 4, checked
        // and pressed as 2.
        if (pressed || highlighted)
            index = 3;
    } else if (disabled) {
        return kNoFrame;
    }
    if (pressed)
        index = 2;
    else if (highlighted)
        index = (index == 3) ? 4 : 1;
    return index;
}

ThemeImage ButtonStripFor(BarKind kind)
{
    switch (kind) {
    case BarKind::MainToolBar:
        return ThemeImage::MainToolBarButton;
    case BarKind::PropertyToolBar:
        return ThemeImage::PropertyToolBarButton;
    case BarKind::PaneToolBar:
        return ThemeImage::PaneToolBarButton;
    case BarKind::Other:
    case BarKind::MenuBar:
        break;
    }
    return ThemeImage::ToolBarButton;
}

COLORREF ComboBorderColor(const ThemeStyle& style, bool disabled, bool dropped, bool highlighted)
{
    if (disabled)
        return style.comboBorderDisabled;
    if (dropped)
        return style.comboBorderPressed;
    if (highlighted)
        return style.comboBorderHighlighted;
    return style.comboBorderNormal;
}

ComboButtonColors ComboDropButtonColors(const ThemeStyle& style, bool disabled, bool dropped, bool highlighted)
{
    if (disabled)
        return {style.comboStartDisabled, style.comboFinishDisabled, style.comboButtonBorderDisabled};
    if (dropped)
        return {style.comboStartPressed, style.comboFinishPressed, style.comboButtonBorderPressed};
    if (highlighted)
        return {style.comboStartHighlighted, style.comboFinishHighlighted, style.comboButtonBorderHighlighted};
    return {style.comboStartNormal, style.comboFinishNormal, style.comboButtonBorderNormal};
}

int ComboButtonImageFrame(bool disabled, bool dropped, bool highlighted)
{
    if (disabled)
        return 3;
    if (dropped)
        return 2;
    if (highlighted)
        return 1;
    return 0;
}
