// Placing a layout's locations in the areas of a box-area set, on a page and
// in a thumbnail.

#include "model/CQVXLayoutBox.h"

#include "model/CQVXBoxArray.h"
#include "platform/Geometry.h"
#include "shared/CKD_RectW.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A box that touches an edge of its area reaches out to the edge of the
// maximum rectangle; every other edge is interpolated (or extrapolated) on the
// base rectangle.
CKD_RectW PlaceInArea(const CQVXXmlBox::TQVXBoxRect& area, double x1, double y1, double x2, double y2)
{
    const double bl = area.rect.left;
    const double bt = area.rect.top;
    const double br = area.rect.right;
    const double bb = area.rect.bottom;
    CKD_RectW placed;
    placed.left = x1 == 0.0 ? double(area.maxRect.left) : ((100.0 - x1) * bl + br * x1) / 100.0;
    placed.top = y1 == 0.0 ? double(area.maxRect.top) : ((100.0 - y1) * bt + bb * y1) / 100.0;
    placed.right = x2 == 100.0 ? double(area.maxRect.right) : ((100.0 - x2) * bl + br * x2) / 100.0;
    placed.bottom = y2 == 100.0 ? double(area.maxRect.bottom) : ((100.0 - y2) * bt + bb * y2) / 100.0;
    return placed;
}

void MirrorSpan(LONG& low, LONG& high, LONG extent)
{
    // Computed wide: the rectangles come from definition files.
    const LONG first = LONG(static_cast<long long>(extent) - low);
    const LONG second = LONG(static_cast<long long>(extent) - high);
    low = std::min(first, second);
    high = std::max(first, second);
}

// The page's extent for mirroring: twice the truncated half, so that an odd
// page keeps its areas on whole units.
LONG MirrorExtent(double pageExtent)
{
    return LONG(2 * static_cast<long long>(std::trunc(pageExtent * 0.5)));
}

bool HoldsPoint(const CQVXXmlBox& set, const POINT& point)
{
    if (set.offsets.isEmpty())
        return true;
    for (const CQVXXmlBox::TQVXBoxRect& area : set.offsets) {
        if (PtInRect(area.maxRect, point))
            return true;
    }
    return false;
}

void WidenBounds(CKD_RectW& bounds, const RECT& area)
{
    if (IsRectDEmpty(bounds)) {
        bounds = CKD_RectW(area.left, area.top, area.right, area.bottom);
        return;
    }
    bounds.left = std::min(bounds.left, double(area.left));
    bounds.top = std::min(bounds.top, double(area.top));
    bounds.right = std::max(bounds.right, double(area.right));
    bounds.bottom = std::max(bounds.bottom, double(area.bottom));
}

} // namespace

bool CQVXLayoutBox::FillBoxArray(const TQVXBoxAreaMap& areas, CQVXBoxArray& boxes) const
{
    for (const TQVXLayoutBoxLocate& location : locations) {
        const auto found = areas.constFind(location.offset);
        if (found == areas.constEnd())
            continue;
        const CQVXXmlBox::TQVXBoxRect& area = found.value();
        CKD_RectW placed = PlaceInArea(area, location.x1, location.y1, location.x2, location.y2);
        const double ml = area.maxRect.left;
        if (ml != 0.0) {
            // The thumbnail's page starts at the left of the areas: area "a"
            // moves to that start, area "b" closes up to the width of the
            // maximum rectangle.
            const double maxWidth = area.maxRect.right - ml;
            if (location.offset == QLatin1String("a")) {
                placed.left -= ml;
                placed.right -= ml;
            } else if (location.offset == QLatin1String("b") && area.rect.left > maxWidth) {
                placed.left += maxWidth - area.rect.left;
                placed.right += maxWidth - area.rect.left;
            }
        }
        boxes.AddBox(placed, location.rotate, location.fit);
    }
    return true;
}

bool CQVXLayoutBox::LayoutOnPage(const std::vector<std::unique_ptr<CQVXXmlBox>>& boxSets, double pageWidth,
                                 double pageHeight, CQVXBoxArray& boxes, const POINT* point,
                                 CKD_RectW* bounds) const
{
    const CQVXXmlBox* chosen = nullptr;
    for (const std::unique_ptr<CQVXXmlBox>& set : boxSets) {
        if (!set || set->boxId.compare(boxId, Qt::CaseInsensitive) != 0)
            continue;
        if (point == nullptr || HoldsPoint(*set, *point)) {
            chosen = set.get();
            break;
        }
    }
    if (chosen == nullptr)
        return false;
    if (bounds != nullptr)
        *bounds = CKD_RectW(0.0, 0.0, 0.0, 0.0);

    // A set of one area keeps its rectangles: the layout is mirrored inside
    // the area by its percentages alone.
    TQVXBoxAreaMap mirrored;
    mirrored.reserve(chosen->offsets.size());
    const LONG width = MirrorExtent(pageWidth);
    const LONG height = MirrorExtent(pageHeight);
    for (auto it = chosen->offsets.constBegin(); it != chosen->offsets.constEnd(); ++it) {
        CQVXXmlBox::TQVXBoxRect area = it.value();
        for (RECT* r : {&area.rect, &area.maxRect}) {
            if (mirrorX)
                MirrorSpan(r->left, r->right, width);
            if (mirrorY)
                MirrorSpan(r->top, r->bottom, height);
        }
        mirrored.insert(it.key(), area);
    }
    const TQVXBoxAreaMap& areas = chosen->offsets.size() >= 2 ? mirrored : chosen->offsets;

    for (const TQVXLayoutBoxLocate& location : locations) {
        const auto found = areas.constFind(location.offset);
        if (found == areas.constEnd())
            continue;
        double x1 = location.x1;
        double y1 = location.y1;
        double x2 = location.x2;
        double y2 = location.y2;
        double angle = location.rotate;
        if (mirrorX) {
            x1 = 100.0 - location.x2;
            x2 = 100.0 - location.x1;
            if (angle != 0.0)
                angle = -angle;
        }
        if (mirrorY) {
            y1 = 100.0 - location.y2;
            y2 = 100.0 - location.y1;
            if (angle != 0.0)
                angle = -angle;
        }
        boxes.AddBox(PlaceInArea(found.value(), x1, y1, x2, y2), angle, location.fit);
        if (bounds != nullptr)
            WidenBounds(*bounds, found.value().maxRect);
    }
    return true;
}

bool CQVXLayoutBox::DrawPreview(QPainter& painter, const TQVXBoxAreaMap& areas, const RECT& target) const
{
    LONG left = INT_MAX;
    LONG top = INT_MAX;
    LONG right = 0;
    LONG bottom = 0;
    for (const CQVXXmlBox::TQVXBoxRect& area : areas) {
        left = std::min(left, area.maxRect.left);
        top = std::min(top, area.maxRect.top);
        right = std::max(right, area.maxRect.right);
        bottom = std::max(bottom, area.maxRect.bottom);
    }
    CQVXBoxArray page(CKD_RectW(left, top, right, bottom), 0);
    FillBoxArray(areas, page);
    return page.DrawPreview(painter, target, mirrorX, mirrorY);
}
