#pragma once
// The modal window under which the book is written as a PDF (order or plain)
// or as JPEG page images: it runs the output worker on a thread, shows the
// progress, lets the user stop after a question and, after an order output,
// opens the service's order page.
//
// The dialog ends only on the worker's final report, or with IDCANCEL when
// the worker's thread ended without one, so the destructor's join returns
// at once. "Finished" is the worker's done report, not the bar at its end.

#include "platform/AppMessage.h"
#include "ui/CQVXDialog.h"

#include <functional>
#include <memory>
#include <thread>

class CProject;
class IOrderPageService;
class IOutputDialogFrame;
class IUiServices;
class QLabel;
class QProgressBar;
class QPushButton;
struct TOrderPageUser;
struct TOrderSignIn;
struct TPdfOutputJob;

class CDialogProgressPdf : public CQVXDialog, public CAppMessageHandler {
public:
    static constexpr int IDD = 481;
    // The worker run on the thread; by default the PDF or JPEG output.
    using Worker = std::function<int(std::shared_ptr<TPdfOutputJob>)>;

    // `messages` shows the reports and the stop question (not owned; null:
    // nothing is shown and the question answers as No).
    explicit CDialogProgressPdf(IUiServices* messages, QWidget* parent = nullptr);
    ~CDialogProgressPdf() override;

    // Before DoModal: the job the worker takes (its book, kind and path;
    // the dialog puts itself in as the receiver of the reports).
    void SetJob(const TPdfOutputJob& job);
    void SetJpeg(bool jpeg) { m_jpeg = jpeg; }
    // The order page's sources (not owned; without them the button does nothing).
    void SetOrderPage(IOutputDialogFrame* frame, IOrderPageService* service)
    {
        m_frame = frame;
        m_service = service;
    }
    void SetWorker(Worker worker) { m_worker = std::move(worker); }

    // Starts the worker and runs the window: IDOK after the OK button of a
    // finished output, IDCANCEL otherwise.
    int DoModal();

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The order page button.
    void OnOpenOrderPage();

protected:
    bool event(QEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void AskCancel();
    void Finish(int result);
    void OpenLinkPage(const TOrderPageUser& user);
    void OpenSignedInPage();
    bool SignIn(bool readServerInfo, TOrderSignIn* keys);
    int Show(int number, UINT type);
    void ShowText(const QString& text);

    IUiServices* m_messages;
    CProject* m_project = nullptr;
    QString m_path;
    bool m_plain = false;
    bool m_jpeg = false;
    IOutputDialogFrame* m_frame = nullptr;
    IOrderPageService* m_service = nullptr;
    Worker m_worker;

    std::thread m_thread;
    bool m_started = false;
    bool m_finished = false; // the done report arrived
    bool m_ended = false;
    bool m_asking = false;

    QLabel* m_status = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_orderPage = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_stop = nullptr;
};

// The query of the order page's LINK address: BIT=64, the four values
// percent-encoded, PARAM 0006 after a JPEG output and 0002 after a PDF.
QString BuildOrderLinkQuery(const TOrderPageUser& user, bool jpeg);
