#include "autolayout/AutoLayoutBoxRules.h"

#include "model/CQVXLayoutBox.h"
#include "model/TQVXLayoutBoxLocate.h"
#include "ui/UiServices.h"

#include <cmath>

TBoxShapeSample SampleOfAutoLocation(const TQVXLayoutBoxLocate& location, double pageRatio)
{
    double width = std::abs(location.x2 - location.x1);
    const double height = std::abs(location.y2 - location.y1);
    if (location.kind == QStringLiteral("c"))
        width *= pageRatio;
    TBoxShapeSample sample;
    sample.width = int(std::lround(width));
    sample.height = int(std::lround(height));
    sample.angle = location.rotate;
    return sample;
}

TBoxShapeCounts CountAutoLayoutShapes(const CQVXLayoutBox& layout, double pageRatio)
{
    TBoxShapeCounts counts;
    for (const TQVXLayoutBoxLocate& location : layout.locations)
        CountShape(counts, ClassifyBoxShape(SampleOfAutoLocation(location, pageRatio)));
    return counts;
}

std::vector<const CQVXLayoutBox*> FilterAutoLayoutBoxes(const std::vector<const CQVXLayoutBox*>& candidates,
                                                        const TAutoBoxFilter& filter,
                                                        const std::vector<TBoxShapeSample>& photos,
                                                        double pageRatio)
{
    std::vector<const CQVXLayoutBox*> shown;
    const auto keep = [&](auto&& accepts) {
        for (const CQVXLayoutBox* layout : candidates)
            if (layout && accepts(*layout))
                shown.push_back(layout);
    };
    const size_t photoCount = photos.size();
    if (!filter.photoAware) {
        const int n = filter.countSelection;
        keep([&](const CQVXLayoutBox& l) { return n == 0 || int(l.locations.size()) == n; });
        return shown;
    }
    if (!filter.photosOnly) {
        keep([](const CQVXLayoutBox&) { return true; });
        return shown;
    }
    if (filter.byOrientation) {
        if (photos.empty())
            return shown;
        TBoxShapeCounts wanted;
        for (const TBoxShapeSample& photo : photos)
            CountShape(wanted, ClassifyBoxShape(photo));
        keep([&](const CQVXLayoutBox& l) { return CountAutoLayoutShapes(l, pageRatio) == wanted; });
        return shown;
    }
    keep([&](const CQVXLayoutBox& l) {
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
    if (answer == IDCANCEL) {
        step.restorePage = true;
        step.planBook = !fromOrganizer && !forFiles;
    }
    return step;
}
