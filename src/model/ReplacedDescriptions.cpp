/*
 * Pairs each user text that replaced a description with the nearest explanatory text of the
 * template, then removes the paired ones together. Candidates are gathered first as page indexes,
 * and the user's texts choose among them in page order.
 */
#include "model/ReplacedDescriptions.h"

#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Measured between the centres of the rectangles, so their sizes do not matter.
double Distance(const CKD_RectW& a, const CKD_RectW& b)
{
    return std::hypot((a.left + a.right) / 2 - (b.left + b.right) / 2, (a.top + a.bottom) / 2 - (b.top + b.bottom) / 2);
}

} // namespace

void RemoveReplacedDescriptions(CQVXLayerManager& page, const std::vector<const CKD_LayerObjBase*>& placedByTemplate)
{
    std::vector<int> explanatory;
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(page.GetObjectAt(i));
        if (text && text->description != 0 && page.FindGroupOfObject(text) == -1
            && std::find(placedByTemplate.begin(), placedByTemplate.end(), text) != placedByTemplate.end())
            explanatory.push_back(i);
    }
    CKD_LayerSelection taken;
    for (int i = 0; i < page.GetObjectCount() && !explanatory.empty(); ++i) {
        const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(page.GetObjectAt(i));
        if (!text || text->description != 0 || text->replacedDescription == 0)
            continue;
        auto nearest = explanatory.begin();
        // Infinity lets the first finite distance win; the strict comparison leaves a tie with the
        // lower index.
        double best = std::numeric_limits<double>::infinity();
        for (auto it = explanatory.begin(); it != explanatory.end(); ++it) {
            const double d = Distance(page.GetObjectAt(*it)->rect, text->rect);
            if (d < best) {
                best = d;
                nearest = it;
            }
        }
        taken.Set(*nearest);
        // A candidate is used up once chosen: two user texts beside the same description remove
        // two descriptions, if there are two.
        explanatory.erase(nearest);
    }
    if (!taken.Any())
        return;
    // Removal waits until the pairing is done, because the candidates are page indexes and would
    // shift.
    std::vector<CQVXLayerManager::TQVXRemovedObject> removed;
    page.RemoveSelectedObjects(taken, removed);
}
