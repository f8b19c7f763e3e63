#pragma once
// Where the selection is kept: the widget that shows the page holds the
// selected set and the current object, because its trackers and painting
// follow them. A page-editing session decides what is selected and writes it
// here. The page view implements it.

#include "shared/CKD_LayerSelection.h"

class IQVXSelectionStore {
public:
    virtual ~IQVXSelectionStore() = default;
    virtual const CKD_LayerSelection& StoredSelection() const = 0;
    // -1 for none.
    virtual int StoredCurrentObject() const = 0;
    // A negative index clears; an object already selected keeps the whole
    // selection, even without add. The trackers follow and the view redraws.
    virtual void StoreSelect(int index, bool add) = 0;
    // The set replaces the selection; the current object becomes its lowest.
    virtual void StoreSelectionSet(const CKD_LayerSelection& selection) = 0;
    // -1 clears; the current object moves to the lowest remaining member.
    virtual void StoreDeselect(int index) = 0;
    // Both as given, the trackers placed on the objects, a repaint scheduled.
    virtual void StoreState(int current, const CKD_LayerSelection& selection) = 0;
};
