#include "project/CQVXDirectoryWatcher.h"

CQVXDirectoryWatcher::~CQVXDirectoryWatcher()
{
    // The reader thread must not reach this class's ReportChanges once it is gone.
    StopWatch();
}

void CQVXDirectoryWatcher::ReportChanges(int kinds)
{
    for (int kind = CDirWatch::KindSize; kind <= CDirWatch::KindAttributes; ++kind) {
        if (kinds & (1 << kind))
            PostChangeWithFolder(kind);
    }
}
