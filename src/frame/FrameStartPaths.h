#pragma once
// The start folders of the frame's file dialogs: the book and page-data
// folders of the last run are taken over only while the user's
// "ReferenceFolder" option asks for it.

#include <QString>

class CRegistry;
class IFrameUserPaths;

struct TFrameStartPaths {
    int referenceFolder = 0;
    QString lastProjectPath;
    QString lastPageDataPath;
    QString lastOrgAutoPath;
    // The book folder of the last run whatever the option: where the open
    // command starts until a book is opened or saved in this run.
    QString storedProjectPath;
};

// Creates the option as 0 when its key is missing; hands the flag to paths.
TFrameStartPaths ReadFrameStartPaths(CRegistry& registry, IFrameUserPaths& paths);
