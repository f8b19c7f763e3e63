#include "web/CDialogUpdateDefinition.h"

#include "web/CQVXUpdateChecker.h"
#include "web/DefinitionInstall.h"
#include "web/ServiceQuery.h"
#include "web/ServiceWebPage.h"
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

namespace {

constexpr int kCaption = 20000;
constexpr int kWorkingText = 20001;
constexpr int kCompleteText = 20002;
constexpr int kOkText = 20003;
constexpr int kWebText = 20004;
constexpr int kConnectionFailed = 19014;
constexpr int kDownloadFailed = 19019;

QString MessageText(int number)
{
    IWebServices* services = GetWebServices();
    return services ? services->GetMessageText(number) : QString();
}

QPushButton* MakeButton(QWidget* parent, const char* name, int text)
{
    auto* button = new QPushButton(MessageText(text), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

CDialogUpdateDefinition::CDialogUpdateDefinition(QWidget* parent)
    : CQVXDialog(parent), m_job(std::make_shared<TUpdateDownloadJob>())
{
    SetTemplateSize(240, 70);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    PlaceControl(m_status, 10, 8, 220, 12);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("bar"));
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 1);
    PlaceControl(m_bar, 10, 26, 220, 10);
    m_web = MakeButton(this, "web", kWebText);
    PlaceControl(m_web, 10, 48, 60, 14);
    m_ok = MakeButton(this, "ok", kOkText);
    PlaceControl(m_ok, 170, 48, 60, 14);
    connect(m_ok, &QPushButton::clicked, this, [this] { done(IDOK); });
    connect(m_web, &QPushButton::clicked, this, [this] { OnWebButton(); });
    if (IWebServices* services = GetWebServices()) {
        const TQVXSystemSetting setting = services->GetSystemSetting();
        m_officeId = setting.office.id;
        m_languageId = setting.language.id;
    }
}

CDialogUpdateDefinition::~CDialogUpdateDefinition()
{
    DestroyWindow();
}

QString CDialogUpdateDefinition::StagingFolder()
{
    const QString folder = GetAppFolderPath(APPFOLDER_DLCACHE);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("root"));
}

bool CDialogUpdateDefinition::PrepareDownloads(const QString& replyPath)
{
    m_fetchIds.clear();
    m_downloads.clear();
    for (const STXMLUpdate& candidate : m_candidates) {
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
    if (m_fetchIds.isEmpty())
        return true;
    return LoadXmlDomFile(replyPath, [this](CXmlDocument& document) { return ReadUpdateCheck(document); }) == 0;
}

HRESULT CDialogUpdateDefinition::ReadUpdateCheck(CXmlDocument& document)
{
    const CXmlElement root = document.Root();
    if (!root || root.Name() != QLatin1String("update"))
        return S_FALSE;
    const CXmlElement check = FindServiceCheck(root, m_officeId, m_languageId);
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
    if (m_destroyed || m_thread.joinable())
        return;
    setWindowTitle(MessageText(kCaption));
    m_status->setText(MessageText(kWorkingText));
    m_ok->setEnabled(false);
    m_web->setEnabled(false);
    const QString folder = GetAppFolderPath(APPFOLDER_DLCACHE);
    PrepareDownloads(folder.isEmpty() ? QString() : QDir(folder).filePath(QLatin1String(kDefinitionUpdateReply)));

    // Only files of this update are ever staged.
    const QString staging = StagingFolder();
    if (!staging.isEmpty())
        DeleteFolderRecursive(staging);
    m_job->errorText.clear();
    m_job->running = 1;
    const int fetched = int(m_fetchIds.size());
    // The thread is joined before the dialog goes, so the dialog and its bar
    // outlive it; progress travels by queued calls all the same.
    m_thread = std::thread([this, job = m_job, downloads = m_downloads, staging, wait = m_startWait, fetched,
                            bar = m_bar] {
        WaitWhileRunning(wait, job->running);
        const int count = int(downloads.size());
        QMetaObject::invokeMethod(bar, [bar, count] {
            bar->setRange(0, qMax(count, 1));
            bar->setValue(0);
        }, Qt::QueuedConnection);
        int arrived = 0;
        for (const TDefinitionDownload& entry : downloads) {
            if (job->running.load() == 0)
                break;
            QString path;
            if (staging.isEmpty() || !StagedTargetPath(staging, entry.target, &path)
                || !QDir().mkpath(QFileInfo(path).path()))
                break;
            TUpdateDownload download;
            download.url = entry.url;
            download.path = path;
            download.checksum = entry.checksum;
            download.running = &job->running;
            const EUpdateDownload result = DownloadVerifiedFile(download);
            if (result != EUpdateDownload::Verified) {
                if (result == EUpdateDownload::NetworkFailed)
                    job->errorText = MessageText(kConnectionFailed);
                break;
            }
            ++arrived;
            QMetaObject::invokeMethod(bar, [bar, arrived] { bar->setValue(arrived); }, Qt::QueuedConnection);
        }
        const bool complete = arrived == count;
        if (!complete && job->errorText.isEmpty())
            job->errorText = MessageText(kDownloadFailed);
        PostAppMessage(this, WM_QVX_DOWNLOADDONE, complete ? WPARAM(fetched) : 0, complete ? 1 : 0);
    });
}

int CDialogUpdateDefinition::DoModal()
{
    Start();
    return exec();
}

bool CDialogUpdateDefinition::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

LRESULT CDialogUpdateDefinition::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QVX_DOWNLOADDONE && !m_destroyed)
        OnDownloadDone(wParam, lParam);
    return 0;
}

void CDialogUpdateDefinition::PostEnd(int result)
{
    QMetaObject::invokeMethod(this, [this, result] { done(result); }, Qt::QueuedConnection);
}

void CDialogUpdateDefinition::ShowBox(const QString& text)
{
    if (text.isEmpty())
        return;
    if (IUiServices* ui = GetUiServices())
        ui->ShowMessageText(text, MB_OK);
}

void CDialogUpdateDefinition::OnDownloadDone(WPARAM wParam, LPARAM lParam)
{
    if (m_job->running.load() != 0) {
        if (lParam == 1) {
            m_done = 1;
            m_status->setText(MessageText(kCompleteText));
            if (!InstallStagedFiles(StagingFolder(), GetAppFolderPath(APPFOLDER_DATA_ROOT))) {
                m_job->running = 0;
                ShowBox(MessageText(kDownloadFailed));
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

void CDialogUpdateDefinition::OnWebButton()
{
    if (IWebServices* services = GetWebServices()) {
        OpenServiceWebPage(BuildServiceCommandUrl(
            QStringLiteral("LINK"),
            MakeServiceQueryValues(services->GetServiceBase(), services->GetSystemSetting(),
                                   services->GetVersionAll()),
            QStringLiteral("1001")));
    }
    done(IDOK);
}

void CDialogUpdateDefinition::done(int result)
{
    if (m_destroyed)
        return;
    DestroyWindow();
    // Escape and the close box end with IDCANCEL.
    CQVXDialog::done(result == QDialog::Rejected ? IDCANCEL : result);
}

void CDialogUpdateDefinition::DestroyWindow()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    m_job->running = 0;
    if (m_thread.joinable())
        m_thread.join();
    const QString staging = StagingFolder();
    if (!staging.isEmpty())
        DeleteFolderRecursive(staging);
}
