#pragma once
// What opening a book needs of the main window and the application. The
// workers call it; the application runs each call on the GUI thread while
// the worker waits.

#include <QString>

class IProjectOpenFrame {
public:
    virtual ~IProjectOpenFrame() = default;

    // Whether the Selvaro pane is shown for the book (the program-wide flag);
    // false when there is no main window.
    virtual bool IsSelvaroPaneShown() const = 0;
    // Showing sets the flag, reloads the Selvaro folder pane's photo list and
    // shows the pane; hiding clears the flag and hides it. Nothing without a
    // main window.
    virtual void ShowSelvaroPane(bool show) = 0;
    // Empties the colour-profile cache and deletes its folder (no other
    // thread uses it when an open or page load ends).
    virtual void ClearProfileCache() = 0;
    // Registers the decoded copy of an organizer photo for its original file.
    virtual void RestoreImageCopy(const QString& originalPath, const QString& copyPath) = 0;
};

IProjectOpenFrame& GetProjectOpenFrame();
