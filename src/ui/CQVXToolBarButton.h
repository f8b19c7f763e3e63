#pragma once
// A plain toolbar button with an enabled flag of its own: a button that is
// not enabled is drawn as before, but the bar ignores presses on it.

#include "ui/CQVXToolBarButtonBase.h"

class CQVXToolBarButton : public CQVXToolBarButtonBase {
public:
    CQVXToolBarButton() = default;
    CQVXToolBarButton(UINT command, int image, UINT style);

    virtual void EnableWindow(bool enable);
    virtual bool IsEnabled() const { return m_enabled; }

private:
    bool m_enabled = true;
};
