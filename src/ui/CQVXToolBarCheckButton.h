#pragma once
// A check-box toolbar button with an enabled and a clickable flag of its
// own. Neither changes the drawing: the bar ignores presses on a button that
// is not enabled, and presses, releases and double clicks on one that is not
// clickable, so its check state then changes only by the owner's hand.

#include "ui/CQVXToolBarButtonBase.h"

class CQVXToolBarCheckButton : public CQVXToolBarButtonBase {
public:
    CQVXToolBarCheckButton();
    CQVXToolBarCheckButton(UINT command, int image, UINT style);

    virtual void EnableWindow(bool enable);
    virtual bool IsEnabled() const { return m_enabled; }

    bool m_bClickable = true;

private:
    bool m_enabled = true;
};
