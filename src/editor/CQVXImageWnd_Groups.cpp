// Groups, stacking order, quarter turns, mirrors and layout flips of the
// page view. Each command edits the working copy and commits once; the
// decisions are in GroupRules.

#include "editor/CQVXImageWnd.h"

#include "editor/GroupRules.h"
#include "model/CQVXBox.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/ObjectLock.h"

#include <algorithm>

namespace {

// Turns the group, order, turn and flip commands into changes on the page that Page() returns,
// steered by m_selection and m_nCurrentObject. Ownership moves with the groups: OnGroup takes the
// groups it nests away from the page and hands the new one over through RegisterGroup, while
// DissolveGroup gives nested groups back to the page. Grouping and ungrouping end in a reload from
// the history, the other commands in CommitChange. The update methods ask the same rules as their
// commands and change nothing.
std::vector<TQVXLayerObjWithIndex> SelectedOf(const CQVXLayerManager& page, const CKD_LayerSelection& selection)
{
    std::vector<TQVXLayerObjWithIndex> selected;
    page.GetSelectedObjects(selection, selected);
    return selected;
}

} // namespace

// Takes ownership of the group and gives it to the page, then rebuilds the trackers so that they
// match the new grouping. Returns the number of groups after the addition, or -1 when there is no
// page or no group.
int CQVXImageWnd::RegisterGroup(std::unique_ptr<CQVXGroupObject> group)
{
    CQVXLayerManager* page = Page();
    if (!page || !group)
        return -1;
    // Fewer than two picked members: the group is handled as a whole.
    group->pickedMembers.assign(1, 0xFFFF);
    page->AddGroup(std::move(group));
    CreateTrackers();
    return page->GetGroupCount();
}

void CQVXImageWnd::OnGroup()
{
    CQVXLayerManager* page = Page();
    if (!page)
        return;
    SQVXGroupPlan plan = QVXPlanGroup(*page, m_selection);
    if (!plan.IsGroupable())
        return;
    if (!plan.boxesToFree.empty()) {
        // A fixed template box cannot move with a group: freeing it is a state of its own.
        for (int index : plan.boxesToFree) {
            if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(index)))
                box->templateBox->movable = 1;
        }
        m_session.CommitChange(false);
        // The commit may leave another working copy behind Page(), so the page is fetched again
        // and the plan made anew. Indices and pointers from before the commit must not be used
        // below.
        page = Page();
        plan = QVXPlanGroup(*page, m_selection);
        if (!plan.IsGroupable())
            return;
    }
    auto group = std::make_unique<CQVXGroupObject>();
    std::vector<int> metGroups;
    for (int index : plan.joiners) {
        CKD_LayerObjBase* object = page->GetObjectAt(index);
        const int g = page->FindGroupOfObject(object);
        // A joiner outside any group enters by itself, while one inside a group brings that whole
        // group, once. With joiners 2, 5 and 7, where 5 and 7 lie in group 0, the members become
        // object 2 and group 0.
        if (g < 0) {
            group->members.push_back(object);
        } else if (std::find(metGroups.begin(), metGroups.end(), g) == metGroups.end()) {
            metGroups.push_back(g);
            group->members.push_back(page->GetGroupAt(g));
        }
    }
    const int current = GetCurrentObjectIndex();
    for (int index : plan.joiners) {
        if (index != current)
            m_session.DeselectLayerObject(index);
    }
    // Highest index first, because removing a group moves the later ones down. For groups 1 and 3,
    // taking out 1 first would leave the old group 3 at index 2.
    std::sort(metGroups.begin(), metGroups.end(), std::greater<int>());
    // The new group owns the groups it nests.
    for (int g : metGroups)
        page->RemoveGroupAt(g).release();
    // The rect is worked out from the members, so it can only be set once they are all in.
    group->rect = group->GetUnlockedBounds();
    RegisterGroup(std::move(group));
    m_session.ReloadFromHistory(true, true, true, false, true);
}

void CQVXImageWnd::DissolveGroup(int groupIndex)
{
    CQVXLayerManager* page = Page();
    std::unique_ptr<CQVXGroupObject> group = page ? page->RemoveGroupAt(groupIndex) : nullptr;
    if (!group)
        return;
    std::vector<CKD_LayerObjBase*> nested;
    for (CKD_LayerObjBase* member : group->members) {
        if (dynamic_cast<CQVXGroupObject*>(member))
            nested.push_back(member);
    }
    // Nested groups leave the member list before the outer group is deleted, so they outlive it.
    // The loop below then hands them to the page as groups of their own, which means only one
    // level is dissolved.
    std::erase_if(group->members, [&](CKD_LayerObjBase* member) {
        return std::find(nested.begin(), nested.end(), member) != nested.end();
    });
    CQVXGroupObject::DeleteGroupsOnly(std::move(group));
    for (CKD_LayerObjBase* member : nested)
        page->AddGroup(std::unique_ptr<CQVXGroupObject>(static_cast<CQVXGroupObject*>(member)));
}

void CQVXImageWnd::OnUngroup()
{
    CQVXLayerManager* page = Page();
    if (!page || m_nCurrentObject < 0)
        return;
    // The current object alone decides which group goes; other groups in the selection stay.
    const int group = page->FindGroupOfObject(page->GetObjectAt(m_nCurrentObject));
    if (group < 0)
        return;
    DissolveGroup(group);
    m_session.ReloadFromHistory(true, true, true, false, true);
    m_session.SelectLayerObject(-1, false);
}

TQVXCommandUpdate CQVXImageWnd::OnUpdateGroup() const
{
    const CQVXLayerManager* page = Page();
    if (!page)
        return {false};
    const SQVXGroupPlan plan = QVXPlanGroup(*page, m_selection);
    return {plan.IsGroupable()};
}

TQVXCommandUpdate CQVXImageWnd::OnUpdateUngroup() const
{
    const CQVXLayerManager* page = Page();
    const CKD_LayerObjBase* current = page ? page->GetObjectAt(m_nCurrentObject) : nullptr;
    return {current && page->FindGroupOfObject(current) >= 0};
}

void CQVXImageWnd::RotateSelection(int degrees)
{
    CQVXLayerManager* page = Page();
    if (!page || !m_selection.Any())
        return;
    // The page does the turning and reports a group's turn through the callback, so SetGroupAngle
    // runs before the one commit below.
    page->RotateSelection(m_selection, degrees, [this](int group, double turn) { SetGroupAngle(group, turn); });
    m_session.CommitChange(false);
}

void CQVXImageWnd::ChangeStackingOrder(int kind)
{
    CQVXLayerManager* page = Page();
    if (!page || m_nCurrentObject < 0)
        return;
    // Objects are addressed by their place in the stack, so the current index and the selection go
    // in by pointer for the page to adjust. The trackers are rebuilt afterwards, since the old
    // ones belong to the old order.
    page->ChangeZOrder(&m_nCurrentObject, &m_selection, kind);
    CreateTrackers();
    m_session.CommitChange(false);
}

void CQVXImageWnd::MirrorSelectedAngles(int flag)
{
    CQVXLayerManager* page = Page();
    if (!page)
        return;
    bool changed = false;
    for (const TQVXLayerObjWithIndex& entry : SelectedOf(*page, m_selection)) {
        CKD_LayerObjBase* object = entry.object;
        // A lock keeps an object in its place, not its turn: locked objects
        // mirror with the rest.
        if (!object || object->typeCode == LAYEROBJ_TEXT)
            continue;
        const double angle = QVXMirroredAngle(object->angle, flag);
        // Exact comparison is enough here: an angle the mirror leaves alone adds nothing, and if
        // none changes no state is committed.
        changed |= angle != object->angle;
        object->angle = angle;
    }
    if (changed)
        m_session.CommitChange(false);
}

void CQVXImageWnd::FlipLayoutHorizontal(const CKD_RectW& area)
{
    if (CQVXLayerManager* page = Page()) {
        QVXFlipLayout(*page, area, true);
        m_session.CommitChange(false);
    }
}

void CQVXImageWnd::FlipLayoutVertical(const CKD_RectW& area)
{
    if (CQVXLayerManager* page = Page()) {
        QVXFlipLayout(*page, area, false);
        m_session.CommitChange(false);
    }
}

TQVXCommandUpdate CQVXImageWnd::OnUpdateFlip(int area) const
{
    const CQVXLayerManager* page = Page();
    CKD_RectW rect;
    // The rect is filled only when the area exists, so this test has to come before the rect is
    // used.
    if (!page || !QVXGetFlipArea(*page, area, &rect))
        return {false};
    return {QVXHasUnlockedObjectCentredIn(*page, rect)};
}
