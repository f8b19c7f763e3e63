// The page view's share of the clipboard: the context menu's copy, cut and
// paste commands, pasting the current book's clipboard at the paste point,
// pasting effects, deleting the selection and clearing the page. The
// decisions are in ClipboardRules.

#include "editor/CQVXImageWnd.h"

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
    // A temporary group borrows the object, so ConvertUnits treats it as a member. The list is
    // emptied before the carrier goes out of scope, so that its destructor finds no member; the
    // object stays the caller's.
    CQVXGroupObject carrier;
    carrier.members.push_back(&object);
    carrier.ConvertUnits(fromUnit, toUnit, dpi);
    carrier.members.clear();
}

// A line keeps its end points apart from its rectangle, so both are moved by the same amount;
// otherwise the line and its rectangle would part. The offsets must be in the object's own unit.
void OffsetObject(CKD_LayerObjBase& object, double dx, double dy)
{
    object.rect.Offset(dx, dy);
    if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(&object)) {
        line->beginX += dx;
        line->beginY += dy;
        line->endX += dx;
        line->endY += dy;
    }
}

// True when the page is already full: with a maximum of 100 objects, the hundredth is still let in
// and the next is refused. The picture limit counts only when the object is a picture.
bool WouldRefuse(const CQVXLayerManager& page, const CKD_LayerObjBase& object)
{
    return page.GetObjectCountEx(true) >= page.GetMaxObjectCount() ||
           (object.IsPicture() && page.GetPictureCountEx(true) >= page.GetMaxPictureCount());
}

} // namespace

// ----- Deleting and clearing ---------------------------------------------------------

void CQVXImageWnd::DeleteSelectedObjects()
{
    CQVXLayerManager* page = Page();
    if (!page)
        return;
    // Taken as a copy, because the deselection below would otherwise leave nothing to delete.
    const CKD_LayerSelection effective = m_session.GetEffectiveSelection();
    // The selection names indices the delete takes away: it goes first.
    m_session.SelectLayerObject(-1, false);
    // Commits only when the delete reports a change.
    if (QVXDeleteObjects(*page, effective))
        m_session.CommitContentChange();
}

void CQVXImageWnd::ClearPageObjects()
{
    CQVXLayerManager* page = Page();
    if (!page)
        return;
    // The selected indices would name objects that are gone after the clearing, so the selection
    // is dropped first.
    m_session.SelectLayerObject(-1, false);
    ::ClearPageObjects(*page);
    m_session.CommitContentChange();
}

// ----- Pasting -----------------------------------------------------------------------

bool CQVXImageWnd::AddPastedCopy(std::unique_ptr<CKD_LayerObjBase> copy)
{
    // Hands one copy to the page and notes its index in m_pastedIndices, which OnPasteAtPoint
    // empties beforehand and turns into the selection afterwards. A null page or copy, or a
    // negative index from the page, returns false and notes nothing.
    CQVXLayerManager* page = Page();
    const int index = page && copy ? page->AddObject(std::move(copy)) : -1;
    if (index < 0)
        return false;
    setFocus();
    m_pastedIndices.push_back(index);
    return true;
}

void CQVXImageWnd::OnPasteAtPoint()
{
    // A book is found only through a host, so past the check below the host is known to be there
    // for ShowMessage.
    CProject* book = m_pObjectCommandHost ? m_pObjectCommandHost->GetCurrentBook() : nullptr;
    CQVXLayerManager* page = Page();
    POINT point{};
    if (!book || !page || book->clipboardObjects.empty() || !m_settings.GetPastePoint(&point))
        return;
    // A nonzero result is a message number: the whole paste is given up before the page is
    // touched.
    if (const int message = QVXPasteLimitMessage(*page, book->clipboardObjects)) {
        m_pObjectCommandHost->ShowMessage(message);
        return;
    }
    m_pastedIndices.clear();
    const int dpi = m_session.GetPageSpec() ? m_session.GetPageSpec()->dpi : page->GetPageDpi();
    const int unit = page->GetUnit();
    CKD_RectW bounds = book->clipboardBounds;
    // The bounds are read as pixels and brought to the page's unit, so that they can be subtracted
    // from the page point.
    ConvertRectUnits(QVXUNIT_PIXEL, unit, &bounds, dpi);
    // The clipboard's top-left lands on the page point under the paste point.
    const CKD_PointW at = ClientToPage(point.x, point.y);
    // One shift serves all entries and keeps their arrangement: with bounds.left 2000 and at.x
    // 5000, dx is 3000, and an object at 2600 lands at 5600.
    const double dx = at.x - bounds.left;
    const double dy = at.y - bounds.top;
    bool groupPasted = false;
    for (const auto& entry : book->clipboardObjects) {
        if (!entry)
            continue;
        if (const auto* source = dynamic_cast<const CQVXGroupObject*>(entry.get())) {
            std::unique_ptr<CKD_LayerObjBase> clone = source->Clone(1);
            auto copy = std::unique_ptr<CQVXGroupObject>(static_cast<CQVXGroupObject*>(clone.release()));
            copy->members.clear();
            source->CopyMembersToPixelUnit(copy.get(), QVXUNIT_PIXEL, dpi);
            copy->ConvertUnits(QVXUNIT_PIXEL, unit, dpi);
            std::vector<CKD_LayerObjBase*> leaves;
            copy->CollectMembers(leaves);
            int accepted = 0;
            // Members keep their locks; the page takes each over while the
            // group keeps pointing at it.
            for (CKD_LayerObjBase* leaf : leaves) {
                // Asked before the hand-over, while the leaf is still ours: it must leave the
                // group before it is deleted, or the group would keep a dangling pointer.
                if (WouldRefuse(*page, *leaf)) {
                    copy->ReplaceMember(leaf, nullptr);
                    delete leaf;
                    continue;
                }
                OffsetObject(*leaf, dx, dy);
                accepted += AddPastedCopy(std::unique_ptr<CKD_LayerObjBase>(leaf)) ? 1 : 0;
            }
            copy->Offset(CKD_PointW(dx, dy));
            // A group of one member would be one no command reaches.
            if (accepted >= 2) {
                RegisterGroup(std::move(copy));
                groupPasted = true;
            } else {
                // An accepted single leaf already belongs to the page and its index is noted, so
                // it remains as an ungrouped object and is still selected and committed.
                CQVXGroupObject::DeleteGroupsOnly(std::move(copy));
            }
            continue;
        }
        std::unique_ptr<CKD_LayerObjBase> copy = entry->Clone(1);
        ConvertObjectUnits(*copy, QVXUNIT_PIXEL, unit, dpi);
        if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(copy.get())) {
            // A line is placed by its end points, whichever is further left or up: ends at x 1200
            // and 800 give left 800, and with dx 3000 it goes to 3800.
            const double left = std::min(RoundToInt(line->beginX), RoundToInt(line->endX));
            const double top = std::min(RoundToInt(line->beginY), RoundToInt(line->endY));
            QVXPlacePastedLine(*line, CKD_PointW(left + dx, top + dy));
        } else {
            copy->rect.Offset(dx, dy);
            if (auto* text = dynamic_cast<CQVX_LayerObject_Text*>(copy.get()); text && !text->equalSpacing)
                text->InvalidateLayout();
        }
        // Objects pasted on their own arrive unlocked, unlike group members; kinds without a lock
        // flag return null.
        if (int* lock = QVXLockFlagOf(*copy))
            *lock = 0;
        AddPastedCopy(std::move(copy));
    }
    // Nothing was added, so the selection and the history stay as they are.
    if (m_pastedIndices.empty())
        return;
    CKD_LayerSelection pasted;
    for (int index : m_pastedIndices)
        pasted.Set(index);
    m_pastedIndices.clear();
    m_session.SetSelectionSet(pasted);
    // New objects alone are one state; a pasted group needs the whole page.
    if (groupPasted)
        m_session.CommitChange(false);
    else
        m_session.CommitNewObjects(false, true);
}

void CQVXImageWnd::PasteEffects(const CKD_LayerObjBase& source)
{
    CQVXLayerManager* page = Page();
    if (!page)
        return;
    std::vector<TQVXLayerObjWithIndex> selected;
    page->GetSelectedObjects(m_selection, selected);
    bool changed = false;
    // The |= evaluates its right side even once changed is true, so every selected object gets the
    // effects, and one commit covers them all.
    for (const TQVXLayerObjWithIndex& entry : selected)
        changed |= entry.object && QVXPasteEffectsOnto(*entry.object, source);
    if (changed)
        m_session.CommitChange(false);
}

// ----- Update handlers ---------------------------------------------------------------

TQVXCommandUpdate CQVXImageWnd::OnUpdateCopyObjects() const
{
    return {m_nCurrentObject != -1};
}

TQVXCommandUpdate CQVXImageWnd::OnUpdateCutObjects() const
{
    const CQVXLayerManager* page = Page();
    const CKD_LayerObjBase* current = page ? page->GetObjectAt(m_nCurrentObject) : nullptr;
    return {m_nCurrentObject != -1 && !(current && IsObjectLocked(*current))};
}

TQVXCommandUpdate CQVXImageWnd::OnUpdatePasteObjects() const
{
    const CProject* book = m_pObjectCommandHost ? m_pObjectCommandHost->GetCurrentBook() : nullptr;
    return {book && !book->clipboardObjects.empty()};
}

TQVXCommandUpdate CQVXImageWnd::OnUpdatePasteEffects() const
{
    const CProject* book = m_pObjectCommandHost ? m_pObjectCommandHost->GetCurrentBook() : nullptr;
    const CQVXLayerManager* page = Page();
    if (!book || !page || book->clipboardObjects.size() != 1 || !book->clipboardObjects.front())
        return {false};
    std::vector<TQVXLayerObjWithIndex> selected;
    page->GetSelectedObjects(m_selection, selected);
    const int kind = book->clipboardObjects.front()->typeCode;
    // all_of is true for an empty list, hence the separate test for a selection. One object of
    // another kind among the selected disables the command.
    return {!selected.empty() && std::all_of(selected.begin(), selected.end(), [kind](const TQVXLayerObjWithIndex& e) {
                return e.object && e.object->typeCode == kind;
            })};
}
