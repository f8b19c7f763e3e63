#pragma once
// The large photo of the organizer's enlarged view. It is the automatic
// layout's enlarged photo: the same fitting, frame, hold at 100 % with
// panning, stepping, preview and return, told to the parent by the same
// message numbers under the organizer's names (the view dialog's header).
// The view hands it the photo already turned and in display colours.

#include "autolayout/CQVXAutoImageWnd.h"

class CQVXOrgImageWnd : public CQVXAutoImageWnd {
public:
    using CQVXAutoImageWnd::CQVXAutoImageWnd;

    // Degrees the shown photo was turned by (0 when none is shown).
    void SetRotation(double rotation) { SetAngle(rotation); }
    double GetRotation() const { return GetAngle(); }
    // While the button holds the photo at 100 %.
    bool IsHolding() const { return IsDragging(); }
};
