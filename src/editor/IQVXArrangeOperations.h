#pragma once
// What the alignment toolbar's size and gap buttons ask of the page view:
// give the selected unlocked objects the current object's size, or place
// them with a fixed gap. The gap operations record their change as one undo
// state themselves; the match operations leave the commit to the caller and
// say whether anything changed. The page view implements it.

class IQVXArrangeOperations {
public:
    virtual ~IQVXArrangeOperations() = default;

    // The gap in the working copy's unit: top to bottom, or left to right.
    virtual void SetVertInterval(double gap) = 0;
    virtual void SetHorzInterval(double gap) = 0;
    // *changed becomes nonzero when any object changed; no commit.
    virtual void MatchWidthToCurrent(int* changed) = 0;
    virtual void MatchHeightToCurrent(int* changed) = 0;
};
