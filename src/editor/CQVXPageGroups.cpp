// Groups, stacking order, mirrors and layout flips of the working copy.

#include "editor/CQVXPageGroups.h"

#include "editor/CQVXPageSession.h"
#include "editor/IQVXPageCanvas.h"
#include "editor/IQVXOperationView.h"

#include "editor/GroupRules.h"
#include "model/CQVXBox.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/ObjectLock.h"

#include <algorithm>

namespace {

// Builds and dissolves groups, changes the stacking order, and mirrors or flips objects on the
// session's working page. QVXPlanGroup decides what can be grouped, both for OnGroup and for the
// state of its command. Ownership of groups moves: the page owns the outer ones, a group owns
// those nested in it, and dissolving hands them back to the page. RegisterGroup and DissolveGroup
// leave the commit to their callers. A page pointer is fetched again after a commit.
std::vector<TQVXLayerObjWithIndex> SelectedOf(const CQVXLayerManager& page, const CKD_LayerSelection& selection)
{
    std::vector<TQVXLayerObjWithIndex> selected;
    page.GetSelectedObjects(selection, selected);
    return selected;
}

} // namespace

int CQVXPageGroups::RegisterGroup(std::unique_ptr<CQVXGroupObject> group)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page || !group)
        return -1;
    // Fewer than two picked members: the group is handled as a whole.
    group->pickedMembers.assign(1, 0xFFFF);
    page->AddGroup(std::move(group));
    m_session.Roles().canvas.CreateTrackers();
    // The number of groups after the addition, not an index; -1 means nothing was added.
    return page->GetGroupCount();
}

void CQVXPageGroups::OnGroup()
{
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    SQVXGroupPlan plan = QVXPlanGroup(*page, m_session.GetSelection());
    if (!plan.IsGroupable())
        return;
    if (!plan.boxesToFree.empty()) {
        // A fixed template box cannot move with a group: freeing it is a state of its own.
        for (int index : plan.boxesToFree) {
            if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(index)))
                box->templateBox->movable = 1;
        }
        m_session.CommitChange(false);
        page = m_session.Page();
        // The first plan holds indexes taken before the commit, so it is made afresh on the page
        // now in use, and it may turn out not groupable.
        plan = QVXPlanGroup(*page, m_session.GetSelection());
        if (!plan.IsGroupable())
            return;
    }
    auto group = std::make_unique<CQVXGroupObject>();
    std::vector<int> metGroups;
    for (int index : plan.joiners) {
        CKD_LayerObjBase* object = page->GetObjectAt(index);
        const int g = page->FindGroupOfObject(object);
        if (g < 0) {
            group->members.push_back(object);
        } else if (std::find(metGroups.begin(), metGroups.end(), g) == metGroups.end()) {
            // Several joiners can belong to one group, which must become a member just once. If 2
            // is loose and 3 and 5 are in group 0, the members are object 2 and group 0.
            metGroups.push_back(g);
            group->members.push_back(page->GetGroupAt(g));
        }
    }
    const int current = m_session.GetCurrentObjectIndex();
    for (int index : plan.joiners) {
        // The current object stays selected and so stands for the new group.
        if (index != current)
            m_session.DeselectLayerObject(index);
    }
    // Highest index first, because a removal moves the later groups down: taking out group 1
    // before group 3 would leave the latter at index 2.
    std::sort(metGroups.begin(), metGroups.end(), std::greater<int>());
    // The new group owns the groups it nests.
    for (int g : metGroups)
        page->RemoveGroupAt(g).release();
    // Taken once all members are in, since the bounds are worked out from them.
    group->rect = group->GetUnlockedBounds();
    RegisterGroup(std::move(group));
    m_session.Commit();
}

void CQVXPageGroups::DissolveGroup(int groupIndex)
{
    CQVXLayerManager* page = m_session.Page();
    std::unique_ptr<CQVXGroupObject> group = page ? page->RemoveGroupAt(groupIndex) : nullptr;
    if (!group)
        return;
    // Only one level is dissolved. Nested groups are taken out of the member list before
    // DeleteGroupsOnly runs, or it would delete them with the outer group; afterwards the page
    // becomes their owner.
    std::vector<CKD_LayerObjBase*> nested;
    for (CKD_LayerObjBase* member : group->members) {
        if (dynamic_cast<CQVXGroupObject*>(member))
            nested.push_back(member);
    }
    std::erase_if(group->members, [&](CKD_LayerObjBase* member) {
        return std::find(nested.begin(), nested.end(), member) != nested.end();
    });
    CQVXGroupObject::DeleteGroupsOnly(std::move(group));
    for (CKD_LayerObjBase* member : nested)
        page->AddGroup(std::unique_ptr<CQVXGroupObject>(static_cast<CQVXGroupObject*>(member)));
}

void CQVXPageGroups::OnUngroup()
{
    CQVXLayerManager* page = m_session.Page();
    const int current = m_session.GetCurrentObjectIndex();
    if (!page || current < 0)
        return;
    // The current object alone decides which group is dissolved, whatever else is selected.
    const int group = page->FindGroupOfObject(page->GetObjectAt(current));
    if (group < 0)
        return;
    DissolveGroup(group);
    m_session.Commit();
    m_session.SelectLayerObject(-1, false);
}

TQVXCommandUpdate CQVXPageGroups::OnUpdateGroup() const
{
    const CQVXLayerManager* page = m_session.Page();
    if (!page)
        return {false};
    const SQVXGroupPlan plan = QVXPlanGroup(*page, m_session.GetSelection());
    return {plan.IsGroupable()};
}

TQVXCommandUpdate CQVXPageGroups::OnUpdateUngroup() const
{
    const CQVXLayerManager* page = m_session.Page();
    const CKD_LayerObjBase* current = page ? page->GetObjectAt(m_session.GetCurrentObjectIndex()) : nullptr;
    return {current && page->FindGroupOfObject(current) >= 0};
}

void CQVXPageGroups::ChangeStackingOrder(int kind)
{
    CQVXLayerManager* page = m_session.Page();
    int current = m_session.GetCurrentObjectIndex();
    if (!page || current < 0)
        return;
    // Reordering changes layer indexes, so ChangeZOrder updates these local copies, and they are
    // written back before the trackers are built from the selection.
    CKD_LayerSelection selection = m_session.GetSelection();
    page->ChangeZOrder(&current, &selection, kind);
    m_session.WriteSelectionState(current, selection);
    m_session.Roles().canvas.CreateTrackers();
    m_session.CommitChange(false);
}

void CQVXPageGroups::MirrorSelectedAngles(int flag)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    bool changed = false;
    for (const TQVXLayerObjWithIndex& entry : SelectedOf(*page, m_session.GetSelection())) {
        CKD_LayerObjBase* object = entry.object;
        // A lock keeps an object in its place, not its turn: locked objects
        // mirror with the rest.
        if (!object || object->typeCode == LAYEROBJ_TEXT)
            continue;
        const double angle = QVXMirroredAngle(object->angle, flag);
        // An exact comparison: an angle that mirrors onto itself is no change, and a selection of
        // such objects commits nothing.
        changed |= angle != object->angle;
        object->angle = angle;
    }
    if (changed)
        m_session.CommitChange(false);
}

void CQVXPageGroups::FlipLayoutHorizontal(const CKD_RectW& area)
{
    // Flips work on an area of the page, not on the selection, and commit without asking whether
    // anything moved.
    if (CQVXLayerManager* page = m_session.Page()) {
        QVXFlipLayout(*page, area, true);
        m_session.CommitChange(false);
    }
}

void CQVXPageGroups::FlipLayoutVertical(const CKD_RectW& area)
{
    if (CQVXLayerManager* page = m_session.Page()) {
        QVXFlipLayout(*page, area, false);
        m_session.CommitChange(false);
    }
}

TQVXCommandUpdate CQVXPageGroups::OnUpdateFlip(int area) const
{
    const CQVXLayerManager* page = m_session.Page();
    CKD_RectW rect;
    if (!page || !QVXGetFlipArea(*page, area, &rect))
        return {false};
    // An area alone is not enough: the command needs an unlocked object whose centre lies in it.
    return {QVXHasUnlockedObjectCentredIn(*page, rect)};
}
