#pragma once
// The active page's working copy and selection as the frame's edit commands
// read and change them. Selecting changes no undo state. Implemented over the
// active page window (CFrameActivePage); GUI thread only.

#include "shared/CKD_LayerSelection.h"

#include <vector>

class CQVXLayerManager;
struct TQVXLayerObjWithIndex;

class IFramePageSelection {
public:
    virtual ~IFramePageSelection() = default;

    // The page's working copy (not owned; it lives as long as the window).
    virtual CQVXLayerManager* GetWorkingPage() const = 0;
    // The selected objects of the working copy, in index order.
    virtual void GetSelectedObjectList(std::vector<TQVXLayerObjWithIndex>& list) const = 0;
    // The object whose values the property tool bar shows; -1 for none.
    virtual int GetCurrentObjectIndex() const = 0;
    virtual CKD_LayerSelection GetSelection() const = 0;
    // Some selected object is not locked.
    virtual bool HasUnlockedSelection() const = 0;
    // index -1 clears the selection; add keeps the objects selected before.
    virtual void SelectLayerObject(int index, bool add) = 0;
    virtual void SetSelectionSet(const CKD_LayerSelection& selection) = 0;
};
