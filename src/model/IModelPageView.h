#pragma once
// The active page editor view as the model sees it (GUI thread only). The
// editor implements it; the model reaches it through IModelEditorState.

#include "shared/CKD_LayerSelection.h"
#include "shared/CKD_RectW.h"

class CQVXLayerManager;

class IModelPageView {
public:
    virtual ~IModelPageView() = default;

    // The view's working copy of its page (not owned).
    virtual CQVXLayerManager* GetWorkingPage() const = 0;
    virtual CKD_LayerSelection GetSelection() const = 0;
    virtual bool IsObjectSelected(int index) const = 0;
    // index -1 clears the selection.
    virtual void SelectLayerObject(int index, bool add) = 0;
    // Trackers: the objects' (index = object index), then the groups' (index =
    // object count + group index). False when there is no tracker there; else
    // its style value.
    virtual bool GetTrackerStyle(int index, int* style) const = 0;
    // The part of the page shown in the client area, in page coordinates; empty
    // when the view has no page.
    virtual CKD_RectW GetVisiblePageRect(bool withScrollBars) const = 0;
    // Turns group `groupIndex` of the working copy, members included, about the
    // centre of the group's rectangle.
    virtual void SetGroupAngle(int groupIndex, double degrees) = 0;
    // The image box that shows the drop mark of a dragged box, -1 when none.
    virtual int GetDropMarkIndex() const = 0;
    // While a handle is dragged with the aspect kept: 1 when the vertical change
    // dominates, else 0.
    virtual int GetDominantDirection() const = 0;
};
