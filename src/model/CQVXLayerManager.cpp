/*
 * Keeps a page's layer objects in a stack with texts above everything else, and keeps the groups,
 * which only point at those objects, in step with it. Objects enter through AddObject, which picks
 * a position, or InsertObject, which takes one; both refuse beyond the page's limits. Copying
 * clones the objects first and then rebuilds the groups through a map from source object to clone.
 * Replacing an object updates the group trees while the old one is still alive, and reordering
 * takes objects out and puts the same pointers back, so groups stay valid. SetPageSpec binds the
 * white base, from which the unit, resolution and fill areas follow.
 */
#include "model/CQVXLayerManager.h"

#include "model/CQVXGroupObject.h"
#include "model/LengthUnits.h"
#include "model/IModelBook.h"
#include "model/IModelColourProfiles.h"
#include "model/IModelLoading.h"
#include "model/CPageWhiteBase.h"
#include "shared/IccColorTransforms.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Starting colour of a fill area when a base is bound or the colours are reset.
constexpr COLORREF kWhite = 0xFFFFFF;

bool IsText(const CKD_LayerObjBase* object) { return object && object->typeCode == LAYEROBJ_TEXT; }

} // namespace

CQVXLayerManager::CQVXLayerManager()
{
    const IModelColourProfiles& profiles = GetModelColourProfiles();
    SetColorProfiles(true, profiles.GetSRGBProfilePath(), profiles.GetMonitorProfilePath());
}

// The base destructor can no longer reach this class's RemoveAll, so it is called here while the
// groups and guide lines still exist.
CQVXLayerManager::~CQVXLayerManager() { CQVXLayerManager::RemoveAll(); }

std::unique_ptr<CKD_LayerManager> CQVXLayerManager::CreateNew() const { return std::make_unique<CQVXLayerManager>(); }

void CQVXLayerManager::CopyFromWith(const CKD_LayerManager& src, const CloneFunction& cloneObject)
{
    // A page copied onto itself would be source and target of the same rebuild, so it is left as
    // it is.
    if (&src == this)
        return;
    const auto* page = dynamic_cast<const CQVXLayerManager*>(&src);
    if (!page) {
        CKD_LayerManager::CopyFromWith(src, cloneObject);
        return;
    }
    // Groups are rebuilt from which copy belongs to which source object, not
    // from indices: the stacking rule may put the copies in another order.
    ObjectMap copies;
    // The clone function is wrapped to note each pair as it is made. A clone that came back null
    // gets no entry, so groups will simply miss that member.
    CKD_LayerManager::CopyFromWith(src, [&](const CKD_LayerObjBase& object) {
        auto copy = cloneObject(object);
        if (copy)
            copies[&object] = copy.get();
        return copy;
    });
    // A clone that the page refused, at the object limit for instance, is already deleted while
    // its map entry still holds the address. Only entries whose copy is really in the list may
    // reach the groups. The stale pointers are compared here, never followed.
    std::unordered_set<const CKD_LayerObjBase*> present;
    for (int i = 0; i < GetObjectCount(); ++i)
        present.insert(GetObjectAt(i));
    std::erase_if(copies, [&](const auto& entry) { return !present.contains(entry.second); });
    CopyPageData(*page, copies);
}

void CQVXLayerManager::CopyFrom(const CKD_LayerManager& src, int flag)
{
    CopyFromWith(src, [flag](const CKD_LayerObjBase& object) { return object.Clone(flag); });
}

// Runs after the objects are in place, because the groups are rebuilt on pointers into this page's
// list. The white base is shared with the source, not cloned.
void CQVXLayerManager::CopyPageData(const CQVXLayerManager& src, const ObjectMap& copies)
{
    layout.pageText = src.layout.pageText;
    internalSize.width = src.internalSize.width;
    internalSize.height = src.internalSize.height;
    fillAreas.colors = src.fillAreas.colors;
    fillAreas.rects = src.fillAreas.rects;
    unit = src.unit;
    whiteBase = src.whiteBase;
    board = src.board;
    // Only this flag of the rendering state is taken over. keepsPicturePaths stays the target's
    // own, so it goes on deciding whether inserted pictures are copied to the work folder.
    rendering.fullSizeBoard = src.rendering.fullSizeBoard;
    layout.automatic = src.layout.automatic;
    layout.text = src.layout.text;
    status.modified = src.status.modified;
    status.pageLoad = src.status.pageLoad;
    if (src.guideLines)
        SetGuideLines(src.guideLines.get());
    for (const auto& srcGroup : src.groups) {
        if (!srcGroup)
            continue;
        auto group = std::make_unique<CQVXGroupObject>();
        group->CopyFrom(srcGroup.get(), 1);
        RemapGroupMembers(copies, group.get(), srcGroup.get());
        group->pickedMembers = srcGroup->pickedMembers;
        groups.push_back(std::move(group));
    }
}

// Recursive over nested groups. For a source group of A and a nested group of B and C, where C has
// no copy, the result holds the copy of A and a new nested group with the copy of B alone.
void CQVXLayerManager::RemapGroupMembers(const ObjectMap& copies, CQVXGroupObject* newGroup,
                                         const CQVXGroupObject* srcGroup)
{
    if (!newGroup || !srcGroup)
        return;
    for (const CKD_LayerObjBase* member : srcGroup->members) {
        if (!member)
            continue;
        // A nested group is not in the object list and so has no entry in the map; it has to be
        // recognised before the lookup or it would be dropped.
        if (const auto* nested = dynamic_cast<const CQVXGroupObject*>(member)) {
            auto copy = std::make_unique<CQVXGroupObject>();
            copy->CopyFrom(nested, 1);
            RemapGroupMembers(copies, copy.get(), nested);
            // The member list holds raw pointers, so ownership is given up here and passes to the
            // parent group.
            newGroup->members.push_back(copy.release());
            continue;
        }
        const auto found = copies.find(member);
        if (found != copies.end())
            newGroup->members.push_back(found->second);
    }
}

int CQVXLayerManager::AddObject(std::unique_ptr<CKD_LayerObjBase> object)
{
    if (!object || GetObjectCountEx(true) >= GetMaxObjectCount())
        return -1;
    // The picture limit is tested here and not in InsertObject, which looks at the object count
    // alone.
    if (object->IsPicture() && GetPictureCountEx(true) >= GetMaxPictureCount())
        return -1;
    if (IsText(object.get()))
        return CKD_LayerManager::AddObject(std::move(object));
    // Searches from the top for the first object that is not a text and goes just above it. With
    // box, line, text, text the search stops at 1 and the new object gets index 2, below both
    // texts. Position 0 remains when the page is empty or holds texts only.
    int position = 0;
    for (int i = GetObjectCount() - 1; i >= 0; --i) {
        const CKD_LayerObjBase* entry = GetObjectAt(i);
        if (entry && !IsText(entry)) {
            position = i + 1;
            break;
        }
    }
    return InsertObject(position, std::move(object));
}

// While a project is loading, the style of that load counts instead of the active book's.
int CQVXLayerManager::InsertSaveStyle()
{
    const IModelLoading& loading = GetModelLoading();
    return loading.IsLoadingProject() ? loading.GetLoadingSaveStyle() : GetModelBook().GetActiveSaveStyle();
}

int CQVXLayerManager::InsertObject(int index, std::unique_ptr<CKD_LayerObjBase> object)
{
    // A refused object is not worth a copy in the work folder.
    if (!object || index < 0 || GetObjectCount() >= GetMaxObjectCount())
        return -1;
    // Has to come before the object is moved into the base call, after which it may no longer be
    // touched here.
    if (!rendering.keepsPicturePaths)
        CopyPictureToWorkFolder(*object);
    return CKD_LayerManager::InsertObject(index, std::move(object));
}

void CQVXLayerManager::RemoveAll()
{
    unit = QVXUNIT_NONE;
    whiteBase = nullptr;
    internalSize.width = 0.0;
    internalSize.height = 0.0;
    // Nested groups go with their group; the member objects belong to the list.
    groups.clear();
    guideLines.reset();
    CKD_LayerManager::RemoveAll();
}

int CQVXLayerManager::GetObjectCountEx(bool all) const
{
    // The plain count includes empty slots; the filtered count below skips them along with the
    // descriptions.
    if (all)
        return GetObjectCount();
    int count = 0;
    for (int i = 0; i < GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = GetObjectAt(i);
        if (object && !IsDescriptionObject(*object))
            ++count;
    }
    return count;
}

int CQVXLayerManager::GetPictureCountEx(bool all) const
{
    int count = 0;
    for (int i = 0; i < GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = GetObjectAt(i);
        if (object && object->IsPicture() && (all || !IsDescriptionObject(*object)))
            ++count;
    }
    return count;
}

void CQVXLayerManager::ReplaceObjectAt(int index, std::unique_ptr<CKD_LayerObjBase> object)
{
    // The old object is held until the end of the method, so its address stays valid as the search
    // key for the groups.
    std::unique_ptr<CKD_LayerObjBase> old = RemoveObject(index);
    // Taken before the move, since the unique_ptr is empty afterwards.
    CKD_LayerObjBase* replacement = object.get();
    const bool placed = InsertObject(index, std::move(object)) >= 0;
    if (!old)
        return;
    // Every group tree is searched, also groups of one member, so that no group
    // keeps a pointer to the deleted object.
    for (const auto& group : groups) {
        // When the insertion was refused the replacement is already deleted, so the groups are
        // given null instead of its address.
        if (group)
            group->ReplaceMember(old.get(), placed ? replacement : nullptr);
    }
}

CKD_LayerSelection CQVXLayerManager::GetSelectedObjects(const CKD_LayerSelection& selection,
                                                   std::vector<TQVXLayerObjWithIndex>& list) const
{
    CKD_LayerSelection result;
    // The selection has a fixed number of bits, so indices beyond it cannot be selected and are
    // not asked for.
    const int count = std::min(GetObjectCount(), int(CKD_LayerSelection::kBits));
    for (int i = 0; i < count; ++i) {
        CKD_LayerObjBase* object = GetObjectAt(i);
        if (selection.IsSet(i) && object) {
            list.push_back({i, object});
            result.Set(i);
        }
    }
    return result;
}

void CQVXLayerManager::RemoveSelectedObjects(const CKD_LayerSelection& selection, std::vector<TQVXRemovedObject>& list)
{
    std::vector<TQVXRemovedObject> removed;
    // Goes from the top down so that a removal does not shift the indices still to be visited.
    // Each entry therefore records the index from before the call: with 1 and 3 selected, 3 leaves
    // first, then 1, and the reversal yields 1, 3.
    for (int i = GetObjectCountEx(true) - 1; i >= 0; --i) {
        if (!selection.IsSet(i))
            continue;
        if (auto object = RemoveObject(i))
            removed.push_back({i, std::move(object)});
    }
    std::reverse(removed.begin(), removed.end());
    for (auto& entry : removed)
        list.push_back(std::move(entry));
}

// Works in three steps: widen the selection to whole groups, take the selected objects out, then
// put them back one by one from the bottom, each limited to the zone its kind may occupy. The
// groups need no update because the objects keep their addresses.
void CQVXLayerManager::ChangeZOrder(int* currentIndex, CKD_LayerSelection* selection, int kind)
{
    if (!selection || kind < QVXZORDER_FORWARD || kind > QVXZORDER_BACK)
        return;
    // A group always moves as a whole.
    std::vector<int> noted;
    for (int i = GetObjectCount() - 1; i >= 0; --i) {
        if (!selection->IsSet(i))
            continue;
        const int group = FindGroupOfObject(GetObjectAt(i));
        if (group >= 0 && std::find(noted.begin(), noted.end(), group) == noted.end())
            noted.push_back(group);
    }
    // The bits are added only after the groups are noted. CollectMembers flattens nested groups,
    // so their objects move along too.
    for (int group : noted) {
        std::vector<CKD_LayerObjBase*> members;
        groups[group]->CollectMembers(members);
        for (int i = GetObjectCount() - 1; i >= 0; --i) {
            if (std::find(members.begin(), members.end(), GetObjectAt(i)) != members.end())
                selection->Set(i);
        }
    }

    std::vector<TQVXRemovedObject> moved;
    RemoveSelectedObjects(*selection, moved);
    selection->Clear();
    const int remaining = GetObjectCount();
    // Number of remaining objects below the block of texts on top, which is the border between the
    // two zones before anything is put back.
    int aboveNonText = remaining;
    while (aboveNonText > 0 && IsText(GetObjectAt(aboveNonText - 1)))
        --aboveNonText;

    // Where each object lands is settled by pointer after all are back, since
    // a later insertion may shift an earlier one.
    CKD_LayerObjBase* current = nullptr;
    std::vector<CKD_LayerObjBase*> placed;
    int textsBack = 0;
    for (int l = 0; l < int(moved.size()); ++l) {
        const int former = moved[l].index;
        const bool text = IsText(moved[l].object.get());
        // Lowest and highest index this object may take, counting the l objects already put back.
        // A text has all of them to reckon with, as non-texts went in below it; a non-text counts
        // only the non-texts among them, hence the subtraction of textsBack.
        int front = 0;
        int back = 0;
        if (text) {
            front = remaining + l;
            back = aboveNonText + l;
        } else {
            front = aboveNonText + (l - textsBack);
            back = l - textsBack;
        }
        int target = 0;
        switch (kind) {
        case QVXZORDER_FORWARD:
            // With A, B, C and text T, moving A and B forward leaves C, T and a border of 1. A
            // gets min(1, 1) = 1, giving C, A, T; B gets min(2, 2) = 2, giving C, A, B, T. The
            // limit keeps B from passing T.
            target = std::min(front, former + 1);
            break;
        case QVXZORDER_BACKWARD:
            target = std::max(back, former - 1);
            break;
        case QVXZORDER_FRONT:
            target = front;
            break;
        default:
            target = back;
            break;
        }
        if (text)
            ++textsBack;
        CKD_LayerObjBase* object = moved[l].object.get();
        // *currentIndex is not written until the final loop, so this still compares with the index
        // from before the move.
        if (currentIndex && *currentIndex == former)
            current = object;
        // The object was on this page already: no second work-folder copy.
        if (CKD_LayerManager::InsertObject(target, std::move(moved[l].object)) >= 0)
            placed.push_back(object);
    }
    for (int i = 0; i < GetObjectCount(); ++i) {
        CKD_LayerObjBase* object = GetObjectAt(i);
        if (std::find(placed.begin(), placed.end(), object) != placed.end())
            selection->Set(i);
        if (current && object == current)
            *currentIndex = i;
    }
}

CQVXGroupObject* CQVXLayerManager::GetGroupAt(int index) const
{
    return index >= 0 && index < GetGroupCount() ? groups[index].get() : nullptr;
}

int CQVXLayerManager::AddGroup(std::unique_ptr<CQVXGroupObject> group)
{
    if (!group)
        return -1;
    groups.push_back(std::move(group));
    return GetGroupCount() - 1;
}

// Returns the first matching group in list order. Members of nested groups count as members of the
// top-level group, so the index always refers to the top level.
int CQVXLayerManager::FindGroupOfObject(const CKD_LayerObjBase* object) const
{
    if (!object)
        return -1;
    std::vector<CKD_LayerObjBase*> members;
    for (int j = 0; j < GetGroupCount(); ++j) {
        members.clear();
        if (!groups[j])
            continue;
        groups[j]->CollectMembers(members);
        if (members.size() >= 2 && std::find(members.begin(), members.end(), object) != members.end())
            return j;
    }
    return -1;
}

// Only the grouping ends; the member objects stay on the page. Groups behind the removed one move
// down by one index.
std::unique_ptr<CQVXGroupObject> CQVXLayerManager::RemoveGroupAt(int index)
{
    if (index < 0 || index >= GetGroupCount())
        return nullptr;
    auto group = std::move(groups[index]);
    groups.erase(groups.begin() + index);
    return group;
}

// Colours and rectangles are parallel lists, so both are emptied and refilled together, one colour
// for each rectangle.
void CQVXLayerManager::SetPageSpec(const CPageWhiteBase* spec)
{
    whiteBase = spec;
    fillAreas.colors.clear();
    fillAreas.rects.clear();
    if (!spec) {
        unit = QVXUNIT_NONE;
        return;
    }
    unit = QVXUNIT_INTERNAL;
    for (const CKD_RectW& area : spec->fillAreas) {
        // Converted on a copy, because the base is shared and its own areas must keep their
        // internal lengths.
        CKD_RectW rect = area;
        ConvertRectFromInternalLength(QVXUNIT_INTERNAL, rect, spec->dpi);
        fillAreas.colors.push_back(kWhite);
        fillAreas.rects.push_back(rect);
    }
}

bool CQVXLayerManager::SetAllFillAreaColors(COLORREF colour)
{
    // Overwrites the existing entries without changing their number, which keeps the colours
    // matched to the rectangles.
    std::fill(fillAreas.colors.begin(), fillAreas.colors.end(), colour);
    return true;
}

void CQVXLayerManager::ResetFillAreaColors()
{
    // The number of colours is taken from the white base again; an unbound page ends up with none.
    fillAreas.colors.assign(whiteBase ? whiteBase->fillAreas.size() : 0, kWhite);
}

void CQVXLayerManager::SetGuideLines(const TQVXGuideLineSet* guides)
{
    if (!guides)
        return;
    // An existing set is overwritten in place, so a pointer from GetGuideLines stays valid and
    // shows the new guides.
    if (!guideLines)
        guideLines = std::make_unique<TQVXGuideLineSet>();
    *guideLines = *guides;
}

int CQVXLayerManager::GetPageDpi() const { return whiteBase ? whiteBase->dpi : 0; }

void CQVXLayerManager::ConvertColors(const QString& fromProfile, const QString& toProfile)
{
    // Equal paths would put each colour through a conversion to the same profile, so the page is
    // left untouched.
    if (fromProfile.compare(toProfile, Qt::CaseInsensitive) == 0)
        return;
    for (int i = 0; i < GetObjectCount(); ++i) {
        CKD_LayerObjBase* object = GetObjectAt(i);
        if (!object)
            continue;
        // The overlay gradient belongs to every kind of object and is converted here; colours that
        // depend on the kind follow in ConvertObjectColors.
        ConvertGradientColors(&object->overlay, fromProfile, toProfile);
        ConvertObjectColors(*object, fromProfile, toProfile);
    }
    for (COLORREF& colour : fillAreas.colors)
        colour = COLORREF(TransformColorByProfiles(int(colour), fromProfile, toProfile));
}

void CQVXLayerManager::ConvertGradientColors(CKD_GradientFill* gradient, const QString& fromProfile,
                                             const QString& toProfile)
{
    if (!gradient)
        return;
    gradient->startColor = COLORREF(TransformColorByProfiles(int(gradient->startColor), fromProfile, toProfile));
    gradient->endColor = COLORREF(TransformColorByProfiles(int(gradient->endColor), fromProfile, toProfile));
}
