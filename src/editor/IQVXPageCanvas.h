#pragma once
// What a page-editing session needs of the widget that shows its page: the
// slot that holds the working copy (the widget paints it), the trackers that
// follow the objects, redrawing, and the mapping of client pixels to page
// units. The page view implements it.

#include "shared/CKD_PointW.h"

#include <memory>

class CKD_RectTrackerBase;
class CQVXLayerManager;
struct TQVXGuideLineSet;

class IQVXPageCanvas {
public:
    virtual ~IQVXPageCanvas() = default;
    // The working copy the widget shows; null while unbound (not owned).
    virtual CQVXLayerManager* WorkingCopy() const = 0;
    // The widget shows and owns the new copy; the old one is deleted.
    virtual void ReplaceWorkingCopy(std::unique_ptr<CQVXLayerManager> copy) = 0;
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
