#pragma once
// What the main frame does for CProjectSession when a book comes or goes or
// was saved: its page windows, its panes, its title and the organizer's and
// the automatic layout's windows. Implemented by the frame; tests record the
// calls. GUI thread only.

class CProject;

class IProjectSessionHost {
public:
    virtual ~IProjectSessionHost() = default;

    // Closes every page window, writing every page's work copy first when
    // asked; false when a work copy could not be written.
    virtual bool CloseAllPageWindows(bool writeWorkCopies) = 0;
    // The book's pages in the page and organizer panes, the material panes'
    // categories reloaded, the folder panes redrawn.
    virtual void ShowBookInPanes(CProject& book) = 0;
    // The panes that show a book emptied, the page view told, the title
    // refreshed.
    virtual void EmptyBookPanes() = 0;
    // Folder panes neither shown nor auto-hidden forget their folders.
    virtual void ClearHiddenFolderPanes() = 0;
    virtual void RefreshFrameTitle() = 0;
    // The organizer window's unsaved-changes flag; -1 without the window.
    virtual int GetOrganizerModified() const = 0;
    virtual void ClearOrganizerModified() = 0;
    // Clears its unsaved-changes flag and closes it; nothing without it.
    // False when the organizer stayed open (its user said no).
    virtual bool CloseOrganizerWindow() = 0;
    // Closes the automatic layout's window, which asks first; nothing
    // without it. False when it stayed open.
    virtual bool CloseAutoLayoutWindow() = 0;
};
