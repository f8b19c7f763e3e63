/*
 * Picks the layouts that suit the boxes or photos at hand. ChooseLayouts reads the options and
 * hands over to SelectByShapes or SelectByBoxCount, which measure a layout's locations on its box
 * definition and classify them by the same rule as the samples. Nothing is stored between calls.
 * The results are the caller's own layout pointers in their given order, so they live only as long
 * as those layouts.
 */
#include "panes/BoxChoice.h"

#include "model/CPageWhiteBase.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVX_LayerObject_Box.h"
#include "platform/TextFormat.h"

#include <cmath>
#include <cstdlib>

EBoxShape ClassifyBoxShape(const TBoxShapeSample& sample)
{
    const int w = std::abs(sample.width);
    const int h = std::abs(sample.height);
    const int shorter = std::min(w, h);
    const int longer = std::max(w, h);
    // The equality test is needed for 0 x 0, which the ratio test would not accept. 91 x 100 is
    // square, 89 x 100 is not.
    if (w == h || double(shorter) > 0.9 * double(longer))
        return BOXSHAPE_SQUARE;
    // fmod keeps the sign, so -450 becomes -90 and then 270, which counts as turned.
    double angle = std::fmod(sample.angle, 360.0);
    if (angle < 0.0)
        angle += 360.0;
    const bool turned = (angle >= 45.0 && angle < 135.0) || (angle >= 225.0 && angle < 315.0);
    // A 300 x 200 box is portrait at 90 degrees and landscape at 180.
    if ((w > h && turned) || (w < h && !turned))
        return BOXSHAPE_PORTRAIT;
    return BOXSHAPE_LANDSCAPE;
}

void CountShape(TBoxShapeCounts& counts, EBoxShape shape)
{
    switch (shape) {
    case BOXSHAPE_PORTRAIT: ++counts.portrait; break;
    case BOXSHAPE_LANDSCAPE: ++counts.landscape; break;
    default: ++counts.square; break;
    }
}

TBoxShapeSample SampleOfImageBox(const CQVX_LayerObject_Box& box)
{
    TBoxShapeSample sample;
    // Each edge is rounded before subtracting, so edges 0.5 and 10.4 give 10 - 1 = 9, not the
    // rounded difference 10.
    sample.width = int(std::lround(box.rect.right) - std::lround(box.rect.left));
    sample.height = int(std::lround(box.rect.bottom) - std::lround(box.rect.top));
    sample.angle = box.angle;
    return sample;
}

const CQVXXmlBox* FindBoxDefinition(const CPageWhiteBase& whiteBase, const QString& boxId)
{
    for (const auto& definition : whiteBase.boxAreas)
        if (definition && definition->boxId.compare(boxId, Qt::CaseInsensitive) == 0)
            return definition.get();
    return nullptr;
}

bool MeasureLocation(const CQVXXmlBox* definition, const TQVXLayoutBoxLocate& location, TBoxShapeSample* sample)
{
    *sample = TBoxShapeSample{0, 0, location.rotate};
    // The sample already holds 0 x 0 and the location's angle, so it is defined on the failing
    // returns too.
    if (!definition)
        return false;
    const CQVXXmlBox::TQVXBoxRect* area = nullptr;
    // Keys are compared one by one because the name has to match without case; the first match
    // wins.
    for (auto it = definition->offsets.cbegin(); it != definition->offsets.cend(); ++it)
        if (it.key().compare(location.offset, Qt::CaseInsensitive) == 0) {
            area = &it.value();
            break;
        }
    if (!area)
        return false;
    const RECT& inner = area->rect;
    const RECT& outer = area->maxRect;
    // Only exactly 0 or 100 selects the outer edge, and each side decides for itself, so one
    // location can mix outer and inner edges.
    const double left = location.x1 == 0.0 ? outer.left : inner.left;
    const double right = location.x2 == 100.0 ? outer.right : inner.right;
    const double top = location.y1 == 0.0 ? outer.top : inner.top;
    const double bottom = location.y2 == 100.0 ? outer.bottom : inner.bottom;
    // Percent times length without dividing by 100: 0 to 50 percent of a 200 wide area gives
    // 10000. Both sides carry the same factor, so the shape is right, but these are not page
    // lengths.
    sample->width = int(std::fabs((location.x1 - location.x2) * (right - left)));
    sample->height = int(std::fabs((location.y1 - location.y2) * (bottom - top)));
    return true;
}

TBoxShapeCounts CountLayoutShapes(const CQVXLayoutBox& layout, const CPageWhiteBase& whiteBase)
{
    TBoxShapeCounts counts;
    const CQVXXmlBox* definition = FindBoxDefinition(whiteBase, layout.boxId);
    for (const TQVXLayoutBoxLocate& location : layout.locations) {
        TBoxShapeSample sample;
        // Locations that cannot be measured are counted rather than dropped, so the three counts
        // add up to the number of locations.
        if (whiteBase.boxAreas.empty() || !MeasureLocation(definition, location, &sample))
            CountShape(counts, BOXSHAPE_SQUARE);
        else
            CountShape(counts, ClassifyBoxShape(sample));
    }
    return counts;
}

std::vector<const CQVXLayoutBox*> SelectByShapes(const std::vector<const CQVXLayoutBox*>& layouts,
                                                 const CPageWhiteBase& whiteBase,
                                                 const std::vector<TBoxShapeSample>& samples)
{
    // Equal counts also mean an equal number of boxes: two portrait photos and one landscape match
    // only layouts with three locations of that mix. Order and size play no part.
    TBoxShapeCounts wanted;
    for (const TBoxShapeSample& sample : samples)
        CountShape(wanted, ClassifyBoxShape(sample));
    std::vector<const CQVXLayoutBox*> out;
    for (const CQVXLayoutBox* layout : layouts)
        if (layout && CountLayoutShapes(*layout, whiteBase) == wanted)
            out.push_back(layout);
    return out;
}

std::vector<const CQVXLayoutBox*> SelectByBoxCount(const std::vector<const CQVXLayoutBox*>& layouts,
                                                   const CPageWhiteBase& whiteBase, int count, bool includeSquare)
{
    std::vector<const CQVXLayoutBox*> out;
    for (const CQVXLayoutBox* layout : layouts) {
        if (!layout || int(layout->locations.size()) != count)
            continue;
        bool take = true;
        // With squares included nothing is measured, so a layout without a usable definition can
        // still be taken. Otherwise one square or unmeasurable location rules the layout out.
        if (!includeSquare) {
            const CQVXXmlBox* definition = FindBoxDefinition(whiteBase, layout->boxId);
            for (const TQVXLayoutBoxLocate& location : layout->locations) {
                TBoxShapeSample sample;
                if (whiteBase.boxAreas.empty() || !MeasureLocation(definition, location, &sample)
                    || ClassifyBoxShape(sample) == BOXSHAPE_SQUARE) {
                    take = false;
                    break;
                }
            }
        }
        if (take)
            out.push_back(layout);
    }
    return out;
}

std::vector<const CQVXLayoutBox*> ChooseLayouts(const std::vector<const CQVXLayoutBox*>& allowed,
                                                const CPageWhiteBase& whiteBase, const TBoxChoiceInput& input)
{
    // Without options only the count selection matters: 0 gives all allowed layouts, a negative
    // number none, and a positive one the layouts with that many locations, squares included.
    if (!input.byOptions) {
        if (input.countSelection == 0)
            return allowed;
        if (input.countSelection < 0)
            return {};
        return SelectByBoxCount(allowed, whiteBase, input.countSelection, true);
    }
    const bool haveBoxes = !input.pageBoxes.empty();
    // Treats a missing photo list like an empty one and guards the dereferences below.
    const bool havePhotos = input.photos && !input.photos->empty();
    // Page boxes take precedence over photos. includeSquare is not read in this branch, as squares
    // are matched like the other shapes.
    if (input.aspectRatio) {
        if (haveBoxes)
            return SelectByShapes(allowed, whiteBase, input.pageBoxes);
        if (!input.orgLinkage)
            return allowed;
        return havePhotos ? SelectByShapes(allowed, whiteBase, *input.photos) : std::vector<const CQVXLayoutBox*>();
    }
    if (haveBoxes)
        return SelectByBoxCount(allowed, whiteBase, int(input.pageBoxes.size()), input.includeSquare);
    // Without page boxes the linkage decides: switched off, nothing is filtered; switched on
    // without photos, nothing is chosen.
    if (!input.orgLinkage)
        return allowed;
    return havePhotos ? SelectByBoxCount(allowed, whiteBase, int(input.photos->size()), input.includeSquare)
                      : std::vector<const CQVXLayoutBox*>();
}

QString BoxPaneCaption(const QString& name, const QString& countFormat, int allowed, int chosen)
{
    if (allowed == 0)
        return name;
    // The allowed count is passed first and the chosen count second; the count text has to expect
    // them in that order.
    return name + QLatin1Char(' ') + FormatText(countFormat, {allowed, chosen});
}
