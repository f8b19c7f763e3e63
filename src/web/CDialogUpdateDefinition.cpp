/*
 * Brings the definition files up to date in two stages, so that a broken download leaves the
 * installed files untouched. Start compares candidates with installed entries, collects the
 * downloads from the reply and starts a worker that fills the staging folder file by file and
 * stops at the first failure. The worker reports through WM_QVX_DOWNLOADDONE, and only
 * OnDownloadDone installs what was staged. Candidates, installed entries, kind and expected count
 * must be set before Start, which works once per dialog.
 */
#include "web/CDialogUpdateDefinition.h"

#include "foundation/ProgramMessages.h"
#include "web/CQVXUpdateChecker.h"
#include "web/DefinitionInstall.h"
#include "web/ServiceQuery.h"
#include "web/UpdateDownload.h"
#include "web/UpdateDownloadJob.h"
#include "web/WebServices.h"

#include "definitions/TQVXSystemSetting.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "platform/AppMessageNumbers.h"
#include "shared/XmlLoaders.h"
#include "ui/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

CDialogUpdateDefinition::CDialogUpdateDefinition(const TWebRoles& roles, QWidget* parent)
    : CUpdateDownloadDialog(roles, parent)
{
    SetTemplateSize(240, 70);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    PlaceControl(m_status, 10, 8, 220, 12);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("bar"));
    m_bar->setTextVisible(false);
    // A range from 0 to 0 would make the bar show a busy animation, so it has one step until the
    // number of files is known.
    m_bar->setRange(0, 1);
    PlaceControl(m_bar, 10, 26, 220, 10);
    m_web = MakeButton("web", kMsgDownloadWebPage);
    PlaceControl(m_web, 10, 48, 60, 14);
    m_ok = MakeButton("ok", kMsgDownloadOk);
    PlaceControl(m_ok, 170, 48, 60, 14);
    connect(m_ok, &QPushButton::clicked, this, [this] { done(IDOK); });
    connect(m_web, &QPushButton::clicked, this, [this] { OnWebButton(); });
    if (IWebServices* services = m_roles.web) {
        const TQVXSystemSetting setting = services->GetSystemSetting();
        m_officeId = setting.office.id;
        m_languageId = setting.language.id;
    }
}

// Called while this class's members and overrides are still alive; in the base destructor virtual
// calls would no longer reach them.
CDialogUpdateDefinition::~CDialogUpdateDefinition()
{
    DestroyWindow();
}

// Empty without a download folder. Callers test for that, so that no recursive delete is started
// with an empty path.
QString CDialogUpdateDefinition::StagingFolder()
{
    const QString folder = GetAppFolderPath(APPFOLDER_DLCACHE);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("root"));
}

// With candidates A 1.2 and B 1.0 and only A 1.1 installed, both ids are fetched: A as newer, B as
// missing. Both lists are cleared first, so a repeated call does not add to an earlier result.
bool CDialogUpdateDefinition::PrepareDownloads(const QString& replyPath)
{
    m_fetchIds.clear();
    m_downloads.clear();
    for (const STXMLUpdate& candidate : m_candidates) {
        // Points into m_installed, which must not change during the loop. With duplicate ids the
        // first entry decides.
        const STXMLUpdate* installed = nullptr;
        for (const STXMLUpdate& entry : m_installed) {
            if (entry.id == candidate.id) {
                installed = &entry;
                break;
            }
        }
        // A file the user does not have yet is fetched too.
        if (!installed || IsNewerVersion(installed->version, candidate.version))
            m_fetchIds << candidate.id;
    }
    // Nothing to fetch is a success, and the reply need not even exist.
    if (m_fetchIds.isEmpty())
        return true;
    return LoadXmlDomFile(replyPath, [this](CXmlDocument& document) { return ReadUpdateCheck(document); }) == 0;
}

// Adds one download for each dl of a wanted file, so one id can bring several files. Files whose
// id is absent or not wanted are passed over.
HRESULT CDialogUpdateDefinition::ReadUpdateCheck(CXmlDocument& document)
{
    const CXmlElement check = FindUpdateCheck(document.Root(), m_officeId, m_languageId);
    if (!check)
        return S_FALSE;
    for (const CXmlElement& file : check.Children("file")) {
        const std::optional<QString> id = file.Attribute("id");
        if (!id || !m_fetchIds.contains(*id))
            continue;
        for (const CXmlElement& dl : file.Children("dl")) {
            m_downloads.push_back(TDefinitionDownload{*id, dl.Attribute("url").value_or(QString()),
                                                      dl.Attribute("target").value_or(QString()),
                                                      dl.Attribute("checksum").value_or(QString())});
        }
    }
    return S_OK;
}

void CDialogUpdateDefinition::Start()
{
    // A thread that was started stays joinable until it is joined, so a second Start does nothing.
    if (m_destroyed || m_thread.joinable())
        return;
    setWindowTitle(MessageText(kMsgDownloadTitle));
    m_status->setText(MessageText(kMsgDownloadWorking));
    m_ok->setEnabled(false);
    m_web->setEnabled(false);
    const QString folder = GetAppFolderPath(APPFOLDER_DLCACHE);
    PrepareDownloads(folder.isEmpty() ? QString() : QDir(folder).filePath(QLatin1String(kDefinitionUpdateReply)));

    // Only files of this update are ever staged.
    const QString staging = StagingFolder();
    // Done before the worker starts, so the delete cannot meet files it is just writing.
    if (!staging.isEmpty())
        DeleteFolderRecursive(staging);
    // Counts ids, not files: two ids with three dl entries report 2, while the bar runs from 0 to
    // 3.
    const int fetched = int(m_fetchIds.size());
    // The thread is joined before the dialog goes, so the dialog and its bar
    // outlive it; progress travels by queued calls all the same.
    StartWorker([this, downloads = m_downloads, staging, wait = m_startWait, fetched,
                 bar = m_bar](TUpdateDownloadJob& job) {
        // Waits in a way that sees a stop, so that Escape need not sit out the whole delay.
        WaitWhileRunning(wait, job.running);
        const int count = int(downloads.size());
        QMetaObject::invokeMethod(bar, [bar, count] {
            // At least 1, again to keep the bar from its busy animation when there is nothing to
            // load.
            bar->setRange(0, qMax(count, 1));
            bar->setValue(0);
        }, Qt::QueuedConnection);
        int arrived = 0;
        for (const TDefinitionDownload& entry : downloads) {
            if (job.running.load() == 0)
                break;
            QString path;
            // The target comes from the reply; StagedTargetPath must accept it before a folder is
            // made or a byte written.
            if (staging.isEmpty() || !StagedTargetPath(staging, entry.target, &path)
                || !QDir().mkpath(QFileInfo(path).path()))
                break;
            TUpdateDownload download;
            download.url = entry.url;
            download.path = path;
            download.checksum = entry.checksum;
            download.running = &job.running;
            const EUpdateDownload result = DownloadVerifiedFile(download);
            if (result != EUpdateDownload::Verified) {
                if (result == EUpdateDownload::NetworkFailed)
                    job.errorText = MessageText(kMsgConnectionError);
                // One failed file makes the whole update fail, so the rest is not loaded.
                break;
            }
            ++arrived;
            QMetaObject::invokeMethod(bar, [bar, arrived] { bar->setValue(arrived); }, Qt::QueuedConnection);
        }
        const bool complete = arrived == count;
        // Gives failures without a text of their own the general one. A stop gets it too, but
        // OnDownloadDone shows no box then.
        if (!complete && job.errorText.isEmpty())
            job.errorText = MessageText(kMsgUpdateDownloadFailed);
        PostAppMessage(this, WM_QVX_DOWNLOADDONE, complete ? WPARAM(fetched) : 0, complete ? 1 : 0);
    });
}

int CDialogUpdateDefinition::DoModal()
{
    Start();
    return exec();
}

// Installs only when the user has not stopped and every file arrived. Otherwise the staged files
// are never copied and the definition folder stays as it was.
void CDialogUpdateDefinition::OnDownloadDone(WPARAM wParam, LPARAM lParam)
{
    if (m_job->running.load() != 0) {
        if (lParam == 1) {
            m_done = 1;
            m_status->setText(MessageText(kMsgDownloadComplete));
            if (!InstallStagedFiles(StagingFolder(), GetAppFolderPath(APPFOLDER_DATA_ROOT))) {
                m_job->running = 0;
                ShowBox(MessageText(kMsgUpdateDownloadFailed));
                PostEnd(IDCANCEL);
                return;
            }
            // Fewer office and language files than the check expected: the
            // update confirms itself.
            if (m_kind >= 0 && m_kind <= 2 && int(wParam) != m_expectedCount)
                PostEnd(IDOK);
            m_web->setEnabled(true);
        } else {
            ShowBox(m_job->errorText);
            PostEnd(IDCANCEL);
        }
    }
    m_ok->setEnabled(true);
    m_job->running = 0;
}

// IDOK is right here because the button is enabled only after a successful installation.
void CDialogUpdateDefinition::OnWebButton()
{
    OpenServiceLink(QStringLiteral("1001"));
    done(IDOK);
}

void CDialogUpdateDefinition::RemoveDownloadFiles()
{
    const QString staging = StagingFolder();
    if (!staging.isEmpty())
        DeleteFolderRecursive(staging);
}
