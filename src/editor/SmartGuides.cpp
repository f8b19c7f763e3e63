/*
 * Works out which alignment lines to draw for a tracked outline. The outline's own points first
 * seed one vertical and one horizontal candidate each; points of other objects and groups, then
 * the white base's stop lines, are matched against those candidates, and what has found a partner
 * becomes segments and circle centres. The seeding has to come first, because later points can
 * only join a line that exists. All comparisons are made on unrounded client coordinates, and
 * rounding to whole pixels is left to the final output loops.
 */
#include "editor/SmartGuides.h"

#include "editor/ObjectCommandRules.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/TQVXGuideLineSet.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// Points this close (client pixels) line up.
constexpr double kAlign = 0.5;
constexpr double kDegreesToRadians = 3.1415926535 / 180;

// The first line within reach takes the point and the search stops, so a point joins at most one
// line per array. The line keeps the position of the point that made it: with a line at 100.0, a
// key of 100.5 joins and 100.6 does not, and the line stays at 100.0.
void EnterPoint(std::vector<TQVXSmartGuideLine>& lines, double key, double mark, bool own)
{
    for (TQVXSmartGuideLine& line : lines) {
        if (std::abs(key - line.position) > kAlign)
            continue;
        const bool known = std::any_of(line.marks.begin(), line.marks.end(),
                                       [mark](double m) { return std::abs(m - mark) <= kAlign; });
        if (!known)
            line.marks.push_back(mark);
        // The extent grows even when the mark counts as known: with marks {20}, a mark of 20.4
        // adds no circle but moves max to 20.4.
        line.min = std::min(line.min, mark);
        line.max = std::max(line.max, mark);
        if (!own)
            line.ownOnly = 0;
        return;
    }
    if (own)
        lines.push_back(TQVXSmartGuideLine{key, mark, mark, 1, 0, {mark}});
}

// A stop line of the white base at a client coordinate; skipped where a shown
// guide line of that orientation lies, else a copy of the first line already
// there, stretched across the view.
void AddStopLine(std::vector<TQVXSmartGuideLine>& lines, size_t before, double key, double low, double high)
{
    // The bound is the line count from before the first stop, so copies appended for earlier stops
    // are not matched again. If no candidate lies at the stop, nothing is added.
    for (size_t i = 0; i < before; ++i) {
        if (std::abs(lines[i].position - key) > kAlign)
            continue;
        // Copied by value because push_back may move the array's storage. The copy keeps the
        // candidate's position, not the stop's: a stop at 200.3 beside a line at 200.0 is drawn at
        // 200.
        TQVXSmartGuideLine copy = lines[i];
        copy.min = low;
        copy.max = high;
        copy.ownOnly = 0;
        copy.fullLength = 1;
        copy.marks = {low, high};
        lines.push_back(std::move(copy));
        return;
    }
}

bool OnShownGuide(const SQVXSmartGuidePage& input, int orientation, double key)
{
    if (!input.shownGuides)
        return false;
    // Guide positions are in page units and are mapped to client pixels before comparing: position
    // 50 at zoom 2 with origin 10 lies at 110. Orientation 0 is compared along x, other values
    // along y.
    const double origin = orientation == 0 ? input.origin.x : input.origin.y;
    return std::any_of(input.shownGuides->lines.begin(), input.shownGuides->lines.end(),
                       [&](const TQVXGuideLine& line) {
                           return line.orientation == orientation &&
                                  std::abs(line.position * input.zoom + origin - key) <= kAlign;
                       });
}

}  // namespace

void AddSmartGuidePoints(const std::vector<CKD_PointW>& points, std::vector<TQVXSmartGuideLine>& vertical,
                         std::vector<TQVXSmartGuideLine>& horizontal, bool own)
{
    for (const CKD_PointW& point : points) {
        EnterPoint(vertical, point.x, point.y, own);
        EnterPoint(horizontal, point.y, point.x, own);
    }
}

std::vector<CKD_PointW> SmartGuideOutlinePoints(const CKD_LayerObjBase& object, double zoom, CKD_PointW origin)
{
    auto client = [&](double x, double y) { return CKD_PointW(x * zoom + origin.x, y * zoom + origin.y); };
    // A line object is described by its two ends, so its angle is not applied here.
    if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(&object)) {
        return {client(line->beginX, line->beginY),
                client((line->beginX + line->endX) / 2, (line->beginY + line->endY) / 2),
                client(line->endX, line->endY)};
    }
    const CKD_PointW leftTop = client(object.rect.left, object.rect.top);
    const CKD_PointW rightBottom = client(object.rect.right, object.rect.bottom);
    const double cx = (leftTop.x + rightBottom.x) / 2;
    const double cy = (leftTop.y + rightBottom.y) / 2;
    const double a = object.angle * kDegreesToRadians;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // Client y grows downwards, so a positive angle turns clockwise on screen. A rectangle from
    // (0,0) to (100,40) at 90 degrees has its centre at (50,20), and its left-top corner lands at
    // (70,-30).
    auto turned = [&](double x, double y) {
        return CKD_PointW(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c);
    };
    std::vector<CKD_PointW> points = {turned(leftTop.x, leftTop.y), turned(rightBottom.x, leftTop.y),
                                      turned(leftTop.x, rightBottom.y), turned(rightBottom.x, rightBottom.y)};
    CKD_PointW centre;
    for (const CKD_PointW& p : points) {
        centre.x += p.x / 4;
        centre.y += p.y / 4;
    }
    points.push_back(centre);
    return points;
}

SQVXSmartGuides CollectSmartGuides(const std::vector<CKD_PointW>& tracked, const SQVXSmartGuidePage& input)
{
    SQVXSmartGuides result;
    std::vector<TQVXSmartGuideLine>& vertical = result.vertical;
    std::vector<TQVXSmartGuideLine>& horizontal = result.horizontal;
    AddSmartGuidePoints(tracked, vertical, horizontal, true);

    const CQVXLayerManager* page = input.page;
    // Without a page no foreign point can join, so each line stays ownOnly and the result has no
    // segments or circles.
    if (page) {
        std::vector<TQVXLayerObjWithIndex> moving;
        page->GetSelectedObjects(input.moving, moving);
        for (int i = 0; i < page->GetObjectCount(); ++i) {
            const CKD_LayerObjBase* object = page->GetObjectAt(i);
            if (!object || (!input.showDescription && QVXIsExplanationObject(*object)))
                continue;
            const bool isMoving = std::any_of(moving.begin(), moving.end(),
                                              [object](const TQVXLayerObjWithIndex& m) { return m.object == object; });
            // A grouped object gives no points of its own; its group's outline stands for it in
            // the next loop.
            if (isMoving || page->FindGroupOfObject(object) != -1)
                continue;
            AddSmartGuidePoints(SmartGuideOutlinePoints(*object, input.zoom, input.origin), vertical, horizontal,
                                false);
        }
        for (int g = 0; g < page->GetGroupCount(); ++g) {
            const CQVXGroupObject* group = page->GetGroupAt(g);
            if (!group)
                continue;
            // One moving member is enough to leave the whole group out, otherwise the outline
            // would align with a group that it belongs to.
            const bool holdsMoving = std::any_of(moving.begin(), moving.end(), [&](const TQVXLayerObjWithIndex& m) {
                return page->FindGroupOfObject(m.object) == g;
            });
            if (holdsMoving)
                continue;
            AddSmartGuidePoints(SmartGuideOutlinePoints(*group, input.zoom, input.origin), vertical, horizontal,
                                false);
        }
        if (const CPageWhiteBase* base = page->GetPageSpec()) {
            const size_t horizontalBefore = horizontal.size();
            for (double stop : base->hGuideStops) {
                const double y = input.zoom * stop + input.origin.y;
                if (!OnShownGuide(input, 1, y))
                    AddStopLine(horizontal, horizontalBefore, y, input.client.left, input.client.right);
            }
            const size_t verticalBefore = vertical.size();
            for (double stop : base->vGuideStops) {
                const double x = input.zoom * stop + input.origin.x;
                if (!OnShownGuide(input, 0, x))
                    AddStopLine(vertical, verticalBefore, x, input.client.top, input.client.bottom);
            }
        }
    }

    // Circles already placed by vertical lines, kept in rounded pixels. A point aligned both ways,
    // say (100,50), is mark 50 on the line x=100 and mark 100 on the line y=50, and must give one
    // circle.
    std::vector<POINT> circled;
    for (const TQVXSmartGuideLine& line : vertical) {
        if (line.ownOnly == 1)
            continue;
        const LONG x = RoundToInt(line.position);
        result.segments.push_back({POINT{x, RoundToInt(line.min)}, POINT{x, RoundToInt(line.max)}});
        // The marks of a full-length line are the edges of the view, not aligned points.
        if (line.fullLength == 1 || !input.showPointer)
            continue;
        for (double mark : line.marks) {
            const POINT centre{x, RoundToInt(mark)};
            result.circles.push_back(centre);
            circled.push_back(centre);
        }
    }
    for (const TQVXSmartGuideLine& line : horizontal) {
        if (line.ownOnly == 1)
            continue;
        const LONG y = RoundToInt(line.position);
        result.segments.push_back({POINT{RoundToInt(line.min), y}, POINT{RoundToInt(line.max), y}});
        if (line.fullLength == 1 || !input.showPointer)
            continue;
        for (double mark : line.marks) {
            const POINT centre{RoundToInt(mark), y};
            const bool drawn = std::any_of(circled.begin(), circled.end(), [&](const POINT& p) {
                return p.x == centre.x && p.y == centre.y;
            });
            if (!drawn)
                result.circles.push_back(centre);
        }
    }
    return result;
}
