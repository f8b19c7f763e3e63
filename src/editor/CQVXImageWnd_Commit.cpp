// The commit and reload cycle: binding a page, pushing the working copy into
// the history, taking a fresh copy, and the notices that follow.

#include "editor/CQVXImageWnd.h"

#include "editor/CQVXRectTrackerBase.h"
#include "editor/IQVXViewFrame.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/LengthUnits.h"
#include "model/TQVXSelChangeInfo.h"

#include <QTimer>

namespace {

// The history's current state as a working copy in the internal unit; null
// for an empty history.
std::unique_ptr<CQVXLayerManager> TakeWorkingCopy(CQVXLayerManagerList& history)
{
    if (history.GetStateCount() == 0)
        return nullptr;
    // The copy arrives under its base type. If the cast below fails, this pointer still owns the
    // copy and deletes it on return.
    std::unique_ptr<CKD_LayerManager> copy = history.GetCurrent(true);
    auto* page = dynamic_cast<CQVXLayerManager*>(copy.get());
    if (!page)
        return nullptr;
    // Ownership moves from the base pointer to the derived one only after the cast has succeeded.
    // Keep the release and the new owner together, since an exit between them would leak the page.
    copy.release();
    std::unique_ptr<CQVXLayerManager> result(page);
    // A page without a unit yet (no white base) has nothing to convert.
    if (result->GetUnit() > QVXUNIT_INTERNAL)
        result->SetUnit(QVXUNIT_INTERNAL, result->GetPageDpi());
    return result;
}

}  // namespace

// Must run before the working copy is replaced or emptied, because running drags hold on to its
// objects. AttachPage, ReloadFromHistory and OnDestroy each call it first for that reason.
void CQVXImageWnd::CancelDragForReload()
{
    ++m_nWorkingCopyGeneration;
    // The editor's text is dropped by the generation; its state is its own.
    if (m_nDragState != QVXDRAG_TEXTEDIT)
        CancelDrag();
    // The flag is up just while trackers are cancelled, so code reached from TrackCancel can tell
    // this from an ordinary end of a drag.
    m_bCancellingTrack = true;
    for (const auto& tracker : m_trackers) {
        if (auto* own = dynamic_cast<CQVXRectTrackerBase*>(tracker.get()); own && own->IsDragging())
            own->TrackCancel();
    }
    m_bCancellingTrack = false;
    // Clears whatever state is left, including the text edit that was passed over above, and puts
    // the start point back to (-1, -1).
    if (m_nDragState != QVXDRAG_NONE) {
        m_nDragState = QVXDRAG_NONE;
        m_rcBand = CKD_RectW();
        m_bBandDrawn = false;
        m_ptDragStart = CKD_PointW(-1.0, -1.0);
    }
}

// Binds the view to a page's history. The copy is taken before any member changes, so a null or
// empty history returns false and leaves the present page as it was. The history and guide
// pointers are kept as given.
bool CQVXImageWnd::AttachPage(CQVXLayerManagerList* history, TQVXGuideLineSet* guides, int pageIndex,
                              bool resetUnit)
{
    if (!history)
        return false;
    std::unique_ptr<CQVXLayerManager> copy = TakeWorkingCopy(*history);
    if (!copy)
        return false;
    CancelDragForReload();
    m_pHistory = history;
    m_pGuideLines = guides;
    m_pLayerManager = std::move(copy);
    m_pPageSpec = Page()->GetPageSpec();

    // Edits to guide lines go to a set of the view's own. Null guides give an empty set, not a
    // missing one.
    m_pGuideLinesWork = std::make_unique<TQVXGuideLineSet>();
    if (guides)
        *m_pGuideLinesWork = *guides;
    m_nPageIndex = pageIndex;

    if (resetUnit) {
        m_nRulerUnit = 0;
        const int dpi = m_pPageSpec ? m_pPageSpec->dpi : Page()->GetPageDpi();
        // One internal unit is expressed in screen units at the page's dpi, then multiplied by
        // 0.001. The dpi comes from the page spec, or from the page itself when there is no spec.
        m_dRulerScale = ConvertFromInternalLength(QVXUNIT_SCREEN, ConvertToInternalLength(QVXUNIT_INTERNAL, 1.0, dpi),
                                                  dpi) *
                        0.001;
    }
    InvalidateComposition();
    SelectLayerObject(-1, false);
    return true;
}

// Replaces the working copy with the history's current state. With `commit` the working copy is
// pushed first; without it, edits not yet pushed are lost. `post` chooses between a queued and a
// direct notice, and `quiet` suppresses both kinds of notice at the end.
void CQVXImageWnd::ReloadFromHistory(bool commit, bool post, bool updateAllPages, bool quiet, bool notify)
{
    if (DeferReloadWhilePanelRuns(commit, post, updateAllPages, quiet, notify))
        return;
    CQVXLayerManager* page = Page();
    if (!page || !m_pHistory || m_pHistory->GetStateCount() == 0)
        return;
    // Drags end before the push, while the objects they work on still exist and before the state
    // is recorded.
    CancelDragForReload();
    page->status.modified = 1;
    if (commit)
        m_pHistory->Push(*page);
    std::unique_ptr<CQVXLayerManager> copy = TakeWorkingCopy(*m_pHistory);
    if (!copy)
        return;
    // The old copy dies here, so `page` and object pointers taken from it must not be used below.
    m_pLayerManager = std::move(copy);
    m_pPageSpec = Page()->GetPageSpec();

    // The new copy's objects and groups are new: so are their trackers.
    CreateTrackers();
    InvalidateComposition();
    // Fit-to-window passes -1.0 in place of a zoom factor; otherwise the present zoom is applied
    // again to the new copy.
    SetZoom(m_bFitToWindow ? -1.0 : m_dZoom, POINT{-1, -1});
    if (quiet)
        return;
    if (notify) {
        if (post)
            m_frame.PostViewChanged(QVXVIEWCHANGE_RELOADED, MakeChangeInfo(false));
        else
            m_frame.SendViewChanged(QVXVIEWCHANGE_RELOADED, MakeChangeInfo(false));
    }
    if (updateAllPages) {
        m_frame.UpdateImageCountPanes();
        m_frame.SendPageViewReloaded();
    }
}

void CQVXImageWnd::CommitNewObjects(bool commit, bool notify)
{
    CQVXLayerManager* page = Page();
    if (!page || !m_pHistory)
        return;
    std::vector<TQVXLayerObjWithIndex> added;
    const CKD_LayerSelection present = page->GetSelectedObjects(m_selection, added);
    // Indices that no longer name an object are dropped from the selection, and the current object
    // falls back to the lowest one left.
    if (!(present == m_selection)) {
        m_selection = present;
        if (!m_selection.IsSet(m_nCurrentObject))
            m_nCurrentObject = m_selection.Lowest();
    }
    // The new objects become a history state by themselves, so the reload can pick them up even
    // with `commit` false.
    m_pHistory->AddObjectsAsState(added);
    ReloadFromHistory(commit, true, true, false, notify);
}

void CQVXImageWnd::CommitContentChange()
{
    if (!Page())
        return;
    std::unique_ptr<TQVXSelChangeInfo> info = MakeChangeInfo(false);
    ReloadFromHistory(true, true, true, false, true);
    m_frame.PostViewChanged(QVXVIEWCHANGE_CONTENT, std::move(info));
}

// `sendReload` true delivers the reload notice directly, before this returns; false queues it. The
// committed notice is queued either way, after the reload.
void CQVXImageWnd::CommitChange(bool sendReload)
{
    if (!Page())
        return;
    // The objects selected now belong to the copy the reload deletes: the
    // notice carries the page alone.
    std::unique_ptr<TQVXSelChangeInfo> info = MakeChangeInfo(false);
    ReloadFromHistory(true, !sendReload, true, false, true);
    m_frame.PostViewChanged(QVXVIEWCHANGE_COMMITTED, std::move(info));
}

// Sends the same notices as CommitChange(false) but pushes nothing, so the view falls back to the
// history's current state.
void CQVXImageWnd::ReloadAndNotify()
{
    if (!Page())
        return;
    std::unique_ptr<TQVXSelChangeInfo> info = MakeChangeInfo(false);
    ReloadFromHistory(false, true, true, false, true);
    m_frame.PostViewChanged(QVXVIEWCHANGE_COMMITTED, std::move(info));
}

// Starting a running timer begins its wait anew, so a burst of wheel steps ends in one commit from
// OnWheelTimer.
void CQVXImageWnd::RestartWheelTimer()
{
    m_wheelTimer->start();
}

bool CQVXImageWnd::IsWheelTimerActive() const
{
    return m_wheelTimer->isActive();
}

void CQVXImageWnd::OnWheelTimer()
{
    m_wheelTimer->stop();
    CommitChange(false);
}

void CQVXImageWnd::OnDestroy()
{
    // The timer stops first, so no late wheel commit can run on the emptied page. Trackers go
    // before the objects they belong to.
    m_wheelTimer->stop();
    CancelDragForReload();
    if (CQVXLayerManager* page = Page()) {
        RemoveAllTrackers();
        page->RemoveAll();
    }
    InvalidateComposition();
}
