// The selection: group-aware selecting, the click rule, the notices to the
// frame and the sets that commands act on.
//
// A group's clicked-member list holds the members clicked one after another
// since the group was entered: with fewer than two the group is handled as a
// whole, with two or more its members are handled one by one.

#include "editor/CQVXPageSession.h"

#include "editor/IQVXPageCanvas.h"
#include "editor/IQVXPageMapping.h"

#include "editor/CQVXLineTracker.h"
#include "editor/CQVXRectTrackerBase.h"
#include "editor/IQVXViewFrame.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/ObjectLock.h"
#include "model/TQVXSelChangeInfo.h"
#include "shared/LayerSelectionRules.h"

#include <algorithm>

namespace {

// Returns a snapshot in ascending order. Callers deselect objects while walking it, which would
// disturb a loop over the live selection.
std::vector<int> SelectedIndices(const CKD_LayerSelection& selection)
{
    std::vector<int> indices;
    for (int i = 0; i < CKD_LayerSelection::kBits; ++i) {
        if (selection.IsSet(i))
            indices.push_back(i);
    }
    return indices;
}

// Objects are compared by address, so a pointer from an earlier working copy gives -1.
int IndexOfObject(const CQVXLayerManager& page, const CKD_LayerObjBase* object)
{
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        if (page.GetObjectAt(i) == object)
            return i;
    }
    return -1;
}

std::vector<CKD_LayerObjBase*> GroupMembers(const CQVXLayerManager& page, int group)
{
    std::vector<CKD_LayerObjBase*> members;
    if (const CQVXGroupObject* g = page.GetGroupAt(group))
        g->CollectMembers(members);
    return members;
}

// A null tracker, or one not derived from CQVXRectTrackerBase, counts as not solid, so callers may
// pass a lookup result unchecked.
bool HasSolidPen(const CKD_RectTrackerBase* tracker)
{
    const auto* own = dynamic_cast<const CQVXRectTrackerBase*>(tracker);
    return own && own->m_outlinePenStyle == 0;
}

}  // namespace

void CQVXPageSession::WriteSelect(int index, bool add)
{
    if (!Page())
        return;
    // For an object already in the set the current object stays as it is too; just the canvas is
    // refreshed.
    if (!m_selection.IsSet(index))
        KD_SelectLayerObject(m_selection, m_nCurrentObject, index, add);
    m_roles.canvas.ShowSelection(m_selection, m_nCurrentObject, EQVXSelectionShown::Retracked);
}

void CQVXPageSession::WriteSelectionSet(const CKD_LayerSelection& selection)
{
    if (!KD_SetLayerSelection(m_selection, m_nCurrentObject, selection))
        return;
    m_roles.canvas.ShowSelection(m_selection, m_nCurrentObject, EQVXSelectionShown::Retracked);
}

void CQVXPageSession::WriteDeselect(int index)
{
    // Also runs without a page, so the set can still be cleaned up; the canvas is then told
    // quietly.
    KD_DeselectLayerObject(m_selection, m_nCurrentObject, index);
    m_roles.canvas.ShowSelection(m_selection, m_nCurrentObject,
                                 Page() ? EQVXSelectionShown::Redrawn : EQVXSelectionShown::Quiet);
}

void CQVXPageSession::WriteSelectionState(int current, const CKD_LayerSelection& selection)
{
    m_selection = selection;
    m_nCurrentObject = current;
    m_roles.canvas.ShowSelection(m_selection, m_nCurrentObject, EQVXSelectionShown::Placed);
}

void CQVXPageSession::WriteCurrentObject(int index)
{
    m_nCurrentObject = index;
    m_roles.canvas.ShowSelection(m_selection, m_nCurrentObject, EQVXSelectionShown::Quiet);
}

void CQVXPageSession::NotifySelection()
{
    // The record lists objects of the working copy. Sending instead of posting lets the frame read
    // them before a later reload deletes that copy.
    m_roles.frame.SendViewChanged(QVXVIEWCHANGE_SELECTION, MakeChangeInfo(true));
}

void CQVXPageSession::GetSelectedObjectList(std::vector<TQVXLayerObjWithIndex>& list) const
{
    if (const CQVXLayerManager* page = Page())
        page->GetSelectedObjects(GetSelection(), list);
}

// First brings the groups in the selection into line with the new object, then writes the
// selection, redraws and notifies. Each sibling dropped on the way goes through
// DeselectLayerObject and sends its own notice, so the frame can see steps in between.
void CQVXPageSession::SelectLayerObject(int index, bool add)
{
    CQVXLayerManager* page = Page();
    if (!page) {
        WriteSelect(index, add);
        return;
    }
    const int group = index >= 0 ? GroupOfIndex(index) : -1;
    // True if something other than index is selected that does not belong to group g.
    auto othersOutside = [&](int g) {
        for (int i : SelectedIndices(GetSelection())) {
            if (i != index && GroupOfIndex(i) != g)
                return true;
        }
        return false;
    };
    // A plain selection of a group member while objects outside the group are selected. If a
    // sibling was selected, index takes its place and the rest stays: with 5 and 6 grouped and 2,
    // 5 and 7 selected, selecting 6 gives 2, 6 and 7. Without a selected sibling add stays false,
    // and a member not yet selected replaces the whole selection.
    if (!add && group != -1 && othersOutside(group)) {
        page->GetGroupAt(group)->pickedMembers = {DWORD(index)};
        for (int i : SelectedIndices(GetSelection())) {
            if (i != index && GroupOfIndex(i) == group) {
                DeselectLayerObject(i);
                add = true;
            }
        }
    }
    if (add) {
        if (group == -1) {
            // Each group in the selection keeps only its lowest selected member.
            for (int i : SelectedIndices(GetSelection())) {
                // The snapshot may name members that the inner loop has already removed, hence the
                // second test. As indices ascend, the first member met is the lowest: adding
                // ungrouped 9 to 1, 3 and 4, with 3 and 4 grouped, leaves 1, 3 and 9.
                if (i == index || !GetSelection().IsSet(i))
                    continue;
                const int memberGroup = GroupOfIndex(i);
                if (memberGroup == -1)
                    continue;
                page->GetGroupAt(memberGroup)->pickedMembers = {DWORD(i)};
                for (int j : SelectedIndices(GetSelection())) {
                    if (j != i && GroupOfIndex(j) == memberGroup)
                        DeselectLayerObject(j);
                }
            }
        } else if (othersOutside(group)) {
            // Next to objects outside it, a group is represented by one member, here index. If
            // nothing outside is selected this is skipped, and siblings can be selected together.
            for (int i = 0; i < page->GetObjectCount(); ++i) {
                if (i != index && GroupOfIndex(i) == group)
                    DeselectLayerObject(i);
            }
        }
    }
    // The write comes before the notice, because the notice lists whatever is selected at that
    // moment.
    WriteSelect(index, add);
    m_roles.canvas.Redraw(false);
    NotifySelection();
}

void CQVXPageSession::SetSelectionSet(const CKD_LayerSelection& selection)
{
    // The notice below goes out even if the set was equal and WriteSelectionSet did nothing.
    WriteSelectionSet(selection);
    if (Page()) {
        m_roles.canvas.Redraw(false);
        NotifySelection();
    }
}

void CQVXPageSession::DeselectLayerObject(int index)
{
    WriteDeselect(index);
    if (Page()) {
        m_roles.canvas.Redraw(false);
        NotifySelection();
    }
}

// Finds the object under the point, then applies the rule for the keys and button. Without Ctrl
// the selection goes straight through SelectLayerObject; with Ctrl the outcome depends on whether
// the hit object is selected and on what else is selected inside and outside its group.
void CQVXPageSession::ClickSelect(POINT pt, bool ctrl, bool right, bool selectCurrent, bool outlineHit)
{
    CQVXLayerManager* page = Page();
    if (!page)
        return;
    int hit = -1;
    for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
        // The outline test passes over locked objects and ignores group corner handles; the other
        // test does neither.
        if (outlineHit ? HitTestObject(i, pt, true) : HitTestObjectOrGroup(i, pt)) {
            hit = i;
            break;
        }
    }
    if (!ctrl) {
        // A miss leaves hit at -1, which empties the selection.
        SelectLayerObject(selectCurrent ? GetCurrentObjectIndex() : hit, false);
        return;
    }
    if (selectCurrent)
        return;

    const int group = GroupOfIndex(hit);
    bool other = false;
    bool same = false;
    // The flags stay false for an ungrouped hit or fewer than two selected objects. Otherwise same
    // means another member of the hit's group is selected, and other means an object outside that
    // group is.
    if (group != -1 && GetSelection().Count() >= 2) {
        for (int i : SelectedIndices(GetSelection())) {
            if (i == hit)
                continue;
            (GroupOfIndex(i) == group ? same : other) = true;
            if (same && other)
                break;
        }
    }
    auto deselectOthersOfGroup = [&] {
        for (int i : SelectedIndices(GetSelection())) {
            if (i != hit && GroupOfIndex(i) == group)
                DeselectLayerObject(i);
        }
    };

    if (IsObjectSelected(hit)) {
        // A right click on a selected object leaves the selection as it is.
        if (right)
            return;
        if (group == -1 || other || same) {
            // The group is selected through several members next to outside objects: it is reduced
            // to the hit member and its clicked-member list starts empty.
            if (other && same) {
                deselectOthersOfGroup();
                page->GetGroupAt(group)->pickedMembers.clear();
            }
            // Ctrl inside the object takes it out; on a handle it stays.
            const CKD_RectTrackerBase* tracker = m_roles.mapping.Tracker(hit);
            // Line trackers report their body with a different code from rectangle trackers, so
            // the code to compare with depends on the tracker's type.
            const int inside = dynamic_cast<const CQVXLineTracker*>(tracker) ? int(CQVXLineTracker::hitLine)
                                                                              : int(CKD_RectTrackerBase::hitMiddle);
            if (tracker && tracker->HitTest(pt) == inside)
                DeselectLayerObject(hit);
            return;
        }
        // Reached when the hit member is the sole selected object. A list of three or more entries
        // shrinks to this member; a shorter one is kept.
        std::vector<DWORD>& picked = page->GetGroupAt(group)->pickedMembers;
        if (picked.size() > 2)
            picked = {DWORD(hit)};
        m_roles.canvas.Redraw(true);
        NotifySelection();
        return;
    }

    if (group == -1) {
        // A left click adds the object, a right click replaces the selection with it. A miss also
        // ends here, because -1 has no group.
        SelectLayerObject(hit, !right);
        return;
    }
    if (other && same) {
        deselectOthersOfGroup();
        page->GetGroupAt(group)->pickedMembers.clear();
        m_roles.canvas.Redraw(true);
        return;
    }
    // The group is still outlined as a whole and one object is selected. The hit is listed twice
    // to reach the two entries from which members are handled one by one. With 3 and 4 grouped and
    // 3 selected, Ctrl on 4 drops 3, sets the list to 4, 4 and then selects 4.
    if (GetSelection().Count() == 1 && HasSolidPen(m_roles.mapping.Tracker(page->GetObjectCount() + group))) {
        deselectOthersOfGroup();
        page->GetGroupAt(group)->pickedMembers = {DWORD(hit), DWORD(hit)};
    }
    SelectLayerObject(hit, !right);
}

bool CQVXPageSession::HasUnlockedSelection() const
{
    const CQVXLayerManager* page = Page();
    if (!page)
        return false;
    // One unlocked object is enough, so a mixed selection counts; an empty one gives false.
    for (int i : SelectedIndices(GetSelection())) {
        const CKD_LayerObjBase* object = page->GetObjectAt(i);
        if (!object || !IsObjectLocked(*object))
            return true;
    }
    return false;
}

// Translates the members' pointers into layer indices. The set is empty for an object outside any
// group.
CKD_LayerSelection CQVXPageSession::GetGroupMemberSet(const CKD_LayerObjBase* object) const
{
    CKD_LayerSelection members;
    const CQVXLayerManager* page = Page();
    const int group = GroupOf(object);
    if (!page || group < 0)
        return members;
    for (const CKD_LayerObjBase* member : GroupMembers(*page, group))
        members.Set(IndexOfObject(*page, member));
    return members;
}

bool CQVXPageSession::IsGroupTrackedAsWhole(const CKD_LayerObjBase* object) const
{
    const CQVXLayerManager* page = Page();
    const int group = GroupOf(object);
    if (!page || group < 0)
        return false;
    const CKD_RectTrackerBase* groupTracker = m_roles.mapping.Tracker(page->GetObjectCount() + group);
    if (!groupTracker)
        return false;
    // A solid outline on the group settles it. Otherwise one member with a solid outline means the
    // members are handled singly, and if nothing is solid the group counts as a whole.
    if (HasSolidPen(groupTracker))
        return true;
    for (const CKD_LayerObjBase* member : GroupMembers(*page, group)) {
        if (HasSolidPen(m_roles.mapping.Tracker(IndexOfObject(*page, member))))
            return false;
    }
    return true;
}

CKD_LayerSelection CQVXPageSession::GetEffectiveSelection() const
{
    CKD_LayerSelection effective;
    const CQVXLayerManager* page = Page();
    if (!page)
        return effective;
    // Several selected members lead to the same group, so each group is worked through once.
    std::vector<int> metGroups;
    for (int i : SelectedIndices(GetSelection())) {
        const CKD_LayerObjBase* object = page->GetObjectAt(i);
        if (!object)
            continue;
        const int group = GroupOf(object);
        if (group == -1) {
            effective.Set(IndexOfObject(*page, object));
            continue;
        }
        if (std::find(metGroups.begin(), metGroups.end(), group) != metGroups.end())
            continue;
        metGroups.push_back(group);
        const bool whole = IsGroupTrackedAsWhole(object);
        for (const CKD_LayerObjBase* member : GroupMembers(*page, group)) {
            const int index = IndexOfObject(*page, member);
            // The outlines decide here, not the selection bits. With 2, 3 and 4 grouped and 3
            // selected, a group tracked as a whole gives all three; if just 3 has a solid outline,
            // the result is 3.
            if (whole || HasSolidPen(m_roles.mapping.Tracker(index)))
                effective.Set(index);
        }
    }
    return effective;
}

void CQVXPageSession::RestoreSelectionState(int current, const CKD_LayerSelection& selection)
{
    if (!Page())
        return;
    // Two writes in this order: the first makes the lowest member current when the set changes,
    // the second puts the given current object back and places the trackers. No notice is sent.
    WriteSelectionSet(selection);
    WriteSelectionState(current, selection);
    m_roles.canvas.Redraw(false);
}

// Refers to the live set, so a caller that keeps the reference sees later changes; take a copy
// where the earlier state is needed.
const CKD_LayerSelection& CQVXPageSession::GetSelection() const
{
    return m_selection;
}

int CQVXPageSession::GetCurrentObjectIndex() const
{
    return m_nCurrentObject;
}

bool CQVXPageSession::IsObjectSelected(int index) const
{
    return GetSelection().IsSet(index);
}

// Unlike GetEffectiveSelection this ignores how the group is outlined: one selected member always
// brings in the whole group, so a move keeps it together.
CKD_LayerSelection CQVXPageSession::GetMoveSet() const
{
    CKD_LayerSelection set;
    const CQVXLayerManager* page = Page();
    if (!page)
        return set;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        if (!GetSelection().IsSet(i))
            continue;
        if (GroupOfIndex(i) >= 0)
            set |= GetGroupMemberSet(page->GetObjectAt(i));
        else
            set.Set(i);
    }
    return set;
}

// Together with GetGroupedSelectionSet this splits GetMoveSet into two parts without overlap. With
// 1 and 3 selected, and 3 grouped with 4, this gives 1 and the other gives 3 and 4.
CKD_LayerSelection CQVXPageSession::GetUngroupedSelectionSet() const
{
    CKD_LayerSelection set;
    const CQVXLayerManager* page = Page();
    if (!page)
        return set;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        if (GetSelection().IsSet(i) && GroupOfIndex(i) < 0)
            set.Set(i);
    }
    return set;
}

CKD_LayerSelection CQVXPageSession::GetGroupedSelectionSet() const
{
    CKD_LayerSelection set;
    const CQVXLayerManager* page = Page();
    if (!page)
        return set;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        // Several selected members of one group add the same set again, which changes nothing.
        if (GetSelection().IsSet(i) && GroupOfIndex(i) >= 0)
            set |= GetGroupMemberSet(page->GetObjectAt(i));
    }
    return set;
}
