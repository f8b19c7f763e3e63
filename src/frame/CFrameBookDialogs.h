#pragma once
// The frame's book dialogs over the program's own dialogs.

#include "frame/IFrameBookDialogs.h"
#include "frame/IFrameOpenDialogs.h"

#include <QString>

#include <functional>
#include <memory>

class CDialogProgressProject;
class CFrameDialogFrame;
class CMainFrame;
class IDialogFrame;
class IProjectSettings;
class IUiServices;
class IProjectProgressFrame;
class QWidget;

class CFrameBookDialogs : public IFrameBookDialogs, public IFrameOpenDialogs {
public:
    // What the dialogs need of the frame, none of it owned and each of it
    // may be null: the window they open over (none: no parent), what the
    // progress window of a load asks of the frame (none: an open hands no
    // book over) and the frame as the link list sees it.
    struct TRoles {
        QWidget* parent = nullptr;
        IProjectProgressFrame* progress = nullptr;
        IDialogFrame* links = nullptr;
        // The dialogs' message boxes; none: no boxes, questions cancelled.
        IUiServices* ui = nullptr;
    };
    // The book-index path of the office chosen now, asked at each new book
    // (the office may change in the options).
    using TBookIndexSource = std::function<QString()>;
    CFrameBookDialogs(const TRoles& roles, TBookIndexSource bookIndexPath);
    // The frame's roles: its window, its open commands and an adapter of the
    // frame for the link list (owned), which preselects the program's save
    // style (settings, not owned), and the program's message boxes (ui, not
    // owned). The frame and ui may be null, as above.
    CFrameBookDialogs(CMainFrame* frame, const IProjectSettings& settings, IUiServices* ui,
                      TBookIndexSource bookIndexPath);
    ~CFrameBookDialogs() override;

    // IFrameBookDialogs
    std::unique_ptr<CProject> AskNewProject(const QString& dataRoot) override;
    TProjectOpenResult RunProjectOpen(std::unique_ptr<CProject> book, const QString& path) override;
    TProjectOpenResult RunStartedProjectOpen(CProjectOpenRun& run) override;
    TProjectLoadResult RunPageLoad(int mode, CProject& book, const std::vector<int>& chosenPages) override;
    int AskStartGuide() override;
    int AskSelvaroChoice() override;

    // IFrameOpenDialogs
    bool AskOpenBookName(const TOpenBookNameRequest& request, TOpenBookName* result) override;
    int AskTemplateChoice() override;
    void ShowImageLinkList() override;
    int AskMultiGuide() override;
    // The page list of an M-variant book: the pages chosen to load and those
    // that remain unread.
    void AskMultiPages(const CProject& book, std::vector<int>* chosen, std::vector<int>* remaining) override;

private:
    // The open's window run, with the book it read.
    static TProjectOpenResult RunOpenWindow(CDialogProgressProject& dialog);

    std::unique_ptr<CFrameDialogFrame> m_dialogFrame; // the frame's, with the frame's roles
    TRoles m_roles;
    TBookIndexSource m_bookIndexPath;
};
