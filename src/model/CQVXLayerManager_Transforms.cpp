// The selection transforms of a page: turning, moving (with dropping an image
// box onto another), resizing by a tracker handle, and resizing grouped
// objects with their group. Selections are visited in ascending index order;
// lengths are in the page's unit, angles in degrees.

#include "foundation/ProgramMessages.h"
#include "model/CQVXLayerManager.h"
#include "model/PhotoFollowingMove.h"

#include "model/CQVXGroupObject.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/ImageBoxTransfer.h"
#include "model/ObjectLock.h"
#include "shared/ImageFileLoad.h"
#include "shared/NumericUtils.h"

#include "foundation/PlaneGeometry.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

// Screen pixels around a filled box's centre in which a dropped box counts
// as dropped onto it.
constexpr double kDropHitSize = 75.0;

template <class T>
T* As(CKD_LayerObjBase* object, int typeCode)
{
    return object && object->typeCode == typeCode ? dynamic_cast<T*>(object) : nullptr;
}

CQVX_LayerObject_Box* AsBox(CKD_LayerObjBase* object) { return As<CQVX_LayerObject_Box>(object, LAYEROBJ_PICTURE); }
CQVX_LayerObject_Text* AsText(CKD_LayerObjBase* object) { return As<CQVX_LayerObject_Text>(object, LAYEROBJ_TEXT); }
CQVX_LayerObject_Line* AsLine(CKD_LayerObjBase* object) { return As<CQVX_LayerObject_Line>(object, LAYEROBJ_LINE); }

// Whether a transform may change the object.
bool IsEligible(CKD_LayerObjBase* object) { return object && !IsObjectLocked(*object); }

bool IsShape(const CKD_LayerObjBase* object)
{
    return object->typeCode == LAYEROBJ_RECTANGLE || object->typeCode == LAYEROBJ_ELLIPSE;
}

// Edges included.
bool Contains(const CKD_RectW& rect, CKD_PointW point)
{
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

CKD_PointW Turn(CKD_PointW point, double degrees, CKD_PointW centre)
{
    CKD_PointW turned;
    RotatePoints(&point, &turned, 1, degrees, centre);
    return turned;
}

CKD_RectW AroundCentre(CKD_PointW centre, double width, double height)
{
    return CKD_RectW(centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2);
}

// The new rectangle moved so that the change of its centre is turned with
// the object: the edge opposite the dragged handle stays where it is on the
// page.
CKD_RectW CompensateTurn(const CKD_RectW& oldRect, CKD_RectW newRect, double degrees, int mirror)
{
    if (mirror == LAYERMIRROR_HORIZONTAL || mirror == LAYERMIRROR_VERTICAL)
        degrees = -degrees;
    const CKD_PointW oldCentre = oldRect.CenterPoint();
    const CKD_PointW newCentre = newRect.CenterPoint();
    const CKD_PointW moved = Turn(newCentre, degrees, oldCentre);
    newRect.Offset(moved.x - newCentre.x, moved.y - newCentre.y);
    return newRect;
}

// One dimension of a rectangle resized by a factor, keeping one edge.
void ScaleSpan(double& low, double& high, double factor, bool keepHigh)
{
    const double length = (high - low) * factor;
    if (keepHigh)
        low = high - length;
    else
        high = low + length;
}

CKD_RectW ScaleRect(CKD_RectW rect, double scaleY, double scaleX, bool keepBottom, bool keepRight)
{
    if (scaleX > 0)
        ScaleSpan(rect.left, rect.right, scaleX, keepRight);
    if (scaleY > 0)
        ScaleSpan(rect.top, rect.bottom, scaleY, keepBottom);
    return rect;
}

// One axis of a line's end points: the end on the moving side follows the new length.
void ResizeLineAxis(double& first, double& second, double scale, double length, bool keepHigh)
{
    double& low = first <= second ? first : second;
    double& high = first <= second ? second : first;
    double newLength = 0.0;
    if (scale != 0)
        newLength = (high - low) * scale;
    else if (length != 0)
        newLength = length;
    else
        return;
    if (keepHigh)
        low = high - newLength;
    else
        high = low + newLength;
}

// A text whose frame changed lays itself out again: the frame takes the
// laid-out size, anchored by the alignment, and the font size follows; with
// `keepFrame` (equal spacing) the frame is the layout.
void RelayoutText(CQVX_LayerObject_Text& text, const CKD_RectW& before, bool keepFrame)
{
    if (IsAlmostEqual(text.rect.Width(), before.Width(), 5) && IsAlmostEqual(text.rect.Height(), before.Height(), 5))
        return;
    if (keepFrame) {
        text.StoreLayoutCache();
        return;
    }
    int layoutHeight = 0;
    const CKD_RectW laid = text.LayoutText(&layoutHeight, false);
    const double scale = text.GetTextScale();
    if (scale > 0) {
        const double width = laid.Width() / scale;
        const double height = laid.Height() / scale;
        CKD_RectW& frame = text.rect;
        switch (text.alignment) {
        case 1:
            frame = AroundCentre(frame.CenterPoint(), width, height);
            break;
        case 2:
            frame.left = frame.right - width;
            frame.top = frame.bottom - height;
            break;
        default:
            frame.right = frame.left + width;
            frame.bottom = frame.top + height;
            break;
        }
    }
    text.StoreLayoutCache();
    text.fontSize = layoutHeight / 100.0 * 1.1111111111111112;
    text.font.lfHeight = layoutHeight / 10;
}

// The length of an equal-spacing text along its lines at the tightest
// spacing; the text itself is left as it was.
double ShortestLineLength(CQVX_LayerObject_Text& text)
{
    const std::unique_ptr<CKD_LayerObjBase> saved = text.Clone(1);
    text.kerning = -30;
    text.FitFrameToText();
    const double length = text.vertical ? text.rect.Height() : text.rect.Width();
    text.CopyFrom(saved.get(), 1);
    return length;
}

// The centre of an object of a resized group: its place relative to the
// turned group carried from the old group frame into the new one.
CKD_PointW MapIntoGroup(CKD_PointW centre, double groupAngle, const CKD_RectW& oldRect, const CKD_RectW& newRect)
{
    const CKD_PointW unturned = Turn(centre, -groupAngle, oldRect.CenterPoint());
    const double fx = oldRect.Width() != 0 ? (unturned.x - oldRect.left) / oldRect.Width() : 0.5;
    const double fy = oldRect.Height() != 0 ? (unturned.y - oldRect.top) / oldRect.Height() : 0.5;
    const CKD_PointW newCentre = newRect.CenterPoint();
    const CKD_PointW placed(newCentre.x + fx * newRect.Width() - newRect.Width() / 2,
                            newCentre.y + fy * newRect.Height() - newRect.Height() / 2);
    return Turn(placed, groupAngle, newCentre);
}

} // namespace

void CQVXLayerManager::RotateSelection(const CKD_LayerSelection& selection, double degrees,
                                       const std::function<void(int groupIndex, double degrees)>& turnGroup)
{
    std::vector<int> turnedGroups;
    for (int i = 0; i < GetObjectCount(); ++i) {
        CKD_LayerObjBase* object = selection.IsSet(i) ? GetObjectAt(i) : nullptr;
        if (!object)
            continue;
        const int group = FindGroupOfObject(object);
        if (group >= 0) {
            if (std::find(turnedGroups.begin(), turnedGroups.end(), group) != turnedGroups.end())
                continue;
            turnedGroups.push_back(group);
            // Only the editor turns a group: it turns the members, the nested
            // frames and its own tracker together.
            if (turnGroup)
                turnGroup(group, degrees);
            continue;
        }
        if (!IsEligible(object) || object->typeCode == LAYEROBJ_LINE)
            continue;
        if (CQVX_LayerObject_Box* box = AsBox(object)) {
            if (!IsFreeImageBox(*box)) {
                if (box->hasImage)
                    box->RotateImage(degrees);
                continue;
            }
        }
        double angle = object->angle + degrees;
        if (angle >= 360.0)
            angle -= 360.0;
        else if (angle < 0.0)
            angle += 360.0;
        object->angle = angle;
    }
}

bool CQVXLayerManager::ResizeSelectionByHandle(const CKD_LayerSelection& selection, double scaleY, double scaleX,
                                               bool keepBottom, bool keepRight, int handle, double lineHeight,
                                               double lineWidth, bool verticalDominates)
{
    (void)handle;
    bool resized = false;
    for (int i = 0; i < GetObjectCount(); ++i) {
        CKD_LayerObjBase* object = selection.IsSet(i) ? GetObjectAt(i) : nullptr;
        if (!object || !IsEligible(object))
            continue;
        if (CQVX_LayerObject_Line* line = AsLine(object)) {
            ResizeLineAxis(line->beginX, line->endX, scaleX, lineWidth, keepRight);
            ResizeLineAxis(line->beginY, line->endY, scaleY, lineHeight, keepBottom);
            resized = true;
            continue;
        }
        CQVX_LayerObject_Box* box = AsBox(object);
        if (IsShape(object) || (box && IsFreeImageBox(*box))) {
            const CKD_RectW scaled = ScaleRect(object->rect, scaleY, scaleX, keepBottom, keepRight);
            object->rect = CompensateTurn(object->rect, scaled, object->angle, object->mirror);
            resized = true;
            continue;
        }
        CQVX_LayerObject_Text* text = AsText(object);
        if (!text)
            continue;
        resized = true;
        const CKD_RectW before = text->rect;
        double factorY = -1.0;
        double factorX = -1.0;
        if (text->equalSpacing) {
            (text->vertical ? factorY : factorX) = text->vertical ? scaleY : scaleX;
        } else {
            const double factor = verticalDominates ? scaleY : scaleX;
            factorX = factorY = factor;
        }
        const CKD_RectW scaled = ScaleRect(before, factorY, factorX, keepBottom, keepRight);
        text->rect = CompensateTurn(before, scaled, text->angle, text->mirror);

        if (text->equalSpacing) {
            const bool vertical = text->vertical != 0;
            const double oldLength = vertical ? before.Height() : before.Width();
            const double newLength = vertical ? text->rect.Height() : text->rect.Width();
            if (newLength < oldLength) {
                const CKD_RectW shrunk = text->rect;
                const double shortest = ShortestLineLength(*text);
                text->rect = shrunk;
                if (IsAlmostEqual(oldLength, shortest, 5)) {
                    text->rect = before;
                } else if (newLength < shortest) {
                    // Lengthened back to the shortest length, away from the kept edge.
                    const double difference = shortest - newLength;
                    const bool keepHigh = vertical ? keepBottom : keepRight;
                    const double direction = DegreesToRadians(vertical ? text->angle - 90.0 : text->angle);
                    const double along = (vertical ? (keepHigh ? 1.0 : -1.0) : (keepHigh ? -1.0 : 1.0)) * difference / 2;
                    CKD_PointW centre = text->rect.CenterPoint();
                    centre.x += along * std::cos(direction);
                    centre.y += along * std::sin(direction);
                    text->rect = AroundCentre(centre, vertical ? text->rect.Width() : shortest,
                                              vertical ? shortest : text->rect.Height());
                }
            }
            text->StoreLayoutCache();
        }
        const bool changed = !IsAlmostEqual(text->rect.Width(), before.Width(), 5) ||
                             !IsAlmostEqual(text->rect.Height(), before.Height(), 5);
        RelayoutText(*text, before, text->equalSpacing != 0);
        if (changed)
            text->lineKernings.clear();
    }
    return resized;
}

bool CQVXLayerManager::ResizeSelection(const CKD_LayerSelection& selection, double scaleY, double scaleX,
                                       const CKD_RectW& oldGroupRect, const CKD_RectW& newGroupRect,
                                       bool verticalDominates)
{
    bool resized = false;
    std::vector<int> resizedGroups;
    for (int i = 0; i < GetObjectCount(); ++i) {
        CKD_LayerObjBase* object = selection.IsSet(i) ? GetObjectAt(i) : nullptr;
        if (!object || !IsEligible(object))
            continue;
        const int groupIndex = FindGroupOfObject(object);
        CQVXGroupObject* group = GetGroupAt(groupIndex);
        if (!group)
            continue;
        group->rect = newGroupRect;
        if (std::find(resizedGroups.begin(), resizedGroups.end(), groupIndex) == resizedGroups.end()) {
            resizedGroups.push_back(groupIndex);
            group->Resize(scaleY, scaleX, oldGroupRect, newGroupRect);
        }
        const double groupAngle = group->angle;

        if (CQVX_LayerObject_Line* line = AsLine(object)) {
            const CKD_RectW span(std::min(line->beginX, line->endX), std::min(line->beginY, line->endY),
                                 std::max(line->beginX, line->endX), std::max(line->beginY, line->endY));
            const CKD_PointW centre = MapIntoGroup(span.CenterPoint(), groupAngle, oldGroupRect, newGroupRect);
            const double halfWidth = span.Width() * (scaleX > 0 ? scaleX : 1.0) / 2;
            const double halfHeight = span.Height() * (scaleY > 0 ? scaleY : 1.0) / 2;
            // Each end stays on its side of the line's box.
            const double signX = line->beginX <= line->endX ? -1.0 : 1.0;
            const double signY = line->beginY <= line->endY ? -1.0 : 1.0;
            line->beginX = centre.x + signX * halfWidth;
            line->endX = centre.x - signX * halfWidth;
            line->beginY = centre.y + signY * halfHeight;
            line->endY = centre.y - signY * halfHeight;
            resized = true;
            continue;
        }
        CQVX_LayerObject_Box* box = AsBox(object);
        if (IsShape(object) || (box && IsFreeImageBox(*box))) {
            if (scaleX > 0 && scaleY > 0) {
                const CKD_PointW centre =
                    MapIntoGroup(object->rect.CenterPoint(), groupAngle, oldGroupRect, newGroupRect);
                object->rect = AroundCentre(centre, object->rect.Width() * scaleX, object->rect.Height() * scaleY);
            }
            resized = true;
            continue;
        }
        CQVX_LayerObject_Text* text = AsText(object);
        if (!text)
            continue;
        resized = true;
        const CKD_RectW before = text->rect;
        const double factor = verticalDominates ? scaleY : scaleX;
        if (factor > 0) {
            const CKD_PointW centre = MapIntoGroup(before.CenterPoint(), groupAngle, oldGroupRect, newGroupRect);
            text->rect = AroundCentre(centre, before.Width() * factor, before.Height() * factor);
        }
        // Equal-spacing texts too take the laid-out frame here.
        RelayoutText(*text, before, false);
    }
    return resized;
}

namespace {

// A selection being moved: what the limits of dragging images out of their
// frames are measured against, and what the move leaves to be done.
struct SMoveState {
    int selectedCount = 0;
    int objects = 0;
    int boxes = 0;
    int fixedInEditor = 0;
    int maxObjects = 0;
    int maxPictures = 0;
    int refusal = 0;
    std::vector<CQVX_LayerObject_Box*> removed;
    // A box whose photo went into another box, and that box.
    std::vector<std::pair<const CKD_LayerObjBase*, const CKD_LayerObjBase*>> handedOver;
    int changes = 0;
};

// Fixed frames with a photo selected in the editor: each may become a new box
// when its image is dragged out.
int CountFixedInEditor(const CQVXLayerManager& page, const CKD_LayerSelection& selection)
{
    int count = 0;
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        CQVX_LayerObject_Box* box = selection.IsSet(i) ? AsBox(page.GetObjectAt(i)) : nullptr;
        if (box && !IsFreeImageBox(*box) && IsEligible(box) && !box->illustration)
            ++count;
    }
    return count;
}

bool IsMeasurable(const CQVX_LayerObject_Box& box)
{
    int width = 0;
    int height = 0;
    return GetImagePixelSize(box.path, &width, &height, true);
}

// The box a dragged box is dropped onto: an empty box under the drop point,
// or one showing a photo when the drop point is near its centre (and the
// editor marks it); the highest such box wins. `covered` tells whether the
// drop point lies where the dragged box is hidden by a box above it.
CQVX_LayerObject_Box* FindDropTarget(const CQVXLayerManager& page, const CQVX_LayerObject_Box* dragged,
                                     const TQVXSelectionDrop& drop, bool* covered)
{
    const CKD_PointW dropPoint = drop.point;
    const bool dropMarkShown = drop.markShown;
    const double half = kDropHitSize / (page.GetZoom() > 0 ? page.GetZoom() : 1.0) / 2;
    int draggedIndex = -1;
    for (int i = 0; i < page.GetObjectCount() && draggedIndex < 0; ++i) {
        if (page.GetObjectAt(i) == dragged)
            draggedIndex = i;
    }
    CQVX_LayerObject_Box* target = nullptr;
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        CQVX_LayerObject_Box* candidate = AsBox(page.GetObjectAt(i));
        if (!candidate || !IsEligible(candidate))
            continue;
        // A box that shows a photo, or has no slot, is aimed at by its centre.
        bool hit = false;
        if (!candidate->templateBox || candidate->hasImage) {
            const CKD_PointW centre = candidate->rect.CenterPoint();
            hit = std::abs(dropPoint.x - centre.x) <= half && std::abs(dropPoint.y - centre.y) <= half;
        } else {
            hit = Contains(candidate->rect, dropPoint);
        }
        if (candidate != dragged && hit) {
            if (!candidate->hasImage || dropMarkShown)
                target = candidate;
        } else if (Contains(dragged->rect, dropPoint) && Contains(candidate->rect, dropPoint)) {
            if (draggedIndex < i)
                *covered = true;
            if (candidate == dragged && !dropMarkShown && !IsFreeImageBox(*dragged))
                target = nullptr;
        }
    }
    return target;
}

void MoveImageBox(CQVXLayerManager& page, CQVX_LayerObject_Box* box, CKD_PointW offset,
                  const std::optional<TQVXSelectionDrop>& drop, SMoveState& move)
{
    const std::optional<CKD_PointW> dropPoint = drop ? std::optional(drop->point) : std::nullopt;
    CKD_RectW moved = box->rect;
    moved.Offset(offset.x, offset.y);
    CQVX_LayerObject_Box* target = nullptr;
    bool covered = false;
    if (box->hasImage && !box->illustration && dropPoint)
        target = FindDropTarget(page, box, *drop, &covered);
    const bool single = move.selectedCount < 2;

    if (IsFreeImageBox(*box)) {
        box->rect = moved;
        if (!target || !single)
            return;
        if (IsAutofitImageBox(*target))
            FitImageFromBox(*target, *box);
        else if (IsFreeImageBox(*target))
            FillFreeBoxFromBox(*target, *box, IsMeasurable(*box));
        else
            FillFixedBoxFromBox(*target, *box, IsMeasurable(*box));
        // The box is gone: the view has trackers to rebuild.
        move.removed.push_back(box);
        move.handedOver.emplace_back(box, target);
        --move.changes;
        return;
    }
    // A fixed frame stays where it is; only its photo can leave it.
    if (!box->hasImage || box->illustration)
        return;
    if (!target || !single) {
        // A move without a drop (pulling objects back onto the page) never
        // takes a photo out of its fixed frame.
        if (!dropPoint || (Contains(box->rect, *dropPoint) && single && !covered))
            return;
        if (move.objects + move.fixedInEditor > move.maxObjects) {
            move.refusal = move.refusal != 0 ? move.refusal : kMsgTooManyObjects;
            return;
        }
        if (move.boxes + move.fixedInEditor > move.maxPictures) {
            move.refusal = move.refusal != 0 ? move.refusal : kMsgTooManyPictures;
            return;
        }
        std::unique_ptr<CKD_LayerObjBase> copy = box->Clone(1);
        auto& freed = static_cast<CQVX_LayerObject_Box&>(*copy);
        if (!freed.templateBox)
            freed.templateBox = std::make_unique<CQVXBox>();
        freed.templateBox->movable = 1;
        freed.rect = moved;
        const CKD_LayerObjBase* added = copy.get();
        if (page.AddObject(std::move(copy)) < 0)
            return;
        EmptyFrame(*box);
        move.handedOver.emplace_back(box, added);
        ++move.changes;
        return;
    }
    if (IsFreeImageBox(*target)) {
        if (IsAutofitImageBox(*target))
            FitImageFromBox(*target, *box);
        else
            FillFreeBoxFromBox(*target, *box, IsMeasurable(*box));
    } else if (target->hasImage) {
        ExchangeImages(*box, *target);
        move.handedOver.emplace_back(box, target);
        return;
    } else {
        PlaceImageInEmptyFrame(*target, *box, IsMeasurable(*box));
    }
    box->ReleaseImage();
    box->RemoveEffects();
    move.handedOver.emplace_back(box, target);
}

bool MoveAndFollow(CQVXLayerManager& page, const CKD_LayerSelection& selection, CKD_PointW offset,
                   std::optional<TQVXSelectionDrop> drop, int* changeCount, int* refusedMessage,
                   std::vector<std::pair<int, int>>* followed)
{
    if (followed)
        followed->clear();
    if (refusedMessage)
        *refusedMessage = 0;
    if (!selection.Any())
        return false;
    if (changeCount)
        *changeCount = 0;
    // The selected objects are taken before anything changes: boxes dragged
    // out of their frames are added below the texts and shift their indices.
    std::vector<TQVXLayerObjWithIndex> selected;
    page.GetSelectedObjects(selection, selected);

    SMoveState move;
    move.selectedCount = int(selected.size());
    move.maxObjects = page.GetMaxObjectCount();
    move.maxPictures = page.GetMaxPictureCount();
    move.objects = page.GetObjectCountEx(true);
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const CQVX_LayerObject_Box* box = AsBox(page.GetObjectAt(i));
        if (box && !box->illustration)
            ++move.boxes;
    }
    move.fixedInEditor = drop ? CountFixedInEditor(page, drop->editorSelection) : 0;

    for (const TQVXLayerObjWithIndex& entry : selected) {
        CKD_LayerObjBase* object = entry.object;
        if (!IsEligible(object))
            continue;
        if (CQVX_LayerObject_Line* line = AsLine(object)) {
            line->beginX += offset.x;
            line->beginY += offset.y;
            line->endX += offset.x;
            line->endY += offset.y;
        } else if (CQVX_LayerObject_Box* box = AsBox(object)) {
            MoveImageBox(page, box, offset, drop, move);
        } else {
            object->rect.Offset(offset.x, offset.y);
        }
    }

    if (refusedMessage)
        *refusedMessage = move.refusal;

    // Boxes merged into others leave their groups first, so that no group
    // names an object that is gone.
    for (CQVX_LayerObject_Box* box : move.removed) {
        for (int g = 0; g < page.GetGroupCount(); ++g)
            page.GetGroupAt(g)->ReplaceMember(box, nullptr);
    }
    std::vector<int> movedGroups;
    for (const TQVXLayerObjWithIndex& entry : selected) {
        CKD_LayerObjBase* object = entry.object;
        if (std::find(move.removed.begin(), move.removed.end(), object) != move.removed.end() || !IsEligible(object))
            continue;
        const int group = page.FindGroupOfObject(object);
        if (group < 0 || std::find(movedGroups.begin(), movedGroups.end(), group) != movedGroups.end())
            continue;
        movedGroups.push_back(group);
        page.GetGroupAt(group)->Offset(offset);
    }
    // What shows each selected photo now, taken before merged boxes are deleted.
    std::vector<const CKD_LayerObjBase*> shownBy;
    for (const TQVXLayerObjWithIndex& entry : selected) {
        const CKD_LayerObjBase* now = entry.object;
        for (const auto& [from, to] : move.handedOver)
            if (from == now)
                now = to;
        shownBy.push_back(now);
    }
    for (CQVX_LayerObject_Box* box : move.removed) {
        for (int i = page.GetObjectCount() - 1; i >= 0; --i) {
            if (page.GetObjectAt(i) == box) {
                page.RemoveObject(i);
                break;
            }
        }
    }
    if (followed) {
        // Removed and added boxes shift the others: each is found anew.
        for (size_t k = 0; k < selected.size(); ++k)
            for (int i = 0; i < page.GetObjectCount(); ++i)
                if (page.GetObjectAt(i) == shownBy[k]) {
                    followed->emplace_back(selected[k].index, i);
                    break;
                }
    }
    if (changeCount)
        *changeCount = move.changes;
    return true;
}

} // namespace

bool CQVXLayerManager::MoveSelection(const CKD_LayerSelection& selection, CKD_PointW offset,
                                     std::optional<TQVXSelectionDrop> drop, int* changeCount, int* refusedMessage)
{
    return MoveAndFollow(*this, selection, offset, std::move(drop), changeCount, refusedMessage, nullptr);
}

bool MoveSelectionFollowingPhotos(CQVXLayerManager& page, const CKD_LayerSelection& selection, CKD_PointW offset,
                                  std::optional<TQVXSelectionDrop> drop, int* changeCount, int* refusedMessage,
                                  std::vector<std::pair<int, int>>& followed)
{
    return MoveAndFollow(page, selection, offset, std::move(drop), changeCount, refusedMessage, &followed);
}
