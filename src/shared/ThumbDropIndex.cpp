/*
 * Turns a drop point into an insertion index by testing the last item's edges first, then
 * comparing squared distances to every centre.
 */
#include "shared/ThumbDropIndex.h"

int FindDropIndex(const std::vector<RECT>& itemRects, POINT point)
{
    if (itemRects.empty())
        return 0;
    const RECT& last = itemRects.back();
    if (point.y >= last.bottom || (point.y >= last.top && point.x >= last.right))
        return static_cast<int>(itemRects.size());

    // Twice the centre, so odd sizes need no rounding; ties keep the earlier item.
    int nearest = 0;
    long long nearestDistance = -1;
    for (size_t i = 0; i < itemRects.size(); ++i) {
        const RECT& r = itemRects[i];
        // An item from 0 to 101 has its centre at 50.5; doubled, that is 101, and a point at 50
        // gives a dx of -1.
        const long long dx = 2LL * point.x - (static_cast<long long>(r.left) + r.right);
        const long long dy = 2LL * point.y - (static_cast<long long>(r.top) + r.bottom);
        const long long distance = dx * dx + dy * dy;
        if (nearestDistance < 0 || distance < nearestDistance) {
            nearestDistance = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}
