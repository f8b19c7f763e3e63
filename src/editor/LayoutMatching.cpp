/*
 * Sorts rectangles into square, landscape and portrait and uses the class to pair photos with the
 * locations of a layout. The matching runs in two passes over shared lists of still free locations
 * and candidates: equal shapes first, then whatever is left over. Angles are normalised before
 * they are compared with the quarter turn limits. The functions keep no state between calls and
 * return new values.
 */
#include "editor/LayoutMatching.h"

#include "editor/PhotoPlacing.h"

#include <cmath>

namespace {

bool TurnedAcross(double a)
{
    return (a >= 45.0 && a < 135.0) || (a >= 225.0 && a < 315.0);
}

CKD_RectW Rounded(const CKD_RectW& r)
{
    // Edges are rounded, not the size: 0.4 to 10.5 becomes 0 to 11, width 11, though 10.1 alone
    // would round to 10.
    return CKD_RectW(std::round(r.left), std::round(r.top), std::round(r.right), std::round(r.bottom));
}

int ClassOf(const SQVXLayoutSlot& slot)
{
    const CKD_RectW r = Rounded(slot.rect);
    return QVXShapeClassOf(r.right - r.left, r.bottom - r.top, slot.angle);
}

} // namespace

int QVXShapeClassOf(double width, double height, double angle)
{
    const double w = std::round(width);
    const double h = std::round(height);
    const double shorter = std::min(w, h);
    const double longer = std::max(w, h);
    // The equality test also catches 0 by 0, where 0 > 0.9 * 0 fails. 400 by 300 is no square, as
    // 300 is below 360.
    if (w == h || shorter > 0.9 * longer)
        return QVXSHAPE_SQUARE;
    const double a = QVXNormalizeAngle(angle);
    const bool across = TurnedAcross(a);
    if ((h < w && !across) || (h >= w && across))
        return QVXSHAPE_LANDSCAPE;
    return QVXSHAPE_PORTRAIT;
}

bool QVXLiesInArea(const CKD_RectW& r, const CKD_RectW& area)
{
    const bool topLeft = r.left > area.left && r.left < area.right && r.top >= area.top && r.top <= area.bottom;
    const bool bottomRight =
        r.right > area.left && r.right < area.right && r.bottom >= area.top && r.bottom <= area.bottom;
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    const bool centre = cx >= area.left && cx <= area.right && cy >= area.top && cy <= area.bottom;
    return topLeft || bottomRight || centre;
}

double QVXNearestQuarterTurn(double degrees)
{
    const double a = QVXNormalizeAngle(degrees);
    // The limits are tested downwards, so each needs only its lower bound. 350 gives 360 and not
    // 0, while 10 gives 0.
    if (a >= 315.0)
        return 360.0;
    if (a >= 225.0)
        return 270.0;
    if (a >= 135.0)
        return 180.0;
    if (a >= 45.0)
        return 90.0;
    return 0.0;
}

std::vector<SQVXLayoutEntry> QVXMatchLayout(const std::vector<SQVXLayoutSlot>& locations,
                                            const std::vector<SQVXLayoutSlot>& candidates)
{
    std::vector<SQVXLayoutEntry> result;
    std::vector<int> remainingLocations;
    for (int i = 0; i < int(locations.size()); ++i)
        remainingLocations.push_back(i);
    std::vector<int> remainingCandidates;
    for (int i = 0; i < int(candidates.size()); ++i)
        remainingCandidates.push_back(i);

    for (int c = int(candidates.size()) - 1; c >= 0; --c) {
        const int shape = ClassOf(candidates[c]);
        for (auto it = remainingLocations.begin(); it != remainingLocations.end(); ++it) {
            if (ClassOf(locations[*it]) != shape)
                continue;
            result.push_back({Rounded(locations[*it].rect), locations[*it].angle, c});
            // Erasing invalidates the iterator, so the entry is built before it and the loop is
            // left after it.
            remainingLocations.erase(it);
            std::erase(remainingCandidates, c);
            break;
        }
    }
    for (int l : remainingLocations)
        result.push_back({Rounded(locations[l].rect), locations[l].angle, -1});
    size_t next = 0;
    // With locations landscape, portrait and candidates portrait, square, portrait, candidate 2
    // takes the portrait location, then 1 fills the landscape one. Candidate 0 finds no entry and
    // is dropped.
    for (auto it = remainingCandidates.rbegin(); it != remainingCandidates.rend(); ++it) {
        while (next < result.size() && result[next].candidate >= 0)
            ++next;
        if (next >= result.size())
            break;
        result[next].candidate = *it;
    }
    return result;
}
