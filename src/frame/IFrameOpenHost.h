#pragma once
// What the commands that open a book need of the main frame beyond its book:
// the book session with its folders, the organizer window that goes with the
// old book, the title and the folder tabs the opened book brings. GUI thread
// only.

#include <QStringList>

class CProjectSession;

class IFrameOpenHost {
public:
    virtual ~IFrameOpenHost() = default;
    // The session of the frame's book; null until the project roles are given.
    virtual CProjectSession* GetProjectSession() const = 0;
    // The organizer window closes with its unsaved-changes flag cleared (it
    // may still ask about photos it did not place); false when its user kept
    // it open. None: true.
    virtual bool CloseOrganizerWindow() = 0;
    // The automatic-layout window closes (it may ask first) and is
    // forgotten; false when it stayed open. None: true.
    virtual bool CloseAutoLayoutWindow() = 0;
    // The organizer's modified flag; -1 without an organizer window.
    virtual int GetOrganizerModified() const = 0;
    // The title at once, with the book's name and modified mark.
    virtual void RefreshFrameTitle() = 0;
    // The folder tabs become the folders, in order.
    virtual void ShowReferenceFolders(const QStringList& folders) = 0;
    // With the folder tabs switched off the folder panes end hidden.
    virtual void HideFolderPanesWhenOff() = 0;
    // The page-opened notice for the page, as a page view sends it.
    virtual void SendPageOpened(int page) = 0;
    // The frame skips its next property-toolbar refresh.
    virtual void ClearPropertyToolbarRefresh() = 0;
    // The frame has closed (the program ends): nothing opens into it.
    virtual bool IsFrameClosed() const = 0;
};
