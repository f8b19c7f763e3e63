#pragma once
// The book's watcher of one folder of linked pictures. Each change reaches the
// frame with a copy of the watched folder's path that the message owns, so the
// reader thread never waits for the GUI thread (which may be stopping this very
// watch) and never hands out the address of its own data.
#include "shared/CKD_DirectoryWatcher.h"

class CQVXDirectoryWatcher : public CKD_DirectoryWatcher {
public:
    ~CQVXDirectoryWatcher() override;

protected:
    // Size, last write, file name and attributes; a sub-folder's new name
    // changes no picture of the book.
    void ReportChanges(int kinds) override;
};
