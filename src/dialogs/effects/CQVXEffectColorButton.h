#pragma once
// The colour button of the effect pages. It shows the display colour of the
// page's colour but opens the picker with the page's own colour, the picker
// colour, which the page keeps up to date; a cancelled picker sends the
// parent WM_QVX_COLORPICKED with that colour and lParam 0, so the objects
// take the page's colour again. Opening with the shown colour would move the
// colour by one display conversion at every OK.

#include "ui/CQVXColorButton.h"

class CQVXEffectColorButton : public CQVXColorButton {
public:
    explicit CQVXEffectColorButton(QWidget* parent = nullptr) : CQVXColorButton(parent) {}

    COLORREF GetPickerColor() const { return m_pickerColor; }
    void SetPickerColor(COLORREF colour) { m_pickerColor = colour; }

    void OnShowColorPopup() override;

private:
    COLORREF m_pickerColor = 0;
};
