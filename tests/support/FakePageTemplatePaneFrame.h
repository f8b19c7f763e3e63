#pragma once
// The frame as the page-template pane sees it, for pane tests: the book, the
// active page, the template list and the applied templates are fields; the
// book index is the office's (the test installs the project settings that
// name it) or null when refused.
#include "panes/IPageTemplatePaneFrame.h"

#include "definitions/CQVXXmlBookIndex.h"
#include "project/BookSpecLookup.h"
#include "project/PageTemplateFiles.h"

class CFakePageTemplatePaneFrame : public IPageTemplatePaneFrame {
public:
    CFakePageTemplatePaneFrame() = default;
    CFakePageTemplatePaneFrame(const CFakePageTemplatePaneFrame&) = delete;
    CFakePageTemplatePaneFrame& operator=(const CFakePageTemplatePaneFrame&) = delete;

    const CProject* GetTemplateProject() const override { return project; }
    int GetActivePageIndex() const override { return page; }
    std::unique_ptr<CQVXXmlBookIndex> LoadBookIndex() const override
    {
        ++indexLoads;
        if (refuseIndex)
            return nullptr;
        auto index = std::make_unique<CQVXXmlBookIndex>();
        if (!LoadOfficeBookIndex(*index))
            return nullptr;
        return index;
    }
    std::vector<tagSAVEPAGETEMPLATEDATA>* GetTemplateList() const override { return list; }
    void ApplyPageTemplates(int how, const QStringList& paths) override
    {
        appliedHow = how;
        applied = paths;
    }
    bool IsFrameBusy() const override { return busy; }

    const CProject* project = nullptr;
    int page = -1;
    bool refuseIndex = false;
    mutable int indexLoads = 0;
    CPageTemplateList* list = nullptr;
    int appliedHow = 0;
    QStringList applied;
    bool busy = false;
};
