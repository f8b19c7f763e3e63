#pragma once
// CQVXGroupObject: objects of a page tied together so that the editor selects,
// moves, resizes and turns them as one. A group is never drawn and never
// stands in a page's object list: the page keeps its groups beside the list.
//
// Ownership: leaf members are objects of the page's list and belong to the
// page; nested groups (type code 103 among the members) belong to the group
// and go with it. Null member entries are skipped everywhere.
//
// Units: the frame (`rect`) is in the page's unit; `angle` is the angle by
// which the group as a whole has been turned, in degrees.

#include "shared/CKD_LayerObjBase.h"

#include "platform/WinTypes.h"

#include <memory>
#include <vector>

class CKD_RectTrackerBase;

class CQVXGroupObject : public CKD_LayerObjBase {
public:
    CQVXGroupObject();
    ~CQVXGroupObject() override;

    std::unique_ptr<CKD_LayerObjBase> CreateNew() const override;
    // The base fields only (frame, angle, ...): members are not copied.
    void CopyFrom(const CKD_LayerObjBase* src, int flag) override;

    // Appends the flattened leaf members of `source` (the group's own members
    // when null), nested groups expanded where they stand; the number appended.
    int CollectMembers(std::vector<CKD_LayerObjBase*>& out,
                       const std::vector<CKD_LayerObjBase*>* source = nullptr) const;
    // The bounds of the members that are not locked (empty when all are).
    CKD_RectW GetUnlockedBounds() const;
    // Every occurrence of oldObject in the whole tree becomes newObject.
    void ReplaceMember(const CKD_LayerObjBase* oldObject, CKD_LayerObjBase* newObject);

    // The group and its nested groups go; the member objects stay with their page.
    static void DeleteGroupsOnly(std::unique_ptr<CQVXGroupObject> group);
    // The group goes together with every member object: only for groups whose
    // leaf members belong to no page any more (cut objects, clipboard copies).
    static void DeleteWithMembers(std::unique_ptr<CQVXGroupObject> group);

    // Moves the frames of the group and its nested groups; members are moved
    // by the caller as page objects.
    void Offset(CKD_PointW offset);
    // Maps the frames of the nested groups from oldRect to newRect (innermost
    // first); a factor not above 0 keeps their size and place. The group's own
    // frame is set by the caller.
    void Resize(double scaleY, double scaleX, const CKD_RectW& oldRect, const CKD_RectW& newRect);
    // Turns the frames of the nested groups by the angle about the centre of
    // centreRect. Nothing without a tracker.
    void RotateSubgroups(double degrees, const CKD_RectW& centreRect, const CKD_RectTrackerBase* tracker);

    // Appends to out a copy of every member converted from fromUnit to pixels
    // at dpi (for the clipboard, which frees it with DeleteWithMembers).
    void CopyMembersToPixelUnit(CQVXGroupObject* out, int fromUnit, int dpi) const;
    // Converts every member and the frame from one unit to another.
    void ConvertUnits(int fromUnit, int toUnit, int dpi);

    // The grouped objects in grouping order (see the ownership rule above).
    std::vector<CKD_LayerObjBase*> members;
    // Object indices of members the editor picked individually inside the group.
    std::vector<DWORD> pickedMembers;
};
