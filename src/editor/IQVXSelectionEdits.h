#pragma once
// The edit commands of the frame as the page view carries them out: delete
// and turn the selection, end in-place text editing, paste buffered objects
// and their effects. The frame decides what is pasted where; the view adds
// the objects to its working copy and remembers their indices until the
// frame commits them. The page view implements it.

#include "shared/CKD_PointW.h"

#include <memory>
#include <vector>

class CKD_LayerObjBase;
class CQVXGroupObject;

class IQVXSelectionEdits {
public:
    virtual ~IQVXSelectionEdits() = default;

    // Removes the selected unlocked objects and commits.
    virtual void DeleteSelectedObjects() = 0;
    // Turns the selected unlocked objects by degrees (90 or -90) and commits.
    virtual void RotateSelection(int degrees) = 0;
    virtual void EndTextEdit() = 0;
    // Adds a copy in the page's unit with its top-left at the page point;
    // false when the page refuses it (the object is then gone).
    virtual bool MovePastedObjectTo(std::unique_ptr<CKD_LayerObjBase> object, CKD_PointW topLeft) = 0;
    // Adds a group's members and registers the group, moved so that its frame's
    // top-left lies at the page point; false when the page refuses a member.
    virtual bool AddPastedGroup(std::unique_ptr<CQVXGroupObject> group, CKD_PointW topLeft) = 0;
    // The indices of the objects pasted since the last call; the list empties.
    virtual std::vector<int> TakePastedIndices() = 0;
    // Copies the effects of the source onto the selected objects and commits.
    virtual void PasteEffects(const CKD_LayerObjBase& source) = 0;
};
