/*
 * Computes the first sizes and places of panes and tool bars from plain numbers, in pixels,
 * without touching a window. A thumbnail percentage becomes a cell, and the cell with the scroll
 * arrow sizes gives a pane's size, which can then be limited to the room there is. The tool bar
 * functions share one pair of lengths: the first placement takes them from the floating one and
 * replaces its positions.
 */
#include "frame/PaneGeometry.h"

#include "frame/PaneLayout.h"

#include <algorithm>

// 0 gives 60 x 50, 50 gives 120 x 100 and 100 gives 180 x 150; fractions are cut off.
TPaneCell PaneCellForThumbSize(int percent)
{
    const double scale = percent * 0.01 + 0.5;
    return {int(scale * 120), int(scale * 100)};
}

namespace {

int HorizontalPaneHeight(DWORD side, const TPaneCell& cell, const TPaneSizeContext& c)
{
    int height = c.hScrollArrow + 94 + cell.height;
    // Another 27 pixels when the side's count is above one: a cell 100 high with an arrow of 17
    // gives 211, then 238.
    if ((side == PANESIDE_TOP && c.topCount > 1) || (side == PANESIDE_BOTTOM && c.bottomCount > 1))
        height += 27;
    return height;
}

bool IsVerticalSide(DWORD side)
{
    return side == PANESIDE_LEFT || side == PANESIDE_RIGHT;
}

} // namespace

QSize InitialPaneSize(DWORD side, const TPaneCell& cell, bool organizer, const TPaneSizeContext& context)
{
    if (IsVerticalSide(side))
        return {context.vScrollArrow + (organizer ? 63 : 39) + cell.width, 200};
    return {300, HorizontalPaneHeight(side, cell, context)};
}

QSize InitialFolderPaneSize(DWORD side, const TPaneCell& organizerCell, const TPaneSizeContext& context)
{
    // Room for three cells with 15 pixels added to each: cells 120 wide and an arrow of 17 give
    // 422.
    const int width = 3 * (organizerCell.width + 15) + context.vScrollArrow;
    if (side == PANESIDE_TOP || side == PANESIDE_BOTTOM)
        return {width, HorizontalPaneHeight(side, organizerCell, context)};
    return {width, 200};
}

QSize InitialSelvaroPaneSize(const TPaneCell& cell, const TPaneSizeContext& context)
{
    return {3 * (cell.width + 15) + context.vScrollArrow, 200};
}

TToolBarPlacement FloatingToolBarPlacement(const QString& languageId, int lines, int workAreaLeft)
{
    TToolBarPlacement p;
    if (languageId.compare(QStringLiteral("ja"), Qt::CaseInsensitive) == 0) {
        p.toolBar = {workAreaLeft + 400, 400};
        p.alignBar = {workAreaLeft + 440, 400};
    } else {
        p.toolBar = {workAreaLeft + 10, 320};
        p.alignBar = {workAreaLeft + 59, 320};
    }
    // A stored row count below one would divide by zero: one row then.
    const int rows = lines < 1 ? 1 : lines;
    p.toolBarLength = 530 / rows;
    p.alignBarLength = 600 / rows;
    return p;
}

TToolBarPlacement FirstToolBarPlacement(const QRect& pageArea, int lines, int thickness, int roomAbove,
                                        int roomBelow)
{
    constexpr int kInset = 10;
    constexpr int kGap = 5;
    // Only the two lengths survive from this call, since both positions are set again below; the
    // empty language and the 0 therefore have no effect.
    TToolBarPlacement p = FloatingToolBarPlacement(QString(), lines, 0);
    thickness = std::max(thickness, 0);
    const int longest = std::max(p.toolBarLength, p.alignBarLength);
    p.toolBar = pageArea.topLeft() + QPoint(kInset, kInset);
    // Upright, a bar's window is its length and a title high; its thickness
    // makes room for the title.
    p.horizontal = pageArea.height() < 2 * kInset + longest + thickness;
    if (!p.horizontal) {
        p.alignBar = p.toolBar + QPoint(thickness + kGap, 0);
        return p;
    }
    // The same bars fit in one row from a width of 1155; otherwise they are stacked and the band
    // is 65 high instead of 30.
    const bool sideBySide = pageArea.width() >= 2 * kInset + p.toolBarLength + kGap + p.alignBarLength;
    const QPoint second = sideBySide ? QPoint(p.toolBarLength + kGap, 0) : QPoint(0, thickness + kGap);
    const int band = sideBySide ? thickness : 2 * thickness + kGap;
    p.alignBar = p.toolBar + second;
    // The bars stay inside the area while inset and band take at most a quarter of its height:
    // from 160 for one row of 30, from 300 for two.
    if (4 * (kInset + band) <= pageArea.height())
        return p;
    const int left = pageArea.left() + kInset;
    // Top plus height is the first row beneath the area; QRect::bottom() would be one pixel less.
    const int below = pageArea.top() + pageArea.height();
    if (roomAbove >= band) {
        p.toolBar = QPoint(left, pageArea.top() - band);
        p.alignBar = p.toolBar + second;
    } else if (roomBelow >= band) {
        p.toolBar = QPoint(left, below);
        p.alignBar = p.toolBar + second;
    } else if (roomAbove >= thickness && roomBelow >= thickness) {
        p.toolBar = QPoint(left, pageArea.top() - thickness);
        p.alignBar = QPoint(left, below);
    }
    return p;
}

QSize RestoredFloatingBarSize(const QSize& stored, const QSize& content, int firstLength, bool horizontal,
                              const QSize& room)
{
    const int whole = horizontal ? content.width() : content.height();
    // The stored length is held between the whole content and the first length: content 400 and
    // first length 530 turn 900 into 530 and 100 into 400. The inner max keeps the upper bound
    // from falling below the lower, which std::clamp requires.
    const int length = std::clamp(horizontal ? stored.width() : stored.height(), whole, std::max(whole, firstLength));
    QSize size = horizontal ? QSize(length, content.height()) : QSize(content.width(), length);
    // The room has the last word and may cut the bar shorter than its content; an empty room sets
    // no limit.
    if (!room.isEmpty())
        size = size.boundedTo(room);
    return size;
}

int FirstDockExtent(int wanted, bool column, const QSize& room)
{
    if (room.isEmpty())
        return wanted;
    // A column gets at most three tenths of the width, a row a quarter of the height: 300 and 200
    // in a room of 1000 x 800.
    return std::min(wanted, column ? room.width() * 3 / 10 : room.height() / 4);
}

// Only the extent away from the docking edge is limited; the length along the edge, and a size for
// any other side, pass unchanged.
QSize FitFirstPaneSize(const QSize& size, DWORD side, const QSize& room)
{
    if (side == PANESIDE_LEFT || side == PANESIDE_RIGHT)
        return {FirstDockExtent(size.width(), true, room), size.height()};
    if (side == PANESIDE_TOP || side == PANESIDE_BOTTOM)
        return {size.width(), FirstDockExtent(size.height(), false, room)};
    return size;
}
