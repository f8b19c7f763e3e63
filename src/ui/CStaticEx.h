#pragma once
// A colour swatch: the colour framed in green when selected, in white
// otherwise. A click sends the parent WM_COMMAND (id, STN_CLICKED).

#include "platform/WinTypes.h"

#include <QWidget>

class CStaticEx : public QWidget {
public:
    static constexpr COLORREF SELECTED_FRAME = 0x24A61F;
    static constexpr COLORREF FRAME = 0xFFFFFF;

    explicit CStaticEx(QWidget* parent = nullptr);

    COLORREF m_crColor = 0;
    bool m_bSelected = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
