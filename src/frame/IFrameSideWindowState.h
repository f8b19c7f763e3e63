#pragma once
// What the book commands read of the frame's side windows: whether the
// automatic-layout window is open and its own book, and the folders the
// organizer pane's photo list watches. GUI thread only.

#include <QStringList>

class CProject;

class IFrameSideWindowState {
public:
    virtual ~IFrameSideWindowState() = default;
    virtual bool IsAutoLayoutOpen() const = 0;
    // The automatic-layout window's own book; null without the window or
    // while it holds none.
    virtual CProject* GetAutoLayoutBook() const = 0;
    // The folders the organizer pane's photo list watches, whose watches are
    // then removed; empty without the list.
    virtual QStringList TakeOrganizerPaneWatches() = 0;
    // The organizer pane's photo list watches the folders again.
    virtual void RestoreOrganizerPaneWatches(const QStringList& folders) = 0;
};
