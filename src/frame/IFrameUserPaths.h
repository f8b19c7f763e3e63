#pragma once
// The application's remembered folders the main frame starts from, and where
// it hands back the reference-folder option it read. Implemented by the
// application.

#include <QString>

class IFrameUserPaths {
public:
    virtual ~IFrameUserPaths() = default;

    virtual QString GetLastProjectPath() const = 0;
    virtual QString GetLastPageDataPath() const = 0;
    virtual QString GetLastOrgAutoPath() const = 0;
    // The "Option" "ReferenceFolder" flag as the frame found it.
    virtual void SetReferenceFolderFlag(int flag) = 0;
};
