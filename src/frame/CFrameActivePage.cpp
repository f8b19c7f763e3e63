/*
 * Connects edit commands to whichever page window is active at the time of the call. Nothing about
 * the window or view is stored: methods start from GetView, which runs the callback again, and
 * then pass the call to the view or its session. The role getters return either this object or one
 * of the session's operation objects, so a null role tells a command that no page is being edited.
 * Undo and redo share StepHistory, which also brings selection and guide lines into line with the
 * state reached.
 */
#include "frame/CFrameActivePage.h"

#include "editor/CDocumentWnd.h"
#include "editor/CQVXImageWnd.h"
#include "editor/CQVXPageAlignment.h"
#include "editor/CQVXPageEdits.h"
#include "editor/CQVXPageFields.h"
#include "frame/EditCommandRules.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/TQVXGuideLineSet.h"

CFrameActivePage::CFrameActivePage(std::function<CDocumentWnd*()> activeWindow)
    : m_activeWindow(std::move(activeWindow))
{
}

// A window whose view has no working page counts as no active page. Callers may therefore use the
// working page of a view returned here without a null check of their own.
CQVXImageWnd* CFrameActivePage::GetView() const
{
    CDocumentWnd* window = m_activeWindow ? m_activeWindow() : nullptr;
    CQVXImageWnd* view = window ? window->GetView() : nullptr;
    return view && view->GetWorkingPage() ? view : nullptr;
}

// The return converts this object to the requested base class, which with several bases can change
// the address, so the role must be named and not cast to later. The const_cast is needed because
// the getters are const while the roles they hand out have changing methods.
template <class Role>
Role* CFrameActivePage::WhileActive() const
{
    return GetView() ? const_cast<CFrameActivePage*>(this) : nullptr;
}

IFramePageSelection* CFrameActivePage::GetPageSelection() const { return WhileActive<IFramePageSelection>(); }
IFramePageHistory* CFrameActivePage::GetPageHistory() const { return WhileActive<IFramePageHistory>(); }
IFramePageDisplay* CFrameActivePage::GetPageDisplay() const { return WhileActive<IFramePageDisplay>(); }
IQVXAlignOperations* CFrameActivePage::GetAlignOperations() const
{
    CQVXImageWnd* view = GetView();
    return view ? &view->Session().Alignment() : nullptr;
}

// Aligning and arranging are two interfaces of the same session object, the one GetAlignOperations
// returns as well.
IQVXArrangeOperations* CFrameActivePage::GetArrangeOperations() const
{
    CQVXImageWnd* view = GetView();
    return view ? &view->Session().Alignment() : nullptr;
}

IQVXFieldOperations* CFrameActivePage::GetFieldOperations() const
{
    CQVXImageWnd* view = GetView();
    return view ? &view->Session().Fields() : nullptr;
}

IQVXSelectionEdits* CFrameActivePage::GetSelectionEdits() const
{
    CQVXImageWnd* view = GetView();
    return view ? &view->Session().Edits() : nullptr;
}

// ----- Selection ---------------------------------------------------------------

CQVXLayerManager* CFrameActivePage::GetWorkingPage() const
{
    CQVXImageWnd* view = GetView();
    return view ? view->GetWorkingPage() : nullptr;
}

void CFrameActivePage::GetSelectedObjectList(std::vector<TQVXLayerObjWithIndex>& list) const
{
    // Cleared even without an active page, so the caller never goes on with entries from an
    // earlier call.
    list.clear();
    if (CQVXImageWnd* view = GetView())
        view->Session().GetSelectedObjectList(list);
}

int CFrameActivePage::GetCurrentObjectIndex() const
{
    CQVXImageWnd* view = GetView();
    return view ? view->GetCurrentObjectIndex() : -1;
}

CKD_LayerSelection CFrameActivePage::GetSelection() const
{
    CQVXImageWnd* view = GetView();
    return view ? view->GetSelection() : CKD_LayerSelection();
}

bool CFrameActivePage::HasUnlockedSelection() const
{
    CQVXImageWnd* view = GetView();
    return view && view->Session().HasUnlockedSelection();
}

void CFrameActivePage::SelectLayerObject(int index, bool add)
{
    if (CQVXImageWnd* view = GetView())
        view->Session().SelectLayerObject(index, add);
}

void CFrameActivePage::SetSelectionSet(const CKD_LayerSelection& selection)
{
    if (CQVXImageWnd* view = GetView())
        view->Session().SetSelectionSet(selection);
}

// ----- History -----------------------------------------------------------------

bool CFrameActivePage::CanUndo() const
{
    CQVXImageWnd* view = GetView();
    const CQVXLayerManagerList* history = view ? view->Session().GetHistory() : nullptr;
    return history && history->CanUndo();
}

bool CFrameActivePage::CanRedo() const
{
    CQVXImageWnd* view = GetView();
    const CQVXLayerManagerList* history = view ? view->Session().GetHistory() : nullptr;
    return history && history->CanRedo();
}

// Moves the page one state back or forward and rebuilds what the user sees around it. The order
// matters: remember the selection, deselect, step, reload, then restore the selection, notify and
// set the guide lines.
void CFrameActivePage::StepHistory(bool undo)
{
    CQVXImageWnd* view = GetView();
    CQVXLayerManagerList* history = view ? view->Session().GetHistory() : nullptr;
    if (!history || !(undo ? history->CanUndo() : history->CanRedo()))
        return;
    // Object count, current object and selection are taken before the deselection and the step, as
    // neither could be read afterwards.
    const int countBefore = view->GetWorkingPage()->GetObjectCount();
    const int current = view->GetCurrentObjectIndex();
    const CKD_LayerSelection selection = view->GetSelection();
    view->Session().DeselectLayerObject(-1);
    if (undo)
        history->Undo();
    else
        history->Redo();
    view->Session().Reload();
    // Fetched anew after the reload instead of reusing the page from before the step, and checked,
    // because the view may have no page now.
    CQVXLayerManager* page = view->GetWorkingPage();
    if (!page)
        return;
    // The remembered selection consists of object indices, so the rule compares the object counts
    // before and after the step to decide whether it is put back. Otherwise the page stays
    // deselected.
    if (KeepsSelectionAfterStep(countBefore, page->GetObjectCount()))
        view->Session().RestoreSelectionState(current, selection);
    // The step's deselection told the frame of an empty selection; it hears
    // of the one the step leaves, so the property bar's mode and fields follow.
    view->Session().NotifySelection();
    const TQVXGuideLineSet* stateGuides = page->GetGuideLines();
    // There are three outcomes: the view's working guide lines are set again, the lines stored in
    // the state replace them, or, when the state has none and the rule does not choose the view,
    // the guide lines are not touched.
    if (GuideLinesAfterStep(undo, stateGuides != nullptr) == QVXSTEPGUIDES_VIEW) {
        view->SetGuideLines(view->GetWorkingGuideLines(), true, false);
    } else if (stateGuides) {
        // The set belongs to the working copy the call replaces lines of.
        const TQVXGuideLineSet copy = *stateGuides;
        view->SetGuideLines(&copy, true, false);
    }
}

void CFrameActivePage::CommitChange(bool sendReload)
{
    if (CQVXImageWnd* view = GetView())
        view->Session().CommitChange(sendReload);
}

void CFrameActivePage::CommitNewObjects(bool commit, bool notify)
{
    if (CQVXImageWnd* view = GetView())
        view->Session().CommitNewObjects(commit, notify);
}

// ----- Display -----------------------------------------------------------------

double CFrameActivePage::GetZoom() const
{
    // Zero stands for no active page, so a caller must test for it before dividing by the zoom.
    CQVXImageWnd* view = GetView();
    return view ? view->GetZoom() : 0.0;
}

bool CFrameActivePage::IsFitToWindow() const
{
    CQVXImageWnd* view = GetView();
    return view && view->IsFitToWindow();
}

// Zooming goes through the window and not the view, but GetView is still asked, so that a window
// without a working page is left alone.
void CFrameActivePage::SetZoom(double scale)
{
    CDocumentWnd* window = m_activeWindow ? m_activeWindow() : nullptr;
    if (window && GetView())
        window->SetZoom(scale, POINT{-1, -1});
}

int CFrameActivePage::GetRulerUnit() const
{
    CQVXImageWnd* view = GetView();
    return view ? view->GetRulerUnit() : 0;
}

const TQVXGuideLineSet* CFrameActivePage::GetGuideLines() const
{
    CQVXImageWnd* view = GetView();
    return view ? view->GetGuideLines() : nullptr;
}

bool CFrameActivePage::IsGroupTrackedAsWhole(const CKD_LayerObjBase* object) const
{
    CQVXImageWnd* view = GetView();
    return view && view->Session().IsGroupTrackedAsWhole(object);
}

void CFrameActivePage::Repaint()
{
    // QWidget::update only schedules a paint, so several calls in a row can end in a single
    // redraw.
    if (CQVXImageWnd* view = GetView())
        view->update();
}
