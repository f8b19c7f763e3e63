/*
 * Picks a page's box layout by comparing the shapes of its photos with the shapes of a layout's
 * slots, and filters layout lists by folder, slot count and shape. Slot percentages become
 * rectangles through the white base's areas, each rectangle becomes portrait, landscape or square,
 * and the counts of these are compared. ChooseOrgPageLayout places a clone of the best ranked
 * layout; the box filter uses the same counts and ranking. The layout pointers in the lists are
 * borrowed, while the cell's layout is owned.
 */
#include "organizer/OrgLayoutChoice.h"

#include "organizer/OrganizerWindows.h"

#include "autolayout/PageStripRules.h"
#include "autolayout/PhotoOrientation.h"
#include "definitions/CQVXXmlBox.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayoutBox.h"
#include "model/TQVXLayoutBoxLocate.h"

#include <algorithm>

namespace {

EBoxShape ShapeOf(int orientation)
{
    switch (orientation) {
    case kOrientationLandscape:
        return BOXSHAPE_LANDSCAPE;
    case kOrientationPortrait:
        return BOXSHAPE_PORTRAIT;
    default:
        return BOXSHAPE_SQUARE;
    }
}

// The first set with the box id decides: when it lacks the name, later sets with that id are not
// tried. The result points into the white base and must not outlive it.
const CQVXXmlBox::TQVXBoxRect* FindArea(const CPageWhiteBase& whiteBase, const QString& boxId, const QString& name)
{
    for (const std::unique_ptr<CQVXXmlBox>& set : whiteBase.boxAreas) {
        if (!set || set->boxId.compare(boxId, Qt::CaseInsensitive) != 0)
            continue;
        for (auto it = set->offsets.cbegin(); it != set->offsets.cend(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return &it.value();
        return nullptr;
    }
    return nullptr;
}

// An edge at 0 or 100 percent lies on the outer rectangle.
double SlotEdge(double percent, LONG innerLow, LONG innerHigh, LONG outerLow, LONG outerHigh)
{
    // With an inner range of 10 to 110 and an outer one of 0 to 120, 50 percent gives 60, 0 gives
    // 0 and 100 gives 120.
    if (percent != 0.0 && percent != 100.0)
        return innerLow + double(innerHigh - innerLow) * percent / 100.0;
    return outerLow + double(outerHigh - outerLow) * percent / 100.0;
}

// The layout whose slotCounts match the counts exactly.
bool SameCounts(const TBoxShapeCounts& slotCounts, int portrait, int landscape, int square)
{
    return slotCounts.portrait == portrait && slotCounts.landscape == landscape && slotCounts.square == square;
}

} // namespace

RECT GetOrgSlotRect(const CPageWhiteBase* whiteBase, const TQVXLayoutBoxLocate& location, const QString& boxId)
{
    // Without a white base or a matching area both rectangles are zero, so the slot is empty at
    // the origin.
    const CQVXXmlBox::TQVXBoxRect* area = whiteBase ? FindArea(*whiteBase, boxId, location.offset) : nullptr;
    const RECT inner = area ? area->rect : RECT{0, 0, 0, 0};
    const RECT outer = area ? area->maxRect : RECT{0, 0, 0, 0};
    RECT slot;
    slot.left = LONG(SlotEdge(location.x1, inner.left, inner.right, outer.left, outer.right));
    slot.right = LONG(SlotEdge(location.x2, inner.left, inner.right, outer.left, outer.right));
    slot.top = LONG(SlotEdge(location.y1, inner.top, inner.bottom, outer.top, outer.bottom));
    slot.bottom = LONG(SlotEdge(location.y2, inner.top, inner.bottom, outer.top, outer.bottom));
    return slot;
}

TBoxShapeCounts CountOrgSlotShapes(const CQVXLayoutBox& layout, const CPageWhiteBase* whiteBase)
{
    TBoxShapeCounts counts;
    for (const TQVXLayoutBoxLocate& location : layout.locations) {
        const RECT slot = GetOrgSlotRect(whiteBase, location, layout.boxId);
        CountShape(counts, ShapeOf(GetPhotoOrientation(double(slot.right - slot.left),
                                                       double(slot.bottom - slot.top), location.rotate)));
    }
    return counts;
}

TBoxShapeCounts CountOrgPhotoShapes(const std::vector<TBoxShapeSample>& photos, int photoCount,
                                    EBoxShape missingShape)
{
    TBoxShapeCounts counts;
    // Photos beyond photoCount are ignored and missing ones filled in: 2 photos for a count of 5
    // add missingShape three times. A negative count gives no shapes.
    const int used = std::min(int(photos.size()), std::max(photoCount, 0));
    for (int i = 0; i < used; ++i) {
        const TBoxShapeSample& photo = photos[size_t(i)];
        CountShape(counts, ShapeOf(GetPhotoOrientation(photo.width, photo.height, photo.angle)));
    }
    for (int i = used; i < photoCount; ++i)
        CountShape(counts, missingShape);
    return counts;
}

// Appends the fitting layouts to result, closest match first; without a white base result stays as
// it was. A square slot may take a portrait or landscape photo, but not the other way round, so a
// layout with more portrait or landscape slots than photos of that shape is left out.
void RankOrgLayoutsByOrientation(int photoCount, const CPageWhiteBase* whiteBase,
                                 const std::vector<const CQVXLayoutBox*>& candidates,
                                 std::vector<const CQVXLayoutBox*>& result,
                                 const std::vector<TBoxShapeSample>& photos)
{
    if (!whiteBase)
        return;
    const TBoxShapeCounts wanted = CountOrgPhotoShapes(photos, photoCount, BOXSHAPE_SQUARE);
    const int P = wanted.portrait;
    const int L = wanted.landscape;
    const int S = wanted.square;

    struct TWork {
        const CQVXLayoutBox* layout;
        TBoxShapeCounts slotCounts;
    };
    std::vector<TWork> work;
    for (const CQVXLayoutBox* layout : candidates) {
        if (!layout || int(layout->locations.size()) != P + L + S)
            continue;
        work.push_back({layout, CountOrgSlotShapes(*layout, whiteBase)});
    }
    const auto take = [&](int portrait, int landscape, int square) {
        for (auto it = work.begin(); it != work.end();) {
            if (SameCounts(it->slotCounts, portrait, landscape, square)) {
                result.push_back(it->layout);
                // Taken layouts leave the work list, so a later call cannot rank them twice.
                it = work.erase(it);
            } else {
                ++it;
            }
        }
    };
    take(P, L, S);
    // For one portrait and one landscape photo the slot counts (portrait, landscape, square) are
    // tried as 1 1 0, then 0 1 1, then 1 0 1, then 0 0 2.
    for (int i = 0; i <= L; ++i) {
        take(P, L - i, S + i);
        for (int s = 1; s <= P; ++s)
            take(P - s, L - i, S + i + s);
    }
}

// The cases are tested in a fixed order and the first that applies ends the call. cellLayout
// changes only when the page is emptied or a new layout is accepted.
void ChooseOrgPageLayout(IOrgPageOperations& operations, const TOrgPageLayoutRequest& request,
                         const std::vector<const CQVXLayoutBox*>& layouts,
                         const std::function<std::vector<TBoxShapeSample>()>& collectPhotoBoxes,
                         const std::function<void()>& refreshCell, std::unique_ptr<CQVXLayoutBox>& cellLayout)
{
    const int page = request.page;
    if (operations.IsTemplateMode()) {
        operations.FillPage(page);
        if (request.started && refreshCell)
            refreshCell();
        return;
    }
    if (!request.started || !request.hasState)
        return;
    const auto renumber = [&] {
        if (request.renumber)
            operations.RenumberCaptions();
    };
    const auto emptyPage = [&] {
        operations.ClearPageArea(page, request.pageRect);
        cellLayout.reset();
        renumber();
    };
    // Tested before keepLayout, so a page without photos loses its layout even when it was to be
    // kept.
    if (request.photoCount == 0) {
        emptyPage();
        return;
    }
    if (request.keepLayout) {
        if (cellLayout) {
            operations.PlaceLayoutOnPage(page, cellLayout.get(), 0);
            renumber();
        }
        return;
    }
    std::vector<const CQVXLayoutBox*> candidates;
    for (const CQVXLayoutBox* layout : layouts)
        if (layout && request.whiteBase && request.whiteBase->MatchesLayoutId(layout->boxId))
            candidates.push_back(layout);
    const std::vector<TBoxShapeSample> boxes = collectPhotoBoxes ? collectPhotoBoxes() : std::vector<TBoxShapeSample>{};
    // Without boxes there is nothing to match, so the cell keeps its layout and only the captions
    // may be renumbered.
    if (boxes.empty()) {
        renumber();
        return;
    }
    std::vector<const CQVXLayoutBox*> ranked;
    RankOrgLayoutsByOrientation(int(boxes.size()), request.whiteBase, candidates, ranked, boxes);
    if (ranked.empty()) {
        emptyPage();
        return;
    }
    // The ranked layouts are borrowed, so the cell needs a copy it can own. When placing returns
    // false, the copy is dropped and cellLayout stays.
    std::unique_ptr<CQVXLayoutBox> chosen = ranked.front()->Clone();
    // A page the frame keeps as it is keeps the layout it has.
    if (operations.PlaceLayoutOnPage(page, chosen.get(), 0))
        cellLayout = std::move(chosen);
    renumber();
}

int NextOrgShuffleCounter(int counter, int fillable)
{
    const int arrangements = ShuffleArrangementCount(fillable);
    // With 6 arrangements, 4 goes on to 5 and 5 returns to 0.
    return counter + 1 < arrangements ? counter + 1 : 0;
}

std::vector<const CQVXLayoutBox*> CollectOrgFolderLayouts(const std::vector<const CQVXLayoutBox*>& library,
                                                          const QString& templateFolder, const QString& folder)
{
    std::vector<const CQVXLayoutBox*> out;
    const bool all = folder.compare(templateFolder, Qt::CaseInsensitive) == 0;
    // For template folder C:/T and folder C:/T/A this is /A, which the search below also finds in
    // C:/T/A/B. The cut is by length alone, so the folders have to begin with the template folder.
    const QString folderPart = folder.mid(templateFolder.length());
    for (const CQVXLayoutBox* layout : library) {
        if (!layout)
            continue;
        if (all || layout->folder.compare(folder, Qt::CaseInsensitive) == 0
            || layout->folder.mid(templateFolder.length()).contains(folderPart, Qt::CaseInsensitive))
            out.push_back(layout);
    }
    return out;
}

// The first rule that applies wins: a countSelection of 0 tests for square slots alone, any other
// without photosOnly gives an empty list, and then shape, ranking and anyShape follow in that
// order.
std::vector<const CQVXLayoutBox*> FilterOrgLayoutBoxes(const std::vector<const CQVXLayoutBox*>& fitting,
                                                       const TOrgBoxFilter& filter,
                                                       const std::vector<TBoxShapeSample>& photos,
                                                       const CPageWhiteBase* whiteBase)
{
    std::vector<const CQVXLayoutBox*> shown;
    const auto keep = [&](auto&& accepts) {
        for (const CQVXLayoutBox* layout : fitting)
            if (layout && accepts(*layout))
                shown.push_back(layout);
    };
    const auto noSquare = [&](const CQVXLayoutBox& l) { return CountOrgSlotShapes(l, whiteBase).square == 0; };
    const int n = filter.countSelection;
    if (n == 0) {
        keep([&](const CQVXLayoutBox& l) { return filter.anyShape || noSquare(l); });
        return shown;
    }
    if (!filter.photosOnly)
        return shown;
    const int count = n < 0 ? int(photos.size()) : n;
    if (filter.byShape) {
        // Missing photos count as portrait here but as square in the ranking: one portrait and two
        // landscape photos with a count of 4 ask for 2 portrait and 2 landscape slots.
        const TBoxShapeCounts wanted = CountOrgPhotoShapes(photos, count, BOXSHAPE_PORTRAIT);
        keep([&](const CQVXLayoutBox& l) { return CountOrgSlotShapes(l, whiteBase) == wanted; });
        return shown;
    }
    if (filter.byRanking) {
        RankOrgLayoutsByOrientation(count, whiteBase, fitting, shown, photos);
        return shown;
    }
    if (filter.anyShape) {
        keep([&](const CQVXLayoutBox& l) { return n < 0 || int(l.locations.size()) == n; });
        return shown;
    }
    keep([&](const CQVXLayoutBox& l) { return int(l.locations.size()) == n && noSquare(l); });
    return shown;
}
