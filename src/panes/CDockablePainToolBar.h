#pragma once
// The toolbar at the top of a docking pane. Its buttons flow left to right
// and wrap into rows of 24 pixels when the pane is narrow; the size-slider
// button every pane has (ID_QVX_PANE_MENU) stays pinned at the top right.
// Commands go to the pane (the bar's owner).
#include "ui/ProgramCommands.h"
#include "ui/CQVXToolBar.h"

#include "platform/WinTypes.h"

#include <vector>

// One button as the flow layout sees it: its command and current rectangle
// (width 0: not shown).
struct TPaneToolButton {
    UINT command = 0;
    RECT rect{};
};

class CDockablePainToolBar : public CQVXToolBar {
public:

    explicit CDockablePainToolBar(QWidget* parent = nullptr);

    // The flow layout between left and right (the usable right edge): each
    // placed button's rectangle goes to rects (same order; skipped buttons
    // keep theirs). The result is the largest right edge and the largest
    // bottom edge plus 5.
    static SIZE CalcFlowLayout(const std::vector<TPaneToolButton>& buttons, int left, int right,
                               std::vector<RECT>* rects);
    // The layout size of the bar's buttons over the client width.
    SIZE CalcLayoutSize(int clientLeft, int clientRight) const;
    // Moves the buttons to their flow positions.
    void AdjustLocations();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<TPaneToolButton> CollectButtons() const;
};
