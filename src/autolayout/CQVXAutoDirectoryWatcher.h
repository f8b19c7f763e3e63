#pragma once
// The photo pool's folder watcher: reports changes of size, last write, file
// name and attributes (kinds 1 to 4) of one folder, and not those of sub-folder
// names. Each message carries the watched folder's path (a QString that the
// message owns, in lParam), so one handler can serve every watched folder.

#include "shared/CKD_DirectoryWatcher.h"

class CQVXAutoDirectoryWatcher : public CKD_DirectoryWatcher {
public:
    ~CQVXAutoDirectoryWatcher() override;

protected:
    void ReportChanges(int kinds) override;
};
