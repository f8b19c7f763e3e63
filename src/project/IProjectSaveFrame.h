#pragma once
// What the save workers need of the main window, the organizer and the
// application. The workers call from their own thread; the application runs
// each call on the GUI thread while the worker waits (never the other way
// round), so an implementation may touch windows.

#include <QString>
#include <QStringList>

class IProjectSaveFrame {
public:
    virtual ~IProjectSaveFrame() = default;

    // The current folders of the main window's open folder tabs, in tab order.
    virtual QStringList GetFolderTabPaths() const = 0;
    // 1 when the save was started from the organizer window.
    virtual int GetSavedFromOrganizerFlag() const = 0;
    // The running program's version numbers: 0 major, 1 minor, 2 revision,
    // 3 build.
    virtual int GetProgramVersionPart(int index) const = 0;
    // The organizer's steps before a save, when its window is open: its
    // thumbnail list goes to the main window (CopyImageListToProject) and,
    // when CheckImageFilesExist finds every organizer image, its page cells
    // store their images into the book (WM_QVX_ORGAPPLYPAGES). Nothing when
    // no organizer window is open.
    virtual void StoreOrganizerPages() = 0;
    // The Selvaro data file handed to the program; empty when none.
    virtual QString GetSelvaroHandOverPath() const = 0;
    // When a page window shows the page of that name, its view reloads from
    // the page's history (without commit or post, not quiet, notifying).
    virtual void ReloadPageView(const QString& pageName, bool updateAllPages) = 0;
};
