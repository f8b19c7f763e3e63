/*
 * Carries out the Edit menu on whatever page is active when a command runs. Copy turns the
 * selection into entries of the book's buffer and notes their common bounds; cut is a copy, a
 * delete and then a clean-up of the buffer; paste clones the entries back, converts them from
 * pixels to the page's unit and places them relative to those bounds. The paste count, reset by
 * copy, moves each further paste along. Page roles, book and settings are looked up anew for each
 * command, and a missing one ends it quietly.
 */
#include "frame/CFrameEditCommands.h"

#include "editor/CMenuExtention.h"
#include "editor/IQVXSelectionEdits.h"
#include "frame/EditCommandRules.h"
#include "frame/IFrameActivePage.h"
#include "frame/IFrameEditSettings.h"
#include "frame/IFramePageHistory.h"
#include "frame/IFramePageSelection.h"
#include "frame/TFrameEditState.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"
#include "model/TQVXLayerObjWithIndex.h"
#include "project/CProject.h"
#include "ui/UiServices.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Template-fixed image boxes and texts are copied only while templates are edited.
bool IsSkippedForCopy(const CKD_LayerObjBase& object, bool templateEditing)
{
    if (templateEditing)
        return false;
    if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object))
        return box->description != 0;
    if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(&object))
        return text->description != 0;
    return false;
}

// A line's rectangle is the box of its end points, rounded to whole numbers.
CKD_RectW CopyBoundsOf(const CKD_LayerObjBase& object)
{
    // Taking the smaller and larger ends keeps the rectangle upright whichever way the line runs:
    // a line from (30.6, 10.2) to (5.4, 40.0) gives left 5, top 10, right 31, bottom 40.
    if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(&object))
        return CKD_RectW(std::round(std::min(line->beginX, line->endX)), std::round(std::min(line->beginY, line->endY)),
                         std::round(std::max(line->beginX, line->endX)), std::round(std::max(line->beginY, line->endY)));
    return object.GetBoundingRect();
}

// Converts one object between units the way a group converts its members.
void ConvertObjectUnits(CKD_LayerObjBase& object, int fromUnit, int toUnit, int dpi)
{
    // The carrier only borrows the object. Its list is emptied again before it goes out of scope,
    // so it never ends while holding a pointer it does not own.
    CQVXGroupObject carrier;
    carrier.members.push_back(&object);
    carrier.ConvertUnits(fromUnit, toUnit, dpi);
    carrier.members.clear();
}

} // namespace

// The state is kept by reference, so its settings and ui may be set after construction; handlers
// therefore test them at each use.
CFrameEditCommands::CFrameEditCommands(IFrameActivePage& page, const TFrameEditState& state,
                                       std::function<CMenuExtention*()> propertyBar)
    : m_page(page), m_state(state), m_propertyBar(std::move(propertyBar))
{
}

void CFrameEditCommands::Register(CFrameCommandTable& table)
{
    table.insert(ID_QVX_EDIT_UNDO, [this] { OnUndo(); });
    table.insert(ID_QVX_EDIT_REDO, [this] { OnRedo(); });
    table.insert(ID_QVX_EDIT_COPY, [this] { OnCopy(); });
    table.insert(ID_QVX_EDIT_CUT, [this] { OnCut(); });
    table.insert(ID_QVX_EDIT_PASTE, [this] { OnPaste(); });
    table.insert(ID_QVX_EDIT_PASTE_EFFECTS, [this] { OnPasteEffects(); });
    table.insert(ID_QVX_EDIT_DELETE, [this] { OnDelete(); });
    // This command goes straight to the selection, while ID_QVX_EDIT_DELETE first looks for a
    // focused combo.
    table.insert(ID_QVX_TOOL_DELETE, [this] { OnDeleteSelection(); });
    table.insert(ID_QVX_ROTATE_RIGHT, [this] { OnRotate(90); });
    table.insert(ID_QVX_ROTATE_LEFT, [this] { OnRotate(-90); });
    table.insert(ID_QVX_EDIT_SELECT_ALL, [this] { OnSelectAll(); });
}

void CFrameEditCommands::OnUndo()
{
    if (IFramePageHistory* history = m_page.GetPageHistory())
        history->Undo();
}

void CFrameEditCommands::OnRedo()
{
    if (IFramePageHistory* history = m_page.GetPageHistory())
        history->Redo();
}

void CFrameEditCommands::OnCopy()
{
    IFramePageSelection* selection = m_page.GetPageSelection();
    CProject* book = m_state.settings ? m_state.settings->GetEditBook() : nullptr;
    if (!selection || !book)
        return;
    // The old buffer goes before the selection is read, so copying with nothing suitable selected
    // leaves it empty and a later paste does nothing.
    book->ClearClipboard();
    m_pasteCount = 1;
    CQVXLayerManager* page = selection->GetWorkingPage();
    const int dpi = page->GetPageDpi();
    std::vector<TQVXLayerObjWithIndex> selected;
    selection->GetSelectedObjectList(selected);
    // Each selected member leads to the same group number, so the set lets a group in once: three
    // selected members of group 2 make one buffer entry.
    std::set<int> groupsDone;
    const bool templateEditing = m_state.settings->IsTemplateEditing();
    for (const TQVXLayerObjWithIndex& entry : selected) {
        const CKD_LayerObjBase* object = entry.object;
        if (!object || IsSkippedForCopy(*object, templateEditing))
            continue;
        const int group = page->FindGroupOfObject(object);
        if (group >= 0) {
            if (!groupsDone.insert(group).second)
                continue;
            // The whole group is buffered even when just one of its members is selected.
            if (const CQVXGroupObject* g = page->GetGroupAt(group)) {
                book->AddClipboardObject(g, dpi);
                book->ExtendClipboardBounds(g->GetBoundingRect(), dpi);
            }
            continue;
        }
        book->AddClipboardObject(object, dpi);
        book->ExtendClipboardBounds(CopyBoundsOf(*object), dpi);
    }
}

// Copies first, because the buffer has to be filled while the objects are still on the page, then
// deletes, then drops the entries of objects that the lock keeps on the page.
void CFrameEditCommands::OnCut()
{
    IQVXSelectionEdits* edits = m_page.GetSelectionEdits();
    CProject* book = m_state.settings ? m_state.settings->GetEditBook() : nullptr;
    if (!edits || !book)
        return;
    OnCopy();
    edits->DeleteSelectedObjects();
    // What stays on the page is not cut: it leaves the buffer again.
    std::vector<DWORD> stays;
    // Indices are only gathered here and removed after the loop, since removing during it would
    // shift the entries still to be visited.
    for (size_t i = 0; i < book->clipboardObjects.size(); ++i) {
        const CKD_LayerObjBase* object = book->clipboardObjects[i].get();
        if (!object)
            continue;
        // The lock is read from the buffer's own entries, as the page's objects may already be
        // gone.
        bool locked = IsObjectLocked(*object);
        if (const auto* group = dynamic_cast<const CQVXGroupObject*>(object)) {
            std::vector<CKD_LayerObjBase*> leaves;
            group->CollectMembers(leaves);
            // One locked member is enough to count the whole group as staying on the page.
            locked = std::any_of(leaves.begin(), leaves.end(),
                                 [](const CKD_LayerObjBase* leaf) { return leaf && IsObjectLocked(*leaf); });
        }
        if (locked)
            stays.push_back(DWORD(i));
    }
    if (!stays.empty())
        book->DeleteClipboardObjects(stays);
}

// Adds the buffer to the page, selects what was added and records one history state for all of it.
void CFrameEditCommands::OnPaste()
{
    IFramePageSelection* selection = m_page.GetPageSelection();
    IFramePageHistory* history = m_page.GetPageHistory();
    IQVXSelectionEdits* edits = m_page.GetSelectionEdits();
    CProject* book = m_state.settings ? m_state.settings->GetEditBook() : nullptr;
    if (!selection || !history || !edits || !book || book->clipboardObjects.empty())
        return;
    CQVXLayerManager* page = selection->GetWorkingPage();
    const TQVXObjectCounts onPage{page->GetObjectCount(), page->GetPictureCount()};
    // The limits are tested before anything is added, so a refused paste leaves the page and the
    // paste count unchanged. A message number of 0 means the objects fit.
    if (const int message = PasteLimitMessage(CountPastedObjects(book->clipboardObjects), onPage)) {
        if (m_state.ui)
            m_state.ui->ShowMessage(message, MB_OK);
        return;
    }
    const int dpi = page->GetPageDpi();
    const int unit = page->GetUnit();
    // A local copy is converted; the book's own bounds stay in pixels for the next paste, which
    // may go to a page with another unit or resolution.
    CKD_RectW bounds = book->clipboardBounds;
    ConvertRectUnits(QVXUNIT_PIXEL, unit, &bounds, dpi);
    const CKD_PointW target = PasteTopLeft(bounds, m_pasteCount);
    bool groupPasted = false;
    for (const auto& buffered : book->clipboardObjects) {
        if (!buffered)
            continue;
        CKD_RectW place = buffered->GetBoundingRect();
        // Lines are measured as they were in OnCopy, so their place within the buffer's bounds
        // comes out the same.
        if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(buffered.get()))
            place = CopyBoundsOf(*line);
        ConvertRectUnits(QVXUNIT_PIXEL, unit, &place, dpi);
        // Each object keeps its distance from the corner of the common bounds. With bounds.left
        // 100, place.left 130 and target.x 110 it lands at 110 + 130 - 100 = 140.
        const CKD_PointW at(target.x + place.left - bounds.left, target.y + place.top - bounds.top);
        if (const auto* group = dynamic_cast<const CQVXGroupObject*>(buffered.get())) {
            std::unique_ptr<CKD_LayerObjBase> clone = group->Clone(1);
            auto copy = std::unique_ptr<CQVXGroupObject>(static_cast<CQVXGroupObject*>(clone.release()));
            copy->members.clear();
            group->CopyMembersToPixelUnit(copy.get(), QVXUNIT_PIXEL, dpi);
            copy->ConvertUnits(QVXUNIT_PIXEL, unit, dpi);
            // The first refused object ends the paste, but those added before it stay and are
            // still selected and committed below.
            if (!edits->AddPastedGroup(std::move(copy), at))
                break;
            groupPasted = true;
            continue;
        }
        std::unique_ptr<CKD_LayerObjBase> copy = buffered->Clone(1);
        ConvertObjectUnits(*copy, QVXUNIT_PIXEL, unit, dpi);
        if (!edits->MovePastedObjectTo(std::move(copy), at))
            break;
    }
    // Copy sets the count to 1, so the first paste passes 1 to PasteTopLeft and the second passes
    // 2.
    ++m_pasteCount;
    const std::vector<int> pasted = edits->TakePastedIndices();
    // Nothing was added, so the selection stays and no history state is made.
    if (pasted.empty())
        return;
    if (pasted.size() == 1) {
        selection->SelectLayerObject(pasted.front(), false);
    } else {
        CKD_LayerSelection set;
        for (int index : pasted)
            set.Set(index);
        selection->SetSelectionSet(set);
    }
    // New objects alone are one state; a pasted group needs the whole page.
    if (groupPasted)
        history->CommitChange(false);
    else
        history->CommitNewObjects(false, true);
}

void CFrameEditCommands::OnPasteEffects()
{
    IQVXSelectionEdits* edits = m_page.GetSelectionEdits();
    CProject* book = m_state.settings ? m_state.settings->GetEditBook() : nullptr;
    if (!edits || !book || book->clipboardObjects.empty() || !book->clipboardObjects.front())
        return;
    // Only the first buffered object lends its effects, whatever else was copied with it; a locked
    // one lends none.
    const CKD_LayerObjBase& source = *book->clipboardObjects.front();
    if (IsObjectLocked(source))
        return;
    edits->PasteEffects(source);
}

void CFrameEditCommands::OnDelete()
{
    CMenuExtention* bar = m_propertyBar ? m_propertyBar() : nullptr;
    if (bar && bar->IsComboFocused()) {
        // The toolbar hands the key to its focused combo.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QApplication::sendEvent(bar, &press);
        return;
    }
    OnDeleteSelection();
}

void CFrameEditCommands::OnDeleteSelection()
{
    if (IQVXSelectionEdits* edits = m_page.GetSelectionEdits())
        edits->DeleteSelectedObjects();
}

void CFrameEditCommands::OnRotate(int degrees)
{
    if (IQVXSelectionEdits* edits = m_page.GetSelectionEdits())
        edits->RotateSelection(degrees);
}

void CFrameEditCommands::OnSelectAll()
{
    IFramePageSelection* selection = m_page.GetPageSelection();
    if (!selection)
        return;
    CKD_LayerSelection all;
    // The selection set has kBits places. On a page with more objects than that, the ones from
    // index kBits on are left unselected rather than set outside it.
    const int count = std::min(selection->GetWorkingPage()->GetObjectCount(), CKD_LayerSelection::kBits);
    for (int i = 0; i < count; ++i)
        all.Set(i);
    selection->SetSelectionSet(all);
    if (!m_state.settings)
        return;
    std::vector<TQVXLayerObjWithIndex> selected;
    // The list is read back from the page, so attributes are stored for what the selection really
    // reports, not for the bits asked for.
    selection->GetSelectedObjectList(selected);
    for (const TQVXLayerObjWithIndex& o : selected)
        if (o.object)
            m_state.settings->StoreLastObjectAttributes(*o.object);
}
