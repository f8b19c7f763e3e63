// Deleting, turning, clearing and pasting on the working copy.

#include "editor/CQVXPageEdits.h"

#include "editor/CQVXPageGroups.h"
#include "editor/CQVXPageSession.h"
#include "editor/IQVXOperationView.h"
#include "editor/IQVXPageCanvas.h"
#include "editor/IQVXPageMapping.h"

#include "editor/ClipboardRules.h"
#include "editor/IQVXObjectCommandHost.h"
#include "editor/IQVXPageViewSettings.h"
#include "editor/ObjectCommandRules.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"
#include "model/PageClearing.h"
#include "project/CProject.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// Converts one object between units the way a group converts its members.
void ConvertObjectUnits(CKD_LayerObjBase& object, int fromUnit, int toUnit, int dpi)
{
    // The carrier just borrows the object. Its member list is emptied before it goes out of scope,
    // so that it holds no pointer to an object it does not own.
    CQVXGroupObject carrier;
    carrier.members.push_back(&object);
    carrier.ConvertUnits(fromUnit, toUnit, dpi);
    carrier.members.clear();
}

void OffsetObject(CKD_LayerObjBase& object, double dx, double dy)
{
    // A line keeps its end points beside its rectangle; moving one without the other would leave
    // the two out of step.
    object.rect.Offset(dx, dy);
    if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(&object)) {
        line->beginX += dx;
        line->beginY += dy;
        line->endX += dx;
        line->endY += dy;
    }
}

bool WouldRefuse(const CQVXLayerManager& page, const CKD_LayerObjBase& object)
{
    // A picture has to pass both limits, another object just the first. With a limit of 100
    // objects and 100 counted, the next one is refused whatever its kind.
    return page.GetObjectCountEx(true) >= page.GetMaxObjectCount() ||
           (object.IsPicture() && page.GetPictureCountEx(true) >= page.GetMaxPictureCount());
}

} // namespace

// ----- Deleting and clearing ---------------------------------------------------------

void CQVXPageEdits::DeleteSelectedObjects()
{
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    // Kept as a copy, because the next step clears the session's selection and the delete still
    // needs the indices.
    const CKD_LayerSelection effective = m_session.GetEffectiveSelection();
    // The selection names indices the delete takes away: it goes first.
    m_session.SelectLayerObject(-1, false);
    // If nothing could be deleted there is no commit, but the selection stays cleared.
    if (QVXDeleteObjects(*page, effective))
        m_session.CommitContentChange();
}

void CQVXPageEdits::ClearPageObjects()
{
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    // Cleared before the objects go, for the same reason as in the delete: its indices would name
    // objects that are gone or have moved up.
    m_session.SelectLayerObject(-1, false);
    ::ClearPageObjects(*page);
    m_session.CommitContentChange();
}

// ----- Pasting -----------------------------------------------------------------------

bool CQVXPageEdits::AddPastedCopy(std::unique_ptr<CKD_LayerObjBase> copy)
{
    CQVXLayerManager* page = m_session.Page();
    // One failure value, -1, covers a missing page, a null copy and a page that takes no more, so
    // callers need a single test.
    const int index = page && copy ? page->AddObject(std::move(copy)) : -1;
    if (index < 0)
        return false;
    m_session.Roles().canvas.TakeFocus();
    m_pastedIndices.push_back(index);
    return true;
}

void CQVXPageEdits::OnPasteAtPoint()
{
    IQVXObjectCommandHost* host = m_session.Roles().objectCommandHost;
    CProject* book = host ? host->GetCurrentBook() : nullptr;
    CQVXLayerManager* page = m_session.Page();
    POINT point{};
    if (!book || !page || book->clipboardObjects.empty() || !m_session.Roles().settings.GetPastePoint(&point))
        return;
    // The clipboard is checked as a whole before anything is added; a message number other than 0
    // stops the paste with the page untouched.
    if (const int message = QVXPasteLimitMessage(*page, book->clipboardObjects)) {
        host->ShowMessage(message);
        return;
    }
    // The frame's pastes use the same list. Indices left from them would otherwise be selected
    // along with the new objects.
    m_pastedIndices.clear();
    // The page specification's resolution is preferred; the page's own serves when there is none.
    const int dpi = m_session.GetPageSpec() ? m_session.GetPageSpec()->dpi : page->GetPageDpi();
    const int unit = page->GetUnit();
    // A copy, because the clipboard stays in pixels for the next paste while this one needs the
    // page's unit.
    CKD_RectW bounds = book->clipboardBounds;
    ConvertRectUnits(QVXUNIT_PIXEL, unit, &bounds, dpi);
    // The clipboard's top-left lands on the page point under the paste point.
    const CKD_PointW at = m_session.Roles().mapping.ClientToPage(point.x, point.y);
    // One offset serves the entire clipboard, which keeps the entries' places relative to each
    // other. With the bounds' left at 10 and the paste point at 25, dx is 15, and an object at 40
    // lands at 55.
    const double dx = at.x - bounds.left;
    const double dy = at.y - bounds.top;
    bool groupPasted = false;
    for (const auto& entry : book->clipboardObjects) {
        if (!entry)
            continue;
        if (const auto* source = dynamic_cast<const CQVXGroupObject*>(entry.get())) {
            std::unique_ptr<CKD_LayerObjBase> clone = source->Clone(1);
            auto copy = std::unique_ptr<CQVXGroupObject>(static_cast<CQVXGroupObject*>(clone.release()));
            // The clone's member list is emptied first, because CopyMembersToPixelUnit then fills
            // it with copies made for this paste. These are converted from pixels to the page's
            // unit together with the group.
            copy->members.clear();
            source->CopyMembersToPixelUnit(copy.get(), QVXUNIT_PIXEL, dpi);
            copy->ConvertUnits(QVXUNIT_PIXEL, unit, dpi);
            std::vector<CKD_LayerObjBase*> leaves;
            copy->CollectMembers(leaves);
            int accepted = 0;
            // Members keep their locks; the page takes each over while the
            // group keeps pointing at it.
            for (CKD_LayerObjBase* leaf : leaves) {
                // Asked again for each leaf, since every accepted one raises the page's counts.
                if (WouldRefuse(*page, *leaf)) {
                    // The group must let go of the leaf before it is deleted, or it would keep a
                    // dangling pointer.
                    copy->ReplaceMember(leaf, nullptr);
                    delete leaf;
                    continue;
                }
                OffsetObject(*leaf, dx, dy);
                accepted += AddPastedCopy(std::unique_ptr<CKD_LayerObjBase>(leaf)) ? 1 : 0;
            }
            // The leaves were moved one by one above; this brings the group's own frame to the
            // same place.
            copy->Offset(CKD_PointW(dx, dy));
            // A group of one member would be one no command reaches.
            if (accepted >= 2) {
                m_session.Groups().RegisterGroup(std::move(copy));
                groupPasted = true;
            } else {
                // Just the group is dropped. A single accepted member stays on the page as an
                // ordinary object, and its index is still among the pasted ones.
                CQVXGroupObject::DeleteGroupsOnly(std::move(copy));
            }
            continue;
        }
        std::unique_ptr<CKD_LayerObjBase> copy = entry->Clone(1);
        ConvertObjectUnits(*copy, QVXUNIT_PIXEL, unit, dpi);
        if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(copy.get())) {
            // A line may run in either direction, so the smaller end counts as its left: ends at
            // 30 and 12 with a dx of 15 give a target left of 27.
            const double left = std::min(RoundToInt(line->beginX), RoundToInt(line->endX));
            const double top = std::min(RoundToInt(line->beginY), RoundToInt(line->endY));
            QVXPlacePastedLine(*line, CKD_PointW(left + dx, top + dy));
        } else {
            copy->rect.Offset(dx, dy);
            if (auto* text = dynamic_cast<CQVX_LayerObject_Text*>(copy.get()); text && !text->equalSpacing)
                text->InvalidateLayout();
        }
        // Unlike group members, single objects are pasted unlocked. The pointer is null for an
        // object without a lock.
        if (int* lock = QVXLockFlagOf(*copy))
            *lock = 0;
        AddPastedCopy(std::move(copy));
    }
    // Nothing landed, so the old selection stays and no state is committed.
    if (m_pastedIndices.empty())
        return;
    CKD_LayerSelection pasted;
    for (int index : m_pastedIndices)
        pasted.Set(index);
    // Emptied here because this paste commits by itself; otherwise TakePastedIndices would hand
    // the same objects to the frame again.
    m_pastedIndices.clear();
    m_session.SetSelectionSet(pasted);
    // New objects alone are one state; a pasted group needs the whole page.
    if (groupPasted)
        m_session.CommitChange(false);
    else
        m_session.CommitNewObjects(false, true);
}

void CQVXPageEdits::PasteEffects(const CKD_LayerObjBase& source)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    std::vector<TQVXLayerObjWithIndex> selected;
    page->GetSelectedObjects(m_session.GetSelection(), selected);
    bool changed = false;
    // The |= evaluates its right side for each entry, so the effects still reach the rest of the
    // selection after the first change.
    for (const TQVXLayerObjWithIndex& entry : selected)
        changed |= entry.object && QVXPasteEffectsOnto(*entry.object, source);
    if (changed)
        m_session.CommitChange(false);
}

// ----- Update handlers ---------------------------------------------------------------

TQVXCommandUpdate CQVXPageEdits::OnUpdateCopyObjects() const
{
    return {m_session.GetCurrentObjectIndex() != -1};
}

TQVXCommandUpdate CQVXPageEdits::OnUpdateCutObjects() const
{
    const CQVXLayerManager* page = m_session.Page();
    const CKD_LayerObjBase* current = page ? page->GetObjectAt(m_session.GetCurrentObjectIndex()) : nullptr;
    // An index that names no object counts as not locked.
    return {m_session.GetCurrentObjectIndex() != -1 && !(current && IsObjectLocked(*current))};
}

TQVXCommandUpdate CQVXPageEdits::OnUpdatePasteObjects() const
{
    const IQVXObjectCommandHost* host = m_session.Roles().objectCommandHost;
    const CProject* book = host ? host->GetCurrentBook() : nullptr;
    // Just the clipboard is asked; OnPasteAtPoint makes its own tests for the page, the paste
    // point and the limits.
    return {book && !book->clipboardObjects.empty()};
}

TQVXCommandUpdate CQVXPageEdits::OnUpdatePasteEffects() const
{
    const IQVXObjectCommandHost* host = m_session.Roles().objectCommandHost;
    const CProject* book = host ? host->GetCurrentBook() : nullptr;
    const CQVXLayerManager* page = m_session.Page();
    // Effects need one clear source, so a clipboard of two entries disables the command.
    if (!book || !page || book->clipboardObjects.size() != 1 || !book->clipboardObjects.front())
        return {false};
    std::vector<TQVXLayerObjWithIndex> selected;
    page->GetSelectedObjects(m_session.GetSelection(), selected);
    const int kind = book->clipboardObjects.front()->typeCode;
    // all_of is true for an empty range, hence the separate test. One selected object of another
    // kind than the clipboard's is enough to disable the command.
    return {!selected.empty() && std::all_of(selected.begin(), selected.end(), [kind](const TQVXLayerObjWithIndex& e) {
                return e.object && e.object->typeCode == kind;
            })};
}

// ----- Turning -----------------------------------------------------------------------

void CQVXPageEdits::RotateSelection(int degrees)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page || !m_session.GetSelection().Any())
        return;
    IQVXOperationView& view = m_session.Roles().view;
    // The page turns the objects and reports each group's angle through the callback, which passes
    // it to the view. Both happen before the commit.
    page->RotateSelection(m_session.GetSelection(), degrees,
                          [&view](int group, double turn) { view.SetGroupAngle(group, turn); });
    m_session.CommitChange(false);
}

// ----- Pasting for the frame ---------------------------------------------------------

bool CQVXPageEdits::MovePastedObjectTo(std::unique_ptr<CKD_LayerObjBase> object, CKD_PointW topLeft)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page || !object)
        return false;
    // Measured by the bounding rectangle, which need not equal the object's own. Bounds at (30,
    // 20) and a target of (100, 50) move the object by (70, 30).
    const CKD_RectW bounds = object->GetBoundingRect();
    OffsetObject(*object, topLeft.x - bounds.left, topLeft.y - bounds.top);
    const int index = page->AddObject(std::move(object));
    if (index < 0)
        return false;
    // No commit and no selection here: the index waits in the list until the frame takes it.
    m_pastedIndices.push_back(index);
    return true;
}

bool CQVXPageEdits::AddPastedGroup(std::unique_ptr<CQVXGroupObject> group, CKD_PointW topLeft)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page || !group)
        return false;
    std::vector<CKD_LayerObjBase*> leaves;
    group->CollectMembers(leaves);
    // Pictures are counted apart because the page limits them separately. With 98 of 100 objects
    // on the page, a group of three is refused whole, even if none of the three is a picture.
    int pictures = 0;
    for (const CKD_LayerObjBase* leaf : leaves)
        pictures += leaf && leaf->IsPicture() ? 1 : 0;
    // All members or none: a group missing members would not be one.
    if (page->GetObjectCount() + int(leaves.size()) > page->GetMaxObjectCount() ||
        page->GetPictureCount() + pictures > page->GetMaxPictureCount()) {
        CQVXGroupObject::DeleteWithMembers(std::move(group));
        return false;
    }
    // The offset comes from the group's frame, not from its members, and is the same for each, so
    // their arrangement is kept.
    const double dx = topLeft.x - group->rect.left;
    const double dy = topLeft.y - group->rect.top;
    for (CKD_LayerObjBase* leaf : leaves) {
        if (!leaf)
            continue;
        // Moved before the page takes the leaf over, while it still belongs to this call.
        OffsetObject(*leaf, dx, dy);
        // The page takes the member over; the group keeps pointing at it.
        const int index = page->AddObject(std::unique_ptr<CKD_LayerObjBase>(leaf));
        if (index >= 0)
            m_pastedIndices.push_back(index);
    }
    // The group and its nested groups' frames move with the members.
    group->Offset(CKD_PointW(dx, dy));
    // The group is added after its members, so what it points at is already on the page.
    page->AddGroup(std::move(group));
    return true;
}

std::vector<int> CQVXPageEdits::TakePastedIndices()
{
    std::vector<int> indices;
    // The swap empties the list while handing it out: a second call returns nothing, and the next
    // paste starts afresh.
    indices.swap(m_pastedIndices);
    return indices;
}
