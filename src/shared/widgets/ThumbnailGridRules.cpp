/*
 * Computes the layout, moves and selection of a thumbnail grid without touching a window. The
 * functions keep no state between calls: the caller passes in the grid's numbers and applies the
 * result. An index of -1 stands for no item or no move. ApplyThumbClick and AddThumbKeywords
 * change the container they are given.
 */
#include "shared/widgets/ThumbnailGridRules.h"

#include "platform/Geometry.h"
#include "platform/LogicalCompare.h"

#include <Qt>

#include <algorithm>

// The image square grows by 1.5 pixels per scale step; the rest is fixed offsets. Size 50 with
// captions gives x = 75, a cell of 125 by 170, an image of 105 by 105 and a text area from y 120
// to 150. Selvaro mode moves that text to 145 to 175.
bool ComputeThumbCellGeometry(int size, bool selvaro, bool captions, TThumbCellGeometry* out)
{
    if (!out || size < kThumbMinScale || size > kThumbMaxScale)
        return false;
    const int x = int(size * 1.5);
    const int c = selvaro ? 25 : 0;
    TThumbCellGeometry g;
    g.cell = SIZE{x + 50, captions ? x + 95 + c : x + 40};
    g.image = RECT{10, 5, x + 40, x + 35};
    g.text = captions ? RECT{5, x + c + 45, x + 40, x + c + 75} : RECT{};
    *out = g;
    return true;
}

// Takes off the fixed 50 pixels and the factor 1.5: a width of 125 gives 75 / 1.5 = 50.
int ThumbScaleFromCellWidth(int cellWidth)
{
    return int((cellWidth - 50) / 1.5);
}

QString ThumbCaption(const QString& displayName, bool showExtension)
{
    if (showExtension)
        return displayName;
    // Only the last dot counts: "a.tar.gz" becomes "a.tar", and ".cfg" an empty caption.
    const qsizetype dot = displayName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? displayName : displayName.left(dot);
}

bool GetThumbLabelColour(int label, COLORREF* colour)
{
    static constexpr COLORREF kColours[] = {RGB(255, 61, 61), RGB(255, 243, 68), RGB(65, 224, 75), RGB(71, 136, 255),
                                            RGB(167, 167, 167)};
    if (label < 1 || label > 5)
        return false;
    // A null colour asks only whether the label has one.
    if (colour)
        *colour = kColours[label - 1];
    return true;
}

// A text from y 120 to 150 gives a band from 95 to 115, two pixels further right.
RECT ThumbLabelArea(const RECT& text)
{
    RECT area = text;
    OffsetRect(area, 2, -35);
    area.top += 10;
    return area;
}

// A text from y 120 to 150 gives a line from 145 to 165.
RECT ThumbKeywordArea(const RECT& text)
{
    RECT area = text;
    OffsetRect(area, 0, 15);
    area.top += 10;
    return area;
}

void AddThumbKeywords(QStringList& list, const QStringList& keywords)
{
    for (const QString& keyword : keywords) {
        if (list.contains(keyword, Qt::CaseInsensitive))
            continue;
        qsizetype at = 0;
        // Natural order puts "a3" between "a2" and "a10"; entries that compare equal are passed,
        // so the new one follows them.
        while (at < list.size() && StrCmpLogicalW(list.at(at), keyword) <= 0)
            ++at;
        list.insert(at, keyword);
    }
}

int ThumbArrowTarget(int key, int focus, int columns, int rows, int count, bool vertical)
{
    if (focus < 0)
        return -1;
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    int step = 0;
    switch (key) {
    case Qt::Key_Left:
        step = vertical ? -1 : -rows;
        break;
    case Qt::Key_Up:
        step = vertical ? -columns : -1;
        break;
    case Qt::Key_Right:
        step = vertical ? 1 : rows;
        break;
    case Qt::Key_Down:
        step = vertical ? columns : 1;
        break;
    default:
        return -1;
    }
    // With 4 columns and 10 items in vertical flow, Down from 5 gives 9, while from 7 it gives 11,
    // past the end, and so -1.
    const int target = focus + step;
    return step != 0 && target >= 0 && target < count ? target : -1;
}

int ThumbFirstVisibleFor(int target, int firstVisible, int columns, int rows)
{
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    if (target < firstVisible)
        return target - target % columns;
    // With 4 columns, 3 rows and a view starting at 0, target 13 lies in row 3: the view moves to
    // 4 * (3 - 3 + 1) = 4 and ends with that row.
    if (target >= firstVisible + columns * rows)
        return std::max(0, columns * (target / columns - rows + 1));
    return firstVisible;
}

namespace {

int LastSelected(const std::vector<bool>& selected)
{
    for (int i = int(selected.size()) - 1; i >= 0; --i) {
        if (selected[size_t(i)])
            return i;
    }
    return -1;
}

} // namespace

TThumbClickResult ApplyThumbClick(std::vector<bool>& selected, int focus, const TThumbClick& click,
                                  bool rubberBandAllowed)
{
    TThumbClickResult result;
    const int count = int(selected.size());
    const int hit = click.hit >= 0 && click.hit < count ? click.hit : -1;
    if (hit < 0) {
        std::fill(selected.begin(), selected.end(), false);
        result.focus = -1;
        result.rubberBand = click.dragFollows && rubberBandAllowed && count > 0;
        result.notifyNow = !result.rubberBand;
        return result;
    }
    const size_t h = size_t(hit);
    // Without a valid focus there is no range to span, and the click is handled as a ctrl or plain
    // one. A click without a drag leaves the focus as the anchor, so the next shift click spans
    // from the same item.
    if (click.shift && focus >= 0 && focus < count) {
        const int from = std::min(focus, hit);
        const int to = std::max(focus, hit);
        for (int i = 0; i < count; ++i)
            selected[size_t(i)] = i >= from && i <= to;
        result.focus = click.dragFollows ? hit : focus;
        result.dragPending = click.dragFollows;
        result.notifyNow = !click.dragFollows;
        return result;
    }
    if (click.ctrl) {
        // A ctrl drag selects the item rather than toggling it, since the pressed item has to be
        // part of what is dragged.
        if (click.dragFollows) {
            selected[h] = true;
            result.focus = hit;
            result.dragPending = true;
            return result;
        }
        selected[h] = !selected[h];
        result.focus = selected[h] ? hit : LastSelected(selected);
        result.notifyNow = true;
        return result;
    }
    // A drag that starts on a selected item keeps the whole selection, so that several items can
    // be dragged together.
    if (!(click.dragFollows && selected[h])) {
        std::fill(selected.begin(), selected.end(), false);
        selected[h] = true;
    }
    result.focus = hit;
    result.dragPending = click.dragFollows;
    result.notifyNow = true;
    return result;
}

int ThumbBandScrollTarget(POINT cursor, int width, int height, int firstVisible, int columns, int rows, int count,
                          bool vertical)
{
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    const int step = vertical ? columns : rows;
    const int before = vertical ? cursor.y : cursor.x;
    const int extent = vertical ? height : width;
    int direction = 0;
    if (before < 0)
        direction = -1;
    else if (before >= extent)
        direction = 1;
    if (direction == 0)
        return -1;
    // Lines of the flow, and how many of them a page shows.
    const int lines = (std::max(0, count) + step - 1) / step;
    const int shown = vertical ? rows : columns;
    // With 10 items in steps of 4 there are 3 lines; if 2 are shown, the last page starts at 4.
    // Scrolling on from 4 is clamped back to 4 and reported as -1.
    const int lastFirst = std::max(0, lines - shown) * step;
    const int target = std::clamp(firstVisible + direction * step, 0, lastFirst);
    return target == firstVisible ? -1 : target;
}
