#pragma once
// The update checker until the service client exists: nothing newer, no error.

#include "frame/IFrameUpdateChecker.h"

class CFrameUpdateCheckerStandIn : public IFrameUpdateChecker {
public:
    bool CheckProgramUpdate() override { return false; }
    bool CheckDefinitionUpdate() override { return false; }
    int GetUpdateKind() const override { return -1; }
    std::vector<STXMLUpdate> GetOfferedEntries() const override { return {}; }
    QString GetErrorText() const override { return {}; }
};
