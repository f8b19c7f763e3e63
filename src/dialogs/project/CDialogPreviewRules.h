#pragma once
// The decisions of the book preview and the single-image preview that need no
// window: the page-list geometry, the page bar's position state, the page a
// navigation command goes to, the work-file names and the stepping through a
// thumbnail list. Pixels of the dialog's client area.

#include "platform/WinTypes.h"
#include "shared/CKD_RectW.h"

#include <QString>

#include <vector>

// What one page-list cell is computed from. Page size and area are in one
// unit (the white base's internal unit); only their proportions count.
struct TPreviewCellInput {
    RECT client{0, 0, 0, 0};
    int pageCount = 0;
    double pageWidth = 0.0;
    double pageHeight = 0.0;
    CKD_RectW area;
    int captionHeight = 0;
};

// Columns of the page list: the smallest b with b x b > count.
int PreviewColumnCount(int pageCount);
// The cell of page `index`: with areaOnly the finished area fitted into the
// page, raised by the caption height when the caption would not fit below
// it; else the page fitted into the cell. Empty for a book without pages.
RECT GetPreviewPageCellRect(const TPreviewCellInput& input, int index, bool areaOnly);

// The page's place among the pages shown, for the page bar: loaded holds one
// entry per page, 1 loaded, 0 not loaded, -1 for a missing page state (which
// ends each scan). 3 the only loaded page, 0 the first of several, 2 the last
// of several, 1 otherwise.
int PreviewPageState(const std::vector<int>& loaded, int current);
// The page a navigation command shows (1038 first, 1036 previous, 1051 next,
// 1082 last) over the same flags; -1 when there is none.
int PreviewNavigationTarget(const std::vector<int>& loaded, int current, int command);

// A caption or white-base name made fit to be part of a file name: "/", "\"
// and control characters become "_", and so do the names "." and "..".
QString PreviewFileNamePart(const QString& name);
// "<folder><caption>_<index, 4 digits>_Image.jpg" (finished image) or
// "..._Real.jpg" (actual size); the folder ends with "/".
QString PreviewPageImagePath(const QString& folder, const QString& caption, int index, bool actualSize);
// "<folder><white-base name>_<area id>_OverLap.jpg".
QString PreviewOverlapPath(const QString& folder, const QString& whiteBaseName, int areaId);

// Where the single-image preview stands in its list.
struct TPreviewImagePosition {
    int current = -1;           // index in the list; -1 none
    int selectionPosition = -1; // place among the selected items; -1 none
};
// One step forward or backward. With two or more selected items (their list
// indices in `selected`) the step cycles through them; else through the
// whole list of `itemCount` items. An empty list steps nowhere.
TPreviewImagePosition StepPreviewImage(int itemCount, const std::vector<int>& selected,
                                       TPreviewImagePosition position, bool forward);
