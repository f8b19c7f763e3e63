#pragma once
// The page view's trackers as the selection drag works them: one per object,
// then one per group; the view makes them and hosts their drags. The view's
// adapter implements it.

class CKD_RectTrackerBase;
class IQVXTrackerView;

class IQVXTrackerSet {
public:
    virtual ~IQVXTrackerSet() = default;

    // The tracker at the index (objects first, then the groups); null none.
    virtual CKD_RectTrackerBase* GetTracker(int index) const = 0;
    // Group trackers take their places from the groups, as painting does.
    virtual void PrepareSelectionTrackers() = 0;
    // What the trackers ask of the view while they run.
    virtual IQVXTrackerView& TrackerView() = 0;
};
