/*
 * Takes the user from the offer of a newer program to the handed-over installer. The Update button
 * reads address and checksum from the saved reply and starts a worker, which loads the file into
 * the download folder and posts WM_QVX_DOWNLOADDONE; OnDownloadDone then moves the file on or goes
 * back to the offer. Worker and buttons share m_job: when its running flag is already 0 as the
 * report arrives, the user stopped the download. m_url must not change during a download, because
 * the file's path is made from it again at the end.
 */
#include "web/CDialogUpdate.h"

#include "foundation/ProgramMessages.h"
#include "web/CQVXUpdateChecker.h"
#include "web/DefinitionInstall.h"
#include "web/ServiceQuery.h"
#include "web/UpdateDownload.h"
#include "web/UpdateDownloadJob.h"
#include "web/WebServices.h"

#include "definitions/TQVXSystemSetting.h"
#include "foundation/AppFolders.h"
#include "platform/AppMessageNumbers.h"
#include "shared/XmlLoaders.h"
#include "ui/UiServices.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QUrl>

namespace {

constexpr UINT kWarningIcon = 0x30;
// The bar counts in thousandths of the file, so its range does not depend on the file's size.
constexpr int kBarEnd = 1000;

QString DownloadFolder()
{
    return GetAppFolderPath(APPFOLDER_DLCACHE);
}

// Empty without a download folder, so callers test it before they look for the file or delete it.
QString ReplyPath()
{
    const QString folder = DownloadFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QLatin1String(kProgramUpdateReply));
}

} // namespace

CDialogUpdate::CDialogUpdate(const TWebRoles& roles, QWidget* parent)
    : CUpdateDownloadDialog(roles, parent)
{
    SetTemplateSize(260, 86);
    setWindowTitle(MessageText(kMsgUpdateTitle));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    PlaceControl(icon, 10, 10, 21, 20);
    m_status = new QLabel(MessageText(kMsgUpdateOffer), this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    PlaceControl(m_status, 40, 10, 210, 20);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("bar"));
    m_bar->setRange(0, kBarEnd);
    m_bar->setTextVisible(false);
    PlaceControl(m_bar, 40, 38, 210, 10);
    m_update = MakeButton("update", kMsgUpdate);
    m_update->setDefault(true);
    PlaceControl(m_update, 10, 62, 60, 14);
    m_web = MakeButton("web", kMsgDownloadWebPage);
    PlaceControl(m_web, 76, 62, 60, 14);
    m_close = MakeButton("close", kMsgUpdateClose);
    PlaceControl(m_close, 190, 62, 60, 14);
    // Cancel lies exactly over Close; ShowOffer and OnUpdateButton show the one and hide the
    // other.
    m_cancel = MakeButton("cancel", kMsgUpdateCancel);
    PlaceControl(m_cancel, 190, 62, 60, 14);
    connect(m_update, &QPushButton::clicked, this, [this] { OnUpdateButton(); });
    connect(m_web, &QPushButton::clicked, this, [this] { OnWebButton(); });
    connect(m_close, &QPushButton::clicked, this, [this] { OnCloseButton(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancelButton(); });

    if (IWebServices* services = m_roles.web) {
        const TQVXSystemSetting setting = services->GetSystemSetting();
        m_officeId = setting.office.id;
        m_languageId = setting.language.id;
    }
    m_installerFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    m_openFolder = [](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    ShowOffer(true);
}

// DestroyWindow is called here and not left to the base destructor: at this point the members
// still exist and virtual calls still reach this class's overrides.
CDialogUpdate::~CDialogUpdate()
{
    DestroyWindow();
}

int CDialogUpdate::DoModal()
{
    return exec();
}

// Puts the controls back to their state before a download. With `statusToo` false the status text
// is left alone, as OnDownloadDone wants it before it shows its box.
void CDialogUpdate::ShowOffer(bool statusToo)
{
    if (statusToo)
        m_status->setText(MessageText(kMsgUpdateOffer));
    m_update->setEnabled(true);
    m_close->show();
    m_cancel->hide();
    m_bar->hide();
}

void CDialogUpdate::OnUpdateButton()
{
    // A second worker would write to the same path and share m_job with the first.
    if (m_destroyed || (m_job->running.load() != 0))
        return;
    m_bar->setValue(0);
    m_bar->show();
    m_status->setText(MessageText(kMsgUpdateDownloading));
    m_update->setEnabled(false);
    m_close->hide();
    m_cancel->show();

    const QString reply = ReplyPath();
    if (reply.isEmpty() || !QFileInfo::exists(reply)
        || LoadXmlDomFile(reply, [this](CXmlDocument& document) { return ReadUpdateCheck(document); }) != 0) {
        // The controls already show a running download here. As no worker runs, the Cancel button
        // takes them back to the offer.
        ShowBox(MessageText(kMsgUpdateUpdateInformationCannotRead));
        return;
    }

    TUpdateDownload download;
    download.url = m_url;
    download.checksum = m_checksum;
    const QString folder = DownloadFolder();
    download.path = folder.isEmpty() ? QString() : QDir(folder).filePath(InstallerFileName(m_url));
    // The thread is joined before the dialog goes, so the dialog and its bar
    // outlive it; progress travels by queued calls all the same.
    StartWorker([this, download, folder, bar = m_bar](TUpdateDownloadJob& job) mutable {
        download.running = &job.running;
        download.pause = &job.pause;
        // No progress gives -1, so the first report reaches the bar even when it is 0.
        int shown = -1;
        download.progress = [&shown, bar](qint64 received, qint64 total) {
            // Multiplied before dividing, in 64 bits: 5,000,000 of 20,000,000 bytes gives
            // 5,000,000,000 / 20,000,000 = 250. A total of 0 or less cannot be divided by and
            // shows a full bar.
            const int value = total > 0 ? int(received * kBarEnd / total) : kBarEnd;
            if (value == shown)
                return;
            // Many reports fall on the same thousandth; remembering the last one keeps the GUI
            // thread's queue free of repeats.
            shown = value;
            QMetaObject::invokeMethod(bar, [bar, value] { bar->setValue(value); }, Qt::QueuedConnection);
        };
        EUpdateDownload result = EUpdateDownload::Failed;
        if (!folder.isEmpty() && QDir().mkpath(folder))
            result = DownloadVerifiedFile(download);
        switch (result) {
        case EUpdateDownload::Verified:
        case EUpdateDownload::Stopped:
            // A stopped download ends the dialog without a box and needs no text. After Verified,
            // OnDownloadDone brings its own text should the hand-over fail.
            job.errorText.clear();
            break;
        case EUpdateDownload::Refused:
            job.errorText = MessageText(kMsgUpdateRefused);
            break;
        case EUpdateDownload::NetworkFailed:
            job.errorText = MessageText(kMsgConnectionError);
            break;
        case EUpdateDownload::Failed:
            job.errorText = MessageText(kMsgUpdateDownloadFailed);
            break;
        }
        // Posted after a stop as well, because OnDownloadDone ends the dialog only on this report.
        PostAppMessage(this, WM_QVX_DOWNLOADDONE, 1, result == EUpdateDownload::Verified ? 1 : 0);
    });
}

// Takes the first "W" file whose first dl has both address and checksum. If the first such file
// lacks a checksum and the second has both, the second one counts. Without a matching check the
// answer is S_FALSE and the two members keep their values.
HRESULT CDialogUpdate::ReadUpdateCheck(CXmlDocument& document)
{
    const CXmlElement check = FindUpdateCheck(document.Root(), m_officeId, m_languageId);
    if (!check)
        return S_FALSE;
    m_url.clear();
    m_checksum.clear();
    for (const CXmlElement& file : check.Children("file")) {
        if (file.Attribute("os").value_or(QString()) != QLatin1String("W"))
            continue;
        const CXmlElement dl = file.FirstChild("dl");
        if (!dl)
            continue;
        m_url = dl.Attribute("url").value_or(QString());
        m_checksum = dl.Attribute("checksum").value_or(QString());
        if (!m_url.isEmpty() && !m_checksum.isEmpty())
            break;
    }
    return S_OK;
}

// A stop goes before the result: with running at 0 even a verified file is not handed over.
void CDialogUpdate::OnDownloadDone(WPARAM, LPARAM lParam)
{
    if (m_job->running.load() == 0) {
        // The user stopped the download: the dialog ends once the worker has.
        m_update->setEnabled(true);
        PostEnd(IDCANCEL);
        return;
    }
    // Otherwise OnUpdateButton would turn down a new try after a failure.
    m_job->running = 0;
    const QString folder = DownloadFolder();
    const QString downloaded = folder.isEmpty() ? QString() : QDir(folder).filePath(InstallerFileName(m_url));
    if (lParam == 1 && HandOverInstaller(downloaded)) {
        m_verified = 1;
        done(IDOK);
        return;
    }
    ShowOffer(false);
    ShowBox(lParam == 1 ? MessageText(kMsgUpdateDownloadFailed) : m_job->errorText);
}

// Moves the verified file into the installer folder and takes its execute permission away. True
// only when both worked; m_installerPath is set only then.
bool CDialogUpdate::HandOverInstaller(const QString& downloaded)
{
    if (downloaded.isEmpty() || m_installerFolder.isEmpty() || !QDir().mkpath(m_installerFolder))
        return false;
    const QString target = FreeFilePath(m_installerFolder, QFileInfo(downloaded).fileName());
    // Neither rename nor copy replaces an existing file, so nothing the user has in that folder is
    // overwritten. The source is deleted only once the copy is complete.
    if (!QFile::rename(downloaded, target)) {
        if (!QFile::copy(downloaded, target))
            return false;
        QFile::remove(downloaded);
    }
    // Handed over to be run by the user, never by this program.
    if (!QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                           | QFileDevice::ReadOther)) {
        // With its permissions not set, the file might still be executable, so it does not stay.
        QFile::remove(target);
        return false;
    }
    m_installerPath = target;
    if (m_openFolder)
        m_openFolder(m_installerFolder);
    return true;
}

void CDialogUpdate::OnCancelButton()
{
    if (m_destroyed)
        return;
    if (m_job->running.load() != 0 && m_thread.joinable()) {
        m_job->pause = 1;
        IUiServices* ui = m_roles.ui;
        // Without an interface to ask, the stop counts as confirmed.
        const int answer =
            ui ? ui->ShowMessageText(MessageText(kMsgUpdateStopQuestion), MB_YESNO | kWarningIcon) : IDYES;
        m_job->pause = 0;
        // The dialog may have been destroyed while the question was open, so m_destroyed is tested
        // again before any control is touched.
        if (answer != IDYES || m_destroyed)
            return;
        // Only asks the worker to stop; the dialog stays open until the worker has reported.
        m_job->running = 0;
        ShowOffer(true);
        // The stopped worker's report enables it and ends the dialog.
        m_update->setEnabled(false);
        return;
    }
    ShowOffer(true);
}

void CDialogUpdate::OnWebButton()
{
    OpenServiceLink(QStringLiteral("1000"));
}

void CDialogUpdate::OnCloseButton()
{
    const QString reply = ReplyPath();
    if (!reply.isEmpty())
        QFile::remove(reply);
    done(IDCANCEL);
}

void CDialogUpdate::RemoveDownloadFiles()
{
    const QString reply = ReplyPath();
    if (!reply.isEmpty())
        QFile::remove(reply);
}
