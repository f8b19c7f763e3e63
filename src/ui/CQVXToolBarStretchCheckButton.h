#pragma once
// The check-box variant of the stretch button; the bar toggles it or treats
// it as part of a radio group like any check-box button.

#include "ui/CQVXToolBarStretchButton.h"

class CQVXToolBarStretchCheckButton : public CQVXToolBarStretchButton {
public:
    CQVXToolBarStretchCheckButton() { m_nStyle |= TBBS_CHECKBOX; }
    CQVXToolBarStretchCheckButton(UINT command, int image, UINT style, int width)
        : CQVXToolBarStretchButton(command, image, style | TBBS_CHECKBOX, width)
    {
    }
};
