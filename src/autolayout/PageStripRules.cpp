/*
 * Holds the arithmetic of the page strips as functions of their arguments, without shared state. A
 * drag goes from target cell to final position, and the move is allowed only if the sequence of
 * page kinds survives it. Scrolling starts with ComputeOrgStripScroll, whose result the other
 * scroll functions read; they return a new position and leave storing it to the caller. Cell
 * rectangles are measured from the start of the strip, not from the visible edge.
 */
#include "autolayout/PageStripRules.h"

#include "shared/NumericUtils.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>

int OrgPageMoveTarget(int from, int target, bool rightHalf)
{
    // First the gap the page is dropped into, then one less if taking the page out shifts that gap
    // left. Page 1 dropped on the left half of cell 3 lands at 2; page 3 dropped on the left half
    // of cell 1 lands at 1.
    int to = target + (rightHalf ? 1 : 0);
    if (from < to)
        --to;
    return to;
}

QStringList MovedPageKinds(const QStringList& cellKinds, int from, int to)
{
    QStringList kinds = cellKinds;
    if (from < 0 || from >= kinds.size() || to < 0 || to >= kinds.size())
        return kinds;
    kinds.move(from, to);
    return kinds;
}

bool IsOrgPageMoveAllowed(const QStringList& cellKinds, const QStringList& stripKinds, int from, int to)
{
    if (from == to || from < 0 || from >= cellKinds.size() || to < 0 || to >= cellKinds.size())
        return false;
    QStringList moved = MovedPageKinds(cellKinds, from, to);
    // Empty names go only after the move, because from and to count every cell. With kinds A, A,
    // B, moving 0 to 1 is allowed, while moving 0 to 2 gives A, B, A and is refused.
    moved.removeAll(QString());
    if (moved.size() != stripKinds.size())
        return false;
    for (qsizetype i = 0; i < moved.size(); ++i) {
        if (moved[i].compare(stripKinds[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

int TOrgStripScroll::Offset() const
{
    return scale > 0.0 ? RoundToInt(pos / scale) : 0;
}

int TOrgStripScroll::PosOf(double offset) const
{
    return RoundToInt(offset * scale);
}

TOrgStripScroll ComputeOrgStripScroll(int totalWidth, int clientWidth, int oldPos, bool scaled)
{
    TOrgStripScroll scroll;
    const int total = std::max(totalWidth, 0);
    if (scaled) {
        scroll.range = kOrgStripRange;
        // For 4000 pixels in a 1000 pixel view the scale is 8.19175 and the page 8192, so the
        // largest position is 24575, which is offset 3000. An empty strip gets scale 0, which the
        // functions that divide by it check for.
        scroll.scale = total > 0 ? double(kOrgStripRange) / total : 0.0;
        scroll.page = total <= clientWidth ? kOrgStripRange
                                           : std::min(kOrgStripRange, RoundToInt(clientWidth * scroll.scale));
    } else {
        scroll.range = total;
        scroll.scale = 1.0;
        scroll.page = std::clamp(clientWidth, 0, total);
    }
    // The old position is in scroll units, so on the fixed scale it stands for another pixel
    // offset once the total width changes: 8192 is 1000 pixels of 4000 but 2000 of 8000.
    scroll.pos = std::clamp(oldPos, 0, std::max(scroll.MaxPos(), 0));
    return scroll;
}

int OrgStripScrollPos(const TOrgStripScroll& scroll, int code, int thumbPos, int line, int clientWidth)
{
    if (scroll.scale <= 0.0)
        return -1;
    // Steps are made in unrounded pixels, so a line is equally long on the screen at any scale;
    // only the result is rounded to scroll units. thumbPos already is in scroll units.
    double offset = scroll.pos / scroll.scale;
    switch (code) {
    case ORGSB_LINELEFT: offset -= line; break;
    case ORGSB_LINERIGHT: offset += line; break;
    case ORGSB_PAGELEFT: offset -= clientWidth; break;
    case ORGSB_PAGERIGHT: offset += clientWidth; break;
    case ORGSB_THUMBPOSITION:
    case ORGSB_THUMBTRACK: offset = thumbPos / scroll.scale; break;
    default: return -1;
    }
    const double most = std::max(scroll.MaxPos(), 0) / scroll.scale;
    offset = std::clamp(offset, 0.0, most);
    return std::clamp(scroll.PosOf(offset), 0, std::max(scroll.MaxPos(), 0));
}

int OrgStripKeyPos(const TOrgStripScroll& scroll, int key)
{
    const int most = std::max(scroll.MaxPos(), 0);
    switch (key) {
    case Qt::Key_PageUp: return std::max(scroll.pos - scroll.page, 0);
    case Qt::Key_PageDown: return std::min(scroll.pos + scroll.page, most);
    case Qt::Key_End: return most;
    case Qt::Key_Home: return 0;
    default: return -1;
    }
}

int OrgScrollToNextCellPos(const std::vector<RECT>& cells, int clientWidth, const TOrgStripScroll& scroll)
{
    const double v = scroll.scale > 0.0 ? scroll.pos / scroll.scale : 0.0;
    for (const RECT& cell : cells) {
        // The first cell cut off or hidden on the right decides, so the cells must run from left
        // to right. With cells 100 wide, a view of 250 and scale 1, the third cell ends at 300 and
        // the position moves from 0 to 50.
        if (cell.right > v + clientWidth)
            return std::min(scroll.pos + RoundToInt((cell.right - v - clientWidth) * scroll.scale),
                            std::max(scroll.MaxPos(), 0));
    }
    return scroll.pos;
}

int ShuffleArrangementCount(int fillable)
{
    if (fillable <= 0)
        return 0;
    int count = fillable;
    // Multiplies down to 2, giving n!, and stops once past 1000 so the product does not keep
    // growing: 6 boxes give 720, 7 reach 2520 and give 1000.
    for (int k = fillable; k >= 3; --k) {
        count *= k - 1;
        if (count > 1000)
            return 1000;
    }
    return count;
}

int NextShuffleArrangement(int counter, int fillable)
{
    const int next = counter + 1;
    // Numbers run from 1 to the count: with 3 boxes, 6 is followed by 1.
    return next > ShuffleArrangementCount(fillable) ? 1 : next;
}

TAutoPageDragOver DecideAutoPageDragOver(const QStringList& cellKinds, const QStringList& stripKinds, int s, int e,
                                         bool rightHalf)
{
    TAutoPageDragOver over;
    if (s < 0 || e < 0)
        return over;
    over.position = OrgPageMoveTarget(s, e, rightHalf);
    over.allowed = IsOrgPageMoveAllowed(cellKinds, stripKinds, s, over.position);
    return over;
}

int AutoPageDropTarget(int s, int target, bool rightHalf)
{
    const int c = target + (rightHalf ? 1 : 0);
    if (s < 0 || target < 0 || s == c)
        return -1;
    const int final = s < c ? c - 1 : c;
    // A page stays put on either half of its own cell and on the facing halves of its neighbours.
    // For s = 2, the right half of cell 1 gives c = 2, caught above; the left half of cell 3 gives
    // c = 3 and final = 2, caught here.
    return final == s ? -1 : final;
}

int AutoScrollToPreviousCellPos(const std::vector<RECT>& cells, const TOrgStripScroll& scroll)
{
    const int o = scroll.Offset();
    for (size_t k = 0; k < cells.size(); ++k) {
        // A cell ending exactly at the offset is not skipped, or repeated presses would stick:
        // with cells 100 wide at offset 200, it leads to 200 - 100 = 100, while the next cell
        // would give 300 - 100 = 200 again.
        if (cells[k].right < o)
            continue;
        if (k == 0)
            return 0;
        const int before = cells[k - 1].right - cells[k - 1].left;
        return std::max(scroll.pos - RoundToInt((o + before - cells[k].right) * scroll.scale), 0);
    }
    return 0;
}

int AutoScrollCellIntoViewPos(const std::vector<RECT>& cells, int index, int clientWidth, const TOrgStripScroll& scroll)
{
    const int count = int(cells.size());
    const int most = std::max(scroll.MaxPos(), 0);
    if (index < 0 || index >= count)
        return scroll.pos;
    if (index == 0)
        return 0;
    if (index == count - 1)
        return most;
    const int o = scroll.Offset();
    const RECT& cell = cells[size_t(index)];
    int pos = scroll.pos;
    if (cell.right > o + clientWidth)
        pos += RoundToInt((cell.right - o - clientWidth) * scroll.scale);
    else if (cell.left < o)
        pos -= RoundToInt((o - cell.left) * scroll.scale);
    return std::clamp(pos, 0, most);
}

std::vector<int> CollectPagePhotoPositions(const std::vector<TAutoStripPage>& pages, int shown)
{
    std::vector<int> out;
    if (pages.empty())
        return out;
    int before = 0;
    int seen = 0;
    size_t target = pages.size() - 1;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i].marked)
            continue;
        if (seen == shown) {
            target = i;
            break;
        }
        // Unmarked pages hold no pool photos, so they add nothing. With 3 marked, 2 unmarked and 4
        // marked, shown page 1 gets positions 3 to 6.
        before += pages[i].filled;
        ++seen;
    }
    for (int k = 0; k < pages[target].filled; ++k)
        out.push_back(before + k);
    return out;
}

RECT LayoutChooserRect(const RECT& monitor, const RECT& cell, POINT* tail)
{
    const int cx = (cell.left + cell.right) / 2;
    const int w = (monitor.right - monitor.left) / 4;
    RECT r{cx - w, cell.top - 200, cx + w, cell.top};
    // Taken before the shift below, so the tail keeps pointing at the cell when the dialog is
    // moved. On a monitor from 0 to 1920 with the cell's centre at 100, the dialog moves from -380
    // to 5.
    if (tail)
        *tail = POINT{cx - 10, cell.top - 10};
    // Kept 5 pixels inside the edge it would cross.
    if (r.left < monitor.left) {
        const int shift = monitor.left - r.left + 5;
        r.left += shift;
        r.right += shift;
    } else if (r.right > monitor.right) {
        const int shift = r.right - monitor.right + 5;
        r.left -= shift;
        r.right -= shift;
    }
    return r;
}

int PageRenderSlotCount(int processors)
{
    if (processors <= 1)
        return 1;
    return processors <= 4 ? 2 : 4;
}
