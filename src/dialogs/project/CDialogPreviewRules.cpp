/*
 * Works out the page-list cells, navigation targets, work-file names and list steps from the
 * passed values alone; nothing is kept between calls. The four scans over the loaded flags carry
 * both PreviewPageState and PreviewNavigationTarget, so for a page on show the bar offers a
 * direction exactly when its command finds a page. The page cells rest on PreviewColumnCount, and
 * both file-path builders pass their names through PreviewFileNamePart.
 */
#include "dialogs/project/CDialogPreviewRules.h"

#include "platform/Geometry.h"
#include "shared/GeometryUtils.h"

#include <cmath>

namespace {

int Round(double value)
{
    return int(std::lround(value));
}

// The loaded flag of a page; a missing state (-1) reads as the end.
bool IsShown(const std::vector<int>& loaded, int index)
{
    return index >= 0 && index < int(loaded.size()) && loaded[size_t(index)] == 1;
}

// The scan ends at the first -1: with the flags {1, -1, 1} both FirstLoaded and LastLoaded answer
// 0, and page 2 is not reached.
int FirstLoaded(const std::vector<int>& loaded)
{
    for (int i = 0; i < int(loaded.size()) && loaded[size_t(i)] >= 0; ++i)
        if (loaded[size_t(i)] == 1)
            return i;
    return -1;
}

int LastLoaded(const std::vector<int>& loaded)
{
    int last = -1;
    for (int i = 0; i < int(loaded.size()) && loaded[size_t(i)] >= 0; ++i)
        if (loaded[size_t(i)] == 1)
            last = i;
    return last;
}

int LoadedBelow(const std::vector<int>& loaded, int current)
{
    // A current beyond the list is cut to its end, so the scan starts at the last entry; a current
    // of 0 or less leaves nothing to scan and gives -1.
    for (int i = std::min(current, int(loaded.size())) - 1; i >= 0 && loaded[size_t(i)] >= 0; --i)
        if (loaded[size_t(i)] == 1)
            return i;
    return -1;
}

int LoadedAbove(const std::vector<int>& loaded, int current)
{
    for (int i = std::max(current + 1, 0); i < int(loaded.size()) && loaded[size_t(i)] >= 0; ++i)
        if (loaded[size_t(i)] == 1)
            return i;
    return -1;
}

} // namespace

int PreviewColumnCount(int pageCount)
{
    // 8 pages give 3 columns, 9 already give 4. A count of 0 or less gives 1, so the result can be
    // divided by.
    int columns = 1;
    while (columns * columns <= pageCount)
        ++columns;
    return columns;
}

RECT GetPreviewPageCellRect(const TPreviewCellInput& input, int index, bool areaOnly)
{
    const int n = input.pageCount;
    if (n <= 0)
        return RECT{0, 0, 0, 0};
    const int columns = PreviewColumnCount(n);
    const int rows = (n + columns - 1) / columns;
    const int width = RectWidth(input.client);
    const int height = RectHeight(input.client);
    // A twentieth of each column is kept free. A 1000 pixel client with 3 columns gives 333 / 20 =
    // 16 per column, so cells are (1000 - 48) / 3 = 317 wide. Cells are laid edge to edge, so the
    // spare pixels end up at the right and bottom of the client.
    const int cellWidth = (width - columns * ((width / columns) / 20)) / columns;
    const int cellHeight = (height - rows * ((height / rows) / 20)) / rows;
    RECT cell{input.client.left + cellWidth * (index % columns), input.client.top + cellHeight * (index / columns), 0,
              0};
    cell.right = cell.left + cellWidth;
    cell.bottom = cell.top + cellHeight;
    InflateRect(cell, -5, -5);

    const RECT pageSize{0, 0, Round(input.pageWidth), Round(input.pageHeight)};
    RECT page;
    FitRectKeepingAspect(&page, &cell, &pageSize, nullptr);
    const RECT areaSize{Round(input.area.left), Round(input.area.top), Round(input.area.right),
                        Round(input.area.bottom)};
    RECT area;
    FitRectKeepingAspect(&area, &page, &areaSize, nullptr);
    int captionSpace = 0;
    // For a cell 200 high, an area of 190 and a caption of 20, 200 < 210 holds and the bottom edge
    // moves up by 20; the top edge stays. The same space is taken from the whole page below, so
    // both variants leave room for the caption.
    if (RectHeight(cell) < RectHeight(area) + input.captionHeight) {
        area.bottom -= input.captionHeight;
        captionSpace = input.captionHeight;
    }
    if (areaOnly)
        return area;
    RECT refitted;
    FitRectKeepingAspect(&refitted, &cell, &page, nullptr);
    refitted.bottom -= captionSpace;
    return refitted;
}

int PreviewPageState(const std::vector<int>& loaded, int current)
{
    // With the flags {1, 0, 1, 1} page 0 gives state 0, page 2 gives 1 and page 3 gives 2. Page 1
    // is not loaded and gives 1 whatever its neighbours are.
    const bool shown = IsShown(loaded, current);
    const bool before = LoadedBelow(loaded, current) >= 0;
    const bool after = LoadedAbove(loaded, current) >= 0;
    if (shown && !before && !after)
        return 3;
    if (shown && !before)
        return 0;
    if (shown && !after)
        return 2;
    return 1;
}

int PreviewNavigationTarget(const std::vector<int>& loaded, int current, int command)
{
    switch (command) {
    case 1038:
        return FirstLoaded(loaded);
    case 1036:
        return LoadedBelow(loaded, current);
    case 1051:
        return LoadedAbove(loaded, current);
    case 1082:
        return LastLoaded(loaded);
    default:
        return -1;
    }
}

QString PreviewFileNamePart(const QString& name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString(name.size(), u'_');
    QString part = name;
    for (QChar& c : part) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    return part;
}

QString PreviewPageImagePath(const QString& folder, const QString& caption, int index, bool actualSize)
{
    // arg works on the literal alone, so a percent sign in the caption is not taken for a
    // placeholder. Index 7 becomes "_0007"; an index above 9999 keeps all its digits.
    return folder + PreviewFileNamePart(caption) + QStringLiteral("_%1").arg(index, 4, 10, QLatin1Char('0'))
           + (actualSize ? QStringLiteral("_Real.jpg") : QStringLiteral("_Image.jpg"));
}

QString PreviewOverlapPath(const QString& folder, const QString& whiteBaseName, int areaId)
{
    return folder + PreviewFileNamePart(whiteBaseName) + u'_' + QString::number(areaId)
           + QStringLiteral("_OverLap.jpg");
}

TPreviewImagePosition StepPreviewImage(int itemCount, const std::vector<int>& selected,
                                       TPreviewImagePosition position, bool forward)
{
    if (itemCount <= 0)
        return TPreviewImagePosition{};
    const int selectedCount = int(selected.size());
    if (selectedCount >= 2) {
        int place = position.selectionPosition;
        // An unset or outdated place starts over at the near end: forward at 0, backward at the
        // last. With the selection {2, 5, 9}, forward from place 2 goes to place 0, item 2.
        if (forward)
            place = (place < 0 || place >= selectedCount - 1) ? 0 : place + 1;
        else
            place = (place <= 0 || place >= selectedCount) ? selectedCount - 1 : place - 1;
        const int item = selected[size_t(place)];
        // A selected index outside the list gives no current item but keeps its place, so the next
        // step goes on from there.
        if (item < 0 || item >= itemCount)
            return TPreviewImagePosition{-1, place};
        return TPreviewImagePosition{item, place};
    }
    int current = position.current;
    if (forward)
        current = (current < 0 || current >= itemCount - 1) ? 0 : current + 1;
    else
        current = (current <= 0 || current >= itemCount) ? itemCount - 1 : current - 1;
    return TPreviewImagePosition{current, position.selectionPosition};
}
