#pragma once
// The frame's book dialogs over the program's own dialogs.

#include "frame/IFrameBookDialogs.h"
#include "frame/IFrameOpenDialogs.h"

#include <memory>

class CFrameDialogFrame;
class CMainFrame;
class IDialogFrame;
class IProjectProgressFrame;
class QWidget;

class CFrameBookDialogs : public IFrameBookDialogs, public IFrameOpenDialogs {
public:
    // What the dialogs need of the frame, none of it owned and each of it
    // may be null: the window they open over (none: no parent), what the
    // progress window of a load asks of the frame (none: an open hands no
    // book over) and the frame as the link list sees it.
    struct SRoles {
        QWidget* parent = nullptr;
        IProjectProgressFrame* progress = nullptr;
        IDialogFrame* links = nullptr;
    };
    // The office's book-index path setting goes to the new-book dialog.
    CFrameBookDialogs(const SRoles& roles, const QString& bookIndexPath);
    // The frame's roles: its window, its open commands and an adapter of the
    // frame for the link list (owned). The frame may be null, as above.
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
    std::unique_ptr<CFrameDialogFrame> m_dialogFrame; // the frame's, with the frame's roles
    SRoles m_roles;
    QString m_bookIndexPath;
};
