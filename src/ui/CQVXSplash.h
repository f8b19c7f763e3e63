#pragma once
// The control dialog of the splash: it carries no controls, so the whole
// splash picture shows through it.

#include "ui/CStandardDialog.h"

class CQVXSplash : public CStandardDialog {
public:
    static constexpr UINT IDD = 916;
    static constexpr COLORREF kKeyColour = RGB(0, 255, 0);

    explicit CQVXSplash(QWidget* parent);
};
