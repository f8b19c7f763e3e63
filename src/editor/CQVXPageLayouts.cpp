// Dropping a photo layout: placeholders in the area go or become movable,
// candidates are matched to the locations, and the new boxes replace them.

#include "editor/CQVXPageLayouts.h"

#include "editor/CQVXPageSession.h"
#include "editor/IQVXMaterialHost.h"
#include "editor/IQVXPageCanvas.h"
#include "editor/IQVXPageMapping.h"
#include "editor/IQVXViewFrame.h"
#include "editor/LayoutMatching.h"
#include "editor/PhotoPlacing.h"
#include "editor/PlacingMessages.h"
#include "foundation/ProgramMessages.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXBoxArray.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/LengthUnits.h"
#include "model/TQVXSelChangeInfo.h"
#include "shared/CKD_DibBuffer.h"

#include <algorithm>
#include <cmath>

namespace {

// A description value or a group membership of any depth that FindGroupOfObject reports rules a
// box out, as do a lock and a missing image. Illustrations pass here, so DropLayoutBox sorts them
// out itself when it builds its candidates.
bool IsFreeImage(const CQVXLayerManager& page, const CKD_LayerObjBase* object)
{
    const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object);
    return box && box->hasImage && !box->lockValue && !box->description && page.FindGroupOfObject(box) == -1;
}

// Looks the object up by identity and gives -1 when the page no longer holds it. Callers that
// remove objects ask again for each one, because a removal shifts the indices behind it.
int IndexIn(const CQVXLayerManager& page, const CKD_LayerObjBase* object)
{
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        if (page.GetObjectAt(i) == object)
            return i;
    }
    return -1;
}

} // namespace

CQVXPageLayouts::CQVXPageLayouts(CQVXPageSession& session, IQVXPageCanvas& canvas, IQVXPlacingPrompts* prompts,
                                 IQVXMaterialHost* materialHost, bool addMovable)
    : m_session(session)
    , m_canvas(canvas)
    , m_prompts(prompts)
    , m_materialHost(materialHost)
    , m_bAddMovable(addMovable)
{
}

// Appends to out without clearing it first. The static_cast is sound because IsFreeImage has
// already found the object to be an image box.
void CQVXPageLayouts::GetSelectedFreeImages(std::vector<CQVX_LayerObject_Box*>& out) const
{
    const CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    const CKD_LayerSelection& selection = m_session.GetSelection();
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        if (selection.IsSet(i) && IsFreeImage(*page, page->GetObjectAt(i)))
            out.push_back(static_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(i)));
    }
}

// Works in phases: find the area and its locations, list the boxes concerned, match, check the
// limits, build the new boxes, and only then change the page. Every refusal comes before the first
// change, so a false result needs no undoing.
bool CQVXPageLayouts::DropLayoutBox(const CQVXLayoutBox* layout, const POINT* point)
{
    CQVXLayerManager* page = m_session.Page();
    const CPageWhiteBase* spec = m_session.GetPageSpec();
    if (!layout || !point || !page || !spec)
        return false;
    std::vector<CQVX_LayerObject_Box*> selected;
    GetSelectedFreeImages(selected);

    const int unit = page->GetUnit();
    const int dpi = spec->dpi;
    // The mapping gives the point in the page's unit, while the layout is resolved in internal
    // units. The rounding is needed because a POINT holds whole numbers.
    const CKD_PointW at = m_session.Roles().mapping.ClientToPage(point->x, point->y);
    const POINT pagePoint{LONG(std::lround(ConvertToInternalLength(unit, at.x, dpi))),
                          LONG(std::lround(ConvertToInternalLength(unit, at.y, dpi)))};
    CQVXBoxArray locations;
    CKD_RectW area;
    if (!layout->LayoutOnPage(spec->boxAreas, spec->pageWidth, spec->pageHeight, locations,
                              &pagePoint, &area))
        return false;
    // The locations stay in internal units and are converted one by one further down; the area is
    // converted now because it is compared with box rectangles in the page's unit.
    ConvertRectUnits(QVXUNIT_INTERNAL, unit, &area, dpi);

    // Old placeholders in the area: empty ones go, filled ones become movable.
    std::vector<CQVX_LayerObject_Box*> emptyPlaceholders;
    std::vector<CQVX_LayerObject_Box*> filledPlaceholders;
    // This pass only fills the two lists. A box whose template is already movable is no longer a
    // placeholder of the old layout and stays as it is, like locked, grouped, explanation and
    // illustration boxes.
    for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
        auto* box = dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(i));
        if (!box || box->lockValue || box->description || box->illustration || page->FindGroupOfObject(box) != -1
            || !QVXLiesInArea(box->rect, area) || !box->templateBox || box->templateBox->movable)
            continue;
        (box->hasImage ? filledPlaceholders : emptyPlaceholders).push_back(box);
    }

    // Candidates, the last one first taken.
    std::vector<CQVX_LayerObject_Box*> candidates;
    // A selection rules out the take-over: if it holds only illustrations, there are no candidates
    // and the new boxes all stay empty.
    if (!selected.empty()) {
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
            if (!(*it)->illustration)
                candidates.push_back(*it);
        }
    } else if (m_materialHost && m_materialHost->IsLayoutTakeOver()) {
        // Walks down from the highest index, like the reversed selection above, so both sources
        // offer their photos in the same order.
        for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
            auto* box = dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(i));
            // Only photos move; an empty box has nothing to hand over.
            if (box && box->hasImage && !box->description && !box->lockValue && !box->illustration
                && page->FindGroupOfObject(box) == -1 && QVXLiesInArea(box->rect, area))
                candidates.push_back(box);
        }
    }

    // Layout locations and candidates are put into the same form and the same unit, so that the
    // matching can compare their shapes directly.
    std::vector<SQVXLayoutSlot> layoutSlots;
    for (const CQVXBox& location : locations.boxes) {
        CKD_RectW rect = location.rect;
        ConvertRectUnits(QVXUNIT_INTERNAL, unit, &rect, dpi);
        layoutSlots.push_back({rect, location.angle});
    }
    std::vector<SQVXLayoutSlot> candidateSlots;
    for (const CQVX_LayerObject_Box* box : candidates)
        candidateSlots.push_back({box->rect, box->angle});
    // Each entry describes one new box; its candidate is an index into candidates, or negative
    // when the location stays empty.
    const std::vector<SQVXLayoutEntry> entries = QVXMatchLayout(layoutSlots, candidateSlots);

    // Both limits before anything changes.
    int paired = 0;
    int pairedPictures = 0;
    for (const SQVXLayoutEntry& entry : entries) {
        if (entry.candidate >= 0) {
            ++paired;
            ++pairedPictures;
        }
    }
    int pictures = 0;
    for (int i = 0; i < page->GetObjectCount(); ++i)
        pictures += dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(i)) ? 1 : 0;
    // Empty placeholders hold no image and candidates do, so no box is counted twice. Example: 10
    // objects, 2 empty placeholders and 4 entries of which 3 are paired give 10 - 5 + 4 = 9
    // objects.
    const int removed = int(emptyPlaceholders.size()) + paired;
    const int added = int(entries.size());
    if (page->GetObjectCount() - removed + added > page->GetMaxObjectCount()) {
        QVXShowPlacingMessage(m_prompts, kMsgTooManyObjects, QString());
        return false;
    }
    // Here pictures counts every image box, with or without a photo, so the new empty boxes count
    // against this limit as well.
    if (pictures - int(emptyPlaceholders.size()) - pairedPictures + added > page->GetMaxPictureCount()) {
        QVXShowPlacingMessage(m_prompts, kMsgTooManyPictures, QString());
        return false;
    }

    // New boxes, built before their candidates leave the page.
    std::vector<std::unique_ptr<CQVX_LayerObject_Box>> boxes;
    // The copies read from the candidates, which must therefore still be on the page. Until the
    // removal below, the page and the new boxes exist side by side.
    for (const SQVXLayoutEntry& entry : entries) {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        if (entry.candidate >= 0) {
            const CQVX_LayerObject_Box* from = candidates[size_t(entry.candidate)];
            box->CopyFrom(from, 1);
            box->colorSpacePicture.reset();
            // The new box takes the location's angle, so the quarter turn of the old box moves
            // into the image's own rotation. A photo upright in a box turned by 90 would otherwise
            // lie on its side in an unturned location.
            box->imageRotation = QVXNormalizeAngle(from->imageRotation + QVXNearestQuarterTurn(from->angle));
            box->templateBox.reset();
        } else {
            box->magnificationX = box->magnificationY = 1.0;
            box->imageOffsetX = box->imageOffsetY = 0.0;
            box->hasImage = 0;
            box->path.clear();
            box->originalPath.clear();
            box->imageRotation = 0.0;
        }
        box->drawMode = DIBDRAW_FILL;
        box->angle = entry.angle;
        CKD_RectW rect = entry.rect;
        box->rect = rect;
        box->owner = page;
        box->templateBox = std::make_unique<CQVXBox>();
        // The box has taken the rectangle in the page's unit by now. Converting the local copy
        // afterwards gives the template box the same place in internal units.
        ConvertRectUnits(unit, QVXUNIT_INTERNAL, &rect, dpi);
        box->templateBox->rect = rect;
        box->templateBox->angle = entry.angle;
        box->templateBox->autofit = 0;
        box->templateBox->movable = m_bAddMovable ? 1 : 0;
        boxes.push_back(std::move(box));
    }

    // With the take-over option a filled placeholder can also be a candidate. Its flag is
    // therefore set while it is still on the page, before the removal below.
    for (CQVX_LayerObject_Box* box : filledPlaceholders)
        box->templateBox->movable = 1;
    std::vector<CKD_LayerObjBase*> leaving(emptyPlaceholders.begin(), emptyPlaceholders.end());
    for (const SQVXLayoutEntry& entry : entries) {
        if (entry.candidate >= 0)
            leaving.push_back(candidates[size_t(entry.candidate)]);
    }
    for (CKD_LayerObjBase* object : leaving) {
        const int index = IndexIn(*page, object);
        if (index >= 0)
            page->RemoveObject(index);
    }
    // The selection is kept by index and the removals have shifted the indices, so it is given up
    // before the new boxes are selected.
    m_session.DeselectLayerObject(-1);
    if (!leaving.empty())
        m_session.Roles().frame.PostViewChanged(QVXVIEWCHANGE_CONTENT, m_session.MakeChangeInfo(false));

    bool first = true;
    for (std::unique_ptr<CQVX_LayerObject_Box>& box : boxes) {
        // Filling needs the final rectangle, angle and draw mode, which were set when the box was
        // built.
        if (box->hasImage)
            box->FillBoxWithImage();
        const int index = page->AddObject(std::move(box));
        if (index < 0) {
            QVXShowPlacingMessage(m_prompts, kMsgTooManyObjects, QString());
            break;
        }
        // The first new box replaces the selection and the following ones extend it.
        m_session.SelectLayerObject(index, !first);
        first = false;
    }
    m_canvas.TakeFocus();
    // ChangeZOrder moves objects and rewrites the indices it is given. It works on local copies,
    // which are then written back to the session as one consistent state.
    if (int current = m_session.GetCurrentObjectIndex(); current >= 0) {
        CKD_LayerSelection selection = m_session.GetSelection();
        page->ChangeZOrder(&current, &selection, QVXZORDER_FRONT);
        m_session.WriteSelectionState(current, selection);
    }
    // The moved-out pointers leave boxes at its old size, so it still tells whether new boxes were
    // made. A layout without locations over an area without placeholders commits nothing.
    const bool changed = !boxes.empty() || !leaving.empty() || !filledPlaceholders.empty();
    if (changed) {
        m_canvas.CreateTrackers();
        m_session.CommitChange(false);
    }
    // New boxes that received a photo stay selected; empty ones do not.
    page = m_session.Page();
    for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(i));
        if (box && m_session.GetSelection().IsSet(i) && !box->hasImage)
            m_session.DeselectLayerObject(i);
    }
    return true;
}
