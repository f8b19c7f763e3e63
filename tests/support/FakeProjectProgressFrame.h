#pragma once
// The frame as the project progress dialog sees it, for tests: every call
// recorded in order; a handed-over book is kept.
#include "dialogs/IProjectProgressFrame.h"

#include "project/CProject.h"

#include <memory>
#include <string>
#include <vector>

class CFakeProjectProgressFrame : public IProjectProgressFrame {
public:
    void OnProjectLoaded(std::unique_ptr<CProject> book) override
    {
        calls.push_back("loaded");
        loadedBook = std::move(book);
    }
    void ClearPropertyToolbarRefresh() override { calls.push_back("refresh-cleared"); }
    void PostBookConvert() override { calls.push_back("convert"); }
    bool LastOpenWasTemplate() const override { return lastOpenWasTemplate; }

    std::vector<std::string> calls;
    std::unique_ptr<CProject> loadedBook;
    bool lastOpenWasTemplate = false;
};
