#pragma once
// What a page-editing session needs of the widget that shows its page: the
// working copy to paint (the session owns it), the trackers that
// follow the objects, redrawing, and the mapping of client pixels to page
// units. The page view implements it.

#include "shared/CKD_LayerSelection.h"
#include "shared/CKD_PointW.h"

class CKD_RectTrackerBase;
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
    // now: at once, as a selection change needs; else with the next paint.
    virtual void Redraw(bool now) = 0;
    // The tracker at the index (objects first, then the groups); null none.
    virtual const CKD_RectTrackerBase* Tracker(int index) const = 0;
    // Client pixels to page units at the working copy's zoom.
    virtual CKD_PointW ClientToPage(double x, double y) const = 0;
};
