/*
 * Sends a book's proof through a worker thread while a modal window shows a page counter, a status
 * line and a bar. DoModal packs the settings into a job and starts the thread; the worker's
 * reports reach OnAppMessage on the window's thread, and the final ones go through Finish, which
 * sets m_ended and closes. Cancelling only clears the book's proofRunning flag, so the window
 * stays until the worker answers or its thread ends. A dialog object serves one run.
 */
#include "dialogs/project/CDialogProgressProof.h"

#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/TextFormat.h"
#include "project/CProject.h"
#include "project/IBookQueueClient.h"
#include "project/ProofSyncThread.h"
#include "ui/UiServices.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int kBarEnd = 1000;
constexpr UINT kIconWarning = 0x30;

// The wParam of a report. Values 1 to 4 end the window; 0, 5 and 6 only update it, with lParam as
// the bar position for 0 and as a pointer to a QString for 5 and 6.
enum : WPARAM {
    kProofProgress = 0,
    kProofDone = 1,
    kProofRequestFailed = 2,
    kProofPageFailed = 3,
    kProofCancelled = 4,
    kProofCounterText = 5,
    kProofStatusText = 6,
};

QString Text(int number) { return GetFoundationMessageText(number); }

// "%s[%s]": the message with its detail in brackets.
void ShowWithDetail(IUiServices* services, int number, int detail)
{
    if (services)
        services->ShowMessageText(Text(number) + u'[' + Text(detail) + u']', MB_OK);
}

} // namespace

CDialogProgressProof::CDialogProgressProof(IUiServices* ui, QWidget* parent) : CQVXDialog(parent), m_ui(ui)
{
    SetTemplateSize(270, 90);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setGeometry(15, 20, 32, 32);
    m_heading = new QLabel(this);
    PlaceControl(m_heading, 36, 13, 200, 8);
    m_counter = new QLabel(this);
    m_counter->setObjectName(QStringLiteral("counter"));
    PlaceControl(m_counter, 36, 32, 29, 8);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    PlaceControl(m_status, 70, 32, 166, 8);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, kBarEnd);
    m_bar->setTextVisible(false);
    PlaceControl(m_bar, 44, 45, 180, 13);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setAutoDefault(false);
    PlaceControl(m_cancel, 102, 69, 65, 14);
    connect(m_cancel, &QPushButton::clicked, this, [this] { AskCancel(); });
}

CDialogProgressProof::~CDialogProgressProof()
{
    // Destroying a joinable std::thread terminates the program, and the thread's function uses
    // this dialog, so it must be over before the members go.
    if (m_thread.joinable())
        m_thread.join();
}

// The flag is kept apart from the list, so that an empty choice counts as 0 pages and not as no
// choice at all.
void CDialogProgressProof::SetPages(std::vector<int> pages)
{
    m_pagesChosen = true;
    m_pages = std::move(pages);
}

// Adds to what earlier calls gave and drops no duplicates: calls with 2 and 3 areas leave 5.
void CDialogProgressProof::AddSelectProofAreas(const std::vector<TQVXSelectProofArea>& areas)
{
    m_areas.insert(m_areas.end(), areas.begin(), areas.end());
}

// Only for the counter's first text. Chosen pages count first, then the pages flagged 1, then the
// whole book: flags 0, 1, 1 give 2, while a 12-page book with no flag set gives 12.
int CDialogProgressProof::PagesToSend() const
{
    if (m_pagesChosen)
        return int(m_pages.size());
    const auto flagged = std::count(m_project->proofUpdateFlags.begin(), m_project->proofUpdateFlags.end(), 1);
    return flagged > 0 ? int(flagged) : m_project->GetPageCount();
}

int CDialogProgressProof::DoModal()
{
    // m_started is never reset, so a second call returns IDCANCEL. Assigning a new thread to the
    // still joinable m_thread would terminate the program.
    if (!m_project || !m_client || m_started)
        return IDCANCEL;
    m_started = true;
    setWindowTitle(Text(kMsgProofSendingProof));
    m_heading->setText(Text(kMsgProofSendingPages));
    m_counter->setText(FormatText(Text(kMsgProofPageCount), {0, PagesToSend()}));
    m_status->clear();
    m_cancel->setText(Text(kMsgProofSendCancel));
    m_bar->setValue(0);

    // Set before the thread starts, so that the worker cannot find the value of an earlier run.
    // AskCancel sets it to 0 to ask for a stop.
    m_project->proofRunning.store(1);
    auto job = std::make_shared<TProofSyncJob>();
    // The job holds copies of the pages and areas but only borrowed pointers to the dialog, the
    // book and the client. Those must live until the destructor has joined the thread.
    job->dialog = this;
    job->project = m_project;
    job->client = m_client;
    job->areas = m_areas;
    job->pagesChosen = m_pagesChosen;
    if (m_pagesChosen)
        job->pages = m_pages;
    Worker worker = m_worker ? m_worker : Worker([](std::shared_ptr<TProofSyncJob> run) {
        return ProofSyncThread(std::move(run));
    });
    // The thread tells the dialog that it has ended after the worker's last
    // report, in the same queue, so a silent worker still ends the window.
    m_thread = std::thread([this, job, worker = std::move(worker)] {
        worker(job);
        // The queued call runs on the window's thread, where m_ended is written, so the flag needs
        // no lock. After a normal final report it finds m_ended set and does nothing.
        QMetaObject::invokeMethod(this, [this] {
            if (!m_ended)
                Finish(IDCANCEL);
        }, Qt::QueuedConnection);
    });
    return exec();
}

bool CDialogProgressProof::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

LRESULT CDialogProgressProof::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_QVX_PROOFPROGRESS || m_ended)
        return 0;
    switch (wParam) {
    case kProofProgress:
        m_bar->setValue(int(lParam));
        break;
    case kProofDone:
        m_project->proofDone = 1;
        Finish(IDOK);
        break;
    case kProofRequestFailed:
        OnRequestFailed();
        break;
    case kProofPageFailed:
        ShowWithDetail(m_ui, kMsgPageNotReady, kMsgConnectionFailed);
        Finish(IDCANCEL);
        break;
    case kProofCancelled:
        Finish(IDCANCEL);
        break;
    case kProofCounterText:
        // The label copies the text, so the string has to live only for the length of this call.
        if (lParam)
            m_counter->setText(*reinterpret_cast<const QString*>(lParam));
        break;
    case kProofStatusText:
        if (lParam)
            m_status->setText(*reinterpret_cast<const QString*>(lParam));
        break;
    default:
        break;
    }
    return 0;
}

// A failure the client has told the user of already gets no second message.
void CDialogProgressProof::OnRequestFailed()
{
    if (m_client->GetMessageText().isEmpty() && m_client->GetErrorCode().isEmpty())
        ShowWithDetail(m_ui, kMsgConnectionError, m_client->IsReplyNotRead() ? kMsgNoReply : kMsgConnectionFailed);
    Finish(IDCANCEL);
}

// m_ended is set before closing, so later reports and cancel clicks are ignored. QDialog::done is
// called directly because reject() here only asks the question.
void CDialogProgressProof::Finish(int result)
{
    m_ended = true;
    m_cancel->setEnabled(false);
    QDialog::done(result);
}

// The worker is not paused here, so its final report can arrive while the question is open; hence
// the second look at m_ended after the answer. Without services the answer is No, and the user
// cannot stop the run.
void CDialogProgressProof::AskCancel()
{
    if (m_ended || m_asking || !m_started)
        return;
    m_asking = true;
    IUiServices* services = m_ui;
    const int answer = services ? services->ShowMessage(kMsgProofStopSending, MB_YESNO | kIconWarning) : IDNO;
    if (answer == IDYES && !m_ended)
        m_project->proofRunning.store(0);
    m_asking = false;
}

void CDialogProgressProof::reject()
{
    AskCancel();
}

void CDialogProgressProof::keyPressEvent(QKeyEvent* event)
{
    // Swallowed before QDialog can turn it into reject(), so Escape does not even ask.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CQVXDialog::keyPressEvent(event);
}

void CDialogProgressProof::closeEvent(QCloseEvent* event)
{
    // The window stays open after a Yes too, until the worker has reported.
    event->ignore();
    AskCancel();
}
