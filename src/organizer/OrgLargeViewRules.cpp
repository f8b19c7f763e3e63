/*
 * Works out steps, strip flow and the preview mark for the enlarged view from passed sizes and
 * positions, with no state of its own. A step first picks its target record; the strip's first
 * record then follows from that target's cell. The mark is computed only after the emptiness test,
 * which also catches null arrays.
 */
#include "organizer/OrgLargeViewRules.h"

#include <algorithm>
#include <cmath>

namespace {

// Rectangles this small have nothing to mark (the enlarged view's release
// sends zeros).
constexpr double kNoExtent = 0.00001;

} // namespace

int OrgStepTarget(int lastSelected, int count, bool next)
{
    if (count <= 0)
        return -1;
    // With nothing selected (-1) both directions land on record 0; at either end the target stays
    // put.
    return std::clamp(next ? lastSelected + 1 : lastSelected - 1, 0, count - 1);
}

int OrgStripFirstAfterStep(const RECT& targetCell, int clientWidth, int firstVisible, int count)
{
    if (count <= 0)
        return 0;
    int first = firstVisible;
    if (targetCell.right > clientWidth)
        first = std::min(first + 1, count - 1);
    else if (targetCell.left < 0)
        first = std::max(first - 1, 0);
    return first;
}

TOrgStripFlow ComputeOrgStripFlow(int width, int height, SIZE cell, SIZE spacing, POINT margin)
{
    TOrgStripFlow flow;
    // The height must exceed what two rows take: margin 5, cells of 100 and spacing 10 flow
    // vertically from 216 on, while 215 still gives one row.
    flow.vertical = height > margin.y + 2 * cell.cy + spacing.cy;
    const int across = std::max(1, int(cell.cx + spacing.cx));
    const int down = std::max(1, int(cell.cy + spacing.cy));
    flow.columns = std::max(1, int(width - margin.x + spacing.cx) / across);
    flow.rows = flow.vertical ? std::max(1, int(height - margin.y + spacing.cy) / down) : 1;
    return flow;
}

bool IsOrgViewportEmpty(const double fractions[4], const double photo[4])
{
    return !fractions || !photo || std::abs(fractions[2] - fractions[0]) < kNoExtent ||
           std::abs(fractions[3] - fractions[1]) < kNoExtent || std::abs(photo[2] - photo[0]) < kNoExtent ||
           std::abs(photo[3] - photo[1]) < kNoExtent;
}

bool ComputeOrgViewportMark(const RECT& photoInPreview, const RECT& client, const double fractions[4],
                            const double photo[4], RECT* mark)
{
    if (!mark || IsOrgViewportEmpty(fractions, photo))
        return false;
    const double width = photoInPreview.right - photoInPreview.left;
    const double height = photoInPreview.bottom - photoInPreview.top;
    RECT r;
    // Fractions 0.25 and 0.75 of a photo 200 wide at left 10 give 60 and 160; the cast cuts off
    // decimals.
    r.left = LONG(photoInPreview.left + width * fractions[0]);
    r.top = LONG(photoInPreview.top + height * fractions[1]);
    r.right = LONG(photoInPreview.left + width * fractions[2]);
    r.bottom = LONG(photoInPreview.top + height * fractions[3]);
    r.left = std::max(r.left, client.left);
    r.top = std::max(r.top, client.top);
    r.right = std::min(r.right, client.right);
    r.bottom = std::min(r.bottom, client.bottom);
    // A mark that only touches the client's edge has no area left; the caller's rectangle then
    // stays unchanged.
    if (r.right <= r.left || r.bottom <= r.top)
        return false;
    *mark = r;
    return true;
}
