#pragma once
// What the output commands read of the frame's book and page windows: the
// open book, the active page view, the view of a page's window and the
// folder the page-data and JPEG file commands share. GUI thread only.

#include <QString>

class CProject;
class CQVXImageWnd;

class IFrameOutputBook {
public:
    virtual ~IFrameOutputBook() = default;

    // The open book; null without one.
    virtual CProject* GetProject() const = 0;
    // The active page window's view with a working page; null otherwise.
    virtual CQVXImageWnd* GetActiveEditView() const = 0;
    // Whether the active window of the MDI area is a page window.
    virtual bool IsPageWindowActive() const = 0;
    // The view of the page's window; null when the page has none.
    virtual CQVXImageWnd* FindPageView(int page) const = 0;
    // The folder all page-data and JPEG file commands start from and
    // remember (stored at close as the last page-data path); empty and
    // unchanged without a book.
    virtual QString GetLastPageDataFolder() const = 0;
    virtual void SetLastPageDataFolder(const QString& folder) = 0;
    // The page-template dialog was cancelled: a request of the organizer
    // to save one ends with it.
    virtual void ClearOrganizerRequest() = 0;
};
