#pragma once
// The decisions the scaled thumbnail grids (the organizer's views, the
// automatic layout's pool) share, kept apart from the windows: the cell
// layout of a size scale, the caption of a name, the colour labels and the
// caption areas, the keyword list, the arrow keys, the row that shows an item
// and the selection made by a left click. The base grid's own arrow keys use
// the same moves. Rectangles exclude right and bottom and are relative to the
// cell.

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <vector>

struct TThumbCellGeometry {
    SIZE cell{};
    SIZE spacing{10, 10};
    POINT margin{2, 2};
    RECT image{};
    RECT text{}; // empty without captions
};

// The size scale's bounds and the one used when none is stored.
constexpr int kThumbMinScale = 15;
constexpr int kThumbMaxScale = 200;
constexpr int kThumbDefaultScale = 50;

// False (out untouched) for a size outside 15 to 200. Selvaro mode makes the
// captioned cell 25 pixels taller for the folder line.
bool ComputeThumbCellGeometry(int size, bool selvaro, bool captions, TThumbCellGeometry* out);
// The size scale a cell width came from.
int ThumbScaleFromCellWidth(int cellWidth);

// The display name without its last "." and what follows, unless extensions
// are shown.
QString ThumbCaption(const QString& displayName, bool showExtension);
// The fill of a label 1 to 5 (5 grey); false for any other label.
bool GetThumbLabelColour(int label, COLORREF* colour);
// The label band's and the keyword line's rectangles of a text rectangle.
RECT ThumbLabelArea(const RECT& text);
RECT ThumbKeywordArea(const RECT& text);

// Adds each keyword not in the list yet (compared without case) before the
// first entry that sorts after it in natural order (digit runs by value).
void AddThumbKeywords(QStringList& list, const QStringList& keywords);

// The item an arrow key (Qt key code) moves the focus to; -1 when it would
// stay or leave the list. Vertical flow moves by columns up and down, the
// one-row flow by rows sideways.
int ThumbArrowTarget(int key, int focus, int columns, int rows, int count, bool vertical);
// The first visible index that shows the target: its row first when it lies
// before the view, last when after it; unchanged when it is shown.
int ThumbFirstVisibleFor(int target, int firstVisible, int columns, int rows);

// The first visible index a rubber band held outside the window (`cursor`
// in client coordinates) scrolls to: one row, or one column of a one-row
// flow, towards the cursor, never before the first item nor past the place
// where the last whole page starts; -1 when the cursor is inside the window
// or the view cannot move that way.
int ThumbBandScrollTarget(POINT cursor, int width, int height, int firstVisible, int columns, int rows, int count,
                          bool vertical);

// A left click's effect on the selection (one flag per item) and the focus.
struct TThumbClick {
    int hit = -1;          // the item under the press; -1 none
    bool ctrl = false;     // only when multiple selection is allowed
    bool shift = false;
    bool dragFollows = false; // the mouse moved away before the release
};
struct TThumbClickResult {
    int focus = -1;
    bool dragPending = false; // a drag of the selection starts
    bool rubberBand = false;  // a rubber band starts (the caller allows it)
    bool notifyNow = false;   // the activation and selection notices go out at once
};
TThumbClickResult ApplyThumbClick(std::vector<bool>& selected, int focus, const TThumbClick& click,
                                  bool rubberBandAllowed);
