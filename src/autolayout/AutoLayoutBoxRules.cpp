/*
 * Decides which box layouts the choice offers and what closing it does, and works out rectangles
 * of page areas. Photos and layout locations are both brought to a TBoxShapeSample and judged by
 * ShapeOf, so their shape counts can be compared directly. The functions keep no state between
 * calls, and FilterAutoLayoutBoxes returns the caller's own layout pointers.
 */
#include "autolayout/AutoLayoutBoxRules.h"

#include "autolayout/PhotoOrientation.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayoutBox.h"
#include "model/LengthUnits.h"
#include "model/TQVXLayoutBoxLocate.h"
#include "ui/UiServices.h"

#include <algorithm>
#include <cmath>

TBoxShapeSample SampleOfAutoLocation(const TQVXLayoutBoxLocate& location, double pageRatio)
{
    double width = std::abs(location.x2 - location.x1);
    const double height = std::abs(location.y2 - location.y1);
    // With a page ratio of 1.5, a location of this kind that is 40 wide and 60 high is judged as
    // 60 by 60.
    if (location.kind == QStringLiteral("c"))
        width *= pageRatio;
    TBoxShapeSample sample;
    sample.width = int(std::lround(width));
    sample.height = int(std::lround(height));
    sample.angle = location.rotate;
    return sample;
}

namespace {

// Photos and locations are judged by the one orientation rule the organizer
// shares.
EBoxShape ShapeOf(const TBoxShapeSample& sample)
{
    switch (GetPhotoOrientation(sample.width, sample.height, sample.angle)) {
    case kOrientationLandscape: return BOXSHAPE_LANDSCAPE;
    case kOrientationPortrait: return BOXSHAPE_PORTRAIT;
    default: return BOXSHAPE_SQUARE;
    }
}

CKD_RectW ToRectW(const RECT& r)
{
    return CKD_RectW(r.left, r.top, r.right, r.bottom);
}

} // namespace

TBoxShapeCounts CountAutoLayoutShapes(const CQVXLayoutBox& layout, double pageRatio)
{
    TBoxShapeCounts counts;
    for (const TQVXLayoutBoxLocate& location : layout.locations)
        CountShape(counts, ShapeOf(SampleOfAutoLocation(location, pageRatio)));
    return counts;
}

std::vector<const CQVXLayoutBox*> FilterAutoLayoutBoxes(const std::vector<const CQVXLayoutBox*>& candidates,
                                                        const TAutoBoxFilter& filter,
                                                        const std::vector<TBoxShapeSample>& photos,
                                                        double pageRatio)
{
    std::vector<const CQVXLayoutBox*> shown;
    // Skips null candidates and keeps the order of the rest, so each case below states only its
    // condition.
    const auto keep = [&](auto&& accepts) {
        for (const CQVXLayoutBox* layout : candidates)
            if (layout && accepts(*layout))
                shown.push_back(layout);
    };
    const size_t photoCount = photos.size();
    if (!filter.photoAware) {
        // Without photo awareness the photos and the toggles have no effect; after this branch the
        // count selection has none.
        const int n = filter.countSelection;
        keep([&](const CQVXLayoutBox& l) { return n == 0 || int(l.locations.size()) == n; });
        return shown;
    }
    if (!filter.photosOnly) {
        keep([](const CQVXLayoutBox&) { return true; });
        return shown;
    }
    if (filter.byOrientation) {
        // Without this exit a layout that has no locations would match, as its counts would equal
        // the untouched `wanted`.
        if (photos.empty())
            return shown;
        TBoxShapeCounts wanted;
        for (const TBoxShapeSample& photo : photos)
            CountShape(wanted, ShapeOf(photo));
        // Only the number of each shape has to agree, not the order: two landscape photos and one
        // portrait need a layout with just those.
        keep([&](const CQVXLayoutBox& l) { return CountAutoLayoutShapes(l, pageRatio) == wanted; });
        return shown;
    }
    keep([&](const CQVXLayoutBox& l) {
        // The number of locations must equal the number of photos; unless squares are allowed, a
        // single square location rules the layout out.
        if (l.locations.size() != photoCount)
            return false;
        return filter.allowSquare || CountAutoLayoutShapes(l, pageRatio).square == 0;
    });
    return shown;
}

TBoxDialogClose DecideBoxDialogClose(bool hasPhotoBox, int answer, bool fromOrganizer, bool forFiles)
{
    TBoxDialogClose step;
    if (hasPhotoBox)
        return step;
    step.ask = true;
    if (answer == IDNO) {
        step.close = false;
        return step;
    }
    // An answer other than No or Cancel keeps the defaults, which close the choice and leave the
    // page alone.
    if (answer == IDCANCEL) {
        step.restorePage = true;
        step.planBook = !fromOrganizer && !forFiles;
    }
    return step;
}

bool LayoutFitsArea(const CPageWhiteBase& whiteBase, const CQVXLayoutBox& layout, int area)
{
    return whiteBase.AcceptsId(layout.boxId) && whiteBase.IdAtEquals(layout.boxId, area);
}

CKD_RectW AreaBoundsInPageUnits(const CQVXXmlBox& area, int unit, int dpi)
{
    CKD_RectW bounds;
    // The first rectangle seeds the bounds, since merging with a default one could stretch them to
    // its coordinates. An area without rectangles returns the default.
    bool first = true;
    for (const CQVXXmlBox::TQVXBoxRect& rects : area.offsets) {
        CKD_RectW outer = ToRectW(rects.maxRect);
        ConvertRectFromInternalLength(unit, outer, dpi);
        if (first) {
            bounds = outer;
            first = false;
            continue;
        }
        bounds.left = std::min(bounds.left, outer.left);
        bounds.top = std::min(bounds.top, outer.top);
        bounds.right = std::max(bounds.right, outer.right);
        bounds.bottom = std::max(bounds.bottom, outer.bottom);
    }
    return bounds;
}

// Both results are written before the search starts, so neither pointer may be null.
bool FindCoverRects(const CPageWhiteBase& whiteBase, CKD_RectW* base, CKD_RectW* max)
{
    *base = CKD_RectW();
    *max = CKD_RectW();
    bool found = false;
    for (const auto& area : whiteBase.boxAreas) {
        if (!area || !area->boxId.contains(QStringLiteral("cover")))
            continue;
        // The last cover area wins, also when it has no rectangle "a".
        const auto named = area->offsets.constFind(QStringLiteral("a"));
        const bool hasA = named != area->offsets.constEnd();
        *base = hasA ? ToRectW(named->rect) : CKD_RectW();
        *max = hasA ? ToRectW(named->maxRect) : CKD_RectW();
        // Assigned for each cover area, so the result stays in step with the two rectangles.
        found = hasA;
    }
    return found;
}
