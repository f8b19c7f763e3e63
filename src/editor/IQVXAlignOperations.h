#pragma once
// What the alignment toolbar's align and distribute buttons ask of the page
// view: line the selected unlocked objects up along an edge or centre, or
// space them evenly. Each operation changes only the working copy's selected
// objects and records its change as one undo state itself (none when nothing
// moved). The page view implements it.

class IQVXAlignOperations {
public:
    virtual ~IQVXAlignOperations() = default;

    virtual void AlignLeft() = 0;
    virtual void AlignHorzCenter() = 0;
    virtual void AlignRight() = 0;
    virtual void AlignTop() = 0;
    virtual void AlignVertCenter() = 0;
    virtual void AlignBottom() = 0;
    virtual void DistributeHorz() = 0;
    virtual void DistributeVert() = 0;
};
