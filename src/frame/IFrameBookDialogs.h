#pragma once
// The dialogs of other parts of the program that the frame's new and open
// commands show. The program implements them over the real dialogs; tests
// script the answers. GUI thread only.

#include <QString>

#include <memory>
#include <vector>

class CProject;
class CProjectOpenRun;

// How the project progress window ended a load.
struct TProjectLoadResult {
    bool done = false;   // the worker succeeded (the window ended with IDOK)
    // After a failure the worker's error code (1, or a refusal by the header
    // that the window has named, else another value); after success the page
    // import's result (3: some pages could not be read completely).
    int resultCode = 0;
    std::vector<int> failedPages;
};

// How the project progress window ended an open, with the book it read:
// the open book after a success, otherwise the book as the worker left it
// (for the caller to close).
struct TProjectOpenResult : TProjectLoadResult {
    std::unique_ptr<CProject> book;
};

class IFrameBookDialogs {
public:
    virtual ~IFrameBookDialogs() = default;

    // The new-book dialog over the definition data (mode 0): the book it
    // created, null when the user cancelled.
    virtual std::unique_ptr<CProject> AskNewProject(const QString& dataRoot) = 0;
    // The project progress window over the open worker (mode 2), reading
    // `path` into the empty `book`. The book comes back with the result, and
    // only so: nothing else holds it while the window runs, and the caller
    // makes it the open one. Returns when the worker has ended.
    virtual TProjectOpenResult RunProjectOpen(std::unique_ptr<CProject> book, const QString& path) = 0;
    // The same window over an open begun before it: it shows the run from
    // where it is; the run's book comes back as above, and the run is left
    // without book or thread.
    virtual TProjectOpenResult RunStartedProjectOpen(CProjectOpenRun& run) = 0;
    // The same window over the page loads of an M-variant book: mode 3 reads
    // every page file, mode 4 those of the chosen pages.
    virtual TProjectLoadResult RunPageLoad(int mode, CProject& book, const std::vector<int>& chosenPages) = 0;
    // The start guide and the Selvaro choice dialog: the choice made, -1
    // when the dialog did not end with OK.
    virtual int AskStartGuide() = 0;
    virtual int AskSelvaroChoice() = 0;
};
