#pragma once
// CQVXSelectionDrag: the drag of a selected object's or group's tracker. The
// press picks the tracker and starts it, the view's mouse moves step it, the
// left release hands the result to the working copy (move, drop into a
// frame, resize, a line's ends) and runs the after-drag steps: images of
// resized boxes crop or follow, moved objects come back onto the page, and
// one change is committed. A cancel puts the trackers back and changes
// nothing. The trackers' change callback lands here too: previews of the
// other selected objects, and the turn of a rotation drag.
//
// Not owned: the session and the roles outlive it. Points are client pixels.

#include "editor/CQVXRectTrackerBase.h"
#include "platform/WinTypes.h"
#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

#include <Qt>

#include <vector>

class CKD_LayerObjBase;
class CQVXPageSession;
class CQVXRectTracker;
class CQVXRectTrackerBase;
class IQVXDragCanvas;
class IQVXGuideDragView;
class IQVXInputHost;
class IQVXPageViewSettings;
class IQVXSelectionDragView;
class IQVXShapeDrawingView;
class IQVXTrackerSet;
struct SQVXTrackerChange;

// An unlocked image box of the selection as it was before a drag.
struct SQVXDragBoxRecord {
    int index = -1;
    CKD_RectW box;
    CKD_RectW image;  // with the image offset
};

class CQVXSelectionDrag {
public:
    struct TRoles {
        IQVXDragCanvas& canvas;
        IQVXSelectionDragView& view;
        IQVXTrackerSet& trackers;
        IQVXGuideDragView& guides;
        IQVXShapeDrawingView& values; // the live values, the trackers
        const IQVXPageViewSettings& settings; // the descriptions shown
        // Tells why a drop was refused; null: nobody is told.
        IQVXInputHost* tools = nullptr;
    };

    CQVXSelectionDrag(CQVXPageSession& session, TRoles roles);

    // Starts the drag of the selected tracker under the client point and
    // returns its code (-1: none). A handle of an object other than
    // previousCurrent, or of a locked object, starts no drag but a pan of the
    // page. *changed is 1 only for a line turned by its rings, which is
    // committed at once when the drag ends.
    int Begin(POINT point, int* changed, int previousCurrent);
    bool IsRunning() const { return m_drag.tracker >= 0; }
    void Step(POINT point, Qt::KeyboardModifiers modifiers);
    // The left release; true when the drag changed the page (moved, sized or
    // turned what it dragged).
    bool End(POINT point, Qt::KeyboardModifiers modifiers);
    // Puts the dragged tracker back without a change.
    void Cancel();
    // Every tracker still dragging is put back (the working copy goes).
    void CancelTrackers();

    // The change callback of every rect tracker. `shift` steps the angle to
    // 15 degrees; at the end of a rotation drag every selected unlocked
    // object turns (groups once) and the page is committed.
    void OnTrackerChange(CQVXRectTracker* tracker, const SQVXTrackerChange& change, bool shift);
    // Before a move or resize drag: the unlocked image boxes of the selection
    // (ungrouped ones, and the direct members of each selected group).
    std::vector<SQVXDragBoxRecord> RecordBoxes() const;
    // After the tracker returned `handle` and the working copy took the drag.
    void Finish(int handle, bool shift, bool ctrl, bool changed, const std::vector<SQVXDragBoxRecord>& boxes);

    // Snap lines of a drag, (x, 0) vertical and (0, y) horizontal, in client
    // pixels; no two equal after rounding to whole pixels.
    void CollectAbsorbLines(std::vector<CKD_PointW>* lines) const;

private:
    // What the release needs to finish the drag.
    struct SDrag {
        int tracker = -1;  // index into the trackers
        int code = -1;
        bool line = false;   // an ungrouped line's tracker
        bool group = false;  // a group's tracker
        CKD_RectW box;       // the tracker's box at the press (client pixels)
        CKD_PointW start;    // a line tracker's end points at the press
        CKD_PointW end;
        std::vector<SQVXDragBoxRecord> boxes;
    };

    CQVXRectTrackerBase* Tracker() const;
    void EndLine(const SDrag& drag, POINT point, int* changed);
    void EndBox(const SDrag& drag, POINT point, int* changed);
    void AddObjectAbsorbLines(const CKD_LayerObjBase* object, std::vector<CKD_PointW>* lines) const;

    CQVXPageSession& m_session;
    TRoles m_roles;
    SDrag m_drag;
    bool m_cancelling = false;
    // A rotation finished by the tracker commits once the tracker is done.
    bool m_rotationCommitPending = false;
};
