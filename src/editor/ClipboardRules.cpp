/*
 * Carries out deleting a selection, checks whether a paste fits the page, places a pasted line and
 * copies effects from one object to another. The functions keep no state between calls and work
 * only on the page and objects passed in. Deleting treats loose objects first and whole groups
 * afterwards, and either empties an image box or removes it. The paste check changes nothing, so
 * it can run before any entry is added. Locked objects are neither deleted nor given effects.
 */
#include "editor/ClipboardRules.h"

#include "foundation/ProgramMessages.h"
#include "model/CQVXBox.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/ObjectLock.h"
#include "model/ObjectShadow.h"
#include "model/TQVXLayerObjWithIndex.h"
#include "model/TQVX_LayerObject_Shape.h"
#include "shared/CKD_LayerObject_Ellipse.h"
#include "shared/CKD_LayerObject_Rectangle.h"
#include "shared/NumericUtils.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Searches by address each time, because earlier removals shift the indices. An object that is not
// on the page is passed over silently.
void RemoveByIdentity(CQVXLayerManager& page, const CKD_LayerObjBase* object)
{
    for (int i = page.GetObjectCount() - 1; i >= 0; --i) {
        if (page.GetObjectAt(i) == object) {
            page.RemoveObject(i);
            return;
        }
    }
}

bool IsPictureEntry(const CKD_LayerObjBase* object)
{
    return object && object->typeCode == LAYEROBJ_PICTURE;
}

// Both objects must really be of the given shape type; otherwise nothing is copied and the result
// is false.
template <class Shape>
bool CopyShapeEffects(CKD_LayerObjBase& target, const CKD_LayerObjBase& source)
{
    auto* to = dynamic_cast<TQVX_LayerObject_Shape<Shape>*>(&target);
    const auto* from = dynamic_cast<const TQVX_LayerObject_Shape<Shape>*>(&source);
    if (!to || !from)
        return false;
    CopyDropShadowRecord(&to->dropShadow, &from->dropShadow);
    to->lineColor = from->lineColor;
    to->dashStyle = from->dashStyle;
    to->keyLineWidth = from->keyLineWidth;
    to->lineWidth = from->lineWidth;
    to->transparency = from->transparency;
    return true;
}

} // namespace

// The box itself stays on its page. Its image placement goes back to neutral, with magnification
// 1.0 and the rest 0, so nothing of the old image's placement is left.
void QVXEmptyImageBox(CQVX_LayerObject_Box& box)
{
    box.RemoveEffects();
    box.ReleaseImage();
    box.imageRotation = 0.0;
    box.imageTopAngle = 0.0;
    box.imageOffsetX = 0.0;
    box.imageOffsetY = 0.0;
    box.magnificationX = 1.0;
    box.magnificationY = 1.0;
    box.trimSliderValue = 0.0;
    box.mirror = 0;
}

// Returns true only when the page changed; a selection of nothing but locked objects gives false.
bool QVXDeleteObjects(CQVXLayerManager& page, const CKD_LayerSelection& selection)
{
    std::vector<TQVXLayerObjWithIndex> selected;
    page.GetSelectedObjects(selection, selected);
    bool changed = false;
    std::vector<int> groups;
    // From the top down, so that the indices still to come stay valid.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        CKD_LayerObjBase* object = it->object;
        if (!object || IsObjectLocked(*object))
            continue;
        const int group = page.FindGroupOfObject(object);
        // One selected, unlocked member is enough to delete the whole group. The group is noted
        // once and handled after this loop, so three selected members of group 2 add a single 2.
        if (group >= 0) {
            if (std::find(groups.begin(), groups.end(), group) == groups.end())
                groups.push_back(group);
            continue;
        }
        auto* box = dynamic_cast<CQVX_LayerObject_Box*>(object);
        // A box with an image is emptied and kept, unless its template box is movable; that box,
        // and one without an image, is removed.
        if (box && box->hasImage && (!box->templateBox || !box->templateBox->movable))
            QVXEmptyImageBox(*box);
        else
            page.RemoveObject(it->index);
        changed = true;
    }
    // Highest index first, so removals do not shift those still to come. With groups 1 and 3,
    // removing 1 first would turn 3 into 2.
    std::sort(groups.begin(), groups.end(), std::greater<int>());
    for (int g : groups) {
        std::unique_ptr<CQVXGroupObject> group = page.RemoveGroupAt(g);
        if (!group)
            continue;
        // The members are collected while the group still exists, since it is given away next; the
        // pointers are used after that.
        std::vector<CKD_LayerObjBase*> members;
        group->CollectMembers(members);
        // The group goes before its members: it looks into them as it goes.
        CQVXGroupObject::DeleteGroupsOnly(std::move(group));
        // A lock means the user keeps that object: it stays, ungrouped.
        for (const CKD_LayerObjBase* member : members) {
            if (member && !IsObjectLocked(*member))
                RemoveByIdentity(page, member);
        }
        // Set even when every member was locked, because the group itself is gone.
        changed = true;
    }
    return changed;
}

// Returns 0 when the paste fits, else the message to show. Objects are tested before pictures, so
// that message wins when both limits are passed. A group counts as its members: with 98 objects, a
// limit of 100 and a pasted group of 3, 101 is too many, while exactly 100 fits.
int QVXPasteLimitMessage(const CQVXLayerManager& page, const std::vector<std::unique_ptr<CKD_LayerObjBase>>& entries)
{
    int objects = 0;
    int pictures = 0;
    for (const auto& entry : entries) {
        if (const auto* group = dynamic_cast<const CQVXGroupObject*>(entry.get())) {
            std::vector<CKD_LayerObjBase*> members;
            group->CollectMembers(members);
            for (const CKD_LayerObjBase* member : members) {
                ++objects;
                pictures += IsPictureEntry(member) ? 1 : 0;
            }
        } else if (entry) {
            ++objects;
            pictures += IsPictureEntry(entry.get()) ? 1 : 0;
        }
    }
    if (page.GetObjectCountEx(true) + objects > page.GetMaxObjectCount())
        return kMsgTooManyObjects;
    int boxes = 0;
    for (int i = 0; i < page.GetObjectCount(); ++i)
        boxes += IsPictureEntry(page.GetObjectAt(i)) ? 1 : 0;
    if (boxes + pictures > page.GetMaxPictureCount())
        return kMsgTooManyPictures;
    return 0;
}

void QVXPlacePastedLine(CQVX_LayerObject_Line& line, CKD_PointW at)
{
    // Each end is rounded before subtracting, so the length is a whole number: from 10.4 to 20.6
    // gives 21 - 10 = 11.
    const double dx = RoundToInt(line.endX) - RoundToInt(line.beginX);
    const double dy = RoundToInt(line.endY) - RoundToInt(line.beginY);
    // The smaller x lands on at.x and the line keeps its direction. Begin 50, end 20 gives dx =
    // -30; placed at 100, begin becomes 130 and end 100. The y values follow the same rule on
    // their own.
    if (line.endX > line.beginX) {
        line.beginX = at.x;
        line.endX = at.x + dx;
    } else {
        line.beginX = at.x - dx;
        line.endX = at.x;
    }
    if (line.endY > line.beginY) {
        line.beginY = at.y;
        line.endY = at.y + dy;
    } else {
        line.beginY = at.y - dy;
        line.endY = at.y;
    }
}

bool QVXPasteEffectsOnto(CKD_LayerObjBase& target, const CKD_LayerObjBase& source)
{
    if (target.typeCode != source.typeCode || IsObjectLocked(target))
        return false;
    switch (source.typeCode) {
    case LAYEROBJ_PICTURE: {
        auto* to = dynamic_cast<CQVX_LayerObject_Box*>(&target);
        const auto* from = dynamic_cast<const CQVX_LayerObject_Box*>(&source);
        // The target needs an image that is loaded, or at least one whose file still exists at its
        // path.
        if (!to || !from || !to->hasImage || (!to->picture && !QFileInfo::exists(to->path)))
            return false;
        // The target's colour tone stays when the source has none.
        to->CopyEffectsFrom(from);
        CopyDropShadowRecord(&to->dropShadow, &from->dropShadow);
        if (to->colorTone)
            to->RebuildDisplayPicture();
        return true;
    }
    case LAYEROBJ_RECTANGLE: return CopyShapeEffects<CKD_LayerObject_Rectangle>(target, source);
    case LAYEROBJ_ELLIPSE: return CopyShapeEffects<CKD_LayerObject_Ellipse>(target, source);
    default: return false;
    }
}
