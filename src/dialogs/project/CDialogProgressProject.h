#pragma once
// The modal window under which a whole book is saved, opened or has the
// pages of its page-set form loaded. It runs the job's worker on a thread,
// shows the worker's progress, lets the user cancel after a question and
// turns the worker's final report into its result (IDOK or IDCANCEL) and
// the messages for the user. An opened book stays the dialog's until its
// caller takes it, so nothing the messages' loops do can free it under the
// dialog.
//
// The job record is shared with the worker. The dialog ends only on the
// worker's final report, or with IDCANCEL when the worker's thread ended
// without one, so the destructor's join returns at once.

#include "platform/AppMessage.h"
#include "ui/CQVXDialog.h"

#include <QString>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

class CProject;
class CProjectOpenRun;
class IProjectProgressFrame;
class QLabel;
class QProgressBar;
class QPushButton;
struct TQVXProjectThreadParam;
class IUiServices;

class CDialogProgressProject : public CQVXDialog, public CAppMessageHandler {
public:
    // The worker run on the thread; by default the one of the mode.
    using Worker = std::function<int(const std::shared_ptr<TQVXProjectThreadParam>&)>;

    // `frame` (not owned) may be null for saves, which need nothing of it.
    // ui shows the window's boxes (not owned; null: none, a cancel is not
    // confirmed).
    CDialogProgressProject(IProjectProgressFrame* frame, IUiServices* ui, QWidget* parent = nullptr);
    ~CDialogProgressProject() override;

    // Before DoModal. Modes 0 and 1 save `project` (not owned) to `path`;
    // mode 2 opens `path` into the book given by SetOpenBook; modes 3 and 4
    // load the pages of the page-set book `project`.
    void SetMode(int mode) { m_mode = mode; }
    void SetProject(CProject* project) { m_project = project; }
    // Mode 2: the new empty book the worker fills; TakeOpenBook gives it
    // back, otherwise the dialog destroys it.
    void SetOpenBook(std::unique_ptr<CProject> book);
    void SetPath(const QString& path) { m_path = path; }
    // The save style the book had when the save command started.
    void SetPreviousStyle(int style) { m_previousStyle = style; }
    // Mode 4: the page indices to load.
    void SetChosenPages(std::vector<int> pages) { m_chosenPages = std::move(pages); }
    void SetWorker(Worker worker) { m_worker = std::move(worker); }
    // Mode 2 instead of SetOpenBook and SetPath: an open begun before the
    // window (its book, job and thread taken over); the window shows it from
    // where it is and starts no worker of its own.
    void SetOpenRun(CProjectOpenRun& run);

    // Starts the worker (or takes the reports of the one begun before) and
    // runs the window: IDOK or IDCANCEL.
    int DoModal();

    // The page import's result the open worker reported (0 until then).
    int GetImportResult() const { return m_importResult; }
    // Modes 3 and 4: the pages that failed to load, in the order met.
    const std::vector<int>& GetFailedPages() const { return m_failedPages; }
    // After DoModal: the book of an open (read after IDOK, as the worker
    // left it otherwise); waits for the worker's thread.
    std::unique_ptr<CProject> TakeOpenBook();
    // The job record the worker shares (null before DoModal).
    TQVXProjectThreadParam* GetJob() const { return m_job.get(); }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool IsSave() const { return m_mode == 0 || m_mode == 1; }
    void StartWorker();
    void AskCancel();
    void OnWorkerEnded();
    void OnFinished();
    void OnFailed();
    void OnPagesLoaded();
    void ShowOpenMessages(bool unconditionally);
    void Finish(int result, int statusText);

    IProjectProgressFrame* m_frame;
    IUiServices* m_ui;
    int m_mode = -1;
    CProject* m_project = nullptr;
    std::unique_ptr<CProject> m_openBook;
    QString m_path;
    int m_previousStyle = 0;
    std::vector<int> m_chosenPages;
    Worker m_worker;
    int m_importResult = 0;
    std::vector<int> m_failedPages;

    std::shared_ptr<TQVXProjectThreadParam> m_job;
    std::thread m_thread;
    bool m_ended = false;
    bool m_asking = false;

    QLabel* m_status = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
