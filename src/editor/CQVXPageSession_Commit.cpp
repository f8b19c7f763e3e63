// The commit and reload cycle: binding a page, pushing the working copy into
// the history, taking a fresh copy, and the notices that follow.

#include "editor/CQVXPageSession.h"

#include "editor/IQVXPageCanvas.h"
#include "editor/IQVXViewFrame.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/LengthUnits.h"
#include "model/TQVXSelChangeInfo.h"

namespace {

// The history's current state as a working copy in the internal unit; null
// for an empty history.
std::unique_ptr<CQVXLayerManager> TakeWorkingCopy(CQVXLayerManagerList& history)
{
    if (history.GetStateCount() == 0)
        return nullptr;
    // The history hands out the base type. The cast is checked before release(), so a state of
    // another type is still owned by copy and gets deleted on the early return.
    std::unique_ptr<CKD_LayerManager> copy = history.GetCurrent(true);
    auto* page = dynamic_cast<CQVXLayerManager*>(copy.get());
    if (!page)
        return nullptr;
    copy.release();
    std::unique_ptr<CQVXLayerManager> result(page);
    // A page without a unit yet (no white base) has nothing to convert.
    if (result->GetUnit() > QVXUNIT_INTERNAL)
        result->SetUnit(QVXUNIT_INTERNAL, result->GetPageDpi());
    return result;
}

}  // namespace

bool CQVXPageSession::AttachPage(CQVXLayerManagerList* history, TQVXGuideLineSet* guides, int pageIndex,
                                 bool resetUnit)
{
    if (!history)
        return false;
    // The copy is taken before any member changes, so a failure leaves the old page bound and
    // shown.
    std::unique_ptr<CQVXLayerManager> copy = TakeWorkingCopy(*history);
    if (!copy)
        return false;
    m_roles.canvas.CancelDragsForReload();
    m_pHistory = history;
    ReplaceWorkingCopy(std::move(copy));
    // The white base is reached through the working copy, so this pointer is read again after
    // every replacement.
    m_pPageSpec = Page()->GetPageSpec();
    m_nPageIndex = pageIndex;

    m_roles.canvas.OnPageAttached(guides, resetUnit);
    m_roles.canvas.Redraw(false);
    // Comes last because it also sends a selection notice, which carries m_nPageIndex and must
    // already name the new page.
    SelectLayerObject(-1, false);
    return true;
}

void CQVXPageSession::ReloadFromHistory(const TReload& reload)
{
    // A held request changes nothing yet, not even the history. Example: CommitQuietly followed by
    // Reload waits as one request with commit, post, updateAllPages and notify set and quiet
    // cleared, because Reload is not quiet.
    if (m_bHoldReloads) {
        m_deferredReload = m_deferredReload ? m_deferredReload->MergedWith(reload) : reload;
        return;
    }
    CQVXLayerManager* page = Page();
    if (!page || !m_pHistory || m_pHistory->GetStateCount() == 0)
        return;
    m_roles.canvas.CancelDragsForReload();
    // Set before Push, so that the state handed to the history carries the flag.
    page->status.modified = 1;
    if (reload.commit)
        m_pHistory->Push(*page);
    // After a commit the fresh copy comes from the state just pushed, so further edits do not
    // touch what the history holds.
    std::unique_ptr<CQVXLayerManager> copy = TakeWorkingCopy(*m_pHistory);
    if (!copy)
        return;
    ReplaceWorkingCopy(std::move(copy));
    m_pPageSpec = Page()->GetPageSpec();
    // Every state the history takes reaches the working copy on disk at
    // once: a crash loses at most the gesture under way.
    m_roles.frame.StorePageWorkCopy(m_nPageIndex, *m_pHistory);

    m_roles.canvas.OnWorkingCopyReloaded();
    // Quiet drops the notices alone: the page has been stored and the canvas updated by now.
    if (reload.quiet)
        return;
    if (reload.notify) {
        if (reload.post)
            m_roles.frame.PostViewChanged(QVXVIEWCHANGE_RELOADED, MakeChangeInfo(false));
        else
            m_roles.frame.SendViewChanged(QVXVIEWCHANGE_RELOADED, MakeChangeInfo(false));
    }
    if (reload.updateAllPages) {
        m_roles.frame.UpdateImageCountPanes();
        m_roles.frame.SendPageViewReloaded();
    }
}

void CQVXPageSession::RunDeferredReload()
{
    if (!m_deferredReload)
        return;
    // The request is copied and cleared first. If reloads are still held, ReloadFromHistory puts
    // it back into m_deferredReload, and a reset after the call would lose it.
    const TReload reload = *m_deferredReload;
    m_deferredReload.reset();
    ReloadFromHistory(reload);
}

void CQVXPageSession::CommitNewObjects(bool commit, bool notify)
{
    CQVXLayerManager* page = Page();
    if (!page || !m_pHistory)
        return;
    std::vector<TQVXLayerObjWithIndex> added;
    const CKD_LayerSelection& selection = GetSelection();
    // The selection is narrowed to the set GetSelectedObjects returns. The current object stays if
    // it is in that set, otherwise the lowest member takes over: with 7 current and 3 and 4
    // present, 3 becomes current.
    const CKD_LayerSelection present = page->GetSelectedObjects(selection, added);
    if (!(present == selection)) {
        const int current = GetCurrentObjectIndex();
        WriteSelectionState(present.IsSet(current) ? current : present.Lowest(), present);
    }
    // Must run before the reload, since the listed objects belong to the working copy that the
    // reload deletes.
    m_pHistory->AddObjectsAsState(added);
    ReloadFromHistory({.commit = commit, .post = true, .updateAllPages = true, .notify = notify});
}

void CQVXPageSession::CommitContentChange()
{
    if (!Page())
        return;
    // Taken before the commit. While reloads are held the commit waits, yet the content notice is
    // posted at once.
    std::unique_ptr<TQVXSelChangeInfo> info = MakeChangeInfo(false);
    Commit();
    m_roles.frame.PostViewChanged(QVXVIEWCHANGE_CONTENT, std::move(info));
}

void CQVXPageSession::CommitChange(bool sendReload)
{
    if (!Page())
        return;
    // The objects selected now belong to the copy the reload deletes: the
    // notice carries the page alone.
    std::unique_ptr<TQVXSelChangeInfo> info = MakeChangeInfo(false);
    // The committed notice below is posted whichever way the reload notice travels, so with
    // sendReload the frame handles the reload first.
    ReloadFromHistory({.commit = true, .post = !sendReload, .updateAllPages = true, .notify = true});
    m_roles.frame.PostViewChanged(QVXVIEWCHANGE_COMMITTED, std::move(info));
}

void CQVXPageSession::ReloadAndNotify()
{
    if (!Page())
        return;
    std::unique_ptr<TQVXSelChangeInfo> info = MakeChangeInfo(false);
    Reload();
    m_roles.frame.PostViewChanged(QVXVIEWCHANGE_COMMITTED, std::move(info));
}

void CQVXPageSession::Commit()
{
    ReloadFromHistory({.commit = true, .post = true, .updateAllPages = true, .notify = true});
}

void CQVXPageSession::CommitQuietly()
{
    // With quiet set, notify has no effect here. It counts when this request is held and merged
    // with one that is not quiet.
    ReloadFromHistory({.commit = true, .quiet = true, .notify = true});
}

void CQVXPageSession::Reload()
{
    ReloadFromHistory({.post = true, .updateAllPages = true, .notify = true});
}

void CQVXPageSession::SendReload(bool updateAllPages)
{
    ReloadFromHistory({.updateAllPages = updateAllPages, .notify = true});
}

void CQVXPageSession::ReloadQuietly()
{
    ReloadFromHistory({.quiet = true});
}
