// The view as its session's canvas (IQVXPageCanvas): the working copy and
// the selection it shows, the trackers and the redraws that follow a reload,
// the focus and the hover mark, and the wheel timer and window end that
// commit or drop the last changes.

#include "editor/CQVXImageWnd.h"

#include "editor/CQVXToolInput.h"

#include "editor/CQVXRectTrackerBase.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/LengthUnits.h"

#include <QTimer>

void CQVXImageWnd::ShowWorkingCopy(CQVXLayerManager* page)
{
    ShowLayerManager(page);
    InvalidateComposition();
}

void CQVXImageWnd::CancelDragsForReload()
{
    ++m_nWorkingCopyGeneration;
    // The editor's text is dropped by the generation; its state is its own.
    if (m_nDragState != QVXDRAG_TEXTEDIT)
        m_tools->CancelDrag();
    SQVXPageDrags& drags = m_tools->Drags();
    drags.selection->CancelTrackers();
    if (m_nDragState != QVXDRAG_NONE) {
        m_nDragState = QVXDRAG_NONE;
        m_tools->Band().Clear();
        drags.shapes->ForgetStart();
    }
}

void CQVXImageWnd::OnWorkingCopyReloaded()
{
    // The new copy's objects and groups are new: so are their trackers.
    CreateTrackers();
    InvalidateComposition();
    SetZoom(m_bFitToWindow ? -1.0 : m_dZoom, POINT{-1, -1});
}

void CQVXImageWnd::OnPageAttached(TQVXGuideLineSet* guides, bool resetUnit)
{
    m_pGuideLines = guides;
    m_pGuideLinesWork = std::make_unique<TQVXGuideLineSet>();
    if (guides)
        *m_pGuideLinesWork = *guides;
    if (resetUnit) {
        m_nRulerUnit = 0;
        const CPageWhiteBase* spec = m_session.GetPageSpec();
        const int dpi = spec ? spec->dpi : Page()->GetPageDpi();
        m_dRulerScale = ConvertFromInternalLength(QVXUNIT_SCREEN, ConvertToInternalLength(QVXUNIT_INTERNAL, 1.0, dpi),
                                                  dpi) *
                        0.001;
    }
}

void CQVXImageWnd::Redraw(bool now)
{
    InvalidateComposition();
    if (now)
        RedrawNow();
}

const CKD_RectTrackerBase* CQVXImageWnd::Tracker(int index) const
{
    return GetTracker(index);
}

void CQVXImageWnd::ShowSelection(const CKD_LayerSelection& selection, int current, EQVXSelectionShown how)
{
    // The base's trackers, painting and hover cursor read its copy.
    m_selection = selection;
    m_nCurrentObject = current;
    // The composed picture holds the trackers and the faded image outside a
    // selected box: a feedback paint waiting to reuse it must not show the
    // selection that was.
    if (how != EQVXSelectionShown::Quiet)
        InvalidateComposition();
    switch (how) {
    case EQVXSelectionShown::Quiet:
        break;
    case EQVXSelectionShown::Retracked:
        CreateTrackers();
        UpdateTrackerRects();
        RedrawNow();
        break;
    case EQVXSelectionShown::Redrawn:
        RedrawNow();
        break;
    case EQVXSelectionShown::Placed:
        UpdateTrackerRects();
        update();
        break;
    }
}

void CQVXImageWnd::SelectObject(int index, bool add)
{
    m_session.WriteSelect(index, add);
}

void CQVXImageWnd::SetSelection(const CKD_LayerSelection* selection, bool add)
{
    CKD_LayerSelection next = *selection;
    if (add)
        next |= m_session.GetSelection();
    m_session.WriteSelectionSet(next);
}

void CQVXImageWnd::DeselectObject(int index)
{
    m_session.WriteDeselect(index);
}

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
    m_session.CommitChange(false);
}

void CQVXImageWnd::OnDestroy()
{
    m_wheelTimer->stop();
    CancelDragsForReload();
    if (CQVXLayerManager* page = Page()) {
        RemoveAllTrackers();
        page->RemoveAll();
    }
    InvalidateComposition();
}

void CQVXImageWnd::RepaintPage(bool now)
{
    InvalidateComposition();
    if (now)
        repaint();
    else
        viewport()->update();
}

void CQVXImageWnd::TakeFocus()
{
    setFocus(Qt::OtherFocusReason);
}

bool CQVXImageWnd::CommitPendingWheelScaling()
{
    if (!IsWheelTimerActive())
        return false;
    OnWheelTimer();
    return true;
}

void CQVXImageWnd::ClearHoverMark()
{
    CQVXTrimDrag& trim = *m_tools->Drags().trim;
    if (m_nDragState == QVXDRAG_NONE && trim.HoverBox() != -1) {
        trim.ClearHover();
        RepaintPage(false);
    }
}
