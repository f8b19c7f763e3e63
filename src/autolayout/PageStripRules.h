#pragma once
// The plain rules of the page strips (the automatic layout's and the
// organizer's): where a dragged page lands and whether it may, the strips'
// scroll model of 0 to 32767 over their total width, and the automatic
// strip's own steps (shuffle numbers, its previous and into-view scrolls,
// the photos of a page, the place of the layout choice). Pixels unless said
// otherwise; rectangles exclude right and bottom.

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <vector>

// The position a page dragged from `from` takes when dropped on the cell at
// `target`, left or right of its middle.
int OrgPageMoveTarget(int from, int target, bool rightHalf);
// The cells' page kinds (white-base names) after moving the cell at from to
// position to.
QStringList MovedPageKinds(const QStringList& cellKinds, int from, int to);
// A move is offered when it changes the position and every page keeps its
// kind: the moved kinds, without empty names, equal the strip's kinds
// position by position (without case).
bool IsOrgPageMoveAllowed(const QStringList& cellKinds, const QStringList& stripKinds, int from, int to);

// The strip's scroll state. The organizer strip scrolls on a fixed scale of
// 0 to 32767 over its total width; the delete strip scrolls in pixels.
constexpr int kOrgStripRange = 32767;
struct TOrgStripScroll {
    double scale = 1.0; // scroll units per pixel
    int range = 0;      // the largest position plus the page
    int page = 0;
    int pos = 0;
    int MaxPos() const { return range - page; }
    // The pixel offset of the position.
    int Offset() const;
    // The position of a pixel offset.
    int PosOf(double offset) const;
};
// Scaled: range 32767, scale 32767 / total width, page the client width on
// that scale or the whole range when all cells fit. Pixels: range the total
// width, page min(client width, total width). The old position is kept
// within range - page.
TOrgStripScroll ComputeOrgStripScroll(int totalWidth, int clientWidth, int oldPos, bool scaled);

// Scroll codes of a strip's horizontal scrolling.
enum EOrgScrollCode { ORGSB_LINELEFT = 0, ORGSB_LINERIGHT = 1, ORGSB_PAGELEFT = 2, ORGSB_PAGERIGHT = 3,
                      ORGSB_THUMBPOSITION = 4, ORGSB_THUMBTRACK = 5 };
// The new position of a scroll by the code, clamped; -1 for a code that does
// not scroll. line is the line step in pixels.
int OrgStripScrollPos(const TOrgStripScroll& scroll, int code, int thumbPos, int line, int clientWidth);
// Page Up, Page Down, Home and End (Qt key codes); -1 for another key.
int OrgStripKeyPos(const TOrgStripScroll& scroll, int key);

// The next cell beyond the right edge ends at it; the position unchanged
// when every cell ends in view.
int OrgScrollToNextCellPos(const std::vector<RECT>& cells, int clientWidth, const TOrgStripScroll& scroll);

// ----- The automatic layout's strip ---------------------------------------

// The number of arrangements the shuffle button walks through for a page
// with n fillable boxes: min(n!, 1000), 0 for none.
int ShuffleArrangementCount(int fillable);
// The arrangement after `counter`: one more, back to 1 beyond the count.
int NextShuffleArrangement(int counter, int fillable);

// A page cell dragged over another: where it would go (counted without the
// dragged cell) and whether the shapes of the pages stay in order.
struct TAutoPageDragOver {
    int position = -1;
    bool allowed = false;
};
// cellKinds are the white-base names of the shown cells, stripKinds the
// strip's list of the shown pages' (non-empty) names; s the dragged and e
// the target cell's shown index.
TAutoPageDragOver DecideAutoPageDragOver(const QStringList& cellKinds, const QStringList& stripKinds, int s, int e,
                                         bool rightHalf);
// The shown index a dropped page moves to, or -1 when it stays.
int AutoPageDropTarget(int s, int target, bool rightHalf);

// The previous button: the view starts where the cell before the first one
// reaching into view begins; 0 at the first cell or without cells.
int AutoScrollToPreviousCellPos(const std::vector<RECT>& cells, const TOrgStripScroll& scroll);
// The position that shows the cell: the first and last go to the ends,
// others are scrolled just into view.
int AutoScrollCellIntoViewPos(const std::vector<RECT>& cells, int index, int clientWidth, const TOrgStripScroll& scroll);

// One page of the working book as the strip reads it.
struct TAutoStripPage {
    bool marked = false; // takes part in the automatic layout
    int filled = 0;      // fillable image boxes holding a photo
};
// The pool positions of the photos on shown page `shown`: the photos lie in
// pool order over the shown pages; a walk that ends before the shown page
// reaches the last page.
std::vector<int> CollectPagePhotoPositions(const std::vector<TAutoStripPage>& pages, int shown);

// The layout choice dialog above a cell (screen coordinates): half a monitor
// wide, 200 high, centred over the cell and kept 5 pixels inside the
// monitor's left or right edge; tail is the point of its tail.
RECT LayoutChooserRect(const RECT& monitor, const RECT& cell, POINT* tail);

// The render slots: 1 with one processor, 2 with up to four, else 4.
int PageRenderSlotCount(int processors);
