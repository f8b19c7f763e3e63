/*
 * Turns the photos chosen in the pool into page cells to select and pool entries to mark, and
 * counts boxes to pick the question for a layout. Linking and counting both skip pages without a
 * state or with `layout.automatic` 0, but linking numbers only boxes holding a photo, while
 * counting takes empty ones too.
 */
#include "autolayout/AutoLayoutLinkRules.h"

#include "autolayout/AutoLayoutCaptions.h"
#include "foundation/ProgramMessages.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "project/CProject.h"

namespace {

// Keeps the order CollectFreeImageBoxes gives, because placements are numbered by position in this
// list.
std::vector<CQVX_LayerObject_Box*> PlacedBoxes(const CQVXLayerManager& page)
{
    std::vector<CQVX_LayerObject_Box*> boxes;
    CollectFreeImageBoxes(page, boxes);
    std::vector<CQVX_LayerObject_Box*> placed;
    for (CQVX_LayerObject_Box* box : boxes) {
        if (box->hasImage != 0 && !box->path.isEmpty())
            placed.push_back(box);
    }
    return placed;
}

} // namespace

SAutoLinkResult LinkChosenPhotosToPages(const CProject* book, const std::vector<std::pair<QString, int>>& chosen)
{
    SAutoLinkResult result;
    if (!book)
        return result;
    size_t next = 0; // chosen photos are consumed in their order
    int cell = 0;
    int placement = 0;
    for (int page = 0; page < book->GetPageCount() && next < chosen.size(); ++page) {
        const CQVXLayerManager* state = book->GetCurrentState(page);
        if (!state || state->layout.automatic == 0)
            continue;
        const std::vector<CQVX_LayerObject_Box*> placed = PlacedBoxes(*state);
        // Taken before the box loop moves `placement` on: after a first page with 3 placed boxes,
        // a match on a second page with 2 marks 3 and 4.
        const int offset = placement;
        bool matched = false;
        for (const CQVX_LayerObject_Box* box : placed) {
            // Only the entry at `next` is compared, so photos match when listed in ascending pool
            // index.
            if (next < chosen.size() && chosen[next].second == placement
                && box->path.compare(chosen[next].first, Qt::CaseInsensitive) == 0) {
                matched = true;
                ++next;
            }
            ++placement;
        }
        if (matched) {
            result.cells.push_back(cell);
            for (int i = 0; i < int(placed.size()); ++i)
                result.poolMarks.push_back(offset + i);
        }
        // Skipped pages never get here, so cell indexes have no gaps.
        ++cell;
    }
    return result;
}

int CountAutoFillableBoxes(const CProject* book)
{
    int count = 0;
    for (int page = 0; book && page < book->GetPageCount(); ++page) {
        const CQVXLayerManager* state = book->GetCurrentState(page);
        if (!state || state->layout.automatic == 0)
            continue;
        std::vector<CQVX_LayerObject_Box*> boxes;
        CollectFreeImageBoxes(*state, boxes);
        count += int(boxes.size());
    }
    return count;
}

int ApplyLayoutQuestion(int photos, int boxes)
{
    if (boxes < photos)
        return kMsgAutoLayoutMorePhotos;
    if (photos < boxes)
        return kMsgAutoLayoutFewerPhotos;
    return kMsgAutoLayoutPlacePhotos;
}
