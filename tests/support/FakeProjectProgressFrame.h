#pragma once
// The frame as the project progress dialog sees it, for tests: every call
// recorded in order.
#include "dialogs/IProjectProgressFrame.h"

#include "project/CProject.h"

#include <memory>
#include <string>
#include <vector>

class CFakeProjectProgressFrame : public IProjectProgressFrame {
public:
    void ClearPropertyToolbarRefresh() override { calls.push_back("refresh-cleared"); }
    void PostBookConvert() override { calls.push_back("convert"); }
    bool LastOpenWasTemplate() const override { return lastOpenWasTemplate; }

    std::vector<std::string> calls;
    bool lastOpenWasTemplate = false;
};
