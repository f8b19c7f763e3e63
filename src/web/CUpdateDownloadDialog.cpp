/*
 * Runs a download on a worker thread for a dialog and makes sure the thread has ended before the
 * dialog does. StartWorker shares a job record with the thread, whose report comes back through
 * event and OnAppMessage to OnDownloadDone. Every ending through done passes DestroyWindow, which
 * clears the flags, joins the thread and then removes the files.
 */
#include "web/CUpdateDownloadDialog.h"

#include "web/ServiceQuery.h"
#include "web/ServiceWebPage.h"
#include "web/UpdateDownloadJob.h"
#include "web/WebServices.h"

#include "definitions/TQVXSystemSetting.h"
#include "platform/AppMessageNumbers.h"
#include "ui/UiServices.h"

#include <QPushButton>

CUpdateDownloadDialog::CUpdateDownloadDialog(const TWebRoles& roles, QWidget* parent)
    : CQVXDialog(parent), m_roles(roles), m_job(std::make_shared<TUpdateDownloadJob>())
{
}

CUpdateDownloadDialog::~CUpdateDownloadDialog()
{
    // Only reached without DestroyWindow by a dialog that never closed; the
    // thread must not outlive its record of the dialog all the same.
    m_job->running = 0;
    m_job->pause = 0;
    if (m_thread.joinable())
        m_thread.join();
}

bool CUpdateDownloadDialog::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

LRESULT CUpdateDownloadDialog::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A report may still be queued when the closing step runs; it is dropped then.
    if (message == WM_QVX_DOWNLOADDONE && !m_destroyed)
        OnDownloadDone(wParam, lParam);
    return 0;
}

void CUpdateDownloadDialog::StartWorker(std::function<void(TUpdateDownloadJob& job)> work)
{
    // A finished earlier worker has reported already; the new one gets a
    // fresh record.
    if (m_thread.joinable())
        m_thread.join();
    // The thread holds its own reference to the record. The join above does not clear the running
    // flag, so call this only when the earlier worker is finishing by itself.
    m_job = std::make_shared<TUpdateDownloadJob>();
    // Set before the thread starts, so the worker cannot find it 0 at its first look.
    m_job->running = 1;
    m_thread = std::thread([job = m_job, work = std::move(work)] { work(*job); });
}

void CUpdateDownloadDialog::done(int result)
{
    if (m_destroyed)
        return;
    DestroyWindow();
    // Escape and the close box end with IDCANCEL.
    CQVXDialog::done(result == QDialog::Rejected ? IDCANCEL : result);
}

void CUpdateDownloadDialog::DestroyWindow()
{
    if (m_destroyed)
        return;
    // Set before the join, so a second call returns at once and the files are removed only once.
    m_destroyed = true;
    m_job->running = 0;
    // Cleared after running, so a worker let go by the pause flag finds the stop already set.
    m_job->pause = 0;
    if (m_thread.joinable())
        m_thread.join();
    RemoveDownloadFiles();
}

void CUpdateDownloadDialog::PostEnd(int result)
{
    // Queued, so the dialog does not close inside the handler that asked for it.
    QMetaObject::invokeMethod(this, [this, result] { done(result); }, Qt::QueuedConnection);
}

QString CUpdateDownloadDialog::MessageText(int number) const
{
    IWebServices* services = m_roles.web;
    return services ? services->GetMessageText(number) : QString();
}

void CUpdateDownloadDialog::ShowBox(const QString& text) const
{
    if (text.isEmpty())
        return;
    if (IUiServices* ui = m_roles.ui)
        ui->ShowMessageText(text, MB_OK);
}

QPushButton* CUpdateDownloadDialog::MakeButton(const char* name, int text)
{
    auto* button = new QPushButton(MessageText(text), this);
    button->setObjectName(QLatin1String(name));
    return button;
}

void CUpdateDownloadDialog::OpenServiceLink(const QString& page) const
{
    IWebServices* services = m_roles.web;
    if (!services)
        return;
    OpenServiceWebPage(BuildServiceCommandUrl(
        QStringLiteral("LINK"),
        MakeServiceQueryValues(services->GetServiceBase(), services->GetSystemSetting(), services->GetVersionAll()),
        page));
}
