#include "autolayout/CQVXAutoDirectoryWatcher.h"

CQVXAutoDirectoryWatcher::~CQVXAutoDirectoryWatcher()
{
    // The reader thread must not reach this class's ReportChanges once it is gone.
    StopWatch();
}

void CQVXAutoDirectoryWatcher::ReportChanges(int kinds)
{
    for (int kind = CDirWatch::KindSize; kind <= CDirWatch::KindAttributes; ++kind) {
        if (kinds & (1 << kind))
            PostChangeWithFolder(kind);
    }
}
