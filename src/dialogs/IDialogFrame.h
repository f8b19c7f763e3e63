#pragma once
// What the file, page and link dialogs need of the main frame: the open
// book, its format and save style, the organizer-request flag, the last
// image folder, the reload of a page window and the view-changed notice.
// The frame implements it; tests use a fake.
#include <QString>

class CProject;

class IDialogFrame {
public:
    virtual ~IDialogFrame() = default;
    // The project of the automatic-layout or organizer window while one is
    // open, else the open book; null without one. Not owned.
    virtual CProject* GetDialogProject() const = 0;
    // The open book's project format (1 to 4; 0 without a book).
    virtual int GetBookFormat() const = 0;
    virtual int GetDefaultSaveStyle() const = 0;
    virtual bool IsOrganizerRequest() const = 0;
    virtual QString GetLastImageFolder() const = 0;
    virtual void SetLastImageFolder(const QString& folder) = 0;
    // The page window showing the page reloads and tells its listeners;
    // nothing when the page has no window.
    virtual void ReloadPageWindow(const QString& pageName) = 0;
    // Posts WM_QVX_VIEWCHANGED (wParam 4) for the page with no objects chosen.
    virtual void PostViewChanged(int pageIndex) = 0;
};
