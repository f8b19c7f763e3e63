#pragma once
// Initial sizes of the frame's panes and where its two tool bars float at
// first. Plain code.

#include "platform/WinTypes.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

struct TPaneCell {
    int width = 0;
    int height = 0;
};

// Cell of a pane's thumbnail list for a thumbnail size in percent.
TPaneCell PaneCellForThumbSize(int percent);

struct TPaneSizeContext {
    int vScrollArrow = 0; // height of a vertical scroll bar's arrow
    int hScrollArrow = 0; // width of a horizontal scroll bar's arrow
    int topCount = 0;     // panes the layout places on top
    int bottomCount = 0;  // and on the bottom
};

// Initial size of a fixed pane on side (the organizer's list needs more room).
QSize InitialPaneSize(DWORD side, const TPaneCell& cell, bool organizer, const TPaneSizeContext& context);
// Initial size of a folder pane: built from the organizer's cell.
QSize InitialFolderPaneSize(DWORD side, const TPaneCell& organizerCell, const TPaneSizeContext& context);
// Initial size of the Selvaro folder pane, on any side.
QSize InitialSelvaroPaneSize(const TPaneCell& cell, const TPaneSizeContext& context);

struct TToolBarPlacement {
    QPoint toolBar;
    QPoint alignBar;
    int toolBarLength = 0;
    int alignBarLength = 0;
    // Laid across instead of upright.
    bool horizontal = false;
};

// First floating place and length of the tool bar and the align tool bar.
TToolBarPlacement FloatingToolBarPlacement(const QString& languageId, int lines, int workAreaLeft);
// Where the two bars float at a first start and after the pane layout is
// reset: just inside the top-left corner of the page window area `pageArea`
// (screen coordinates), so that they cover no pane, with the lengths of
// FloatingToolBarPlacement. Upright side by side where the area is tall
// enough for them; otherwise laid across its top, side by side where the
// area is wide enough, else one below the other. Each place is the top-left
// corner of a bar's window frame; `thickness` is a bar's window width
// upright (its height across), title and borders included.
TToolBarPlacement FirstToolBarPlacement(const QRect& pageArea, int lines, int thickness);
