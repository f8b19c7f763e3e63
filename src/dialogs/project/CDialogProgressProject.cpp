/*
 * Runs a save, an open or a page load on a worker thread while a modal window shows how far it is.
 * Window and worker share one job record; the worker's reports come back as messages through
 * event() to OnAppMessage, and each final one passes through Finish, which sets m_ended so that
 * later reports are dropped. A stop is only a request: AskCancel clears the book's running flag,
 * and the window stays until the worker reports or its thread ends. The setters belong before
 * DoModal, and an opened book is fetched with TakeOpenBook after it.
 */
#include "dialogs/project/CDialogProgressProject.h"

#include "dialogs/IProjectProgressFrame.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "platform/TextFormat.h"
#include "project/CProject.h"
#include "project/PageSetLoadThread.h"
#include "project/ProjectOpenThread.h"
#include "project/ProjectSaveThread.h"
#include "project/TQVXProjectThreadParam.h"
#include "ui/UiServices.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace {

// The job's error code that OnFailed answers with the disk-full message, without looking for a
// missing picture.
constexpr int kFullDiskCode = 13;
// Position reports go to the bar unscaled, so the worker counts in thousandths: 250 fills a
// quarter.
constexpr int kBarEnd = 1000;
constexpr UINT kIconError = 0x10;
constexpr UINT kIconWarning = 0x30;

QString Text(int number) { return GetFoundationMessageText(number); }

// Without services the answer is IDCANCEL, which AskCancel does not take for IDYES, so the worker
// runs on.
int ShowBox(IUiServices* ui, int number, UINT type)
{
    return ui ? ui->ShowMessage(number, type) : IDCANCEL;
}

} // namespace

CDialogProgressProject::CDialogProgressProject(IProjectProgressFrame* frame, IUiServices* ui, QWidget* parent)
    : CQVXDialog(parent), m_frame(frame), m_ui(ui)
{
    SetTemplateSize(229, 74);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    PlaceControl(icon, 7, 7, 21, 20);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    PlaceControl(m_status, 36, 9, 186, 16);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, kBarEnd);
    m_bar->setTextVisible(false);
    PlaceControl(m_bar, 36, 29, 186, 12);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("ok"));
    PlaceControl(m_ok, 88, 52, 64, 15);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    PlaceControl(m_cancel, 158, 52, 64, 15);
    // Qt makes the buttons of a dialog auto-default, and Enter would then press one of them, such
    // as the one that asks to stop.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (!m_ended)
            return;
        QDialog::done(IDOK);
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] { AskCancel(); });
}

CDialogProgressProject::~CDialogProgressProject()
{
    // The receiver is detached first, so that the worker has no dialog to report to while the join
    // waits. The join itself is needed because destroying a joinable std::thread terminates the
    // program.
    if (m_job)
        m_job->DetachReceiver();
    if (m_thread.joinable())
        m_thread.join();
}

// m_project only borrows the book. It still points to the same object after TakeOpenBook has moved
// the ownership out, for as long as the caller keeps the book.
void CDialogProgressProject::SetOpenBook(std::unique_ptr<CProject> book)
{
    m_openBook = std::move(book);
    m_project = m_openBook.get();
}

// Leaves both m_job and a joinable m_thread behind before DoModal, which is how DoModal tells an
// open taken over from one it must start itself.
void CDialogProgressProject::SetOpenRun(CProjectOpenRun& run)
{
    m_mode = kProjectModeOpen;
    m_path = run.GetPath();
    SetOpenBook(run.TakeBook());
    m_job = run.GetJob();
    m_thread = run.TakeThread();
}

std::unique_ptr<CProject> CDialogProgressProject::TakeOpenBook()
{
    // The worker has reported by now, so the join returns at once.
    if (m_thread.joinable())
        m_thread.join();
    return std::move(m_openBook);
}

int CDialogProgressProject::DoModal()
{
    // A job of its own means an open taken over, whose worker runs already.
    const bool running = m_job && m_thread.joinable();
    // A job without a joinable thread has nobody left to send the report that ends the window, so
    // the window is not shown. This is the case when DoModal is called again after TakeOpenBook
    // has joined the thread.
    if (!m_project || (m_job && !running))
        return IDCANCEL;
    setWindowTitle(Text(IsSave() ? kMsgProgressPreparingBook : kMsgProgressReadingLayouts));
    m_status->setText(Text(kMsgProgressWait));
    m_ok->setText(Text(IsSave() ? kMsgProgressOpen : kMsgProgressOpening));
    m_cancel->setText(Text(IsSave() ? kMsgProgressCancel : kMsgProgressProgressProjectStop));
    m_ok->setEnabled(false);
    m_cancel->setEnabled(true);
    m_bar->setValue(0);
    if (running)
        m_job->SetReceiver(this);
    else
        StartWorker();
    return exec();
}

void CDialogProgressProject::StartWorker()
{
    // The settings are copied into the record, and both threads hold a reference to it, so it
    // lives until the later of the two lets go. The receiver is set before the thread starts, so
    // that the first report has somewhere to go.
    m_job = std::make_shared<TQVXProjectThreadParam>();
    m_job->project = m_project;
    m_job->mode = m_mode;
    m_job->filePath = m_path;
    m_job->previousStyle = m_previousStyle;
    m_job->chosenPages = m_chosenPages;
    // The window thread only shows the progress: what attaching the book
    // read needs is done by the worker.
    if (m_mode == kProjectModeOpen)
        m_job->afterOpen = PrepareOpenedBook;
    m_job->SetReceiver(this);

    Worker worker = m_worker;
    if (!worker) {
        if (IsSave()) {
            // Read here on the window's thread and captured by value, so a later change of the
            // book's save style cannot switch the save routine.
            const bool pageSet = m_project->saveStyle == QVXSAVESTYLE_PAGE_SET;
            worker = [pageSet](const std::shared_ptr<TQVXProjectThreadParam>& job) {
                return pageSet ? SaveMultiProjectThreadProc(job) : SaveProjectThreadProc(job);
            };
        } else if (m_mode == kProjectModeOpen) {
            worker = [](const std::shared_ptr<TQVXProjectThreadParam>& job) {
                // hardware_concurrency() may return 0 when the count is unknown; the worker then
                // gets 1, while 8 stays 8.
                return OpenProjectThreadProc(job, int(std::max(1u, std::thread::hardware_concurrency())));
            };
        } else {
            worker = [](const std::shared_ptr<TQVXProjectThreadParam>& job) {
                return LoadMultiProjectPagesThreadProc(job);
            };
        }
    }

    // Set before the thread exists. Set afterwards, it could be missed by a quick worker or
    // overwrite a change the worker had made.
    m_project->projectWorkerRunning.store(1);
    // The thread tells the dialog that it has ended after the worker's last
    // report, in the same queue, so a silent worker still ends the window.
    m_thread = std::thread([job = m_job, worker = std::move(worker)] {
        worker(job);
        job->Post(kProjectProgressWorkerEnded);
    });
}

bool CDialogProgressProject::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

LRESULT CDialogProgressProject::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // After a final report the thread's own end message still arrives; m_ended makes it a no-op,
    // so the result stays as it was set.
    if (message != WM_QVX_PROJECTPROGRESS || m_ended)
        return 0;
    switch (wParam) {
    case kProjectProgressPosition:
        m_bar->setValue(int(lParam));
        break;
    case kProjectProgressDone:
        OnFinished();
        break;
    case kProjectProgressFailed:
        OnFailed();
        break;
    case kProjectProgressCancelled:
        Finish(IDCANCEL, 0);
        break;
    case kProjectProgressImportResult:
        // Only kept for GetImportResult; the window runs on until a final report.
        m_importResult = int(lParam);
        break;
    case kProjectProgressPagesLoaded:
        OnPagesLoaded();
        break;
    case kProjectProgressWorkerEnded:
        OnWorkerEnded();
        break;
    default:
        break;
    }
    return 0;
}

// The book's openFinished is settled before the messages and before the window closes, so whatever
// reacts to either finds it up to date. An open sets it to 1, a save sets it to 0.
void CDialogProgressProject::OnFinished()
{
    CProject* book = m_project;
    // A template is a copy: saving one leaves the book as it was.
    if (!IsSave())
        book->openFinished = 1;
    else if (book->saveStyle != QVXSAVESTYLE_PAGE_TEMPLATE)
        book->openFinished = 0;
    if (m_mode == kProjectModeOpen && m_frame && book->saveStyle == QVXSAVESTYLE_PAGE_SET)
        m_frame->ClearPropertyToolbarRefresh();
    m_bar->setValue(kBarEnd);
    ShowOpenMessages(false);
    Finish(IDOK, IsSave() ? kMsgProgressBookReady : kMsgProgressDone);
}

void CDialogProgressProject::OnPagesLoaded()
{
    m_project->openFinished = 1;
    m_bar->setValue(kBarEnd);
    ShowOpenMessages(true);
    Finish(IDOK, kMsgProgressDone);
}

// For a page-set book the open message and the conversion request wait for
// its pages, unless the file was a template.
void CDialogProgressProject::ShowOpenMessages(bool unconditionally)
{
    CProject* book = m_project;
    if (book->fontsReplaced)
        book->ShowFontReplacedMessage();
    const bool asTemplate = m_frame && m_frame->LastOpenWasTemplate();
    // A page-set book opened normally stops here, with at most the font message shown.
    // OnPagesLoaded passes true when the pages are in and so gets past this line.
    if (!unconditionally && !asTemplate && book->saveStyle == QVXSAVESTYLE_PAGE_SET)
        return;
    if (book->bookOpenMessagePending)
        book->ShowBookOpenMessage();
    if (book->conversionAllowed && m_frame)
        m_frame->PostBookConvert();
}

// An open or page load ends with the restore text, and only the two header codes get a box here. A
// save tries its causes in order: full disk, missing picture, then the general write failure.
void CDialogProgressProject::OnFailed()
{
    if (!IsSave()) {
        // A file refused by its header is told here, in its own words.
        const int code = m_job->errorCode.load();
        if (m_mode == kProjectModeOpen && (code == kMsgProjectOpenNewerFormat || code == kMsgProjectOpenNotABook))
            ShowBox(m_ui, code, MB_OK | kIconError);
        Finish(IDCANCEL, kMsgRestoreFailed);
        return;
    }
    m_status->setText(Text(kMsgSaveFailed));
    if (m_job->errorCode.load() == kFullDiskCode) {
        ShowBox(m_ui, kMsgDiskFull, MB_OK | kIconError);
    } else {
        // The missing picture is looked for in the book that was saved.
        CProject* book = m_project;
        const QString missing = book->FindMissingImage();
        if (!missing.isEmpty() && book->saveStyle != QVXSAVESTYLE_LINKED) {
            if (m_ui)
                m_ui->ShowMessageText(FormatText(Text(kMsgDefinitionPictureMissingSaveBook), {missing}),
                                      MB_OK | kIconError);
            // The book is left with the linked style. If a further save fails over the same
            // picture, the test above no longer holds and the general message is shown instead.
            book->saveStyle = QVXSAVESTYLE_LINKED;
        } else {
            ShowBox(m_ui, kMsgWriteBookFailed, MB_OK | kIconError);
        }
    }
    Finish(IDCANCEL, kMsgSaveFailed);
}

// The single way out for worker reports. m_ended comes first so that nothing handled later counts
// as news, and the failed pages are copied out of the job for the getter. A statusText of 0 leaves
// the status line alone. QDialog::done is called directly because reject() here only asks the stop
// question.
void CDialogProgressProject::Finish(int result, int statusText)
{
    m_ended = true;
    if (m_job)
        m_failedPages = m_job->failedPages;
    if (statusText)
        m_status->setText(Text(statusText));
    m_ok->setEnabled(true);
    m_cancel->setEnabled(false);
    QDialog::done(result);
}

void CDialogProgressProject::OnWorkerEnded()
{
    if (m_ended)
        return;
    Finish(IDCANCEL, 0);
}

// The question runs its own message loop, so m_asking keeps a second click or the close box from
// opening another one. The worker is paused meanwhile and resumed after either answer; left
// paused, it could not go on to notice the stop. Yes only clears the flag, and the window closes
// on the worker's report.
void CDialogProgressProject::AskCancel()
{
    if (m_ended || m_asking || !m_job)
        return;
    m_asking = true;
    m_job->SetPaused(true);
    const int answer = ShowBox(m_ui, kMsgProgressStopNow, MB_YESNO | kIconWarning);
    // A final report handled during the question has ended the job already.
    if (answer == IDYES && !m_ended)
        m_project->projectWorkerRunning.store(0);
    m_job->SetPaused(false);
    m_asking = false;
}

void CDialogProgressProject::reject()
{
    AskCancel();
}

void CDialogProgressProject::keyPressEvent(QKeyEvent* event)
{
    // QDialog turns Escape into reject(), which would ask the stop question. Swallowed here, the
    // key does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CQVXDialog::keyPressEvent(event);
}

void CDialogProgressProject::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open, as the worker's report has to end it.
    event->ignore();
    AskCancel();
}
