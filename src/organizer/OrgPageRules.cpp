/*
 * Computes the decisions of the page strip and its cells as plain functions of their arguments,
 * without changing a page or a window. DecideCellDrop turns a decoded payload into lists and a
 * result code that the caller carries out, and ReorderPagePhotos works out an order for photos
 * moved to an index. The scroll functions divide the position by the scale to compare it with cell
 * rectangles, and multiply distances by the scale to get back to a position.
 */
#include "organizer/OrgPageRules.h"

#include "foundation/ThumbDragPayload.h"
#include "shared/NumericUtils.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

// Without an exists function every non-empty path passes.
bool Exists(const TOrgCellDropInput& input, const QString& path)
{
    return !path.isEmpty() && (!input.exists || input.exists(path));
}

// The existing files not yet on the page, each once.
QStringList NewFiles(const TOrgCellDropInput& input, const QStringList& files)
{
    QStringList out;
    for (const QString& file : files) {
        if (Exists(input, file) && !input.onPage.contains(file) && !out.contains(file))
            out.append(file);
    }
    return out;
}

} // namespace

TOrgCellDrop DecideCellDrop(const TOrgCellDropInput& input)
{
    TOrgCellDrop drop;
    switch (input.kind) {
    case THUMBDND_IMAGEFILE:
        if (input.selvaro)
            return drop;
        drop.toInsert = NewFiles(input, input.items);
        // The pool gets the whole dropped list, not just the new files, but only when at least one
        // file is new. The drop counts as handled even if nothing is inserted.
        if (!drop.toInsert.isEmpty())
            drop.toPool = input.items;
        drop.result = ORGDROP_THIS_PAGE;
        return drop;
    case THUMBDND_ORG:
        drop.toInsert = NewFiles(input, input.items);
        drop.result = ORGDROP_THIS_PAGE;
        return drop;
    case THUMBDND_ORG_PACE: {
        if (input.items.isEmpty())
            return drop;
        drop.sourcePage = input.items.first();
        // Skips the page name and the focus; a payload with nothing after them gives an empty
        // list.
        const QStringList files = input.items.mid(2);
        if (drop.sourcePage != input.page) {
            drop.toInsert = NewFiles(input, files);
            drop.result = ORGDROP_OTHER_PAGE;
        } else {
            // Not filtered through NewFiles: these photos are already on the page, so that test
            // would drop them all.
            drop.toMove = files;
            drop.result = ORGDROP_THIS_PAGE;
        }
        return drop;
    }
    case THUMBDND_ORG_PACE_CELL:
        // A page dropped on itself is refused, as is a payload without a page name.
        if (input.items.isEmpty() || input.items.first() == input.page)
            return drop;
        drop.sourcePage = input.items.first();
        drop.modified = true;
        drop.result = ORGDROP_OTHER_PAGE;
        return drop;
    default:
        return drop;
    }
}

QStringList ReorderPagePhotos(const QStringList& order, const QStringList& moved, int index)
{
    QStringList result = order;
    // The index refers to the order before anything is taken out. With A B C D, moved A and C and
    // index 3, both stood before it, so it falls to 1; B D remain and the result is B A C D.
    int at = index;
    for (const QString& path : moved) {
        const qsizetype i = order.indexOf(path);
        if (i >= 0 && i < index)
            at = std::max(at - 1, 0);
    }
    QStringList block;
    // Going backwards and prepending keeps the block in the order of moved. Paths that are not on
    // the page are left out.
    for (qsizetype m = moved.size() - 1; m >= 0; --m) {
        const qsizetype i = result.indexOf(moved[m]);
        if (i < 0)
            continue;
        result.removeAt(i);
        block.prepend(moved[m]);
    }
    at = std::clamp(at, 0, int(result.size()));
    for (qsizetype b = 0; b < block.size(); ++b)
        result.insert(at + b, block[b]);
    return result;
}

int OrgEnsureCellVisiblePos(const std::vector<RECT>& cells, int index, int clientWidth, const TOrgStripScroll& scroll)
{
    const int count = int(cells.size());
    const int most = std::max(scroll.MaxPos(), 0);
    // An unknown index leaves the position alone. The two end cells return next, so the neighbours
    // read further down always exist.
    if (index < 0 || index >= count)
        return scroll.pos;
    if (index == 0)
        return 0;
    if (index == count - 1)
        return most;
    const double v = scroll.scale > 0.0 ? scroll.pos / scroll.scale : 0.0;
    const RECT& cell = cells[size_t(index)];
    if (cell.right > v + clientWidth) {
        // With cells 100 wide laid from 0, scale 1, position 0 and a client width of 300, cell 3
        // (300 to 400) gives 400 + 100 - 0 - 300 = 200, which shows cells 3 and 4 in full if the
        // strip scrolls that far.
        const int next = cells[size_t(index) + 1].right - cells[size_t(index) + 1].left;
        return std::min(scroll.pos + RoundToInt((cell.right + next - v - clientWidth) * scroll.scale), most);
    }
    if (cell.left < v) {
        // With the same cells and position 350, cell 3 gives 350 - (100 + 350 - 300) = 200, the
        // left edge of cell 2.
        const int previous = cells[size_t(index) - 1].right - cells[size_t(index) - 1].left;
        return std::max(scroll.pos - RoundToInt((previous + v - cell.left) * scroll.scale), 0);
    }
    return scroll.pos;
}

int OrgScrollToPreviousCellPos(const std::vector<RECT>& cells, const TOrgStripScroll& scroll)
{
    const double v = scroll.scale > 0.0 ? scroll.pos / scroll.scale : 0.0;
    for (size_t k = 0; k < cells.size(); ++k) {
        if (cells[k].right < v)
            continue;
        if (k == 0)
            return 0;
        const int width = cells[k].right - cells[k].left;
        return std::max(scroll.pos - RoundToInt((v + width - 1 - cells[k].right) * scroll.scale), 0);
    }
    return 0;
}

double TurnPhotoAngle(double angle, double degrees)
{
    double turned = angle + degrees;
    // Loops rather than a single step, so turns of more than a full circle also end in range: 350
    // + 20 gives 10, and 0 - 90 gives 270.
    while (turned >= 360.0)
        turned -= 360.0;
    while (turned < 0.0)
        turned += 360.0;
    return turned;
}

bool IsOrgCellOpenWithEnabled(const QStringList& selectedWorkingCopies)
{
    // One photo without a working copy is enough in a mixed selection; an empty selection gives
    // false.
    return std::any_of(selectedWorkingCopies.begin(), selectedWorkingCopies.end(),
                       [](const QString& copy) { return copy.isEmpty(); });
}
