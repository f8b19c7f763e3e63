#pragma once
// The frame's book dialogs over the program's own dialogs.

#include "frame/IFrameBookDialogs.h"
#include "frame/IFrameOpenDialogs.h"

#include <memory>

class CMainFrame;
class CFrameDialogFrame;

class CFrameBookDialogs : public IFrameBookDialogs, public IFrameOpenDialogs {
public:
    // The frame the dialogs belong to (not owned; may be null, then the
    // dialogs have no parent and an open hands no book over) and the
    // office's book-index path setting.
    CFrameBookDialogs(CMainFrame* frame, const QString& bookIndexPath);
    ~CFrameBookDialogs() override;

    // IFrameBookDialogs
    std::unique_ptr<CProject> AskNewProject(const QString& dataRoot) override;
    TProjectLoadResult RunProjectOpen(std::unique_ptr<CProject>& book, const QString& path) override;
    TProjectLoadResult RunPageLoad(int mode, CProject& book, const std::vector<int>& chosenPages) override;
    int AskStartGuide() override;
    int AskSelvaroChoice() override;

    // IFrameOpenDialogs
    bool AskOpenBookName(const TOpenBookNameRequest& request, TOpenBookName* result) override;
    int AskTemplateChoice() override;
    void ShowImageLinkList() override;
    int AskMultiGuide() override;
    // The page list of an M-variant book is not part of the program yet:
    // the choice answers as its confirmed Cancel does (every page remains).
    void AskMultiPages(const CProject& book, std::vector<int>* chosen, std::vector<int>* remaining) override;

private:
    CMainFrame* m_frame;
    QString m_bookIndexPath;
    std::unique_ptr<CFrameDialogFrame> m_dialogFrame;
};
