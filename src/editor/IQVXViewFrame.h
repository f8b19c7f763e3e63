#pragma once
// What a page's editing session and its view tell the main frame of commits,
// reloads, selection changes and the page windows' refresh. The frame
// implements it (CFramePageViewServices); what else the view asks of the
// frame goes through the roles it was built with (TQVXPageViewRoles).
//
// Sends run in the caller's turn; posts are queued and reach the frame after
// the caller's event has finished. Records travel with the call and belong to
// the frame from then on.

#include "model/TQVXSelChangeInfo.h"

#include <memory>

class CQVXLayerManagerList;

// Kinds of the view-changed notice.
enum EQVXViewChange : int {
    QVXVIEWCHANGE_SELECTION = 0,   // the selection changed; the record lists the selected objects
    QVXVIEWCHANGE_CONTENT = 2,     // committed change that leaves nothing selected
    QVXVIEWCHANGE_COMMITTED = 3,   // committed change of the selected objects, or changed from outside
    QVXVIEWCHANGE_RELOADED = 4,    // the working copy was replaced from the history
};

class IQVXViewFrame {
public:
    virtual ~IQVXViewFrame() = default;

    virtual void SendViewChanged(int kind, std::unique_ptr<TQVXSelChangeInfo> info) = 0;
    virtual void PostViewChanged(int kind, std::unique_ptr<TQVXSelChangeInfo> info) = 0;
    // Every open page window of the project being edited refreshes its count
    // of linked images.
    virtual void UpdateImageCountPanes() = 0;
    // A page view took a new working copy (sent).
    virtual void SendPageViewReloaded() = 0;
    // Every open page window takes the page-display settings again (ruler
    // unit and visibility, guide lines shown).
    virtual void RefreshAllPageWindows() = 0;
    // The book changed without a notice of its own (a quiet guide-line
    // commit), so closing it asks to save.
    virtual void SetBookModified() = 0;
    // The page's history has a new current state (a commit, an undo or a
    // change from outside), sent before any notice of it: the book's working
    // copy of the page follows at once, so that a restart after a crash
    // finds it. The frame writes it only for its own book's history of that
    // page.
    virtual void StorePageWorkCopy(int pageIndex, const CQVXLayerManagerList& history) = 0;
};
