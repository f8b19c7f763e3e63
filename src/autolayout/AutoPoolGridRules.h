#pragma once
// The decisions of the photo pool's grids, kept apart from the windows: what
// a cell shows, the drag data of the pool and where a drop moves the dragged
// photos, the item menu and the files handed to another program. The cell
// layout, captions, labels, keyword list, arrow keys and click selection are
// the scaled grids' own (ThumbnailGridRules.h).
// Rectangles exclude right and bottom and are relative to the cell.

#include "shared/widgets/ThumbnailGridRules.h"

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class CQVXAutoThumbnailData;

// Colours of the cells.
constexpr COLORREF kAutoGridBackground = RGB(255, 255, 255);
constexpr COLORREF kAutoStripBackground = RGB(238, 238, 238);
constexpr COLORREF kAutoGridSelected = RGB(221, 221, 221);
constexpr COLORREF kAutoStripSelected = RGB(170, 170, 170);
constexpr COLORREF kAutoUsedFrame = RGB(0, 156, 255);
constexpr COLORREF kAutoOutline = RGB(102, 102, 102);
constexpr COLORREF kAutoBorder = RGB(204, 204, 204);
constexpr COLORREF kAutoKeywordBox = RGB(238, 238, 238);
constexpr COLORREF kAutoCaptionText = RGB(51, 51, 51);

struct TAutoCellStyle {
    bool strip = false;    // the one-screen strip: grey cells, never captions
    bool captions = true;
    bool showExtension = false;
};

// What one cell shows.
struct TAutoCellContent {
    bool drawn = false; // false: the photo fails the search and nothing is drawn
    COLORREF background = kAutoGridBackground;
    bool selected = false;
    bool usedFrame = false;
    bool picture = false;  // false: only the outline of the picture's place
    bool captions = false; // the lines below are shown
    bool pill = false;
    COLORREF pillColour = 0;
    QString pillText;
    QString caption;
    QString keywords; // joined with ","
    bool dimmed = false; // the layout found no box for the photo
};
TAutoCellContent DescribeAutoCell(const CQVXAutoThumbnailData& item, bool hasPicture, const TAutoCellStyle& style);

// The tooltip of a photo, five lines: the name, "W x H pixel", the shot date
// ("date:YYYY/MM/DD hh:mm:ss", each field -1 without a date), the file size
// in KB and the keywords joined with ",".
QString AutoPoolTooltipText(const CQVXAutoThumbnailData& item);

// A pill wider than 60 pixels is drawn 60 wide about its middle.
RECT AutoPillRect(const RECT& area);

// The strings after the pool's drag tag: each dragged photo's grid index and
// image path.
QStringList MakeAutoDragStrings(const std::vector<std::pair<int, QString>>& photos);
// False for an odd count, an index that is not a plain decimal number or no
// pair at all.
bool ParseAutoDragStrings(const QStringList& strings, std::vector<std::pair<int, QString>>& photos);

// Where a drop before grid place dropIndex moves the photos at the dragged
// grid indexes. The place and the dragged photos become pool indexes first;
// a drop after the last shown photo inserts right after it. insertAt counts
// in the pool without the dragged photos. False when nothing is dragged or a
// grid index names no shown photo.
struct TAutoPoolMove {
    int insertAt = 0;
    std::vector<int> poolIndexes; // ascending, each once
};
bool PlanAutoPoolMove(int dropIndex, const std::vector<int>& shownPoolIndexes, const std::vector<int>& draggedGridIndexes,
                      TAutoPoolMove* out);

// The item menu: with every chosen photo in the cache folder (or none) only
// the turns and the removal; opening the folder needs exactly one photo.
struct TAutoItemMenuState {
    bool cacheOnly = true;
    bool openFolderEnabled = false;
};
TAutoItemMenuState GetAutoItemMenuState(const QStringList& chosenPaths,
                                        const std::function<bool(const QString&)>& inCache);
// The files handed to another program: the chosen paths outside the cache
// folder, each once, in order.
QStringList AutoOpenWithFiles(const QStringList& chosenPaths, const std::function<bool(const QString&)>& inCache);
