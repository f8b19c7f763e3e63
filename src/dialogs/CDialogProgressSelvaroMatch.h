#pragma once
// The small modal window shown while the organizer matches the Selvaro photo
// list with its pages: a status line and a bar, no buttons. The match runs as
// the worker function given by the caller, on a thread of the dialog's own;
// it reports through the job record: kind 0 with the bar position, kind 1
// when the match has finished.
//
// The dialog ends only on kind 1 (IDOK) or, with IDCANCEL, once the worker
// returned without it; Escape and the close box do nothing, since the worker
// changes the organizer's pages until it returns. So the destructor's join
// returns at once.

#include "platform/AppMessage.h"
#include "ui/CQVXDialog.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <thread>

class QLabel;
class QProgressBar;

constexpr UINT WM_QVX_SELVAROMATCHPROGRESS = WM_APP + 0x84;

// What the worker gets: where its reports go. Shared by the dialog and the
// worker, so either may end first.
struct TQVXSelvaroMatchJob {
    QPointer<QObject> dialog;
    // Posts a report; false once the dialog is gone.
    bool Post(WPARAM kind, LPARAM value = 0) const
    {
        return dialog && PostAppMessage(dialog.data(), WM_QVX_SELVAROMATCHPROGRESS, kind, value);
    }
};

class CDialogProgressSelvaroMatch : public CQVXDialog, public CAppMessageHandler {
public:
    using Worker = std::function<void(std::shared_ptr<TQVXSelvaroMatchJob>)>;

    enum : WPARAM { kMatchProgress = 0, kMatchDone = 1 };

    explicit CDialogProgressSelvaroMatch(Worker worker, QWidget* parent = nullptr);
    ~CDialogProgressSelvaroMatch() override;

    // Starts the worker and runs the window: IDOK or IDCANCEL.
    int DoModal();
    // Whether a worker thread was started.
    bool IsWorkerStarted() const { return m_started; }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Finish(int result);

    Worker m_worker;
    std::thread m_thread;
    bool m_started = false;
    bool m_ended = false;
    QLabel* m_status = nullptr;
    QProgressBar* m_bar = nullptr;
};
