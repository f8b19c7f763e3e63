#pragma once
// The modal window under which the book is synchronised with its book queue
// on the maker's service: it runs the proof worker on a thread, shows a page
// counter, a status line and the progress, lets the user cancel after a
// question and turns the worker's final report into its result and, for
// failures, a message.
//
// The dialog ends only on the worker's final report, or with IDCANCEL when
// the worker's thread ended without one, so the destructor's join returns
// at once.

#include "platform/AppMessage.h"
#include "ui/CQVXDialog.h"

#include <functional>
#include <memory>
#include <thread>
#include <vector>

class CProject;
class IBookQueueClient;
class QLabel;
class QProgressBar;
class QPushButton;
struct TProofSyncJob;
struct TQVXSelectProofArea;
class IUiServices;

class CDialogProgressProof : public CQVXDialog, public CAppMessageHandler {
public:
    // The worker run on the thread; by default the proof synchronisation.
    using Worker = std::function<int(std::shared_ptr<TProofSyncJob>)>;

    // ui shows the window's boxes (not owned; null: none, a cancel is not
    // confirmed).
    explicit CDialogProgressProof(IUiServices* ui, QWidget* parent = nullptr);
    ~CDialogProgressProof() override;

    // Before DoModal: the active book and the signed-in client (not owned).
    void SetProject(CProject* project) { m_project = project; }
    void SetClient(IBookQueueClient* client) { m_client = client; }
    // Only these pages are sent.
    void SetPages(std::vector<int> pages);
    // Appends copies of the chosen proof areas.
    void AddSelectProofAreas(const std::vector<TQVXSelectProofArea>& areas);
    void SetWorker(Worker worker) { m_worker = std::move(worker); }

    // Starts the worker and runs the window: IDOK or IDCANCEL.
    int DoModal();

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    IUiServices* m_ui;
    int PagesToSend() const;
    void AskCancel();
    void OnRequestFailed();
    void Finish(int result);

    CProject* m_project = nullptr;
    IBookQueueClient* m_client = nullptr;
    bool m_pagesChosen = false;
    std::vector<int> m_pages;
    std::vector<TQVXSelectProofArea> m_areas;
    Worker m_worker;

    std::thread m_thread;
    bool m_started = false;
    bool m_ended = false;
    bool m_asking = false;

    QLabel* m_heading = nullptr;
    QLabel* m_counter = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
};
