#pragma once
// The active page's undo history as the frame's edit commands step and
// extend it. Implemented over the active page window (CFrameActivePage); GUI
// thread only.

class IFramePageHistory {
public:
    virtual ~IFramePageHistory() = default;

    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    // One state back or forward; the selection stays when the object count
    // does, and the guide lines follow the state (or the window's own when
    // the state has none). Nothing happens at the end of the history.
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // The working copy becomes one new undo state.
    virtual void CommitChange(bool sendReload) = 0;
    // The objects added since the last commit become one new undo state.
    virtual void CommitNewObjects(bool commit, bool notify) = 0;
};
