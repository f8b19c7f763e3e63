#pragma once
// The decisions of the organizer's thumbnail grid, kept apart from the
// window: cell geometry of the size scale, captions, colour labels, use-count
// badges, the tooltip, the enabling of the item menu, the removal of unplaced
// photos, the arrow keys and the selection made by a click. All rectangles
// exclude right and bottom and are relative to the cell.

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CQVXOrgThumbnailData;

struct TOrgCellGeometry {
    SIZE cell{};
    SIZE spacing{10, 10};
    POINT margin{2, 2};
    RECT image{};
    RECT text{}; // empty without captions
};

// The size scale's bounds and the one used when none is stored.
constexpr int kOrgMinThumbSize = 15;
constexpr int kOrgMaxThumbSize = 200;
constexpr int kOrgDefaultThumbSize = 50;

// False (out untouched) for a size outside 15 to 200. Selvaro mode makes the
// captioned cell 25 pixels taller for the folder line.
bool ComputeOrgCellGeometry(int size, bool selvaro, bool captions, TOrgCellGeometry* out);
// The size scale a cell width came from.
int OrgSizeFromCellWidth(int cellWidth);

// The display name without its last "." and what follows, unless extensions
// are shown.
QString OrgCaption(const QString& displayName, bool showExtension);

// The rating band under the picture: shown when the rate has a text or the
// label is not grey. The label area of a text rectangle, and the keyword
// line's area.
bool IsOrgLabelShown(int rate, int label);
RECT OrgLabelArea(const RECT& text);
RECT OrgKeywordArea(const RECT& text);
// The fill of a label 1 to 5; false for any other label (nothing painted).
bool GetOrgLabelColour(int label, COLORREF* colour);

// The badge icon of a number of placements: 681 to 689 for 1 to 9, 690
// beyond; 0 for none.
UINT OrgUseCountBadge(int uses);

// Five lines: name, pixel size, size in KB, shooting date, keywords.
QString OrgTooltipText(const CQVXOrgThumbnailData& record);

// The item menu: opening the folder needs exactly one photo selected in the
// current view; choosing a program is greyed when the first selected photo
// lies in the cache folder.
struct TOrgItemMenuState {
    bool openFolderEnabled = false;
    bool chooseProgramEnabled = true;
};
TOrgItemMenuState GetOrgItemMenuState(const QStringList& viewSelection, const QString& cacheFolder);

// The paths of the records placed nowhere (use count 0), in order.
QStringList CollectUnplacedPaths(const QStringList& paths, const std::function<int(const QString&)>& useCount);

// The item an arrow key (Qt key code) moves the focus to in the vertical
// flow; -1 when it would leave the list or stay put.
int OrgArrowTarget(int key, int focus, int columns, int count);
// The first visible index that shows the target: its row first when moving
// back above the view, last when moving forward below it.
int OrgFirstVisibleFor(int target, int firstVisible, int columns, int rows);

// A left click's effect on the selection (one flag per item) and the focus.
struct TOrgClick {
    int hit = -1;          // the item under the press; -1 none
    bool ctrl = false;     // only when multiple selection is allowed
    bool shift = false;
    bool dragFollows = false; // the mouse moved away before the release
};
struct TOrgClickResult {
    int focus = -1;
    bool dragPending = false;  // a drag of the selection starts
    bool rubberBand = false;   // a rubber band starts (the caller allows it)
    bool notifyNow = false;    // the activation and selection notices go out at once
};
TOrgClickResult ApplyOrgClick(std::vector<bool>& selected, int focus, const TOrgClick& click, bool rubberBandAllowed);
