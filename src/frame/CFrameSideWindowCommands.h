#pragma once
// The book-type conversion, the organizer and the automatic layout as the
// main frame runs them: it opens the two side windows, keeps the page states
// from before the organizer opened, and takes their outcome back (the
// organizer's pages or the kept states, the automatic layout's book attached
// as it is or carried onto a book of another page count). Built from the
// frame's book and page-window roles and the frame's book flow and modified
// mark (not owned; they outlive the group); the dialogs, window factory and
// questions come later (SetRoles), and until then the commands do nothing.

#include "autolayout/TQVXCaptionOption.h"
#include "foundation/CQVXConvertRule.h"
#include "frame/CFrameCommandTable.h"
#include "frame/IAutoLayoutWindow.h"
#include "frame/IOrganizerWindow.h"
#include "platform/WinTypes.h"

#include <QString>

#include <memory>
#include <vector>

class CKD_ThumbnailDataManager;
class CProject;
class CQVXLayerManager;
class CQVXProgressDlg;
class IFrameBookWindow;
class IFrameConvertDialogs;
class IFrameOrganizerPane;
class IFramePageWindowList;
class IFrameQuestions;
class IFrameSideWindows;
class IFrameBookState;

class CFrameSideWindowCommands : public IFrameCommandGroup {
public:
    CFrameSideWindowCommands(IFrameBookWindow& book, IFramePageWindowList& pages, IFrameBookState& state);
    ~CFrameSideWindowCommands() override;

    // The conversion dialogs, the factory of the two side windows and the
    // questions (not owned; they outlive the group). Without a factory no
    // side window opens.
    void SetRoles(IFrameConvertDialogs& dialogs, IFrameSideWindows& windows, IFrameQuestions& questions);
    // Commands ID_QVX_BOOK_CONVERT, ID_QVX_AUTO_LAYOUT, ID_QVX_SWITCH_TO_AUTO_LAYOUT and ID_QVX_SWITCH_TO_ORGANIZER.
    void Register(CFrameCommandTable& table) override;
    // The organizer pane the lookups read (not owned; null without one).
    void SetOrganizerPane(IFrameOrganizerPane* pane) { m_organizerPane = pane; }

    // Command ID_QVX_BOOK_CONVERT.
    void OnConvertBook();
    bool CopyPagesForConversion(const std::vector<WORD>& pagesToDrop);
    void PlaceCaptions(TQVXCaptionOption options);
    // The side windows' messages; false for other messages. A request to
    // open a side window that comes while a dialog waits for its answer (a
    // box a worker's result shows, a step posted before it came) waits for
    // the answer: posted again once no dialog is modal, so that no side
    // window comes up over the question.
    bool OnSideWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    static constexpr int kQuestionRecheckMs = 100;
    void OnOpenOrganizer(int startFlag, int fromConversion);
    void OnOrganizerClosed();
    void OnOpenAutoLayout(int startMode);
    LRESULT OnAutoLayoutFromOrganizer();
    void OnOpenAutoLayoutFiles();
    // wParam 1: the window was opened from the organizer (its flag may be
    // cleared by the time the message arrives).
    void OnAutoLayoutClosed(bool openedFromOrganizer);
    void OnAutoLayoutResult();
    bool BuildAutoLayoutPages();
    void OnRefreshPageThumbs();
    void OnRestorePageObjects();
    // Choice 102 of the template open: the opened template goes into a new
    // organizer window; false when no organizer could be made.
    bool OpenTemplateInOrganizer();
    // The automatic layout's book while its window exists, else the frame's.
    CProject* GetCurrentProject() const;
    void SetProgressAndPump(int position);
    // The organizer list the book keeps for the active page (the book's);
    // null when none.
    CKD_ThumbnailDataManager* GetActivePageThumbData() const;
    double GetOrganizerImageAngle(const QString& path) const;
    IOrganizerWindow* GetOrganizerWindow() const { return m_organizer; }
    IAutoLayoutWindow* GetAutoLayoutWindow() const { return m_autoLayout; }
    // Closes the automatic-layout window and forgets it; false when it
    // stayed open. Its closed notice still follows.
    bool CloseAutoLayoutWindow();
    int GetKeptPageStateCount() const { return int(m_keptPageStates.size()); }
    CProject* GetConvertTarget() const { return m_convertTarget.get(); }

private:
    bool AskAutoLayoutSave();
    IAutoLayoutWindow* MakeAutoLayoutWindow(TAutoLayoutOpening opening);
    void KeepPageStates();
    void StorePageThumbnails();
    void ReleaseBookForResult();
    void ShowNewBookPages();
    void EndConversion();
    void OpenConversionProgress();
    void CloseConversionProgress();
    void PostFrameMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // True (and the message posted again later) while a dialog is modal.
    bool WaitForTheQuestion(UINT message, WPARAM wParam, LPARAM lParam);

    IFrameBookWindow& m_book;
    IFramePageWindowList& m_pages;
    IFrameBookState& m_state;
    IFrameConvertDialogs* m_convertDialogs = nullptr; // not owned
    IFrameSideWindows* m_sideWindows = nullptr;       // not owned
    IFrameOrganizerPane* m_organizerPane = nullptr;   // not owned
    IFrameQuestions* m_questions = nullptr;           // not owned
    IOrganizerWindow* m_organizer = nullptr;          // not owned (see IFrameSideWindows)
    IAutoLayoutWindow* m_autoLayout = nullptr;        // not owned
    std::vector<std::unique_ptr<CQVXLayerManager>> m_keptPageStates;
    std::unique_ptr<CProject> m_convertTarget;
    std::unique_ptr<CProject> m_autoLayoutResult;
    std::vector<CQVXConvertRule> m_convertRules;
    std::unique_ptr<CQVXProgressDlg> m_progress;
    // A conversion from the organizer posted its reopening: the reopen flag
    // stays up until the new organizer has started.
    bool m_organizerReopenPending = false;
};
