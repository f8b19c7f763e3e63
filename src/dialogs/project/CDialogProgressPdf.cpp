/*
 * Runs one PDF or JPEG output on a worker thread behind a modal progress window, then offers the
 * order page in the browser. DoModal starts the worker, whose reports come back as application
 * messages on the GUI thread and move the window between its states. m_finished means the output
 * succeeded and the window waits for the user; m_ended means the window is closing, and later
 * reports are ignored. A stop request only clears the project's outputRunning flag, so the window
 * closes when the worker reports or returns.
 */
#include "dialogs/project/CDialogProgressPdf.h"

#include "dialogs/project/IOrderPageService.h"
#include "dialogs/project/IOutputDialogFrame.h"
#include "foundation/Base64AndDigests.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/TextFormat.h"
#include "project/CProject.h"
#include "project/JpegOutputThread.h"
#include "project/PdfOutputThread.h"
#include "ui/UiServices.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

#include <algorithm>

namespace {

constexpr int kBarEnd = 1000;
constexpr UINT kIconError = 0x10;
constexpr UINT kIconWarning = 0x30;

// The report kinds carried in wParam; only kOutputProgress uses lParam, as a bar position from 0
// to kBarEnd.
enum : WPARAM {
    kOutputProgress = 0,
    kOutputDone = 1,
    kOutputFailed = 2,
    kOutputCancelled = 3,
};

QString Text(int number) { return GetFoundationMessageText(number); }

QString Encoded(QString value)
{
    // The plus sign is replaced after the general encoding, so that the percent sign added here is
    // not encoded a second time.
    UrlEncodeReservedChars(value);
    // A plus sign in a query reads as a space.
    value.replace(u'+', QStringLiteral("%2B"));
    return value;
}

// Only pages over https are opened.
bool IsSecurePage(const QString& address)
{
    // A relative address, an empty one or one without a host, such as "https:page", is refused as
    // well.
    const QUrl url(address);
    return url.isValid() && url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0 &&
           !url.host().isEmpty();
}

// Runs `work` off the GUI thread while the GUI thread keeps handling events.
template <typename Work>
void RunOffGuiThread(Work work)
{
    // The quit call is queued to guard, which lives on the GUI thread. If the work ends before
    // exec starts, the call waits in the queue and still ends the loop. The join comes before
    // guard and loop are destroyed, and it makes everything the work wrote visible to the caller.
    QEventLoop loop;
    QObject guard;
    std::thread thread([&] {
        work();
        QMetaObject::invokeMethod(&guard, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    thread.join();
}

} // namespace

QString BuildOrderLinkQuery(const TOrderPageUser& user, bool jpeg)
{
    const QString userId = user.officeType == 0 ? user.userId : user.userIdSecondKind;
    // All values go into one arg call, which fills the markers in a single pass. With chained
    // calls an encoded "a%2Bb" would be taken to contain the marker %2 and be overwritten by the
    // next value.
    return QStringLiteral("CMD=LINK&OS=W&BIT=64&USERID=%1&OFFICE=%2&LANG=%3&QVXV=%4&PARAM=%5")
        .arg(Encoded(userId), Encoded(user.officeId), Encoded(user.languageId), Encoded(user.version),
             jpeg ? QStringLiteral("0006") : QStringLiteral("0002"));
}

int CDialogProgressPdf::Show(int number, UINT type)
{
    // Without a message service the answer is IDCANCEL, so a question that could not be shown
    // never counts as Yes.
    return m_messages ? m_messages->ShowMessage(number, type) : IDCANCEL;
}

void CDialogProgressPdf::ShowText(const QString& text)
{
    if (m_messages)
        m_messages->ShowMessageText(text, MB_OK);
}

CDialogProgressPdf::CDialogProgressPdf(IUiServices* messages, QWidget* parent)
    : CQVXDialog(parent), m_messages(messages)
{
    SetTemplateSize(270, 90);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    PlaceControl(icon, 7, 7, 21, 20);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    PlaceControl(m_status, 44, 15, 197, 20);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, kBarEnd);
    m_bar->setTextVisible(false);
    PlaceControl(m_bar, 44, 45, 180, 13);
    m_orderPage = new QPushButton(this);
    m_orderPage->setObjectName(QStringLiteral("orderPage"));
    PlaceControl(m_orderPage, 11, 69, 90, 14);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("ok"));
    PlaceControl(m_ok, 114, 69, 65, 14);
    m_stop = new QPushButton(this);
    m_stop->setObjectName(QStringLiteral("stop"));
    PlaceControl(m_stop, 192, 69, 65, 14);
    // Qt makes push buttons in a dialog auto-default, which would let Enter press one of them.
    for (QPushButton* button : {m_orderPage, m_ok, m_stop})
        button->setAutoDefault(false);
    connect(m_orderPage, &QPushButton::clicked, this, [this] { OnOpenOrderPage(); });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (m_finished && !m_ended)
            Finish(IDOK);
    });
    connect(m_stop, &QPushButton::clicked, this, [this] { AskCancel(); });
}

CDialogProgressPdf::~CDialogProgressPdf()
{
    // The window can close on a report while the thread is still running its last steps.
    // Destroying a joinable std::thread ends the program, so the destructor waits for it.
    if (m_thread.joinable())
        m_thread.join();
}

void CDialogProgressPdf::SetJob(const TPdfOutputJob& job)
{
    // The job's dialog field is not taken over, as DoModal builds its own job. The project pointer
    // is kept as it is and must stay valid until the worker has ended.
    m_project = job.project;
    m_plain = job.plain != 0;
    m_path = job.outputPath;
}

int CDialogProgressPdf::DoModal()
{
    // One dialog object serves one run: a second call, or a call without a project, returns
    // IDCANCEL and starts nothing.
    if (!m_project || m_started)
        return IDCANCEL;
    m_started = true;
    setWindowTitle(Text(m_jpeg ? kMsgProgressCaptionJpeg : kMsgProgressCaptionPdf));
    m_status->setText(Text(m_jpeg ? kMsgProgressStatusJpeg : kMsgProgressStatusPdf));
    const bool connected = m_frame && m_frame->GetOrderPageUser().connectServer == 1;
    m_orderPage->setText(Text(connected ? kMsgProgressSignInOrder : kMsgProgressOrderPage));
    m_ok->setText(Text(kMsgProgressOk));
    m_stop->setText(Text(kMsgProgressProgressPdfStop));
    m_orderPage->setVisible(!m_plain);
    m_orderPage->setEnabled(false);
    m_ok->setEnabled(false);
    m_stop->setEnabled(true);
    m_bar->setValue(0);

    // Set before the thread starts, so that the worker does not find the flag still cleared from
    // an earlier stop.
    m_project->outputRunning.store(1);
    // Shared ownership keeps the job alive for as long as the worker holds it.
    auto job = std::make_shared<TPdfOutputJob>();
    job->dialog = this;
    job->project = m_project;
    job->plain = m_plain ? 1 : 0;
    job->outputPath = m_path;
    Worker worker = m_worker;
    if (!worker) {
        if (m_jpeg)
            worker = [](std::shared_ptr<TPdfOutputJob> run) { return OutputJpegThread(std::move(run)); };
        else
            worker = [](std::shared_ptr<TPdfOutputJob> run) { return OutputPdfThread(std::move(run)); };
    }
    // The thread tells the dialog that it has ended after the worker's last
    // report, in the same queue, so a silent worker still ends the window.
    m_thread = std::thread([this, job, worker = std::move(worker)] {
        worker(job);
        // After a success m_finished is set and the window stays open for the user; after a
        // failure or a cancel m_ended is set and nothing is left to do.
        QMetaObject::invokeMethod(this, [this] {
            if (!m_ended && !m_finished)
                Finish(IDCANCEL);
        }, Qt::QueuedConnection);
    });
    return exec();
}

bool CDialogProgressPdf::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

LRESULT CDialogProgressPdf::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A report that arrives after the final one must not move the bar or close the window again.
    if (message != WM_QVX_OUTPUTPROGRESS || m_ended || m_finished)
        return 0;
    switch (wParam) {
    case kOutputProgress:
        // Clamped before the narrowing to int: 1200 shows as 1000 and -5 as 0.
        m_bar->setValue(int(std::clamp<LPARAM>(lParam, 0, kBarEnd)));
        break;
    case kOutputDone:
        m_finished = true;
        m_bar->setValue(kBarEnd);
        m_orderPage->setEnabled(true);
        m_ok->setEnabled(true);
        m_stop->setEnabled(false);
        m_status->setText(
            Text(m_jpeg ? kMsgOutputDoneJpeg : (m_plain ? kMsgOutputDonePlainPdf : kMsgOutputDoneOrderPdf)));
        break;
    case kOutputFailed:
        // Set before the message is shown, because events may be handled while it is open, and the
        // thread's closing call would then finish the window underneath it.
        m_ended = true;
        Show(m_jpeg ? kMsgOutputFailedJpeg : kMsgOutputFailedPdf, MB_OK | kIconError);
        Finish(IDCANCEL);
        break;
    case kOutputCancelled:
        Finish(IDCANCEL);
        break;
    default:
        break;
    }
    return 0;
}

void CDialogProgressPdf::Finish(int result)
{
    m_ended = true;
    m_stop->setEnabled(false);
    // Calls the base class's done directly, since reject is overridden here and would ask the user
    // again.
    QDialog::done(result);
}

// The worker runs on while the question is open. Yes after the final report
// changes nothing: the worker has removed its own temporary file.
void CDialogProgressPdf::AskCancel()
{
    if (m_ended || m_asking || !m_started || m_finished)
        return;
    // Blocks a second question while the first is open, for instance from the close box.
    m_asking = true;
    const int answer = Show(m_jpeg ? kMsgOutputAskStopJpeg : kMsgOutputAskStopPdf, MB_YESNO | kIconWarning);
    // The flags are tested again because the output may have ended while the question was open.
    // Yes does not close the window; that follows from the worker's cancel report or its end.
    if (answer == IDYES && !m_ended && !m_finished)
        m_project->outputRunning.store(0);
    m_asking = false;
}

void CDialogProgressPdf::reject()
{
    // After a success there is nothing left to stop, so closing needs no question. The result is
    // IDCANCEL, whereas the OK button gives IDOK.
    if (m_finished && !m_ended) {
        Finish(IDCANCEL);
        return;
    }
    AskCancel();
}

void CDialogProgressPdf::keyPressEvent(QKeyEvent* event)
{
    // Swallowed here because QDialog turns Escape into reject, which would open the stop question.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CQVXDialog::keyPressEvent(event);
}

void CDialogProgressPdf::closeEvent(QCloseEvent* event)
{
    // The close event is refused first, so the window disappears only through Finish.
    event->ignore();
    reject();
}

void CDialogProgressPdf::OnOpenOrderPage()
{
    if (!m_frame || !m_service || !m_finished || m_plain)
        return;
    // Read anew at each click, since the user options may have changed the account since the
    // button got its text.
    const TOrderPageUser user = m_frame->GetOrderPageUser();
    if (user.connectServer != 1) {
        OpenLinkPage(user);
        return;
    }
    // A missing password is reported before any connection is tried; leaving the options without
    // success gives up.
    if (!user.passwordStored) {
        Show(kMsgSignInMissing, MB_OK);
        if (!m_frame->RunUserOptions())
            return;
    }
    OpenSignedInPage();
}

void CDialogProgressPdf::OpenLinkPage(const TOrderPageUser& user)
{
    const QString address = m_service->BuildLinkAddress(BuildOrderLinkQuery(user, m_jpeg));
    // The service has told the user already that it cannot be reached.
    if (address.isEmpty() && !m_service->GetMessageText().isEmpty())
        return;
    // An empty address with no message from the service gets this far, fails the https test and is
    // reported here.
    if (!IsSecurePage(address) || !m_service->OpenServicePage(address))
        Show(kMsgProgramNotStarted, MB_OK);
}

bool CDialogProgressPdf::SignIn(bool readServerInfo, TOrderSignIn* keys)
{
    bool signedIn = false;
    // The service calls may block, so they run on a helper thread; signedIn and keys are read only
    // after it has been joined.
    RunOffGuiThread([&] {
        if (readServerInfo)
            m_service->ReadServerInfo();
        signedIn = m_service->SignIn(keys);
    });
    return signedIn;
}

void CDialogProgressPdf::OpenSignedInPage()
{
    // The server info is read on the first try only; later rounds repeat just the sign-in, with
    // fresh keys.
    bool readServerInfo = true;
    for (;;) {
        TOrderSignIn keys;
        const bool signedIn = SignIn(readServerInfo, &keys);
        readServerInfo = false;
        if (signedIn) {
            QString address = m_service->GetTargetUrl(m_jpeg ? QStringLiteral("upload_jpg") : QStringLiteral("upload"));
            // The placeholders are filled before the https test, so the test sees the very address
            // that is opened.
            address.replace(QStringLiteral("{session_id}"), keys.sessionId);
            address.replace(QStringLiteral("{access_key}"), keys.accessKey);
            if (!IsSecurePage(address) || !m_service->OpenServicePage(address))
                Show(kMsgProgramNotStarted, MB_OK);
            return;
        }
        // A message text from the service ends the attempt without a second message here.
        if (!m_service->GetMessageText().isEmpty())
            return;
        QString text = Text(kMsgSignInFailed);
        const QString code = m_service->GetErrorCode();
        // An unread reply takes precedence over an error code. With code "E7" the text ends in the
        // error-code label in brackets followed by "[E7]"; with neither, the connection is named
        // as the cause.
        if (m_service->IsReplyNotRead())
            text += u'[' + Text(kMsgNoReply) + u']';
        else if (!code.isEmpty())
            text += u'[' + Text(kMsgErrorCode) + QStringLiteral("][") + code + u']';
        else
            text += u'[' + Text(kMsgConnectionFailed) + u']';
        ShowText(text);
        // Confirming the options leads to another sign-in; this repeats until one succeeds, the
        // service reports a message of its own or the user declines.
        if (!m_frame->RunUserOptions())
            return;
    }
}
