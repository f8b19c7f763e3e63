/*
 * Changes the layer states of book pages for the organizer: it puts photos into boxes, clears a
 * page, builds boxes from a layout, shuffles photos and decides how the window closes. Placing a
 * layout clears the page and adds empty boxes, which FillOrgPageState can then fill. Object
 * rectangles are in the state's own unit and the white base's sizes in the internal one, so values
 * are converted on the way in and out. The closing rules act through IOrgCloseSteps and record the
 * outcome in the caller's flags.
 */
#include "organizer/OrgPageOperations.h"

#include "autolayout/AutoLayoutCaptions.h"
#include "autolayout/CQVXAutoLayoutEngine.h"
#include "autolayout/PhotoOrientation.h"
#include "foundation/ProgramMessages.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXBox.h"
#include "model/CQVXBoxArray.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"
#include "project/CProject.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/NumericUtils.h"
#include "ui/UiServices.h"

#include <cmath>

namespace {

// Null for a box of another type code as well as for objects that are no boxes, so callers can use
// the result as their test.
CQVX_LayerObject_Box* ImageBoxAt(const CQVXLayerManager& state, int index)
{
    auto* box = dynamic_cast<CQVX_LayerObject_Box*>(state.GetObjectAt(index));
    return box && box->typeCode == LAYEROBJ_PICTURE ? box : nullptr;
}

// The box keeps its place, size and angle; just the picture and its paths go.
void EmptyOrgBox(CQVX_LayerObject_Box& box)
{
    box.ReleaseImage();
    box.hasImage = 0;
    box.path.clear();
    box.originalPath.clear();
}

// The angle is taken in, so a turned box compares with a turned photo by how both appear on the
// page.
int BoxOrientation(const CQVX_LayerObject_Box& box)
{
    return GetPhotoOrientation(box.rect.Width(), box.rect.Height(), box.angle);
}

} // namespace

// Replaces whatever the box held and resets zoom, offset and top angle, so nothing of the former
// photo's cropping carries over. The natural size comes from the plan, not from the loaded
// picture: without a loader the box still has its path, size and hasImage mark, with a null
// picture. The fill runs last, once size, rotation and draw mode are set.
void PutOrgPhotoInBox(CQVX_LayerObject_Box& box, const TOrgBoxPlan& photo, const TOrgPictureLoad& load)
{
    box.ReleaseImage();
    box.path = photo.picture;
    box.originalPath = photo.picture;
    box.hasImage = 1;
    box.naturalImageRect = CKD_RectW(0, 0, photo.size.width(), photo.size.height());
    box.imageRotation = photo.rotation;
    box.imageTopAngle = 0.0;
    box.magnificationX = box.magnificationY = 1.0;
    box.imageOffsetX = box.imageOffsetY = 0.0;
    box.picture = load ? load(photo.picture) : nullptr;
    // The photo covers its box, as the automatic layout's photos do: a box
    // left fitting its picture shows the page beside the photo, and warns.
    box.drawMode = DIBDRAW_FILL;
    box.FillBoxWithImage();
}

void FillOrgPageState(CQVXLayerManager& state, const std::vector<TOrgBoxPlan>& photos, bool templateMode,
                      const TOrgPictureLoad& load, std::vector<bool>& placed)
{
    placed.assign(photos.size(), false);
    // The boxes the photos may go to, in object order; the others keep what
    // they hold.
    std::vector<CQVX_LayerObject_Box*> boxes;
    for (int i = 0; i < state.GetObjectCount(); ++i) {
        CQVX_LayerObject_Box* box = ImageBoxAt(state, i);
        // Locked boxes are left alone in template mode only; elsewhere they are emptied and
        // refilled like the others.
        if (!box || box->illustration != 0 || box->description != 0 || (templateMode && box->lockValue != 0))
            continue;
        // All usable boxes are emptied before the first photo goes in, so in the passes below
        // hasImage == 0 means the box is still free.
        EmptyOrgBox(*box);
        boxes.push_back(box);
    }
    const auto put = [&](CQVX_LayerObject_Box* box, size_t k) {
        PutOrgPhotoInBox(*box, photos[k], load);
        placed[k] = true;
    };
    size_t count = 0;
    if (!templateMode) {
        // First pass: a photo takes the first free box of its own orientation. With a portrait box
        // before a landscape one, and a landscape photo before a portrait one, the photos swap
        // places and both fit. Template mode skips this, so there the photos keep their order.
        for (size_t k = 0; k < photos.size(); ++k) {
            const int orientation =
                GetPhotoOrientation(photos[k].size.width(), photos[k].size.height(), photos[k].rotation);
            for (CQVX_LayerObject_Box* box : boxes) {
                if (box->hasImage == 0 && BoxOrientation(*box) == orientation) {
                    put(box, k);
                    ++count;
                    break;
                }
            }
        }
    }
    // Second pass: photos without a matching box take the free boxes in order. When there are more
    // photos than boxes, the surplus ones keep false in placed, which tells the caller what was
    // left out.
    for (size_t k = 0; k < photos.size() && count < photos.size(); ++k) {
        if (placed[k])
            continue;
        for (CQVX_LayerObject_Box* box : boxes) {
            if (box->hasImage == 0) {
                put(box, k);
                ++count;
                break;
            }
        }
    }
}

bool ClearOrgPageArea(CQVXLayerManager& state, const double rect[4])
{
    bool removed = false;
    // Runs from the end because removing an object moves the later ones down by one index.
    for (int i = state.GetObjectCount() - 1; i >= 0; --i) {
        const CKD_LayerObjBase* object = state.GetObjectAt(i);
        bool remove = false;
        // A box belongs to the area by its centre, edges included: in an area from 0 to 200, a box
        // from 190 to 230 has its centre at 210 and stays. Texts go by their description mark
        // alone, wherever they lie.
        if (ImageBoxAt(state, i)) {
            const double x = (object->rect.left + object->rect.right) / 2.0;
            const double y = (object->rect.top + object->rect.bottom) / 2.0;
            remove = x >= rect[0] && x <= rect[2] && y >= rect[1] && y <= rect[3];
        } else if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(object)) {
            remove = text->description == 0;
        }
        if (remove) {
            state.RemoveObject(i);
            removed = true;
        }
    }
    return removed;
}

// Tells whether the page holds something the organizer did not put there: an illustration, a photo
// that is not among the cell's files, or a text not marked as automatic layout. Objects with a
// description mark are passed over.
bool HoldsOrgOwnWork(const CQVXLayerManager& state, const QStringList& cellFiles)
{
    // An empty path never counts as the cell's, so a filled box without paths is taken as the
    // user's own work.
    const auto ofCell = [&cellFiles](const QString& path) { return !path.isEmpty() && cellFiles.contains(path); };
    for (int i = 0; i < state.GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = state.GetObjectAt(i);
        if (const CQVX_LayerObject_Box* box = ImageBoxAt(state, i)) {
            if (box->description != 0)
                continue;
            if (box->illustration != 0)
                return true;
            if (box->hasImage != 0 && !ofCell(box->originalPath) && !ofCell(box->path))
                return true;
        } else if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(object)) {
            if (text->description == 0 && text->autoLayout == 0)
                return true;
        }
    }
    return false;
}

void GetOrgWhiteBaseRect(const CQVXLayerManager& state, const CPageWhiteBase& whiteBase, double rect[4])
{
    CKD_RectW whole(0, 0, whiteBase.pageWidth, whiteBase.pageHeight);
    ConvertRectFromInternalLength(state.GetUnit(), whole, whiteBase.dpi);
    rect[0] = whole.left;
    rect[1] = whole.top;
    rect[2] = whole.right;
    rect[3] = whole.bottom;
}

// The page is cleared before the layout is tried, so after false the former boxes are gone and
// some new ones may already be in place.
bool PlaceOrgLayoutOnState(CQVXLayerManager& state, const CPageWhiteBase& whiteBase, const CQVXLayoutBox& layout,
                           int area)
{
    double rect[4];
    GetOrgWhiteBaseRect(state, whiteBase, rect);
    ClearOrgPageArea(state, rect);
    const int unit = state.GetUnit();
    // The centre goes back to internal units because the layout is computed against the white
    // base's internal page size.
    const POINT centre{RoundToInt(ConvertToInternalLength(unit, (rect[0] + rect[2]) / 2.0, whiteBase.dpi)),
                       RoundToInt(ConvertToInternalLength(unit, (rect[1] + rect[3]) / 2.0, whiteBase.dpi))};
    CQVXBoxArray laidOut;
    if (!layout.LayoutOnPage(whiteBase.boxAreas, whiteBase.pageWidth, whiteBase.pageHeight, laidOut, &centre, nullptr))
        return false;
    int sequence = 0;
    for (const CQVXBox& slot : laidOut.boxes) {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->owner = &state;
        // Slot edges are rounded to whole internal units first and converted to the state's unit
        // afterwards.
        CKD_RectW boxRect(RoundToInt(slot.rect.left), RoundToInt(slot.rect.top), RoundToInt(slot.rect.right),
                          RoundToInt(slot.rect.bottom));
        ConvertRectFromInternalLength(unit, boxRect, whiteBase.dpi);
        box->rect = boxRect;
        box->angle = slot.angle;
        box->magnificationX = box->magnificationY = 1.0;
        box->imageOffsetX = box->imageOffsetY = 0.0;
        box->hasImage = 0;
        // The template copy keeps the slot as the layout gave it, in internal units, while
        // box->rect holds the converted one. Sequence numbers count from 0 in slot order.
        box->templateBox = std::make_unique<CQVXBox>(slot);
        box->templateBox->movable = 0;
        box->templateBox->sequenceNumber = sequence++;
        box->templateBox->areaNumber = area;
        if (state.AddObject(std::move(box)) < 0)
            return false;
    }
    return true;
}

// Gives the numbers 1 to n in random order. Since entries are only swapped, each number stays in
// exactly once. For n of 0 or less the swap loop never runs, so there is no division by zero, and
// the result is empty.
std::vector<int> MakeOrgRandomArrangement(int n, std::mt19937& random)
{
    std::vector<int> order(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        order[size_t(i)] = i + 1;
    for (int i = 0; i < 3 * n; ++i) {
        const size_t a = size_t(random() % unsigned(n));
        const size_t b = size_t(random() % unsigned(n));
        std::swap(order[a], order[b]);
    }
    return order;
}

// k counts from 1 and the engine's arrangements from 0, so k = 1 asks for arrangement 0. An empty
// result means nothing was arranged: fewer than two photos, k below 1, or an arrangement of the
// wrong length.
QStringList ArrangeOrgPhotos(const QStringList& paths, int k, std::mt19937& random)
{
    const int n = int(paths.size());
    if (n < 2 || k < 1)
        return {};
    const std::vector<int> from = CQVXAutoLayoutEngine::GetArrangement(n, k - 1);
    if (int(from.size()) != n)
        return {};
    return CQVXAutoLayoutEngine::RearrangePaths(paths, from, MakeOrgRandomArrangement(n, random));
}

// ----- Closing -------------------------------------------------------------------

namespace {

// The file check, with 26117 naming the missing photo; false keeps the
// organizer open.
bool FilesPass(IOrgCloseSteps& steps)
{
    QString missing;
    if (steps.CheckFiles(&missing))
        return true;
    steps.ShowMissing(missing);
    return false;
}

// Step 5: a template's book closes with the organizer.
bool CloseTemplate(const TOrgCloseFlags& flags, IOrgCloseSteps& steps)
{
    // True here lets the window close and leaves the book open.
    if (!flags.templateMode || !flags.askOnClose)
        return true;
    if (!FilesPass(steps))
        return false;
    // The question comes after the file check and for modified pages only; any answer but yes
    // keeps both organizer and book open.
    if (flags.modified && steps.Ask(kMsgOrgCloseConfirm, false) != IDYES)
        return false;
    steps.CloseProject();
    return true;
}

} // namespace

// True lets the organizer close. The order of the tests matters: an automatic layout in front
// closes without a question, then unmodified pages are settled, then pages already handed over,
// and what remains asks the user.
bool DecideOrgClose(TOrgCloseFlags& flags, IOrgCloseSteps& steps)
{
    if (flags.autoLayoutOpen)
        return true;
    // An unmodified template is not asked about twice, since CloseTemplate puts its question for
    // modified pages only.
    if (flags.started && !flags.modified && flags.askOnClose && flags.pageBarCheck) {
        if (steps.Ask(kMsgOrgCloseConfirm, false) != IDYES)
            return false;
    }
    if (!flags.modified)
        return flags.handedOver ? true : CloseTemplate(flags, steps);
    // Pages handed over earlier but changed since are applied again in template mode alone, and
    // only when their files are all found.
    if (flags.handedOver) {
        if (!flags.templateMode)
            return true;
        if (!FilesPass(steps))
            return false;
        flags.handedOver = 1;
        steps.ApplyPages();
        return true;
    }
    if (flags.templateMode)
        return CloseTemplate(flags, steps);
    if (!FilesPass(steps))
        return false;
    // Yes applies the pages, no puts the former ones back, and any other answer keeps the
    // organizer open with nothing changed.
    switch (steps.Ask(kMsgOrgCloseKeep, true)) {
    case IDYES:
        flags.handedOver = 1;
        steps.ApplyPages();
        return true;
    case IDNO: steps.RestorePages(); return true;
    default: return false;
    }
}

// Clears the pages and drops their earlier states too, so undo cannot bring the old content back.
// Pages without a history or without states are skipped.
void ClearOrgPagesForGood(CProject& project, int pageCount)
{
    for (int page = 0; page < pageCount; ++page) {
        CQVXLayerManagerList* history = project.GetPageHistory(page);
        if (!history || history->GetStateCount() == 0)
            continue;
        history->ClearPage(page);
        // The copy has to be taken before RemoveAll empties the history; pushed back, it becomes
        // the page's single state.
        std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(true);
        history->RemoveAll();
        if (copy)
            history->Push(*copy);
    }
}
