#pragma once
// A button that shows a colour and opens the program's colour picker when
// clicked. A confirmed choice becomes the button's colour and the parent gets
// WM_COMMAND (id, BN_CLICKED); a cancelled one (also when no picker is
// installed) sends the parent WM_QVX_COLORPICKED with the unchanged colour and
// lParam 0.

#include "platform/WinTypes.h"

#include <QAbstractButton>

class CQVXColorButton : public QAbstractButton {
public:
    explicit CQVXColorButton(QWidget* parent = nullptr);

    COLORREF GetColor() const { return m_Color; }
    // Stores the colour and repaints; tells nobody.
    void SetColor(COLORREF color);

    // Runs the picker; called for every click.
    virtual void OnShowColorPopup();

protected:
    // Stores, repaints and notifies the parent.
    void UpdateColor(COLORREF color);

    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_Color = 0;
};
