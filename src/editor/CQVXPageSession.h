#pragma once
// CQVXPageSession: the editing of one page of the open book, apart from the
// widget that shows it. It never edits the page's stored states: it holds a
// working copy cloned from the current state of the page's history, and
// every finished edit is committed by pushing it into the history and taking
// a fresh copy, which the canvas is handed to show. After each commit,
// reload and selection change the frame is told through IQVXViewFrame; after
// each commit and reload the frame first stores the page's working copy.
//
// Ownership: the history and the white base belong to the project; the
// working copy and the selection to the session, which shows both on the
// canvas (the page view). No object pointer of the working copy is kept
// across a commit or reload.
//
// Units: the working copy is always in the internal unit (thousandths of a
// millimetre); points named pt are client pixels of the canvas.
//
// The class is split into files by theme (CQVXPageSession_<Theme>.cpp); the
// operations on the working copy are classes of their own that it owns
// (CQVXPageGroups, CQVXPageEdits, CQVXPageAlignment, CQVXPageFields,
// CQVXPageObjectCommands).

#include "editor/TQVXPageSessionRoles.h"
#include "model/TQVXLayerObjWithIndex.h"
#include "platform/WinTypes.h"
#include "shared/CKD_LayerSelection.h"
#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

#include <memory>
#include <optional>
#include <vector>

class CKD_LayerObjBase;
class CQVXGroupObject;
class CQVXLayerManager;
class CQVXLayerManagerList;
class CQVXPageAlignment;
class CQVXPageEdits;
class CQVXPageFields;
class CQVXPageGroups;
class CQVXPageObjectCommands;
class CQVX_LayerObject_Box;
struct CPageWhiteBase;
struct TQVXGuideLineSet;
struct TQVXSelChangeInfo;

class CQVXPageSession {
public:
    explicit CQVXPageSession(const TQVXPageSessionRoles& roles);
    CQVXPageSession(const CQVXPageSession&) = delete;
    CQVXPageSession& operator=(const CQVXPageSession&) = delete;
    ~CQVXPageSession();

    const TQVXPageSessionRoles& Roles() const { return m_roles; }

    // ----- Page binding and commits (CQVXPageSession_Commit.cpp) ------------

    // Binds the session to a page: a fresh working copy, the page index, an
    // empty selection; the canvas copies the guide lines. False, everything
    // left as it was, for a null or empty history.
    bool AttachPage(CQVXLayerManagerList* history, TQVXGuideLineSet* guides, int pageIndex, bool resetUnit);
    // Commits objects just added to the working copy and selected.
    void CommitNewObjects(bool commit, bool notify);
    // Commits the whole working copy after a change that leaves nothing selected.
    void CommitContentChange();
    // Commits the whole working copy after a change of the selected objects;
    // sendReload makes the reload notice synchronous.
    void CommitChange(bool sendReload);
    // A fresh copy without committing; the frame learns the page changed from outside.
    void ReloadAndNotify();
    // Commits the whole working copy; the reload notice is posted.
    void Commit();
    // Commits the whole working copy and tells nobody (the guide lines).
    void CommitQuietly();
    // A fresh copy after the history moved from outside (undo, a frame
    // command); the reload notice is posted.
    void Reload();
    // As Reload, the notice sent; the page windows hear of it only with updateAllPages.
    void SendReload(bool updateAllPages);
    // A fresh copy that tells nobody.
    void ReloadQuietly();
    // While held (a panel works on objects of the working copy), reloads wait;
    // several come to one, which RunDeferredReload runs.
    void HoldReloads(bool hold) { m_bHoldReloads = hold; }
    void RunDeferredReload();

    // The working copy as the program's page; null while unbound.
    CQVXLayerManager* Page() const;
    CQVXLayerManagerList* GetHistory() const { return m_pHistory; }
    const CPageWhiteBase* GetPageSpec() const { return m_pPageSpec; }
    int GetPageIndex() const { return m_nPageIndex; }
    // The record of a notice; withObjects lists the selected objects.
    std::unique_ptr<TQVXSelChangeInfo> MakeChangeInfo(bool withObjects) const;

    // ----- Selection (CQVXPageSession_Selection.cpp) ---------------------

    // Group-aware selection of one object; -1 without adding empties it.
    void SelectLayerObject(int index, bool add);
    void SetSelectionSet(const CKD_LayerSelection& selection);
    void DeselectLayerObject(int index);
    // The click rule of the mouse handlers.
    void ClickSelect(POINT pt, bool ctrl, bool right, bool selectCurrent, bool outlineHit);
    // After a history step that kept the object count: the current object
    // and the selection as they were, the trackers placed on them.
    void RestoreSelectionState(int current, const CKD_LayerSelection& selection);
    // The notice of a selection change, sent also when nothing changed.
    void NotifySelection();
    // The selection written as given: no group rules, no notice to the
    // frame; the canvas shows it. An object already selected keeps the whole
    // selection, even without add; -1 empties it. Nothing without a page.
    void WriteSelect(int index, bool add);
    // The current object becomes the set's lowest; an equal set changes nothing.
    void WriteSelectionSet(const CKD_LayerSelection& selection);
    // -1 empties it; the current object moves to the lowest remaining member.
    void WriteDeselect(int index);
    // Both as given, the trackers placed on the objects.
    void WriteSelectionState(int current, const CKD_LayerSelection& selection);
    // The current object alone, as a drag starting on another member sets it.
    void WriteCurrentObject(int index);
    const CKD_LayerSelection& GetSelection() const;
    int GetCurrentObjectIndex() const;
    bool IsObjectSelected(int index) const;
    void GetSelectedObjectList(std::vector<TQVXLayerObjWithIndex>& list) const;
    bool HasUnlockedSelection() const;
    // The layer indices of every member of the object's group.
    CKD_LayerSelection GetGroupMemberSet(const CKD_LayerObjBase* object) const;
    bool IsGroupTrackedAsWhole(const CKD_LayerObjBase* object) const;
    // The objects a command acts on.
    CKD_LayerSelection GetEffectiveSelection() const;
    // Every selected object, a grouped one replaced by all members of its group.
    CKD_LayerSelection GetMoveSet() const;
    // The selected objects that belong to no group.
    CKD_LayerSelection GetUngroupedSelectionSet() const;
    // All members of the groups of the selected grouped objects.
    CKD_LayerSelection GetGroupedSelectionSet() const;
    // The working copy's page-level group of the object, -1 for none.
    int GroupOf(const CKD_LayerObjBase* object) const;
    int GroupOfIndex(int index) const;

    // ----- Hit tests (CQVXPageSession_HitTest.cpp) ---------------------------

    // Without `all` only image boxes that are not illustrations can be hit.
    bool HitTestObject(int index, POINT pt, bool all) const;
    bool HitTestObjectOrGroup(int index, POINT pt) const;
    CKD_LayerObjBase* GetObjectAtPoint(POINT pt) const;

    // ----- Keeping objects on the page (CQVXPageSession_KeepOnPage.cpp) -----
    // The working copy only; the caller commits. Callers pass unlocked
    // objects only, and each group of a selection once.

    // An image box, text, rectangle or ellipse outside any group.
    void KeepObjectOnPage(CKD_LayerObjBase* object);
    // A line outside any group.
    void KeepLineOnPage(CKD_LayerObjBase* object);
    // A group with all its members.
    void KeepGroupOnPage(CQVXGroupObject* group);
    // 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left; -1 undefined.
    int GetNearestPageCorner(CKD_PointW point) const;
    // The image of a box resized with handle h (before: the box and image
    // rectangles before the drag) follows the box: 1 for a null box, else 0.
    int FollowBoxGrowth(CQVX_LayerObject_Box* box, CKD_RectW before, CKD_RectW image, int handle);
    int FollowBoxShrink(CQVX_LayerObject_Box* box, CKD_RectW before, CKD_RectW image, int handle);

    // ----- The operations on the working copy -------------------------------

    CQVXPageGroups& Groups() { return *m_groups; }
    CQVXPageEdits& Edits() { return *m_edits; }
    CQVXPageAlignment& Alignment() { return *m_alignment; }
    CQVXPageFields& Fields() { return *m_fields; }
    CQVXPageObjectCommands& ObjectCommands() { return *m_objectCommands; }

private:
    // What one reload does besides taking the fresh copy.
    struct TReload {
        bool commit = false;          // the working copy is pushed into the history first
        bool post = false;            // the reload notice is posted, not sent
        bool updateAllPages = false;  // the image-count panes and the page windows hear of it
        bool quiet = false;           // no notice at all
        bool notify = false;          // the reload notice goes to the frame

        // Two reloads held back come to one that does whatever either does,
        // quiet only if both are.
        TReload MergedWith(const TReload& later) const
        {
            return {commit || later.commit, post || later.post, updateAllPages || later.updateAllPages,
                    quiet && later.quiet, notify || later.notify};
        }
    };

    // The one operation that replaces the working copy. An empty history keeps it.
    void ReloadFromHistory(const TReload& reload);
    // The copy replaces the working copy; the canvas shows it before the old one goes.
    void ReplaceWorkingCopy(std::unique_ptr<CQVXLayerManager> copy);

    TQVXPageSessionRoles m_roles;

    std::unique_ptr<CQVXLayerManager> m_page;     // the working copy
    CQVXLayerManagerList* m_pHistory = nullptr;   // owned by the project
    const CPageWhiteBase* m_pPageSpec = nullptr;  // the working copy's white base; not owned
    int m_nPageIndex = -1;
    CKD_LayerSelection m_selection;
    int m_nCurrentObject = -1;  // -1 none

    bool m_bHoldReloads = false;
    std::optional<TReload> m_deferredReload;  // set while held reloads wait

    std::unique_ptr<CQVXPageGroups> m_groups;
    std::unique_ptr<CQVXPageEdits> m_edits;
    std::unique_ptr<CQVXPageAlignment> m_alignment;
    std::unique_ptr<CQVXPageFields> m_fields;
    std::unique_ptr<CQVXPageObjectCommands> m_objectCommands;
};
