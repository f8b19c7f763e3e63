#pragma once
// CQVXPageGroups: grouping and ungrouping, the stacking order, mirrored
// turns and layout flips of a page-editing session's working copy. Each
// command commits at most one state, and only when the page changed; the
// decisions are in GroupRules. Areas are in the working copy's unit.
//
// Ownership: works on the session it is built for (not owned), which owns it.

#include "editor/IQVXPageCommands.h"
#include "shared/CKD_RectW.h"

#include <memory>

class CQVXGroupObject;
class CQVXPageSession;

class CQVXPageGroups {
public:
    explicit CQVXPageGroups(CQVXPageSession& session) : m_session(session) {}

    // Groups the selection's unlocked objects and whole groups, at least two.
    void OnGroup();
    // Dissolves the current object's group; its nested groups stand alone.
    void OnUngroup();
    TQVXCommandUpdate OnUpdateGroup() const;
    TQVXCommandUpdate OnUpdateUngroup() const;
    // Hands a new group to the working copy; the number of groups it holds.
    int RegisterGroup(std::unique_ptr<CQVXGroupObject> group);
    // Removes the working copy's group and appends its nested groups.
    void DissolveGroup(int group);
    // kind 0 forward, 1 backward, 2 to the front, 3 to the back.
    void ChangeStackingOrder(int kind);
    // flag 1 left-right, 16 top-bottom; texts keep their turn.
    void MirrorSelectedAngles(int flag);
    void FlipLayoutHorizontal(const CKD_RectW& area);
    void FlipLayoutVertical(const CKD_RectW& area);
    // area -1 the whole page, else the fill area's number.
    TQVXCommandUpdate OnUpdateFlip(int area) const;

private:
    CQVXPageSession& m_session;
};
