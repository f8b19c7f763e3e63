#pragma once
// A two-state icon button: four more icons for the checked state, each
// falling back to its unchecked counterpart. A click flips the state before
// the parent hears of it. The background is always the background colour.

#include "ui/CQVXIconButton.h"

class CQVXCheckButton : public CQVXIconButton {
public:
    explicit CQVXCheckButton(QWidget* parent = nullptr);

    virtual void SetCheck(int state);
    virtual int GetCheck() const { return m_nCheck; }

    const QPixmap* ChooseIcon(UINT itemState, bool hover) const override;

    QPixmap m_hIconCheckedNormal;
    QPixmap m_hIconCheckedPressed;
    QPixmap m_hIconCheckedDisabled;
    QPixmap m_hIconCheckedHover;

protected:
    void DrawBackground(QPainter& painter) override;

private:
    int m_nCheck = 0;
};
