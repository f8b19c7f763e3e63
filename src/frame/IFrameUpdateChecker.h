#pragma once
// The service requests of the update check: is a newer program offered, are
// newer definition files offered, and what a failed request said. The two
// checks may run on a worker thread; the readers are called on the GUI
// thread after the check ended.

#include "definitions/STXMLUpdate.h"

#include <QString>

#include <vector>

class IFrameUpdateChecker {
public:
    virtual ~IFrameUpdateChecker() = default;

    // True when the service's program version is newer than this one.
    virtual bool CheckProgramUpdate() = 0;
    // True when the update kind is not -1.
    virtual bool CheckDefinitionUpdate() = 0;
    // 0 office file, 1 language file, 2 both, 3 other definition files; -1 none.
    virtual int GetUpdateKind() const = 0;
    // The definition files the service offers.
    virtual std::vector<STXMLUpdate> GetOfferedEntries() const = 0;
    // The text of a request that ended in an internet error; empty otherwise.
    virtual QString GetErrorText() const = 0;
};
