#pragma once
// What the widget that shows a page-editing session's page does when the
// session or one of its operations tells it something: the working copy and
// the selection to show (the session owns both), a reload or a new page, new
// trackers, a redraw or repaint, the keyboard focus, and the widget's own
// pending states settled before an operation holds objects of the working
// copy. Where things lie on the widget is IQVXPageMapping's. The page view
// implements it.

#include "shared/CKD_LayerSelection.h"

class CQVXLayerManager;
struct TQVXGuideLineSet;

// What the widget does besides taking the selection it is shown.
enum class EQVXSelectionShown {
    Quiet,      // nothing more (the current object moved within the selection)
    Redrawn,    // a redraw at once
    Retracked,  // new trackers placed on the objects, then a redraw at once
    Placed,     // the trackers placed on the objects, a repaint scheduled
};

class IQVXPageCanvas {
public:
    virtual ~IQVXPageCanvas() = default;

    // ----- The page and the selection shown

    // The working copy to show from now on, the one before it about to be
    // deleted; null: none. The session owns it.
    virtual void ShowWorkingCopy(CQVXLayerManager* page) = 0;
    // The session's selection and current object (-1 none) to show from now on.
    virtual void ShowSelection(const CKD_LayerSelection& selection, int current, EQVXSelectionShown how) = 0;
    // A drag under way ends without committing, before the working copy goes.
    virtual void CancelDragsForReload() = 0;
    // After a reload: new trackers for the new objects, a redraw, the zoom
    // applied again.
    virtual void OnWorkingCopyReloaded() = 0;
    // After binding a page: the widget takes its own copy of the guide lines
    // and, with resetUnit, goes back to its first ruler unit.
    // The guide lines are the project's (not owned).
    virtual void OnPageAttached(TQVXGuideLineSet* guides, bool resetUnit) = 0;

    // ----- Redrawing

    // The next paint composes the page again; now: that paint happens at
    // once, as a selection change needs.
    virtual void Redraw(bool now) = 0;
    // The page is composed again and painted: now at once, else with the
    // next paint pass, which this schedules.
    virtual void RepaintPage(bool now) = 0;
    // New trackers for the objects of the working copy.
    virtual void CreateTrackers() = 0;

    // ----- The widget's own state

    // The widget takes the keyboard focus, as after a click on new objects.
    virtual void TakeFocus() = 0;
    // Commits image scaling the wheel left uncommitted; false when none waited.
    virtual bool CommitPendingWheelScaling() = 0;
    // Outside a drag, the object marked under the pointer is marked no more.
    virtual void ClearHoverMark() = 0;
};
