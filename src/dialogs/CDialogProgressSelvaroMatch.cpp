/*
 * Runs a worker on its own thread behind a modal window and shows its progress. The worker's
 * reports are posted to the dialog and arrive in OnAppMessage on the dialog's thread, so the
 * widgets and m_ended are touched only there. The window closes through Finish alone.
 */
#include "dialogs/CDialogProgressSelvaroMatch.h"

#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "ui/UiServices.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>

namespace {

constexpr int kBarEnd = 1000;

} // namespace

CDialogProgressSelvaroMatch::CDialogProgressSelvaroMatch(Worker worker, QWidget* parent)
    : CQVXDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_worker(std::move(worker))
{
    SetTemplateSize(240, 60);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setGeometry(12, 14, 32, 32);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    PlaceControl(m_status, 36, 12, 195, 10);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("bar"));
    m_bar->setRange(0, kBarEnd);
    m_bar->setTextVisible(false);
    PlaceControl(m_bar, 36, 30, 195, 12);
}

CDialogProgressSelvaroMatch::~CDialogProgressSelvaroMatch()
{
    // Destroying a std::thread that is still joinable ends the program. Without a started worker
    // there is nothing to join.
    if (m_thread.joinable())
        m_thread.join();
}

int CDialogProgressSelvaroMatch::DoModal()
{
    // One run per object: a second call, or an empty worker, returns IDCANCEL without showing the
    // window.
    if (!m_worker || m_started)
        return IDCANCEL;
    m_started = true;
    setWindowTitle(GetFoundationMessageText(kMsgSelvaroMatchingPages));
    m_status->setText(GetFoundationMessageText(kMsgSelvaroMatchingPhotosWithPages));
    m_bar->setValue(0);
    auto job = std::make_shared<TQVXSelvaroMatchJob>();
    job->dialog = this;
    // The thread tells the dialog that it has ended after the worker's last
    // report, in the same queue, so a silent worker still ends the window.
    m_thread = std::thread([this, job, worker = m_worker] {
        worker(job);
        QMetaObject::invokeMethod(this, [this] {
            if (!m_ended)
                Finish(IDCANCEL);
        }, Qt::QueuedConnection);
    });
    return exec();
}

bool CDialogProgressSelvaroMatch::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

LRESULT CDialogProgressSelvaroMatch::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Reports still queued after the end are dropped, so Finish is not run a second time.
    if (message != WM_QVX_SELVAROMATCHPROGRESS || m_ended)
        return 0;
    // The value is the bar position from 0 to 1000; 250 fills a quarter.
    if (wParam == kMatchProgress)
        m_bar->setValue(int(lParam));
    else if (wParam == kMatchDone)
        Finish(IDOK);
    return 0;
}

void CDialogProgressSelvaroMatch::Finish(int result)
{
    m_ended = true;
    QDialog::done(result);
}

// QDialog would close here; doing nothing keeps the window up while the worker runs.
void CDialogProgressSelvaroMatch::reject() {}

void CDialogProgressSelvaroMatch::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CQVXDialog::keyPressEvent(event);
}

void CDialogProgressSelvaroMatch::closeEvent(QCloseEvent* event) { event->ignore(); }
