#pragma once
// The layout choice opened above a page cell of the automatic layout's
// strip. It keeps what the strip hands it (the page, its place on the
// screen, the layout folder and the three options kept between openings)
// and whether a layout was dropped from it. Its window is not made here.

#include "platform/WinTypes.h"

#include <QString>

#include <array>

class CQVXAutoLayoutBoxDlg {
public:
    int m_pageIndex = -1; // the book's page the choice serves
    RECT m_rect{};        // screen coordinates
    POINT m_tail{};
    QString m_folder;
    std::array<int, 3> m_options{0, 0, 0};
    bool m_boxDropped = false;

    // Whether the dialog's window exists.
    bool IsWindowOpen() const { return false; }
};
