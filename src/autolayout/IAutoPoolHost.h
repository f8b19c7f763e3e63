#pragma once
// What the photo pool asks of the window that shows it: the progress window
// of an addition, the views' refresh, and the layout steps that follow a
// change of the pool. Implemented by the pool view; a fake serves the tests.

#include <QString>
#include <QStringList>

class TQVXSelvaroPhotoList;

enum EAutoPoolLayoutStep {
    AUTOPOOLSTEP_REPLAN = 0,  // plan and fill the pages anew (after an addition with sources)
    AUTOPOOLSTEP_PLAN = 1,    // plan the pages again when the layout was opened on its own
    AUTOPOOLSTEP_CELLS = 2,   // the page strip renders its cells again
    AUTOPOOLSTEP_FILL = 3,    // fill the pages, mark unplaced photos, describe the book
    AUTOPOOLSTEP_REMOVED = 4, // photos left the pool: the information pane hears of it, pages refill
};

class IAutoPoolHost {
public:
    virtual ~IAutoPoolHost() = default;
    // Opens the progress window of an addition when none is open.
    virtual void ShowAddProgress() = 0;
    virtual bool IsAddProgressOpen() const = 0;
    // Moves the open progress window's bar (0 to 1000).
    virtual void SetAddProgress(int position) = 0;
    // The item at the pool index got its preview picture.
    virtual void PoolItemLoaded(int index, const QString& imagePath) = 0;
    // Files were re-read or left the pool: the views are rebuilt and the panes
    // showing them reload or clear.
    virtual void PoolFilesChanged(const QStringList& changed, const QStringList& removed) = 0;
    virtual void RunLayoutStep(int step) = 0;
    // The application's Selvaro photo list while it is in use, else null.
    virtual const TQVXSelvaroPhotoList* GetSelvaroList() const = 0;
};
