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

// The extent a side's first pane docks at: its own (`wanted`, a column's
// width or a row's height), but on a screen whose free area is `room` no
// more than 30 % of its width for a column and a quarter of its height for
// a row, so that on a small screen or at a large scale the page window
// keeps a share of the window. An empty room leaves it as it is.
int FirstDockExtent(int wanted, bool column, const QSize& room);
// A pane's first size on `side` with that extent (no side: as it is).
QSize FitFirstPaneSize(const QSize& size, DWORD side, const QSize& room);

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
// upright (its height across), title and borders included. Laid across, the
// bars keep at least three quarters of the area's height free for the page;
// where the area is too low for that (a small screen, a large scale), they
// lie over the panes next to it instead, which cover less of what the user
// works on than the page itself: just above the area where the panes above
// it leave `roomAbove` pixels for them, else just below it in `roomBelow`,
// else the tool bar above and the align bar below, else inside its top
// after all.
TToolBarPlacement FirstToolBarPlacement(const QRect& pageArea, int lines, int thickness, int roomAbove = 0,
                                        int roomBelow = 0);
// The size a floating bar's window is restored at from the size `stored`
// it had: across the bar its thickness, `content` being the bar's whole
// size; along it the stored length, at least the bar's whole length and at
// most the longer of that and its first-start length `firstLength`. A
// stored size is what the window last had, which a docked bar floated again
// makes as large as the side it was docked to; the bar never fills more.
// Neither side exceeds the screen's free area `room` (an empty room bounds
// nothing).
QSize RestoredFloatingBarSize(const QSize& stored, const QSize& content, int firstLength, bool horizontal,
                              const QSize& room);
