#pragma once
// What the organizer-files pane needs of the main frame: the open book (its
// page names, per-page organizer lists and save style), the active page
// window's name, placing photos on the active page, opening a page's window
// and the organizer window, the removal question and the stored thumbnail
// size. The frame hands its implementation to its panes (TPaneRoles); tests hand in a fake. Without
// one the pane has no book.
#include <QString>
#include <QStringList>

class CProject;

class IOrganizerPaneFrame {
public:
    virtual ~IOrganizerPaneFrame() = default;
    // The main frame's book; null when none is open.
    virtual CProject* GetCurrentProject() const = 0;
    // The page name of the active page window; empty when none.
    virtual QString GetActivePageName() const = 0;
    // Places the photos at the centre of the active page view (how 2).
    virtual void AddOrganizerPhotos(const QStringList& paths) = 0;
    // Opens or activates the page's window.
    virtual void OpenPageWindow(int pageIndex) = 0;
    // Posts WM_QVX_OPENORGANIZER (0, 0) to the main window.
    virtual void OpenOrganizer() = 0;
    virtual bool IsOrganizerWindowOpen() const = 0;
    // The question before photos leave the page's list; true for OK.
    virtual bool ConfirmRemovePhotos() = 0;
    virtual void SetStoredThumbSize(int size) = 0;
};
